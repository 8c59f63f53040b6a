/** @file RecordsTest.cpp Tutorial and quest records reaching the development backend on loopback. */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LoopbackBackend.h"
#include "ProgressionFixture.h"
#include "progression/QuestRecords.h"
#include "progression/TutorialManager.h"

namespace {

/** Accepts every popup and shows no target: enough for messages. */
struct MessagesOnly : Managers::ITutorialScreen {
    // Every answer in this double is immediate and fixed: no reward popup blocks the tutorial, and
    // the popup ids 1, 2 and 3 differ by kind, so a message is not mistaken for a highlight.
    bool IsRewardPopupShown() const override { return false; }
    PopupId PresentMessage(const UI::TutorialMessagePopupInitialisingData& data) override {
        onClick = data.OnClick;
        return 1;
    }
    bool SetupMessage(PopupId, const UI::TutorialMessagePopupInitialisingData& data) override {
        onClick = data.OnClick;
        return true;
    }
    // The callback runs inside the call, so whatever waits for the message to close continues
    // without another frame.
    void HideMessage(PopupId, std::function<void()> onHidden) override { onHidden(); }
    PopupId PresentHighlight(const UI::TutorialHighlighterPopupInitialisingData&, const std::string&, bool) override { return 2; }
    PopupId PresentQuestsHighlight(const UI::TutorialQuestHighlighterPopupInitialisingData&) override { return 3; }
    void DismissSpecific(PopupId) override {}
    void RemoveHighlights() override {}
    void DismissTop() override {}
    void RemoveNotifications() override {}
    Engine::Node* FindTarget(Data::ButtonType, int) override { return nullptr; }
    std::vector<Engine::Node*> Dependencies(Engine::Node&) override { return {}; }
    void BringIntoView(Data::ButtonType, Engine::Node&) override {}

    // The tap handler of the latest message. It stays empty until a message is presented or set
    // up, so a test must check it before calling it.
    std::function<void()> onClick;
};

class RecordsTest : public ProgressionTest::ProgressionFixture {
public:
    ProgressionTest::LoopbackBackend backend{scheduler};
    // Reads `backend`, so it must stay declared after it: members are initialised in declaration
    // order.
    Network::NetworkAPI* api = backend.api.get();
    std::vector<nlohmann::json> Stored(size_t count) { return backend.Stored(count); }
};

TEST_F(RecordsTest, TutorialStepsAndFulfilledQuestsReachTheBackend) {
    quests = {ProgressionTest::MakeQuest(7, Data::QuestType::CollectMoneyNTimes, 1)};
    // Quest 7 is the first entry of the second line, which gives the record below its quest_line
    // 2, label "middle" and quest_index 1.
    season.quests2 = std::vector<int>{7};
    Data::TutorialStep step;
    step.Id = 300;
    step.QuestId = 7;
    // Ties the step to the finished quest, so its message is expected only after the counter
    // reaches the goal of 1.
    step.QuestStatus = Data::QuestStatus::ended;
    Data::TutorialAction message;
    // The text key says 200 while the step's id is 300; the record must carry 300 and action index
    // 0, taken from the step and not from the key.
    message.message = "tutorial_200_0";
    step.Actions = {message};
    tutorial = {step};
    Build();

    MessagesOnly screen;
    Managers::TutorialManager tutorialManager(scheduler);
    tutorialManager.Setup(*content, stateManager, engine, screen, api);
    auto logFulfilled = engine.onQuestFulfilled.Subscribe(
        [&](int questId) { Managers::LogSeasonQuestFulfilled(*api, *content, state, questId); });
    // The tutorial and the fulfilment listener are attached before this, so nothing the quest
    // engine announces from its start can pass them by.
    SetupEngine();
    engine.IncreaseQuestCounter(Data::QuestType::CollectMoneyNTimes, 1, Data::CurrencyType::dollars);
    engine.UpdateQuests();
    // Gives the tutorial time to present its message, which is what fills `onClick`.
    scheduler.RunFor(0.5);
    ASSERT_TRUE(screen.onClick);
    screen.onClick();

    const auto records = Stored(2);
    ASSERT_EQ(records.size(), 2u);
    // The order is fixed by the flow: the quest is fulfilled before the message can be tapped, so
    // its record comes first.
    const auto& quest = records[0];
    EXPECT_EQ(quest["name"], "quest_complete");
    EXPECT_EQ(quest["data"]["quest_id"], 7);
    EXPECT_EQ(quest["data"]["season"], 1);
    EXPECT_EQ(quest["data"]["quest_line"], 2);
    EXPECT_EQ(quest["data"]["line_label"], "middle");
    EXPECT_EQ(quest["data"]["quest_index"], 1);
    EXPECT_EQ(quest["data"]["is_novice_event"], false);
    EXPECT_EQ(quest["resources"]["season"], 1);
    const auto& tutorialStep = records[1];
    EXPECT_EQ(tutorialStep["name"], "tutorial_step_complete");
    EXPECT_EQ(tutorialStep["data"], (nlohmann::json{{"tutorial_step", 300}, {"tutorial_action", 0}}));
    EXPECT_EQ(state.tutorialCaches->size(), 1u);
}

TEST(QuestRecords, LinePlaceNamesTheLineAndOneBasedPosition) {
    Data::Season season;
    season.quests = {1, 2};
    season.quests2 = std::vector<int>{5};
    season.quests3 = std::vector<int>{8, 9, 2};
    const auto place = Managers::FindQuestLine(&season, 9);
    EXPECT_EQ(place.line, 3);
    EXPECT_EQ(place.label, "right");
    EXPECT_EQ(place.position, 2);
    EXPECT_EQ(Managers::FindQuestLine(&season, 2).label, "left");  // the first line holding it
    EXPECT_EQ(Managers::FindQuestLine(&season, 4).label, "none");
    EXPECT_EQ(Managers::FindQuestLine(nullptr, 1).line, 0);
}

}  // namespace
