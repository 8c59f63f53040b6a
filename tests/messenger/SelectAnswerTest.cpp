// SelectAnswer in each of its branches: energy, chat items, chests, photos, and the taps it must refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessengerFixture.h"

namespace MessengerTest {
namespace {

// Taps answers through the engine and compares the game state, the events and the fixture's
// counters before and after. A test builds a game, drains the queue so that the question stands in
// its chat, then taps by group, chat, message and answer id. A question can be answered only once
// it is delivered, so later questions are reached by answering the earlier ones first. The
// counters are not reset by a rebuild; a test that counts from a certain moment resets them there.
class SelectAnswer : public MessengerFixture {
protected:
    /** Season 1, new system, the first messages of the tutorial girl's and Lily's threads delivered. */
    void Open(const std::function<void(Data::ContentFiles&)>& edit = {}) {
        // The content edit has to go in here, because Build moves the edited copy into the game;
        // Start then queues the opening messages from it, and delivery makes the first questions
        // answerable.
        Build(true, edit);
        Start();
        DeliverAll();
    }
    // Null comes back for a refused tap and for an accepted answer without a chest alike, so
    // callers also check the state to tell the two apart.
    const Data::Chest* Tap(const std::string& group, int chat, int message, int answer) {
        return engine->SelectAnswer(Managers::AnswerWrapper(group, chat, message, answer));
    }
    // Takes the position among the delivered messages, not a message id. The result is 0 while the
    // question is unanswered, and at() throws if the message has not arrived.
    int Selected(const std::string& group, int chat, int index) {
        return Chat(group, chat).Messages.at(static_cast<std::size_t>(index)).SelectedAnswerId;
    }
    void Own(int itemId, int amount) { Messenger().Equipment.push_back(Data::ItemState{itemId, amount}); }
};

TEST_F(SelectAnswer, ShortOfEnergyRunsTheBuyEnergyActionAndChangesNothingElse) {
    Open();
    Messenger().Energy = 0;
    const Data::ChatsGroupState before = Group("729481471");
    // Start saves by itself, so the count begins right before the tap.
    saves = 0;
    EXPECT_EQ(Tap("729481471", 1001, 100101, 1), nullptr);
    EXPECT_EQ(buyEnergyCalls, 1);
    EXPECT_EQ(Messenger().Energy, 0);
    EXPECT_EQ(Selected("729481471", 1001, 0), 0);
    EXPECT_TRUE(engine->QueuedMessages().empty());
    EXPECT_EQ(saves, 0);
    // Only the group's last-update date moves.
    EXPECT_GE(Group("729481471").LastUpdateDate, before.LastUpdateDate);
}

TEST_F(SelectAnswer, EnergyIsSpentBeforeTheAnswerIsRecordedAndRestartsTheRegenerationClock) {
    Open();
    Messenger().Energy = 10;
    // Moves the time away from that of the setup, so the date checks below pass only if the tap
    // itself stamped the dates.
    clock->Advance(100);
    std::vector<int> seen;
    int selectedWhenRaised = -1;
    // Reads the selection while the event is being raised: 0 proves that the energy was spent
    // before the answer was recorded, and the initial -1 would show that the event never came.
    auto subscription = engine->OnEnergyUpdated.Subscribe([&](int energy) {
        seen.push_back(energy);
        selectedWhenRaised = Selected("729481471", 1001, 0);
    });
    EXPECT_EQ(Tap("729481471", 1001, 100101, 1), nullptr);
    EXPECT_EQ(Messenger().Energy, 9);
    EXPECT_EQ(seen, std::vector<int>{9});
    EXPECT_EQ(selectedWhenRaised, 0);
    EXPECT_EQ(Selected("729481471", 1001, 0), 1);
    EXPECT_EQ(Messenger().LastEnergyChangeDate, Data::DateTime::Now());
    EXPECT_EQ(Chat("729481471", 1001).Messages[0].AnswerDate, Data::DateTime::Now());
    EXPECT_EQ(Queued(), std::vector<int>{100102});
}

TEST_F(SelectAnswer, EnergyAnswerIgnoresTheItemsItLists) {
    Open();
    // Message 100102 arrives only after this answer. The energy is read after the delivery, so
    // that time passing there does not enter the comparison.
    Tap("729481471", 1001, 100101, 1);
    DeliverAll();
    const int energy = Messenger().Energy;
    EXPECT_EQ(Tap("729481471", 1001, 100102, 2), nullptr);  // energy 1 and a necklace, not owned
    EXPECT_EQ(Messenger().Energy, energy - 1);
    EXPECT_TRUE(buyMissingCalls.empty());
    EXPECT_EQ(Selected("729481471", 1001, 1), 2);
}

TEST_F(SelectAnswer, ItemAnswerAsksToBuyExactlyWhatIsMissingOrUsesTheItemsUp) {
    struct Case {
        const char* name;
        std::vector<Data::ItemState> owned;
        std::vector<Data::ItemRequirement> missing;  // empty: the answer goes through
        // Is -1 where no entry of the item exists to look up. With one owned and three needed, the
        // tap asks for 3 - 1 = 2 and the one owned stays; with five owned, 5 - 3 = 2 are left.
        int left;                                    // of item 1201 afterwards
    };
    const std::vector<Case> cases{
        {"none owned", {}, {{1201, 3}}, -1},
        {"one owned", {{1201, 1}}, {{1201, 2}}, 1},
        {"exactly enough", {{1201, 3}}, {}, 0},
        {"more than enough", {{1202, 1}, {1201, 5}}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The calls of the previous case would otherwise still be in the list and break the check
        // for exactly one.
        buyMissingCalls.clear();
        Open([](Data::ContentFiles& files) {
            // Lily's second question: answer 1 needs roses; make it three.
            files.chatThreads[2].Messages[2].Answers[0].ItemRequirements[0].Amount = 3;
        });
        // Brings the second question, 100303, to index 2 of the chat, behind 100301 and 100302.
        Tap("101", 1003, 100301, 1);
        DeliverAll();
        // Replaces the whole list after delivery, so the tap sees exactly the entries of this
        // case.
        Messenger().Equipment = c.owned;
        const int energy = Messenger().Energy;
        int itemEvents = 0;
        auto subscription = engine->OnItemsCountChanged.Subscribe([&] { ++itemEvents; });

        EXPECT_EQ(Tap("101", 1003, 100303, 1), nullptr);
        EXPECT_EQ(Messenger().Energy, energy);
        // Holds for the accepted cases too: using items up for an answer does not raise this
        // event.
        EXPECT_EQ(itemEvents, 0);
        if (!c.missing.empty()) {
            ASSERT_EQ(buyMissingCalls.size(), 1U);
            EXPECT_EQ(buyMissingCalls[0].girlId, 101);
            EXPECT_EQ(buyMissingCalls[0].threadId, 1003);
            ASSERT_EQ(buyMissingCalls[0].missing.size(), 1U);
            EXPECT_EQ(buyMissingCalls[0].missing[0].ItemId, c.missing[0].ItemId);
            EXPECT_EQ(buyMissingCalls[0].missing[0].Amount, c.missing[0].Amount);
            EXPECT_EQ(buyMissingCalls[0].requirements.at(0).Amount, 3);
            EXPECT_EQ(Selected("101", 1003, 2), 0);
            EXPECT_EQ(Messenger().Equipment.size(), c.owned.size());
        } else {
            EXPECT_TRUE(buyMissingCalls.empty());
            EXPECT_EQ(Selected("101", 1003, 2), 1);
        }
        if (c.left >= 0) {
            const auto& item = *std::find_if(Messenger().Equipment.begin(), Messenger().Equipment.end(),
                                             [](const Data::ItemState& i) { return i.ItemId == 1201; });
            EXPECT_EQ(item.Amount, c.left);  // an entry that reaches 0 stays
        }
    }
}

TEST_F(SelectAnswer, ChestMessageReturnsItsChestFreeOrForEnergy) {
    // The free chest shows that the chest is returned without any energy being spent; the cost of
    // 3 shows that a price is still charged on the same path.
    for (const int cost : {0, 3}) {
        SCOPED_TRACE(cost);
        Open([cost](Data::ContentFiles& files) {
            files.chatThreads[0].Messages[2].Answers[0].EnergyCost = cost;
            // The chest answer needs no item even when it lists one.
            files.chatThreads[0].Messages[2].Answers[0].ItemRequirements = {{1205, 1}};
        });
        Tap("729481471", 1001, 100101, 1);
        DeliverAll();
        Tap("729481471", 1001, 100102, 1);
        DeliverAll();
        const int energy = Messenger().Energy;
        const Data::Chest* chest = Tap("729481471", 1001, 100103, 1);
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->Id, 406);
        EXPECT_EQ(Messenger().Energy, energy - cost);
        EXPECT_TRUE(buyMissingCalls.empty());
        EXPECT_TRUE(Messenger().Photos.empty());
        // Taking the chest also records the answer's follow-up, so the conversation goes on with
        // the next message.
        EXPECT_EQ(Queued(), std::vector<int>{100104});
    }
}

TEST_F(SelectAnswer, PhotoOfAQuestionComesWithTheAnswerOnce) {
    Build(true);
    // The season and the girl are set between Build, which creates the state, and Start, which
    // decides from it which threads open.
    state->currentSeason = 3;
    Unlock(107);
    Start();
    DeliverAll();
    int photoEvents = 0;
    auto subscription = engine->OnPhotosUpdated.Subscribe([&] { ++photoEvents; });
    EXPECT_EQ(Tap("107", 1010, 101001, 1), nullptr);
    ASSERT_EQ(Messenger().Photos.size(), 1U);
    EXPECT_EQ(Messenger().Photos[0].PhotoId, 1310);
    EXPECT_FALSE(Messenger().Photos[0].IsLocked);
    // The photo is already in the state, yet granting it with an answer raises no photo event.
    EXPECT_EQ(photoEvents, 0);
    // A second tap on the same question charges nothing and grants no second photo.
    const int energy = Messenger().Energy;
    // Taps the other answer, so that an overwritten selection would show as 2 instead of 1.
    EXPECT_EQ(Tap("107", 1010, 101001, 2), nullptr);
    EXPECT_EQ(Messenger().Energy, energy);
    EXPECT_EQ(Messenger().Photos.size(), 1U);
    EXPECT_EQ(Selected("107", 1010, 0), 1);
    // Gives the scheduler-driven client frames to send its records. Both taps lie behind by now,
    // so a single record also shows that the refused one reported no photo.
    scheduler.RunFrames(3);
    const auto records = http.RecordsNamed("get_photo");
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0]["data"]["girl_id"], 107);
}

