// A player of the older save format updates the app: the "state" file is carried over once and never again.
#include "Harness.h"

namespace E2E {
namespace {

using OlderSave = E2ETest;

TEST_F(OlderSave, IsConvertedAtTheFirstStartAndNeverReadAgain) {
    const fs::path fixture = fs::path(TRENDSETTERS_SOURCE_DIR) / "tests" / "fixtures" / "legacy" / "long-played";
    fs::create_directories(phone);
    fs::copy_file(fixture / "state", phone / "state");
    const auto olderBytes = Engine::Files::ReadText(phone / "state");
    const auto expected = Data::SaveFile::Load(fixture / "nstate.json");  // the same player in the new format
    ASSERT_TRUE(expected.ok && expected.state) << expected.error;

    int playerId = 0;
    {
        auto device = Boot();
        ASSERT_TRUE(device->RunUntilPlaying());
        Data::GameState& state = device->State();
        EXPECT_EQ(state.currentSeason, expected.state->currentSeason);
        EXPECT_EQ(state.martinis, expected.state->martinis);
        EXPECT_EQ(state.hardCurrency, expected.state->hardCurrency);
        ASSERT_TRUE(device->Game().LastSeasonDecision().has_value());
        EXPECT_EQ(device->Game().LastSeasonDecision()->seasonIndex, expected.state->currentSeason - 1);
        EXPECT_TRUE(device->Game().LastSeasonDecision()->isResume) << "the older save had a messenger";
        EXPECT_GE(state.seasonState.dollars, expected.state->seasonState.dollars);

        // Play goes on from the converted state and reaches the new save file.
        device->Game().StateManager->IncreaseMartini(5);
        ASSERT_TRUE(device->Settle());
        const auto saved = device->SaveFile();
        ASSERT_TRUE(saved.ok && saved.state) << saved.error;
        EXPECT_EQ(saved.state->martinis, expected.state->martinis + 5);
        EXPECT_EQ(saved.state->currentSeason, expected.state->currentSeason);
        EXPECT_EQ(Engine::Files::ReadText(phone / "state"), olderBytes) << "the older file is never written";
        playerId = device->Game()._playerId;
    }
    // The backend holds the converted player as its profile.
    const nlohmann::json profile = backend.Profile(playerId);
    ASSERT_TRUE(profile.is_object()) << profile.dump();
    EXPECT_EQ(profile["currentSeason"], expected.state->currentSeason);
    EXPECT_EQ(profile["martinis"].get<uint64_t>(), expected.state->martinis);

    // The next start reads the new file: what was played since the conversion stays.
    auto device = Boot();
    ASSERT_TRUE(device->RunUntilPlaying());
    EXPECT_EQ(device->State().martinis, expected.state->martinis + 5);
    EXPECT_EQ(device->Game()._playerId, playerId) << "the same account";
}

}  // namespace
}  // namespace E2E
