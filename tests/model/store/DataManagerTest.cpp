// Tests of the content store: first-match look-ups, event content after the main content, renamed copies.
#include <gtest/gtest.h>

#include "model/state/GameState.h"
#include "model/store/TestContent.h"

namespace {

// Leaves the girls, trends and quests at their defaults, so a test sees only the event content it
// adds itself.
Data::Event MakeEvent(int id, std::string name) {
    Data::Event event;
    event.Id = id;
    event.Name = std::move(name);
    return event;
}

Data::Quest MakeQuest(int id) {
    Data::Quest quest;
    quest.id = id;
    return quest;
}

// Main girls Anna (7) and Bella (8), trends Party (1) and Dance (2); events Winter (900: girl 7 again as
// "Anna", girl 60, trend 50 "Party", quest 91) and Spring (901: girl 61, quest 92).
TestContent::Lists Content() {
    TestContent::Lists lists;
    lists.girls = {TestContent::Girl(7, "Anna"), TestContent::Girl(8, "Bella")};
    lists.trends = {TestContent::Trend(1, "Party"), TestContent::Trend(2, "Dance")};
    lists.quests = {MakeQuest(10), MakeQuest(11), MakeQuest(12), MakeQuest(13)};
    Data::Event winter = MakeEvent(900, "Winter");
    // Same id and same name as the main girl, so a test can tell the two records apart only by
    // address.
    winter.Girls = {TestContent::Girl(7, "Anna"), TestContent::Girl(60, "Elsa")};
    winter.Trends = {TestContent::Trend(50, "Party")};
    // Quest 10 is also a main quest. The repeat lets the tests show that look-ups take the main
    // record while the combined list keeps both.
    winter.Quests = std::vector<Data::Quest>{MakeQuest(91), MakeQuest(10)};
    Data::Event spring = MakeEvent(901, "Spring");
    spring.Girls = {TestContent::Girl(61, "Flora")};
    spring.Quests = std::vector<Data::Quest>{MakeQuest(92)};
    lists.events = std::vector<Data::Event>{winter, spring};
    Data::Season first;
    first.id = 1;
    first.trends = {TestContent::SeasonTrend(1), TestContent::SeasonTrend(2)};
    Data::Season second;
    second.id = 2;
    // Trend 2 is in both seasons but Epic only here, which shows which season a look-up used.
    second.trends = {TestContent::SeasonTrend(2, Data::Rareness::Epic)};
    lists.seasons = {first, second};
    return lists;
}

}  // namespace

TEST(DataManager, MainContentComesBeforeEventContent) {
    const Data::DataManager store = Content().Build();
    // Addresses are compared, not values: a match proves that the store returns its own record,
    // not a copy, and picks the right one of two equal-looking girls.
    EXPECT_EQ(store.Girl(7), &store.AllGirls()[0]) << "the main girl, not the event's of the same id";
    EXPECT_EQ(store.Girl(60), &store.Events()[0].Girls[1]);
    EXPECT_EQ(store.Girl(61), &store.Events()[1].Girls[0]);
    EXPECT_EQ(store.Girl(99), nullptr);
    EXPECT_EQ(store.Trend(50), &store.Events()[0].Trends[0]);
    EXPECT_EQ(store.Quest(10), &store.AllQuests()[0]);
    EXPECT_EQ(store.Quest(92), &(*store.Events()[1].Quests)[0]);

    EXPECT_EQ(&store.Girls(), &store.AllGirls());
    // Event id 0 stands for the main content, the same list as the call without an argument.
    EXPECT_EQ(&store.Girls(0), &store.AllGirls());
    EXPECT_EQ(&store.Girls(900), &store.Events()[0].Girls);
    // An unknown event id gives an empty list, so callers can loop over the result without a
    // check.
    EXPECT_TRUE(store.Girls(4242).empty());
    EXPECT_EQ(&store.Trends(900), &store.Events()[0].Trends);
    EXPECT_TRUE(store.Trends(901).empty());
    EXPECT_TRUE(store.Trends(4242).empty());

    const std::vector<Data::Quest>& quests = store.GetAllQuests(true);
    std::vector<int> ids;
    for (const Data::Quest& quest : quests) ids.push_back(quest.id);
    // Main quests first, then each event's in event order: 91 and 10 from Winter, 92 from Spring.
    // The second 10 shows that duplicates are not removed.
    EXPECT_EQ(ids, (std::vector<int>{10, 11, 12, 13, 91, 10, 92}));
    EXPECT_EQ(store.GetAllQuests(false).size(), 4u);
}

