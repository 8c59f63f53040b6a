// The sign-in answer's handling and the states content adds to older saves.
#include "game/StartupSequence.h"

#include <string>

#include <gtest/gtest.h>

#include "game/ContentLoader.h"
#include "model/DateTime.h"
#include "model/state/SaveFile.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AttributionSdk.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"

namespace {

// The group is pasted between quotes, so it must need no JSON escaping, while stateJson goes in
// raw and must already be valid JSON. The tests read back the fixed id 42 and content version 3.
std::string Answer(const std::string& group, const std::string& stateJson) {
    return R"({"id":42,"ab_group":")" + group + R"(","data":)" + stateJson +
           R"(,"content":[{"url":"http://127.0.0.1:1/content/","version":3}]})";
}

// Uses SaveFile to write the state, so the answer carries it in the same format as a save. The
// time must parse, since value() is taken without a check.
std::string StateAt(const char* updateTime, uint64_t martinis) {
    Data::GameState state;
    state.martinis = martinis;
    state.updateTime = Data::DateTime::Parse(updateTime).value();
    return Data::SaveFile::Serialize(state);
}

// A plain struct and not a gtest fixture, so that one test can build several independent
// sequences. Member order matters: sequence takes the members above it, and C++ constructs members
// in declaration order and destroys them in reverse.
struct SequenceFixture {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Settings settings{std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-tmp" / "game" / "seq.json"};
    Engine::AttributionSdk attribution;
    Game::GameContext context;
    Game::StartupSequence sequence{context, scheduler, Engine::MainThreadQueue::Main(), settings, attribution, {}};
    std::vector<Data::Content> loads;
    SequenceFixture() {
        // Records each request in place of loading content. The lambda captures this, so a fixture
        // must not be copied or moved.
        sequence.SetLoadGameData([this](const Data::Content& content) { loads.push_back(content); });
    }
};

}  // namespace

TEST(StartupSequence, TheServerCopyReplacesTheLocalStateOnlyWhenItIsNewer) {
    struct Case {
        const char* serverTime;
        uint64_t expectedMartinis;
    };
    // The local state is from 10:00 with 1 martini and the server's has 2. A server copy from
    // 10:05 wins, one from 09:55 loses, and one from exactly 10:00 loses too, so a tie keeps the
    // local state.
    const std::vector<Case> cases{{"2024-05-01T10:05:00+00:00", 2}, {"2024-05-01T09:55:00+00:00", 1},
                                  {"2024-05-01T10:00:00+00:00", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverTime);
        SequenceFixture f;
        f.context._state.emplace();
        f.context._state->martinis = 1;
        f.context._state->updateTime = Data::DateTime::Parse("2024-05-01T10:00:00+00:00").value();
        f.sequence.HandleAuthAnswer(Answer("", StateAt(c.serverTime, 2)));
        EXPECT_EQ(f.context._state->martinis, c.expectedMartinis);
        // Expected for every case, so the field is filled in even when the local state is kept.
        ASSERT_TRUE(f.context._state->endedEventStates.has_value());
        // Content loading starts exactly once, whichever copy wins.
        ASSERT_EQ(f.loads.size(), 1u);
        EXPECT_EQ(f.loads[0].version, 3);
    }
    // This fixture leaves _state empty, so there is no local time to compare. The group "Test
    // Group:B" also checks the normalising: letters become lower case, and the space and the colon
    // become underscores.
    SequenceFixture f;
    f.sequence.HandleAuthAnswer(Answer("Test Group:B", StateAt("2024-05-01T10:00:00+00:00", 5)));
    EXPECT_EQ(f.context._state->martinis, 5u) << "no local state: the server's is taken";
    EXPECT_EQ(f.context._playerId, 42);
    EXPECT_EQ(f.context._playerGroup, "test_group_b");
}

TEST(StartupSequence, AServerCopyThatReplacesTheStateBringsItsBuyingModeAndTheButtonText) {
    SequenceFixture f;
    // Declared after f because it uses f's scheduler; locals are destroyed in reverse order, so
    // the scene goes first.
    Engine::Scene scene{f.scheduler};
    UI::Label& text = UI::Box(scene.CreateNode("Mode")).Text("+1");
    // Set before the answer is handled, so that replacing the state has a label to update.
    f.context.followersBuyingModeButtonText = &text;
    f.context._state.emplace();
    f.context._state->updateTime = Data::DateTime::Parse("2024-05-01T10:00:00+00:00").value();
    Data::GameState server;
    server.followersBuyingMode = Game::FollowersBuyingMode::Max;
    // Five minutes newer than the local state; otherwise the local copy would stay and the mode
    // would not change.
    server.updateTime = Data::DateTime::Parse("2024-05-01T10:05:00+00:00").value();
    f.sequence.HandleAuthAnswer(Answer("", Data::SaveFile::Serialize(server)));
    EXPECT_EQ(f.context.followersBuyingMode, Game::FollowersBuyingMode::Max);
    // Checks the text's key, not the words shown, so the test does not depend on a translation.
    EXPECT_EQ(text.key(), "buy_followers_max_mode");
}

TEST(StartupSequence, AnUnreadableAnswerStartsNoContentLoading) {
    SequenceFixture f;
    // Cut off before its closing brace, and its id is a string where a number belongs.
    f.sequence.HandleAuthAnswer("{\"id\":\"x\"");
    EXPECT_TRUE(f.loads.empty());
    // Well-formed JSON this time, but with null in place of the state; that also has to stop the
    // loading.
    f.sequence.HandleAuthAnswer(R"({"id":1,"ab_group":"","data":null,"content":[]})");
    EXPECT_TRUE(f.loads.empty());
    EXPECT_EQ(f.context._playerGroup, "none");
    EXPECT_EQ(Game::StartupSequence::NormaliseGroup("A B:C"), "a_b_c");
}

TEST(ContentStates, ContentAddedAfterASaveGetsStatesOnLoad) {
    Data::Season season;
    season.trends.resize(2);
    season.trends[0].trendId = 1;
    season.trends[1].trendId = 2;
    Data::BaseTrend first;
    first.id = 1;
    Data::BaseTrend second;
    second.id = 2;
    Data::BaseGirl girl;
    girl.id = 7;
    Data::DataManager content({season}, {first, second}, {girl}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, std::nullopt,
                              std::nullopt, std::nullopt);
    Data::GameState state;
    // The content's single season is the current one, so the missing season states are taken from
    // its two trends.
    state.currentSeason = 1;
    state.trends.emplace_back(first);
    // A marker: a state created by AddMissingStates has level 0, so a 3 afterwards proves this one
    // was not replaced.
    state.trends[0].Level = 3;
    state.seasonState.trends.emplace_back(season.trends[0]);
    // Three states are missing: trend 2, girl 7, and the season progress of trend 2. Trend 1
    // already has both of its states.
    EXPECT_EQ(Game::AddMissingStates(state, content), 3);
    ASSERT_EQ(state.trends.size(), 2u);
    EXPECT_EQ(state.trends[0].Level, 3u) << "existing states are kept";
    EXPECT_EQ(state.trends[1].trendId, 2);
    EXPECT_EQ(state.trends[1].Level, 0u);
    ASSERT_EQ(state.girls.size(), 1u);
    ASSERT_EQ(state.seasonState.trends.size(), 2u);
    EXPECT_EQ(state.seasonState.trends[1].trendId, 2);
    EXPECT_EQ(Game::AddMissingStates(state, content), 0) << "nothing twice";
}
