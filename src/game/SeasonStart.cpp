/** @file SeasonStart.cpp The start and resumption of a season, the state after the last season, and the trend
 * blocks of the running mode. */
#include "game/SeasonStart.h"

#include <algorithm>
#include <exception>
#include <set>

#include <fmt/format.h>

#include "backend/NetworkAPI.h"
#include "game/GameContext.h"
#include "game/TrendActions.h"
#include "game/views/TrendView.h"
#include "messenger/MessengerManager.h"
#include "model/NumbersFormatter.h"
#include "model/content/Event.h"
#include "model/service/IQuestsManager.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScrollRect.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/bundles/ViewFactories.h"
#include "ui/kit/Label.h"
#include "ui/popups/PopupManager.h"
#include "game/views/TrendPopups.h"
#include "progression/QuestViews.h"
#include "progression/SeasonHeaderView.h"

namespace Game {

namespace {

// Takes the home screen from one mode to another: a season, an event, or the state after the last
// season. Each start clears the old header and trend blocks, binds the state service to the quest
// engine in force, builds what the new mode shows and ends in FinishStart. The adapters behind the
// blocks point into the player state and the content, so those must not move under them.
// BuildTrendBlocks therefore records what it built and where the state's lists lay, and
// RebuildIfStale compares that record with the present and builds the blocks again when it
// differs.
constexpr double kHideLoadingDelaySeconds = 0.5;
constexpr const char* kRatePopupSeen = "rate_popup_seen";

/// The quest engine the state service counts into while the season's has not joined the controller.
class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

// The services are optional, and calling an empty std::function throws; going through here turns
// an absent service into a skipped step.
void Run(const std::function<void()>& step) {
    if (step) step();
}
// `Arg` is deduced from both parameters, so the argument must have exactly the type the function
// declares; an int service given a size_t does not compile.
template <class Arg>
void Run(const std::function<void(Arg)>& step, Arg arg) {
    if (step) step(arg);
}

// Turns a quest title into an analytics name: "Get Ten Likes" becomes "get_ten_likes". Each space
// gives its own underscore, so a double space gives two.
std::string QuestName(const std::string& title) {
    std::string name = title;
    std::replace(name.begin(), name.end(), ' ', '_');
    // The unsigned char parameter matters: tolower is undefined for the negative values that
    // non-ASCII bytes have where char is signed.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}  // namespace

// `settings` may be null and `hideLoadingScreen` may be empty, as both are checked before use.
// `save` and `updateTrends` are called unchecked and must be filled.
SeasonStart::SeasonStart(GameContext& context, Engine::Scheduler& scheduler, Engine::Settings* settings,
                         std::function<void(bool)> save, std::function<void()> updateTrends,
                         std::function<void()> hideLoadingScreen)
    : _context(context), _scheduler(scheduler), _settings(settings), _save(std::move(save)),
      _updateTrends(std::move(updateTrends)), _hideLoadingScreen(std::move(hideLoadingScreen)),
      _noQuests(std::make_unique<NoQuests>()) {}

// The delayed call captures `this`, so it must not come due after the object is gone.
SeasonStart::~SeasonStart() { _scheduler.Cancel(_hideLoading); }

// Undoes what StartEvent did to the screen: the event mode flag, the swapped buttons and the
// event's palette. StartEvent itself does not call it. It needs no player state, so it also works
// before one is loaded.
void SeasonStart::ResetScreen() {
    // 1. Home tab, the season's quest view, season mode; the event's buttons away.
    Run(_services.selectHomeTab);
    Run(_services.showQuestViews, true);
    Run(_services.clearQuestViews);
    if (_context.StateManager != nullptr) _context.StateManager->inEvent = false;
    if (auto* button = _context.switchModesButton.get()) button->SetActive(false);
    if (auto* button = _context.EventRatingButton.get()) button->node().SetActive(false);
    if (auto* button = _context.PhotosListButton.get()) button->node().SetActive(true);
    _context._eventToStart = 0;
    // 2. The default palette.
    const auto paint = [](std::vector<UI::Ref<Engine::Image>>& images, Engine::Color color) {
        for (auto& ref : images) {
            if (auto* image = ref.get()) image->color = color;
        }
    };
    paint(_context.lightColorable, _context.defaultLightColor);
    paint(_context.accentColorable, _context.defaultAccentColor);
    paint(_context.darkColorable, _context.defaultDarkColor);
    paint(_context.backgroundsColorable, _context.defaultBackgroundsColor);
}

// Can be called with no header present, which happens at each start: the start destroys the header
// and MakeHeader then calls this again.
void SeasonStart::DestroyHeader() {
    if (auto* header = _context._seasonHeader.get()) header->Destroy();
    _context._seasonHeader.Reset();
}

// Takes down the blocks from the outside in: open popups, then the view nodes, then the adapters.
// BuildTrendBlocks calls it too, so a second call in the same start finds empty lists and does
// nothing more.
void SeasonStart::DestroyBlocks() {
    // A trend popup left open would act on an adapter that is about to go.
    if (auto* popups = _context.PopupManager) {
        for (UI::BasePopupView* popup : popups->popups()) {
            if (UI::IsTrendPopup(*popup)) popups->DismissSpecific(popup, false);
        }
    }
    // An entry can be empty, because a trend whose view could not be built still gets its place in
    // this list.
    for (auto& ref : _context.trendViews) {
        if (auto* view = ref.get()) view->node().Destroy();
    }
    // The adapters hold plain pointers to the views just destroyed, so these are cleared before
    // the adapters go.
    for (auto& adapter : _context.adapters) adapter->view = nullptr;
    _context.adapters.clear();
    _context.trendViews.clear();
}

// Points the content store at the player's season and the state service at the state, the content
// and the given quest engine. Null `quests` selects the engine that ignores counts, so a start can
// bind before the real one exists. Without state, content store or state service nothing is bound,
// and SetupHeader then leaves the header unfilled.
void SeasonStart::BindStateService(Managers::IQuestsManager* quests) {
    if (_context.DataManager != nullptr && _context._state) {
        const uint32_t number = _context._state->currentSeason;
        // `currentSeason` counts from 1 and the content index from 0: season 3 selects index 2,
        // and both 0 and 1 select index 0.
        _context.DataManager->SetSeason(number > 0 ? static_cast<int>(number) - 1 : 0);
    }
    if (_context.StateManager == nullptr || !_context._state || _context.DataManager == nullptr) return;
    _context.StateManager->Setup(*_context._state, _context._allQuests, quests != nullptr ? *quests : *_noQuests,
                                 *_context.DataManager, [this] {
        _save(false);
        _updateTrends();
    });
}

// Puts the default icons back even without a player state; the amounts need one and otherwise stay
// as they are. StartEvent fills the bar itself, because this would show the season's money and
// icons.
void SeasonStart::ShowTopBar() {
    if (auto* icon = _context.currencyIcon.get()) icon->sprite = _context.defaultCurrencyIcon;
    if (auto* icon = _context.softIcon.get()) icon->sprite = _context.defaultSoftIcon;
    if (!_context._state) return;
    if (auto* text = _context.dollarsCountText.get()) {
        text->SetText(Data::NumbersFormatter::Format(_context._state->seasonState.dollars));
    }
    if (auto* text = _context.hardCurrencyCountTitle.get()) {
        text->SetText(Data::NumbersFormatter::Format(Data::BigInt(_context._state->hardCurrency)));
    }
}

// A resumed season keeps its saved progress and goes straight to building the screen. A new one
// first resets the season part of the state, grants the starter cards and saves. From the binding
// on both take the same path, apart from the level report, which is for new seasons. The screen is
// cleared before the state is checked, so without a state it stays without header and blocks.
void SeasonStart::StartSeason(const Data::Season& season, bool isResume) {
    ResetScreen();
    // 3.-5.
    _context._currentSeason = season;
    DestroyHeader();
    DestroyBlocks();
    if (!_context._state) {
        Engine::Log::Error("StartSeason: there is no player state");
        return;
    }
    Data::GameState& state = *_context._state;
    // 6. A new season.
    if (!isResume) {
        if (_services.analytics) _services.analytics("start_season", {{"season", std::to_string(state.currentSeason)}});
        Run(_services.resetQuestsIndex);
        if (_services.showSeasonIntro) _services.showSeasonIntro(*_context._currentSeason);
        if (!state.StoreState) state.StoreState.emplace();
        state.StoreState->CardOffersStartDate = Data::DateTime::Now() - std::chrono::hours(24 * 10);
        state.StoreState->CardOffers.clear();
        const Data::Season& current = *_context._currentSeason;
        // Replaces the progress of the previous season with a fresh one built from the definition;
        // a `maxQuestsAtOnce` below 1 counts as 3.
        state.seasonState = Data::SeasonState(current.startDollars, current.trends, current.quests,
                                              Data::ListOrEmpty(current.quests2), Data::ListOrEmpty(current.quests3), current.maxQuestsAtOnce < 1 ? 3 : current.maxQuestsAtOnce);
        if (_context.NetworkAPI != nullptr) {
            (void)_context.NetworkAPI->LogSeasonStart(static_cast<int>(state.currentSeason),
                                                      state.GetResourcesState(false));
        }
        Run(_services.hideSeasonEnd);
        // Starter cards go to locked cards alone: level 0 with no duplicates becomes level 1 with
        // one duplicate. A card unlocked in an earlier season keeps its level and gains nothing,
        // and an id listed twice is granted once, as the second pass finds level 1. Unknown ids
        // are passed over.
        for (int id : current.StartTrensIds) {
            Data::BaseTrendState* card = state.GetTrendById(id);
            if (card != nullptr && card->Level == 0) {
                card->DuplicatesCount += 1;
                card->Level = 1;
            }
        }
        // Same rule as for the trend cards above.
        for (int id : current.StartGirlsIds) {
            Data::BaseGirlState* card = state.GetGirlById(id);
            if (card != nullptr && card->Level == 0) {
                card->DuplicatesCount += 1;
                card->Level = 1;
            }
        }
        TopUpEnergy();
        state.StoreState->AutomateOffer.reset();
        state.StoreState->GirlToBuyOffer = 0;
        state.StoreState->TrendOfferId = 0;
        Run(_services.clearTutorial);
        // Comes after the reset progress, the starter cards, the energy and the cleared offers, so
        // one save holds them together. An earlier save could leave a season that is started but
        // lacks its cards.
        _save(true);
        if (state.currentSeason > 2 && _settings != nullptr && _settings->GetInt(kRatePopupSeen) == 0) {
            // The mark is set before the popup is asked for, so it is requested at most once for
            // these settings. Season 3 is the first that qualifies; if the mark is still missing,
            // a later new season does too.
            _settings->SetInt(kRatePopupSeen, 1);
            Run(_services.presentRatePopup);
        }
    }
    // 7.-9.
    BindStateService(_services.seasonQuests);
    ShowTopBar();
    // 10.-11.
    MakeHeader(_context.SeasonHeaderPrefab, std::nullopt);
    BuildTrendBlocks(_context._currentSeason->trends, TrendMode::Season);
    // 12.
    SetupMessenger(*_context._currentSeason);
    // 13.
    if (!isResume) ReportLevelStart(*_context._currentSeason);
    // 14.-16.
    Run(_services.setupTutorial);
    if (_services.setupSeasonQuests) _services.setupSeasonQuests(*_context._currentSeason);
    Run(_services.setupRewardsPresenter);
    SetupHeader(_services.openBuyBoosters);
    Run(_services.setupSeasonHeader);
    Run(_services.showQuestEnergyIcon, _context._chatSettings.NewChatSystem);
    // 17.-18.
    AddEndedEventRecords(state);
    FinishStart();
}

// Shows the screen for a player who is past the last season. The last season in the list stands in
// for the messenger and the quests, but no trend blocks are built, and the quest views and header
// are hidden at the end.
void SeasonStart::StartNoSeason() {
    if (auto* title = _context.comingSoonTitle.get()) title->node().SetActive(true);
    ResetScreen();
    DestroyHeader();
    DestroyBlocks();
    ShowTopBar();
    BindStateService(_services.seasonQuests);
    ShowTopBar();
    MakeHeader(_context.SeasonHeaderPrefab, std::nullopt);
    _mode = TrendMode::Season;
    // The record must say that nothing is built. With the old season's list left in it, a changed
    // state would look stale and RebuildIfStale would bring that season's blocks back.
    _builtTrends.clear();
    _builtEventId = 0;
    _footprint = CurrentFootprint();
    if (!_context._seasons.empty()) _context._currentSeason = _context._seasons.back();
    if (_context.DataManager != nullptr) {
        // Overrides the index BindStateService chose from the player's season. With five seasons
        // and a player at season 6 that was 5, one past the end; this selects 4, the last one.
        _context.DataManager->SetSeason(std::max(0, static_cast<int>(_context._seasons.size()) - 1));
    }
    if (_context._currentSeason) SetupMessenger(*_context._currentSeason);
    Run(_services.setupTutorial);
    if (_services.setupSeasonQuests && _context._currentSeason) _services.setupSeasonQuests(*_context._currentSeason);
    Run(_services.setupRewardsPresenter);
    SetupHeader(_services.openBuyBoosters);
    Run(_services.setupSeasonHeader);
    if (_context._state) AddEndedEventRecords(*_context._state);
    FinishStart();
    // ResetScreen switched the quest views on, so hiding them has to come after it.
    Run(_services.showQuestViews, false);
    // The header is built and filled like any other and then hidden, so the steps above find one
    // to work on.
    if (auto* header = _context._seasonHeader.get()) header->SetActive(false);
    Run(_services.showSeasonHeader, false);
}

// Needs an event state, the state service and the content store; without them it logs and leaves
// the screen untouched. `newState` decides only whether the tutorial is cleared. The season's
// progress is not changed here, so a later StartSeason with `isResume` can pick it up.
void SeasonStart::StartEvent(const Data::Event& event, bool newState) {
    if (!_context._state || !_context._state->eventState || _context.StateManager == nullptr ||
        _context.DataManager == nullptr) {
        Engine::Log::Error("StartEvent: there is no event state to play");
        return;
    }
    Data::GameState& state = *_context._state;
    // 2. Event mode, its quest panel, its tabs and palette.
    _context.StateManager->inEvent = true;
    Run(_services.selectHomeTab);
    if (_services.showEventQuestView) _services.showEventQuestView(event);
    if (auto* button = _context.EventRatingButton.get()) button->node().SetActive(true);
    if (auto* button = _context.PhotosListButton.get()) button->node().SetActive(false);
    Run(_services.updateRewardsPresenter);
    // A colour that does not parse leaves those images as they are painted now.
    const auto paint = [](std::vector<UI::Ref<Engine::Image>>& images, const std::string& html) {
        const std::optional<Engine::Color> color = UI::ParseHtmlColor(html);
        if (!color) return;
        for (auto& ref : images) {
            if (auto* image = ref.get()) image->color = *color;
        }
    };
    paint(_context.lightColorable, event.LightColor);
    paint(_context.accentColorable, event.AccentColor);
    paint(_context.darkColorable, event.DarkColor);
    paint(_context.backgroundsColorable, event.BackgroundsColor);
    // 3. The season's offers, cards, header and blocks go.
    if (_services.swapEventPools) _services.swapEventPools(event);
    DestroyBlocks();
    DestroyHeader();
    if (newState) Run(_services.clearTutorial);
    // 5. Top bar in the event's money.
    if (auto* text = _context.dollarsCountText.get()) {
        text->SetText(Data::NumbersFormatter::Format(state.eventState->Currency));
    }
    if (auto* text = _context.hardCurrencyCountTitle.get()) {
        text->SetText(Data::NumbersFormatter::Format(Data::BigInt(state.hardCurrency)));
    }
    // 6.-7. The event's header (no boost until the state service is bound to the event) and blocks.
    const std::optional<std::string_view> bundle =
        event.MainBundle ? std::optional<std::string_view>(*event.MainBundle) : std::nullopt;
    MakeHeader(event.CoverPrefab, bundle);
    SetupHeader([] {});
    BuildTrendBlocks(event.SeasonSettings.trends, TrendMode::Event, &event);
    // 8. Tutorial and quests on the event's engine, the state service counting into it, the real boost.
    if (_services.setupEventQuests) _services.setupEventQuests(event);
    // `eventQuests` is read here, after setupEventQuests has run, so an engine created by that
    // step is the one bound.
    BindStateService(_services.eventQuests);
    // Second setup of the same header: the first gave it an empty boost action, this one puts the
    // real action in its place.
    SetupHeader(_services.openBuyBoosters);
    // 9. The event's currency icons, its launch recorded, then the same finish as a season start.
    const std::string_view pictures = bundle.value_or("base");
    if (auto* icon = _context.currencyIcon.get()) {
        if (const auto* sprite = Services::ResourcesManager::Load<Engine::Sprite>(event.CurrencyIcon, pictures)) {
            icon->sprite = sprite;
        }
    }
    if (auto* icon = _context.softIcon.get()) {
        if (const auto* sprite = Services::ResourcesManager::Load<Engine::Sprite>(event.SoftIcon, pictures)) {
            icon->sprite = sprite;
        }
    }
    state.eventState->Launched = true;
    _save(false);
    FinishStart();
    Run(_services.updateChats);
}

// Tries a template registered under `path`, then the asset in the bundle, then the plain header. A
// failure while building is logged and falls through to the plain one, so a bad event or season
// header does not stop the start. Without a content node there is no header at all, and
// SetupHeader copes with that.
void SeasonStart::MakeHeader(const std::string& path, std::optional<std::string_view> bundle) {
    DestroyHeader();
    Engine::Node* parent = _context.content.get();
    if (parent == nullptr) return;
    Engine::Scene& scene = parent->scene();
    Engine::Node* root = nullptr;
    try {
        if (!path.empty() && scene.templates().Has(path)) {
            root = &scene.templates().Instantiate(path, parent);
        } else if (!path.empty() && _context.ViewFactories != nullptr) {
            if (auto asset = Services::ResourcesManager::Load<Services::ViewTemplateAsset>(path, bundle)) {
                root = &_context.ViewFactories->Instantiate(*asset, scene, parent);
            }
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("The header '{}' could not be built: {}", path, e.what()));
        root = nullptr;
    }
    if (root != nullptr && root->GetComponent<UI::SeasonHeaderView>() == nullptr) {
        Engine::Log::Error(fmt::format("The template '{}' is not a season header", path));
        // Removed before the plain header is made, or the wrong node would stay in the content
        // beside it.
        root->Destroy();
        root = nullptr;
    }
    // Without a header of its own the screen takes the plain one, so the income and boost stay in view.
    if (root == nullptr) root = &scene.templates().Instantiate(UI::SeasonHeaderView::kTemplate, parent);
    // The header shares its parent with the trend blocks; index 0 keeps it ahead of them.
    root->SetSiblingIndex(0);
    _context._seasonHeader = root;
}

// Fills the current header and can be called again to change the boost action, as StartEvent does.
// It returns quietly when there is no header or the state service is not bound yet.
void SeasonStart::SetupHeader(std::function<void()> boostAction) {
    Engine::Node* node = _context._seasonHeader.get();
    auto* header = node != nullptr ? node->GetComponent<UI::SeasonHeaderView>() : nullptr;
    if (header == nullptr || _context.StateManager == nullptr || _context.DataManager == nullptr ||
        !_context.StateManager->IsBound()) {
        return;
    }
    // Wrapped because `openBuyBoosters` may be absent; the boost button then does nothing instead
    // of throwing.
    header->Setup(*_context.StateManager, *_context.DataManager, [boostAction = std::move(boostAction)] {
        if (boostAction) boostAction();
    });
    header->UpdateState();
}

// The common end of the three starts: refreshes the trends, hides the loading screen after a
// delay, resets the scroll position and starts the special offers.
void SeasonStart::FinishStart() {
    _updateTrends();
    // A start soon after another replaces the pending call: starts at 0 s and 0.3 s hide the
    // loading screen once, at 0.8 s.
    _scheduler.Cancel(_hideLoading);
    _hideLoading = _scheduler.Invoke(kHideLoadingDelaySeconds, [this] {
        _hideLoading = 0;
        Run(_hideLoadingScreen);
    });
    // The home screen's scrolling view holds the blocks' parent two levels down.
    if (auto* content = _context.content.get()) {
        Engine::Node* viewport = content->parent();
        Engine::Node* scroller = viewport != nullptr ? viewport->parent() : nullptr;
        if (auto* scroll = scroller != nullptr ? scroller->GetComponent<Engine::ScrollRect>() : nullptr) {
            scroll->SetNormalizedPosition({1, 1});
        }
    }
    Run(_services.updateRewardsPresenter);
    Run(_services.startSpecialOffers, true);
}

// Refills the messenger energy for a new season, under the older chat system only. The caller must
// have checked that there is a player state. An exception is logged and the season start goes on.
void SeasonStart::TopUpEnergy() {
    Data::GameState& state = *_context._state;
    if (_context._chatSettings.NewChatSystem || !state.MessengerState) return;
    const int maxEnergy = _context._chatSettings.MaxEnergy;
    try {
        // The popup gets the missing amount, so it comes before the refill: with a maximum of 20
        // and 14 left it shows 6. In season 1 the energy is set without a popup.
        if (state.currentSeason > 1 && state.MessengerState->Energy < maxEnergy) {
            Run(_services.presentEnergyTopUp, maxEnergy - state.MessengerState->Energy);
        }
        state.MessengerState->Energy = maxEnergy;
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("The season's energy top-up failed: {}", e.what()));
    }
}

// Does nothing unless messenger, content store, state service and player state are all there; the
// network client may be null and is passed on as it is. The address of `season` is handed over, so
// callers pass the context's own copy, never a temporary. The callbacks look up their services
// when they run, so a service filled in later is still used.
void SeasonStart::SetupMessenger(const Data::Season& season) {
    if (_context.MessengerManager == nullptr || _context.DataManager == nullptr || _context.StateManager == nullptr ||
        !_context._state) {
        return;
    }
    _context.MessengerManager->Setup(
        _context._allChatThreads, _context._allChatItems, &season, *_context._state, *_context.DataManager,
        *_context.StateManager, _context.DataManager->GetAllGirls(true, false),
        _context.DataManager->GetAllTrends(true, false), _context._chatSettings, _context.NetworkAPI,
        [this] { _save(false); }, [this] { Run(_services.openEnergyOffers); },
        [this](int girlId, int threadId, const std::vector<Data::ItemRequirement>& requirement,
               const std::vector<Data::ItemRequirement>& toBuy) {
            if (_services.buyMissingItems) _services.buyMissingItems(girlId, threadId, requirement, toBuy);
        });
}

// Reports a new season as a level start. An exception is logged, so a failed report cannot stop
// the season.
void SeasonStart::ReportLevelStart(const Data::Season& season) {
    if (!_services.analytics || !_context._state) return;
    try {
        const Data::GameState& state = *_context._state;
        const std::string number = std::to_string(state.currentSeason);
        std::vector<std::pair<std::string, std::string>> parameters{
            {"level_number", number}, {"level_count", number},         {"level_name", season.name},
            {"level_random", "0"},    {"game_mode", "common"},         {"ab_group", _context._playerGroup}};
        const auto& active = state.seasonState.actualQuests;
        // The report always carries three quests. With active quests 12 and 15 the ids are 12, 15
        // and 0, and the third name in the loop below is "none".
        for (size_t i = 0; i < 3; ++i) {
            const int id = i < active.size() ? active[i] : 0;
            parameters.emplace_back(fmt::format("task_id_{}", i + 1), std::to_string(id));
        }
        for (size_t i = 0; i < 3; ++i) {
            std::string name = "none";
            if (i < active.size() && _services.questTitle) name = QuestName(_services.questTitle(active[i]));
            parameters.emplace_back(fmt::format("task_name_{}", i + 1), name);
        }
        _services.analytics("level_start", std::move(parameters));
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("level_start was not reported: {}", e.what()));
    }
}

// Gives each ended event that lacks one a record of how it ended. The events' real end is not
// known here, so a record takes the time and season of this start, and the novice event figures as
// they stand now.
void SeasonStart::AddEndedEventRecords(Data::GameState& state) {
    if (!state.endedEvents || state.endedEvents->empty()) return;
    const auto record = [&state](int id) {
        Data::EndedEventState ended;
        ended.EventId = id;
        ended.EndTime = Data::DateTime::Now();
        ended.EndGameSeason = static_cast<int>(state.currentSeason);
        ended.EndStage = state.noviceEventStage;
        ended.EventSoft = state.noviceEventSoft;
        ended.EventSoftSpent = state.noviceEventSoftSpent;
        return ended;
    };
    // First run for this player: there is no list of records yet, so each id gets one.
    if (!state.endedEventStates) {
        state.endedEventStates.emplace();
        for (int id : *state.endedEvents) state.endedEventStates->push_back(record(id));
        return;
    }
    // Equal counts are taken to mean that no record is missing; the ids are not compared.
    if (state.endedEventStates->size() == state.endedEvents->size()) return;
    // Only the ended events without a record get one: appending one for every id would grow the list at
    // every start.
    std::set<int> recorded;
    for (const auto& ended : *state.endedEventStates) recorded.insert(ended.EventId);
    for (int id : *state.endedEvents) {
        // `insert` reports true only for an id not seen before. With ended events 3, 5 and 8 and
        // records for 3 and 5, just 8 is added, and a repeated id adds nothing more.
        if (recorded.insert(id).second) state.endedEventStates->push_back(record(id));
    }
}

// Replaces the blocks with one adapter, and where possible one view, for each listed trend that
// has a definition, saved progress and card state. Season mode reads the context's lists and the
// season state; event mode reads the event, its state and the state service. A trend that lacks
// one of these is skipped and the others are still built.
void SeasonStart::BuildTrendBlocks(const std::vector<Data::TrendSeason>& trends, TrendMode mode,
                                   const Data::Event* event) {
    const std::vector<Data::TrendSeason> list = trends;  // `trends` may live in what is rebuilt
    DestroyBlocks();
    // Recorded before the early return below, so a build that could not go ahead still leaves
    // behind what was asked for.
    _mode = mode;
    _builtTrends = list;
    _builtEventId = event != nullptr ? event->Id : 0;
    _footprint = CurrentFootprint();
    if (!_context._state || _context.StateManager == nullptr || _context.DataManager == nullptr) return;
    Data::GameState& state = *_context._state;
    const Data::DataManager& content = *_context.DataManager;
    Engine::Node* parent = _context.content.get();
    // Event mode needs the definition and the event state together. RebuildTrendBlocks empties the
    // list when one of them has gone, so event trends are not looked up among the season's.
    const bool eventMode = mode == TrendMode::Event && event != nullptr && state.eventState;
    for (const Data::TrendSeason& entry : list) {
        const int id = entry.trendId;
        const Data::BaseTrend* trend = eventMode ? content.Trend(id) : nullptr;
        if (!eventMode) {
            const auto found = std::find_if(_context._allTrends.begin(), _context._allTrends.end(),
                                            [id](const Data::BaseTrend& t) { return t.id == id; });
            trend = found != _context._allTrends.end() ? &*found : nullptr;
        }
        if (trend == nullptr) {
            if (!eventMode) {
                Engine::Log::Error(fmt::format(
                    "Content error: seasons.json: season {} lists trend {}, which no trend of trends.json has; "
                    "its block is skipped",
                    _context._currentSeason ? _context._currentSeason->id : 0, id));
            }
            continue;
        }
        Data::TrendSeasonState* progress =
            eventMode ? state.eventState->SeasonTrend(id) : state.seasonState.GetTrendById(id);
        Data::BaseTrendState* cards = eventMode ? _context.StateManager->Trend(id) : state.GetTrendById(id);
        // The adapter is given references to both, so neither may be null.
        if (progress == nullptr || cards == nullptr) {
            Engine::Log::Error(fmt::format("Trend {} has no saved progress or card state; its block is skipped", id));
            continue;
        }
        // Only the entry in the season definition outlives this call: bind the adapter to that one.
        const Data::TrendSeason* seasonObject = &entry;
        // `entry` belongs to the local copy, which dies at the end of this method. The same trend
        // is therefore looked up by id in the list that stays; the first match wins.
        const std::vector<Data::TrendSeason>& source =
            eventMode ? event->SeasonSettings.trends
                      : (_context._currentSeason ? _context._currentSeason->trends : list);
        for (const auto& candidate : source) {
            if (candidate.trendId == id) {
                seasonObject = &candidate;
                break;
            }
        }
        // Stays null without a content node or when the block cannot be built. The adapter is made
        // all the same, so the trend's logic does not depend on its view.
        UI::TrendView* view = nullptr;
        if (parent != nullptr) {
            try {
                view = &InstantiateTrendView(*trend, *parent);
                // Named after its template, whatever layout built it, so a script or a test finds it.
                const size_t slash = trend->Prefab.find_last_of('/');
                // Keeps the part after the last slash: "blocks/music" gives "music", and a path
                // without a slash is used whole.
                view->node().name = slash == std::string::npos ? trend->Prefab : trend->Prefab.substr(slash + 1);
            } catch (const std::exception& e) {
                Engine::Log::Error(fmt::format("Trend {} has no block: {}", id, e.what()));
            }
        }
        std::span<const Data::BaseGirl> girls =
            eventMode ? std::span<const Data::BaseGirl>(event->Girls) : std::span<const Data::BaseGirl>(_context._allGirls);
        // A span does not follow its vector: if the girl list reallocates, it points at the old
        // storage. CurrentFootprint watches these lists for that reason.
        std::span<Data::BaseGirlState> girlStates =
            eventMode ? std::span<Data::BaseGirlState>(state.eventState->Girls) : std::span<Data::BaseGirlState>(state.girls);
        auto adapter = std::make_unique<TrendAdapter>(*trend, *seasonObject, *progress, *cards, girls, girlStates,
                                                      state, *_context.StateManager, view);
        // The trend and girl records come from the content lists, replaced together with the store.
        adapter->Borrow(content.generation(), "the content store");
        const Data::StoreSettings& store = eventMode ? event->Store : content.StoreSettings();
        // Buying followers for adverts needs both the store's permission and season 2 or later, in
        // an event too.
        adapter->canBuyFollowersForAds = state.currentSeason >= 2 && store.CanBuyFollowersForAds;
        // Taken before the move, which leaves `adapter` null. The reference stays good as the
        // vector grows, since the vector holds pointers and not the adapters themselves.
        TrendAdapter& bound = *adapter;
        _context.adapters.push_back(std::move(adapter));
        // Added even when the view is null, so that both lists keep the same order and length.
        _context.trendViews.emplace_back(view);
        if (view != nullptr && _actions != nullptr) _actions->Bind(bound, *view, mode, eventMode ? event : nullptr);
    }
}

// Returns a block or throws, never null; BuildTrendBlocks catches the exception and carries on
// without a view. The plain layout is also used when the asset exists but there are no view
// factories.
UI::TrendView& SeasonStart::InstantiateTrendView(const Data::BaseTrend& trend, Engine::Node& parent) {
    Engine::Scene& scene = parent.scene();
    // A template of that path registered in code (tests, the desktop's own layouts) comes first; otherwise the
    // trend's bundle names the factory and its parameters.
    if (scene.templates().Has(trend.Prefab)) {
        return scene.templates().Instantiate<UI::TrendView>(trend.Prefab, &parent);
    }
    auto asset = Services::ResourcesManager::Load<Services::ViewTemplateAsset>(trend.Prefab, trend.Bundle);
    if (asset && _context.ViewFactories != nullptr) {
        Engine::Node& root = _context.ViewFactories->Instantiate(*asset, scene, &parent);
        if (auto* view = root.GetComponent<UI::TrendView>()) return *view;
        // Destroyed before the throw, or a node without a trend view would stay among the blocks.
        root.Destroy();
        throw std::logic_error("the template '" + trend.Prefab + "' is not a trend block");
    }
    // No bundle holds it: the layout chosen for that path, so the season stays playable.
    return scene.templates().Instantiate<UI::TrendView>(
        UI::TrendView::LayoutPath(UI::TrendView::LayoutFor(trend.Prefab, 0)), &parent);
}

// Builds the same blocks again in the same mode. A season uses the recorded list; an event uses
// its current definition, so changed trends are picked up.
void SeasonStart::RebuildTrendBlocks() {
    std::vector<Data::TrendSeason> trends = _builtTrends;
    const Data::Event* event = nullptr;
    if (_mode == TrendMode::Event && !(_context._state && _context._state->eventState)) {
        // The event ended under its blocks: none until the game leaves the event mode.
        trends.clear();
    } else if (_mode == TrendMode::Event && _builtEventId != 0) {
        // Looked up again: content loaded since may have replaced the definition the blocks were built on.
        event = _context.DataManager != nullptr ? _context.DataManager->Event(_builtEventId) : nullptr;
        if (event != nullptr) {
            trends = event->SeasonSettings.trends;
        } else {
            Engine::Log::Error(fmt::format("The event {} of the trend blocks is no longer in the content; no blocks",
                                           _builtEventId));
            trends.clear();
        }
    }
    BuildTrendBlocks(trends, _mode, event);
    _builtEventId = event != nullptr ? event->Id : _builtEventId;
    _updateTrends();
}

// Says what moved under the adapters, or returns an empty string when they are up to date. The
// adapters are asked first, as they know the content generation they were built on; the state's
// lists are compared after that.
std::string SeasonStart::StaleReason() const {
    // Both must be empty to mean that nothing was built. If every listed trend was skipped there
    // are no adapters, but the list remains, so a later change of the state can still bring the
    // blocks in.
    if (_context.adapters.empty() && _builtTrends.empty()) return {};
    for (const auto& adapter : _context.adapters) {
        // Copied into a string, because the reason is still needed for the log after the rebuild
        // has destroyed the adapter.
        if (const std::string_view moved = adapter->StaleReason(); !moved.empty()) return std::string(moved);
    }
    if (!(CurrentFootprint() == _footprint)) return "the card and trend lists";
    return {};
}

// Does the rebuild when something has moved and tells the caller whether it did. Any adapter or
// view pointer held from before a true result is no longer valid.
bool SeasonStart::RebuildIfStale() {
    const std::string reason = StaleReason();
    if (reason.empty()) return false;
    // Counted now, since the rebuild replaces the list.
    const size_t count = _context.adapters.size();
    RebuildTrendBlocks();
    Engine::Log::Info(fmt::format("Rebuilt the {} trend blocks and adapters ({} before, {} now): {} they read had "
                                  "changed under them",
                                  _mode == TrendMode::Event ? "event" : "season", count, _context.adapters.size(),
                                  reason));
    return true;
}

// Notes where the lists used by the adapters lie and how long they are. Addresses alone would miss
// a list that grows within its capacity: 40 girls becoming 41 can keep the same address. Values
// changed in place do not show, and need not, as the adapters read them through their references.
SeasonStart::Footprint SeasonStart::CurrentFootprint() const {
    Footprint print;
    if (!_context._state) return print;
    const Data::GameState& state = *_context._state;
    print.state = &state;
    print.girls = state.girls.data();
    print.girlCount = state.girls.size();
    print.trends = state.trends.data();
    print.trendCount = state.trends.size();
    print.seasonTrends = state.seasonState.trends.data();
    print.seasonTrendCount = state.seasonState.trends.size();
    // Without an event state these fields keep their defaults, so an event state with entries that
    // comes or goes counts as a change.
    if (state.eventState) {
        print.eventGirls = state.eventState->Girls.data();
        print.eventGirlCount = state.eventState->Girls.size();
        print.eventTrends = state.eventState->SeasonTrends.data();
        print.eventTrendCount = state.eventState->SeasonTrends.size();
    }
    return print;
}

// Asks without rebuilding; RebuildIfStale is the call that acts on the answer.
bool SeasonStart::AdaptersAreStale() const { return !StaleReason().empty(); }

}  // namespace Game
