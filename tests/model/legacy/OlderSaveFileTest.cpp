// Tests of the older save file "state": fixtures against their "nstate.json" twins, kinds, names, failures.
//
// The fixtures in tests/fixtures/legacy/ are written by the older-format writers. To write them again:
//   TRENDSETTERS_WRITE_FIXTURES=1 ./tests/model/model_tests --gtest_filter='OlderSaveFixtures.*'
#include "model/legacy/OlderSaveFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/json/Json.h"
#include "model/legacy/Formats.h"
#include "model/state/SaveFile.h"
#include "platform/core/Clock.h"

using Data::BigInt;
using Data::DateTime;
namespace OlderSaveFile = Data::Legacy::OlderSaveFile;
namespace fs = std::filesystem;

namespace {

// The root comes from a macro set at compile time, so the fixtures are found from any working
// directory. A run that writes them changes the source tree itself.
const fs::path kFixtures = fs::path(TRENDSETTERS_SOURCE_DIR) / "tests" / "fixtures" / "legacy";

// A file that cannot be opened gives an empty string and no error, so a missing fixture shows up
// as a text mismatch in the comparison.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Adds a newline after the text, which is why the fixture comparisons append '\n' to what they
// expect. The stream is a temporary that closes at the end of the statement, so the file is
// complete before anything reads it back.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text << '\n';
}

// Leaves QuestIndex at its default: the older format skips that name, so another value would be
// lost and the state would no longer match its fixture.
Data::QuestState Quest(int id, bool complete, const BigInt& counter, const BigInt& goal) {
    Data::QuestState quest(id);
    quest.IsComplete = complete;
    quest.counter = counter;
    quest.cachedGoal = goal;
    return quest;
}

