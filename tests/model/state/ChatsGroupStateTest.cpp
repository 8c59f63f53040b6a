// Tests of whether a chat group is open to the player, in the old and the new chat system.
#include <gtest/gtest.h>

#include "model/state/GameState.h"
#include "model/store/TestContent.h"

namespace {

constexpr int kAnna = 7;
constexpr int kWinter = 900;
constexpr int kFails = 1;  // a condition that never holds in these tests
constexpr int kHolds = 2;  // one that always does

Data::ChatThread Thread(int id, int season, std::vector<int> conditions = {}) {
    Data::ChatThread thread;
    thread.Id = id;
    thread.Season = season;
    thread.Recipients = {kAnna};
    thread.UnlockConditions = std::move(conditions);
    return thread;
}

// Season 1 lies before the season 3 used with this thread, so the season rule alone would open it.
// A closed result therefore shows that the event check comes first.
Data::ChatThread EventThread(int id) {
    Data::ChatThread thread = Thread(id, 1);
    thread.IsEvent = true;
    thread.EventId = kWinter;
    return thread;
}

// Both conditions compare the season with 99, far above the seasons 1 to 3 used here, which makes
// one fail and the other hold throughout. Thread 2 also lists condition 4242, which has no record,
// and is still expected to open: an unknown id does not block.
Data::DataManager Store(bool newChatSystem) {
    TestContent::Lists lists;
    lists.chatSettings.NewChatSystem = newChatSystem;
    lists.conditions = {TestContent::MakeCondition(kFails, Data::ConditionType::GeatherThan,
                                                   Data::CompareObjectType::Season, 0, 99),
                        TestContent::MakeCondition(kHolds, Data::ConditionType::LowerThan,
                                                   Data::CompareObjectType::Season, 0, 99)};
    lists.chatThreads = {Thread(1, 2, {kFails}), Thread(2, 3, {kHolds, 4242}), Thread(3, 3, {kHolds, kFails}),
                         Thread(4, 4), EventThread(5)};
    // Thread 2's own season is 3, the same as the current one in the table below, so when a start
    // season of 4 closes it, that season can only have been read from the chat.
    lists.chatThreads[1].DynamicSeason = true;  // thread 2 counts from the season its chat started in
    return lists.Build();
}

Data::ChatsGroupState Group(std::vector<Data::ChatState> chats) {
    Data::ChatsGroupState group;
    group.GroupId = "7";
    group.Chats = std::move(chats);
    return group;
}

Data::ChatState Chat(int id, bool ended = false, int startSeason = 0) {
    Data::ChatState chat(id);
    chat.IsEnded = ended;
    chat.StartSeason = startSeason;
    return chat;
}

Data::GameState State(uint32_t season, uint32_t annaCards = 0) {
    Data::GameState state;
    state.currentSeason = season;
    Data::BaseGirlState anna;
    anna.GirlId = kAnna;
    anna.DuplicatesCount = annaCards;
    state.girls.push_back(anna);
    return state;
}

}  // namespace

TEST(ChatsGroupState, OldSystemOpensBySeasonAndConditions) {
    const Data::DataManager store = Store(false);
    struct Case {
        const char* name;
        Data::ChatsGroupState group;
        bool expected;
    };
    // An empty group is closed, yet one whose chats have all ended stays open, even for thread 4
    // of a later season. Otherwise the first chat not ended decides: in {4 ended, 1, 4} the ended
    // chat is skipped, thread 1 of season 2 is earlier than season 3 and opens the group, and the
    // last chat is not asked.
    const Case cases[] = {
        {"no chats", Group({}), false},
        {"every chat ended", Group({Chat(4, true)}), true},
        {"earlier season, condition failing", Group({Chat(1)}), true},
        {"this season, every listed condition holds", Group({Chat(2, false, 3)}), true},
        {"this season, one condition fails", Group({Chat(3)}), false},
        {"later season", Group({Chat(4)}), false},
        {"first open chat decides", Group({Chat(4, true), Chat(1), Chat(4)}), true},
        {"dynamic season started earlier", Group({Chat(2, false, 2)}), true},
        {"dynamic season started later", Group({Chat(2, false, 4)}), false},
        {"unknown thread", Group({Chat(4242)}), false},
        {"event thread of an event that never ran", Group({Chat(5)}), false},
    };
    const Data::GameState state = State(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.group.IsActive(state, &store.AllChats(), store), c.expected);
    }
    EXPECT_FALSE(Group({Chat(1)}).IsActive(state, nullptr, store)) << "without a thread list";
}

TEST(ChatsGroupState, NewSystemOpensByOwningTheGirl) {
    const Data::DataManager store = Store(true);
    // Thread 4 belongs to season 4 and the state is in season 1. The only change between this line
    // and the next is Anna's card count, 0 against 1; her record is there both times.
    EXPECT_FALSE(Group({Chat(4)}).IsActive(State(1, 0), &store.AllChats(), store));
    EXPECT_TRUE(Group({Chat(4)}).IsActive(State(1, 1), &store.AllChats(), store)) << "seasons play no part";
    EXPECT_TRUE(Group({Chat(3)}).IsActive(State(1, 1), &store.AllChats(), store))
        << "conditions play no part";

    // Anna is owned and the group id is still "7", yet the group stays closed: the girl is read
    // from the thread's recipients, and here there are none.
    Data::ChatThread noRecipients = Thread(9, 1);
    noRecipients.Recipients.clear();
    const std::vector<Data::ChatThread> threads = {noRecipients};
    EXPECT_FALSE(Group({Chat(9)}).IsActive(State(1, 1), &threads, store));
}

TEST(ChatsGroupState, EventThreadOpensWhileItsEventRunsAndAfterIt) {
    for (bool newSystem : {false, true}) {
        SCOPED_TRACE(newSystem ? "new system" : "old system");
        const Data::DataManager store = Store(newSystem);
        const Data::ChatsGroupState group = Group({Chat(5)});
        Data::GameState state = State(3, 1);
        EXPECT_FALSE(group.IsActive(state, &store.AllChats(), store));
        state.eventState.emplace();
        state.eventState->EventId = kWinter;
        EXPECT_TRUE(group.IsActive(state, &store.AllChats(), store));
        // The running event is cleared before the ended one is recorded, so the last check can
        // pass only through endedEventStates.
        state.eventState.reset();
        Data::EndedEventState ended;
        ended.EventId = kWinter;
        state.endedEventStates = std::vector{ended};
        EXPECT_TRUE(group.IsActive(state, &store.AllChats(), store));
    }
}
