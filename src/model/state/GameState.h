/** @file GameState.h The player's whole persistent state, saved as "nstate.json". */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/Generation.h"
#include "model/content/Enums.h"
#include "model/json/JsonFwd.h"
#include "model/state/CardStates.h"
#include "model/state/EventState.h"
#include "model/state/MessengerState.h"
#include "model/state/MultiplierIncomeState.h"
#include "model/state/SeasonState.h"
#include "model/state/StoreState.h"

namespace Data {

struct Season;
struct BaseTrend;
struct BaseGirl;

/** Tutorial progress of one step. */
struct TutorialCache {
    int stepId = 0;
    int actionIndex = 0;

    static const Json::FieldList<TutorialCache>& JsonFields();
};

/**
 * The player's resource snapshot, attached to every backend log record: keys in a fixed order, each value a
 * 32-bit integer except "s_usd", a double.
 */
struct ResourcesState {
    using Number = std::variant<int32_t, double>;
    struct Entry {
        std::string key;
        Number value;
    };
    std::vector<Entry> entries;  // in sending order

    /** The value under `key`, or none. */
    std::optional<Number> Find(std::string_view key) const;
    /** A JSON object in sending order: integers as JSON integers, "s_usd" as a JSON number with a fraction.
     */
    Json::Value ToJson() const;
};

/** The whole player state. One exists while the game runs; every service changes it in place. */
struct GameState {
    uint32_t currentSeason = 0;  // number of the running season, from 1
    uint64_t martinis = 0;       // the soft currency
    BigInt hardCurrency = 0;
    SeasonState seasonState;
    std::vector<BaseTrendState> trends;          // cards of every trend of the main content, content order
    std::vector<BaseGirlState> girls;            // cards of every girl of the main content, content order
    std::optional<Data::StoreState> StoreState;  // absent until a season starts
    std::optional<Data::MessengerState> MessengerState;  // absent until the chat engine makes it
    bool isChatLocked = true;
    bool isTrendsListLocked = true;
    bool isGirlsListLocked = true;
    bool isAlbumsLocked = true;
    bool isStoreLocked = true;
    DateTime MoneyMultiplierEnd;                   // end of the single boost of older saves
    int CommonMoneyMultiplier = 1;                 // multiplier of the single boost of older saves
    std::optional<std::vector<int>> boughtOffers;  // ids of the offers bought
    Game::FollowersBuyingMode followersBuyingMode = Game::FollowersBuyingMode::One;
    DateTime updateTime;                                                 // time of the last save
    std::optional<std::vector<TutorialCache>> tutorialCaches;            // absent until the first step
    std::optional<std::vector<MultiplierIncomeState>> multiplierIncome;  // absent until the first boost
    std::optional<Data::EventState> eventState;                          // absent while no event runs
    std::optional<std::vector<int>> endedEvents;                         // ids of the events that ended
    std::optional<std::vector<EndedEventState>> endedEventStates;
    std::optional<std::string> nickname;  // name in the event rating; absent until set
    int noviceEventStage = 0;             // copies of the running event's figures, made before saves
    int noviceEventSoft = 0;
    int noviceEventSoftSpent = 0;
    int boughtNewGirlOffers = 0;  // new-girl offers bought
    /** Not stored. Moves on when the state is replaced or a card list grows (adapters hold them by address).
     */
    Generation generation;

    /** The defaults of a state read from JSON: the five sections locked, CommonMoneyMultiplier 1. */
    GameState() = default;
    /**
     * A new game: season 1 from `season` (its start dollars, trends and quest lines), a card state per trend
     * and girl of the main lists, level 1 with one card for those the season starts with.
     */
    GameState(const Season& season, const std::vector<BaseTrend>& allTrends,
              const std::vector<BaseGirl>& allGirls);

    /** The card state of a trend: the main list first, then the running event's; nullptr when none. */
    BaseTrendState* GetTrendById(int trendId);
    const BaseTrendState* GetTrendById(int trendId) const;
    /** The card state of a girl: the main list first, then the running event's; nullptr when none. */
    BaseGirlState* GetGirlById(int girlId);
    const BaseGirlState* GetGirlById(int girlId) const;

    /**
     * The resource snapshot (forEvent is not used). Values beyond the 32-bit range saturate at its bounds, so
     * a large balance never reaches the backend negative.
     */
    ResourcesState GetResourcesState(bool forEvent = false) const;
    /** The snapshot of a sign-in without player state: the first nine keys, all 0. */
    static ResourcesState DefaultResourcesState();

    static const Json::FieldList<GameState>& JsonFields();
};

/** `value` clamped to the range of a signed 32-bit integer. */
int32_t SaturateToInt32(const BigInt& value);

}  // namespace Data