TEST_F(SelectAnswer, StaleTapsReturnNoneAndChangeNothing) {
    Open();
    // Deliberately not followed by a delivery: the "not delivered yet" case needs 100303 still in
    // the queue, and "already answered" needs this selection.
    Tap("101", 1003, 100301, 1);  // answered; 100302 and 100303 queued, not delivered
    struct Case {
        const char* name;
        Managers::AnswerWrapper answer;
    };
    const std::vector<Case> cases{
        {"unknown group", {"404", 1001, 100101, 1}},
        {"unknown chat", {"729481471", 9999, 100101, 1}},
        {"chat of another group", {"729481471", 1003, 100301, 1}},
        {"unknown message", {"729481471", 1001, 999999, 1}},
        {"unknown answer", {"729481471", 1001, 100101, 7}},
        {"not delivered yet", {"101", 1003, 100303, 2}},
        {"already answered", {"101", 1003, 100301, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies rather than references, so that they keep the values from before the tap.
        const Data::MessengerState before = Messenger();
        const std::vector<int> queued = Queued();
        saves = 0;
        EXPECT_EQ(engine->SelectAnswer(c.answer), nullptr);
        EXPECT_EQ(saves, 0);
        EXPECT_EQ(buyEnergyCalls, 0);
        EXPECT_TRUE(buyMissingCalls.empty());
        EXPECT_EQ(Messenger().Energy, before.Energy);
        EXPECT_EQ(Queued(), queued);
        // A stale tap leaves even the update dates alone, unlike a tap that is short of energy.
        for (std::size_t g = 0; g < before.ChatGroups.size(); ++g) {
            EXPECT_EQ(Messenger().ChatGroups[g].LastUpdateDate, before.ChatGroups[g].LastUpdateDate);
        }
        // Lets time pass between cases, so a date stamped by the next tap would differ from the
        // copied one.
        clock->Advance(1);
    }
}

}  // namespace
}  // namespace MessengerTest
