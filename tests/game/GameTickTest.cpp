/** @file GameTickTest.cpp The tick's steps in order with a failing one isolated, automated income and the
 * time-away popup, the once-per-frame refresh, the fixed step's fix-up and the save on pause. */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "SeasonFixture.h"
#include "game/SaveService.h"
#include "platform/core/Log.h"

namespace {

using SeasonTest::SeasonFixture;
namespace fs = std::filesystem;

class GameTickTest : public SeasonFixture {
protected:
    /** Trend 201 started and automated, last paid `ago` back, with adapters that know it was automated. */
    Game::TrendAdapter& AutomatedTrend(std::chrono::seconds ago) {
        OwnAndStart(201, 0);
        Adapter(201).SeasonState.IsAutomated = true;
        Adapter(201).SeasonState.LastIcome = Data::DateTime::Now() - ago;
        // The rebuild comes after the state changes, because the adapters pick up from them that
        // the trend was automated. The adapter is looked up again for the return value, so no
        // reference from before the rebuild is handed out.
        manager->Seasons().RebuildTrendBlocks();
        return Adapter(201);
    }
};

TEST_F(GameTickTest, EveryStepRunsInOrderAndAFailingStepStopsNoOther) {
    StartNewSeason();
    Game::GameTick& tick = manager->Tick();
    std::vector<std::string> called;
    tick.Services().checkEvent = [&] { called.push_back("events"); };
    tick.Services().updateCardOffersIfNeeded = [&] { called.push_back("card offers"); };
    manager->InnerUpdate();
    EXPECT_EQ(tick.LastRun(), Game::GameTick::StepNames());
    EXPECT_TRUE(tick.LastFailures().empty());
    EXPECT_EQ(called, (std::vector<std::string>{"events", "card offers"}));

    // An automated trend keeps being paid while earlier steps throw at every tick.
    Game::TrendAdapter& trend = AutomatedTrend(std::chrono::seconds(8));
    Engine::LogCapture log;
    // Replaces the step of that name. The two failures differ in exception type, runtime_error and
    // logic_error, and neither may leave InnerUpdate.
    tick.OverrideStep("chain offer", [] { throw std::runtime_error("no chain offer 77"); });
    tick.Services().checkEvent = [] { throw std::logic_error("events broke"); };
    manager->InnerUpdate();
    EXPECT_EQ(tick.LastRun(), Game::GameTick::StepNames()) << "the steps after the failures ran";
    // Failures are listed in step order: "events" comes first though it was broken second.
    EXPECT_EQ(tick.LastFailures(), (std::vector<std::string>{"events", "chain offer"}));
    EXPECT_TRUE(log.Contains("no chain offer 77"));
    EXPECT_EQ(manager->_state->seasonState.dollars, trend.TotalIncome() * 2) << "two periods of 4 s";

    // The tick is the clock: it goes on through the scheduler with the failures in place.
    scheduler.RunFor(1);
    // The two periods used up the 8 s exactly, so 1 s more pays nothing, and a further 3.1 s, 4.1
    // s in all, completes the third period.
    EXPECT_EQ(manager->_state->seasonState.dollars, trend.TotalIncome() * 2);
    scheduler.RunFor(3.1);
    EXPECT_EQ(manager->_state->seasonState.dollars, trend.TotalIncome() * 3);
}

TEST_F(GameTickTest, TenHoursAwayPayFourHoursAndTheEarnedMoneyPopupOffersTheDoubling) {
    StartNewSeason();
    manager->_chatSettings.NewChatSystem = false;
    const auto away = std::chrono::hours(10);
    Game::TrendAdapter& trend = AutomatedTrend(away);
    // Copied before the tick, which moves the time on when it pays.
    const Data::DateTime lastPaid = trend.SeasonState.LastIcome;
    // Whole periods only, by integer division. With a cooldown of 4 s the cap gives 14400000 /
    // 4000 = 3600 periods, where ten hours would have given 9000.
    const int64_t periods = Game::TrendAdapter::kMaxAwayIncomeMs / trend.GetCooldown();
    const Data::BigInt expected = trend.TotalIncome() * periods;

    int popups = 0;
    Data::DateTime shownLast;
    Data::BigInt shownEarned;
    std::function<void()> onDouble;
    // The doubling callback is stored here and called later by the test, after the first payment
    // has been checked.
    manager->Tick().Services().presentEarnedMoney = [&](bool newChat, const Data::DateTime& last,
                                                        const Data::BigInt& earned, int, std::function<void()>,
                                                        std::function<void()> doubling) {
        EXPECT_FALSE(newChat);
        ++popups;
        shownLast = last;
        shownEarned = earned;
        onDouble = std::move(doubling);
    };
    bool adShown = false;
    manager->Tick().Services().showDoubleRewardAd = [&](std::function<void(bool)> answer) {
        adShown = true;
        answer(true);
    };
    manager->InnerUpdate();
    EXPECT_EQ(manager->_state->seasonState.dollars, expected) << "at most four hours of periods";
    // Asserted, not just expected: without a popup onDouble stays empty, and calling it would
    // throw std::bad_function_call.
    ASSERT_EQ(popups, 1);
    EXPECT_EQ(shownEarned, expected);
    EXPECT_EQ(shownLast, lastPaid) << "the last time before the absence";
    onDouble();
    EXPECT_TRUE(adShown);
    EXPECT_EQ(manager->_state->seasonState.dollars, expected * 2);

    manager->InnerUpdate();
    EXPECT_EQ(popups, 1) << "the next tick sees no absence";
}

TEST_F(GameTickTest, ManyRequestsInOneFrameGiveOneRefresh) {
    StartNewSeason();
    Game::GameTick& tick = manager->Tick();
    // Starting the season may have refreshed already, so the counts are taken from here.
    const int before = tick.refreshCount();
    manager->UpdateTrends();
    manager->UpdateTrends();
    manager->UpdateTrends();
    scheduler.RunFrames(1);
    EXPECT_EQ(tick.refreshCount(), before + 1);
    scheduler.RunFrames(3);
    EXPECT_EQ(tick.refreshCount(), before + 1) << "no request, no refresh";
    // A request made during the refresh is absorbed by it.
    tick.Services().refreshScreens = [this] { manager->UpdateTrends(); };
    manager->UpdateTrends();
    // Two frames are needed: if the request made during the refresh were kept, the second frame
    // would refresh again and the count would reach before + 3.
    scheduler.RunFrames(2);
    EXPECT_EQ(tick.refreshCount(), before + 2);
}

TEST_F(GameTickTest, PausingTheAppForcesASave) {
    StartNewSeason();
    // Sets the time of the last write, so the save on pause falls inside the 2 s in which an
    // unforced save would be held back.
    manager->SaveCurrentState(true);  // the first write of the run
    manager->Saving().WaitIdle();
    const auto written = fs::last_write_time(folder / "nstate.json");
    // A value to search for in the file, which shows that the state at the pause was written.
    manager->_state->martinis = 4321;
    scheduler.SetPaused(true);
    manager->Saving().WaitIdle();
    EXPECT_NE(fs::last_write_time(folder / "nstate.json"), written) << "within 2 s of the last write, forced";
    std::ifstream in(folder / "nstate.json");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("4321"), std::string::npos);
}

