// Which threads each chat group offers, in both chat systems, and what UpdateChats queues.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MessengerFixture.h"

namespace MessengerTest {
namespace {

// Compares two results of a refresh: the groups in GroupedThreads, which are offered, and the
// message queue, which shows the threads that really opened. The ids are returned in the
// container's own order, and the expected lists rely on it. Tests build a game, adjust its state,
// run Start, and call UpdateChats after later changes, since changing the state alone opens
// nothing. No test here delivers messages, so the queue keeps what Start put in and newly opened
// threads add to its end.
std::vector<std::string> OfferedGroups(const Managers::MessengerManager& engine) {
    std::vector<std::string> ids;
    for (const auto& [id, threads] : engine.GroupedThreads) ids.push_back(id);
    return ids;
}

using UpdateChats = MessengerFixture;

TEST_F(UpdateChats, NewGameMakesTheMessengerStateAndOpensTheFirstThreads) {
    for (const bool newSystem : {false, true}) {
        SCOPED_TRACE(newSystem ? "new system" : "old system");
        Build(newSystem);
        // The messenger state does not exist before Start, so Messenger() must not be called until
        // then.
        ASSERT_FALSE(state->MessengerState);
        // The counter outlives the first pass of the loop, which has already saved once.
        saves = 0;
        Start();
        ASSERT_TRUE(state->MessengerState);
        EXPECT_EQ(Messenger().Energy, content->ChatSettings().MaxEnergy);
        EXPECT_EQ(Messenger().MemorySlotsCount, content->ChatSettings().DefaultMemorySlotsCount);
        EXPECT_FALSE(Messenger().EnergyAdsCache);
        EXPECT_EQ(saves, 1);
        if (newSystem) {
            // Girls not owned yet are offered but queue nothing; the group chat is blocked by its conditions
            // in its own season; event threads need their event.
            EXPECT_EQ(OfferedGroups(*engine), (std::vector<std::string>{"729481471", "101", "106448660", "102",
                                                                       "103", "106", "101-102"}));
        } else {
            // Girls who are not owned yet are left out here altogether, where the new system lists
            // them without queueing anything.
            EXPECT_EQ(OfferedGroups(*engine), (std::vector<std::string>{"729481471", "101"}));
        }
        // Up to the first question of each open thread; the chat states wait empty until delivery.
        EXPECT_EQ(Queued(), (std::vector<int>{100101, 100301}));
        // A group shows as typing while a message of it waits in the queue; the chat counts as
        // started although its message list is still empty.
        EXPECT_TRUE(Group("729481471").IsTyping);
        EXPECT_TRUE(Chat("729481471", 1001).IsStarted);
        EXPECT_TRUE(Chat("729481471", 1001).Messages.empty());
        if (newSystem) {
            EXPECT_FALSE(Group("106448660").IsTyping);
        }
    }
}

TEST_F(UpdateChats, RefreshingAgainQueuesNothingTwice) {
    Build(true);
    Start();
    // Nothing was delivered since Start, so the refresh meets threads whose messages are still
    // waiting and must not add them again.
    engine->UpdateChats();
    engine->UpdateChats();
    EXPECT_EQ(Queued(), (std::vector<int>{100101, 100301}));
}

TEST_F(UpdateChats, UnlockingAGirlOpensHerThread) {
    for (const bool newSystem : {false, true}) {
        SCOPED_TRACE(newSystem ? "new system" : "old system");
        Build(newSystem);
        Start();
        // Done after Start, so that opening the thread is the work of the refresh alone.
        Unlock(106448660);
        engine->UpdateChats();
        // Old system: the girl's thread is offered once she is owned too, by her season.
        EXPECT_TRUE(engine->GroupedThreads.Contains("106448660"));
        EXPECT_EQ(Queued(), (std::vector<int>{100101, 100301, 100401}));
    }
}

TEST_F(UpdateChats, OldSystemGroupChatWaitsForItsConditions) {
    Build(false);
    Start();
    EXPECT_FALSE(engine->GroupedThreads.Contains("101-102"));
    // Condition 602: some girl above level 1.
    state->GetGirlById(101)->Level = 2;
    // The raised level takes effect only with this refresh. The new message is looked for at the
    // back, behind the two queued by Start.
    engine->UpdateChats();
    EXPECT_TRUE(engine->GroupedThreads.Contains("101-102"));
    EXPECT_EQ(Queued().back(), 101201);
}

TEST_F(UpdateChats, DynamicSeasonThreadStartsNextSeasonInTheOldSystemAndAtOnceInTheNew) {
    for (const bool newSystem : {false, true}) {
        SCOPED_TRACE(newSystem ? "new system" : "old system");
        Build(newSystem);
        Unlock(106);
        state->currentSeason = 3;
        Start();
        Data::ChatState& chat = Chat("106", 1009);
        // Entered in season 3, the thread gets 3 + 1 = 4 as its start in the old system and 3 in
        // the new one, where it therefore starts at once.
        EXPECT_EQ(chat.StartSeason, newSystem ? 3 : 4);
        EXPECT_EQ(chat.IsStarted, newSystem);
        const auto queued = Queued();
        // Searches for the one message, because the other open threads have theirs in the same
        // queue.
        const bool niki = std::find(queued.begin(), queued.end(), 100901) != queued.end();
        EXPECT_EQ(niki, newSystem);
        if (!newSystem) {
            state->currentSeason = 4;
            engine->UpdateChats();
            // Looks the chat up again, so the check does not depend on the earlier reference
            // staying valid across the refresh.
            EXPECT_TRUE(Chat("106", 1009).IsStarted);
            EXPECT_EQ(Queued().back(), 100901);
        }
    }
}

TEST_F(UpdateChats, EventThreadsOpenFromTheirStepWhileTheEventRunsAndStayAfterItEnded) {
    for (const bool newSystem : {false, true}) {
        SCOPED_TRACE(newSystem ? "new system" : "old system");
        Build(newSystem);
        // Fetched anew in each pass, since Build replaces the content it belongs to.
        const Data::Event& beach = *content->Event(712825824);
        Start();
        EXPECT_FALSE(engine->GroupedThreads.Contains("9101"));

        state->eventState = Data::EventState(beach);
        state->eventState->Launched = true;
        stateManager.inEvent = true;
        // Both girls are unlocked, so only the event's step can hold the second thread back.
        Unlock(9101);
        Unlock(9102);
        engine->UpdateChats();
        // Step 1: thread 1021 (from step 1) opens, thread 1022 (from step 2) waits.
        auto queued = Queued();
        EXPECT_NE(std::find(queued.begin(), queued.end(), 102101), queued.end());
        EXPECT_EQ(std::find(queued.begin(), queued.end(), 102201), queued.end());

        // Sets the currency to exactly the first step's goal, which is already enough to reach
        // step 2.
        state->eventState->CurrencyFromStart = beach.Steps.front().CurrencyGoal;
        engine->UpdateChats();
        queued = Queued();
        EXPECT_NE(std::find(queued.begin(), queued.end(), 102201), queued.end());
    }
}

TEST_F(UpdateChats, NewSystemNeverOffersThreadsOfAnEventThatNeitherRunsNorEnded) {
    Build(true);
    Start();
    // The group is missing even from the offered ones, unlike those of girls who are merely not
    // owned.
    EXPECT_FALSE(engine->GroupedThreads.Contains("9201"));

    Data::EndedEventState ended;
    ended.EventId = 660827567;
    state->endedEventStates = std::vector<Data::EndedEventState>{ended};
    engine->UpdateChats();
    // An entry among the ended events is enough for the offer; the event was never launched in
    // this game.
    EXPECT_TRUE(engine->GroupedThreads.Contains("9201"));
}

TEST_F(UpdateChats, LookUpsOfMessagesAndGroups) {
    Build(true);
    Start();
    // Finds a message that is neither delivered nor queued, so the lookup covers the offered
    // thread's whole content.
    EXPECT_NE(engine->GetMessage("729481471", 100102), nullptr);
    EXPECT_EQ(engine->GetMessage("729481471", 100301), nullptr);  // another group's message
    EXPECT_EQ(engine->GetMessage("104", 100701), nullptr);        // a group not offered
    EXPECT_EQ(engine->ChatsGroupState("104"), nullptr);

    std::vector<std::string> updated;
    auto subscription = engine->OnChatUpdated.Subscribe([&](const std::string& id) { updated.push_back(id); });
    saves = 0;
    // The group is not offered, as the lookup above shows, yet the update is raised and the game
    // saved once.
    engine->SetMessagesRead("104");
    EXPECT_EQ(updated, std::vector<std::string>{"104"});
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace MessengerTest