// A state of a player well into the game, holding every property of the older format and nothing else.
Data::GameState LongPlayed() {
    // The 250 milliseconds give this date a fraction of a second, which the whole-second winter
    // date lacks. One date lies in July and one in December, so in a time zone with summer time
    // the two have different offsets.
    const DateTime summer = DateTime::Local(2023, 7, 14, 18, 30, 5).AddMilliseconds(250);
    const DateTime winter = DateTime::Local(2023, 12, 24, 9, 0, 0);

    Data::GameState state;
    state.currentSeason = 3;
    state.martinis = 12'345'678'901'234;
    // 23 digits, far past the 64-bit range, so the currency has to pass through the files as a
    // BigInt.
    state.hardCurrency = BigInt("12345678901234567890123");
    state.isChatLocked = false;
    state.isStoreLocked = false;
    state.MoneyMultiplierEnd = winter.AddHours(3);
    state.CommonMoneyMultiplier = 2;
    state.boughtOffers = std::vector<int>{4, 9};
    state.followersBuyingMode = Game::FollowersBuyingMode::Max;

    Data::SeasonState& season = state.seasonState;
    season.dollars = BigInt("98765432109876543210");
    season.dollarsFromStart = BigInt("123456789012345678901");
    season.seasonStartDate = summer;
    Data::TrendSeasonState trend;
    trend.trendId = 1;
    trend.ActivationDate = summer.AddMinutes(5);
    trend.IsActivated = true;
    trend.IsAutomated = true;
    trend.FollowersCount = 1'000'000'000'000'000;
    trend.LastIcome = winter;
    // Only the id is set, so the fixture also holds a trend whose dates and counts are at their
    // defaults, next to the fully filled one.
    Data::TrendSeasonState idle;
    idle.trendId = 2;
    season.trends = {trend, idle};
    season.quests = {Quest(11, true, 1500, BigInt("1000000000000000000000000000000")),
                     Quest(12, false, 0, 0)};
    season.quests3 = {Quest(31, false, 7, 40)};
    season.actualQuests = {12, 31};
    season.specialOffers = std::vector<Data::SpecialOfferState>{{2, winter}};
    season.displayedSeasonGirlOfferIds = {1};

    state.trends.resize(2);
    state.trends[0].trendId = 1;
    state.trends[0].Level = 4;
    state.trends[0].DuplicatesCount = 2;
    state.trends[1].trendId = 2;
    state.girls.resize(2);
    state.girls[0].GirlId = 8;
    state.girls[0].Level = 2;
    state.girls[0].DuplicatesCount = 11;
    state.girls[1].GirlId = 9;

    // emplace() creates the store state inside the optional and returns a reference to it. The
    // reference stays valid only while that optional is not assigned or reset, so finish filling
    // it before replacing anything. The messenger state below works the same way.
    Data::StoreState& store = state.StoreState.emplace();
    store.CardOffers = {Data::CardOfferState(5), Data::CardOfferState(6)};
    store.CardOffers[1].AlreadyBought = 3;
    store.CardOffersStartDate = winter;
    store.FreeChestOpenedDate = summer.AddDays(1);
    // The only date here built as UTC; the others start from local times, so both kinds are
    // written and read.
    store.StartedSeasonGirlOffer = DateTime::Utc(2023, 12, 1, 12);
    store.SeasonGirlOfferId = 4;

    Data::MessengerState& messenger = state.MessengerState.emplace();
    messenger.Energy = 7;
    Data::ChatsGroupState group;
    group.GroupId = "3-7";
    Data::ChatState chat(1);
    chat.IsStarted = true;
    chat.StartSeason = 2;
    // The first message has an unset second date and the second has both filled in, so an empty
    // date must survive the files as well.
    chat.Messages = {{10, 0, summer, DateTime()}, {11, 2, summer.AddSeconds(4), summer.AddSeconds(30)}};
    Data::ChatState ended(2);
    ended.IsEnded = true;
    group.Chats = {chat, ended};
    group.LastUpdateDate = winter;
    group.NewMessagesCount = 2;
    messenger.ChatGroups = {group};
    messenger.Equipment = {{1, 3}, {4, 1}};
    // A negative step goes back in time: ten minutes before 9:00 is 8:50.
    messenger.LastEnergyChangeDate = winter.AddMinutes(-10);
    messenger.MemorySlotsCount = 6;
    messenger.Photos = {{21, true, summer, false}, {22, false, winter, true}};
    messenger.EnergyAdsCache = std::vector<Data::OfferCooldownCache>{{5, winter}};
    return state;
}

// A player of the first minutes: no store or messenger state yet, lists absent, every section locked.
Data::GameState FirstSession() {
    // The optional parts are never emplaced, so this state covers their absence, while LongPlayed
    // covers their presence.
    Data::GameState state;
    state.currentSeason = 1;
    state.seasonState.dollars = 250;
    state.seasonState.seasonStartDate =
        DateTime::Local(2022, 3, 27, 1, 59, 59);  // just before the clock change
    state.seasonState.quests = {Quest(11, false, 0, 0)};
    state.trends.resize(1);
    state.trends[0].trendId = 1;
    state.trends[0].Level = 1;
    state.trends[0].DuplicatesCount = 1;
    return state;
}

// Pairs a folder name under the fixtures with the function that builds its state. The state is
// built anew on each call, so no test can change what another one sees.
struct Fixture {
    const char* name;
    Data::GameState (*state)();
};
const Fixture kFixtureStates[] = {{"long-played", &LongPlayed}, {"first-session", &FirstSession}};

// The broken fixture: the long-played file with the season's dollars in the suffixed short form.
std::string BrokenText() {
    // Edits the JSON tree after writing, so exactly one value is wrong and the rest stays as the
    // writer left it. The dollars are a strict decimal, which is why "1.5K" fails there although
    // quest counters accept short forms.
    Data::Json::Value root = Data::Legacy::Write(LongPlayed());
    root["seasonState"]["dollars"] = "1.5K";
    return root.dump(2);
}

