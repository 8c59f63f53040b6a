// Content records: their keys and defaults, copies, and the small operations they carry.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/content/AuthResponse.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chat.h"
#include "model/content/Chest.h"
#include "model/content/ContentDescriptor.h"
#include "model/content/Enums.h"
#include "model/content/Event.h"
#include "model/content/Quest.h"
#include "model/content/Season.h"
#include "model/content/StoreSettings.h"
#include "model/json/Json.h"
#include "model/store/DataManager.h"
#include "model/store/TestContent.h"
#include "platform/core/Random.h"

namespace {

using namespace Data;

// A failed read is recorded as a test failure with the reader's text, and a default T is returned
// so that the caller can go on without a null check. T must therefore be default constructible.
template <class T>
T ReadOrFail(const std::string& text) {
    Json::ReadResult<T> read = Json::ReadText<T>(text, "test.json");
    EXPECT_TRUE(read) << read.ErrorText();
    return read ? *read.value : T{};
}

// Order, repeats and blank ids are kept as the store gives them, because the tests below compare
// all three.
std::vector<std::string> ProductIds(const StoreSettings& store) {
    std::vector<std::string> ids;
    for (const InAppProduct& product : store.GetAllInAppProducts()) ids.push_back(product.ProductId);
    return ids;
}

// Without a second argument the pack has a blank old id, which the store's product list leaves
// out.
HardOffer Pack(std::string id, std::string oldId = "") {
    HardOffer offer;
    offer.ProductId = std::move(id);
    offer.OldProductId = std::move(oldId);
    return offer;
}

// The numbers pin each member's position, so inserting or reordering members above one of them
// breaks this test. Names are matched letter for letter, odd spellings included.
TEST(Enums, MembersHaveTheirPlaceAndReadAndWriteByName) {
    EXPECT_EQ(static_cast<int>(ObjectType::SkipTime), 10);
    EXPECT_EQ(static_cast<int>(ButtonType::currenciesBar), 26);
    EXPECT_EQ(static_cast<int>(QuestType::CollectMoneyNTimes), 14);
    EXPECT_EQ(static_cast<int>(CompareObjectType::Time), 9);
    EXPECT_EQ(static_cast<int>(::League::Other), 3);
    // Positions run from 0, so the last member at 26 makes 27 names.
    EXPECT_EQ(Json::EnumNames<ButtonType>::kNames.size(), 27u);
    EXPECT_EQ(Json::EnumName(ConditionType::GeatherThan), "GeatherThan");
    EXPECT_EQ(Json::ParseEnum<ChestType>("bronseSafe"), ChestType::bronseSafe);
    EXPECT_EQ(Json::ParseEnum<Game::FollowersBuyingMode>("Max"), Game::FollowersBuyingMode::Max);
    // Matching is case sensitive: a lower-case first letter gives no value instead of the member
    // Rare.
    EXPECT_FALSE(Json::ParseEnum<Rareness>("rare").has_value());
    EXPECT_EQ(Json::ToJson(ObjectType::SkipTime).dump(), "\"SkipTime\"");
}

TEST(ContentKeys, RenamedKeysOfTheDescriptorAndTheSignInAnswer) {
    const auto content = ReadOrFail<Content>(R"({"id":null,"label":"summer","url":"http://x/","version":6,)"
                                             R"("min_client_version":"1.2","ab_group":"b"})");
    // A JSON null is read as no value, not as 0, and is written back as null below.
    EXPECT_FALSE(content.id.has_value());
    EXPECT_EQ(content.version, 6);
    EXPECT_EQ(content.minClientVersion, "1.2");
    EXPECT_EQ(content.abGroup, "b");
    // The text is compared as a whole, so the key order and the renamed keys are fixed along with
    // the values.
    EXPECT_EQ(Json::WriteText(content), R"({"id":null,"label":"summer","url":"http://x/","version":6,)"
                                        R"("min_client_version":"1.2","ab_group":"b"})");

    // Here the key "data" fills state and "content" fills contentList. A null state stays without
    // a value, while an object, as in the second answer, creates one.
    const auto answer =
        ReadOrFail<AuthResponse>(R"({"id":42,"ab_group":"Group A","data":null,"content":[{"version":3}]})");
    EXPECT_EQ(answer.id, 42);
    EXPECT_EQ(answer.abGroup, "Group A");
    EXPECT_FALSE(answer.state.has_value());
    ASSERT_EQ(answer.contentList.size(), 1u);
    EXPECT_EQ(answer.contentList[0].version, 3);
    const auto withState = ReadOrFail<AuthResponse>(R"({"data":{"currentSeason":3}})");
    ASSERT_TRUE(withState.state.has_value());
    EXPECT_EQ(withState.state->currentSeason, 3u);
}

TEST(ContentDefaults, ReadingStartsFromTheParameterlessConstruction) {
    // The parameterless construction sets no cooldown; the rarity construction sets 1 second.
    EXPECT_EQ(ReadOrFail<RareTrendSettings>(R"({"Rareness":"Epic"})").BaseCooldown, 0u);
    EXPECT_EQ(RareTrendSettings(Rareness::Epic).BaseCooldown, 1u);
    EXPECT_EQ(TrendSeasonFollowersLevelup(25).FollowersCount, 25u);

    // Only two keys are given. The nested store, season and bots are still there as default-built
    // objects, so they can be used without a presence check.
    const auto event = ReadOrFail<Event>(R"({"Id":5,"Name":"Winter"})");
    EXPECT_TRUE(event.Store.HardOffers.empty());
    EXPECT_TRUE(event.Store.MartinisOffer.empty());
    EXPECT_EQ(event.SeasonSettings.id, 0);
    EXPECT_TRUE(event.SeasonSettings.quests.empty());
    EXPECT_TRUE(event.Bots.Settings.empty());
}

TEST(ContentCopies, RewardCopyDropsTheSilentFlag) {
    // Each field gets a value that is easy to tell from a default, so a field forgotten by the
    // copy would show up. The popup flag is the one that must not come through.
    Reward reward;
    reward.minCount = 2;
    reward.maxCount = 5;
    reward.type = ObjectType::Booster;
    reward.objectId = 9;
    reward.showRewardPopup = true;
    reward.value = 3;
    reward.time = 600;
    const Reward copy = reward.Copy();
    EXPECT_FALSE(copy.showRewardPopup);
    EXPECT_EQ(copy.minCount, 2u);
    EXPECT_EQ(copy.maxCount, 5u);
    EXPECT_EQ(copy.type, ObjectType::Booster);
    EXPECT_EQ(copy.objectId, 9);
    EXPECT_EQ(copy.value, 3);
    EXPECT_EQ(copy.time, 600);
}

TEST(ContentCopies, TrendAndGirlCopiesGetARandomIdAndACopyName) {
    Engine::ScopedRandom random(7);
    BaseTrend trend;
    trend.id = 12;
    trend.Name = "Party";
    trend.GirlIds = {1, 2};
    Levelup level;
    level.moneyMultiplier = 3;
    Reward levelReward;
    levelReward.showRewardPopup = true;
    level.possibleRewards = {levelReward};
    trend.levelups = std::vector<Levelup>{level};
    RareTrendSettings economy(Rareness::Rare);
    economy.BaseCooldown = 40;
    economy.BaseIncome = 7;
    FollowerLevel step;
    step.Coefficient = 1.1f;
    step.FollowersCount = 10;
    // The cached prices are filled in only to show that the copy drops them, while the count of 10
    // beside them is kept.
    step.CachedPriceIndexed = std::map<int, double>{{1, 2.0}};
    economy.FollowerLevels = std::vector<FollowerLevel>{step};
    trend.RareTrendSettings = {economy};
    trend.Atlas = "atlas";
    trend.TrendLockedTitle = "locked";

    const BaseTrend copy = trend.Copy();
    // Only the range is checked, from 0 to one below the largest 32-bit int, so the test does not
    // depend on which number is drawn.
    EXPECT_GE(copy.id, 0);
    EXPECT_LE(copy.id, 2147483646);
    EXPECT_EQ(copy.Name, "Party (copy)");
    EXPECT_EQ(copy.GirlIds, trend.GirlIds);
    ASSERT_EQ(copy.Levels().size(), 1u);
    EXPECT_EQ(copy.Levels()[0].moneyMultiplier, 3);
    // The copy goes down to the rewards inside each level, and these lose their popup flag just as
    // a directly copied reward does.
    EXPECT_FALSE(copy.Levels()[0].possibleRewards[0].showRewardPopup);
    ASSERT_EQ(copy.RareTrendSettings.size(), 1u);
    EXPECT_EQ(copy.RareTrendSettings[0].Rareness, Rareness::Rare);
    EXPECT_EQ(copy.RareTrendSettings[0].BaseCooldown, 40u);
    EXPECT_EQ(copy.RareTrendSettings[0].BaseIncome, 7);
    EXPECT_EQ(copy.RareTrendSettings[0].Steps()[0].FollowersCount, 10u);
    EXPECT_FALSE(copy.RareTrendSettings[0].Steps()[0].CachedPriceIndexed.has_value());
    EXPECT_EQ(copy.Atlas, "atlas");
    EXPECT_EQ(copy.TrendLockedTitle, "locked");

    // A trend without levels must not gain an empty list by being copied, since the two are
    // written differently: null against [].
    BaseTrend bare;
    bare.Name = "Bare";
    EXPECT_FALSE(bare.Copy().levelups.has_value()) << "an absent level list stays absent";

    BaseGirl girl;
    girl.id = 3;
    girl.name = "Anna";
    girl.bundle = "anna";
    girl.affectsAllTrends = true;
    girl.type = GirlType::Admin;
    const BaseGirl girlCopy = girl.Copy();
    EXPECT_EQ(girlCopy.name, "Anna (copy)");
    EXPECT_EQ(girlCopy.bundle, "anna");
    EXPECT_TRUE(girlCopy.affectsAllTrends);
    EXPECT_EQ(girlCopy.type, GirlType::Admin);
}

TEST(ContentCopies, SeasonAndTrendSeasonCopiesKeepOnlyTheListedFields) {
    Engine::ScopedRandom random(3);
    Season season;
    season.id = 1;
    season.name = "Summer";
    season.startDollars = 50;
    season.StartGirlsIds = {1};
    season.StartTrensIds = {2};
    season.quests = {10};
    // The optional lists are filled so that their loss in the copy can be seen. The plain quests
    // list above them is carried over.
    season.quests2 = std::vector<int>{11};
    season.quests3 = std::vector<int>{12};
    season.questsToComplete = 4;
    season.maxQuestsAtOnce = 2;
    season.specialOffers = std::vector<int>{7};
    season.GoldChestPrice = 60;
    season.EndSeasonChest = 9;
    season.SeasonIcon = "icon";
    TrendSeason trend;
    trend.trendId = 2;
    trend.GatchaIdForRift = 8;
    trend.CanBeAutomated = true;
    trend.FollowerLevelups = {TrendSeasonFollowersLevelup(10)};
    season.trends = {trend};

    const Season copy = season.Copy();
    EXPECT_EQ(copy.name, "Summer (copy)");
    EXPECT_EQ(copy.startDollars, 50);
    EXPECT_EQ(copy.quests, season.quests);
    EXPECT_EQ(copy.questsToComplete, 4);
    EXPECT_EQ(copy.GoldChestPrice, 60);
    EXPECT_EQ(copy.EndSeasonChest, 9);
    EXPECT_FALSE(copy.quests2.has_value()) << "the lists a copy does not take stay absent, not empty";
    EXPECT_FALSE(copy.quests3.has_value());
    EXPECT_FALSE(copy.specialOffers.has_value());
    // The source never had this list, so the check shows only that the copy does not create an
    // empty one.
    EXPECT_FALSE(copy.girlOffers.has_value());
    // Fields the copy does not take fall back to their defaults, here from 2 to 0, and the icon
    // below to an empty text.
    EXPECT_EQ(copy.maxQuestsAtOnce, 0);
    EXPECT_EQ(copy.SeasonIcon, "");
    ASSERT_EQ(copy.trends.size(), 1u);
    // The nested trend is copied by its own rule: the gatcha id goes from 8 back to 0, while the
    // automation flag and the follower steps are kept.
    EXPECT_EQ(copy.trends[0].GatchaIdForRift, 0);
    EXPECT_TRUE(copy.trends[0].CanBeAutomated);
    EXPECT_EQ(copy.trends[0].FollowerLevelups[0].FollowersCount, 10u);
}

TEST(ContentCopies, ChestCopiesKeepRarityAndConditionsButNotTheSafeLook) {
    Engine::ScopedRandom random(5);
    ChestReward reward;
    reward.ConditionId = 4;
    reward.GirlRareness = Rareness::Epic;
    reward.AnyExisting = true;
    reward.Weight = 6;
    ChestRewardGroup group;
    group.ConditionId = 3;
    group.MaxRewardsCount = 2;
    group.ChestRewards = {reward};
    Chest chest;
    chest.Id = 1;
    chest.Name = "Gold";
    chest.RewardGroups = {group};
    chest.ShowRewardsWindow = true;
    chest.Icon = "icon";
    chest.AccentColor = "#FFD54F";
    chest.Type = ChestType::goldSafe;
    chest.WatchAdToGet = true;

    const Chest copy = chest.Copy();
    // Unlike trends, girls and seasons, a chest keeps its name without the "(copy)" ending.
    EXPECT_EQ(copy.Name, "Gold");
    EXPECT_TRUE(copy.ShowRewardsWindow);
    EXPECT_EQ(copy.AccentColor, "#FFD54F");
    // The source is a goldSafe. The copy shows the default type instead, and the ad flag is
    // likewise back to false.
    EXPECT_EQ(copy.Type, ChestType::bronseSafe);
    EXPECT_FALSE(copy.WatchAdToGet);
    ASSERT_EQ(copy.RewardGroups.size(), 1u);
    EXPECT_EQ(copy.RewardGroups[0].ConditionId, 3);
    EXPECT_EQ(copy.RewardGroups[0].MaxRewardsCount, 2u);
    const ChestReward& copied = copy.RewardGroups[0].ChestRewards[0];
    EXPECT_EQ(copied.ConditionId, 4);
    EXPECT_EQ(copied.GirlRareness, Rareness::Epic);
    EXPECT_TRUE(copied.AnyExisting);
    EXPECT_EQ(copied.Weight, 6);
}

TEST(ContentCopies, QuestCopyLeavesGroupAndConditionBehind) {
    Engine::ScopedRandom random(11);
    Quest quest;
    quest.id = 21230;
    quest.type = QuestType::GetCards;
    quest.amount = 5;
    quest.questGroup = "tutorial";
    quest.conditionId = 501;
    quest.rewardsDrop = 1;
    quest.possibleRewards = {Reward{}};
    const Quest copy = quest.Copy();
    EXPECT_EQ(copy.type, QuestType::GetCards);
    EXPECT_EQ(copy.amount, 5);
    EXPECT_EQ(copy.rewardsDrop, 1);
    EXPECT_EQ(copy.possibleRewards.size(), 1u);
    // The copy belongs to no group, and condition id 0 names no condition, so it is tied neither
    // to the tutorial group nor to condition 501.
    EXPECT_EQ(copy.questGroup, "");
    EXPECT_EQ(copy.conditionId, 0);
}

TEST(StoreSettings, InAppProductsComeInTheirFixedOrder) {
    StoreSettings store;
    store.HardOffers = {Pack("hard1"), Pack("hard2")};
    store.StoreOffers = {StoreOffer{}};
    store.StoreOffers[0].ProductId = "store1";
    store.SeasonGirlOffers = {Data::SeasonGirlOffer{}};
    store.SeasonGirlOffers[0].ProductId = "girl1";
    store.CommonGirlOfferId = "common";
    store.RareGirlOfferId = "rare";
    store.EpicGirlOfferId = "epic";
    // The three common offers come after the season girls in the order common, epic, rare, which
    // is not the order they were set in.
    EXPECT_EQ(ProductIds(store),
              (std::vector<std::string>{"hard1", "hard2", "store1", "girl1", "common", "epic", "rare"}));

    SaleOffer sale;
    // Only the first pack has an old id. It shows where old ids go and that a blank one is
    // skipped.
    sale.HardOffers = {Pack("sale1", "old1"), Pack("sale2")};
    store.SaleOffers = {sale};
    store.TrendOffers = {TrendOffer{}};
    store.TrendOffers[0].ProductId = "trend1";
    store.ChainOffers = {ChainOffer{}};
    store.ChainOffers[0].ProductId = "hard1";  // repeats are kept
    store.EpicGirlOfferId = "";                // whatever its value
    // The sale packs come first and their old ids follow as a group, so old1 stands after sale2
    // and not after sale1. Chain offers close the list, which is why hard1 appears a second time
    // at the end.
    EXPECT_EQ(ProductIds(store),
              (std::vector<std::string>{"hard1", "hard2", "store1", "girl1", "sale1", "sale2", "old1",
                                        "trend1", "common", "", "rare", "hard1"}));

    // The three girl offer ids are listed even when blank, so an empty store still yields three
    // entries. Callers cannot take an empty store to mean an empty list.
    EXPECT_EQ(ProductIds(StoreSettings{}), (std::vector<std::string>{"", "", ""}));
}

TEST(StoreSettings, LookUpsReturnTheFirstMatchOrNone) {
    StoreSettings store;
    store.SeasonGirlOffers.resize(3);
    store.SeasonGirlOffers[0].Id = 811;
    store.SeasonGirlOffers[1].Id = 812;
    store.SeasonGirlOffers[2].Id = 812;
    // Two offers share id 812 and the one at index 1 wins. The result points into the store's own
    // vector, so it is good only until that vector is resized or destroyed.
    EXPECT_EQ(store.SeasonGirlOffer(812), &store.SeasonGirlOffers[1]);
    EXPECT_EQ(store.SeasonGirlOffer(5), nullptr);

    Bots bots;
    bots.Settings.resize(2);
    bots.Settings[0].Id = 1;
    bots.Settings[1].Id = 2;
    EXPECT_EQ(bots.BotSettings(2), &bots.Settings[1]);
    EXPECT_EQ(bots.BotSettings(3), nullptr);
}

TEST(Chests, EnergyRewardsAreFoundInAnyGroup) {
    Chest chest;
    EXPECT_FALSE(chest.ContainsEnergyReward());
    chest.RewardGroups.resize(3);
    // These are default rewards, so the check below shows that an untouched reward does not count
    // as energy.
    chest.RewardGroups[0].ChestRewards.resize(2);
    EXPECT_FALSE(chest.ContainsEnergyReward());
    ChestReward energy;
    energy.ObjectType = ObjectType::Energy;
    // The group at index 1 is still empty, so the search has to pass over it to find this reward
    // in the last group.
    chest.RewardGroups[2].ChestRewards.push_back(energy);
    EXPECT_TRUE(chest.ContainsEnergyReward());
}

TEST(Chests, ConditionsAndDescriptionsReadTheContentStore) {
    TestContent::Lists lists;
    lists.girls = {TestContent::Girl(1, "Lily")};
    lists.trends = {TestContent::Trend(2, "Selfie Stories")};
    ChatItem rose;
    rose.Id = 3;
    rose.Name = "Rose";
    lists.chatItems = {rose};
    lists.conditions = {TestContent::MakeCondition(7, ConditionType::AllTrendsMaxLevel)};
    // The lists are filled before the store is built from them; the descriptions below look up
    // their names in it.
    const DataManager store = lists.Build();

    ChestReward dollars;
    dollars.ObjectType = ObjectType::Dollars;
    dollars.MinCount = 10;
    dollars.MaxCount = 20;
    dollars.Weight = 5;
    // The flag decides whether the condition is put in front. When it is set and there is none,
    // the text says so, as the next check shows.
    EXPECT_EQ(dollars.Description(false, store), "from 10 to 20 dollars Weight: 5");
    EXPECT_EQ(dollars.Description(true, store), "No condition, from 10 to 20 dollars Weight: 5");
    EXPECT_EQ(dollars.Condition(store.AllConditions()), nullptr);  // id 0 names no condition

    struct Case {
        ObjectType type;
        int objectId;
        bool anyExisting;
        const char* text;
    };
    const Case cases[] = {
        {ObjectType::Girl, 1, false, "from 1 to 3 cards of Lily Weight: 2"},
        {ObjectType::Girl, 99, false, "from 1 to 3 cards of Unknown Weight: 2"},
        {ObjectType::Girl, 0, true, "from 1 to 3 cards of any existing girl Weight: 2"},
        {ObjectType::Trend, 2, false, "from 1 to 3 cards of Selfie Stories Weight: 2"},
        {ObjectType::Trend, 0, true, "from 1 to 3 cards of any existing trend Weight: 2"},
        {ObjectType::Martini, 0, false, "from 1 to 3 martinis Weight: 2"},
        {ObjectType::HardCurrency, 0, false, "from 1 to 3 hard Weight: 2"},
        {ObjectType::ChatItem, 3, false, "from 1 to 3 of Rose Weight: 2"},
        {ObjectType::ChatItem, 4, false, "from 1 to 3 of Unknown item Weight: 2"},
        {ObjectType::Energy, 0, false, "from 1 to 3 energy Weight: 2"},
        {ObjectType::Booster, 0, false, " Weight: 2"},
    };
    ChestRewardGroup group;
    group.MaxRewardsCount = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ChestReward reward;
        reward.ObjectType = c.type;
        reward.ObjectId = c.objectId;
        reward.AnyExisting = c.anyExisting;
        reward.MinCount = 1;
        reward.MaxCount = 3;
        reward.Weight = 2;
        EXPECT_EQ(reward.Description(false, store), c.text);
        // The first two rows, Lily and the unknown girl, are kept for the group description
        // checked after the loop.
        if (group.ChestRewards.size() < 2) group.ChestRewards.push_back(reward);
    }
    group.ConditionId = 7;
    // This must stop the test on failure, because the next line reads through the pointer.
    ASSERT_NE(group.Condition(store.AllConditions()), nullptr);
    EXPECT_EQ(group.Condition(store.AllConditions())->Id, 7);
    EXPECT_EQ(group.Description(false, store),
              "max. 2 (from 1 to 3 cards of Lily Weight: 2; from 1 to 3 cards of Unknown Weight: 2)");
    // The flag adds the group's condition in front but is not passed on to the rewards: neither of
    // them starts with "No condition", although they have none.
    EXPECT_EQ(
        group.Description(true, store),
        "All trends are max level, max. 2 (from 1 to 3 cards of Lily Weight: 2; from 1 to 3 cards of Unknown "
        "Weight: 2)");
}

