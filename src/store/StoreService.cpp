/*
 * Runs the shop's purchases, boosters, special offers and time skips by changing balances and
 * store state through the state manager, then telling the host, the network records and the
 * popups. Popups get data structs whose callbacks lead back into the methods here, so control goes
 * from popup to callback to grant. A purchase or advert answers later, so its callback carries its
 * own copies of the offer or amounts and is wrapped in the lifetime guard. Boosters and time skips
 * look for a matching saved reward first, then use an advert or hard currency. Records are
 * optional: each is sent behind a null check on the network service.
 */
#include "store/StoreService.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "backend/NetworkAPI.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "store/StoreInForce.h"
#include "ui/popups/IPopupPresentable.h"

namespace Managers {

namespace {

/** An amount narrowed to what a grant operation takes: never wrapped, never thrown on, never negative. */
template <class T>
T Saturate(const Data::BigInt& value) {
    // Both ends are tested before the cast, so the cast only sees values from 0 to the type's
    // maximum. As int32_t, 3000000000 gives 2147483647 and -5 gives 0.
    if (value > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    if (value < 0) return 0;
    return static_cast<T>(value);
}

/** A content price text read as a decimal number; 0 (logged) when it is not one. */
float ParsePrice(const std::string& text) {
    std::istringstream stream(text);
    // The classic locale keeps "." as the decimal point whatever locale the process runs in, so
    // "4.99" reads as 4.99 on every device.
    stream.imbue(std::locale::classic());
    float price = 0;
    stream >> price;
    // Empty text or text that does not start with a number fails the extraction. The 0 returned
    // then does not stop the purchase: callers pass it on as the price next to the product id.
    if (stream.fail() || !std::isfinite(price)) {
        Engine::Log::Warning(fmt::format("Price \"{}\" is not a decimal number", text));
        return 0;
    }
    return price;
}

/** A card count raised by an amount, held at the count's largest value. */
uint32_t AddSaturated(uint32_t count, const Data::BigInt& amount) {
    // The sum is made in BigInt, so it cannot wrap before it is narrowed: 4294967290 plus 10 is
    // held at 4294967295. A negative amount counts as 0 and leaves the count as it was.
    return Saturate<uint32_t>(Data::BigInt(count) + (amount > 0 ? amount : Data::BigInt(0)));
}

// 14400 seconds is 4 x 3600, or 4 hours. This pair is also the key by which BuyFreeBooster finds a
// saved booster, so after a change, rewards saved with the old values no longer match.
// BoostFromAdv is called without either value, so a change here does not reach it as an argument.
constexpr int kFreeBoosterSeconds = 14400;
constexpr int kFreeBoosterMultiplier = 2;

}  // namespace

StoreService::StoreService(Services services) : _services(std::move(services)) {}

bool StoreService::InEvent() const {
    return _services.stateManager.inEvent;
}

// Without an event state the lookup is made with event id 0, so the records can ask for an index
// outside an event too.
int StoreService::EventIndex() const {
    const Data::GameState& state = _services.stateManager.State();
    return _services.dataManager.EventReadableIndex(state.eventState ? state.eventState->EventId : 0);
}

// Value 0 is a wildcard but time must match exactly: (SkipTime, 0, 3600) counts every saved
// one-hour skip whatever its value, and no two-hour one. A missing store state or list counts as
// 0. TakeSaved uses the same test; keep the two alike, or a reward counted here could not be taken
// there.
int StoreService::SavedCount(Data::ObjectType type, int value, int time) const {
    const Data::StoreState* store = _services.stateManager.StoreState();
    if (store == nullptr || !store->SavedRewards) return 0;
    int count = 0;
    for (const Data::Reward& reward : *store->SavedRewards) {
        if (reward.type == type && reward.time == time && (value == 0 || reward.value == value)) ++count;
    }
    return count;
}

// Removes the first match only, so of three equal saved rewards two remain. The result tells the
// caller whether a reward was spent.
bool StoreService::TakeSaved(Data::ObjectType type, int value, int time) {
    Data::StoreState* store = _services.stateManager.StoreState();
    if (store == nullptr || !store->SavedRewards) return false;
    auto& saved = *store->SavedRewards;
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        if (it->type == type && it->time == time && (value == 0 || it->value == value)) {
            // The erase invalidates the loop's iterator, so the method must return at once instead
            // of going on with the loop.
            saved.erase(it);
            return true;
        }
    }
    return false;
}

// The shop window

void StoreService::OpenStore() {
    IStoreHost& host = _services.host;
    // The screen is entered before the popup is presented because entering closes all popups; the
    // other order would close the shop itself. The tab is selected last, once the shop is up.
    host.EnterStoreScreen(true);
    _services.popups.PresentPopup(UI::PopupType::Shop, StoreData(), host.PopupsParent());
    host.SelectShopTab();
}

void StoreService::OpenStore(UI::StoreSectionType scrollTo) {
    IStoreHost& host = _services.host;
    // Tested before anything is touched, so a shortcut that is refused leaves the current screen
    // and its popups alone.
    if (_services.stateManager.State().isStoreLocked || host.IsStoreScreen()) return;
    host.EnterStoreScreen(false);
    UI::StorePopupInitialisingData data = StoreData();
    data.ScrollTo = scrollTo;
    _services.popups.PresentPopup(UI::PopupType::Shop, data, host.PopupsParent());
    host.SelectShopTab();
}

// Builds the shop popup's input. State, content and state manager go in as addresses, not copies,
// so they must stay alive as long as the popup uses them. Each callback is guarded, because the
// popup may still hold it when this service is gone.
UI::StorePopupInitialisingData StoreService::StoreData() {
    StateManager& stateManager = _services.stateManager;
    const Data::DataManager& content = _services.dataManager;
    const Data::GameState& state = stateManager.State();
    UI::StorePopupInitialisingData data;
    data.StoreSettings = StoreSettingsInForce(stateManager, content);
    // With no season in force, CurrentSeason keeps the value it was default-constructed with.
    if (const Data::Season* season = SeasonInForce(stateManager, content)) data.CurrentSeason = *season;
    data.AllChests = content.AllChests();
    data.AllTrends = content.GetAllTrends(true, false);
    data.AllGirls = content.GetAllGirls(true, false);
    // The event's own offers replace the general list only when an event is running and its
    // content is found. If the lookup gives null, the shop falls back to the general special
    // offers.
    const Data::Event* event = stateManager.inEvent ? content.CurrentEvent(state) : nullptr;
    data.AllOffers = event != nullptr ? event->SpecialOffers : content.AllSpecialOffers();
    data.State = &state;
    data.DataManager = &content;
    data.StateManager = &stateManager;
    data.PurchaseManager = _services.prices;
    data.playerId = _services.host.PlayerId();
    data.OnBuyMartini = _lifetime.Guard([this](const Data::MartiniOffer& offer) { BuyMartini(offer); });
    data.OnBuyHard = _lifetime.Guard([this](const Data::HardOffer& pack) { BuyHardOffer(pack); });
    data.OnBuyMultiplyOffer =
        _lifetime.Guard([this](const Data::MultiplyIncomeOffer& offer) { BuyMultiplyOffer(offer); });
    data.OnClose = _lifetime.Guard([this] { _services.host.LeaveStoreScreen(); });
    data.OnOpenCardOffer =
        _lifetime.Guard([this](const Data::CardOfferState& offer) { _services.host.OpenCardOffer(offer); });
    data.OnOpenChest =
        _lifetime.Guard([this](const Data::Chest& chest, const Data::BigInt& price,
                               std::function<void()> completion, bool isFree, Engine::Node* from) {
            _services.host.OpenChest(chest, price, std::move(completion), isFree, from);
        });
    data.OnSkipSeconds =
        _lifetime.Guard([this](const std::string& title, int seconds, uint64_t price, bool isForAd) {
            SkipSeconds(title, seconds, price, isForAd);
        });
    data.OnOpenSpecialOffer =
        _lifetime.Guard([this](const Data::SpecialOffer& offer, std::function<void()> onBuy) {
            OpenOffer(offer, std::move(onBuy));
        });
    return data;
}

// Hard-currency packs

void StoreService::DisplayBuyHardsPopup() {
    UI::BuyHardsPopupInitialisingData data;
    data.StoreSettings = _services.dataManager.StoreSettings();
    data.PurchaseManager = _services.prices;
    data.StateManager = &_services.stateManager;
    data.playerId = _services.host.PlayerId();
    data.OnBuy = _lifetime.Guard([this](const Data::HardOffer& pack) { BuyHardOffer(pack); });
    // Closes whichever popup is on top at that moment, so it relies on this popup being the top
    // one when its close button is used.
    data.OnClose = _lifetime.Guard([this] { _services.popups.DismissTop(); });
    _services.popups.PresentPopup(UI::PopupType::BuyHards, data);
}

void StoreService::BuyHardOffer(const Data::HardOffer& pack) {
    // The grant runs from a later answer, so the pack is captured by value; the reference passed
    // in may no longer be valid by then.
    _services.purchases.ProcessPurchase(pack.ProductId, ParsePrice(pack.BasePrice),
                                        _lifetime.Guard([this, pack] { GrantHardOffer(pack); }), "hard");
}

// The balance is raised and a forced save made before the record and the reward popup, so neither
// can come ahead of a stored grant. The popup only shows the amount, and adding to the balance
// there would grant it twice.
void StoreService::GrantHardOffer(const Data::HardOffer& pack) {
    StateManager& stateManager = _services.stateManager;
    stateManager.IncreaseHard(pack.Count);
    _services.host.UpdateTrends();
    _services.host.SaveCurrentState(true);
    if (_services.network != nullptr) {
        // The pack's count is passed twice, once as the reward count and once as the hard-currency
        // amount. The resource snapshot is taken after the increase, so it already contains the
        // pack.
        _services.network->LogGetReward("offer", Engine::Guid::New(), "hard", 0, pack.Count, pack.Count, 0,
                                        stateManager.State().GetResourcesState(false));
    }
    _services.host.PresentReward(Data::OfferReward{Data::ObjectType::HardCurrency, 0, pack.Count},
                                 Saturate<int32_t>(pack.Count));
}

// Special offers

void StoreService::OpenOffer(const Data::SpecialOffer& offer, std::function<void()> onBuy) {
    // The offer and onBuy are moved or copied into the callback because the answer comes later.
    // BuyOffer runs first, so onBuy finds the rewards granted and the offer marked as bought.
    _services.purchases.ProcessPurchase(offer.ProductId, ParsePrice(offer.BaseCost),
                                        _lifetime.Guard([this, offer, onBuy = std::move(onBuy)] {
                                            BuyOffer(offer);
                                            if (onBuy) onBuy();
                                        }),
                                        "special_offer");
}

// Goes over the rewards twice. The first pass changes the state, which is then saved; the second
// sends records, opens chests and presents popups. Merging the passes would let a popup or record
// for one reward come before the next reward is applied and saved.
void StoreService::BuyOffer(const Data::SpecialOffer& offer) {
    StateManager& stateManager = _services.stateManager;
    const Data::DataManager& content = _services.dataManager;
    // Everything paid for is applied and saved first; records, safes and popups follow.
    for (const Data::OfferReward& reward : offer.Rewards) {
        switch (reward.Type) {
            // A card bought here is a duplicate only: the level stays, so an unowned card is owned at level
            // 0.
            case Data::ObjectType::Girl:
                // A card id that the content does not know adds no duplicates and does not advance
                // the quest. The second pass does not repeat this test, so such a reward is still
                // recorded and presented.
                if (content.Girl(reward.ObjectId) != nullptr) {
                    if (Data::BaseGirlState* girl = stateManager.Girl(reward.ObjectId)) {
                        girl->DuplicatesCount = AddSaturated(girl->DuplicatesCount, reward.Amount);
                    }
                    _services.host.IncreaseQuestCounter(Data::QuestType::GetCards, reward.Amount,
                                                        Data::CurrencyType::dollars);
                }
                break;
            case Data::ObjectType::Trend:
                if (content.Trend(reward.ObjectId) != nullptr) {
                    _services.host.IncreaseQuestCounter(Data::QuestType::GetCards, reward.Amount,
                                                        Data::CurrencyType::dollars);
                    if (Data::BaseTrendState* trend = stateManager.Trend(reward.ObjectId)) {
                        trend->DuplicatesCount = AddSaturated(trend->DuplicatesCount, reward.Amount);
                    }
                }
                break;
            case Data::ObjectType::Dollars:
                stateManager.IncreaseMoney(reward.Amount);
                break;
            case Data::ObjectType::Martini:
                // Martini is narrowed to an unsigned 64-bit amount, so a negative reward adds 0
                // rather than wrapping to a huge number.
                stateManager.IncreaseMartini(Saturate<uint64_t>(reward.Amount));
                break;
            case Data::ObjectType::HardCurrency:
                stateManager.IncreaseHard(reward.Amount);
                break;
            case Data::ObjectType::ChatItem:
                _services.host.IncreaseItemsCount(reward.ObjectId, Saturate<int32_t>(reward.Amount));
                break;
            // Chests land here on purpose of the two passes: a chest is opened through the host,
            // which belongs after the save, so the first pass leaves it alone.
            default:
                break;
        }
    }
    // Marked before the save, so the rewards and the mark that the offer was bought go into the
    // same saved state.
    AddBoughtOffer(stateManager.State(), offer.Id);
    _services.host.SaveCurrentState(true);

    // One key is made for the whole offer and shared by its records, so the rewards of a single
    // purchase can be tied together. A key made inside the loop would lose that link.
    const std::string key = Engine::Guid::New();
    // The last two amounts say how much hard currency and martini the reward brought: 50 martinis
    // are sent as count 50, hard 0, martini 50, while a card sends 0 for both. The snapshot is
    // taken anew on each call, so it follows changes made between rewards.
    auto record = [&](const std::string& type, int id, const Data::BigInt& count, const Data::BigInt& hard,
                      const Data::BigInt& martini) {
        if (_services.network == nullptr) return;
        _services.network->LogGetReward("special_offer", key, type, id, count, hard, martini,
                                        stateManager.State().GetResourcesState(false));
    };
    for (const Data::OfferReward& reward : offer.Rewards) {
        const Data::BigInt& amount = reward.Amount;
        switch (reward.Type) {
            case Data::ObjectType::Girl:
                record("girl", reward.ObjectId, amount, 0, 0);
                break;
            case Data::ObjectType::Trend:
                record("trend", reward.ObjectId, amount, 0, 0);
                break;
            case Data::ObjectType::Dollars:
                record("dollars", 0, amount, 0, 0);
                break;
            case Data::ObjectType::Martini:
                record("martini", 0, amount, 0, amount);
                break;
            case Data::ObjectType::HardCurrency:
                record("hard", 0, amount, amount, 0);
                break;
            case Data::ObjectType::Chest:
                record("chest", reward.ObjectId, amount, 0, 0);
                if (const Data::Chest* chest = content.Chest(reward.ObjectId)) {
                    // Price 0 because the offer has already been paid for, with an empty
                    // completion and no node to show the rewards from.
                    _services.host.OpenChest(*chest, 0, {}, false, nullptr);
                }
                break;
            case Data::ObjectType::ChatItem:
                record("chat_gift", reward.ObjectId, amount, 0, 0);
                break;
            default:
                break;
        }
        // Outside the switch, so it also runs for reward types that have no case above.
        _services.host.PresentReward(reward, Saturate<int32_t>(amount));
    }
    _services.host.UpdateTrends();
}

// Hard-currency purchases of the shop

void StoreService::BuyMartini(const Data::MartiniOffer& offer) {
    StateManager& stateManager = _services.stateManager;
    // A balance equal to the cost is enough: 100 with a cost of 100 goes through and leaves 0. The
    // test must stay ahead of DecreaseHard, which would otherwise be asked to take more than there
    // is.
    if (stateManager.State().hardCurrency < offer.HardNeeded) {
        DisplayBuyHardsPopup();
        return;
    }
    stateManager.DecreaseHard(offer.HardNeeded);
    stateManager.IncreaseMartini(offer.MartinisCount);
    if (_services.network != nullptr) {
        // Taken after both balance changes and shared by the two records, so they report the same
        // resources, with the price gone and the martinis added.
        const auto snapshot = stateManager.State().GetResourcesState(false);
        _services.network->LogSpendHard({Engine::Guid::New(), offer.HardNeeded, "martini_offer"},
                                        "martini_offer", 0, offer.MartinisCount, 0, offer.MartinisCount,
                                        InEvent(), EventIndex(), snapshot);
        _services.network->LogBuyMartini(offer.MartinisCount, offer.HardNeeded, snapshot);
    }
    _services.host.UpdateTrends();
    _services.host.PresentReward(Data::OfferReward{Data::ObjectType::Martini, 0, offer.MartinisCount},
                                 Saturate<int32_t>(offer.MartinisCount));
}

void StoreService::BuyMultiplyOffer(const Data::MultiplyIncomeOffer& offer) {
    // An empty closer is allowed because BuyPaidBooster tests it before calling, so the shop stays
    // up after a purchase from its cell.
    BuyPaidBooster(offer, {});
}

// Boosters

Data::MultiplyIncomeOffer StoreService::FreeBooster() {
    Data::MultiplyIncomeOffer offer;
    offer.Duration = kFreeBoosterSeconds;
    offer.Multiplier = kFreeBoosterMultiplier;
    offer.Price = 0;
    offer.Bundle = "base";
    return offer;
}

void StoreService::OpenBuyBoostersPopup() {
    UI::BuyMultiplyIncomePopupData data;
    data.DataManager = &_services.dataManager;
    data.StateManager = &_services.stateManager;
    data.OnClose = _lifetime.Guard([this] { _services.popups.DismissTop(); });
    data.OnShowBuyHards = _lifetime.Guard([this] { DisplayBuyHardsPopup(); });
    // The inner closer needs no guard of its own: BuyFreeBooster calls it either at once, while
    // this object exists, or from inside its own guarded advert callback.
    data.OnFree = _lifetime.Guard([this] { BuyFreeBooster([this] { _services.popups.DismissTop(); }); });
    data.OnPaid = _lifetime.Guard([this](const Data::MultiplyIncomeOffer& offer) {
        BuyPaidBooster(offer, [this] { _services.popups.DismissTop(); });
    });
    _services.popups.PresentPopup(UI::PopupType::BuyBooster, data);
}

void StoreService::BuyFreeBooster(std::function<void()> onClose) {
    StateManager& stateManager = _services.stateManager;
    // A saved booster is taken out of the store state before the boost, so one reward cannot be
    // used twice. It is recorded as used only, while a booster from the advert is recorded as both
    // got and used.
    if (TakeSaved(Data::ObjectType::Booster, kFreeBoosterMultiplier, kFreeBoosterSeconds)) {
        stateManager.BoostFromAdv();
        if (_services.network != nullptr) {
            _services.network->LogUseBooster(kFreeBoosterSeconds, kFreeBoosterMultiplier, InEvent(), true,
                                             EventIndex(), stateManager.State().GetResourcesState(false));
        }
        if (onClose) onClose();
        return;
    }
    // Read once and captured below, so the start and finish records of one advert name the same
    // placement.
    const std::string placement = _services.host.AdPlacement(Game::AdsType::Boost);
    if (_services.network != nullptr) {
        _services.network->LogAdStart(placement, stateManager.State().GetResourcesState(false));
    }
    _services.host.ShowAdvert(
        Game::AdsType::Boost, _lifetime.Guard([this, placement, onClose = std::move(onClose)](bool watched) {
            // An advert that was not watched to the end gives no boost, sends no finish record and
            // does not call onClose, so the boosters popup stays up for another try.
            if (!watched) return;
            StateManager& manager = _services.stateManager;
            manager.BoostFromAdv();
            if (_services.network != nullptr) {
                const auto snapshot = manager.State().GetResourcesState(false);
                _services.network->LogGetBooster(kFreeBoosterSeconds, kFreeBoosterMultiplier, InEvent(), 0,
                                                 true, false, EventIndex(), snapshot);
                _services.network->LogUseBooster(kFreeBoosterSeconds, kFreeBoosterMultiplier, InEvent(),
                                                 false, EventIndex(), snapshot);
                _services.network->LogAdFinish(placement, true, snapshot);
            }
            if (onClose) onClose();
        }));
}

void StoreService::BuyPaidBooster(const Data::MultiplyIncomeOffer& offer, std::function<void()> onClose) {
    StateManager& stateManager = _services.stateManager;
    // Looked for before the price is tested, so a player with a matching saved booster can use it
    // with a balance of 0. Both multiplier and duration must match the offer, unless the
    // multiplier is 0, which matches any value.
    if (TakeSaved(Data::ObjectType::Booster, offer.Multiplier, offer.Duration)) {
        stateManager.Boost(offer);
        if (_services.network != nullptr) {
            _services.network->LogUseBooster(offer.Duration, offer.Multiplier, InEvent(), true, EventIndex(),
                                             stateManager.State().GetResourcesState(false));
        }
        if (onClose) onClose();
        return;
    }
    // Nothing has been changed when this returns: no saved booster was found and no currency
    // taken, so the player can buy a pack and try again.
    if (offer.Price > stateManager.State().hardCurrency) {
        DisplayBuyHardsPopup();
        return;
    }
    stateManager.DecreaseHard(offer.Price);
    stateManager.Boost(offer);
    if (_services.network != nullptr) {
        // Taken after the charge and the boost, and shared by both records. The "got" record
        // carries the price, the "used" record does not.
        const auto snapshot = stateManager.State().GetResourcesState(false);
        _services.network->LogGetBooster(offer.Duration, offer.Multiplier, InEvent(), offer.Price, false,
                                         false, EventIndex(), snapshot);
        _services.network->LogUseBooster(offer.Duration, offer.Multiplier, InEvent(), false, EventIndex(),
                                         snapshot);
    }
}

// Time skips and time away

Data::BigInt StoreService::SkipDollars(int secondsToSkip) const {
    // Works in double and drops the fraction: 12.5 a second for 3601 seconds is 45012.5 and pays
    // 45012. A NaN, infinite or negative product gives 0 before it can reach the BigInt
    // conversion.
    const double dollars = _services.host.AutomatedIncomeInSeconds() * static_cast<double>(secondsToSkip);
    if (!std::isfinite(dollars) || dollars <= 0) return 0;
    return Data::BigInt(std::trunc(dollars));
}

int StoreService::SkipEnergy(int secondsToSkip) const {
    const IStoreHost& host = _services.host;
    const int energy = host.Energy();
    const int maxEnergy = host.MaxEnergy();
    // Energy may already be at or above the maximum; returning here keeps the room computed below
    // positive.
    if (energy >= maxEnergy) return 0;
    const float recovery = host.EnergyRecoveryTime();
    // Written as a negated comparison so that NaN is refused along with zero and negative times,
    // which keeps the division below from giving infinity or NaN.
    if (!(recovery > 0)) return 0;
    // Only whole units count, and no more than there is room for. With 3600 seconds and 300
    // seconds a unit, 12 would return, but at 45 of 50 the result is 5. Negative seconds end at 0,
    // and clamping before the cast keeps the value within int.
    const double regained = std::trunc(static_cast<double>(secondsToSkip) / recovery);
    const double room = static_cast<double>(maxEnergy) - energy;
    return static_cast<int>(std::max(0.0, std::min(regained, room)));
}

void StoreService::SkipSeconds(const std::string& titleText, int secondsToSkip, uint64_t price,
                               bool isForAd) {
    StateManager& stateManager = _services.stateManager;
    const int savedCount = SavedCount(Data::ObjectType::SkipTime, 0, secondsToSkip);
    // The packs popup opens only when none of the three ways to pay works: the balance is short,
    // the skip is not for an advert and no saved skip has this length.
    if (price > stateManager.State().hardCurrency && !isForAd && savedCount == 0) {
        DisplayBuyHardsPopup();
        return;
    }
    // Fixed here and carried through to RunSkip, so the player is paid the amount the popup showed
    // even if income changes meanwhile. The energy is only for display; the real regain comes from
    // SkipMessengerSeconds.
    const Data::BigInt dollars = SkipDollars(secondsToSkip);
    const int energy = SkipEnergy(secondsToSkip);
    const bool saved = savedCount > 0;
    auto onSkip = _lifetime.Guard([this, titleText, secondsToSkip, price, isForAd, saved, dollars] {
        // A saved skip wins over the advert, so no advert is shown when one is there. Only an
        // advert skip without a saved one goes on to the code below.
        if (saved || !isForAd) {
            RunSkip(titleText, secondsToSkip, price, isForAd, saved, dollars);
            return;
        }
        const std::string placement = _services.host.AdPlacement(Game::AdsType::FreeTimeSkip);
        if (_services.network != nullptr) {
            _services.network->LogAdStart(placement, _services.stateManager.State().GetResourcesState(false));
        }
        _services.host.ShowAdvert(
            Game::AdsType::FreeTimeSkip,
            _lifetime.Guard([this, titleText, secondsToSkip, price, dollars, placement](bool watched) {
                // Without a full watch RunSkip is not called, so the confirmation stays open and
                // no dollars are paid.
                if (!watched) return;
                if (_services.network != nullptr) {
                    _services.network->LogAdFinish(placement, true,
                                                   _services.stateManager.State().GetResourcesState(false));
                }
                RunSkip(titleText, secondsToSkip, price, true, false, dollars);
            }));
    });
    UI::SkipTimePopupInitialisingData data(
        titleText, dollars, energy, price, isForAd, saved, &stateManager, &_services.dataManager,
        _lifetime.Guard([this] { _services.popups.DismissTop(); }), onSkip);
    _services.popups.PresentPopup(UI::PopupType::SkipTime, data);
}

// Carries out a confirmed skip: closes the confirmation, settles the cost in one of three ways,
// pays the dollars, then moves the messenger's time on. It expects the confirmation to be the top
// popup, since it dismisses the top one.
void StoreService::RunSkip(const std::string& titleText, int secondsToSkip, uint64_t price, bool isForAd,
                           bool saved, const Data::BigInt& dollars) {
    StateManager& stateManager = _services.stateManager;
    const bool paid = !saved && !isForAd;
    // The balance may have changed while the confirmation was up: never charge what is not there.
    if (paid && price > stateManager.State().hardCurrency) {
        // The confirmation goes first. Opening the packs popup before this call would make it the
        // top one, and it would be dismissed instead.
        _services.popups.DismissTop();
        DisplayBuyHardsPopup();
        return;
    }
    _services.popups.DismissTop();
    if (saved) {
        TakeSaved(Data::ObjectType::SkipTime, 0, secondsToSkip);
    } else if (isForAd) {
        // The time of the last advert skip is noted only on this branch, so a saved skip does not
        // touch it even when the skip was offered for an advert.
        if (Data::StoreState* store = stateManager.StoreState())
            store->SkipForAdsDate = Data::DateTime::Now();
    } else {
        stateManager.DecreaseHard(price);
    }
    stateManager.IncreaseMoney(dollars);
    _services.host.SkipMessengerSeconds(secondsToSkip);
    // The skip is complete at this point and only records follow, so leaving early without a
    // network service loses no grant.
    if (_services.network == nullptr) return;
    const auto snapshot = stateManager.State().GetResourcesState(false);
    if (paid) {
        _services.network->LogSpendHard({Engine::Guid::New(), price, "skip_time"}, titleText, 0, dollars, 0,
                                        0, InEvent(), EventIndex(), snapshot);
    }
    // Whole minutes, rounded down: 3600 seconds is sent as 60 and 90 as 1. The price is sent as 0
    // for saved and advert skips, because nothing was charged.
    _services.network->LogTimeRewind(secondsToSkip / 60, paid ? price : 0, isForAd, snapshot);
}

// Shows the amounts it is handed and grants nothing itself. The two callbacks go to the popup as
// given, without this object's lifetime guard, so the caller must make sure that what they capture
// lives long enough.
void StoreService::ShowEarnMoneyPopup(UI::PopupType type, const Data::DateTime& lastTime,
                                      const Data::BigInt& earnedMoney, const Data::BigInt& energyRecovered,
                                      std::function<void()> onClose, std::function<void()> onDouble) {
    UI::EarnMoneyPopupInitialisingData data(lastTime, earnedMoney, energyRecovered, &_services.stateManager,
                                            &_services.dataManager, std::move(onClose), std::move(onDouble));
    _services.popups.PresentPopup(type, data);
}

}  // namespace Managers
