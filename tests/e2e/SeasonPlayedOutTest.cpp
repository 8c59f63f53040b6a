// A season played to its end with time advanced, its end-of-season safe drawn, revealed and claimed on the main
// screen's buttons, and the next season started and resumed after a restart; also a restart in the middle of
// the reveal, which keeps the safe's rewards and pays them once.
#include <set>
#include <string>

#include "Harness.h"
#include "Progress.h"
#include "ScreenPopups.h"
#include "progression/EndSeasonView.h"
#include "progression/StartSeasonView.h"
#include "ui/widgets/SceneButton.h"

namespace E2E {
namespace {

// The season quest panel's button, at the head of the home list.
constexpr const char* kEndSeasonButton = "Canvas/Main/Home/Trends/Viewport/Content/SeasonQuests/Header/EndSeason";

class SeasonPlayedOut : public E2ETest {
protected:
    /** Season 1 built up, three hours of automated income earned, and its quests claimed up to its goal. */
    std::unique_ptr<Device> PlayFirstSeason() {
        auto device = Boot();
        EXPECT_TRUE(device->RunUntilPlaying());
        AddSeasonViews(*device);
        BuildUpThreeTrends(*device);
        const Data::BigInt earnedBefore = device->State().seasonState.dollarsFromStart;
        clock->Advance(3 * 3600);
        device->Play(0.5);
        EXPECT_GT(device->State().seasonState.dollarsFromStart, earnedBefore) << "the automated trends earned";
        // The quest lines' claims as the player made them through the season.
        Data::SeasonState& season = device->State().seasonState;
        for (auto* line : {&season.quests, &season.quests2, &season.quests3}) {
            for (auto& quest : *line) quest.IsComplete = quest.IsConditionFulfilled = true;
        }
        device->Game().UpdateTrends();
        AnswerPopups(*device);
        return device;
    }

