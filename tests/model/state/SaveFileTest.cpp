// Tests of the save file "nstate.json": exact round trips, key order, and bad saves turned into error values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/json/Json.h"
#include "model/state/SaveFile.h"

namespace {

// Built from the source directory macro, so the tests find the fixtures whatever directory they
// are run from.
const std::filesystem::path kFixtures =
    std::filesystem::path(TRENDSETTERS_SOURCE_DIR) / "tests/fixtures/state";

std::string ReadBytes(const std::filesystem::path& path) {
    // Binary mode matters for the byte-for-byte comparisons: text mode may translate line endings
    // on some platforms. A file that cannot be opened yields an empty string here, not an error,
    // and the failure shows up later in `Parse`.
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The mid-game save: an event running with its rating, messenger progress, boosts, offers and saved rewards.
std::string MidGameText() {
    return ReadBytes(kFixtures / "midgame-nstate.json");
}

// Works on its own copy of the text and changes the first occurrence only, so `from` must be long
// enough to hit the intended place, usually key and value together.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    // Without this check, a fixture that no longer holds `from` would come back unchanged, and a
    // bad-save case would be fed a good save.
    EXPECT_NE(at, std::string::npos) << from;
    // The guard is needed because the check above does not stop the test, and `replace` at `npos`
    // throws `std::out_of_range`.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(SaveFile, MidGameSaveRoundTripsByteForByte) {
    const std::string text = MidGameText();
    const Data::SaveFile::LoadResult read = Data::SaveFile::Parse(text);
    ASSERT_TRUE(read) << read.error;
    // Checked apart from `read` itself: a result can be a success and still hold no state, as the
    // "null" document shows.
    ASSERT_TRUE(read.state.has_value());
    const Data::GameState& state = *read.state;
    EXPECT_EQ(Data::SaveFile::Serialize(state), text);

    // What the fixture holds is read into the records, not just carried through.
    ASSERT_TRUE(state.eventState && state.eventState->RatingState && state.MessengerState &&
                state.StoreState);
    EXPECT_EQ(state.eventState->EventId, 712825824);
    EXPECT_EQ(state.eventState->CurrencyFromStart, 250000);
    // Compared with a tolerance because 0.1 has no exact binary form.
    EXPECT_FLOAT_EQ(state.eventState->RatingState->Bots.at(1).PreciseCurrentIncomePerSec, 0.1f);
    // The kind has to survive reading as well as the time, so that a UTC date is not taken for a
    // local one.
    EXPECT_EQ(state.eventState->RatingState->StartedTime.Kind(), Data::DateTimeKind::Utc);
    // Larger than the biggest unsigned 64-bit value, 18446744073709551615, so a dollar amount
    // cannot pass through a built-in integer on its way in or out.
    EXPECT_EQ(state.seasonState.dollars, Data::BigInt("98765432109876543210"));
    // Seven decimals are steps of 100 nanoseconds. Going through milliseconds would keep .123 and
    // drop the 4567, and the round trip would no longer match.
    EXPECT_EQ(state.seasonState.seasonStartDate.ToString(), "2025-11-11T18:42:07.1234567+01:00");
    // `at()` throws on a list that is too short, so a fixture with fewer chats fails the test
    // instead of reading past the end.
    EXPECT_EQ(state.MessengerState->ChatGroups.at(0).Chats.at(1).Messages.at(1).SelectedAnswerId, 21);
    EXPECT_FALSE(state.MessengerState->MemoryAdsCache.has_value());
    ASSERT_TRUE(state.multiplierIncome.has_value());
    EXPECT_EQ(state.multiplierIncome->at(1).Multiplier, 3);
    EXPECT_TRUE(state.StoreState->SavedRewards->at(1).showRewardPopup);
    EXPECT_EQ(state.followersBuyingMode, Game::FollowersBuyingMode::Max);
    EXPECT_EQ(state.nickname, "Trendy Tess");
}

// Order is part of the format, since saves are compared byte for byte. A default state is enough
// because unset parts still write their keys.
TEST(SaveFile, WritesTopLevelKeysInTheSaveOrder) {
    const std::vector<std::string> expected = {"currentSeason",
                                               "martinis",
                                               "hardCurrency",
                                               "seasonState",
                                               "trends",
                                               "girls",
                                               "StoreState",
                                               "MessengerState",
                                               "isChatLocked",
                                               "isTrendsListLocked",
                                               "isGirlsListLocked",
                                               "isAlbumsLocked",
                                               "isStoreLocked",
                                               "MoneyMultiplierEnd",
                                               "CommonMoneyMultiplier",
                                               "boughtOffers",
                                               "followersBuyingMode",
                                               "updateTime",
                                               "tutorialCaches",
                                               "multiplierIncome",
                                               "eventState",
                                               "endedEvents",
                                               "endedEventStates",
                                               "nickname",
                                               "noviceEventStage",
                                               "noviceEventSoft",
                                               "noviceEventSoftSpent",
                                               "boughtNewGirlOffers"};
    // Held in a variable because `items()` refers into the value; looping over the items of a
    // temporary could leave the loop with a dangling reference.
    const Data::Json::Value written = Data::Json::Value::parse(Data::SaveFile::Serialize(Data::GameState()));
    std::vector<std::string> keys;
    for (const auto& item : written.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, expected);
}

TEST(SaveFile, DefaultStateWritesItsDefaults) {
    // What a state read from "{}" holds: the five locks on, the older boost's multiplier 1, no optional
    // parts.
    const Data::SaveFile::LoadResult read = Data::SaveFile::Parse("{}");
    ASSERT_TRUE(read) << read.error;
    const std::string text = Data::SaveFile::Serialize(*read.state);
    // "hardCurrency" is a quoted "0" while "martinis" is a bare 0: big integers are saved as
    // strings. If the marker were missing, `substr` would return the whole text and the comparison
    // would fail.
    EXPECT_EQ(text.substr(0, text.find(R"(,"seasonState")")),
              R"({"currentSeason":0,"martinis":0,"hardCurrency":"0")");
    EXPECT_NE(
        text.find(R"("StoreState":null,"MessengerState":null,"isChatLocked":true,"isTrendsListLocked":true,)"
                  R"("isGirlsListLocked":true,"isAlbumsLocked":true,"isStoreLocked":true,)"
                  R"("MoneyMultiplierEnd":"0001-01-01T00:00:00.0000000","CommonMoneyMultiplier":1,)"
                  R"("boughtOffers":null,"followersBuyingMode":"One")"),
        std::string::npos)
        << text;
    // Checks the tail up to the closing brace, so a key added after "boughtNewGirlOffers" is
    // noticed. The season state, trends, girls and event parts in between are not compared in this
    // test.
    EXPECT_EQ(text.substr(text.find(R"(,"nickname")")),
              R"(,"nickname":null,"noviceEventStage":0,"noviceEventSoft":0,"noviceEventSoftSpent":0,)"
              R"("boughtNewGirlOffers":0})");
}

TEST(SaveFile, NullDocumentIsASaveWithoutState) {
    const Data::SaveFile::LoadResult read = Data::SaveFile::Parse("null");
    // Success with no state is a third outcome beside a loaded state and an error, so a caller
    // must test `state` before using it even when the result is true.
    EXPECT_TRUE(read);
    EXPECT_FALSE(read.state.has_value());
}

TEST(SaveFile, ByteOrderMarkIsSkipped) {
    // EF BB BF is the UTF-8 byte order mark. The comparison below is with the text without it, so
    // the mark is accepted on reading but not written back.
    const Data::SaveFile::LoadResult read = Data::SaveFile::Parse("\xEF\xBB\xBF" + MidGameText());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(Data::SaveFile::Serialize(*read.state), MidGameText());
}

// Most cases change one spot of the good save, so the expected error can come only from that
// change. An error must also leave `state` empty, so no half-read game gets out.
TEST(SaveFile, BadSavesGiveAnErrorValue) {
    const std::string good = MidGameText();
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // the whole message, or its start when it ends with "..."
    };
    // A message is the file name, the path to the value, then the reason. List positions in the
    // path count from 0, so `Bots/0` is the first bot; an error on the whole document has no path.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "nstate.json: not valid JSON: ..."},
        {"empty file", "", "nstate.json: not valid JSON: ..."},
        {"big integer written as a number", Replace(good, R"("hardCurrency":"340")", R"("hardCurrency":340)"),
         "nstate.json:/hardCurrency: expected a string holding an integer, got a number"},
        {"nested big integer as a number",
         Replace(good, R"("CurrentCash":"86400123")", R"("CurrentCash":86400123)"),
         "nstate.json:/eventState/RatingState/Bots/0/CurrentCash: expected a string holding an integer, got "
         "a number"},
        {"wrong enumeration name",
         Replace(good, R"("followersBuyingMode":"Max")", R"("followersBuyingMode":"Maximum")"),
         R"(nstate.json:/followersBuyingMode: "Maximum" is not a member of FollowersBuyingMode (One, Max))"},
        {"enumeration as a number", Replace(good, R"("type":"Booster")", R"("type":9)"),
         "nstate.json:/StoreState/SavedRewards/0/type: expected a member name of ObjectType, got a number"},
        {"negative season", Replace(good, R"("currentSeason":2)", R"("currentSeason":-2)"),
         "nstate.json:/currentSeason: -2 is out of range (0 to 4294967295)"},
        {"bad date", Replace(good, R"("updateTime":"2025-11-14T)", R"("updateTime":"2025-13-14T)"),
         "nstate.json:/updateTime: ..."},
        {"null in a flag", Replace(good, R"("isChatLocked":false)", R"("isChatLocked":null)"),
         "nstate.json:/isChatLocked: expected true or false, got null"},
        {"not an object", "[1,2,3]", "nstate.json: expected an object, got an array"},
        {"a string", R"("nstate")", "nstate.json: expected an object, got a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Data::SaveFile::LoadResult read = Data::SaveFile::Parse(c.text);
        EXPECT_FALSE(read);
        EXPECT_FALSE(read.state.has_value());
        // The three dots are cut off before comparing: "nstate.json:/updateTime: ..." requires the
        // start "nstate.json:/updateTime: " and leaves the rest of the wording open.
        if (c.error.ends_with("...")) {
            EXPECT_TRUE(read.error.starts_with(c.error.substr(0, c.error.size() - 3))) << read.error;
        } else {
            EXPECT_EQ(read.error, c.error);
        }
    }
}

