/** @file TrendActions.cpp The root controller's answers to a trend block. */
#include "game/TrendActions.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/AdsManager.h"
#include "backend/NetworkAPI.h"
#include "economy/TrendAdapter.h"
#include "economy/TrendEconomy.h"
#include "game/GameContext.h"
#include "game/views/ListPopups.h"
#include "game/views/TrendPopups.h"
#include "model/content/Event.h"
#include "model/service/IQuestsManager.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Tweens.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupType.h"
#include "ui/sound/SoundsManager.h"
#include "ui/widgets/SceneButton.h"

namespace Game {

namespace {

// Both numbers have to match in the same saved tutorial entry; see WaitsForTutorialStep().
constexpr int kTutorialStartStep = 200;
constexpr int kTutorialStartAction = 6;
constexpr int kDollarPathSamples = 15;

}  // namespace

// The callback must not be empty: the methods below call it without a test.
TrendActions::TrendActions(GameContext& context, std::function<void()> updateTrends)
    : _context(context), _updateTrends(std::move(updateTrends)) {}

// Late callbacks hold a weak pointer to _alive and test whether the flag still exists, not its
// value. They depend on this object being its lasting owner, so no callback may keep a strong
// copy.
TrendActions::~TrendActions() { *_alive = false; }

// A null answer makes the callers drop the action. The stale test comes before the id is read, so
// a stale adapter also hides those behind it: with ids 1, 2 (stale) and 3, Find(1) succeeds while
// Find(2) and Find(3) give null.
TrendAdapter* TrendActions::Find(int trendId) const {
    for (const auto& adapter : _context.adapters) {
        // A stale adapter may point into freed states: the action waits for the rebuild at the next update.
        if (adapter->IsStale()) return nullptr;
        if (adapter->BaseObject.id == trendId) return adapter.get();
    }
    return nullptr;
}

void TrendActions::PlayFX(const char* name, bool cache) const {
    if (_context.SoundsManager != nullptr) _context.SoundsManager->PlayFX(name, false, cache);
}

// Adds one to the counter of the quest engine that belongs to the mode; with no engine for it the
// event is not counted.
void TrendActions::CountQuest(TrendMode mode, Data::QuestType type) {
    Managers::IQuestsManager* quests = _services.quests ? _services.quests(mode) : nullptr;
    if (quests != nullptr) quests->IncreaseQuestCounter(type, 1, Data::CurrencyType::dollars);
}

// In event mode the caller's event is returned as it is, even null. In other modes the content is
// asked for the current event, which needs a loaded state.
const Data::Event* TrendActions::EventOf(TrendMode mode, const Data::Event* event) const {
    if (mode == TrendMode::Event) return event;
    return _context.DataManager != nullptr && _context._state ? _context.DataManager->CurrentEvent(*_context._state)
                                                              : nullptr;
}

// Without a state or an event state the stage is reported as 0.
int TrendActions::StageOf(const Data::Event& event) const {
    return _context._state && _context._state->eventState ? _context._state->eventState->CurrentStepIndex(event, true)
                                                          : 0;
}

// The handlers keep the trend's id instead of the adapter, because adapters are rebuilt; each one
// looks its adapter up again when it fires. `this` and `event` are held as plain pointers, so both
// must outlive the view's use of the handlers.
void TrendActions::Bind(TrendAdapter& adapter, UI::TrendView& view, TrendMode mode, const Data::Event* event) {
    const int id = adapter.BaseObject.id;
    view.factories = _context.ViewFactories;
    view.set_onBuyFollowersForAds([this, id] { AdvertFollowers(id); });
    view.set_onSpeedup([this, id, mode, event] { Speedup(id, mode, event); });
    // Setup takes the state and its manager by dereference. Without them the view has just its
    // factories and the two handlers set above.
    if (_context._state && _context.StateManager != nullptr) {
        view.Setup(
            adapter, _context.followersBuyingMode, *_context._state, *_context.StateManager,
            [this, id, mode, event] { OpenStartPopup(id, mode, event); }, [this, id, mode] { BuyFollowers(id, mode); },
            [this, id, mode](const UI::TrendView::DollarList& dollars, int) { Collect(id, mode, dollars); },
            [this, id, mode, event] { OpenAutomatePopup(id, mode, event); },
            [this, id, mode, event] { BuyGirl(id, mode, event); });
    }
    // Set on the adapter, not on the view, so a rebuilt adapter has to be bound again before its
    // milestones are answered.
    adapter.onLevelup = [this, id, mode, event](const Data::TrendSeasonFollowersLevelup& milestone) {
        MilestoneReached(id, mode, event, milestone);
    };
}

// Closes whichever popup is on top, so it must be called while the trend's own popup is there.
void TrendActions::DismissTrendPopup() {
    if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
}

void TrendActions::AdvertFollowers(int trendId) {
    // The trend is looked up before the advert so that nobody watches one for a trend that cannot
    // be found now.
    if (Find(trendId) == nullptr || !_context._state || !_services.showRewardedAd) return;
    // Worked out once and captured, so the start and finish reports name the same placement even
    // if the player group changes in between.
    const std::string placement = AdsManager::GetPlacement(AdsType::BuyFollowers, _context._playerGroup);
    if (_context.NetworkAPI != nullptr) {
        (void)_context.NetworkAPI->LogAdStart(placement, _context._state->GetResourcesState(false));
    }
    std::weak_ptr<bool> alive = _alive;
    _services.showRewardedAd(AdsType::BuyFollowers, [this, alive, trendId, placement](bool watched) {
        // An advert that was not watched ends here: no finish report, no followers.
        if (alive.expired() || !watched || !_context._state) return;
        if (_context.NetworkAPI != nullptr) {
            (void)_context.NetworkAPI->LogAdFinish(placement, true, _context._state->GetResourcesState(false));
        }
        // The adapters may have been rebuilt while the advert ran, so the one found before it is
        // not reused. The finish report is already sent by then, even if the trend is gone.
        TrendAdapter* adapter = Find(trendId);
        if (adapter == nullptr) return;
        GrantAdvertFollowers(*adapter, Data::DateTime::Now());
        _updateTrends();
    });
}

void TrendActions::Speedup(int trendId, TrendMode mode, const Data::Event* event) {
    if (Find(trendId) == nullptr || _context.PopupManager == nullptr || _context.DataManager == nullptr) return;
    // An event brings its own duration; event mode without an event falls back on the content's
    // store settings. The value is captured, so the duration given to the popup is also the one
    // granted.
    const int duration = mode == TrendMode::Event && event != nullptr ? event->Store.speedupDuration
                                                                      : _context.DataManager->StoreSettings().speedupDuration;
    std::weak_ptr<bool> alive = _alive;
    _context.PopupManager->PresentPopup(
        UI::PopupType::SpeedupTrend,
        UI::SpeedupTrendPopupInitialisingData(
            duration, [this] { DismissTrendPopup(); },
            [this, alive, trendId, duration] {
                // Checked when the button is tapped, as the popup may have been open for a while
                // since Speedup() ran.
                if (!_context._state || !_services.showRewardedAd) return;
                const std::string placement = AdsManager::GetPlacement(AdsType::SpeedupTrend, _context._playerGroup);
                if (_context.NetworkAPI != nullptr) {
                    (void)_context.NetworkAPI->LogAdStart(placement, _context._state->GetResourcesState(false));
                }
                _services.showRewardedAd(AdsType::SpeedupTrend, [this, alive, trendId, duration, placement](bool watched) {
                    if (alive.expired()) return;
                    // The popup closes whether or not the advert was watched; only the speed-up
                    // depends on that.
                    DismissTrendPopup();
                    if (!watched || !_context._state) return;
                    if (_context.NetworkAPI != nullptr) {
                        (void)_context.NetworkAPI->LogAdFinish(placement, true, _context._state->GetResourcesState(false));
                    }
                    TrendAdapter* adapter = Find(trendId);
                    if (adapter == nullptr) return;
                    StartSpeedup(*adapter, duration, Data::DateTime::Now());
                    _updateTrends();
                });
            }));
}

namespace {

/// The first trend of the game waits for the tutorial step that points at its start button.
bool WaitsForTutorialStep(const GameContext& context) {
    // Looks at the activation flag of each trend: one active trend is enough to end the waiting.
    const bool anyStarted = std::any_of(context.adapters.begin(), context.adapters.end(),
                                        [](const auto& a) { return a->SeasonState.IsActivated; });
    const Data::GameState& state = context.StateManager->State();
    const auto& caches = state.tutorialCaches;
    // Step and action must match in one entry: (200, 6) counts, while (200, 3) together with (150,
    // 6) does not. With no caches at all the step counts as not reached.
    const bool stepReached =
        caches && std::any_of(caches->begin(), caches->end(), [](const Data::TutorialCache& cache) {
            return cache.stepId == kTutorialStartStep && cache.actionIndex == kTutorialStartAction;
        });
    // All three conditions must hold, so from season 2 on nothing waits. The state manager is used
    // without a test, so callers check it first.
    return !anyStarted && state.currentSeason == 1 && !stepReached;
}

}  // namespace

void TrendActions::OpenStartPopup(int trendId, TrendMode mode, const Data::Event* event) {
    // Event trends skip both checks below and go straight to PresentStart().
    if (mode == TrendMode::Season && _context._state && _context.StateManager != nullptr) {
        // 1. The tutorial's highlight hears the tap on this button after this handler and only then saves its
        // step: the start waits for the tap's other handlers, and goes ahead if the step is saved by then.
        if (WaitsForTutorialStep(_context)) {
            std::weak_ptr<bool> alive = _alive;
            // Posting to the main queue lets the rest of the current tap handling finish first.
            Engine::MainThreadQueue::Main().Post([this, alive, trendId, mode, event] {
                // Everything is tested again because the object, the state or the manager may have
                // gone before the queue ran.
                if (alive.expired() || !_context._state || _context.StateManager == nullptr) return;
                // Still no saved step: this tap is dropped, not queued again, and the player has
                // to tap once more.
                if (WaitsForTutorialStep(_context)) return;
                // Two quick taps can both be posted before either popup exists; the second one
                // stops here.
                if (_context.PopupManager != nullptr && _context.PopupManager->FindOpen<UI::StartTrendPopup>()) return;
                PresentStart(trendId, mode, event);
            });
            return;
        }
        // 2. One start popup at a time.
        if (_context.PopupManager != nullptr && _context.PopupManager->FindOpen<UI::StartTrendPopup>() != nullptr) {
            return;
        }
    }
    PresentStart(trendId, mode, event);
}

void TrendActions::PresentStart(int trendId, TrendMode mode, const Data::Event* event) {
    TrendAdapter* adapter = Find(trendId);
    if (adapter == nullptr || _context.PopupManager == nullptr || !_context._state) return;
    // The confirm handler carries the id, so ConfirmStart() finds the adapter afresh however long
    // the popup stays open.
    UI::StartTrendPopupInitialisingData record(
        adapter, &*_context._state, _context.StateManager, _context.DataManager,
        [this, trendId, mode, event] { ConfirmStart(trendId, mode, event); }, [this] { DismissTrendPopup(); });
    record.factories = _context.ViewFactories;
    _context.PopupManager->PresentPopup(UI::PopupType::StartTrend, record);
}

void TrendActions::ConfirmStart(int trendId, TrendMode mode, const Data::Event* event) {
    TrendAdapter* adapter = Find(trendId);
    if (adapter == nullptr || _context.StateManager == nullptr || !_context._state) return;
    // One reading of the currency serves both the question and the activation, so the two judge
    // the same amount.
    const Data::BigInt currency = _context.StateManager->Currency();
    const bool started = adapter->CanBeActivated(currency);  // a start may be free: the price cannot tell
    const Data::BigInt price = adapter->Activate(currency);
    _context.StateManager->DecreaseMoney(price);
    // A refused start is no start: the backend hears only of one that happened.
    if (started && _context.StateManager->inEvent && _context.NetworkAPI != nullptr && _context.DataManager != nullptr) {
        // Outside event mode EventOf() may still find the content's current event, so the report
        // is not tied to the mode but to inEvent and a found event.
        if (const Data::Event* running = EventOf(mode, event)) {
            (void)_context.NetworkAPI->LogEventTrendStart(trendId, adapter->SeasonObject.GirlIdToActivate,
                                                          StageOf(*running),
                                                          _context.DataManager->EventReadableIndex(running->Id),
                                                          _context._state->GetResourcesState(true));
        }
    }
    // Reached for a refused start as well, so the popup closes either way.
    DismissTrendPopup();
}

void TrendActions::BuyFollowers(int trendId, TrendMode mode) {
    TrendAdapter* adapter = Find(trendId);
    if (adapter == nullptr || _context.StateManager == nullptr || !_context._state) return;
    const Data::GameState& state = *_context._state;
    Data::BigInt money = state.seasonState.dollars;
    // Each mode pays from its own purse; an event trend without an event state has no money to
    // spend.
    if (mode == TrendMode::Event) money = state.eventState ? state.eventState->Currency : Data::BigInt(0);
    const uint64_t affordable = adapter->maxFollowersForMoney(money);
    // Leaves before the sound, so a tap that buys nothing stays silent.
    if (affordable == 0) return;
    PlayFX("buy_follower", false);
    // With money for 37 followers, mode One buys 1 and the other modes buy 37. The count never
    // exceeds what was found affordable.
    const uint64_t count = _context.followersBuyingMode == FollowersBuyingMode::One ? 1 : affordable;
    const Data::BigInt price = adapter->BuyFollowers(static_cast<int>(count));
    _context.StateManager->DecreaseMoney(price);
}

void TrendActions::Collect(int trendId, TrendMode mode, const UI::TrendView::DollarList& dollars) {
    TrendAdapter* adapter = Find(trendId);
    if (adapter == nullptr || _context.StateManager == nullptr) return;
    PlayFX("dollars_3", true);
    // The income is credited before any coin flies: the flight is only for show, and an empty list
    // of dollars still pays in full.
    _context.StateManager->IncreaseMoney(adapter->getIncome(false));
    CountQuest(mode, Data::QuestType::CollectMoneyNTimes);
    // The refresh may replace the adapters, so `adapter` must not be used after this call.
    _updateTrends();
    for (const auto& ref : dollars) {
        // A reference whose dollar is already gone gives null and is skipped.
        if (auto* dollar = ref.get()) FlyDollar(*dollar);
    }
}

void TrendActions::FlyDollar(Engine::SkeletonGraphic& dollar) {
    Engine::Node* target = _context.DollarsPosition.get();
    if (target == nullptr) {
        // With nowhere to fly to, the dollar is removed at once; otherwise it would stay on the
        // screen after being collected.
        dollar.node().Destroy();
        return;
    }
    Engine::Node* ancestor = target;
    // Climbs at most four parents above the counter and stops earlier at the root, so `ancestor`
    // is never null.
    for (int i = 0; i < 4 && ancestor->parent() != nullptr; ++i) ancestor = ancestor->parent();
    Engine::Node& node = dollar.node();
    node.SetParent(ancestor, true);
    // Used when the dollar has no animation state or lacks the outgoing animation. Otherwise the
    // flight takes that animation's length, so the two end together.
    float duration = 0.7f;
    if (dollar.hasState()) {
        dollar.state().ClearTracks();
        if (const auto* out = dollar.state().data().FindAnimation("action_4_out_2")) {
            dollar.state().SetAnimation(0, "action_4_out_2", false);
            duration = out->duration;
        }
    }
    // Both ends are read after the move to the new parent, so the path starts where the node
    // stands under it.
    const Engine::Vector2 from = node.transform().position();
    const Engine::Vector2 to = target->transform().position();
    const float along = Engine::Random::Installed().Range(0.3f, 0.7f);
    const float bend = Engine::Random::Installed().Range(0.5f, 2.5f);
    // The path's middle point first lies 30 to 70 percent along the straight line, then its x is
    // pulled back towards the start. From x 0 to 100 with `along` 0.5 it begins at 50; a `bend` of
    // 2 moves it to 25, and a `bend` of 0.5 to -50, beyond the start. Only x is changed, which is
    // what curves the flight.
    Engine::Vector2 middle{from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * along};
    middle.x = middle.x + (from.x - middle.x) / bend;
    // The counter may be destroyed during the flight, so it is held through a reference that is
    // asked again on arrival.
    UI::Ref<Engine::Node> pulse(target);
    Engine::Tweens::Path(node.transform(), {middle, to}, duration, kDollarPathSamples)
        .SetEase(Engine::Ease::InSine)
        .OnComplete([&node, pulse] {
            // The node is captured by plain reference: it has to exist until the tween completes,
            // and this handler is what ends its life.
            node.SetActive(false);
            node.Destroy();
            if (auto* counter = pulse.get()) {
                // The counter swells to 1.15 and returns to 1, each in 0.2 seconds, as the dollar
                // arrives.
                auto sequence = Engine::Tweens::CreateSequence(*counter);
                sequence.Append(Engine::Tweens::Scale(counter->transform(), 1.15f, 0.2f))
                    .Append(Engine::Tweens::Scale(counter->transform(), 1, 0.2f));
            }
        });
}

void TrendActions::OpenAutomatePopup(int trendId, TrendMode mode, const Data::Event* event) {
    TrendAdapter* adapter = Find(trendId);
    if (adapter == nullptr || _context.PopupManager == nullptr || !_context._state) return;
    UI::AutomateTrendPopupInitialisingData record(
        adapter, &*_context._state, _context.StateManager, _context.DataManager,
        [this, trendId, mode, event] { ConfirmAutomate(trendId, mode, event); }, [this] { DismissTrendPopup(); });
    record.factories = _context.ViewFactories;
    _context.PopupManager->PresentPopup(UI::PopupType::AutomateTrend, record);
}

void TrendActions::ConfirmAutomate(int trendId, TrendMode mode, const Data::Event* event) {
    TrendAdapter* adapter = Find(trendId);
    if (adapter == nullptr || _context.StateManager == nullptr || !_context._state) return;
    const int girlId = adapter->SeasonObject.GirlIdToActivate;
    const Data::BaseGirlState* girl = _context.StateManager->Girl(girlId);
    const int needed = adapter->SeasonObject.GirlLevelToAutomate;
    // A girl without a state is treated like one of too low a level. If level 5 is needed, level 4
    // leads to her info and level 5 goes on to the automation.
    if (girl == nullptr || static_cast<int64_t>(girl->Level) < needed) {
        // A bound service takes precedence over the popup built here. Either way nothing is
        // charged and the automate popup is not dismissed by this method.
        if (_services.openGirlInfo) {
            _services.openGirlInfo(girlId);
        } else {
            OpenGirlInfo(girlId);
        }
        return;
    }
    const Data::BigInt currency = _context.StateManager->Currency();
    // Asked before Automate() so that the report below rests on the state the purchase started
    // from, not on the one it leaves.
    const bool automated = adapter->CanBeAutomated(currency);
    const Data::BigInt price = adapter->Automate(currency);
    _context.StateManager->DecreaseMoney(price);
    // Unlike the report of a start, this one is sent just for event mode and uses the event handed
    // in, with no fallback to the content's current event.
    if (mode == TrendMode::Event && automated && _context.StateManager->inEvent && event != nullptr &&
        _context.NetworkAPI != nullptr && _context.DataManager != nullptr) {
        (void)_context.NetworkAPI->LogEventTrendAutomate(trendId, girlId, static_cast<int>(girl->Level),
                                                         static_cast<int>(adapter->State.Level), StageOf(*event),
                                                         _context.DataManager->EventReadableIndex(event->Id),
                                                         _context._state->GetResourcesState(true));
    }
    DismissTrendPopup();
}

void TrendActions::OpenGirlInfo(int girlId) {
    const Data::BaseGirl* girl =
        _context.DataManager != nullptr ? _context.DataManager->Girl(girlId) : nullptr;
    // A null content store also ends here, since it leaves `girl` null; the lines below may use
    // the store without a test.
    if (girl == nullptr || _context.PopupManager == nullptr) {
        Engine::Log::Error(fmt::format("The info of girl {} cannot be shown", girlId));
        return;
    }
    UI::GirlInfoPopupInitialisingData info;
    info.Girl = *girl;
    // Without a season the record keeps its default one.
    if (const Data::Season* season = _context.DataManager->Season()) info.Season = *season;
    info.allTrends = _context.DataManager->AllTrends();
    info.StateManager = _context.StateManager;
    info.dataManager = _context.DataManager;
    // Read when tapped: the level-up service joins the context after the actions are made.
    const std::weak_ptr<bool> alive = _alive;
    info.OnUpgrade = [this, alive, girlId] {
        // The id is captured, not the girl, and the upgrade function is looked up at the tap; if
        // it is still unset, the tap does nothing.
        if (alive.lock() && _context.UpgradeGirlWithId) _context.UpgradeGirlWithId(girlId);
    };
    info.OnClose = [this, alive] {
        if (alive.lock()) DismissTrendPopup();
    };
    info.viewFactories = _context.ViewFactories;
    _context.PopupManager->PresentPopup(UI::PopupType::GirlInfo, info);
}

void TrendActions::BuyGirl(int trendId, TrendMode mode, const Data::Event* event) {
    TrendAdapter* adapter = Find(trendId);
    if (adapter == nullptr || _context.StateManager == nullptr) return;
    const Data::BaseGirlState* girl = _context.StateManager->Girl(adapter->SeasonObject.GirlIdToActivate);
    // A locked or unknown girl sends the player to the shop; once she is unlocked the same button
    // opens the start popup.
    if (girl == nullptr || !girl->IsUnlocked()) {
        if (_context.OpenStoreGatcha) {
            _context.OpenStoreGatcha();
        } else {
            Engine::Log::Info("Buy girl: the shop has not joined the controller");
        }
        return;
    }
    PresentStart(trendId, mode, event);
}

bool TrendActions::IsDefaultFollowersLevelChest(const Data::Chest& chest, TrendMode mode,
                                                const Data::Event* event) const {
    // Event mode without an event falls through to the season's chest; with no current season no
    // chest is the default.
    if (mode == TrendMode::Event && event != nullptr) return chest.Id == event->SeasonSettings.DefaultFollowersLevelChest;
    return _context._currentSeason && chest.Id == _context._currentSeason->DefaultFollowersLevelChest;
}

void TrendActions::ProcessFollowersLevelupReward(const Data::Reward& reward) {
    if (_context.ProcessReward) {
        // No follow-up is needed after the reward, so the completion is an empty function and not
        // a null one.
        _context.ProcessReward(reward, [] {}, false);
    } else {
        Engine::Log::Info("A milestone reward waits for the rewards service");
    }
}

void TrendActions::MilestoneReached(int trendId, TrendMode mode, const Data::Event* event,
                                    const Data::TrendSeasonFollowersLevelup& milestone) {
    TrendAdapter* adapter = Find(trendId);
    if (adapter == nullptr) return;
    PlayFX("followers_bonus", false);
    // A milestone without a multiplier skips the display but still counts for the quest and gives
    // its reward below.
    if (milestone.MoneyMultiplier > 0) {
        // Adapters and views are matched by position, so their order must agree. The shorter list
        // sets the limit: with 5 adapters and 4 views only positions 0 to 3 are visited.
        for (size_t i = 0; i < _context.adapters.size() && i < _context.trendViews.size(); ++i) {
            if (_context.adapters[i].get() != adapter) continue;
            if (auto* view = _context.trendViews[i].get()) view->ShowIncomeMultiplier(milestone.MoneyMultiplier);
        }
    }
    CountQuest(mode, Data::QuestType::GetFollowerBonuses);
    // An overriding milestone gives every reward on its list, and no chest is opened in addition.
    if (milestone.OverrideReward) {
        for (const Data::Reward& reward : milestone.PossibleRewards) ProcessFollowersLevelupReward(reward);
        return;
    }
    const Data::Chest* chest = nullptr;
    for (const Data::Chest& candidate : _context._allChests) {
        if (IsDefaultFollowersLevelChest(candidate, mode, event)) {
            chest = &candidate;
            break;
        }
    }
    if (_context.DataManager != nullptr) {
        // The trend's own chest wins over the default found above. If the default is 10 and the
        // trend names 25, chest 25 opens; if 25 is not in the content, 10 remains.
        if (const Data::Chest* own = _context.DataManager->Chest(adapter->SeasonObject.GatchaIdForRift)) chest = own;
    }
    // Neither a default nor an own chest: the milestone ends with its sound, display and quest
    // count.
    if (chest == nullptr) return;
    if (!_context.ProcessChest) {
        Engine::Log::Info(fmt::format("The milestone chest {} waits for the chest service", chest->Id));
        return;
    }
    // Stays null when the trend has no live view, and the chest is still processed.
    Engine::Node* from = nullptr;
    for (size_t i = 0; i < _context.adapters.size() && i < _context.trendViews.size(); ++i) {
        if (_context.adapters[i].get() != adapter) continue;
        // The follower button of this trend's view is the node handed to the chest service.
        if (auto* view = _context.trendViews[i].get()) from = view->FindNode(UI::TrendView::kBuyFollowerButton);
    }
    _context.ProcessChest(*chest, 0, {}, false, from, false);
}

}  // namespace Game
