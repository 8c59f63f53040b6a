/*
 * Sells and claims personal offers and pays out what was bought. A buy takes a snapshot of the
 * offer by value, hands it to the purchase flow inside a callback bound to this object's lifetime,
 * and the matching grant runs later, only on success. A grant changes the player's state first,
 * then writes records and presents popups, and afterwards updates the offer fields in the store
 * state. By then an offers pass may have replaced the running offer, so the trend and season-girl
 * grants clear the store's offer id only if it still equals the id that was bought. Adverts follow
 * the same path, with a watched flag in place of payment.
 */
#include "store/OfferGrants.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "backend/NetworkAPI.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Guid.h"
#include "store/StoreInForce.h"

namespace Managers {

namespace {

// Narrows a big amount to the integer type a service takes by clamping it to the ends of that
// type, because a plain cast of an outsized value would not keep its size. For uint32_t,
// 5,000,000,000 becomes 4,294,967,295 and -3 becomes 0. The cast on the last line is reached only
// by values that fit.
template <class T>
T Saturate(const Data::BigInt& value) {
    if (value > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    if (value < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

// These strings go into the reward records as their source. Changing one alters what is recorded,
// not what is granted.
constexpr const char* kNewGirlSource = "new_girl_offer";
constexpr const char* kSeasonGirlSource = "season_girl";
constexpr const char* kAdvOfferSource = "adv_offer";

}  // namespace

OfferGrants::OfferGrants(Services services) : _services(services) {}

// Reads the running offer's ids from the store state and looks up its product, price and rewards
// in the settings in force. Everything is copied into the result, so later changes to the store
// state or the settings do not reach a purchase under way. It changes nothing itself, and an id
// that no longer resolves to a girl or offer gives nullopt instead of a half-filled purchase.
std::optional<GirlOfferPurchase> OfferGrants::CaptureGirlOffer(GirlOfferType type) const {
    StateManager& stateManager = _services.stateManager;
    const Data::StoreState* store = stateManager.StoreState();
    if (store == nullptr) return std::nullopt;
    const Data::StoreSettings& settings = StoreSettingsInForce(stateManager, _services.dataManager);
    GirlOfferPurchase purchase;
    purchase.type = type;
    switch (type) {
        case GirlOfferType::NewGirl: {
            const Data::BaseGirl* girl = _services.dataManager.Girl(store->GirlToBuyOffer);
            if (girl == nullptr) return std::nullopt;
            purchase.girlId = girl->id;
            purchase.cardsCount = 1;
            purchase.inAppType = "new_girl_offer";
            // A new girl has no offer record of her own: product and price follow from her
            // rareness. An Epic girl, for example, sells under EpicGirlOfferId at
            // EpicGirlOfferPrice.
            switch (girl->rareness) {
                case Data::Rareness::Common:
                    purchase.productId = settings.CommonGirlOfferId;
                    purchase.price = settings.CommonGirlOfferPrice;
                    break;
                case Data::Rareness::Rare:
                    purchase.productId = settings.RareGirlOfferId;
                    purchase.price = settings.RareGirlOfferPrice;
                    break;
                case Data::Rareness::Epic:
                    purchase.productId = settings.EpicGirlOfferId;
                    purchase.price = settings.EpicGirlOfferPrice;
                    break;
            }
            // Common and Rare girls share one list of extras; only Epic has a separate one.
            purchase.additionalRewards = girl->rareness == Data::Rareness::Epic
                                             ? settings.NewEpicGirlAdditionalRewards
                                             : settings.NewGirlAdditionalRewards;
            return purchase;
        }
        // Here the offer record supplies everything, including the girl. Its id is kept because
        // GrantSeasonGirl needs it to mark the offer as bought and to close it.
        case GirlOfferType::StoreOffer: {
            const Data::SeasonGirlOffer* offer = settings.SeasonGirlOffer(store->SeasonGirlOfferId);
            if (offer == nullptr) return std::nullopt;
            purchase.girlId = offer->GirlId;
            purchase.cardsCount = offer->GirlCardsAmount;
            purchase.offerId = offer->Id;
            purchase.productId = offer->ProductId;
            purchase.price = offer->Price;
            purchase.inAppType = "girl_offer";
            purchase.additionalRewards = offer->AdditionalRewards;
            return purchase;
        }
        // Two sources are joined here: the girl, card count and martinis come from the player's
        // state, while product, price and extras come from the store offer that the state points
        // to.
        case GirlOfferType::Automate: {
            if (!store->AutomateOffer) return std::nullopt;
            // The store offer comes from the store in force, as in the popup, so the price shown is charged.
            const Data::StoreOffer* offer = FindStoreOffer(settings, store->AutomateOffer->StoreOfferId);
            if (offer == nullptr) return std::nullopt;
            purchase.girlId = store->AutomateOffer->GirlId;
            purchase.cardsCount = store->AutomateOffer->CardsCount;
            purchase.martinisCount = store->AutomateOffer->MartinisCount;
            purchase.offerId = offer->Id;
            purchase.productId = offer->ProductId;
            purchase.price = offer->Price;
            purchase.inAppType = "automate_offer";
            purchase.additionalRewards = offer->AdditionalRewards;
            return purchase;
        }
    }
    // Reached only when the value is none of the enumerators above, since each case returns.
    return std::nullopt;
}

// Returns true as soon as the purchase has been started, which does not mean it was paid. The
// grant comes later through the callback, or not at all if the purchase fails.
bool OfferGrants::BuyGirlOffer(GirlOfferType type) {
    std::optional<GirlOfferPurchase> purchase = CaptureGirlOffer(type);
    if (!purchase) return false;
    // These three are copied out before the call because the callback moves *purchase into its
    // capture. The order in which arguments are evaluated is not fixed, so reading
    // purchase->productId in the same call could find a string that was already moved from.
    const std::string productId = purchase->productId;
    const float price = purchase->price;
    const std::string inAppType = purchase->inAppType;
    // The callback owns the snapshot as `bought`, so the grant does not look the offer up again
    // when the store answers.
    _services.purchases.ProcessPurchase(
        productId, price, _lifetime.Guard([this, bought = std::move(*purchase)] { GrantGirlOffer(bought); }),
        inAppType);
    _services.host.UpdateTrends();
    return true;
}

// Picks the grant by the type stored in the purchase, not by what the store currently offers.
void OfferGrants::GrantGirlOffer(const GirlOfferPurchase& purchase) {
    switch (purchase.type) {
        case GirlOfferType::NewGirl:
            return GrantNewGirl(purchase);
        case GirlOfferType::Automate:
            return GrantAutomate(purchase);
        case GirlOfferType::StoreOffer:
            return GrantSeasonGirl(purchase);
    }
}

// Grants one card, the cardsCount that CaptureGirlOffer sets for this kind. The girl and each
// extra are recorded under the same key, which ties the records of one purchase together.
void OfferGrants::GrantNewGirl(const GirlOfferPurchase& purchase) {
    StateManager& stateManager = _services.stateManager;
    const std::string key = Engine::Guid::New();
    // Counts the purchase once, however many extras come with it.
    stateManager.State().boughtNewGirlOffers += 1;
    stateManager.IncreaseGirlDuplicates(purchase.girlId, 1);
    LogGetReward(kNewGirlSource, key, "girl", purchase.girlId, 1, 0, 0);
    _services.rewards.PresentReward(Data::OfferReward{Data::ObjectType::Girl, purchase.girlId, 1}, 1);
    for (const Data::OfferReward& reward : purchase.additionalRewards) {
        GrantAdditionalReward(reward, kNewGirlSource, key);
    }
    // The state is saved last, so the save also covers what the offers pass changes before it
    // returns.
    _services.host.StartSpecialOffersIfNeeded(false);
    _services.host.SaveCurrentState(true);
}

// Pays out two main items, girl cards and martinis, and then the extras. Both main items are added
// to the state before the first record is written, so the resources in that record already include
// the martinis.
void OfferGrants::GrantAutomate(const GirlOfferPurchase& purchase) {
    StateManager& stateManager = _services.stateManager;
    // The counts are signed but the state takes unsigned ones. Without the lower bound of 0, a
    // count of -1 would turn into 4,294,967,295 cards.
    stateManager.IncreaseGirlDuplicates(purchase.girlId,
                                        static_cast<uint32_t>(std::max(purchase.cardsCount, 0)));
    stateManager.IncreaseMartini(static_cast<uint64_t>(std::max(purchase.martinisCount, 0)));
    const std::string key = Engine::Guid::New();
    LogGetReward(kNewGirlSource, key, "girl", purchase.girlId, purchase.cardsCount, 0, 0);
    _services.rewards.PresentReward(
        Data::OfferReward{Data::ObjectType::Girl, purchase.girlId, purchase.cardsCount}, purchase.cardsCount);
    _services.rewards.PresentReward(Data::OfferReward{Data::ObjectType::Martini, 0, purchase.martinisCount},
                                    purchase.martinisCount);
    for (const Data::OfferReward& reward : purchase.additionalRewards) {
        GrantAdditionalReward(reward, kNewGirlSource, key);
    }
    _services.host.StartSpecialOffersIfNeeded(false);
    _services.host.SaveCurrentState(true);
}

// Besides paying out, this grant has to close the offer: it is marked as bought, listed as
// displayed and removed from the store state, and only then is the bar rebuilt.
void OfferGrants::GrantSeasonGirl(const GirlOfferPurchase& purchase) {
    StateManager& stateManager = _services.stateManager;
    stateManager.IncreaseGirlDuplicates(purchase.girlId,
                                        static_cast<uint32_t>(std::max(purchase.cardsCount, 0)));
    const std::string key = Engine::Guid::New();
    LogGetReward(kSeasonGirlSource, key, "girl", purchase.girlId, purchase.cardsCount, 0, 0);
    _services.rewards.PresentReward(
        Data::OfferReward{Data::ObjectType::Girl, purchase.girlId, purchase.cardsCount}, purchase.cardsCount);
    for (const Data::OfferReward& reward : purchase.additionalRewards) {
        GrantAdditionalReward(reward, kSeasonGirlSource, key);
    }
    AddBoughtOffer(stateManager.State(), purchase.offerId);
    // Closes the offer that was bought; one that a pass started meanwhile keeps running.
    std::vector<int>& displayed = DisplayedSeasonGirlOfferIds(stateManager);
    // The timer may have closed this offer while the purchase ran, and UpdateSeasonGirlOffer adds
    // the id to the same list. The check keeps it from being listed twice.
    if (!Contains(std::span<const int>(displayed), purchase.offerId)) displayed.push_back(purchase.offerId);
    if (Data::StoreState* store = stateManager.StoreState();
        store != nullptr && store->SeasonGirlOfferId == purchase.offerId) {
        // Must come before SetupOffersBar: an unforced rebuild compares offer ids with those it
        // last showed, so with the old id still in place it could be skipped and the badge would
        // stay.
        store->SeasonGirlOfferId = 0;
        // With no offer running, this field holds the moment the last one ended, which is also how
        // UpdateSeasonGirlOffer leaves it.
        store->StartedSeasonGirlOffer = Data::DateTime::Now();
    }
    _services.host.SetupOffersBar();
    _services.host.SaveCurrentState(true);
    _services.host.StartSpecialOffersIfNeeded(false);
}

// Changes the player's state and nothing else; records and popups are left to the callers. Dollars
// and hard currency are passed on as big numbers, while the other kinds are clamped to the integer
// type of their counter. Kinds without a case, such as a chest, return false and change nothing.
bool OfferGrants::Grant(const Data::OfferReward& reward) {
    StateManager& stateManager = _services.stateManager;
    switch (reward.Type) {
        case Data::ObjectType::Girl:
            stateManager.IncreaseGirlDuplicates(reward.ObjectId, Saturate<uint32_t>(reward.Amount));
            return true;
        case Data::ObjectType::Trend:
            stateManager.IncreaseTrendDuplicates(reward.ObjectId, Saturate<uint32_t>(reward.Amount));
            return true;
        case Data::ObjectType::Dollars:
            stateManager.IncreaseMoney(reward.Amount);
            return true;
        case Data::ObjectType::Martini:
            stateManager.IncreaseMartini(Saturate<uint64_t>(reward.Amount));
            return true;
        case Data::ObjectType::HardCurrency:
            stateManager.IncreaseHard(reward.Amount);
            return true;
        case Data::ObjectType::ChatItem:
            if (_services.messenger != nullptr) {
                _services.messenger->IncreaseItemsCount(reward.ObjectId, Saturate<int>(reward.Amount));
            }
            return true;
        case Data::ObjectType::Energy:
            if (_services.messenger != nullptr)
                _services.messenger->IncreaseEnergy(Saturate<int>(reward.Amount));
            return true;
        default:
            return false;
    }
}

// The grant runs before the record because LogGetReward reads the player's resources at the time
// of the call, and they should already include this reward.
void OfferGrants::GrantAdditionalReward(const Data::OfferReward& reward, const std::string& source,
                                        const std::string& key) {
    Grant(reward);
    const Data::BigInt& amount = reward.Amount;
    switch (reward.Type) {
        case Data::ObjectType::Girl:
            LogGetReward(source, key, "girl", reward.ObjectId, amount, 0, 0);
            break;
        case Data::ObjectType::Trend:
            LogGetReward(source, key, "trend", reward.ObjectId, amount, 0, 0);
            break;
        case Data::ObjectType::Dollars:
            LogGetReward(source, key, "dollars", 0, amount, 0, 0);
            break;
        case Data::ObjectType::Martini:
            // Martini and hard currency repeat the amount in their own column. 50 martinis are
            // logged as count 50, hard 0, martini 50; the other kinds leave both columns at 0.
            LogGetReward(source, key, "martini", 0, amount, 0, amount);
            break;
        case Data::ObjectType::HardCurrency:
            LogGetReward(source, key, "hard", 0, amount, amount, 0);
            break;
        case Data::ObjectType::ChatItem:
            LogGetReward(source, key, "chat_gift", reward.ObjectId, amount, 0, 0);
            break;
        case Data::ObjectType::Energy:
            LogGetReward(source, key, "energy", 0, amount, 0, 0);
            break;
        default:
            break;
    }
    _services.rewards.PresentReward(reward, Saturate<int32_t>(amount));
}

// The offer is captured by value because the purchase answers after this method has returned, when
// the caller's object may be gone.
void OfferGrants::BuyTrendOffer(const Data::TrendOffer& offer) {
    _services.purchases.ProcessPurchase(offer.ProductId, offer.Price,
                                        _lifetime.Guard([this, offer] { GrantTrendOffer(offer); }),
                                        "trend_offer");
}

// Grants and presents the rewards one by one through Grant, so unlike the girl offers this path
// writes no reward records.
void OfferGrants::GrantTrendOffer(const Data::TrendOffer& offer) {
    AddBoughtOffer(_services.stateManager.State(), offer.Id);
    for (const Data::OfferReward& reward : offer.Rewards) {
        Grant(reward);
        _services.rewards.PresentReward(reward, reward.Amount);
    }
    Data::StoreState* store = _services.stateManager.StoreState();
    // If an offers pass has put up another trend offer in the meantime, its id differs and it
    // keeps running.
    if (store != nullptr && store->TrendOfferId == offer.Id) store->TrendOfferId = 0;
    _services.host.StartSpecialOffersIfNeeded(false);
}

void OfferGrants::BuyChainOffer(const Data::ChainOffer& offer) {
    _services.purchases.ProcessPurchase(offer.ProductId, offer.Price,
                                        _lifetime.Guard([this, offer] { GrantChainOffer(offer); }),
                                        "chain_offer");
}

// Differs from the other grants in that ProcessReward both pays the reward and shows its popup, so
// neither Grant nor PresentReward is called here.
void OfferGrants::GrantChainOffer(const Data::ChainOffer& offer) {
    // The offer popup is still open at this point. It has to go before ProcessReward puts a popup
    // on the stack, otherwise this call would close the reward popup instead.
    _services.host.DismissTopPopup();
    Data::Reward reward;
    reward.type = offer.Reward.Type;
    reward.objectId = offer.Reward.ObjectId;
    // A content reward carries a range, and equal ends make it an exact count: an amount of 40
    // gives 40 to 40.
    reward.minCount = reward.maxCount = Saturate<uint32_t>(offer.Reward.Amount);
    _services.rewards.ProcessReward(
        reward, [] {}, true);
    AddBoughtOffer(_services.stateManager.State(), offer.Id);
    if (Data::StoreState* store = _services.stateManager.StoreState()) {
        // A bought chain ends in the same state as an expired one, failed with its end set to now,
        // so UpdateChainOffer starts counting the cooldown from here. The difference is
        // LastChainOfferId, which keeps the bought id here but is set to 0 on expiry.
        store->LastChainOfferId = offer.Id;
        store->ActiveChainOfferId = 0;
        store->ChainOfferFailed = true;
        store->ChainOfferStart.reset();
        store->ChainOfferEnd = Data::DateTime::Now();
    }
    _services.host.StartSpecialOffersIfNeeded(true);
    _services.host.SaveCurrentState(false);
}

// Turns a dollars reward from seconds of income into a fixed sum; other kinds keep their amount.
// The copy has to be the one passed to ClaimAdvOffer, so that the player gets the sum the popup
// showed even if the income changes during the advert.
Data::AdvOffer OfferGrants::MakeAdvOfferCopy(const Data::AdvOffer& offer) const {
    Data::AdvOffer copy;
    copy.Id = offer.Id;
    copy.Duration = offer.Duration;
    copy.Reward.Type = offer.Reward.Type;
    copy.Reward.ObjectId = offer.Reward.ObjectId;
    copy.Reward.Amount = offer.Reward.Amount;
    if (offer.Reward.Type == Data::ObjectType::Dollars) {
        const double perSecond = _services.host.AutomatedIncomeInSeconds();
        // Income is rounded down to whole dollars per second before multiplying: 12.7 per second
        // for 60 seconds pays 12 * 60 = 720, and anything below 1 per second pays 0. The test
        // keeps NaN, infinity and negative income out of the big number and turns them into 0.
        const Data::BigInt whole =
            std::isfinite(perSecond) && perSecond > 0 ? Data::BigInt(std::floor(perSecond)) : Data::BigInt(0);
        copy.Reward.Amount = whole * offer.Reward.Amount;
    }
    return copy;
}

// One key is made here and used for the advert's start, its finish and the reward record, so the
// three can be matched. The placement is captured as well, so both advert records name the same
// one.
void OfferGrants::ClaimAdvOffer(const Data::AdvOffer& copy) {
    const std::string key = Engine::Guid::New();
    const std::string placement = _services.advert.GetPlacement();
    if (_services.network != nullptr) {
        _services.network->LogAdStart(placement, key,
                                      _services.stateManager.State().GetResourcesState(false));
    }
    _services.advert.Show(_lifetime.Guard([this, copy, key, placement](bool watched) {
        // Runs before the watched check, so the offer popup closes even when the advert was broken
        // off. It also has to precede the grant, whose reward popup would otherwise be on top and
        // be dismissed.
        _services.host.DismissTopPopup();
        if (!watched) return;
        if (_services.network != nullptr) {
            _services.network->LogAdFinish(placement, key,
                                           _services.stateManager.State().GetResourcesState(false));
        }
        GrantAdvOffer(copy, key);
    }));
}

// Pays the copied reward, then marks the store's advert offer as used.
void OfferGrants::GrantAdvOffer(const Data::AdvOffer& copy, const std::string& key) {
    const Data::OfferReward& reward = copy.Reward;
    const Data::BigInt& amount = reward.Amount;
    // Stays true for rewards that need a popup from this method. A chest is cleared from it
    // because ProcessChest opens its own window, and an unhandled kind because nothing was
    // granted.
    bool popup = true;
    switch (reward.Type) {
        case Data::ObjectType::Girl:
            Grant(reward);
            LogGetReward(kAdvOfferSource, key, "girl", reward.ObjectId, amount, 0, 0);
            break;
        case Data::ObjectType::Trend:
            Grant(reward);
            LogGetReward(kAdvOfferSource, key, "trend", reward.ObjectId, amount, 0, 0);
            break;
        case Data::ObjectType::Dollars:
            Grant(reward);
            break;
        case Data::ObjectType::Martini:
            Grant(reward);
            LogGetReward(kAdvOfferSource, key, "martini", 0, amount, 0, amount);
            break;
        case Data::ObjectType::HardCurrency:
            Grant(reward);
            LogGetReward(kAdvOfferSource, key, "hard", 0, amount, amount, 0);
            break;
        case Data::ObjectType::ChatItem:
            Grant(reward);
            LogGetReward(kAdvOfferSource, key, "chat_gift", reward.ObjectId, amount, 0, 0);
            break;
        case Data::ObjectType::Energy:
            Grant(reward);
            LogGetReward(kAdvOfferSource, key, "energy", reward.ObjectId, amount, 0, 0);
            break;
        case Data::ObjectType::Chest:
            popup = false;
            // The chest content may no longer have this id, in which case nothing is opened. The
            // claim's key is passed on so that the chest's records carry it too.
            if (const Data::Chest* chest = _services.dataManager.Chest(reward.ObjectId)) {
                _services.rewards.ProcessChest(*chest, key);
            }
            break;
        default:
            popup = false;
            break;
    }
    if (popup) _services.rewards.PresentReward(reward, amount);
    if (Data::StoreState* store = _services.stateManager.StoreState()) {
        store->LastBoughtAdvOffer = Data::DateTime::Now();
        // The record itself stays, with its StartDate, and only the id is dropped. Provided no
        // listed offer uses id 0, the bar then finds nothing to show for it.
        if (store->AdvOffer) {
            store->AdvOffer->OfferId = 0;
            store->AdvOffer->Bought = true;
        }
    }
    _services.host.UpdateTrends();
}

// The single exit for reward records, so the check for a missing network is needed only here. The
// resources are read at the moment of the call, which is why callers grant first.
void OfferGrants::LogGetReward(const std::string& source, const std::string& key, const std::string& type,
                               int id, const Data::BigInt& count, const Data::BigInt& hard,
                               const Data::BigInt& martini) {
    if (_services.network == nullptr) return;
    _services.network->LogGetReward(source, key, type, id, count, hard, martini,
                                    _services.stateManager.State().GetResourcesState(false));
}

}  // namespace Managers
