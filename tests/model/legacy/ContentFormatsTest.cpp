// Tests of the older-format readers and writers of the content records.
#include <gtest/gtest.h>

#include <string>

#include "model/json/Json.h"
#include "model/legacy/Formats.h"

using Data::BigInt;
using Data::Json::Value;

namespace {

// Parses the text and reads one record with the older-format reader. Errors are collected in
// `reader`, not returned with the record, so a call without `error` drops them and sees only the
// record. With `error`, the string is overwritten on each call, and a clean read leaves it empty,
// so one variable can serve several calls in a row.
template <class R>
R ReadText(const std::string& text, std::string* error = nullptr) {
    Data::Json::Reader reader("content");
    const R record = Data::Legacy::Read<R>(reader, Value::parse(text));
    // The list of errors may be empty after a clean read, so front() is reached only once Failed()
    // has said there is one.
    if (error != nullptr) *error = reader.Failed() ? reader.TakeErrors().front() : std::string();
    return record;
}

// Written by the older writer and read back, a record holds what it held: compared through its JSON form.
template <class R>
void ExpectRoundTrip(const R& record) {
    // A field that the older writer or reader leaves out comes back with its default value. The
    // comparison notices this only if the record was given something else, so set a new field to a
    // non-default value in the test that uses it.
    Data::Json::Reader reader("content");
    const R read = Data::Legacy::Read<R>(reader, Data::Legacy::Write(record));
    // A fatal assertion in a helper returns from the helper alone: the calling test goes on with
    // its next record.
    ASSERT_FALSE(reader.Failed()) << reader.TakeErrors().front();
    EXPECT_EQ(Data::Json::WriteText(read), Data::Json::WriteText(record));
}

Data::Reward MakeReward(Data::ObjectType type, int objectId, uint32_t minCount, uint32_t maxCount) {
    Data::Reward reward;
    reward.type = type;
    reward.objectId = objectId;
    reward.minCount = minCount;
    reward.maxCount = maxCount;
    return reward;
}

}  // namespace

TEST(OlderContentFormat, TrendWithoutEconomiesGetsOneForEachRarity) {
    const Data::BaseTrend bare =
        ReadText<Data::BaseTrend>(R"({"id": 3, "Name": "Party", "rareTrendSettings": null})");
    EXPECT_EQ(bare.id, 3);
    // Fatal, because the loop below indexes three elements and would read past the end of a
    // shorter list.
    ASSERT_EQ(bare.RareTrendSettings.size(), 3u);
    // The order is part of the check: the economy at index 0 must be Common, 1 Rare and 2 Epic.
    const Data::Rareness rarities[] = {Data::Rareness::Common, Data::Rareness::Rare, Data::Rareness::Epic};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Data::RareTrendSettings& economy = bare.RareTrendSettings[i];
        EXPECT_EQ(economy.Rareness, rarities[i]);
        EXPECT_EQ(economy.BaseIncome, 0);
        EXPECT_EQ(economy.BaseFollowerCost, 0);
        // The filled-in cooldown is 1, not 0 like the income and the cost beside it.
        EXPECT_EQ(economy.BaseCooldown, 1u);
        EXPECT_TRUE(economy.Steps().empty());
    }
    // An empty list is treated like null and also gets the three economies.
    EXPECT_EQ(ReadText<Data::BaseTrend>(R"({"rareTrendSettings": []})").RareTrendSettings.size(), 3u);

    // Given economies stay as read: the older format holds no rarity, so they are Common.
    const Data::BaseTrend given = ReadText<Data::BaseTrend>(
        R"({"rareTrendSettings": [{"baseIncome": "2K", "baseFollowerCost": "15", "baseCooldown": 60}]})");
    ASSERT_EQ(given.RareTrendSettings.size(), 1u);
    // Incomes take the short form, so "2K" is read as 2 x 1000 = 2000. Not every amount does:
    // ActivationCost refuses "5K" in the next test.
    EXPECT_EQ(given.RareTrendSettings[0].BaseIncome, 2000);
    EXPECT_EQ(given.RareTrendSettings[0].BaseCooldown, 60u);
    EXPECT_EQ(given.RareTrendSettings[0].Rareness, Data::Rareness::Common);
}

