/** @file SampleSeasonTest.cpp Season 1 of the sample content: its quests come in and its tutorial plays
 * through to the step that lets trends start. */
#include <gtest/gtest.h>

#include <algorithm>

#include "ProgressionFixture.h"
#include "model/content/ContentFiles.h"
#include "platform/scene/Scene.h"
#include "progression/TutorialManager.h"

namespace {

/** Every target is shown and every popup answers at once when tapped by the test. */
struct TapEverything : Managers::ITutorialScreen {
    // Holds a reference to a node created in the scene, so the scene has to outlive this object;
    // the test declares it first.
    explicit TapEverything(Engine::Scene& scene) : target(scene.CreateNode("Target")) {}
    bool IsRewardPopupShown() const override { return false; }
    PopupId PresentMessage(const UI::TutorialMessagePopupInitialisingData& data) override { return Keep(data.OnClick, "message " + data.Message); }
    bool SetupMessage(PopupId, const UI::TutorialMessagePopupInitialisingData& data) override {
        Keep(data.OnClick, "message " + data.Message);
        return true;
    }
    void HideMessage(PopupId, std::function<void()> onHidden) override { onHidden(); }
    PopupId PresentHighlight(const UI::TutorialHighlighterPopupInitialisingData& data, const std::string& title, bool) override {
        return Keep(data.OnClick, "highlight " + title);
    }
    PopupId PresentQuestsHighlight(const UI::TutorialQuestHighlighterPopupInitialisingData& data) override {
        return Keep(data.OnClick, "quests");
    }
    void DismissSpecific(PopupId) override {}
    void RemoveHighlights() override {}
    void DismissTop() override {}
    void RemoveNotifications() override {}
    // The same node answers for every button, so no step is held up by a missing target.
    Engine::Node* FindTarget(Data::ButtonType, int) override { return &target; }
    std::vector<Engine::Node*> Dependencies(Engine::Node&) override { return {}; }
    void BringIntoView(Data::ButtonType, Engine::Node&) override {}

    // Remembers the newest tap handler, replacing any earlier one, and logs what was shown. The id
    // is the log's length after the push, so the first popup gets 1 and no two share an id.
    PopupId Keep(std::function<void()> onClick, std::string what) {
        pending = std::move(onClick);
        shown.push_back(std::move(what));
        return shown.size();
    }

    Engine::Node& target;
    // Empty means there is nothing to tap; the test's loop relies on this to know when to stop.
    std::function<void()> pending;
    std::vector<std::string> shown;
};

TEST(SampleSeason, SeasonOneQuestsAndTutorialPlayThroughToTheFirstTrendStart) {
    Engine::LogCapture log;
    Engine::ScopedClock clock;
    // A fixed seed keeps the random draws the same from run to run.
    Engine::ScopedRandom random(3);
    Engine::Scheduler scheduler;
    Engine::Scene scene(scheduler);
    // Reads the content folder from the source tree, so editing the sample content can change what
    // this test sees.
    auto loaded = Data::LoadContentFolder(std::string(TRENDSETTERS_SOURCE_DIR) + "/content");
    ASSERT_TRUE(loaded.Ok());
    Data::DataManager content(std::move(loaded.files));
    Data::GameState state(*content.Season(), content.AllTrends(), content.AllGirls());
    state.currentSeason = 1;
    Managers::QuestsManager quests(scheduler);
    Managers::StateManager stateManager;
    stateManager.Setup(state, content.AllQuests(), quests, content, [] {});
    auto adapters = Game::BuildSeasonAdapters(content, *content.Season(), state, stateManager);
    TapEverything screen(scene);
    Managers::TutorialManager tutorial(scheduler);
    std::vector<int> scrolled;
    tutorial.onScrollToTrend = [&](int trendId) { scrolled.push_back(trendId); };
    // Comes before `quests.Setup`, so the tutorial is already listening when the first quests come
    // in. The null stands where the records test passes its network API.
    tutorial.Setup(content, stateManager, quests, screen, nullptr);
    quests.Setup(content, stateManager, *content.Season(), &adapters);

    const auto& active = state.seasonState.actualQuests;
    ASSERT_EQ(active.size(), 3u);
    EXPECT_NE(std::find(active.begin(), active.end(), 21230), active.end());

    // Tap whatever the tutorial shows until it has nothing more to say.
    for (int i = 0; i < 40 && (screen.pending || !tutorial.Queue2().empty()); ++i) {
        // Each turn gives the tutorial half a second to show its next popup. The limit of 40
        // turns, 20 seconds of scheduler time, makes a tutorial that never finishes fail the
        // checks below instead of hanging.
        scheduler.RunFor(0.5);
        // The handler is taken out before it is called, because the tap may present the next popup
        // at once. Clearing `pending` after the call would throw that new handler away.
        if (auto tap = std::exchange(screen.pending, nullptr)) tap();
    }
    const auto& done = *state.tutorialCaches;
    EXPECT_NE(std::find_if(done.begin(), done.end(), [](const auto& c) { return c.stepId == 200 && c.actionIndex == 6; }),
              done.end());  // the trend cards wait for this pair
    // Comparing the whole vector also proves that the tutorial asked for just one scroll.
    EXPECT_EQ(scrolled, (std::vector<int>{201}));
    EXPECT_EQ(screen.shown.front(), "message tutorial_200_0");
}

}  // namespace