TEST(Chats, GroupIdIsTheSortedRecipients) {
    ChatThread thread;
    // The ids are sorted as numbers. Sorted as texts, 12 would come before 3 and give 12-3-7. Any
    // order of the same recipients leads to the same group id.
    thread.Recipients = {12, 3, 7};
    EXPECT_EQ(thread.GroupId(), "3-7-12");
    ChatThread single;
    single.Recipients = {5};
    EXPECT_EQ(single.GroupId(), "5");
    // An empty id is not kept: it is computed again once recipients exist.
    ChatThread empty;
    EXPECT_EQ(empty.GroupId(), "");
    empty.Recipients = {2, 1};
    EXPECT_EQ(empty.GroupId(), "1-2");
    // GroupId has already been computed here, so this shows that the remembered value stays out of
    // the saved JSON.
    EXPECT_EQ(Json::WriteText(empty).find("_cachedGid"), std::string::npos);
}

// A missing key, a null and an empty list all count as no answers, so callers need not tell the
// three apart.
TEST(Chats, HasAnswersNeedsAtLeastOneAnswer) {
    EXPECT_FALSE(ReadOrFail<Message>(R"({"Id":1})").HasAnswers());
    EXPECT_FALSE(ReadOrFail<Message>(R"({"Id":1,"Answers":null})").HasAnswers());
    EXPECT_FALSE(ReadOrFail<Message>(R"({"Id":1,"Answers":[]})").HasAnswers());
    EXPECT_TRUE(ReadOrFail<Message>(R"({"Id":1,"Answers":[{"Id":1}]})").HasAnswers());
}

}  // namespace