    static UI::EndSeasonView& EndView(Device& device) {
        return *device.Game().EndSeasonView.get()->GetComponent<UI::EndSeasonView>();
    }
    /** The gacha records of the end-of-season safe. */
    std::vector<nlohmann::json> SafeRecords(int chestId) const {
        std::vector<nlohmann::json> records;
        for (auto& record : backend.RecordsNamed("get_gacha")) {
            if (record["data"]["gacha_id"] == chestId) records.push_back(record);
        }
        return records;
    }
};

TEST_F(SeasonPlayedOut, EndsWithItsSafeRevealedAndTheNextSeasonStarts) {
    auto device = PlayFirstSeason();
    Game::GameManager& game = device->Game();
    const Data::Season first = *game._currentSeason;
    const Data::Season second = game._seasons.at(1);
    const uint64_t martinisBefore = device->State().martinis;
    const Data::BigInt hardsBefore = device->State().hardCurrency;
    std::multiset<int> blocks;
    for (const auto& adapter : game.adapters) blocks.insert(adapter->BaseObject.id);

    ASSERT_TRUE(device->scene.Find(kEndSeasonButton)->activeSelf()) << "the season's goal is reached";
    ASSERT_TRUE(device->Tap(kEndSeasonButton));
    UI::EndSeasonView& view = EndView(*device);
    ASSERT_TRUE(view.node().activeSelf());
    EXPECT_TRUE(device->State().seasonState.rewardClaimed) << "the safe's rewards are granted as it is drawn";
    EXPECT_EQ(device->State().currentSeason, 1u) << "the next season waits for the claim";
    ASSERT_FALSE(view.stillCards().empty());
    // The first tap shows the safe, the second opens it; the cards are dealt and the claim comes up.
    ASSERT_TRUE(device->Tap(view.Get<UI::SceneButton>(UI::EndSeasonView::kMainButton).node()));
    ASSERT_TRUE(device->Tap(view.Get<UI::SceneButton>(UI::EndSeasonView::kMainButton).node()));
    device->Play(6);
    ASSERT_TRUE(view.Get<UI::SceneButton>(UI::EndSeasonView::kClaimButton).node().activeInHierarchy());
    ASSERT_TRUE(device->Tap(view.Get<UI::SceneButton>(UI::EndSeasonView::kClaimButton).node()));
    device->Play(1.5);

    EXPECT_FALSE(view.node().activeSelf());
    ASSERT_EQ(device->State().currentSeason, 2u);
    EXPECT_EQ(game._currentSeason->id, second.id);
    EXPECT_FALSE(device->State().seasonState.rewardClaimed);
    EXPECT_FALSE(device->scene.Find(kEndSeasonButton)->activeSelf()) << "the new season's quests start over";
    // The new season's intro pages through its messages.
    Engine::Node& intro = *game.StartSeasonView.get();
    ASSERT_TRUE(intro.activeSelf());
    for (int taps = 0; intro.activeSelf() && taps < 30; ++taps) {
        AnswerPopups(*device);  // the tutorial speaks over it
        if (!intro.activeSelf()) break;
        ASSERT_TRUE(device->Tap(intro.GetComponent<UI::StartSeasonView>()->Get<UI::SceneButton>(
            UI::StartSeasonView::kMainButton).node()));
    }
    EXPECT_FALSE(intro.activeSelf());

    ASSERT_TRUE(device->Settle());
    const auto saved = device->SaveFile();
    ASSERT_TRUE(saved.ok && saved.state) << saved.error;
    EXPECT_EQ(saved.state->currentSeason, 2u);
    EXPECT_EQ(saved.state->seasonState.trends.size(), second.trends.size());
    EXPECT_FALSE(saved.state->seasonState.rewardClaimed);

    // One end record per trend block of the first season, the safe's rewards of one opening, the second
    // season's start; the safe's currencies reached the save file exactly.
    std::multiset<int> ended;
    for (const auto& record : backend.RecordsNamed("season_end")) {
        EXPECT_EQ(record["data"]["season_id"], 1) << record.dump();
        ended.insert(record["data"]["studio_id"].get<int>());
    }
    EXPECT_EQ(ended, blocks);
    const auto fromTheSafe = SafeRecords(first.EndSeasonChest);
    ASSERT_FALSE(fromTheSafe.empty());
    std::set<std::string> keys;
    uint64_t martinis = 0;
    int64_t hards = 0;
    for (const auto& record : fromTheSafe) {
        keys.insert(record["data"]["gacha_key"].get<std::string>());
        EXPECT_EQ(record["data"]["is_free"], true);
        martinis += record["data"]["g_martini"].get<uint64_t>();
        hards += record["data"]["g_hard"].get<int64_t>();
    }
    EXPECT_EQ(keys.size(), 1u) << "one opening";
    EXPECT_EQ(saved.state->martinis, martinisBefore + martinis);
    EXPECT_EQ(saved.state->hardCurrency, hardsBefore + Data::BigInt(hards));
    const auto starts = backend.RecordsNamed("season_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["data"]["season_id"], 2);

    // The next start resumes the second season.
    device->Kill();
    device = Boot();
    ASSERT_TRUE(device->RunUntilPlaying());
    ASSERT_TRUE(device->Game().LastSeasonDecision().has_value());
    EXPECT_EQ(device->Game().LastSeasonDecision()->seasonIndex, 1u);
    EXPECT_TRUE(device->Game().LastSeasonDecision()->isResume);
    EXPECT_EQ(device->Game()._currentSeason->id, second.id);
    EXPECT_EQ(backend.RecordsNamed("season_start").size(), 2u);
    EXPECT_EQ(SafeRecords(first.EndSeasonChest).size(), fromTheSafe.size());
}

TEST_F(SeasonPlayedOut, ARestartInTheMiddleOfTheRevealKeepsTheSafePaidOnce) {
    auto device = PlayFirstSeason();
    const int chest = device->Game()._currentSeason->EndSeasonChest;
    ASSERT_TRUE(device->Tap(kEndSeasonButton));
    ASSERT_TRUE(EndView(*device).node().activeSelf());
    ASSERT_TRUE(device->Settle());
    const size_t paid = SafeRecords(chest).size();
    const size_t ends = backend.RecordsNamed("season_end").size();
    ASSERT_GT(paid, 0u);
    const uint64_t martinis = device->State().martinis;
    device->Kill();

    // The first season is resumed with its safe paid; its button goes straight to the next season.
    device = Boot();
    ASSERT_TRUE(device->RunUntilPlaying());
    AddSeasonViews(*device);
    AnswerPopups(*device);
    EXPECT_EQ(device->State().currentSeason, 1u);
    EXPECT_TRUE(device->State().seasonState.rewardClaimed);
    EXPECT_EQ(device->State().martinis, martinis) << "the rewards paid before the restart stay";
    device->Game().UpdateTrends();
    device->Play(0.2);
    ASSERT_TRUE(device->scene.Find(kEndSeasonButton)->activeSelf()) << "the button is back after the restart";
    ASSERT_TRUE(device->Tap(kEndSeasonButton));
    EXPECT_FALSE(EndView(*device).node().activeSelf());
    EXPECT_EQ(device->State().currentSeason, 2u);

    ASSERT_TRUE(device->Settle());
    EXPECT_EQ(SafeRecords(chest).size(), paid) << "no second draw";
    EXPECT_EQ(backend.RecordsNamed("season_end").size(), ends) << "the end was reported once";
    const auto saved = device->SaveFile();
    ASSERT_TRUE(saved.ok && saved.state) << saved.error;
    EXPECT_EQ(saved.state->currentSeason, 2u);
    EXPECT_EQ(saved.state->martinis, martinis);
}

}  // namespace
}  // namespace E2E