TEST(SaveFile, LoadsFromDiskAndReportsAMissingFile) {
    const Data::SaveFile::LoadResult read = Data::SaveFile::Load(kFixtures / "midgame-nstate.json");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.state->currentSeason, 2u);

    // Here the folder is missing as well as the file. The expected message names only
    // "nstate.json", not the path that was tried.
    const Data::SaveFile::LoadResult missing =
        Data::SaveFile::Load(kFixtures / "no-such-save" / "nstate.json");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "nstate.json: file not found");
}

TEST(SaveFile, DeeplyNestedGarbageDoesNotCrash) {
    // The brackets balance, so this is valid JSON and the failure must come from the depth limit.
    // Recursing once per bracket for 100000 levels could exhaust the stack.
    const std::string deep =
        R"({"seasonState":{"trends":)" + std::string(100000, '[') + std::string(100000, ']') + "}}";
    const Data::SaveFile::LoadResult read = Data::SaveFile::Parse(deep);
    EXPECT_FALSE(read);
    // Only the first 200 characters are printed on failure, because the path gains a "/0" for each
    // nested list.
    EXPECT_TRUE(read.error.starts_with("nstate.json:/seasonState/trends/0/0/")) << read.error.substr(0, 200);
    // The error is raised at the limit of 256 levels, long before the innermost list is reached.
    EXPECT_TRUE(read.error.ends_with("/0: nested deeper than 256 levels"));
}
