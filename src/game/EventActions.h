/** @file EventActions.h The root controller's timed-event, rating and season-end actions. */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/content/Chest.h"
#include "model/content/Event.h"
#include "model/content/Reward.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Promise.h"
#include "progression/SeasonEnd.h"
#include "progression/TimedEvents.h"

namespace Engine {
class Scheduler;
}
namespace Network {
struct GachaMeta;
}

namespace Game {

struct GameContext;

/**
 * The controller's actions of subsystem five that sit above the quest engines: the tick's event step, the
 * event popup and the leave-event question, the rating with its nickname gate, the rate prompt, the
 * boosters popup and the end-of-season button's action. It reads the controller's context at each call;
 * season starts, rewards and the other subsystems' popups are reached through the hooks. Main thread only.
 */
class EventActions {
public:
    struct Hooks {
        std::function<void(bool forced)> save;
        std::function<void(const Data::Season&, bool isResume)> startSeason;
        std::function<void()> startNoSeason;
        /// Loads asset bundles, reporting progress to the loading screen; none: nothing to load.
        std::function<Engine::Promise<void>(std::vector<std::string> bundles)> loadBundles;
        /// Builds the main screen in event mode (the event state exists; `newState`: made by this switch).
        std::function<void(const Data::Event&, bool newState)> enterEvent;
        std::function<void(const Data::Reward&, std::function<void()> completion, bool showPopup)> processReward;
        std::function<void(const Data::ChestReward&, uint64_t count, const Network::GachaMeta&)> processChestReward;
        std::function<void(const std::string& name, const nlohmann::ordered_json& parameters)> analytics;
        std::function<void()> startSpecialOffers;
        /// The settings popup with its nickname field in edit mode; `onClose` runs when it closes.
        std::function<void(std::function<void()> onClose)> presentNicknameSettings;
        /// The boosters popup of the store (season 2 on).
        std::function<void()> presentBoosters;
        /// Marks the rating tab button selected.
        std::function<void()> selectRatingTab;
    };

    EventActions(GameContext& context, Engine::Scheduler& scheduler, Hooks hooks);

    Managers::TimedEvents& Events() { return *_events; }
    Managers::SeasonEnd& Seasons() { return *_seasonEnd; }

    void CheckEvent() { _events->CheckEvent(); }
    void StartNextSeason() { _seasonEnd->StartNextSeason(); }
    void OpenRating();
    void ShowRatePopup(std::function<void()> callback);
    void OpenBuyBoostersPopup();
    void OpenCloseEventPopup();
    /**
     * Into event mode: shows the loading screen, loads the event's bundles without blocking frames, then makes
     * the event state when the event never started, sets the event button to leave it and builds the screen.
     * A failed load leaves the season as it was. The event popup is its only caller (through TimedEvents,
     * which ignores a second request while one loads).
     */
    void SwitchToEvent(const Data::Event& event);
    void SetLoadBundles(std::function<Engine::Promise<void>(std::vector<std::string>)> loadBundles) {
        _hooks.loadBundles = std::move(loadBundles);
    }
    /** Back to the season in resume mode, or the no-season state after the last season. */
    void LeaveEvent();

private:
    void FinishSwitch(int eventId);
    void AbandonSwitch();

    GameContext& _context;
    Hooks _hooks;
    std::unique_ptr<Managers::TimedEvents> _events;
    std::unique_ptr<Managers::SeasonEnd> _seasonEnd;
    Engine::Lifetime _lifetime;  // the bundle load's continuation dies with the actions
};

}  // namespace Game