bool WritingFixtures() {
    // getenv() returns null for an unset variable, which must be ruled out before making a
    // string_view of it. Only the exact text "1" turns writing on; any other value leaves the
    // fixtures alone.
    const char* flag = std::getenv("TRENDSETTERS_WRITE_FIXTURES");
    return flag != nullptr && std::string_view(flag) == "1";
}

// The common form for comparing states: two states count as equal when the current save format
// writes the same text for both. A property outside that format would not take part in the
// comparison.
std::string SaveText(const Data::GameState& state) {
    return Data::SaveFile::Serialize(state);
}

}  // namespace

TEST(OlderSaveFixtures, AreWhatTheWritersWrite) {
    for (const Fixture& fixture : kFixtureStates) {
        SCOPED_TRACE(fixture.name);
        const Data::GameState state = fixture.state();
        const fs::path folder = kFixtures / fixture.name;
        // Writing comes before the comparison, so a writing run is checked against the files it
        // has just produced. This test is also declared before the ones that load the fixtures, so
        // in the default order they read the new files in the same run.
        if (WritingFixtures()) {
            WriteText(folder / "state", OlderSaveFile::Serialize(state, 2));
            WriteText(folder / "nstate.json", Data::Json::WriteText(state, 2));
        }
        // Only the older file is compared as text here. Its nstate.json twin is checked by
        // content, when the next test loads it.
        EXPECT_EQ(ReadText(folder / "state"), OlderSaveFile::Serialize(state, 2) + '\n');
    }
    if (WritingFixtures()) WriteText(kFixtures / "broken" / "state", BrokenText());
    EXPECT_EQ(ReadText(kFixtures / "broken" / "state"), BrokenText() + '\n');
}

TEST(OlderSaveFixtures, ReadIntoTheSameStateAsTheirSaveFileTwins) {
    for (const Fixture& fixture : kFixtureStates) {
        SCOPED_TRACE(fixture.name);
        const OlderSaveFile::LoadResult older = OlderSaveFile::Load(kFixtures / fixture.name / "state");
        ASSERT_TRUE(older) << older.error;
        const Data::SaveFile::LoadResult twin =
            Data::SaveFile::Load(kFixtures / fixture.name / "nstate.json");
        // The result and its state are tested separately, since *twin.state is dereferenced below
        // and a successful result alone is not taken as proof that there is a state.
        ASSERT_TRUE(twin && twin.state) << twin.error;
        EXPECT_EQ(SaveText(*older.state), SaveText(*twin.state));
        // Comparing with the state built in code as well catches a pair of files that agree with
        // each other but no longer match the builder.
        EXPECT_EQ(SaveText(*older.state), SaveText(fixture.state()));
    }
}

TEST(OlderSaveFixtures, ABrokenFileGivesTheErrorValue) {
    const OlderSaveFile::LoadResult broken = OlderSaveFile::Load(kFixtures / "broken" / "state");
    EXPECT_FALSE(broken);
    EXPECT_EQ(broken.error, "state:/seasonState/dollars: \"1.5K\" is not a decimal integer");

    const OlderSaveFile::LoadResult missing = OlderSaveFile::Load(kFixtures / "no-such-folder" / "state");
    EXPECT_FALSE(missing);
    // Only asks for some message, without fixing its wording for a file that cannot be read.
    EXPECT_FALSE(missing.error.empty());
}

