/*
 * Decides which personal offers a player has and writes them into the store and season state, with
 * one generator for each kind of offer. StartSpecialOffersIfNeeded runs the generators, turns the
 * flags they raise into a greeting, and lets the offers bar rebuild from the finished state. The
 * generators meet through that shared state: the season-girl step reads the automate offer written
 * earlier in the same pass, so it has to run after it. Two cached girl ids separate a newly made
 * offer from one already announced, and resetting an id to 0 makes the same girl count as new
 * again.
 */
#include "store/OffersManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "backend/NetworkAPI.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Random.h"
#include "store/OffersBar.h"
#include "store/StoreInForce.h"

namespace Managers {

namespace {

constexpr const char* kHelloAutomate = "hello_automate_message";
constexpr const char* kHelloNewGirl = "hello_new_girl_message";

bool Lists(const Data::BaseTrend& trend, int girlId) {
    return std::find(trend.GirlIds.begin(), trend.GirlIds.end(), girlId) != trend.GirlIds.end();
}

/** The first adapter whose trend lists the girl; nullptr when none does. */
const Game::TrendAdapter* AdapterOfGirl(const Game::TrendAdapterList& adapters, int girlId) {
    // Adapter entries may be null and are skipped. When several trends list the girl, the order of
    // the adapters decides which one is returned.
    for (const auto& adapter : adapters) {
        if (adapter && Lists(adapter->BaseObject, girlId)) return adapter.get();
    }
    return nullptr;
}

// The count must be above zero, since the result is used directly as an index. Each caller checks
// first that its list has entries.
int RandomIndex(size_t count) {
    return Engine::Random::Installed().Range(0, static_cast<int>(count));
}

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647. The bounds must be tested
// before the cast, because the big value may not fit an int.
int ClampToInt(const Data::BigInt& value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Price of a single card by rareness, used to estimate what an automate offer is worth. The value
// after the switch covers a rareness outside the three cases, so the estimate still counts such
// cards.
float CardPrice(const Data::StoreSettings& settings, Data::Rareness rareness) {
    switch (rareness) {
        case Data::Rareness::Common:
            return settings.CommonGirlPrice;
        case Data::Rareness::Rare:
            return settings.RareGirlPrice;
        case Data::Rareness::Epic:
            return settings.EpicGirlPrice;
    }
    return 0.1f;
}

// Supplies the price written to the new-girl record; the choice of the girl does not depend on it.
// A rareness outside the three cases is recorded with price 0.
float NewGirlOfferPrice(const Data::StoreSettings& base, Data::Rareness rareness) {
    switch (rareness) {
        case Data::Rareness::Epic:
            return base.EpicGirlOfferPrice;
        case Data::Rareness::Rare:
            return base.RareGirlOfferPrice;
        case Data::Rareness::Common:
            return base.CommonGirlOfferPrice;
    }
    return 0;
}

// Captures the player's resources at the moment a record is logged, so the record shows the
// balances the offer was made against.
Network::Resources Snapshot(const StateManager& stateManager) {
    return Network::Resources(stateManager.State().GetResourcesState(false));
}

}  // namespace

void OffersManager::StartSpecialOffersIfNeeded(const Game::TrendAdapterList& adapters,
                                               StateManager& stateManager,
                                               const Data::DataManager& dataManager,
                                               IOfferGreeting& popupManager, Network::NetworkAPI* network,
                                               const OfferCallbacks& callbacks, bool forced) {
    // Leaves before the first generator, so with season 0 no state is written, nobody is greeted
    // and the bar is not rebuilt.
    if (stateManager.State().currentSeason == 0) return;
    bool showAutomateOfferTutorial = false;
    bool showNewGirlTutorial = false;
    bool trendForAutomationIsActive = false;
    bool showSeasonGirlOffer = false;

    GenerateAdvOffer(dataManager, stateManager);
    // This call must stay ahead of GenerateSeasonGirlOffer, which takes the automate flag as input
    // and looks up the trend of the girl stored here. Run later, the automate greeting would be
    // judged against the offer of the previous pass.
    GenerateAutomateTrendOffer(dataManager, stateManager, network, showAutomateOfferTutorial);
    GenerateNewGirlOffer(adapters, dataManager, stateManager, network, showNewGirlTutorial);
    GenerateSpecialOffer(dataManager, stateManager);
    GenerateSeasonGirlOffer(adapters, stateManager, dataManager, network, trendForAutomationIsActive,
                            showAutomateOfferTutorial, showSeasonGirlOffer);
    GenerateSaleOffer(stateManager, dataManager);
    GenerateTrendOffer(stateManager, dataManager, network, adapters);
    GenerateChainOffer(stateManager, dataManager);

    // One greeting at most, by rank; a greeting not shown now is not shown later, since each generator
    // reports an offer as new only once.
    const Data::StoreState& store = *stateManager.StoreState();
    // While another tutorial message is up, the greeting is skipped but the generators have
    // already updated their caches and the state. The offers themselves therefore exist and reach
    // the bar.
    if (!popupManager.IsTutorialMessageShown()) {
        // The handler copies the popup callback and the offer type instead of referring to
        // `callbacks`, so it stays valid if the greeting runs it after this pass has returned. An
        // empty callback makes the handler do nothing.
        const auto open = [show = callbacks.showGirlOfferPopup](GirlOfferType type) {
            return [show, type] {
                if (show) show(type);
            };
        };
        // An automate offer whose trend is not started yet does not block the lower ranks: the
        // chain falls through to the new-girl and then the season-girl greeting.
        if (showAutomateOfferTutorial && trendForAutomationIsActive && store.AutomateOffer) {
            popupManager.ShowGreeting(store.AutomateOffer->GirlId, kHelloAutomate,
                                      open(GirlOfferType::Automate));
        } else if (showNewGirlTutorial) {
            popupManager.ShowGreeting(store.GirlToBuyOffer, kHelloNewGirl, open(GirlOfferType::NewGirl));
        } else if (showSeasonGirlOffer) {
            const Data::StoreSettings& settings = StoreSettingsInForce(stateManager, dataManager);
            // The girl and the message come from the offer's settings entry, as the state holds
            // only its id. If the id is not found, no greeting appears.
            if (const Data::SeasonGirlOffer* offer = settings.SeasonGirlOffer(store.SeasonGirlOfferId)) {
                popupManager.ShowGreeting(offer->GirlId, offer->StartOfferMessage,
                                          open(GirlOfferType::StoreOffer));
            }
        }
    }
    // Runs last because the bar is built from the state that the generators have just written.
    if (offersBar != nullptr) offersBar->Setup(dataManager, stateManager, callbacks, forced);
}

// Keeps one advert offer in the store. An empty advert list removes it, while a season below the
// starting number (outside events) only stops new draws and leaves a stored offer alone.
void OffersManager::GenerateAdvOffer(const Data::DataManager& dataManager, StateManager& stateManager) {
    const Data::StoreSettings& settings = StoreSettingsInForce(stateManager, dataManager);
    Data::StoreState& store = *stateManager.StoreState();
    if (settings.AdvOffers.empty()) {
        store.AdvOffer.reset();
        return;
    }
    if (!stateManager.inEvent &&
        static_cast<int64_t>(stateManager.State().currentSeason) < settings.AdvOffersSeasonNumber) {
        return;
    }
    // A missing offer is drawn at once. OfferId 0 marks an empty slot, which waits for the
    // cooldown after the last purchase, or is filled at once if no purchase is recorded. The
    // comparison is strict: with a cooldown of 600, a purchase exactly 600 seconds old still
    // waits.
    bool draw = !store.AdvOffer;
    if (store.AdvOffer && store.AdvOffer->OfferId == 0) {
        draw =
            !store.LastBoughtAdvOffer || SecondsSince(*store.LastBoughtAdvOffer) > settings.AdvOffersCooldown;
    }
    if (!draw) return;
    const Data::AdvOffer& offer =
        settings.AdvOffers[static_cast<size_t>(RandomIndex(settings.AdvOffers.size()))];
    store.AdvOffer = Data::AdvOfferState{offer.Id, Data::DateTime::Now(), false};
}

// Looks for the girl who needs the fewest extra cards to reach the level that automates her trend,
// then picks a store offer worth more than what she lacks. Without a candidate or a matching store
// offer, both the stored offer and the cache are cleared.
void OffersManager::GenerateAutomateTrendOffer(const Data::DataManager& dataManager,
                                               StateManager& stateManager, Network::NetworkAPI* network,
                                               bool& showAutomateOfferTutorial) {
    // One girl who could automate her trend. `girl` points into the game data and is not owned,
    // `cardsMissing` is at least 1, and `martiniCost` is the full level-up cost before the
    // player's balance is deducted.
    struct Candidate {
        const Data::BaseGirl* girl;
        int64_t cardsMissing;
        Data::BigInt martiniCost;
    };
    Data::StoreState& store = *stateManager.StoreState();
    std::vector<Candidate> candidates;
    for (const Data::TrendSeasonState& progress : stateManager.Season().trends) {
        if (progress.IsAutomated) continue;
        const Data::TrendSeason* seasonTrend = dataManager.SeasonTrend(progress.trendId);
        if (seasonTrend == nullptr || !seasonTrend->CanBeAutomated) continue;
        const Data::BaseGirl* girl = dataManager.Girl(seasonTrend->GirlIdToActivate);
        const Data::BaseGirlState* cards = stateManager.Girl(seasonTrend->GirlIdToActivate);
        if (girl == nullptr || cards == nullptr || !cards->IsUnlocked()) continue;
        if (static_cast<int64_t>(cards->Level) >= seasonTrend->GirlLevelToAutomate) continue;
        // Levels past the girl's last level-up add nothing (content may list fewer levels than asked for).
        int64_t cardSum = 0;
        Data::BigInt martiniCost = 0;
        const size_t last =
            std::min(girl->levelups.size(), static_cast<size_t>(seasonTrend->GirlLevelToAutomate));
        // Entry `index` holds the step from level `index` to the next. At level 2 with target 5
        // and four entries, `last` is 4 and entries 2 and 3 are summed.
        for (size_t index = cards->Level; index < last; ++index) {
            // Capping each count at INT32_MAX before adding keeps an oversized content value from
            // turning negative in the cast or overflowing the sum.
            cardSum += static_cast<int64_t>(std::min<uint64_t>(girl->levelups[index].neededCount, INT32_MAX));
            martiniCost += girl->levelups[index].levelupCost;
        }
        // If the steps need 30 and 50 cards and the player holds 65 duplicates, 15 are missing. A
        // girl with enough cards is dropped even when martinis are short, since the offer is built
        // around missing cards.
        const int64_t cardsMissing = cardSum - cards->DuplicatesCount;
        if (cardsMissing < 1) continue;
        candidates.push_back({girl, cardsMissing, martiniCost});
    }
    if (candidates.empty()) {
        store.AutomateOffer.reset();
        _cachedAutomateOfferId = 0;
        return;
    }
    // The stable sort leaves girls with equal shortages in the order of the season's trends, so
    // the choice is repeatable.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cardsMissing < b.cardsMissing; });

    // A girl who is still a candidate keeps her offer, even when another now lacks fewer cards.
    if (store.AutomateOffer && store.AutomateOffer->GirlId != 0) {
        const int girlId = store.AutomateOffer->GirlId;
        const bool stillCandidate =
            std::any_of(candidates.begin(), candidates.end(),
                        [girlId](const Candidate& c) { return c.girl->id == girlId; });
        if (stillCandidate) {
            // The cache can differ from a kept offer when it is still 0 in a new session or was
            // reset by GenerateSeasonGirlOffer. The greeting is then requested again, but nothing
            // is logged and the stored card and martini amounts stay as first computed.
            if (_cachedAutomateOfferId != girlId) {
                showAutomateOfferTutorial = true;
                _cachedAutomateOfferId = girlId;
            }
            return;
        }
    }

    const Candidate& best = candidates.front();
    const Data::StoreSettings& settings = StoreSettingsInForce(stateManager, dataManager);
    // Turns negative when the balance exceeds the cost. The value below then counts no martinis,
    // and the minimum-martini test passes for any offer with a minimum of 0 or more.
    const Data::BigInt martinisMissing = best.martiniCost - stateManager.Soft();
    // With a card price of 0.5, 15 missing cards, a martini price of 0.01 and 200 missing
    // martinis, the value is 7.5 + 2 = 9.5. The search takes the first listed offer priced above
    // 9.5 that has a minimum of at least 200 martinis, so list order matters, not the lowest
    // price.
    const float value =
        CardPrice(settings, best.girl->rareness) * static_cast<float>(best.cardsMissing) +
        settings.MartiniPrice * (martinisMissing > 0 ? static_cast<float>(martinisMissing) : 0.0f);
    const auto offer = std::find_if(
        settings.StoreOffers.begin(), settings.StoreOffers.end(), [&](const Data::StoreOffer& candidate) {
            return candidate.Price > value && Data::BigInt(candidate.MinimalMartinisCount) >= martinisMissing;
        });
    if (offer == settings.StoreOffers.end()) {
        store.AutomateOffer.reset();
        _cachedAutomateOfferId = 0;
        return;
    }
    Data::AutomateOffer automate;
    automate.GirlId = best.girl->id;
    automate.StoreOfferId = offer->Id;
    automate.CardsCount = static_cast<int>(std::min<int64_t>(best.cardsMissing, INT32_MAX));
    // The offer's own minimum is the floor: with 200 martinis missing and a minimum of 500, the
    // player is offered 500. Clamping first lets the big number be compared as an int.
    automate.MartinisCount = std::max(ClampToInt(martinisMissing), offer->MinimalMartinisCount);
    if (!store.AutomateOffer || store.AutomateOffer->GirlId != automate.GirlId) {
        store.AutomateOffer = automate;
        if (network != nullptr) {
            network->LogOfferGenerated(automate.GirlId, best.girl->name, automate.CardsCount,
                                       automate.MartinisCount, offer->Price, Snapshot(stateManager));
        }
    }
    // The comparison has to precede the assignment below, otherwise the girl would already look
    // announced and the greeting would be lost.
    if (_cachedAutomateOfferId != automate.GirlId) showAutomateOfferTutorial = true;
    _cachedAutomateOfferId = automate.GirlId;
}

void OffersManager::GenerateNewGirlOffer(const Game::TrendAdapterList& adapters,
                                         const Data::DataManager& dataManager, StateManager& stateManager,
                                         Network::NetworkAPI* network, bool& showNewGirlTutorial) {
    const Data::StoreSettings& settings = StoreSettingsInForce(stateManager, dataManager);
    Data::StoreState& store = *stateManager.StoreState();
    const auto& available = settings.AvailableGirlsForGirlsOffer;
    // A girl can be offered if she has a state entry, is still locked and is listed in the
    // settings in force. The same test screens both the draw and the swap to a lower rareness.
    const auto offerable = [&](int girlId) {
        const Data::BaseGirlState* cards = stateManager.Girl(girlId);
        return cards != nullptr && !cards->IsUnlocked() && Contains(std::span<const int>(available), girlId);
    };
    // Duplicates are kept, so a girl listed by two trends has two chances in the draw.
    std::vector<int> candidates;
    for (const auto& adapter : adapters) {
        if (!adapter) continue;
        for (int girlId : adapter->BaseObject.GirlIds) {
            if (offerable(girlId)) candidates.push_back(girlId);
        }
    }
    const Data::BaseGirl* offered = nullptr;
    if (!candidates.empty()) {
        offered = dataManager.Girl(candidates[static_cast<size_t>(RandomIndex(candidates.size()))]);
    }
    if (offered != nullptr) {
        // A cheaper girl of the same trend is offered first; the last such girl in the trend's list wins.
        const Data::Rareness drawnRareness = offered->rareness;
        if (const Game::TrendAdapter* adapter = AdapterOfGirl(adapters, offered->id)) {
            // Candidates are compared with the rareness first drawn, not with the latest pick. If
            // the list is A, B, C, C was drawn and both A and B rank lower, the result is B even
            // if A ranks lower still.
            for (int girlId : adapter->BaseObject.GirlIds) {
                const Data::BaseGirl* girl = dataManager.Girl(girlId);
                if (girl != nullptr && girl->rareness < drawnRareness && offerable(girlId)) offered = girl;
            }
        }
    }
    const bool allowed = ConditionHolds(settings.NewGirlOfferCondition, stateManager.State(), dataManager,
                                        stateManager.inEvent) &&
                         offered != nullptr &&
                         stateManager.State().currentSeason >= settings.SeasonStartGeneratingNewGirlOffers;
    // Failing here also withdraws a standing offer. With the cache back at 0, a later offer of the
    // same girl is logged and greeted again.
    if (!allowed) {
        store.GirlToBuyOffer = 0;
        _cachedNewGirlOfferId = 0;
        return;
    }
    // A standing offer survives while the girl is at level 0, and the draw above is discarded.
    // This return raises no flag, so unlike the automate offer a kept girl is not greeted again
    // when the cache is empty.
    if (store.GirlToBuyOffer != 0) {
        const Data::BaseGirlState* current = stateManager.Girl(store.GirlToBuyOffer);
        if (current != nullptr && current->Level == 0) return;
    }
    store.GirlToBuyOffer = offered->id;
    if (offered->id != _cachedNewGirlOfferId) {
        if (network != nullptr) {
            network->LogNewGirlOffer(offered->id,
                                     NewGirlOfferPrice(dataManager.StoreSettings(), offered->rareness),
                                     Snapshot(stateManager));
        }
        showNewGirlTutorial = true;
    }
    _cachedNewGirlOfferId = offered->id;
}

// Starts every special offer that qualifies, possibly several in one pass. In an event the
// definitions come from the event, but the season in force must still list the id.
void OffersManager::GenerateSpecialOffer(const Data::DataManager& dataManager, StateManager& stateManager) {
    const Data::Season* season = SeasonInForce(stateManager, dataManager);
    if (season == nullptr) return;
    Data::GameState& state = stateManager.State();
    const std::vector<Data::SpecialOffer>* offers = &dataManager.AllSpecialOffers();
    if (stateManager.inEvent) {
        const Data::Event* event = dataManager.CurrentEvent(state);
        if (event == nullptr) return;
        offers = &event->SpecialOffers;
    }
    if (!state.seasonState.specialOffers) state.seasonState.specialOffers.emplace();
    auto& started = *state.seasonState.specialOffers;
    for (const Data::SpecialOffer& offer : *offers) {
        if (!Contains(std::span<const int>(Data::ListOrEmpty(season->specialOffers)), offer.Id)) continue;
        // Any entry with this id counts, whatever its start time. Nothing is removed here, so an
        // offer is not started again while its entry remains in the list.
        const bool running =
            std::any_of(started.begin(), started.end(),
                        [&](const Data::SpecialOfferState& s) { return s.OfferId == offer.Id; });
        if (running) continue;
        if (!ConditionHolds(offer.StartConditionId, state, dataManager, stateManager.inEvent)) continue;
        started.push_back(Data::SpecialOfferState{offer.Id, Data::DateTime::Now()});
    }
}

void OffersManager::GenerateSeasonGirlOffer(const Game::TrendAdapterList& adapters,
                                            StateManager& stateManager, const Data::DataManager& dataManager,
                                            Network::NetworkAPI* networkApi, bool& trendForAutomationIsActive,
                                            bool showAutomateOfferTutorial, bool& showSeasonGirlOffer) {
    Data::StoreState& store = *stateManager.StoreState();
    trendForAutomationIsActive = false;
    // This part must run on each pass, before the early return for an existing season-girl offer,
    // because the caller needs the trend flag to rank the greetings.
    if (store.AutomateOffer && store.AutomateOffer->GirlId != 0) {
        const Game::TrendAdapter* adapter = AdapterOfGirl(adapters, store.AutomateOffer->GirlId);
        trendForAutomationIsActive = adapter != nullptr && adapter->SeasonState.IsActivated;
    }
    // The automate greeting waits for its trend to be started: retried in a later pass.
    if (!trendForAutomationIsActive && showAutomateOfferTutorial) _cachedAutomateOfferId = 0;

    if (store.SeasonGirlOfferId != 0) return;
    const Data::Season* season = SeasonInForce(stateManager, dataManager);
    if (season == nullptr || Data::ListOrEmpty(season->girlOffers).empty()) return;
    const Data::StoreSettings& settings = StoreSettingsInForce(stateManager, dataManager);
    Data::GameState& state = stateManager.State();
    std::vector<int>& displayed = DisplayedSeasonGirlOfferIds(stateManager);
    // No draw takes place: the first offer in the season's order that passes the checks wins.
    // Offers already displayed or bought are skipped, so each is started once for as long as its
    // id stays in those lists.
    for (int offerId : Data::ListOrEmpty(season->girlOffers)) {
        const Data::SeasonGirlOffer* offer = settings.SeasonGirlOffer(offerId);
        if (offer == nullptr) continue;
        if (!ConditionHolds(offer->UnlockCondition, state, dataManager, stateManager.inEvent)) continue;
        if (Contains(std::span<const int>(displayed), offerId) || Contains(state.boughtOffers, offerId))
            continue;
        store.SeasonGirlOfferId = offerId;
        store.StartedSeasonGirlOffer = Data::DateTime::Now();
        displayed.push_back(offerId);
        showSeasonGirlOffer = true;
        if (networkApi != nullptr) {
            networkApi->LogSeasonGirlOffer(offerId, offer->GirlId, offer->Price, Snapshot(stateManager));
        }
        return;
    }
}

// Works on the season's own store state and base settings even during an event, which is why the
// conditions are checked with the event argument set to false.
void OffersManager::GenerateSaleOffer(StateManager& stateManager, const Data::DataManager& dataManager) {
    Data::GameState& state = stateManager.State();
    const Data::StoreSettings& base = dataManager.StoreSettings();
    if (!state.StoreState) return;
    if (static_cast<int64_t>(state.currentSeason) < base.StartSeasonSaleOffers || base.SaleOffers.empty())
        return;
    Data::StoreState& store = *state.StoreState;
    // The previous sale is left out of the draw, so the same one does not run twice in a row. If
    // no other sale qualifies, the old id and start date stay untouched and the next pass tries
    // again.
    int excluded = store.SaleOfferId;
    const Data::SaleOffer* current = FindSaleOffer(base, store.SaleOfferId);
    if (current != nullptr && store.SaleOfferStartDate) {
        // The end is inclusive: a sale with duration 3600 still runs at exactly 3600 seconds and
        // can be replaced only after that.
        if (SecondsSince(*store.SaleOfferStartDate) <= current->Duration) return;
        excluded = current->Id;
    }
    std::vector<const Data::SaleOffer*> candidates;
    for (const Data::SaleOffer& sale : base.SaleOffers) {
        if (sale.Id != excluded && ConditionsHold(sale.Conditions, state, dataManager, false)) {
            candidates.push_back(&sale);
        }
    }
    if (candidates.empty()) return;
    const Data::SaleOffer& chosen = *candidates[static_cast<size_t>(RandomIndex(candidates.size()))];
    store.SaleOfferStartDate = Data::DateTime::Now();
    store.SaleOfferId = chosen.Id;
}

void OffersManager::GenerateTrendOffer(StateManager& stateManager, const Data::DataManager& dataManager,
                                       Network::NetworkAPI* networkApi,
                                       const Game::TrendAdapterList& adapters) {
    const Data::StoreSettings& settings = StoreSettingsInForce(stateManager, dataManager);
    Data::GameState& state = stateManager.State();
    Data::StoreState& store = *stateManager.StoreState();
    if (static_cast<int64_t>(state.currentSeason) < settings.StartSeasonTrendOffers ||
        settings.TrendOffers.empty()) {
        return;
    }
    // A stored offer is kept as long as the settings in force still contain it; an id they do not
    // know gives way to a new choice.
    if (FindTrendOffer(settings, store.TrendOfferId) != nullptr) return;
    const Data::Season* season = SeasonInForce(stateManager, dataManager);
    if (season == nullptr) return;

    std::vector<const Data::TrendOffer*> candidates;
    for (const Data::TrendOffer& offer : settings.TrendOffers) {
        if (Contains(state.boughtOffers, offer.Id)) continue;
        const bool inSeason =
            std::any_of(season->trends.begin(), season->trends.end(),
                        [&](const Data::TrendSeason& t) { return t.trendId == offer.TrendId; });
        if (!inSeason) continue;
        if (!ConditionsHold(offer.Conditions, state, dataManager, stateManager.inEvent)) continue;
        const Data::BaseGirlState* girl = stateManager.Girl(offer.GirlId);
        // Requiring the girl's data here lets the rareness comparison further down use
        // dataManager.Girl without a null check.
        if (girl == nullptr || !girl->IsUnlocked() || dataManager.Girl(offer.GirlId) == nullptr) continue;
        candidates.push_back(&offer);
    }
    if (candidates.empty()) return;
    // Trends are collected once each so that the draw is between trends, not offers. With three
    // offers for one trend and one for another, each trend has an even chance.
    std::vector<int> trendIds;
    for (const Data::TrendOffer* offer : candidates) {
        if (!Contains(std::span<const int>(trendIds), offer->TrendId)) trendIds.push_back(offer->TrendId);
    }
    int trendId = 0;
    if (!stateManager.inEvent) {
        trendId = trendIds[static_cast<size_t>(RandomIndex(trendIds.size()))];
    } else {
        // The event's offer goes to its best-earning trend: income per second, rounded half to even.
        double bestRate = -1;
        for (int id : trendIds) {
            double rate = 0;
            const auto adapter = std::find_if(adapters.begin(), adapters.end(),
                                              [id](const auto& a) { return a && a->BaseObject.id == id; });
            if (adapter != adapters.end() && (*adapter)->GetCooldown() > 0) {
                // An income of 50 with a cooldown of 3000 gives 16.67, rounded to 17. Trends that
                // round to the same rate tie, and the strict comparison below keeps the earlier
                // one. The cooldown test above prevents a division by zero.
                rate = std::nearbyint(static_cast<double>((*adapter)->TotalIncome()) /
                                      (*adapter)->GetCooldown() * 1000.0);
            }
            if (rate > bestRate) {
                bestRate = rate;
                trendId = id;
            }
        }
    }
    const Data::TrendOffer* chosen = nullptr;
    // Among the offers of the chosen trend, the girl of lowest rareness wins, and the earlier
    // offer wins a tie. The trend id was taken from these candidates, so at least one matches and
    // `chosen` is set.
    for (const Data::TrendOffer* offer : candidates) {
        if (offer->TrendId != trendId) continue;
        if (chosen == nullptr ||
            dataManager.Girl(offer->GirlId)->rareness < dataManager.Girl(chosen->GirlId)->rareness) {
            chosen = offer;
        }
    }
    if (networkApi != nullptr) {
        networkApi->LogTrendOffer(chosen->Id, chosen->TrendId, chosen->GirlId, chosen->Price,
                                  Snapshot(stateManager));
    }
    // Written after the record, so if logging throws, no offer is stored and a later pass chooses
    // anew.
    store.TrendOfferId = chosen->Id;
}

// Starts a chain and also ends it: once the conditions fail, the chain is marked failed or the
// settings list none, the active id and start date are cleared.
void OffersManager::GenerateChainOffer(StateManager& stateManager, const Data::DataManager& dataManager) {
    const Data::StoreSettings& settings = StoreSettingsInForce(stateManager, dataManager);
    Data::StoreState& store = *stateManager.StoreState();
    const bool conditionsHold = ConditionsHold(settings.ChainOffersConditions, stateManager.State(),
                                               dataManager, stateManager.inEvent);
    if (conditionsHold && !store.ChainOfferFailed && !settings.ChainOffers.empty()) {
        // A running chain keeps its id and start date, so repeated passes do not restart its
        // countdown.
        if (store.ActiveChainOfferId != 0) return;
        const Data::ChainOffer& offer =
            settings.ChainOffers[static_cast<size_t>(RandomIndex(settings.ChainOffers.size()))];
        store.ActiveChainOfferId = offer.Id;
        // This id is not cleared with the active one below, so the state still tells which chain
        // ran last.
        store.LastChainOfferId = offer.Id;
        store.ChainOfferStart = Data::DateTime::Now();
        return;
    }
    store.ChainOfferStart.reset();
    store.ActiveChainOfferId = 0;
}

}  // namespace Managers
