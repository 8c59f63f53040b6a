/** @file Rewards.cpp The root controller's grants: content rewards, safe openings and their rewards. */
#include "game/Rewards.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "backend/AdsManager.h"
#include "game/GameContext.h"
#include "messenger/MessengerManager.h"
#include "model/WeightedRandomization.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Node.h"
#include "store/SafeDraw.h"
#include "store/views/OpenSafePopup.h"
#include "ui/popups/IPopupPresentable.h"
#include "ui/popups/RewardPopup.h"
#include "ui/rewards/RewardsPresenter.h"
#include "ui/sound/SoundsManager.h"

namespace Game {

namespace {

// Pays out content rewards and opens safes. ProcessReward changes the state through the managers
// or, for a chest, passes on to ProcessChest. That takes the price or waits for an advert, and
// then OpenChest draws the contents, either through the safe popup or at once. Drawn rewards come
// back to ProcessChestReward, which grants, logs and saves them. The GachaMeta made for an opening
// travels along, so its spending and reward records can share a key. Later callbacks that use this
// object first check a weak pointer to _alive.
template <class T>
T Saturate(uint64_t value) {
    // Caps instead of wrapping: 5000000000 as uint32_t becomes 4294967295, and 3000000000 as int
    // becomes 2147483647.
    return static_cast<T>(std::min<uint64_t>(value, static_cast<uint64_t>(std::numeric_limits<T>::max())));
}

// The range is checked before the cast: zero and negatives give 0, and anything above the uint64_t
// maximum gives that maximum. So -5 becomes 0 and 250 stays 250.
uint64_t ToCount(const Data::BigInt& value) {
    if (value <= 0) return 0;
    if (value > std::numeric_limits<uint64_t>::max()) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
}

}  // namespace

Rewards::Rewards(GameContext& context, Engine::Scheduler& scheduler, RewardsServices services)
    : _context(context), _scheduler(scheduler), _services(std::move(services)) {}

Rewards::~Rewards() { *_alive = false; }

// The gate in front of the grants: after a true result the state manager, the content and the game
// state can be used without further null checks. A false result is logged with the name of the
// refused action.
bool Rewards::Ready(const char* action) const {
    if (_context.StateManager != nullptr && _context.StateManager->IsBound() && _context.DataManager != nullptr &&
        _context._state) {
        return true;
    }
    Engine::Log::Error(fmt::format("Rewards: {} before the season was set up", action));
    return false;
}

bool Rewards::InEvent() const { return _context.StateManager != nullptr && _context.StateManager->inEvent; }

int Rewards::EventIndex() const {
    if (_context.DataManager == nullptr || !_context._state) return 0;
    // The id comes from the kept event state, whatever inEvent says; with no event state the index
    // is looked up for id 0.
    return _context.DataManager->EventReadableIndex(_context._state->eventState ? _context._state->eventState->EventId
                                                                                : 0);
}

// Null means season mode to the callers, which then fall back to the season's settings.
const Data::Event* Rewards::RunningEvent() const {
    if (!InEvent() || _context.DataManager == nullptr || !_context._state) return nullptr;
    return _context.DataManager->CurrentEvent(*_context._state);
}

const Data::StoreSettings& Rewards::StoreSettingsInForce() const {
    // The running event's store comes first, then the content's, then the copy in the context for
    // the time before there is content. The result is a reference into one of these, so it must
    // not outlive its owner.
    if (const Data::Event* event = RunningEvent()) return event->Store;
    return _context.DataManager != nullptr ? _context.DataManager->StoreSettings() : _context._storeSettings;
}

void Rewards::Save() {
    if (_services.saveState) _services.saveState();
}

void Rewards::Refresh() {
    if (_services.updateTrends) _services.updateTrends();
}

void Rewards::PlaySound(const char* name) {
    if (_context.SoundsManager != nullptr) _context.SoundsManager->PlayFX(name);
}

// ---------------------------------------------------------------- content rewards

void Rewards::ProcessReward(const Data::Reward& reward, std::function<void()> completion, bool showPopup) {
    // Wraps the completion so that an empty one can be passed on and called like any other.
    auto complete = [completion] {
        if (completion) completion();
    };
    if (!Ready("a reward")) return;
    Managers::StateManager& states = *_context.StateManager;
    Data::GameState& state = *_context._state;
    // Drawn once, so the amount granted and the amount shown in the popup are the same.
    const uint64_t amount = Data::WeightedRandomization::Count(reward.minCount, reward.maxCount);
    bool chestOpened = false;
    switch (reward.type) {
        case Data::ObjectType::Girl: states.IncreaseGirlDuplicates(reward.objectId, Saturate<uint32_t>(amount)); break;
        case Data::ObjectType::Trend: states.IncreaseTrendDuplicates(reward.objectId, Saturate<uint32_t>(amount)); break;
        case Data::ObjectType::Dollars: states.IncreaseMoney(Data::BigInt(amount)); break;
        case Data::ObjectType::Martini: states.IncreaseMartini(amount); break;
        case Data::ObjectType::HardCurrency: states.IncreaseHard(Data::BigInt(amount)); break;
        case Data::ObjectType::Chest: {
            const auto& chests = _context.DataManager->AllChests();
            const auto chest = std::find_if(chests.begin(), chests.end(),
                                            [&](const Data::Chest& c) { return c.Id == reward.objectId; });
            if (chest != chests.end()) {
                // From here the opening owns the completion. The flag keeps the code below from
                // running it a second time or putting a reward popup over the safe.
                chestOpened = true;
                // A price of 0 with isFreeChest false takes neither the charge nor the advert
                // branch, so the chest opens directly.
                ProcessChest(*chest, 0, complete, false, nullptr, false, {}, false);
            } else {
                Engine::Log::Error(fmt::format("Rewards: no chest {} in the content; nothing granted", reward.objectId));
            }
            break;
        }
        case Data::ObjectType::ChatItem:
            if (_context.MessengerManager != nullptr) {
                _context.MessengerManager->IncreaseItemsCount(reward.objectId, Saturate<int>(amount));
            }
            break;
        case Data::ObjectType::PhotoSlots:
            if (_context.MessengerManager != nullptr) _context.MessengerManager->IncreaseMemorySlots(amount);
            break;
        case Data::ObjectType::Booster:
        case Data::ObjectType::SkipTime:
            if (Data::StoreState* store = states.StoreState()) {
                if (!store->SavedRewards) store->SavedRewards.emplace();
                // Booster and skip-time rewards are stored for later, one entry for each unit: an
                // amount of 3 adds three copies. Each booster copy also gets its own log record.
                for (uint64_t i = 0; i < amount; ++i) {
                    store->SavedRewards->push_back(reward);
                    if (reward.type == Data::ObjectType::Booster && _context.NetworkAPI != nullptr) {
                        (void)_context.NetworkAPI->LogGetBooster(reward.time, reward.value, InEvent(), 0, false, true,
                                                                 EventIndex(), state.GetResourcesState(false));
                    }
                }
            } else {
                Engine::Log::Error("Rewards: no store state to keep a saved reward in");
            }
            break;
        case Data::ObjectType::Energy: break;
    }
    if (showPopup && !reward.showRewardPopup && !chestOpened && _services.popups != nullptr) {
        // The callback captures this pointer and not the Rewards object, so it needs no check of
        // _alive.
        UI::IPopupPresentable* popups = _services.popups;
        _services.popups->PresentPopup(
            UI::PopupType::Reward,
            UI::RewardPopupInitialisingData(
                reward, Data::BigInt(amount),
                [popups, complete] {
                    // The reward popup goes first. The completion may present another popup, and
                    // DismissTop after it would close that one.
                    popups->DismissTop();
                    complete();
                },
                _context.DataManager->GetAllGirls(true, false), _context.DataManager->GetAllTrends(true, false),
                _context.DataManager->AllChatItems(), &state, _context.DataManager, &states));
    } else if (!chestOpened) {
        // With no popup to wait for, the completion runs at once, before the refresh below.
        complete();
    }
    Refresh();
}

// ---------------------------------------------------------------- safes

void Rewards::ProcessChest(const Data::Chest& chest, const Data::BigInt& price, std::function<void()> completion,
                           bool isFreeChest, Engine::Node* showRewardsFrom, bool showSingleRewardWindow,
                           const std::string& key, bool isFromChat) {
    if (!Ready("a safe opening")) return;
    Managers::StateManager& states = *_context.StateManager;
    Data::GameState& state = *_context._state;
    const Data::Event* event = RunningEvent();
    // During an event the silver chest id comes from the event's own season settings, so the
    // currency a chest costs can differ between event and season.
    const Data::Season* season = event != nullptr ? &event->SeasonSettings : _context.DataManager->Season();

    GachaMeta meta;
    meta.id = chest.Id;
    // A caller's key is kept, so the records of this opening can be matched to the caller's own;
    // otherwise a new one is made.
    meta.key = key.empty() ? Engine::Guid::New() : key;
    meta.price = price;
    // Follows the price alone. A chest given as a reward costs 0 and counts as free, even though
    // isFreeChest is false for it.
    meta.isFree = price == 0;
    meta.isFromChat = isFromChat;
    meta.isForSoft = season != nullptr && chest.Id == season->SilverChestId;

    if (price != 0 && meta.isForSoft) {
        // A balance equal to the price is enough. With 30 against a price of 50 nothing is taken,
        // opened or logged, and the completion does not run.
        if (price > states.Soft()) return;
        states.DecreaseMartini(ToCount(price));
        if (_context.NetworkAPI != nullptr) {
            (void)_context.NetworkAPI->LogSpendNovicePremiumSoft({meta.key, price, "store"}, "gacha", chest.Id, 1, 0,
                                                                 price, InEvent(), EventIndex(),
                                                                 state.GetResourcesState(false));
        }
    } else if (price != 0) {
        // The same test for hard currency, but a shortfall offers the purchase popup before giving
        // up. The check stands before the decrease, so a refused opening costs nothing.
        if (price > state.hardCurrency) {
            if (_services.displayBuyHardsPopup) _services.displayBuyHardsPopup();
            return;
        }
        states.DecreaseHard(price);
        if (_context.NetworkAPI != nullptr) {
            (void)_context.NetworkAPI->LogSpendHard({meta.key, price, "store"}, "gacha", chest.Id, 1, 0, 0, InEvent(),
                                                    EventIndex(), state.GetResourcesState(false));
        }
    } else if (isFreeChest && chest.WatchAdToGet) {
        // Checked before the start is logged, so the log has no advert start for an advert that
        // could not be shown.
        if (!_services.showSafeAdvert) {
            Engine::Log::Error("Rewards: no advert service for the free safe");
            return;
        }
        const std::string placement = AdsManager::GetPlacement(AdsType::OpenSafe, _context._playerGroup);
        if (_context.NetworkAPI != nullptr) (void)_context.NetworkAPI->LogAdStart(placement, state.GetResourcesState(false));
        Engine::Node* from = showRewardsFrom;
        const UI::Ref<Engine::Node> fromRef(from);
        // The advert answers later, so the chest and the meta are captured by value; the caller's
        // references may be gone by then.
        _services.showSafeAdvert(placement, [this, alive = std::weak_ptr<bool>(_alive), chest, meta, placement,
                                             completion = std::move(completion), fromRef,
                                             showSingleRewardWindow](bool watched) {
            // An advert that was not watched to the reward opens nothing. The object and the
            // season setup are checked again because either may have gone while the advert ran.
            if (!watched || !alive.lock() || !Ready("a free safe")) return;
            if (Data::StoreState* store = _context.StateManager->StoreState()) {
                // Stamped before OpenChest, whose first step is a save, so the new date is part of
                // that save.
                store->FreeChestOpenedDate = Data::DateTime::Now();
            }
            if (_context.NetworkAPI != nullptr) {
                (void)_context.NetworkAPI->LogAdFinish(placement, true, _context._state->GetResourcesState(false));
            }
            // The node is looked up again after the advert. A null one is accepted: the rewards
            // are still granted, only without the flight and the drop sound.
            OpenChest(chest, meta, completion, fromRef.get(), showSingleRewardWindow);
        });
        // The opening now belongs to the advert's callback; going on would open the safe before
        // the advert was watched.
        return;
    }
    OpenChest(chest, meta, std::move(completion), showRewardsFrom, showSingleRewardWindow);
}

void Rewards::OpenChest(const Data::Chest& chest, const GachaMeta& meta, std::function<void()> completion,
                        Engine::Node* showRewardsFrom, bool showSingleRewardWindow) {
    // The payment or the free-chest date is saved before anything is drawn. ProcessChestReward
    // saves again after each grant.
    Save();
    Managers::StateManager& states = *_context.StateManager;
    Data::GameState& state = *_context._state;
    const Data::DataManager& content = *_context.DataManager;
    // With a rewards window the popup runs the opening and reports rewards through its callback,
    // naming its own source node; showRewardsFrom and showSingleRewardWindow are not used on this
    // path.
    if (chest.ShowRewardsWindow) {
        if (_services.popups == nullptr) {
            Engine::Log::Error("Rewards: no popup stack for the safe popup");
            return;
        }
        const Data::Event* event = RunningEvent();
        const Engine::Sprite* background = nullptr;
        if (event != nullptr && !event->GachaBackground.empty() && _services.gachaBackground) {
            background = _services.gachaBackground(*event);
        }
        Data::Season season;
        // Seasons count from 1 and the list from 0, so season 1 reads entry 0. Season 0 or one
        // past the end leaves the default-made season instead of reading outside the list.
        if (state.currentSeason >= 1 && state.currentSeason <= _context._seasons.size()) {
            season = _context._seasons[state.currentSeason - 1];
        }
        // The close callback is built before PresentPopup returns the view, so both share this
        // holder, which is filled afterwards.
        auto popup = std::make_shared<UI::Ref<UI::BasePopupView>>();
        UI::IPopupPresentable* popups = _services.popups;
        const std::weak_ptr<bool> alive = _alive;
        UI::BasePopupView* shown = popups->PresentPopup(
            UI::PopupType::OpenSafe,
            UI::OpenSafePopupInitialisingData(
                chest, StoreSettingsInForce(), season, content.AllChests(), content.GetAllTrends(true, false),
                content.GetAllGirls(true, false), _context._allConditions, content.AllChatItems(), &state, &content,
                &states, background,
                [this, alive](const Data::ChestReward& reward, uint64_t count, const GachaMeta& rewardMeta,
                              Engine::Node* from) {
                    if (alive.lock()) (void)ProcessChestReward(reward, count, rewardMeta, from);
                },
                meta,
                [popups, popup, completion] {
                    // Dismisses this popup by its view and not whatever is on top, as other popups
                    // may have been presented over it.
                    popups->DismissSpecific(popup->get(), true);
                    if (completion) completion();
                }));
        *popup = shown;
        return;
    }
    const UI::Ref<Engine::Node> from(showRewardsFrom);
    // The callback captures locals by reference, so it may only be called before DrawSafe returns.
    Managers::DrawSafe(
        chest, state, content, content.GetAllGirls(true, false),
        [&states](int girlId) -> const Data::BaseGirlState* { return states.Girl(girlId); },
        [&](Data::ChestReward choice) {
            const uint64_t amount = Data::WeightedRandomization::Count(choice.MinCount, choice.MaxCount);
            // The returned copy names the card that was really granted. For an any-existing reward
            // the id is picked inside, so the popup below must show this copy and not the drawn
            // choice.
            Data::ChestReward applied = ProcessChestReward(choice, amount, meta, from.get());
            if (showSingleRewardWindow && _services.popups != nullptr && _context._state) {
                UI::IPopupPresentable* popups = _services.popups;
                popups->PresentPopup(UI::PopupType::Reward,
                                     UI::RewardPopupInitialisingData(
                                         applied, Data::BigInt(amount), [popups] { popups->DismissTop(); },
                                         content.GetAllGirls(true, false), content.GetAllTrends(true, false),
                                         content.AllChatItems(), &*_context._state, &content, &states));
            }
        });
    // Runs after the draw, and also when the draw gave nothing; it does not wait for the single
    // reward popups.
    if (completion) completion();
}

// ---------------------------------------------------------------- one drawn reward

Data::ChestReward Rewards::ProcessChestReward(const Data::ChestReward& reward, uint64_t count, const GachaMeta& meta,
                                              Engine::Node* showRewardsFrom) {
    // Works on a copy because an any-existing card gets its id filled in below, while the reward
    // in the content must stay as it is.
    Data::ChestReward copy = reward.Copy();
    if (!Ready("a safe reward")) return copy;
    Managers::StateManager& states = *_context.StateManager;
    Data::GameState& state = *_context._state;
    const bool inEvent = InEvent();
    const int eventIndex = EventIndex();
    // Without a source node there is nowhere to fly from, so the presenter is not even asked for
    // and the grant stays silent.
    UI::RewardsPresenter* presenter = showRewardsFrom != nullptr && _services.presenter ? _services.presenter() : nullptr;
    Engine::RectTransform* from = showRewardsFrom != nullptr ? &showRewardsFrom->transform() : nullptr;

    // An empty name means nothing was granted, and no reward record is logged. In the same way an
    // empty kept value adds nothing to the chat's list.
    std::string name;
    int rewardId = 0;
    uint64_t hards = 0;
    uint64_t martini = 0;
    std::optional<Data::BigInt> kept;  // what the home screen shows of a chat's safe
    switch (copy.ObjectType) {
        case Data::ObjectType::Girl: {
            if (copy.AnyExisting) {
                // An event has its own cards, so during one the pick is made among those and not
                // the season's.
                const auto& cards = inEvent && state.eventState ? state.eventState->Girls : state.girls;
                copy.ObjectId = Managers::PickExistingGirl(cards, *_context.DataManager, copy.GirlRareness);
                if (copy.ObjectId == 0) {
                    Engine::Log::Info("Rewards: an any-existing girl card with no girl owned; nothing granted");
                    // Leaves the switch with name and kept unset, so there is no log record or
                    // chat entry; the refresh and the save at the end still run.
                    break;
                }
            }
            states.IncreaseGirlDuplicates(copy.ObjectId, Saturate<uint32_t>(count));
            name = "girl";
            rewardId = copy.ObjectId;
            kept = Data::BigInt(count);
            if (from != nullptr) {
                PlaySound("card_drop");
                if (presenter != nullptr) presenter->ShowGirlReward(*from, copy.ObjectId, Saturate<int>(count));
            }
            break;
        }
        case Data::ObjectType::Trend: {
            if (copy.AnyExisting) {
                const auto& cards = inEvent && state.eventState ? state.eventState->Trends : state.trends;
                copy.ObjectId = Managers::PickExistingTrend(cards);
                // As with girls, id 0 means that no owned card could be picked.
                if (copy.ObjectId == 0) {
                    Engine::Log::Info("Rewards: an any-existing trend card with no trend owned; nothing granted");
                    break;
                }
            }
            states.IncreaseTrendDuplicates(copy.ObjectId, Saturate<uint32_t>(count));
            name = "studio";
            rewardId = copy.ObjectId;
            kept = Data::BigInt(count);
            if (from != nullptr) {
                PlaySound("card_drop");
                if (presenter != nullptr) presenter->ShowTrendReward(*from, copy.ObjectId, Saturate<int>(count));
            }
            break;
        }
        case Data::ObjectType::Dollars: {
            // Here the count multiplies income and is not a sum of money: an income of 10 with a
            // count of 600 pays 6000.
            Data::BigInt amount = states.TotalIncomeInSeconds(true, inEvent) * count;
            // A player with no income yet would get nothing, so the season's first trend stands in
            // if it is Common: a BaseIncome of 2 with a count of 600 pays 1200. If that trend or
            // its settings are missing, the amount stays 0.
            if (amount == 0) {
                const Data::Season* season = _context.DataManager->Season();
                if (season != nullptr && !season->trends.empty() &&
                    season->trends.front().SeasonRareness == Data::Rareness::Common) {
                    const Data::BaseTrend* trend = _context.DataManager->Trend(season->trends.front().trendId);
                    if (trend != nullptr && !trend->RareTrendSettings.empty()) {
                        amount = trend->RareTrendSettings.front().BaseIncome * count;
                    }
                }
            }
            states.IncreaseMoney(amount);
            name = "dollars";
            // Keeps the computed money and not the count, so the chat's list shows 6000 and not
            // 600 in such a case.
            kept = amount;
            if (showRewardsFrom != nullptr) FlyDollars(*showRewardsFrom);
            break;
        }
        case Data::ObjectType::Martini:
            states.IncreaseMartini(count);
            name = "martini";
            martini = count;
            kept = Data::BigInt(count);
            if (from != nullptr) {
                PlaySound("martini_drop");
                if (presenter != nullptr) presenter->ShowReward(*from, Data::CurrencyType::martini);
            }
            break;
        case Data::ObjectType::HardCurrency:
            states.IncreaseHard(Data::BigInt(count));
            name = "hard";
            hards = count;
            kept = Data::BigInt(count);
            if (presenter != nullptr && from != nullptr) presenter->ShowReward(*from, Data::CurrencyType::hard);
            break;
        case Data::ObjectType::ChatItem:
            if (_context.MessengerManager != nullptr) {
                _context.MessengerManager->IncreaseItemsCount(copy.ObjectId, Saturate<int>(count));
            }
            name = "chat_item";
            rewardId = copy.ObjectId;
            kept = Data::BigInt(count);
            if (presenter != nullptr && from != nullptr) presenter->ShowChatItemReward(*from, copy.ObjectId, Saturate<int>(count));
            break;
        case Data::ObjectType::Energy:
            if (_context.MessengerManager != nullptr) _context.MessengerManager->IncreaseEnergy(Saturate<int>(count));
            name = "energy";
            kept = Data::BigInt(count);
            if (presenter != nullptr && from != nullptr) presenter->ShowChatEnergyReward(*from);
            break;
        // These types grant nothing when drawn from a safe, and with no name set they leave no
        // record.
        case Data::ObjectType::Chest:
        case Data::ObjectType::PhotoSlots:
        case Data::ObjectType::Booster:
        case Data::ObjectType::SkipTime: break;
    }
    if (!name.empty() && _context.NetworkAPI != nullptr) {
        (void)_context.NetworkAPI->LogGachaReward(meta, name, rewardId, count, hards, martini, inEvent, eventIndex,
                                                  state.GetResourcesState(false));
    }
    // Only openings from the chat are collected in the context, each with its resolved card id and
    // final amount.
    if (kept && meta.isFromChat) {
        Data::ChestReward shown = copy;
        _context._rewardsFromChat.emplace_back(std::move(shown), *kept);
    }
    // The refresh and the save come after the grant, so both work with the new balances and cards.
    Refresh();
    Save();
    return copy;
}

void Rewards::FlyDollars(Engine::Node& from) {
    UI::RewardsPresenter* presenter = _services.presenter ? _services.presenter() : nullptr;
    if (presenter == nullptr) return;
    Engine::Canvas* topBar = _context.topBar ? _context.topBar->GetComponent<Engine::Canvas>() : nullptr;
    // Outside the chat, or without a canvas to raise, the dollars fly with the sorting order left
    // alone.
    if (_context._actualScreen != MainScreenType::Chat || topBar == nullptr) {
        presenter->ShowReward(from.transform(), Data::CurrencyType::dollars);
        return;
    }
    // Over the chat the counter is hidden behind it: raise the top bar while the dollars land.
    topBar->sortingOrder = kTopBarOverChat;
    presenter->ShowReward(from.transform(), Data::CurrencyType::dollars);
    // Lowers the bar again after the delay. The object and the top bar are checked then, as either
    // may be gone, and the canvas is looked up afresh instead of being kept in the callback.
    _scheduler.Invoke(kTopBarRaisedSeconds, [this, alive = std::weak_ptr<bool>(_alive)] {
        if (!alive.lock() || !_context.topBar) return;
        // Sets the fixed normal order and not a remembered one; a flight started while the bar was
        // raised would have remembered the raised value.
        if (auto* canvas = _context.topBar->GetComponent<Engine::Canvas>()) canvas->sortingOrder = kTopBarOrder;
    });
}

}  // namespace Game
