/** @file EventsFixture.h A season with two timed events, a popup stack with every view, and the timed-event
 * service bound to recording hooks. */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProgressionFixture.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "progression/EventViews.h"
#include "progression/ProgressionViews.h"
#include "progression/RatingAdapter.h"
#include "progression/TimedEvents.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Design.h"
#include "ui/popups/PopupManager.h"

namespace ProgressionTest {

// Supplies a season with two timed events whose outcomes a test can predict. Small builders fill
// conditions, bots and leagues; the fixture's constructor lays out the scene and fills the content
// records but creates no service. BuildEvents then makes the content store and the TimedEvents
// service, so a test changes the definitions before that call and the game state after it. The
// service reaches the fixture's members through getters, and its hooks record what was asked for
// in vectors and counters instead of doing the real work.
inline Data::Condition Plain(int id, Data::ConditionType type, Data::CompareObjectType object, int value,
                             int objectId = 0) {
    Data::Condition condition;
    condition.Id = id;
    condition.Type = type;
    condition.CompareObjectType = object;
    condition.CompareValue = value;
    condition.ObjectId = objectId;
    return condition;
}

// Speeds and steps are neighbouring arguments of the same type, so a swapped pair compiles without
// notice; the order is start before maximum and smallest before largest.
inline Data::BotSettings Bot(int id, int startSpeed, int maxSpeed, float minStep, float maxStep, int duration) {
    Data::BotSettings settings;
    settings.Id = id;
    settings.StartSpeed = startSpeed;
    settings.MaxSpeed = maxSpeed;
    settings.MinSpeedStep = minStep;
    settings.MaxSpeedStep = maxStep;
    settings.SpeedUpDuration = duration;
    return settings;
}

// Both places are inclusive: 1 to 1 is first place alone, and 2 to 3 covers two places. The enum
// is written ::League because this function's name hides it inside the namespace.
inline Data::RatingLeague League(::League league, int minPlace, int maxPlace, std::vector<Data::RatingReward> rewards) {
    Data::RatingLeague result;
    result.League = league;
    result.MinPlace = minPlace;
    result.MaxPlace = maxPlace;
    result.Rewards = std::move(rewards);
    return result;
}

/**
 * Events 77 "Beach" (starts from season 1 on: condition 1) and 78 "Neon" (starts once quest 1 is complete:
 * condition 3; announced from season 1: condition 2). Each lasts an hour, with milestones at 100, 200 and
 * 300 of its currency, three bots and two leagues. The event button and the popup stack live in a scene.
 */
class EventsFixture : public ProgressionFixture {
public:
    EventsFixture() {
        canvas = &UI::CreateScreenCanvas(scene, "Canvas");
        popupManager = &scene.CreateNode("Popups", canvas).AddComponent<UI::PopupManager>();
        auto& area = popupManager->rectTransform();
        // Anchors at opposite corners with a zero size difference make the popup area fill the
        // canvas at whatever size it has.
        area.anchorMin = {0, 0};
        area.anchorMax = {1, 1};
        area.sizeDelta = {0, 0};
        // The texts already exist here, since the base fixture's constructor runs first.
        popupManager->SetLocalizationManager(localization.get());
        UI::RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
        UI::RegisterProgressionViews(scene.templates(), popupManager->PrefabsManager);
        // Instantiated after the two registration calls, because a template has to be registered
        // before it can be created by name.
        button = &scene.templates().Instantiate<UI::SwitchToEventButton>(UI::SwitchToEventButton::kTemplate, canvas);
        // Starts hidden, so a button found active later was switched on by the code under test.
        button->node().SetActive(false);

        quests = {MakeQuest(1, Data::QuestType::CollectMoneyNTimes, 1)};
        season.quests = {1};
        // The comparison is strictly greater than 0: season 1 passes at once (1 > 0), while the
        // completed quests pass only after the first one is done (0 > 0 fails, 1 > 0 holds).
        conditions = {Plain(1, Data::ConditionType::GeatherThan, Data::CompareObjectType::Season, 0),
                      Plain(2, Data::ConditionType::GeatherThan, Data::CompareObjectType::Season, 0),
                      Plain(3, Data::ConditionType::GeatherThan, Data::CompareObjectType::QuestsComplete, 0)};
        eventDefinitions = std::vector<Data::Event>{MakeEvent(77, "Beach", {1}, {}), MakeEvent(78, "Neon", {3}, {2})};
    }

