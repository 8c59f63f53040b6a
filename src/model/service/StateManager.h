/** @file StateManager.h The game-state service: every change of balances, cards, levels, locks and boosts. */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/content/Enums.h"
#include "model/content/Quest.h"
#include "model/service/IQuestsManager.h"
#include "model/state/GameState.h"
#include "platform/core/Event.h"

namespace Data {
class DataManager;
struct MultiplyIncomeOffer;
}  // namespace Data

namespace Managers {

/** Raised with the bound state after every balance change. */
class OnBalanceUpdatedEvent : public Engine::Event<const Data::GameState&> {};
/** Raised with a girl's id after her cards or level changed. */
class OnGirlUpdatedEvent : public Engine::Event<int> {};
/** Raised with a trend's id after its cards or level changed. */
class OnTredUpdatedEvent : public Engine::Event<int> {};

/**
 * The one place through which the player's balances, card counts and levels, section locks and income boosts
 * change. Each operation works on the season's or the running event's part of the bound GameState, chosen by
 * `inEvent`. A balance change changes the balance, advances the matching quest counter, raises
 * OnBalanceUpdated and asks for a save, in that order; card and level changes raise the girl or trend event.
 *
 * Created once and bound by Setup at every season start, resumption and switch to an event; listeners may
 * subscribe before the first binding and keep their subscriptions across bindings. Main thread only.
 * Operations other than Setup and the events throw std::logic_error before the first Setup.
 *
 * In event mode with no event state, the changes of the event's balances, boosts and level-ups do nothing
 * and log a warning; the look-ups answer none and the sums 0.
 */
class StateManager {
public:
    StateManager() = default;
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    /**
     * Replaces the whole binding: the state (not owned; it must outlive the binding), all quest definitions,
     * the quest engine whose counters advance, the content store and the save request. Reads and raises
     * nothing.
     */
    void Setup(Data::GameState& state, std::vector<Data::Quest> allQuests, IQuestsManager& questsManager,
               const Data::DataManager& dataManager, std::function<void()> saveState);
    /** True once Setup has run. */
    bool IsBound() const { return _state != nullptr; }

    bool inEvent =
        false;  // true while a timed event is the running mode; written only by the root controller

    OnBalanceUpdatedEvent OnBalanceUpdated;
    OnGirlUpdatedEvent onGirlUpdated;
    OnTredUpdatedEvent onTrendUpdated;

    // Properties.
    /** GameState.seasonState, in both modes. */
    Data::SeasonState& Season();
    const Data::SeasonState& Season() const;
    /** The bound state. */
    Data::GameState& State();
    const Data::GameState& State() const;
    /** The store state in force: the event's in event mode (none without an event state), else the season's.
     */
    Data::StoreState* StoreState();
    /** Replaces the store state in force; in event mode with no event state nothing changes. */
    void SetStoreState(std::optional<Data::StoreState> storeState);
    /** GameState.MessengerState, in both modes; none until the chat engine made it. */
    Data::MessengerState* MessengerState();
    /** The event currency in event mode, else the season's dollars. */
    Data::BigInt Currency() const;
    /** The event's soft currency in event mode, else the martinis. */
    Data::BigInt Soft() const;
    /** All quest definitions given at binding. */
    const std::vector<Data::Quest>& AllQuests() const { return _allQuests; }

    // Look-ups; nullptr when nothing matches.
    /** The first state with that id in the mode's first, second, then third quest list. */
    Data::QuestState* Quest(int questId);
    /** The card state of a girl: GameState.girls, then the event's girls. */
    Data::BaseGirlState* Girl(int girlId);
    const Data::BaseGirlState* Girl(int girlId) const;
    /** The card state of a trend: GameState.trends, then the event's trends. */
    Data::BaseTrendState* Trend(int trendId);
    const Data::BaseTrendState* Trend(int trendId) const;
    /** A trend's progress: the season's trend states, then the event's. */
    Data::TrendSeasonState* SeasonTrend(int trendId);
    const Data::TrendSeasonState* SeasonTrend(int trendId) const;

