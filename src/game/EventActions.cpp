/** @file EventActions.cpp The timed-event, rating and season-end actions of the root controller. */
#include "game/EventActions.h"

#include "game/GameContext.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Promise.h"
#include "progression/EndSeasonView.h"
#include "progression/EventViews.h"
#include "progression/RatingViews.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/RatePopup.h"
#include "ui/popups/SimpleYesNoPopup.h"
#include "ui/sound/SoundsManager.h"

namespace Game {

// Connects the timed-event and season-end managers to the game context and carries out the screen
// changes they ask for. The constructor gives both managers small getters that read the context at
// each call, so a state or service that is replaced later is picked up without rewiring. Entering
// an event runs in two steps: SwitchToEvent shows the loading screen and loads the bundles, then
// FinishSwitch checks everything again and enters. Success and failure both end in SwitchFinished
// on the event manager. The other actions open popups and continue through the hooks, many of
// which may be unset.
EventActions::EventActions(GameContext& context, Engine::Scheduler& scheduler, Hooks hooks)
    : _context(context), _hooks(std::move(hooks)) {
    Managers::TimedEvents::Context events;
    // Null while no state is loaded. The pointer leads into the context's optional, so it is
    // fetched anew for each use and not kept.
    events.state = [this]() -> Data::GameState* { return _context._state ? &*_context._state : nullptr; };
    events.content = [this] { return _context.DataManager; };
    events.stateManager = [this] { return _context.StateManager; };
    events.backend = [this] { return _context.NetworkAPI; };
    events.popups = [this]() -> UI::IPopupPresentable* { return _context.PopupManager; };
    // The button is found through its node each time, as the node may be gone; null then means
    // there is no button to update.
    events.button = [this]() -> UI::SwitchToEventButton* {
        Engine::Node* node = _context.switchModesButton.get();
        return node != nullptr ? node->GetComponent<UI::SwitchToEventButton>() : nullptr;
    };
    events.texts = [this] { return _context.LocalizationManager; };
    events.adapters = [this] { return &_context.adapters; };
    events.playerGroup = [this] { return _context._playerGroup; };
    // Returns a reference, so what the manager writes lands in the context itself.
    events.eventToStart = [this]() -> int32_t& { return _context._eventToStart; };
    Managers::TimedEvents::Hooks eventHooks;
    // Wrapped so that the manager can always call save, even when the owner set no hook.
    eventHooks.save = [this](bool forced) {
        if (_hooks.save) _hooks.save(forced);
    };
    eventHooks.leaveEvent = [this] { LeaveEvent(); };
    eventHooks.switchToEvent = [this](const Data::Event& event) { SwitchToEvent(event); };
    eventHooks.openCloseEventPopup = [this] { OpenCloseEventPopup(); };
    // Copied from the member, because the constructor's parameter has already been moved from.
    // Unlike save, these are passed on as they are, so an unset hook reaches the manager empty.
    eventHooks.processReward = _hooks.processReward;
    eventHooks.analytics = _hooks.analytics;
    eventHooks.startSpecialOffers = _hooks.startSpecialOffers;
    eventHooks.eventIcon = [](const Data::Event& event) -> const Engine::Sprite* {
        if (event.EventIcon.empty()) return nullptr;
        return Services::ResourcesManager::Load<Engine::Sprite>(event.EventIcon);
    };
    _events = std::make_unique<Managers::TimedEvents>(scheduler, std::move(events), std::move(eventHooks));

    Managers::SeasonEnd::Context season;
    season.state = [this]() -> Data::GameState* { return _context._state ? &*_context._state : nullptr; };
    season.content = [this] { return _context.DataManager; };
    season.stateManager = [this] { return _context.StateManager; };
    season.backend = [this] { return _context.NetworkAPI; };
    season.seasons = [this] { return &_context._seasons; };
    season.adapters = [this] { return &_context.adapters; };
    season.view = [this]() -> UI::EndSeasonView* {
        Engine::Node* node = _context.EndSeasonView.get();
        return node != nullptr ? node->GetComponent<UI::EndSeasonView>() : nullptr;
    };
    season.playerGroup = [this] { return _context._playerGroup; };
    Managers::SeasonEnd::Hooks seasonHooks;
    seasonHooks.startSeason = _hooks.startSeason;
    seasonHooks.startNoSeason = _hooks.startNoSeason;
    // The season's end continues through `next`, which ShowRatePopup calls whether or not the
    // popup is shown.
    seasonHooks.showRatePopup = [this](std::function<void()> next) { ShowRatePopup(std::move(next)); };
    seasonHooks.processChestReward = _hooks.processChestReward;
    seasonHooks.analytics = _hooks.analytics;
    _seasonEnd = std::make_unique<Managers::SeasonEnd>(std::move(season), std::move(seasonHooks));
}

// Returns while the bundles are still loading; the rest happens in FinishSwitch or AbandonSwitch.
void EventActions::SwitchToEvent(const Data::Event& event) {
    if (auto* title = _context.comingSoonTitle.get()) title->node().SetActive(false);
    if (ILoadingScreen* loading = _context.LoadingScreen) {
        loading->Show();
        loading->SetProgress(0.0f);
        if (!event.LoadingBackground.empty()) {
            loading->SetBackground(Services::ResourcesManager::Load<Engine::Sprite>(event.LoadingBackground));
        }
    }
    // Only the id goes into the callback: the `event` reference may no longer be valid when the
    // bundles arrive.
    const int id = event.Id;
    // Without a bundle hook a resolved promise takes its place, so both cases follow the same
    // path.
    Engine::Promise<void> loaded = _hooks.loadBundles ? _hooks.loadBundles(event.Bundles) : Engine::Resolved();
    loaded.Then(_lifetime.Guard([this, id] { FinishSwitch(id); }))
        .Catch(_lifetime.Guard([this](std::exception_ptr error) {
            Engine::Log::Error("The event's bundles did not load: " + Engine::ErrorMessage(error));
            AbandonSwitch();
        }));
}

// The shared way out of a failed switch: it takes down the loading screen and still reports the
// switch as finished to the event manager.
void EventActions::AbandonSwitch() {
    if (_context.LoadingScreen != nullptr) _context.LoadingScreen->Hide();
    _events->SwitchFinished();
}

// Everything needed to enter is checked before the button or the state is changed, so a switch
// with nothing to enter leaves both alone.
void EventActions::FinishSwitch(int eventId) {
    // Looked up again: the content may have been replaced while the bundles loaded.
    const Data::Event* event = _context.DataManager != nullptr ? _context.DataManager->Event(eventId) : nullptr;
    if (event == nullptr || !_context._state || _context.StateManager == nullptr || !_hooks.enterEvent) {
        Engine::Log::Error("The switch into event " + std::to_string(eventId) + " has nothing to enter");
        AbandonSwitch();
        return;
    }
    Engine::Node* buttonNode = _context.switchModesButton.get();
    // During the event the same button leads back: it is relabelled and opens the question about
    // leaving.
    if (auto* button = buttonNode != nullptr ? buttonNode->GetComponent<UI::SwitchToEventButton>() : nullptr) {
        button->Setup(nullptr, "MAIN", [this] { OpenCloseEventPopup(); });
        button->SetBadgeText("");
        button->node().SetActive(true);
    }
    Data::GameState& state = *_context._state;
    // An event entered before the tick started it: its state and rating made here, nothing reported.
    const bool newState = !state.eventState;
    // Read before CreateEventState runs, since that call fills the state being tested. enterEvent
    // receives the value and can tell a first entry from a return.
    if (newState) {
        _events->CreateEventState(*event);
        _events->StartRating(*event);
    }
    try {
        _hooks.enterEvent(*event, newState);
    } catch (const std::exception& e) {
        // Not rolled back: what was built stays, and the next tick or a leave sorts the screen out.
        Engine::Log::Error(std::string("The switch into the event failed: ") + e.what());
        AbandonSwitch();
        return;
    }
    _events->SwitchFinished();
}

void EventActions::LeaveEvent() {
    if (!_context._state || _context.DataManager == nullptr) return;
    if (_context._state->currentSeason < _context._seasons.size()) {
        const Data::Season* season = _context.DataManager->Season();
        if (season != nullptr && _hooks.startSeason) {
            _hooks.startSeason(*season, true);
            return;
        }
    }
    // Also reached when there is no season object or no startSeason hook, so leaving the event
    // does not simply stop there.
    if (_hooks.startNoSeason) _hooks.startNoSeason();
}

// Needs a nickname first. Without one it opens the settings and calls itself again from their
// callback.
void EventActions::OpenRating() {
    if (!_context._state || _context.PopupManager == nullptr) return;
    const auto& nickname = _context._state->nickname;
    if (!nickname || nickname->empty()) {
        if (!_hooks.presentNicknameSettings) {
            Engine::Log::Warning("The rating needs a nickname and no settings popup can ask for one");
            return;
        }
        _hooks.presentNicknameSettings([this] {
            if (_hooks.save) _hooks.save(false);
            if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
            // Retries only when a nickname is now set, so closing the settings with an empty one
            // ends here and does not ask again in a loop.
            if (_context._state && _context._state->nickname && !_context._state->nickname->empty()) OpenRating();
        });
        return;
    }
    _context._actualScreen = MainScreenType::EventRating;
    if (_context.SoundsManager != nullptr) {
        _context.SoundsManager->PlayFX("main_menu");
        _context.SoundsManager->Stop("ambient");
    }
    // Has to come before the rating is presented, or it would dismiss that popup as well.
    _context.PopupManager->DismissAll();
    _context.PopupManager->PresentPopup(UI::PopupType::Rating,
                                        UI::RatingPopupInitialisingData(_context.StateManager, _context.DataManager),
                                        _context.BasePopupsTransform.get());
    if (_hooks.selectRatingTab) _hooks.selectRatingTab();
}

// `callback` continues the caller's flow, so it runs on each path: at once when no popup is
// needed, otherwise after either answer, as `done` serves for both.
void EventActions::ShowRatePopup(std::function<void()> callback) {
    if (_context.PopupManager == nullptr || !UI::RatePopup::IsNeededShow()) {
        if (callback) callback();
        return;
    }
    auto done = [this, callback] {
        // Dismissed before the callback runs: if the callback opens a popup of its own, that one
        // would be on top and would be closed instead.
        if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
        if (callback) callback();
    };
    _context.PopupManager->PresentPopup(UI::PopupType::RatePopup, UI::RatePopupInitialisingData(done, done));
}

void EventActions::OpenBuyBoostersPopup() {
    // In an event the main season's number decides too.
    if (!_context._state || _context._state->currentSeason < 2) return;
    if (_hooks.presentBoosters) _hooks.presentBoosters();
}

void EventActions::OpenCloseEventPopup() {
    if (_context.PopupManager == nullptr || !_context._state || _context.DataManager == nullptr) return;
    UI::BasePopupView* popup = _context.PopupManager->PresentPopup(
        UI::PopupType::CloseEvent, UI::SimpleYesNoPopupInitialisingData(
                                       [this] {
                                           // The question is closed before leaving, so that
                                           // DismissTop cannot hit a popup opened by the season
                                           // start.
                                           _context.PopupManager->DismissTop();
                                           LeaveEvent();
                                       },
                                       [this] { _context.PopupManager->DismissTop(); }));
    const Data::Event* event = _context.DataManager->CurrentEvent(*_context._state);
    // The popup may not have been created, and the state may have no current event. In the second
    // case the question still appears, only without the event's own setup.
    if (popup != nullptr && event != nullptr) UI::SetupCloseEventPopup(*popup, *event);
}

}  // namespace Game