TEST(OlderSaveFile, ReadsValuesAsTheirKindsAndSkipsUnknownNames) {
    Engine::ScopedClock clock;
    const OlderSaveFile::LoadResult empty = OlderSaveFile::Parse("{}");
    ASSERT_TRUE(empty) << empty.error;
    // An empty object is a valid save: sections start locked, the multiplier is 1 and not 0, and
    // the optional parts stay absent.
    EXPECT_TRUE(empty.state->isStoreLocked && empty.state->isChatLocked && empty.state->isAlbumsLocked);
    EXPECT_EQ(empty.state->CommonMoneyMultiplier, 1);
    EXPECT_FALSE(empty.state->eventState || empty.state->multiplierIncome || empty.state->tutorialCaches ||
                 empty.state->StoreState || empty.state->MessengerState || empty.state->boughtOffers);

    // Names are matched with their exact case. "HardCurrency", "QuestIndex", "DoubleSpeed" and
    // "Level" are skipped as unknown, and a skipped name is no error. The amount under
    // "hardCurrency" is 2^64 (18446744073709551616) followed by the digits 123, so it cannot pass
    // through a 64-bit integer.
    const OlderSaveFile::LoadResult read = OlderSaveFile::Parse(R"({
        "HardCurrency": "5",
        "hardCurrency": "18446744073709551616123",
        "isStoreLocked": false,
        "unknown": {"any": ["thing", 1]},
        "seasonState": {
            "dollars": "-12",
            "dollarsFromStart": "+34",
            "quests": [{"questId": 4, "counter": "15K", "cachedGoal": "2AA", "QuestIndex": 3}],
            "trends": [{"trendId": 2, "isActivated": true, "DoubleSpeed": true}]
        },
        "girls": [{"girlId": 8, "Level": 4, "level": 2}]
    })");
    ASSERT_TRUE(read) << read.error;
    const Data::GameState& state = *read.state;
    EXPECT_EQ(state.hardCurrency, BigInt("18446744073709551616123"));
    EXPECT_FALSE(state.isStoreLocked);
    EXPECT_TRUE(state.isGirlsListLocked);
    EXPECT_EQ(state.seasonState.dollars, -12);
    EXPECT_EQ(state.seasonState.dollarsFromStart, 34);  // either sign may lead
    ASSERT_EQ(state.seasonState.quests.size(), 1u);
    EXPECT_EQ(state.seasonState.quests[0].counter, 15000);  // quest counters take the short forms
    // K stands for 10^3 and AA for 10^12, so "2AA" is 2,000,000,000,000.
    EXPECT_EQ(state.seasonState.quests[0].cachedGoal, BigInt("2000000000000"));
    EXPECT_EQ(state.seasonState.quests[0].QuestIndex, 0);
    ASSERT_EQ(state.seasonState.trends.size(), 1u);
    EXPECT_TRUE(state.seasonState.trends[0].IsActivated);
    EXPECT_FALSE(state.seasonState.trends[0].DoubleSpeed);
    EXPECT_FALSE(state.seasonState.trends[0].LastFollowersAds);
    // The text has "Level": 4 before "level": 2, and only the lower-case name counts.
    EXPECT_EQ(state.girls.at(0).Level, 2u);

    // With the other spelling alone the amount stays 0, so the value read above can only have come
    // from "hardCurrency".
    const OlderSaveFile::LoadResult other = OlderSaveFile::Parse(R"({"HardCurrency": "5"})");
    ASSERT_TRUE(other);
    EXPECT_EQ(other.state->hardCurrency, 0);
}

