/** @file SeasonStart.h The start and resumption of a season, the state after the last season, and the trend
 * blocks of the running mode. */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <string>
#include <utility>

#include "model/content/Chat.h"
#include "model/content/Season.h"

namespace Data {
struct BaseTrend;
struct Event;
struct GameState;
}  // namespace Data
namespace Engine {
class Node;
class Scheduler;
class Settings;
}  // namespace Engine
namespace UI {
class TrendView;
}
namespace Managers {
class IQuestsManager;
}

namespace Game {

struct GameContext;
class TrendActions;

/** Which trend set a block belongs to: the running season's or the running event's. */
enum class TrendMode { Season, Event };

/**
 * What the season start asks of services that join the controller with their own subsystems (progression:
 * quests, tutorial, season intro and header; offers). The controller fills what exists; an empty entry is a
 * step that has nothing to act on yet.
 */
struct SeasonServices {
    Managers::IQuestsManager* seasonQuests = nullptr;  // none: the state service counts into nothing
    Managers::IQuestsManager* eventQuests = nullptr;   // the same in event mode
    std::function<void()> selectHomeTab;
    std::function<void(bool seasonQuestsShown)> showQuestViews;  // season's shown, event's hidden (or both hidden)
    std::function<void()> clearQuestViews;
    std::function<void()> resetQuestsIndex;
    std::function<void(const Data::Season& season)> showSeasonIntro;
    std::function<void()> hideSeasonEnd;
    std::function<void()> clearTutorial;
    std::function<void()> setupTutorial;
    std::function<void(const Data::Season& season)> setupSeasonQuests;  // with the controller's adapters
    std::function<void()> setupRewardsPresenter;
    std::function<void()> setupSeasonHeader;
    std::function<void(bool shown)> showSeasonHeader;
    /// The header's boost action (the boosters popup).
    std::function<void()> openBuyBoosters;
    /// Event mode: the season's quest panel hidden, the event's cleared, shown and coloured for `event`.
    std::function<void(const Data::Event& event)> showEventQuestView;
    /// Event mode: the tutorial on the event's quest engine, then the event's quests with the adapters.
    std::function<void(const Data::Event& event)> setupEventQuests;
    /// Event mode: the offers bar emptied and the girl-card pool seeded with the event's girls.
    std::function<void(const Data::Event& event)> swapEventPools;
    /// MessengerManager.UpdateChats.
    std::function<void()> updateChats;
    std::function<void(bool shown)> showQuestEnergyIcon;
    std::function<void()> updateRewardsPresenter;
    std::function<void(bool forced)> startSpecialOffers;
    std::function<void()> presentRatePopup;  // the season-start rate prompt (its answers are the popup's)
    std::function<void(int missingEnergy)> presentEnergyTopUp;  // the reward popup of the old chat system
    /** The messenger's no-energy and buy-missing-chat-items actions. */
    std::function<void()> openEnergyOffers;
    std::function<void(int girlId, int threadId, const std::vector<Data::ItemRequirement>& requirements,
                       const std::vector<Data::ItemRequirement>& missing)>
        buyMissingItems;
    /** A quest's title as the quest rows show it. */
    std::function<std::string(int questId)> questTitle;
    /** The analytics event sink (name, parameters as text pairs). */
    std::function<void(const std::string& name, std::vector<std::pair<std::string, std::string>> parameters)>
        analytics;
};

/**
 * StartSeason and StartNoSeason of the root controller (a focused collaborator it forwards to), and the one
 * builder of trend blocks that the season start and the switch to an event share. Reads and writes the shared
 * context; the save request and the refresh request are the controller's. Main thread only.
 */
class SeasonStart {
public:
    SeasonStart(GameContext& context, Engine::Scheduler& scheduler, Engine::Settings* settings,
                std::function<void(bool forced)> save, std::function<void()> updateTrends,
                std::function<void()> hideLoadingScreen);
    ~SeasonStart();
    SeasonStart(const SeasonStart&) = delete;
    SeasonStart& operator=(const SeasonStart&) = delete;

