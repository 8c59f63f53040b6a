// A new game built from the sample content of content/ saves, reads back and saves the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/content/ContentFiles.h"
#include "model/json/Json.h"
#include "model/state/SaveFile.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"

namespace {

// Returns the keys in the order `items()` walks them. The order checks below rest on `Value`
// keeping keys as written: a container sorted by name would put "ActivationDate" ahead of
// "trendId" and fail them.
std::vector<std::string> Keys(const Data::Json::Value& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

}  // namespace

// Follows real content through the whole chain: load the folder, build the store, start a state
// from the first season, write it, read it, write it again. The keys and list sizes of the JSON
// are checked last.
TEST(SampleContentSave, NewGameRoundTripsByteForByte) {
    // Must stay in scope for the whole test. The last check calls `Now()` again and expects the
    // same instant the new state was built with, which holds only while time stands still.
    Engine::ScopedClock clock;
    Data::ContentLoad load =
        Data::LoadContentFolder(std::filesystem::path(TRENDSETTERS_SOURCE_DIR) / "content");
    // `errors.front()` is evaluated only when the check fails, so an empty error list is never
    // touched.
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    // The files are moved into the store, so `load.files` must not be read after this line.
    const Data::DataManager store(std::move(load.files));
    // Has to be a fatal check: `front()` on an empty season list below would be undefined
    // behaviour.
    ASSERT_FALSE(store.Seasons().empty());
    Data::GameState state(store.Seasons().front(), store.AllTrends(), store.AllGirls());
    state.updateTime = Data::DateTime::Now();

    const std::string text = Data::SaveFile::Serialize(state);
    // Searches the whole text, string values included. It holds only while a new game writes no
    // value with a blank in it; a nickname such as "Trendy Tess" would fail it too.
    EXPECT_EQ(text.find_first_of(" \n\r\t"), std::string::npos) << "compact JSON only";
    const Data::SaveFile::LoadResult read = Data::SaveFile::Parse(text);
    ASSERT_TRUE(read) << read.error;
    // Comparing the two texts shows a field that is written but lost or altered on reading. A
    // field that is not written at all would pass here, which is why the keys are counted below.
    EXPECT_EQ(Data::SaveFile::Serialize(*read.state), text);

    const Data::Json::Value json = Data::Json::Value::parse(text);
    EXPECT_EQ(Keys(json).front(), "currentSeason");
    // The same 28 top-level keys that WritesTopLevelKeysInTheSaveOrder lists by name. A new key in
    // the save has to be added in both tests.
    EXPECT_EQ(Keys(json).size(), 28u);
    // A new game holds one record for each main trend and girl, while the season part holds only
    // the trends of the season it starts in.
    EXPECT_EQ(json["trends"].size(), store.AllTrends().size());
    EXPECT_EQ(json["girls"].size(), store.AllGirls().size());
    EXPECT_EQ(json["seasonState"]["trends"].size(), store.Seasons().front().trends.size());
    EXPECT_EQ(json["seasonState"]["lastSpeedUp"], Data::DateTime::Now().AddDays(-10).ToString());
}

TEST(SaveFile, EveryRecordWritesItsKeysInOrder) {
    // The key tables of the save file, record by record, written from default records.
    struct Case {
        const char* record;
        // Written from a default record, so an optional part that is unset must still write its
        // key, as `"StoreState":null` does at the top level.
        Data::Json::Value written;
        std::vector<std::string> keys;
    };
    using Data::Json::ToJson;
    // Keys are compared letter for letter, capitals included: SeasonState writes "trends" where
    // EventState writes "Trends". Renaming or moving a key in a `ToJson` means changing its row
    // here, and saves already written would carry the old key.
    const Case cases[] = {
        {"SeasonState",
         ToJson(Data::SeasonState()),
         {"dollars", "dollarsFromStart", "seasonStartDate", "trends", "quests", "quests2", "quests3",
          "actualQuests", "specialOffers", "displayedSeasonGirlOfferIds", "lastCompletedQuestId",
          "lastSpeedUp", "rewardClaimed"}},
        {"TrendSeasonState",
         ToJson(Data::TrendSeasonState()),
         {"trendId", "ActivationDate", "IsActivated", "IsAutomated", "FollowersCount", "LastIcome",
          "DoubleSpeed", "SpeedupEnd", "LastFollowersAds"}},
        {"BaseTrendState", ToJson(Data::BaseTrendState()), {"trendId", "Level", "DuplicatesCount"}},
        {"BaseGirlState", ToJson(Data::BaseGirlState()), {"GirlId", "Level", "DuplicatesCount"}},
        {"QuestState",
         ToJson(Data::QuestState()),
         {"QuestId", "IsComplete", "IsConditionFulfilled", "counter", "cachedGoal", "StartDate",
          "QuestIndex"}},
        {"EventState",
         ToJson(Data::EventState()),
         {"EventId",
          "Launched",
          "Currency",
          "CurrencyFromStart",
          "Soft",
          "SoftFromStart",
          "SoftSpent",
          "SeasonStartDate",
          "Trends",
          "SeasonTrends",
          "Girls",
          "Quests",
          "Quests2",
          "Quests3",
          "ActualQuests",
          "SpecialOffers",
          "DisplayedSeasonGirlOfferIds",
          "LastSpeedUp",
          "StoreState",
          "MultiplierIncome",
          "RatingState",
          "LastStepIndex",
          "TimeEnded"}},
        {"EndedEventState",
         ToJson(Data::EndedEventState()),
         {"EventId", "EndTime", "EndGameSeason", "EndStage", "EventSoft", "EventSoftSpent"}},
        {"MultiplierIncomeState", ToJson(Data::MultiplierIncomeState()), {"Multiplier", "EndTime"}},
        {"TutorialCache", ToJson(Data::TutorialCache()), {"stepId", "actionIndex"}},
        {"StoreState",
         ToJson(Data::StoreState()),
         {"CardOffers", "CardOffersStartDate", "FreeChestOpenedDate", "StartedSeasonGirlOffer",
          "SeasonGirlOfferId", "SkipForAdsDate", "AdvOffer", "LastBoughtAdvOffer", "NewGirlOfferId",
          "SaleOfferStartDate", "SaleOfferId", "TrendOfferId", "SavedRewards", "ChainOfferStart",
          "ChainOfferEnd", "ActiveChainOfferId", "LastChainOfferId", "ChainOfferFailed"}},
        {"CardOfferState", ToJson(Data::CardOfferState()), {"CardId", "AlreadyBought"}},
        {"SpecialOfferState", ToJson(Data::SpecialOfferState()), {"OfferId", "StartDate"}},
        {"AdvOfferState", ToJson(Data::AdvOfferState()), {"OfferId", "StartDate", "Bought"}},
        {"OfferCooldownCache", ToJson(Data::OfferCooldownCache()), {"OfferCount", "OfferBoughtDate"}},
        {"MessengerState",
         ToJson(Data::MessengerState()),
         {"Energy", "ChatGroups", "Equipment", "LastEnergyChangeDate", "MemorySlotsCount", "Photos",
          "EnergyAdsCache", "MemoryAdsCache"}},
        {"ChatsGroupState",
         ToJson(Data::ChatsGroupState()),
         {"GroupId", "Chats", "LastUpdateDate", "NewMessagesCount", "IsTyping"}},
        {"ChatState",
         ToJson(Data::ChatState()),
         {"ChatId", "Messages", "IsEnded", "IsStarted", "StartSeason"}},
        {"MessageState",
         ToJson(Data::MessageState()),
         {"MessageId", "SelectedAnswerId", "ReceiveDate", "AnswerDate"}},
        {"ItemState", ToJson(Data::ItemState()), {"ItemId", "Amount"}},
        {"PhotoState", ToJson(Data::PhotoState()), {"PhotoId", "IsFavorite", "ReceiveDate", "IsLocked"}},
        {"RatingState", ToJson(Data::RatingState()), {"Bots", "IsActive", "StartedTime", "FinishedTime"}},
        {"BotState",
         ToJson(Data::BotState()),
         {"Id", "Name", "LastIncreaseSpeedTime", "CurrentIncomePerSec", "PreciseCurrentIncomePerSec",
          "LastCashReceivedTime", "CurrentCash"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // A non-fatal check, so one wrong record does not hide the others; the trace above names
        // the record in the failure.
        EXPECT_EQ(Keys(c.written), c.keys);
    }
}