TEST(DataManager, CombinedListsRenameEventCopiesExactly) {
    const Data::DataManager store = Content().Build();
    const std::vector<Data::BaseGirl>& girls = store.GetAllGirls(true, true);
    // Two main girls, two from Winter and one from Spring, so index 2 is the first event copy.
    ASSERT_EQ(girls.size(), 5u);
    EXPECT_EQ(girls[0].name, "Anna");
    // Only the name of the copy changes; its id stays 7, so an id alone does not tell the copy
    // from the main girl.
    EXPECT_EQ(girls[2].name, "Anna (Winter event)");
    EXPECT_EQ(girls[2].id, 7);
    EXPECT_EQ(girls[3].name, "Elsa (Winter event)");
    EXPECT_EQ(girls[4].name, "Flora (Spring event)");
    EXPECT_EQ(girls[4].id, 61);
    EXPECT_EQ(girls[3].levelups.size(), 3u) << "a copy keeps the levels";

    const std::vector<Data::BaseTrend>& trends = store.GetAllTrends(true, true);
    ASSERT_EQ(trends.size(), 3u);
    // Trend names get no space before the bracket, unlike girl names: "Party(Winter event)"
    // against "Anna (Winter event)". The checks pin both forms.
    EXPECT_EQ(trends[2].Name, "Party(Winter event)");
    EXPECT_EQ(trends[2].id, 50);

    EXPECT_EQ(store.GetAllGirls(true, false)[2].name, "Anna") << "without changeName the event's own records";
    EXPECT_EQ(store.GetAllTrends(true, false)[2].Name, "Party");
    // Without event content `changeName` adds nothing to the list; only the two main girls are
    // left.
    EXPECT_EQ(store.GetAllGirls(false, true).size(), 2u);
    EXPECT_EQ(store.GetAllTrends(false, false).size(), 2u);
}

TEST(DataManager, SeasonIndexOutsideTheListGivesNone) {
    // Not const, because `SetSeason` changes which season the store answers for.
    Data::DataManager store = Content().Build();
    ASSERT_NE(store.Season(), nullptr);
    EXPECT_EQ(store.Season()->id, 1);
    EXPECT_EQ(store.SeasonTrend(1), &store.Seasons()[0].trends[0]);
    // Takes a position in the season list counted from 0, not a season id: index 1 selects the
    // season with id 2. A new store starts at index 0.
    store.SetSeason(1);
    EXPECT_EQ(store.Season()->id, 2);
    // Trend 1 belongs to the first season only, so after the switch it is no longer found.
    EXPECT_EQ(store.SeasonTrend(1), nullptr);
    EXPECT_EQ(store.SeasonTrend(2)->SeasonRareness, Data::Rareness::Epic);
    // 2 is one past the last of two seasons, -1 lies before the first. Such an index is accepted,
    // and it is the look-ups that then return null.
    for (int index : {2, -1, 1000}) {
        SCOPED_TRACE(index);
        store.SetSeason(index);
        EXPECT_EQ(store.Season(), nullptr);
        EXPECT_EQ(store.SeasonTrend(2), nullptr);
    }
}

TEST(DataManager, EventLookUps) {
    const Data::DataManager store = Content().Build();
    // Counts from 1 in list order, which leaves 0 free to mean that no event has the id.
    EXPECT_EQ(store.EventReadableIndex(900), 1);
    EXPECT_EQ(store.EventReadableIndex(901), 2);
    EXPECT_EQ(store.EventReadableIndex(4242), 0);
    EXPECT_EQ(store.Event(901)->Name, "Spring");
    EXPECT_EQ(store.Event(4242), nullptr);

    Data::GameState state;
    EXPECT_EQ(store.CurrentEvent(state), nullptr) << "no event state, even though events exist";
    state.eventState.emplace();
    state.eventState->EventId = 901;
    EXPECT_EQ(store.CurrentEvent(state), &store.Events()[1]);
    // A state can name an event that the content does not hold; the result is then null, the same
    // as with no event state.
    state.eventState->EventId = 4242;
    EXPECT_EQ(store.CurrentEvent(state), nullptr);
}