    // Every id is derived from the event's own, so the two events share none: 77 gives trend 771,
    // girl 772 and season 7700, and 78 gives 781, 782 and 7800. They also stay clear of the ids
    // the base season uses.
    Data::Event MakeEvent(int id, const std::string& name, std::vector<int> start, std::vector<int> promo) {
        Data::Event event;
        event.Id = id;
        event.Name = name;
        event.Duration = 3600;
        event.AccentColor = "#00ACC1";
        event.LightColor = "#B2EBF2";
        event.ConditionsToStart = std::move(start);
        event.ConditionsForPromo = std::move(promo);
        event.PromoSubtitle = "promo_subtitle_" + std::to_string(id);
        event.PromoIconText = "promo_icon_" + std::to_string(id);
        const int trendId = id * 10 + 1;
        const int girlId = id * 10 + 2;
        event.Trends = {MakeTrend(trendId, "trend_" + std::to_string(trendId), {girlId})};
        event.Girls = {MakeGirl(girlId, "girl_" + std::to_string(girlId))};
        event.SeasonSettings.id = id * 100;
        event.SeasonSettings.name = "season_" + name;
        event.SeasonSettings.startDollars = 100;
        // The start lists, the trend setting below and the records above must name the same ids,
        // or the event's season would refer to a trend or girl that does not exist.
        event.SeasonSettings.StartTrensIds = {trendId};
        event.SeasonSettings.StartGirlsIds = {girlId};
        event.SeasonSettings.trends = {MakeTrendSeason(trendId, girlId)};
        for (int goal : {100, 200, 300}) {
            Data::EventStep step;
            step.CurrencyGoal = goal;
            // The reward is a tenth of the goal, so 100, 200 and 300 pay 10, 20 and 30, and a
            // granted amount tells which milestone it came from.
            step.Rewards = {MakeReward(Data::ObjectType::Martini, static_cast<uint32_t>(goal / 10))};
            event.Steps.push_back(step);
        }
        event.Bots.Names = {"Ann", "Bea", "Cid"};
        // The third bot starts at its maximum of 2000 with steps of 1.0, so its speed has no room
        // to change; the other two can grow.
        event.Bots.Settings = {Bot(1, 5, 900, 1.1f, 1.2f, 600), Bot(2, 50, 5000, 1.1f, 1.2f, 600),
                               Bot(3, 2000, 2000, 1.0f, 1.0f, 600)};
        // With three bots and the player there are four places, and the leagues cover three, so
        // last place earns nothing.
        event.RatingLeagues = {
            League(::League::Gold, 1, 1, {Data::RatingReward{Data::ObjectType::HardCurrency, 0, 50}}),
            League(::League::Silver, 2, 3, {Data::RatingReward{Data::ObjectType::Martini, 0, 20}})};
        return event;
    }

    /** Builds the content and binds the timed-event service. */
    void BuildEvents() {
        // Comes first because the content, state and adapters that the getters below return are
        // created here. The getters look the members up when called, so they do not hold on to an
        // older content store.
        Build();
        Managers::TimedEvents::Context context;
        context.state = [this] { return &state; };
        context.content = [this] { return content.get(); };
        context.stateManager = [this] { return &stateManager; };
        // The service runs without a backend, so these tests need no server.
        context.backend = [] { return nullptr; };
        context.popups = [this] { return popupManager; };
        context.button = [this] { return button; };
        context.texts = [this] { return localization.get(); };
        context.adapters = [this] { return &adapters; };
        context.playerGroup = [] { return std::string("a"); };
        // The explicit return type matters: it hands out a reference, so the service can write to
        // the fixture's field and not to a copy.
        context.eventToStart = [this]() -> int32_t& { return eventToStart; };
        Managers::TimedEvents::Hooks hooks;
        hooks.save = [this](bool forced) { saveCalls.push_back(forced); };
        // Also clears inEvent, so code that runs afterwards sees the season again. The
        // switchToEvent hook only records, which leaves setting the flag to the test.
        hooks.leaveEvent = [this] {
            ++leaves;
            stateManager.inEvent = false;
        };
        hooks.switchToEvent = [this](const Data::Event& event) { switches.push_back(event.Id); };
        // Records the reward and then completes within the same call, so a chain of rewards goes
        // through without running the scheduler. An empty completion is allowed.
        hooks.processReward = [this](const Data::Reward& reward, std::function<void()> completion, bool) {
            granted.push_back(reward);
            if (completion) completion();
        };
        // Keeps the names and drops the parameters; Count works on this list.
        hooks.analytics = [this](const std::string& name, const nlohmann::ordered_json&) { analytics.push_back(name); };
        events = std::make_unique<Managers::TimedEvents>(scheduler, std::move(context), std::move(hooks));
    }

    // Needs BuildEvents to have run and an id that the content knows, since the result is
    // dereferenced directly.
    const Data::Event& EventDef(int id) const { return *content->Event(id); }
    UI::EventPopup* OpenPopup() const { return popupManager->FindOpen<UI::EventPopup>(); }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(analytics.begin(), analytics.end(), name));
    }

    Engine::Scene scene{scheduler};
    Engine::Node* canvas = nullptr;
    UI::PopupManager* popupManager = nullptr;
    UI::SwitchToEventButton* button = nullptr;
    // Declared after the scene, so it is destroyed before the scene and the popups and button that
    // its getters point to.
    std::unique_ptr<Managers::TimedEvents> events;
    int32_t eventToStart = 0;
    std::vector<bool> saveCalls;
    int leaves = 0;
    std::vector<int> switches;
    std::vector<Data::Reward> granted;
    std::vector<std::string> analytics;
};

}  // namespace ProgressionTest