namespace {

// What one list of a record looks like after a read and what the record writes back for it.
struct ListRoundTrip {
    // Needed beside the size, which is 0 both for an absent list and for an empty one.
    bool present = false;
    size_t size = 0;
    std::string written;  // the key's value in the written JSON
};

// The record and element types are both deduced from the member pointer, so one function serves
// lists of numbers and lists of records.
template <class R, class T>
ListRoundTrip RoundTrip(const std::optional<std::vector<T>> R::*list, const std::string& key,
                        const std::string& text) {
    const R record = ReadOrFail<R>(text);
    ListRoundTrip result;
    result.present = (record.*list).has_value();
    // The size is taken only from a list that is there; reading through an empty optional would be
    // undefined.
    result.size = result.present ? (record.*list)->size() : 0;
    const Json::Value written = Json::Value::parse(Json::WriteText(record));
    // A key left out of the output gives a marker that no dumped value can equal, since a dumped
    // string carries quotes. That keeps a left-out key apart from a written null.
    result.written = written.contains(key) ? written.at(key).dump() : "(missing)";
    return result;
}

TEST(AbsentLists, AListNotGivenStaysAbsentAndIsWrittenNullWhileAnEmptyOneStaysEmpty) {
    using Trip = std::function<ListRoundTrip(const std::string& text)>;
    struct Case {
        std::string key;
        std::string element;  // one element as JSON
        Trip trip;
    };
    // The lists have different record and element types, so each is wrapped in a function of one
    // common type to fit the table. The member pointer and key are captured by value, because the
    // wrapper is called after this lambda has returned.
    const auto of = [](auto list, const std::string& key) {
        return [list, key](const std::string& text) { return RoundTrip(list, key, text); };
    };
    const std::vector<Case> cases = {
        {"levelups", "{}", of(&BaseTrend::levelups, "levelups")},
        {"FollowerLevels", "{}", of(&RareTrendSettings::FollowerLevels, "FollowerLevels")},
        {"ConditionsForPromo", "5", of(&Event::ConditionsForPromo, "ConditionsForPromo")},
        {"Quests", "{}", of(&Event::Quests, "Quests")},
        {"quests2", "5", of(&Season::quests2, "quests2")},
        {"quests3", "5", of(&Season::quests3, "quests3")},
        {"specialOffers", "5", of(&Season::specialOffers, "specialOffers")},
        {"girlOffers", "5", of(&Season::girlOffers, "girlOffers")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const ListRoundTrip missing = c.trip("{}");
        EXPECT_FALSE(missing.present);
        EXPECT_EQ(missing.written, "null");
        // The pieces join into a one-key object, for quests2 {"quests2":null}. It must give the
        // same result as the missing key above.
        const ListRoundTrip null = c.trip(R"({")" + c.key + R"(":null})");
        EXPECT_FALSE(null.present);
        EXPECT_EQ(null.written, "null");
        const ListRoundTrip empty = c.trip(R"({")" + c.key + R"(":[]})");
        EXPECT_TRUE(empty.present);
        EXPECT_EQ(empty.written, "[]");
        const ListRoundTrip one = c.trip(R"({")" + c.key + R"(":[)" + c.element + "]}");
        EXPECT_TRUE(one.present);
        EXPECT_EQ(one.size, 1u);
        EXPECT_EQ(one.written.front(), '[');
        // The second trip starts from the written value, not from the short input. An element
        // given as {} may come back with its fields spelled out, and it is that form which must
        // stay unchanged.
        EXPECT_EQ(c.trip(R"({")" + c.key + R"(":)" + one.written + "}").written, one.written)
            << "what was written reads back the same";
    }
    // The rules that read them count an absent list as empty.
    const Season season = ReadOrFail<Season>(R"({"quests":[1]})");
    EXPECT_TRUE(ListOrEmpty(season.quests2).empty());
    // With no level list there is no current level, and the answer is a null pointer that callers
    // have to expect.
    EXPECT_EQ(ReadOrFail<BaseTrend>("{}").CurrentLevel(BaseTrendState()), nullptr);
    // Building by rarity differs from reading {}: the first gives a list with no steps, the second
    // no list at all.
    EXPECT_TRUE(RareTrendSettings(Rareness::Epic).FollowerLevels.has_value()) << "made by rarity: an empty list";
}

}  // namespace
