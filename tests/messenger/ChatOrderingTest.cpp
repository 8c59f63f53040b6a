// The order of chat groups (open first, cheapest to go on, the tutorial girl's among equals) and whether a
// conversation can go on with the energy at hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessengerFixture.h"
#include "messenger/ChatOrdering.h"

namespace MessengerTest {
namespace {

using ChatOrdering = MessengerFixture;

TEST_F(ChatOrdering, ContinuationCostsOfTheSampleGroups) {
    Build(true);
    Start();
    EXPECT_EQ(Managers::ContinuationCost(nullptr, *engine), 0);
    EXPECT_EQ(Managers::ContinuationCost(&Group("729481471"), *engine), 2500);  // nothing delivered yet
    DeliverAll();
    // Open questions of the tutorial girl's first thread: 1 + 1 + 0 (the chest answer is free).
    EXPECT_EQ(Managers::ContinuationCost(&Group("729481471"), *engine), 2);
    EXPECT_EQ(Managers::ContinuationCost(&Group("101"), *engine), 1);
    engine->SelectAnswer(Managers::AnswerWrapper("101", 1003, 100301, 1));
    DeliverAll();
    // Lily's last delivered question has an answer needing a rose.
    EXPECT_EQ(Managers::ContinuationCost(&Group("101"), *engine), 2000);
}

TEST_F(ChatOrdering, OpenGroupsFirstThenCheapestThenTheTutorialGirl) {
    for (const int lilyCost : {1, 2}) {
        SCOPED_TRACE(lilyCost);
        Build(true, [lilyCost](Data::ContentFiles& files) {
            for (auto& answer : files.chatThreads[2].Messages[0].Answers) answer.EnergyCost = lilyCost;
        });
        Start();
        DeliverAll();
        const std::vector<std::string> order = Managers::OrderedGroupIds(*engine, *state, *content);
        const std::vector<std::string> first =
            lilyCost == 1 ? std::vector<std::string>{"101", "729481471"} : std::vector<std::string>{"729481471", "101"};
        // Then the group chat (its girl is owned, nothing delivered), then the girls not owned, as offered.
        std::vector<std::string> expected = first;
        for (const char* id : {"101-102", "106448660", "102", "103", "106"}) expected.emplace_back(id);
        EXPECT_EQ(order, expected);
    }
}

TEST_F(ChatOrdering, AConversationCanGoOnWhenTheCheapestAnswerOfAnOpenQuestionIsAffordable) {
    Build(true);
    Start();
    EXPECT_FALSE(Managers::CanContinueConversation(*engine, *state, 20));  // nothing delivered
    DeliverAll();
    EXPECT_TRUE(Managers::CanContinueConversation(*engine, *state, 1));
    EXPECT_FALSE(Managers::CanContinueConversation(*engine, *state, 0));

    engine->SelectAnswer(Managers::AnswerWrapper("729481471", 1001, 100101, 1));
    engine->SelectAnswer(Managers::AnswerWrapper("101", 1003, 100301, 1));
    DeliverAll();
    engine->SelectAnswer(Managers::AnswerWrapper("729481471", 1001, 100102, 1));
    DeliverAll();
    // Left: the tutorial girl's free chest question and Lily's question with a free item answer.
    EXPECT_FALSE(Managers::CanContinueConversation(*engine, *state, 20));
}

}  // namespace
}  // namespace MessengerTest