TEST(OlderContentFormat, IntegerEnumerationsAndTheirRange) {
    std::string error;
    const Data::BaseGirl girl = ReadText<Data::BaseGirl>(R"({"id": 8, "type": 1, "rareness": 2})", &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(girl.type, Data::GirlType::Admin);
    EXPECT_EQ(girl.rareness, Data::Rareness::Epic);
    // The writer gives the number back, not the name, so what it writes stays readable by the
    // integer-only reader.
    EXPECT_EQ(Data::Legacy::Write(girl)["type"], 1);

    // Rarities run from 0 (Common) to 2 (Epic), so 3 is the first value past the end. The returned
    // record is ignored here and below, since only the message matters.
    ReadText<Data::BaseGirl>(R"({"rareness": 3})", &error);
    EXPECT_EQ(error, "content:/rareness: 3 is not a Rareness value (0 to 2)");
    // Even a correct enumerator name is refused, because the older format takes enumerations as
    // integers only.
    ReadText<Data::BaseGirl>(R"({"type": "Admin"})", &error);
    EXPECT_EQ(error, "content:/type: expected an integer GirlType value, got a string");
    ReadText<Data::TrendSeason>(R"({"ActivationCost": "5K"})", &error);
    EXPECT_EQ(error, "content:/ActivationCost: \"5K\" is not a decimal integer");
}

TEST(OlderContentFormat, WritersWriteWhatTheReadersRead) {
    Data::Levelup level;
    level.index = 1;
    // Five billion does not fit in 32 bits, so a narrower type anywhere on the way out or back
    // would change it.
    level.neededCount = 5'000'000'000;
    level.moneyMultiplier = 3;
    // 10^21 is past the unsigned 64-bit limit of about 1.8 x 10^19, so it survives only if it
    // stays a BigInt all the way.
    level.speedMultiplier = BigInt("1000000000000000000000");
    level.rewardsDrop = 2;
    level.currencyType = Data::CurrencyType::martini;
    level.levelupCost = 250;
    level.possibleRewards = {MakeReward(Data::ObjectType::Chest, 4, 1, 2)};
    level.upgradedSprite = "level2";
    // 0.1 has no exact binary form, so the texts match only if the float comes back as the same
    // value after being written and parsed.
    level.coefficientModifier = 0.1f;

    // The rarity is left alone on purpose of the format: it is not written, and a given economy is
    // read as Common, so any other rarity here would fail the round trip.
    Data::RareTrendSettings economy;
    economy.BaseIncome = 12;
    economy.BaseFollowerCost = 7;
    economy.BaseCooldown = 30;
    Data::FollowerLevel step;
    step.Coefficient = 1.5f;
    step.FollowersCount = 100;
    economy.FollowerLevels = std::vector<Data::FollowerLevel>{step};

    Data::BaseTrend trend;
    trend.id = 3;
    trend.Name = "Party";
    trend.GirlIds = {8, 9};
    trend.levelups = std::vector<Data::Levelup>{level};
    trend.Prefab = "party";
    trend.BackgroundImage = "bg";
    trend.Icon = "icon";
    // The list must not be empty for a round trip: an empty one would be read back as three
    // default economies, while a single given economy stays single.
    trend.RareTrendSettings = {economy};
    ExpectRoundTrip(trend);

    Data::BaseGirl girl;
    girl.id = 8;
    girl.name = "Anna";
    girl.prefab = "anna";
    girl.levelups = {level};
    girl.smallImage = "anna_small";
    girl.type = Data::GirlType::Admin;
    girl.rareness = Data::Rareness::Rare;
    girl.affectsAllTrends = true;
    girl.lockTitle = "locked";
    ExpectRoundTrip(girl);

    Data::TrendSeason trendSeason;
    trendSeason.trendId = 3;
    // 10^20 is past the 64-bit range too, and this field is read as a strict decimal, so the
    // writer has to put out all its digits and no short form.
    trendSeason.ActivationCost = BigInt("100000000000000000000");
    trendSeason.GirlIdToActivate = 8;
    trendSeason.GirlLevelToAutomate = 2;
    trendSeason.AutomationCost = 900;
    trendSeason.GirlPosition = Data::GirlPosition::Small;
    trendSeason.SeasonRareness = Data::Rareness::Epic;
    trendSeason.CanBeAutomated = true;
    Data::Season season;
    season.id = 1;
    season.name = "Spring";
    season.startDollars = 250;
    season.baseFollowerCostCoefficient = 1.25f;
    season.StartGirlsIds = {8};
    season.StartTrensIds = {3};
    season.GoldChestId = 1;
    season.GoldChestPrice = 100;
    season.SilverChestId = 2;
    season.SilverChestPrice = 50;
    season.FreeChestId = 3;
    season.quests = {11, 12};
    season.questsToComplete = 5;
    season.trends = {trendSeason};
    season.specialOffers = std::vector<int>{7};
    season.DefaultFollowersLevelChest = 4;
    season.EndSeasonChest = 5;
    ExpectRoundTrip(season);

    Data::TrendSeasonFollowersLevelup milestone(1000);
    milestone.MoneyMultiplier = 2;
    milestone.SpeedMultiplier = 3;
    milestone.OverrideReward = true;
    milestone.RewardsDrop = 1;
    milestone.PossibleRewards = {MakeReward(Data::ObjectType::Martini, 0, 5, 10)};
    ExpectRoundTrip(milestone);

    Data::Quest quest;
    quest.id = 11;
    quest.type = Data::QuestType::EarnMoneyFromNow;
    quest.objectId = 3;
    quest.amount = BigInt("5000000000000000000000");
    quest.objectsCount = 2;
    quest.currencyType = Data::CurrencyType::hard;
    quest.rewardsDrop = 1;
    quest.possibleRewards = {MakeReward(Data::ObjectType::Girl, 8, 1, 1)};
    ExpectRoundTrip(quest);

    Data::SpecialOffer offer;
    offer.Id = 7;
    offer.DisplayOnMain = true;
    offer.BaseCost = "$4.99";
    offer.Duration = 3600;
    offer.StartConditionId = 2;
    offer.Rewards = {{Data::ObjectType::HardCurrency, 0, BigInt("250")}};
    offer.ProductId = "offer.7";
    offer.Icon = "icon";
    offer.Name = "Starter";
    ExpectRoundTrip(offer);

    Data::RatingLeague league;
    league.League = ::League::Silver;
    league.MinPlace = 4;
    league.MaxPlace = 10;
    league.Rewards = {{Data::ObjectType::Chest, 2, 1}};
    ExpectRoundTrip(league);

    // The thread is built from the inside out, because each assignment copies: the answer goes
    // into the message and the message into the thread. A change made to `answer` after that copy
    // would not reach the thread being tested.
    Data::Answer answer;
    answer.Id = 1;
    answer.EnergyCost = 0;
    answer.ItemRequirements = {{4, 2}};
    answer.Text = "yes";
    answer.AnswerText = "Yes!";
    Data::Message message;
    message.Id = 10;
    message.RecipientId = 8;
    message.Text = "hi";
    message.AttachmentId = 21;
    message.Answers = {answer};
    Data::ChatThread thread;
    thread.Id = 1;
    thread.Season = 2;
    thread.Recipients = {8, 3};
    thread.Messages = {message};
    thread.UnlockConditions = {5};
    thread.Name = "Anna";
    thread.Icon = "anna";
    ExpectRoundTrip(thread);

    Data::ChatItem item;
    item.Id = 4;
    item.Name = "Rose";
    item.Icon = "rose";
    item.Rareness = Data::Rareness::Epic;
    ExpectRoundTrip(item);

    Data::Photo photo;
    photo.Id = 21;
    photo.Description = "beach";
    photo.Path = "photos/beach";
    photo.AtlasName = "photos";
    photo.Bundle = "album";
    ExpectRoundTrip(photo);

    Data::ChatSettings settings;
    settings.MaxEnergy = 20;
    settings.CommonItemPrice = 5;
    settings.RareItemPrice = 15;
    // Twenty nines are above the largest unsigned 64-bit value, 18446744073709551615, unlike the
    // two small prices before it.
    settings.EpicItemPrice = BigInt("99999999999999999999");
    settings.EnergyRecoveryTime = 90.5f;
    // The two offer lists differ in the flag and the last number (true with 600 here, false with 0
    // below), so both settings of the flag go through the writer and the reader.
    settings.EnergyOffers = {{"energy", 10, 5, true, 600}};
    settings.DefaultMemorySlotsCount = 3;
    settings.MemorySlotsOffers = {{"slots", 20, 2, false, 0}};
    ExpectRoundTrip(settings);
}
