/** @file TimedEvents.h The timed events' rules: start, announce, end, milestones and the claim. */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "economy/TrendEconomy.h"
#include "model/content/Event.h"
#include "model/content/Reward.h"
#include "model/state/GameState.h"

namespace Data {
class DataManager;
}
namespace Engine {
class Scheduler;
}
namespace Network {
class NetworkAPI;
}
namespace UI {
class IPopupPresentable;
class SwitchToEventButton;
}  // namespace UI
namespace Services {
class LocalizationManager;
}

namespace Managers {

class StateManager;

/** The event popup's mode. */
enum class EventPopupState : int32_t { NotFulfilledConditions = 0, FulfilledConditions = 1, Started = 2, ReceivingRewards = 3 };

/**
 * What the root controller does for the timed events: the tick's event step (leave an expired event, report
 * an ended one once, count down, start or announce), the event popup in the state that fits, the milestone
 * handler and the claim that pays and closes an event. Entering and leaving event mode rebuild the main
 * screen and stay with the controller, reached through the hooks.
 *
 * Everything it uses is read through the context at each call (the services appear during start-up); the
 * scheduler must outlive it. Main thread only.
 */
class TimedEvents {
public:
    struct Context {
        std::function<Data::GameState*()> state;
        std::function<Data::DataManager*()> content;
        std::function<StateManager*()> stateManager;
        std::function<Network::NetworkAPI*()> backend;
        std::function<UI::IPopupPresentable*()> popups;
        std::function<UI::SwitchToEventButton*()> button;  // the main screen's event button
        std::function<Services::LocalizationManager*()> texts;
        std::function<const Game::TrendAdapterList*()> adapters;  // the trend blocks of the running mode
        std::function<std::string()> playerGroup;                // the A/B group
        std::function<int32_t&()> eventToStart;                  // GameManager._eventToStart
    };
    struct Hooks {
        std::function<void(bool forced)> save;
        /// Back to the season in resume mode, or the no-season state after the last season.
        std::function<void()> leaveEvent;
        /// The controller's switch into event mode; it calls SwitchFinished when done.
        std::function<void(const Data::Event&)> switchToEvent;
        /// The leave-the-event question (the event button's action in event mode).
        std::function<void()> openCloseEventPopup;
        /// GameManager.ProcessReward: grant, show when `showPopup`, then run the continuation.
        std::function<void(const Data::Reward&, std::function<void()> completion, bool showPopup)> processReward;
        std::function<void(const std::string& name, const nlohmann::ordered_json& parameters)> analytics;
        /// StartSpecialOffersIfNeeded(forced: true).
        std::function<void()> startSpecialOffers;
        /// The picture of the event button (`Event.EventIcon` from the default bundle); none: its default.
        std::function<const Engine::Sprite*(const Data::Event&)> eventIcon;
    };

    TimedEvents(Engine::Scheduler& scheduler, Context context, Hooks hooks);

    /** The tick's first step; nothing without a game state or content. */
    void CheckEvent();
    /** The popup's mode for `event` now. */
    EventPopupState PopupStateFor(const Data::Event& event) const;
    /** Presents the event popup in the state that fits. */
    void OpenEventPopup(const Data::Event& event, bool showRewardAnimation);
    /**
     * The popup's switch action: asks the controller to enter `event` unless already in event mode or a
     * switch is loading (a second switch would build the trend blocks and their income twice).
     */
    void RequestSwitch(const Data::Event& event);
    /** The controller's switch ended (entered or failed). */
    void SwitchFinished() { _switching = false; }
    bool switching() const { return _switching; }
    /**
     * Pays and closes `event`: the milestones passed, the league reward of the player's place, the ended-event
     * record; runs only while the event state is this event's and it is not yet among the ended events.
     */
    void ClaimEventRewards(const Data::Event& event);
    /** The event quest engine reached a milestone: save, popup with the ladder's animation, records, offers,
     * and the milestone's first reward shown 2 s later. */
    void OnEventStepReached();

    /** A new event state for `event` (store and rating states made), with the season's start cards given. */
    void CreateEventState(const Data::Event& event);
    /** The rating of the current event state started now. */
    void StartRating(const Data::Event& event);

    /** "{0:00}{1}"; empty when `number` ≤ 0 and not `includeZero`. */
    static std::string StringFormat(int64_t number, std::string_view suffix, bool includeZero);
    /** The badge text of `seconds` left, "hh<h> mm<m>" or below an hour "mm<m> ss<s>"; 0 once over. */
    std::string TimeLeftText(int64_t seconds) const;
    /** Seconds until the event state's end; 0 once over. */
    static int64_t SecondsLeft(const Data::EventState& eventState, const Data::Event& event);
    /** The time of the event is over. */
    static bool TimeOver(const Data::EventState& eventState, const Data::Event& event);
    /** Milestones passed that are enabled, walking a trend's milestones up to its followers. */
    static int FollowersEdge(const Game::TrendAdapter& adapter);

private:
    bool Holds(const std::vector<int>& conditionIds) const;
    const Data::Event* FindEvent(int eventId) const;
    /** The event button's action: the popup of that event, looked up when pressed. */
    std::function<void()> OpenAction(int eventId);
    void StartEvent(const Data::Event& event);
    void Announce(const Data::Event& event);
    void ReportEnd(const Data::Event& event, Data::EventState& eventState);
    std::string Localize(std::string_view key) const;
    void Save(bool forced) const;
    void Analytics(const std::string& name, const nlohmann::ordered_json& parameters) const;

    Engine::Scheduler& _scheduler;
    Context _context;
    Hooks _hooks;
    bool _switching = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // delayed calls die with the service
};

}  // namespace Managers