    // Balance changes: balance, quest counter, OnBalanceUpdated, save request. Decreases stop at zero and
    // count the amount asked for; increases of the 64-bit martinis stop at the type's maximum.
    /** Season dollars and dollarsFromStart, or the event's Currency and CurrencyFromStart. */
    void IncreaseMoney(const Data::BigInt& income);
    void DecreaseMoney(const Data::BigInt& outcome);
    /** GameState.martinis, or the event's Soft (SoftFromStart unchanged). */
    void IncreaseMartini(uint64_t income);
    /** GameState.martinis, or the event's Soft; in an event SoftSpent grows by the amount asked for. */
    void DecreaseMartini(uint64_t outcome);
    /** GameState.hardCurrency, in both modes. */
    void IncreaseHard(const Data::BigInt& income);
    void DecreaseHard(const Data::BigInt& outcome);

    // Cards and levels.
    /**
     * Grants `count` cards of a trend: a card state at level 0 becomes level 1, then its count grows
     * (stopping at the 32-bit maximum). GetCards advances and the trend event is raised also when no card
     * state exists. No save is requested.
     */
    void IncreaseTrendDuplicates(int trendId, uint32_t count);
    /** The same for a girl, with onGirlUpdated. */
    void IncreaseGirlDuplicates(int girlId, uint32_t count);
    /**
     * Raises a trend one level: UpgradeTrend advances by 1, the next level's cost is taken with
     * DecreaseMartini (always the running mode's soft currency; its only save request), the level grows and
     * the next level's cards are used up (the count stops at 0), then onTrendUpdated. The caller checked the
     * price and cards. Without a next level, or with a cost beyond 64 bits, nothing changes and a warning is
     * logged.
     */
    void IncreaseTrendLevel(int trendId);
    /** The same for a girl, with UpgradeGirl and onGirlUpdated. */
    void IncreaseGirlLevel(int girlId);

    /**
     * Clears the lock of a section (girlsList, trendsList, store, photosList, chats; other buttons change
     * nothing); the store also stamps the season's FreeChestOpenedDate with now when a season store state
     * exists. Asks for a save for every button.
     */
    void UnlockSection(Data::ButtonType button);

    // Income boosts, on the running mode's list (made when absent). No save is requested.
    /** A x2 boost for 4 hours, or 4 more hours of the x2 boost, never ending more than 12 hours from now. */
    void BoostFromAdv();
    /** A boost of the offer's multiplier for its Duration seconds, or that much longer (no cap). */
    void Boost(const Data::MultiplyIncomeOffer& offer);

    /** Runs the save callback given to Setup, when there is one. */
    void SaveState();

    // Queries.
    /**
     * The income per second of the activated trends of the season, or of the running event when `inEvent` or
     * `foreEvent`; boosts of the running mode count only with `includeBoosters`. 0 for the event branch with
     * no event state or no definition of it.
     */
    Data::BigInt TotalIncomeInSeconds(bool includeBoosters, bool foreEvent) const;
    /**
     * The product of the running mode's boost multipliers, at least 1 (ended boosts count until the game tick
     * removes them). In season mode, first moves the single boost of older saves into the list.
     */
    int BoostMoneyMultiplyer();
    /** The time left of the boost that ends first; none without boosts or once it has ended. */
    std::optional<Data::DateTime::Duration> BoostTimeout() const;
    /** The followers of the mode's per-season trend states. */
    Data::BigInt TotalFollowers() const;

private:
    Data::GameState& Bound() const;
    Data::EventState* RunningEvent() const;
    /** Logs and returns true when the mode is the event's but there is no event state. */
    bool EventMissing(std::string_view operation) const;
    void CountQuest(Data::QuestType type, const Data::BigInt& amount, Data::CurrencyType currency);
    void BalanceChanged();
    std::vector<Data::MultiplierIncomeState>* BoostList(std::string_view operation);
    const std::vector<Data::MultiplierIncomeState>* BoostList() const;
    void MoveOlderBoost();

    Data::GameState* _state = nullptr;
    IQuestsManager* _questsManager = nullptr;
    std::function<void()> _saveState;
    std::vector<Data::Quest> _allQuests;
    const Data::DataManager* _dataManager = nullptr;
};

}  // namespace Managers