    void SetServices(SeasonServices services) { _services = std::move(services); }
    SeasonServices& Services() { return _services; }
    void SetTrendActions(TrendActions* actions) { _actions = actions; }

    void StartSeason(const Data::Season& season, bool isResume);
    void StartNoSeason();
    /**
     * The main screen in event mode for `event`, whose state exists: palette, header, trend blocks, quests,
     * state service and top bar. `newState`: the state was made by this switch (the tutorial is cleared).
     */
    void StartEvent(const Data::Event& event, bool newState);

    /**
     * Throws away the blocks and adapters of the running mode and builds one adapter and one block per entry of
     * `trends`, in order, binding each block to the trend actions of `mode` (`event` is the event switched to,
     * in event mode). A season trend without a definition is skipped with a content error; an event trend
     * without one gets no block.
     */
    void BuildTrendBlocks(const std::vector<Data::TrendSeason>& trends, TrendMode mode,
                          const Data::Event* event = nullptr);
    /**
     * Builds the running mode's blocks again from the same trend list (the event's looked up again in the
     * content store), e.g. after the state lists the adapters point into have changed.
     */
    void RebuildTrendBlocks();
    /**
     * True when something the adapters hold by address is no longer what they were built on: a generation of
     * the game, season or event state or of the content store moved on (a state replaced by the server's copy,
     * an ended event, new content, card states added), or a card or trend list moved.
     */
    bool AdaptersAreStale() const;
    /** What moved under the adapters, for the log line; empty while they are current. */
    std::string StaleReason() const;
    /**
     * Rebuilds the running mode's blocks when AdaptersAreStale(), with one log line naming what was rebuilt
     * and why; true when it did. Whoever reads the adapters asks first.
     */
    bool RebuildIfStale();
    TrendMode Mode() const { return _mode; }

    /** The ended-event records of the state, completed for every ended event that has none (at most one each).
     */
    static void AddEndedEventRecords(Data::GameState& state);

private:
    void ResetScreen();
    void DestroyBlocks();
    void DestroyHeader();
    void BindStateService(Managers::IQuestsManager* quests);
    /** A new header under the trend list from `path` (a registered template or a view in `bundle`). */
    void MakeHeader(const std::string& path, std::optional<std::string_view> bundle);
    void SetupHeader(std::function<void()> boostAction);
    void ShowTopBar();
    void SetupMessenger(const Data::Season& season);
    void ReportLevelStart(const Data::Season& season);
    void FinishStart();
    void TopUpEnergy();
    UI::TrendView& InstantiateTrendView(const Data::BaseTrend& trend, Engine::Node& parent);
    struct Footprint {
        const void* state = nullptr;
        const void* girls = nullptr;
        size_t girlCount = 0;
        const void* trends = nullptr;
        size_t trendCount = 0;
        const void* seasonTrends = nullptr;
        size_t seasonTrendCount = 0;
        const void* eventGirls = nullptr;
        size_t eventGirlCount = 0;
        const void* eventTrends = nullptr;
        size_t eventTrendCount = 0;
        bool operator==(const Footprint&) const = default;
    };
    Footprint CurrentFootprint() const;

    GameContext& _context;
    Engine::Scheduler& _scheduler;
    Engine::Settings* _settings;
    std::function<void(bool)> _save;
    std::function<void()> _updateTrends;
    std::function<void()> _hideLoadingScreen;
    SeasonServices _services;
    TrendActions* _actions = nullptr;
    std::unique_ptr<Managers::IQuestsManager> _noQuests;
    TrendMode _mode = TrendMode::Season;
    std::vector<Data::TrendSeason> _builtTrends;  // what the blocks were built from, for a rebuild
    int _builtEventId = 0;  // the event of event-mode blocks, looked up again at a rebuild
    Footprint _footprint;
    uint64_t _hideLoading = 0;
};

}  // namespace Game
