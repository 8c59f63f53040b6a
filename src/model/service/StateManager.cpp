/** @file StateManager.cpp Balance, card, level, lock and boost changes of the game-state service. */
#include "model/service/StateManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <span>
#include <stdexcept>
#include <utility>

#include "model/content/Offers.h"
#include "model/formulas/TrendFormulas.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"

namespace Managers {

namespace {

// Changes and queries the bound game state: balances, cards, levels, section locks and income
// boosts. The inEvent flag decides whether most operations work on the season or on the running
// event. A balance change takes one path: check that the event exists, change the number, advance
// the quest counters, raise OnBalanceUpdated, save. Setup has to run first, because Bound throws
// without a state. The state belongs to the caller, and listeners run in the middle of operations,
// so pointers into it should be looked up again after an event or a save.
constexpr int kAdvertMultiplier = 2;
constexpr double kAdvertBoostHours = 4;
constexpr double kAdvertBoostCapHours = 12;  // counted from the moment of the advert

// Tests the room left before adding, since a + b itself could wrap. For 32-bit values with a =
// 4294967290 and b = 10 the room is 5, so the result is the maximum, 4294967295. `a` must not be
// negative, or the subtraction could overflow for a signed type.
template <class T>
T SaturatingAdd(T a, T b) {
    return b > std::numeric_limits<T>::max() - a ? std::numeric_limits<T>::max() : a + b;
}

// Decreases stop at zero.
template <class T>
T Lowered(const T& balance, const T& outcome) {
    // The comparison comes before the subtraction because an unsigned balance would wrap: 5
    // lowered by 8 gives 0, and 8 lowered by 5 gives 3.
    return outcome >= balance ? T(0) : T(balance - outcome);
}

// Returns the first match as a pointer into the vector, or null. The pointer is valid only until
// the vector grows or loses elements.
template <class T, class Pred>
T* FindIf(std::vector<T>& list, Pred pred) {
    const auto found = std::find_if(list.begin(), list.end(), pred);
    return found == list.end() ? nullptr : &*found;
}

// The multiplier acts as the key of a boost. The code below looks an entry up here before it
// appends one, so it extends or replaces a boost and does not add a second with the same
// multiplier.
Data::MultiplierIncomeState* BoostOf(std::vector<Data::MultiplierIncomeState>& boosts, int multiplier) {
    return FindIf(boosts,
                  [&](const Data::MultiplierIncomeState& boost) { return boost.Multiplier == multiplier; });
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Keeps the addresses of `state`, `questsManager` and `dataManager`, so all three must outlive
// this object or the next Setup. The quest list and the save callback are taken over by value.
// inEvent is left as it was.
void StateManager::Setup(Data::GameState& state, std::vector<Data::Quest> allQuests,
                         IQuestsManager& questsManager, const Data::DataManager& dataManager,
                         std::function<void()> saveState) {
    _state = &state;
    _allQuests = std::move(allQuests);
    _questsManager = &questsManager;
    _dataManager = &dataManager;
    _saveState = std::move(saveState);
}

// The gate to the state for the other methods. It hands out a mutable reference even from a const
// method, because only the pointer is const there, not the state behind it.
Data::GameState& StateManager::Bound() const {
    if (_state == nullptr) throw std::logic_error("StateManager used before Setup");
    return *_state;
}

// Returns the event whenever the state has one, whatever inEvent says. The pointer aims into the
// optional and goes stale when eventState is cleared.
Data::EventState* StateManager::RunningEvent() const {
    Data::GameState& state = Bound();
    return state.eventState ? &*state.eventState : nullptr;
}

// True only in event mode without an event state; in season mode it returns false without touching
// the state. Changing methods call it before their first change, so a refused call leaves nothing
// half done, and after a false result in event mode eventState may be dereferenced.
bool StateManager::EventMissing(std::string_view operation) const {
    if (!inEvent || RunningEvent() != nullptr) return false;
    Engine::Log::Warning(
        fmt::format("StateManager.{}: event mode without an event state; nothing changed", operation));
    return true;
}

// `currency` matters only for the earning and spending types; callers counting cards or upgrades
// pass dollars as a filler.
void StateManager::CountQuest(Data::QuestType type, const Data::BigInt& amount, Data::CurrencyType currency) {
    if (_questsManager != nullptr) _questsManager->IncreaseQuestCounter(type, amount, currency);
}

// Listeners run before the save, so whatever they change in the state is included in it.
void StateManager::BalanceChanged() {
    OnBalanceUpdated.Invoke(Bound());
    SaveState();
}

// Properties

Data::SeasonState& StateManager::Season() {
    return Bound().seasonState;
}

const Data::SeasonState& StateManager::Season() const {
    return Bound().seasonState;
}

Data::GameState& StateManager::State() {
    return Bound();
}

const Data::GameState& StateManager::State() const {
    return Bound();
}

// Null means that the current mode has no store state, or that there is no event in event mode.
// This is a query, so unlike SetStoreState it logs nothing.
Data::StoreState* StateManager::StoreState() {
    std::optional<Data::StoreState>* store = nullptr;
    if (inEvent) {
        Data::EventState* event = RunningEvent();
        if (event == nullptr) return nullptr;
        store = &event->StoreState;
    } else {
        store = &Bound().StoreState;
    }
    return *store ? &**store : nullptr;
}

// Passing nullopt removes the store state, which invalidates a pointer obtained from StoreState()
// earlier. The method does not save.
void StateManager::SetStoreState(std::optional<Data::StoreState> storeState) {
    if (inEvent) {
        if (EventMissing("StoreState")) return;
        RunningEvent()->StoreState = std::move(storeState);
    } else {
        Bound().StoreState = std::move(storeState);
    }
}

Data::MessengerState* StateManager::MessengerState() {
    std::optional<Data::MessengerState>& messenger = Bound().MessengerState;
    return messenger ? &*messenger : nullptr;
}

// Event mode without an event reads as 0 and not as the season's dollars, so the two balances are
// never confused. Soft follows the same rule.
Data::BigInt StateManager::Currency() const {
    if (!inEvent) return Bound().seasonState.dollars;
    const Data::EventState* event = RunningEvent();
    return event != nullptr ? event->Currency : Data::BigInt(0);
}

Data::BigInt StateManager::Soft() const {
    if (!inEvent) return Bound().martinis;
    const Data::EventState* event = RunningEvent();
    return event != nullptr ? event->Soft : Data::BigInt(0);
}

// Look-ups

Data::QuestState* StateManager::Quest(int questId) {
    // Only the lists of the current mode are searched, in a fixed order, and the first match wins
    // if an id occurs twice.
    std::vector<Data::QuestState>* lists[3] = {};
    if (inEvent) {
        Data::EventState* event = RunningEvent();
        if (event == nullptr) return nullptr;
        lists[0] = &event->Quests;
        lists[1] = &event->Quests2;
        lists[2] = &event->Quests3;
    } else {
        Data::SeasonState& season = Bound().seasonState;
        lists[0] = &season.quests;
        lists[1] = &season.quests2;
        lists[2] = &season.quests3;
    }
    for (std::vector<Data::QuestState>* list : lists) {
        if (Data::QuestState* found =
                FindIf(*list, [&](const Data::QuestState& quest) { return quest.QuestId == questId; })) {
            return found;
        }
    }
    return nullptr;
}

Data::BaseGirlState* StateManager::Girl(int girlId) {
    return Bound().GetGirlById(girlId);
}

const Data::BaseGirlState* StateManager::Girl(int girlId) const {
    return Bound().GetGirlById(girlId);
}

Data::BaseTrendState* StateManager::Trend(int trendId) {
    return Bound().GetTrendById(trendId);
}

const Data::BaseTrendState* StateManager::Trend(int trendId) const {
    return Bound().GetTrendById(trendId);
}

// Unlike Quest, this ignores inEvent: the season is searched first and then the event if there is
// one. An id present in both yields the season's entry.
Data::TrendSeasonState* StateManager::SeasonTrend(int trendId) {
    Data::GameState& state = Bound();
    if (Data::TrendSeasonState* found = state.seasonState.GetTrendById(trendId)) return found;
    return state.eventState ? state.eventState->SeasonTrend(trendId) : nullptr;
}

// The cast is acceptable only while the non-const overload does nothing but search; it must not
// start to modify the state.
const Data::TrendSeasonState* StateManager::SeasonTrend(int trendId) const {
    return const_cast<StateManager*>(this)->SeasonTrend(trendId);
}

// Balance changes

void StateManager::IncreaseMoney(const Data::BigInt& income) {
    Data::GameState& state = Bound();
    if (EventMissing("IncreaseMoney")) return;
    if (inEvent) {
        state.eventState->Currency += income;
        // The FromStart totals only grow: DecreaseMoney leaves them alone. Earning 100 and then
        // spending 30 leaves a balance 70 higher and a total 100 higher.
        state.eventState->CurrencyFromStart += income;
    } else {
        state.seasonState.dollars += income;
        state.seasonState.dollarsFromStart += income;
    }
    CountQuest(Data::QuestType::EarnMoneyFromNow, income, Data::CurrencyType::dollars);
    BalanceChanged();
}

void StateManager::DecreaseMoney(const Data::BigInt& outcome) {
    Data::GameState& state = Bound();
    if (EventMissing("DecreaseMoney")) return;
    // Dereferencing eventState relies on the EventMissing check just above. The reference lets one
    // line of arithmetic serve both modes.
    Data::BigInt& balance = inEvent ? state.eventState->Currency : state.seasonState.dollars;
    balance = Lowered(balance, outcome);
    CountQuest(Data::QuestType::SpendMoneyFromNow, outcome, Data::CurrencyType::dollars);
    BalanceChanged();
}

void StateManager::IncreaseMartini(uint64_t income) {
    Data::GameState& state = Bound();
    if (EventMissing("IncreaseMartini")) return;
    if (inEvent) {
        // The event's balance is a big integer and can simply grow, whereas martinis has 64 bits
        // and must stop at its maximum.
        state.eventState->Soft += income;
    } else {
        state.martinis = SaturatingAdd(state.martinis, income);
    }
    CountQuest(Data::QuestType::EarnMoneyFromNow, income, Data::CurrencyType::martini);
    BalanceChanged();
}

void StateManager::DecreaseMartini(uint64_t outcome) {
    Data::GameState& state = Bound();
    if (EventMissing("DecreaseMartini")) return;
    if (inEvent) {
        state.eventState->Soft = Lowered(state.eventState->Soft, Data::BigInt(outcome));
        // SoftSpent adds up the event's spending and has no counterpart in the season branch.
        state.eventState->SoftSpent += outcome;
    } else {
        state.martinis = Lowered(state.martinis, outcome);
    }
    CountQuest(Data::QuestType::SpendMoneyFromNow, outcome, Data::CurrencyType::martini);
    BalanceChanged();
}

void StateManager::IncreaseHard(const Data::BigInt& income) {
    Data::GameState& state = Bound();
    // Hard currency is a single balance shared by season and event, which is why no event check
    // comes first.
    state.hardCurrency += income;
    CountQuest(Data::QuestType::EarnMoneyFromNow, income, Data::CurrencyType::hard);
    BalanceChanged();
}

void StateManager::DecreaseHard(const Data::BigInt& outcome) {
    Data::GameState& state = Bound();
    state.hardCurrency = Lowered(state.hardCurrency, outcome);
    CountQuest(Data::QuestType::SpendMoneyFromNow, outcome, Data::CurrencyType::hard);
    BalanceChanged();
}

// Cards and levels

namespace {

// Works for trend and girl cards; a null card is ignored. Granting 3 cards at level 0 gives level
// 1 with 3 duplicates, and at level 2 with 5 duplicates it gives 8 duplicates and the same level.
template <class Card>
void GrantCards(Card* card, uint32_t count) {
    if (card == nullptr) return;
    if (card->Level == 0) card->Level = 1;  // the first card owns the trend or girl and is also a duplicate
    card->DuplicatesCount = SaturatingAdd(card->DuplicatesCount, count);
}

// The next level of a card when it can be bought, else none with the reason logged.
template <class Definition, class Card>
const Data::Levelup* NextLevelToBuy(std::string_view operation, int id, const Definition* definition,
                                    const Card* card) {
    // The checks run in order, each relying on the one before: the definition and the card must
    // exist before NextLevel can be asked. `problem` is used only when `next` ends up null.
    std::string_view problem;
    const Data::Levelup* next = nullptr;
    if (definition == nullptr) {
        problem = "no such definition";
    } else if (card == nullptr) {
        problem = "no card state";
    } else if ((next = definition->NextLevel(*card)) == nullptr) {
        problem = "already at the highest level";
    } else if (next->levelupCost < 0 || next->levelupCost > std::numeric_limits<uint64_t>::max()) {
        problem = "the level's cost does not fit an unsigned 64-bit number";
        next = nullptr;
    }
    if (next == nullptr)
        Engine::Log::Warning(fmt::format("StateManager.{}({}): {}; nothing changed", operation, id, problem));
    return next;
}

// Raises the level by one and uses up the cards. The comparison is made in 64 bits, and the cast
// is reached only when neededCount is below the 32-bit DuplicatesCount, so it cannot cut anything
// off. With 10 duplicates, a need of 4 leaves 6 and a need of 12 leaves 0.
template <class Card>
void UseCards(Card& card, uint64_t neededCount) {
    card.Level += 1;
    card.DuplicatesCount =
        neededCount >= card.DuplicatesCount ? 0 : card.DuplicatesCount - static_cast<uint32_t>(neededCount);
}

}  // namespace

// The listeners are told last, so they already see the new count. There is no SaveState call here,
// unlike the balance changes.
void StateManager::IncreaseTrendDuplicates(int trendId, uint32_t count) {
    GrantCards(Trend(trendId), count);
    CountQuest(Data::QuestType::GetCards, count, Data::CurrencyType::dollars);
    onTrendUpdated.Invoke(trendId);
}

void StateManager::IncreaseGirlDuplicates(int girlId, uint32_t count) {
    GrantCards(Girl(girlId), count);
    CountQuest(Data::QuestType::GetCards, count, Data::CurrencyType::dollars);
    onGirlUpdated.Invoke(girlId);
}

// Buys one level: find it, count the upgrade, pay, then change the card. `next` is fetched once,
// before the change, because asking again after UseCards would return the level after the one
// being paid for.
void StateManager::IncreaseTrendLevel(int trendId) {
    // Called only for its exception: in season mode EventMissing does not look at the state, and
    // _dataManager is null until Setup has run.
    Bound();
    if (EventMissing("IncreaseTrendLevel")) return;
    const Data::Levelup* next =
        NextLevelToBuy("IncreaseTrendLevel", trendId, _dataManager->Trend(trendId), Trend(trendId));
    if (next == nullptr) return;
    CountQuest(Data::QuestType::UpgradeTrend, 1, Data::CurrencyType::dollars);
    DecreaseMartini(next->levelupCost.convert_to<uint64_t>());
    // Look the card up again: the balance listeners and the save callback ran in between.
    if (Data::BaseTrendState* card = Trend(trendId)) UseCards(*card, next->neededCount);
    onTrendUpdated.Invoke(trendId);
}

// The same sequence as for trends, including the second card look-up after the payment.
void StateManager::IncreaseGirlLevel(int girlId) {
    Bound();
    if (EventMissing("IncreaseGirlLevel")) return;
    const Data::Levelup* next =
        NextLevelToBuy("IncreaseGirlLevel", girlId, _dataManager->Girl(girlId), Girl(girlId));
    if (next == nullptr) return;
    CountQuest(Data::QuestType::UpgradeGirl, 1, Data::CurrencyType::dollars);
    DecreaseMartini(next->levelupCost.convert_to<uint64_t>());
    if (Data::BaseGirlState* card = Girl(girlId)) UseCards(*card, next->neededCount);
    onGirlUpdated.Invoke(girlId);
}

void StateManager::UnlockSection(Data::ButtonType button) {
    Data::GameState& state = Bound();
    switch (button) {
        case Data::ButtonType::girlsList:
            state.isGirlsListLocked = false;
            break;
        case Data::ButtonType::trendsList:
            state.isTrendsListLocked = false;
            break;
        case Data::ButtonType::store:
            state.isStoreLocked = false;
            // The season's store state in both modes; a new game has none until its season starts.
            if (state.StoreState) state.StoreState->FreeChestOpenedDate = Data::DateTime::Now();
            break;
        case Data::ButtonType::photosList:
            state.isAlbumsLocked = false;
            break;
        case Data::ButtonType::chats:
            state.isChatLocked = false;
            break;
        // A button without a lock changes nothing here, yet the call still goes on to save.
        default:
            break;
    }
    SaveState();
}

// Boosts

std::vector<Data::MultiplierIncomeState>* StateManager::BoostList(std::string_view operation) {
    // Null is returned only for a missing event. The season's list is optional and is created on
    // demand, so that callers can append to it at once.
    if (EventMissing(operation)) return nullptr;
    if (inEvent) return &RunningEvent()->MultiplierIncome;
    std::optional<std::vector<Data::MultiplierIncomeState>>& boosts = Bound().multiplierIncome;
    if (!boosts) boosts.emplace();
    return &*boosts;
}

// The read-only variant creates nothing: null means no event or no season list, which its callers
// treat as having no boosts.
const std::vector<Data::MultiplierIncomeState>* StateManager::BoostList() const {
    if (inEvent) {
        const Data::EventState* event = RunningEvent();
        return event != nullptr ? &event->MultiplierIncome : nullptr;
    }
    const std::optional<std::vector<Data::MultiplierIncomeState>>& boosts = Bound().multiplierIncome;
    return boosts ? &*boosts : nullptr;
}

void StateManager::BoostFromAdv() {
    std::vector<Data::MultiplierIncomeState>* boosts = BoostList("BoostFromAdv");
    if (boosts == nullptr) return;
    // Read once, so that the new end and the cap are measured from the same moment.
    const Data::DateTime now = Data::DateTime::Now();
    Data::MultiplierIncomeState* boost = BoostOf(*boosts, kAdvertMultiplier);
    if (boost == nullptr) {
        boosts->push_back({kAdvertMultiplier, now.AddHours(kAdvertBoostHours)});
        return;
    }
    // Time left is kept and extended, while a boost that has run out starts again from now.
    const Data::DateTime end = now >= boost->EndTime ? now : boost->EndTime;
    const Data::DateTime extended = end.AddHours(kAdvertBoostHours);
    const Data::DateTime cap = now.AddHours(kAdvertBoostCapHours);
    // With 3 hours left an advert gives 7; with 10 left the sum of 14 is cut to 12; an expired
    // boost gets 4.
    boost->EndTime = extended > cap ? cap : extended;
}

void StateManager::Boost(const Data::MultiplyIncomeOffer& offer) {
    std::vector<Data::MultiplierIncomeState>* boosts = BoostList("Boost");
    if (boosts == nullptr) return;
    if (Data::MultiplierIncomeState* boost = BoostOf(*boosts, offer.Multiplier)) {
        // Purchased time is added to the existing end and has no cap, unlike advert time: 60
        // seconds left plus an offer of 3600 gives 3660.
        boost->EndTime = boost->EndTime.AddSeconds(offer.Duration);
    } else {
        boosts->push_back({offer.Multiplier, Data::DateTime::Now().AddSeconds(offer.Duration)});
    }
}

// Moves the single boost of the older fields into the list. A multiplier below 2 means there is
// none. An entry with the same multiplier takes over the older end time. Clearing both fields
// afterwards makes a repeated call return at the first test, so the boost is not applied twice.
void StateManager::MoveOlderBoost() {
    Data::GameState& state = Bound();
    if (state.CommonMoneyMultiplier < 2) return;
    if (!state.multiplierIncome) state.multiplierIncome.emplace();
    if (Data::MultiplierIncomeState* boost = BoostOf(*state.multiplierIncome, state.CommonMoneyMultiplier)) {
        boost->EndTime = state.MoneyMultiplierEnd;
    } else {
        state.multiplierIncome->push_back({state.CommonMoneyMultiplier, state.MoneyMultiplierEnd});
    }
    state.CommonMoneyMultiplier = 0;
    state.MoneyMultiplierEnd = Data::DateTime();
}

// Multiplies the boosts of the current mode: 2 and 3 give 6, and an empty list gives 1. It is not
// const because in season mode it first moves an older boost into the list.
int StateManager::BoostMoneyMultiplyer() {
    if (!inEvent) MoveOlderBoost();
    const std::vector<Data::MultiplierIncomeState>* boosts = BoostList();
    if (boosts == nullptr) return 1;
    // A big product keeps many boosts from overflowing an int; the result is capped at the int range.
    Data::BigInt product = 1;
    for (const Data::MultiplierIncomeState& boost : *boosts) product *= boost.Multiplier;
    // Keeps the factor at 1 or more, so that a zero or negative product cannot wipe out or reverse
    // income.
    if (product < 1) return 1;
    return product > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                     : product.convert_to<int>();
}

// Reports the time until the first boost ends, not the last: with ends in 1 and 3 hours the result
// is 1 hour. No boosts, or an earliest end that has passed, give nullopt, so a returned duration
// is above zero.
std::optional<Data::DateTime::Duration> StateManager::BoostTimeout() const {
    const Data::DateTime now = Data::DateTime::Now();
    const std::vector<Data::MultiplierIncomeState>* boosts = BoostList();
    if (boosts == nullptr || boosts->empty()) return std::nullopt;
    const auto first =
        std::min_element(boosts->begin(), boosts->end(),
                         [](const Data::MultiplierIncomeState& a, const Data::MultiplierIncomeState& b) {
                             return a.EndTime < b.EndTime;
                         });
    if (now >= first->EndTime) return std::nullopt;
    return first->EndTime - now;
}

// Queries

Data::BigInt StateManager::TotalIncomeInSeconds(bool includeBoosters, bool foreEvent) const {
    // Sums the income per second of the activated trends. `foreEvent` selects the event's figures
    // even while the season is being played; inEvent selects them by itself.
    const Data::GameState& state = Bound();

    // The trends of one branch, their settings, and the girls whose levels count.
    const std::vector<Data::TrendSeason>* settings = nullptr;
    const std::vector<Data::BaseTrend>* trends = nullptr;
    const std::vector<Data::BaseGirl>* girls = nullptr;
    // A span lets both branches refer to their own girl list without copying it; it views the live
    // state.
    std::span<const Data::BaseGirlState> girlStates;
    if (inEvent || foreEvent) {
        const Data::Event* event =
            state.eventState ? _dataManager->Event(state.eventState->EventId) : nullptr;
        // Going past this line implies that eventState is set, which the girl list below depends
        // on. No event or no definition counts as no income.
        if (event == nullptr) return 0;
        settings = &event->SeasonSettings.trends;
        trends = &_dataManager->GetAllTrends(true, true);
        girls = &_dataManager->GetAllGirls(true, false);
        girlStates = state.eventState->Girls;
    } else {
        const Data::Season* season = _dataManager->Season();
        if (season == nullptr) return 0;
        settings = &season->trends;
        trends = &_dataManager->AllTrends();
        girls = &_dataManager->AllGirls();
        girlStates = state.girls;
    }
    // The ids restrict the sum to trends that have settings. This filter is also what guarantees
    // that the find_if further down succeeds, so its result is dereferenced without a test.
    std::vector<int> trendIds;
    for (const Data::TrendSeason& trendSeason : *settings) trendIds.push_back(trendSeason.trendId);

    Data::BigInt total = 0;
    for (const Data::BaseTrend& trend : *trends) {
        if (!Contains(trendIds, trend.id)) continue;
        const Data::TrendSeasonState* progress = SeasonTrend(trend.id);
        const Data::BaseTrendState* card = Trend(trend.id);
        // A trend counts only when it has progress, is activated and has a card state.
        if (progress == nullptr || !progress->IsActivated || card == nullptr) continue;
        const auto setting = std::find_if(settings->begin(), settings->end(),
                                          [&](const Data::TrendSeason& s) { return s.trendId == trend.id; });
        // The level is unsigned and the formulas take an int, so it is capped first; a plain cast
        // could turn a huge level negative.
        const int level = static_cast<int>(std::min<uint32_t>(card->Level, std::numeric_limits<int>::max()));
        // Boosts of the running mode (inEvent), whichever branch is summed.
        const Data::BigInt income =
            trend.Income(level, *card, *setting, *progress, *girls, girlStates, *this, includeBoosters);
        const uint64_t cooldownMs = trend.Cooldown(level, *setting, *progress, *girls, girlStates);
        // Each trend has its own cooldown, so income is brought to a per-second rate before it is
        // added.
        total += Data::TrendFormulas::IncomePerSecond(income, cooldownMs);
    }
    return total;
}

// Adds up the followers of the current mode's trends, whether activated or not; event mode without
// an event gives 0.
Data::BigInt StateManager::TotalFollowers() const {
    const std::vector<Data::TrendSeasonState>* progress = nullptr;
    if (inEvent) {
        const Data::EventState* event = RunningEvent();
        if (event == nullptr) return 0;
        progress = &event->SeasonTrends;
    } else {
        progress = &Bound().seasonState.trends;
    }
    Data::BigInt total = 0;
    for (const Data::TrendSeasonState& trend : *progress) total += trend.FollowersCount;
    return total;
}

// An empty callback makes this a no-op, so the service also works where nothing is to be stored.
void StateManager::SaveState() {
    if (_saveState) _saveState();
}

}  // namespace Managers
