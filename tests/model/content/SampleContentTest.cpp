// The sample content of content/: it loads strictly, passes the content check, and covers every kind of
// record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "model/content/ContentCheck.h"
#include "model/content/ContentFiles.h"
#include "model/json/Json.h"

namespace {

using namespace Data;

// The path is joined to TRENDSETTERS_SOURCE_DIR rather than given relative to the process, so with
// an absolute macro value the tests find the folder from any working directory.
const std::filesystem::path kContent = std::filesystem::path(TRENDSETTERS_SOURCE_DIR) / "content";

// The folder is read once for the whole suite and the result is shared through a static pointer;
// it has to be static because GoogleTest builds a new fixture object for each test. The tests
// reach it through the const view C(), so none of them can change what the next one sees.
class SampleContent : public ::testing::Test {
protected:
    // Load errors do not stop the suite here. They are reported by the first test below, while the
    // others judge whatever was read, so look at that test first when many fail together.
    static void SetUpTestSuite() { _load = new ContentLoad(LoadContentFolder(kContent)); }
    static void TearDownTestSuite() {
        // Resetting the pointer after the delete leaves nothing dangling between runs; when
        // GoogleTest repeats the suite, SetUpTestSuite allocates a fresh load.
        delete _load;
        _load = nullptr;
    }
    // Valid only between SetUpTestSuite and TearDownTestSuite, because it dereferences the shared
    // pointer without a check.
    static const ContentFiles& C() { return _load->files; }
    static ContentLoad* _load;
};
ContentLoad* SampleContent::_load = nullptr;

// Builds the full set by casting 0, 1, 2 and so on up to the number of entries in the enum's name
// table. This holds only for enums whose values run from zero without gaps. A member added to an
// enum and its table is then demanded from the content by each test that compares with this set.
template <class E>
std::set<E> AllMembers() {
    std::set<E> all;
    for (std::size_t i = 0; i < Json::EnumNames<E>::kNames.size(); ++i) all.insert(static_cast<E>(i));
    return all;
}

// Gives false for an empty list, so expecting it to be true also demands that the list has
// entries.
template <class T, class F>
bool Any(const std::vector<T>& list, F&& test) {
    return std::any_of(list.begin(), list.end(), test);
}

// Linear search by id. The pointer refers to an element of the list passed in and lives only as
// long as that list stays unchanged; an unknown id gives nullptr.
const BaseGirl* FindGirl(const std::vector<BaseGirl>& girls, int id) {
    const auto found =
        std::find_if(girls.begin(), girls.end(), [id](const BaseGirl& girl) { return girl.id == id; });
    return found == girls.end() ? nullptr : &*found;
}

TEST_F(SampleContent, LoadsStrictlyAndPassesTheContentCheck) {
    // Comparing with an empty vector instead of calling empty() makes a failure print the messages
    // themselves.
    EXPECT_EQ(_load->errors, std::vector<std::string>{});
    EXPECT_EQ(_load->notes, std::vector<std::string>{});
    // The check is handed the folder path, not the shared load, so its verdict does not come from
    // _load.
    EXPECT_EQ(CheckContentFolder(kContent), std::vector<std::string>{});
}

TEST_F(SampleContent, EveryFileTheGameLoadsIsPresent) {
    for (std::string_view name : kContentFileNames) {
        SCOPED_TRACE(std::string(name));
        // A directory of the same name does not pass: only a regular file counts.
        EXPECT_TRUE(std::filesystem::is_regular_file(kContent / std::string(name)));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(kContent / "English.json"));
    EXPECT_TRUE(std::filesystem::is_regular_file(kContent / "Russian.json"));
}

TEST_F(SampleContent, SeasonsGirlsAndTrendsCoverEveryKind) {
    // Fatal on purpose: back() below is undefined on an empty list. Three entries mean two seasons
    // to play plus the closing one.
    ASSERT_GE(C().seasons.size(), 3u);
    EXPECT_TRUE(C().seasons.back().trends.empty());  // the state after the last season
    // Writing i + 1 < size() leaves out the closing season and cannot wrap, while size() - 1 would
    // become a huge number for an empty list.
    for (std::size_t i = 0; i + 1 < C().seasons.size(); ++i) {
        SCOPED_TRACE(C().seasons[i].id);
        const Season& season = C().seasons[i];
        EXPECT_FALSE(season.quests.empty());
        EXPECT_FALSE(Data::ListOrEmpty(season.quests2).empty());
        EXPECT_FALSE(Data::ListOrEmpty(season.quests3).empty());
    }

    EXPECT_GE(C().girls.size(), 8u);
    // Sets drop duplicates, so the equality checks below ask for each member at least once,
    // however many girls share it.
    std::set<Rareness> girlRarities;
    std::set<GirlType> girlTypes;
    for (const BaseGirl& girl : C().girls) {
        girlRarities.insert(girl.rareness);
        girlTypes.insert(girl.type);
    }
    EXPECT_EQ(girlRarities, AllMembers<Rareness>());
    EXPECT_EQ(girlTypes, AllMembers<GirlType>());

    EXPECT_GE(C().trends.size(), 12u);
    // These come from the trend entries inside the seasons, not from the girls. The sets are
    // gathered over all seasons, so a rarity or position used in a single season is enough.
    std::set<Rareness> seasonRarities;
    std::set<GirlPosition> positions;
    for (const Season& season : C().seasons) {
        for (const TrendSeason& trend : season.trends) {
            seasonRarities.insert(trend.SeasonRareness);
            positions.insert(trend.GirlPosition);
        }
    }
    EXPECT_EQ(seasonRarities, AllMembers<Rareness>());
    EXPECT_EQ(positions, AllMembers<GirlPosition>());
    for (const BaseTrend& trend : C().trends) EXPECT_GE(trend.Levels().size(), 3u) << trend.id;
}

TEST_F(SampleContent, QuestsUseEveryKindAndEveryCurrency) {
    std::set<QuestType> types;
    std::set<CurrencyType> earned;
    std::set<CurrencyType> spent;
    for (const Quest& quest : C().quests) {
        types.insert(quest.type);
        // The currency is noted only for the two money kinds; what other quests carry in
        // currencyType has no effect on the result. Each currency therefore needs one earning
        // quest and one spending quest.
        if (quest.type == QuestType::EarnMoneyFromNow) earned.insert(quest.currencyType);
        if (quest.type == QuestType::SpendMoneyFromNow) spent.insert(quest.currencyType);
    }
    std::set<QuestType> playable = AllMembers<QuestType>();
    playable.erase(QuestType::None);  // a quest of kind None never completes
    // Equality works in both directions: a missing kind fails, and so does a quest of kind None in
    // the content.
    EXPECT_EQ(types, playable);
    EXPECT_EQ(earned, AllMembers<CurrencyType>());
    EXPECT_EQ(spent, AllMembers<CurrencyType>());
}

TEST_F(SampleContent, RewardsChestsAndConditionsCoverEveryKind) {
    std::set<ObjectType> rewardKinds;
    for (const Quest& quest : C().quests) {
        for (const Reward& reward : quest.possibleRewards) rewardKinds.insert(reward.type);
    }
    std::set<ObjectType> expectedRewards = AllMembers<ObjectType>();
    expectedRewards.erase(ObjectType::Energy);  // a reward grants no energy; chests do
    EXPECT_EQ(rewardKinds, expectedRewards);

    std::set<ChestType> chestTypes;
    std::set<ObjectType> chestKinds;
    // Each flag stays true once set, so different chests can satisfy different flags.
    bool conditionalGroup = false, conditionalReward = false, anyGirl = false, anyTrend = false;
    for (const Chest& chest : C().chests) {
        chestTypes.insert(chest.Type);
        for (const ChestRewardGroup& group : chest.RewardGroups) {
            // A ConditionId of 0 is read as having no condition, both for a group and for a single
            // reward.
            conditionalGroup = conditionalGroup || group.ConditionId != 0;
            for (const ChestReward& reward : group.ChestRewards) {
                chestKinds.insert(reward.ObjectType);
                conditionalReward = conditionalReward || reward.ConditionId != 0;
                anyGirl = anyGirl || (reward.AnyExisting && reward.ObjectType == ObjectType::Girl);
                anyTrend = anyTrend || (reward.AnyExisting && reward.ObjectType == ObjectType::Trend);
            }
        }
    }
    EXPECT_EQ(chestTypes, AllMembers<ChestType>());
    // This set is written out instead of taken from AllMembers, so a new ObjectType is not
    // demanded of chests by itself, and a chest reward of a kind outside these seven fails the
    // test.
    EXPECT_EQ(chestKinds, (std::set<ObjectType>{ObjectType::Girl, ObjectType::Trend, ObjectType::Dollars,
                                                ObjectType::Martini, ObjectType::HardCurrency,
                                                ObjectType::ChatItem, ObjectType::Energy}));
    EXPECT_TRUE(conditionalGroup && conditionalReward && anyGirl && anyTrend);
    EXPECT_TRUE(Any(C().chests, [](const Chest& c) { return c.WatchAdToGet; }));
    EXPECT_TRUE(Any(C().chests, [](const Chest& c) { return !c.ShowRewardsWindow; }));
    EXPECT_TRUE(Any(C().chests, [](const Chest& c) { return c.ContainsEnergyReward(); }));

    std::set<ConditionType> conditionTypes;
    // Comparison objects are collected separately per direction, and other condition types add to
    // neither set. One object thus needs two conditions, one of each direction.
    std::set<CompareObjectType> greater, lower;
    for (const Condition& condition : C().conditions) {
        conditionTypes.insert(condition.Type);
        if (condition.Type == ConditionType::GeatherThan) greater.insert(condition.CompareObjectType);
        if (condition.Type == ConditionType::LowerThan) lower.insert(condition.CompareObjectType);
    }
    EXPECT_EQ(conditionTypes, AllMembers<ConditionType>());
    EXPECT_EQ(greater, AllMembers<CompareObjectType>());
    EXPECT_EQ(lower, AllMembers<CompareObjectType>());
    // All ids are gathered before the search, so a list may include another one that stands later
    // in the file.
    std::set<int> orIds;
    for (const OrConditionList& list : C().orConditions) orIds.insert(list.Id);
    // Passes when some list includes the id of an or-list, which shows that nested conditions are
    // present in the sample.
    EXPECT_TRUE(Any(C().orConditions, [&](const OrConditionList& list) {
        return Any(list.IncludedConditions, [&](int id) { return orIds.count(id) > 0; });
    }));
}

TEST_F(SampleContent, TheStoreHasEveryOfferKind) {
    const StoreSettings& store = C().store;
    EXPECT_FALSE(store.HardOffers.empty());
    EXPECT_FALSE(store.MartinisOffer.empty());
    EXPECT_FALSE(store.StoreOffers.empty());
    EXPECT_FALSE(store.SeasonGirlOffers.empty());
    EXPECT_FALSE(store.AdvOffers.empty());
    EXPECT_FALSE(store.ChainOffers.empty());
    EXPECT_FALSE(store.OffersForNewGirls.empty());
    EXPECT_FALSE(store.TrendOffers.empty());
    EXPECT_FALSE(store.MultiplyIncomeOffers.empty());
    // Special offers are a list of their own beside the store settings, not a part of them.
    EXPECT_FALSE(C().specialOffers.empty());
    std::set<SaleOfferType> sales;
    for (const SaleOffer& sale : store.SaleOffers) sales.insert(sale.Type);
    EXPECT_EQ(sales, AllMembers<SaleOfferType>());
    EXPECT_TRUE(Any(store.TrendOffers, [](const TrendOffer& o) { return o.DisplayAsGirlOffer; }));
    // An empty OldProductId counts as not set; at least one hard offer has to carry one.
    EXPECT_TRUE(Any(store.HardOffers, [](const HardOffer& o) { return !o.OldProductId.empty(); }));
}

TEST_F(SampleContent, TheMessengerHasThreadsForEveryGirlAndEveryKindOfAnswer) {
    for (const BaseGirl& girl : C().girls) {
        SCOPED_TRACE(girl.id);
        // Only the first recipient counts. A group thread for girls 5 and 6 covers girl 5, and
        // girl 6 still needs a thread that she heads. Calling front() requires each thread
        // examined to have a recipient.
        EXPECT_TRUE(
            Any(C().chatThreads, [&](const ChatThread& t) { return t.Recipients.front() == girl.id; }));
    }
    bool energy = false, items = false, photo = false, chest = false, group = false, dynamic = false;
    bool conditions = false, event = false;
    for (const ChatThread& thread : C().chatThreads) {
        group = group || thread.Recipients.size() > 1;
        dynamic = dynamic || thread.DynamicSeason;
        conditions = conditions || !thread.UnlockConditions.empty();
        event = event || thread.IsEvent;
        for (const Message& message : thread.Messages) {
            // An attachment counts as a photo only without a reward: a message with AttachmentId 5
            // and RewardAttached set counts as a chest and not as a photo.
            photo = photo || (!message.RewardAttached && message.AttachmentId != 0);
            chest = chest || message.RewardAttached;
            for (const Answer& answer : message.Answers) {
                energy = energy || answer.EnergyCost > 0;
                // An answer that costs 3 energy and also asks for items counts only as energy, so
                // the sample needs one answer paid for with items alone.
                items = items || (answer.EnergyCost == 0 && !answer.ItemRequirements.empty());
            }
        }
    }
    EXPECT_TRUE(energy && items && photo && chest && group && dynamic && conditions && event);
    EXPECT_TRUE(Any(C().photos, [](const Photo& p) { return p.Price > 0; }));
    EXPECT_TRUE(Any(C().photos, [](const Photo& p) { return p.Price == 0; }));
    std::set<Rareness> itemRarities;
    for (const ChatItem& item : C().chatItems) itemRarities.insert(item.Rareness);
    EXPECT_EQ(itemRarities, AllMembers<Rareness>());
}

TEST_F(SampleContent, TheTutorialOpensTheFiveLockedTabsAndUsesEveryAction) {
    std::set<ButtonType> unblocked;
    std::set<ButtonType> highlighted;
    std::set<ActionType> actions;
    std::set<QuestStatus> statuses;
    for (const TutorialStep& step : C().tutorial) {
        statuses.insert(step.QuestStatus);
        for (const TutorialAction& action : step.Actions) {
            actions.insert(action.Type);
            // Both kinds of action name their button in the same field, ButtonToHighlight, so the
            // action type decides which set it belongs to.
            if (action.Type == ActionType::unblock) unblocked.insert(action.ButtonToHighlight);
            if (action.Type == ActionType::highlightButton) highlighted.insert(action.ButtonToHighlight);
        }
    }
    // The set must match exactly: unblocking a sixth button in the tutorial fails just as leaving
    // one out does.
    EXPECT_EQ(unblocked,
              (std::set<ButtonType>{ButtonType::girlsList, ButtonType::trendsList, ButtonType::store,
                                    ButtonType::photosList, ButtonType::chats}));
    std::set<ButtonType> buttons = AllMembers<ButtonType>();
    // Since none is removed from the expected set, a highlight action that names no button makes
    // the comparison fail.
    buttons.erase(ButtonType::none);
    EXPECT_EQ(highlighted, buttons);
    EXPECT_EQ(actions, AllMembers<ActionType>());
    EXPECT_EQ(statuses, AllMembers<QuestStatus>());
}

TEST_F(SampleContent, EventsCarryTheirOwnGameAndUseTheIdsTheGameKnows) {
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(C().events.size(), 2u);
    // The resource snapshot reports these two events by number (2 and 3).
    EXPECT_EQ(C().events[0].Id, 712825824);
    // The position is fixed along with the id, so swapping the two events in the content fails
    // here.
    EXPECT_EQ(C().events[1].Id, 660827567);
    for (const Event& event : C().events) {
        SCOPED_TRACE(event.Id);
        EXPECT_FALSE(event.Steps.empty());
        EXPECT_FALSE(event.Bots.Settings.empty());
        EXPECT_FALSE(event.RatingLeagues.empty());
        EXPECT_FALSE(event.Trends.empty());
        EXPECT_FALSE(event.Girls.empty());
        EXPECT_FALSE(Data::ListOrEmpty(event.Quests).empty());
        EXPECT_FALSE(event.SeasonSettings.trends.empty());
        EXPECT_FALSE(event.Store.SeasonGirlOffers.empty());
        EXPECT_FALSE(event.SpecialOffers.empty());
        // Declared inside the loop, so each event has to cover every league by itself. The leading
        // :: selects the League of the global namespace.
        std::set<::League> leagues;
        for (const RatingLeague& league : event.RatingLeagues) leagues.insert(league.League);
        EXPECT_EQ(leagues, AllMembers<::League>());
    }
    // The default tutorial girl speaks unnamed tutorial messages; the season-1 fix-up grants a card of
    // girl 106448660 while quest 21232 is active.
    ASSERT_NE(FindGirl(C().girls, 729481471), nullptr);
    EXPECT_NE(FindGirl(C().girls, 106448660), nullptr);
    // Only the main quest list of the first season is searched; the quest standing in another list
    // or season would not do.
    EXPECT_TRUE(Any(C().seasons.front().quests, [](int id) { return id == 21232; }));
}

TEST_F(SampleContent, ANewPlayerCanStartEachSeasonAndBuyAFollower) {
    // The closing season is left out again: it has no trends, and front() below needs one.
    for (std::size_t i = 0; i + 1 < C().seasons.size(); ++i) {
        const Season& season = C().seasons[i];
        SCOPED_TRACE(season.id);
        const TrendSeason& first = season.trends.front();
        // The starting cards must hold both the first trend and the girl that activates it, or a
        // new player could not begin.
        EXPECT_TRUE(Any(season.StartTrensIds, [&](int id) { return id == first.trendId; }));
        EXPECT_TRUE(Any(season.StartGirlsIds, [&](int id) { return id == first.GirlIdToActivate; }));
        const auto trend = std::find_if(C().trends.begin(), C().trends.end(),
                                        [&](const BaseTrend& t) { return t.id == first.trendId; });
        // Fatal, since the iterator is dereferenced next; a failure ends the test for the
        // remaining seasons too.
        ASSERT_NE(trend, C().trends.end());
        // The economy is looked up by the rarity that the season gives the trend, because a trend
        // has separate settings per rarity.
        const auto economy =
            std::find_if(trend->RareTrendSettings.begin(), trend->RareTrendSettings.end(),
                         [&](const RareTrendSettings& r) { return r.Rareness == first.SeasonRareness; });
        ASSERT_NE(economy, trend->RareTrendSettings.end());
        // The bound is inclusive. With 100 starting dollars, an activation cost of 60 and a
        // follower cost of 40 pass, while a follower cost of 41 fails.
        EXPECT_LE(first.ActivationCost + economy->BaseFollowerCost, season.startDollars);
    }
}

}  // namespace