TEST(OlderSaveFile, AnyValueOfTheWrongKindFailsTheWholeRead) {
    // `error` is the start of the expected message. Where it stops after the pointer, the closing
    // colon still fixes the exact place, since a longer pointer would have "/" there, and the rest
    // of the wording is left open.
    struct Case {
        const char* text;
        const char* error;
    };
    // The numeric cases sit just past their limits: 2147483648 is 2^31, one above the largest
    // signed 32-bit value, and 4294967296 is 2^32, one above the largest unsigned one. The last
    // text is cut off in the middle of the object, so it fails in parsing and has no pointer to
    // name.
    const Case cases[] = {
        {R"({"seasonState": {"dollars": "1.5K"}})",
         "state:/seasonState/dollars: \"1.5K\" is not a decimal integer"},
        {R"({"hardCurrency": 5})",
         "state:/hardCurrency: expected a string holding a decimal integer, got a number"},
        {R"({"hardCurrency": "+-5"})", "state:/hardCurrency: \"+-5\" is not a decimal integer"},
        {R"({"hardCurrency": " 5"})", "state:/hardCurrency: \" 5\" is not a decimal integer"},
        {R"({"martinis": -1})", "state:/martinis:"},
        {R"({"currentSeason": "3"})", "state:/currentSeason:"},
        {R"({"commonMoneyMultiplier": 2147483648})", "state:/commonMoneyMultiplier:"},
        {R"({"isChatLocked": 1})", "state:/isChatLocked:"},
        {R"({"moneyMultiplierEnd": "yesterday"})", "state:/moneyMultiplierEnd:"},
        {R"({"followersBuyingMode": "Double"})", "state:/followersBuyingMode:"},
        {R"({"trends": {"trendId": 1}})", "state:/trends: expected an array"},
        {R"({"girls": [{"girlId": 1, "level": 4294967296}]})", "state:/girls/0/level:"},
        {R"({"seasonState": {"quests": [{"counter": 15}]}})", "state:/seasonState/quests/0/counter:"},
        {R"({"messengerState": {"ChatGroups": [{"chats": [{"messages": [{"receiveDate": 3}]}]}]}})",
         "state:/messengerState/ChatGroups/0/chats/0/messages/0/receiveDate:"},
        {R"({"storeState": []})", "state:/storeState: expected an object"},
        {R"([])", "state: expected the game state object"},
        {R"(null)", "state: expected the game state object"},
        {R"({"martinis": 1,)", "state:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const OlderSaveFile::LoadResult result = OlderSaveFile::Parse(c.text);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.error.starts_with(c.error)) << result.error;
    }
}

TEST(OlderSaveFile, IsReadOnlyWhileThereIsNoSaveFile) {
    // The process id keeps test processes running at the same time out of each other's folder.
    // Removing the folder first clears what an earlier process with the same id may have left,
    // which would upset the first expectation.
    const fs::path folder = fs::temp_directory_path() / ("older-save-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    EXPECT_FALSE(OlderSaveFile::ShouldRead(folder));
    WriteText(folder / "state", "{}");
    EXPECT_TRUE(OlderSaveFile::ShouldRead(folder));
    // The presence of nstate.json decides, not what it holds: even a file with just null keeps the
    // older save from being read.
    WriteText(folder / "nstate.json", "null");
    EXPECT_FALSE(OlderSaveFile::ShouldRead(folder));
    EXPECT_FALSE(OlderSaveFile::ShouldRead(folder / "missing"));
    // Reached after failed checks too, because EXPECT does not leave the test. An ASSERT added
    // above would return early and leave the folder behind.
    fs::remove_all(folder);
}

// The hook is a bare array in which the position alone says what a value is, so the writer and the
// reader must keep the same order and the same count of ten.
TEST(OlderSaveFile, SeasonStateHooksWriteAndReadTheTenValuesByPosition) {
    const Data::SeasonState season = LongPlayed().seasonState;
    const Data::Json::Value hook = Data::Legacy::WriteSeasonStateHook(season);
    ASSERT_TRUE(hook.is_array());
    ASSERT_EQ(hook.size(), 10u);
    // Pins the two ends of the array: the dollars come first, as a decimal string, and the
    // displayed offer ids last. The eight values between them are covered by reading the hook back
    // below.
    EXPECT_EQ(hook[0], "98765432109876543210");
    EXPECT_EQ(hook[9], Data::Json::Value::array({1}));

    Data::Json::Reader reader("state");
    Data::SeasonState read;
    // Fills a default-constructed season, so every non-default value compared below must have come
    // out of the array.
    Data::Legacy::ReadSeasonStateHook(reader, hook, read);
    ASSERT_FALSE(reader.Failed());
    EXPECT_EQ(Data::Json::WriteText(read), Data::Json::WriteText(season));
}