TEST_F(GameTickTest, TheSeasonOneFixUpGrantsOneCardOnlyWhileTheGirlIsNotOwned) {
    StartNewSeason();
    Data::GameState& state = *manager->_state;
    state.seasonState.actualQuests = {Game::GameTick::kSeasonFixupQuestId};
    Data::BaseGirlState* girl = state.GetGirlById(Game::GameTick::kSeasonFixupGirlId);
    ASSERT_NE(girl, nullptr);
    girl->Level = 0;
    girl->DuplicatesCount = 0;
    // The first grant brings the count to 1, and the steps after it must add nothing more.
    scheduler.RunFor(0.5);  // many fixed steps
    EXPECT_EQ(state.GetGirlById(Game::GameTick::kSeasonFixupGirlId)->DuplicatesCount, 1u) << "exactly one card";

    // Without her card state nothing is granted and the progress bars still move.
    state.girls.erase(std::remove_if(state.girls.begin(), state.girls.end(),
                                     [](const Data::BaseGirlState& g) { return g.GirlId == Game::GameTick::kSeasonFixupGirlId; }),
                      state.girls.end());
    manager->InnerUpdate();  // the adapters follow the shortened list before anything reads them
    OwnAndStart(201, 0);
    // The bar starts from empty at this moment. After 1 s of a 4 s cooldown it stands at 1000 /
    // 4000 = 0.25; the tolerance of 0.05 leaves room for the frame steps.
    Adapter(201).SeasonState.LastIcome = Data::DateTime::Now();
    scheduler.RunFor(1);
    // Looked up by id, as the pointer girl became invalid with the erase.
    EXPECT_EQ(state.GetGirlById(Game::GameTick::kSeasonFixupGirlId), nullptr);
    const float fill = View(201).Get<Engine::Image>(UI::TrendView::kIncomeProgress).fillAmount;
    EXPECT_NEAR(fill, 1000.0f / static_cast<float>(Adapter(201).GetCooldown()), 0.05f);
}

}  // namespace