TEST(DataManager, QuestsKeepContentOrderAndSkipEventQuests) {
    const Data::DataManager store = Content().Build();
    // The three id lists are taken together and the result follows the content, not the arguments:
    // 13, 11 and 10 come back as 10, 11, 13. Quest 91 exists only in Winter and is left out.
    const std::vector<const Data::Quest*> quests = store.Quests({13, 91}, {}, {11, 10});
    ASSERT_EQ(quests.size(), 3u);
    EXPECT_EQ(quests[0]->id, 10);
    EXPECT_EQ(quests[1]->id, 11);
    EXPECT_EQ(quests[2]->id, 13);
    EXPECT_TRUE(store.Quests({}, {}, {}).empty());
}

TEST(DataManager, ConditionPrefersThePlainCondition) {
    TestContent::Lists lists = Content();
    lists.conditions = {TestContent::MakeCondition(5, Data::ConditionType::AllTrendsMaxLevel)};
    // The first list shares id 5 with the plain condition to force the clash; the second has an id
    // of its own.
    lists.orConditions = std::vector{TestContent::MakeOrList(5, {}), TestContent::MakeOrList(6, {5})};
    // Must not be const, or the `std::move` below could not select the move constructor.
    Data::DataManager store = lists.Build();
    EXPECT_EQ(store.Condition(5), store.AllConditions()[0]);
    EXPECT_NE(dynamic_cast<const Data::Condition*>(store.Condition(5)), nullptr);
    EXPECT_NE(dynamic_cast<const Data::OrConditionList*>(store.Condition(6)), nullptr);
    EXPECT_EQ(store.Condition(7), nullptr);
    // The plain condition comes first, then the two lists. The list with id 5 is still present
    // here, although looking up 5 does not return it.
    ASSERT_EQ(store.AllConditions().size(), 3u);

    // Moving the store keeps the condition list pointing at its own records.
    const Data::DataManager moved = std::move(store);
    EXPECT_EQ(moved.AllConditions()[2], moved.Condition(6));
}

TEST(DataManager, OtherLookUpsTakeTheFirstMatch) {
    TestContent::Lists lists = Content();
    Data::Chest chest;
    chest.Id = 3;
    chest.Name = "first";
    // Copied before the rename, so both chests have id 3 and differ only in name.
    Data::Chest again = chest;
    again.Name = "second";
    lists.chests = {chest, again};
    Data::ChatItem item;
    item.Id = 4;
    lists.chatItems = {item};
    Data::StoreOffer offer;
    offer.Id = 6;
    lists.storeSettings.StoreOffers = {offer};
    Data::TutorialStep began;
    began.Id = 1;
    began.QuestId = 10;
    Data::TutorialStep ended = began;
    ended.Id = 2;
    ended.QuestStatus = Data::QuestStatus::ended;
    lists.tutorialSteps = {began, ended};
    const Data::DataManager store = lists.Build();
    EXPECT_EQ(store.Chest(3)->Name, "first");
    EXPECT_EQ(store.Chest(4), nullptr);
    EXPECT_EQ(store.ChatItem(4), &store.AllChatItems()[0]);
    EXPECT_EQ(store.StoreOffer(6), &store.StoreSettings().StoreOffers[0]);
    EXPECT_EQ(store.StoreOffer(7), nullptr);
    // Both steps belong to quest 10, so the status has to decide; matching on the quest alone
    // would give step 1.
    EXPECT_EQ(store.TutorialStep(10, Data::QuestStatus::ended)->Id, 2);
    EXPECT_EQ(store.TutorialStep(10, Data::QuestStatus::claimedReward), nullptr);
    EXPECT_EQ(store.TutorialStep(11, Data::QuestStatus::began), nullptr);
}

// `Lists` leaves the events and the or-conditions unset, and `Build` never passes sounds. Season
// index 0 lies outside an empty list, so even the starting season is null.
TEST(DataManager, MissingOptionalListsAreEmpty) {
    TestContent::Lists lists;
    const Data::DataManager store = lists.Build();
    EXPECT_TRUE(store.Events().empty());
    EXPECT_TRUE(store.AllConditions().empty());
    EXPECT_FALSE(store.Sounds().has_value());
    EXPECT_EQ(store.Season(), nullptr);
    EXPECT_TRUE(store.GetAllGirls(true, true).empty());
}
