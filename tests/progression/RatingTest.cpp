/** @file RatingTest.cpp The event rating: names, the bots' catch-up across hours with the finish-time cap,
 * places, and the rating popup's league blocks and rows. */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "EventsFixture.h"
#include "platform/core/Random.h"
#include "progression/RatingViews.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

namespace {

using Managers::RatingAdapter;
using ProgressionTest::Bot;
using ProgressionTest::EventsFixture;

class RatingTest : public EventsFixture {
public:
    /** Starts event 77 (state, rating) and returns its adapter. */
    RatingAdapter Start() {
        BuildEvents();
        events->CheckEvent();
        popupManager->DismissAll();
        return RatingAdapter(EventDef(77), *state.eventState, stateManager);
    }
    std::vector<Data::BotState>& Bots() { return state.eventState->RatingState->Bots; }
    Data::BotState& BotById(int id) {
        for (auto& bot : Bots()) {
            if (bot.Id == id) return bot;
        }
        throw std::logic_error("no bot");
    }
};

TEST_F(RatingTest, NamesNeverRepeatAndRunOutIntoNonames) {
    const std::vector<std::string> names{"Ann", "Bea", "Cid"};
    const auto drawn = RatingAdapter::GenerateNames(5, names);
    ASSERT_EQ(drawn.size(), 5u);
    std::vector<std::string> firstThree(drawn.begin(), drawn.begin() + 3);
    std::sort(firstThree.begin(), firstThree.end());
    EXPECT_EQ(firstThree, names);
    EXPECT_EQ(drawn[3], "noname3");
    EXPECT_EQ(drawn[4], "noname4");

    // The content's own list stays whole, so a second event's bots get names again.
    Start();
    EXPECT_EQ(EventDef(77).Bots.Names.size(), 3u);
    for (const auto& bot : Bots()) EXPECT_EQ(bot.Name.rfind("noname", 0), std::string::npos) << bot.Name;
}

TEST_F(RatingTest, SmallBotsGrowPreciselyWithoutCapThenInIntegerStepsToTheirCap) {
    Data::BotState bot(1, "x", 500);
    const auto settings = Bot(1, 500, 1100, 1.1f, 1.2f, 60);
    // Two steps: 500 grows by at least 1.1 each, passing 605 in float form.
    RatingAdapter::UpdateBot(bot, &settings, bot.LastIncreaseSpeedTime.AddSeconds(121));
    EXPECT_GE(bot.PreciseCurrentIncomePerSec, 605.0f);
    EXPECT_LE(bot.PreciseCurrentIncomePerSec, 720.0f);
    EXPECT_EQ(bot.CurrentIncomePerSec, static_cast<int64_t>(bot.PreciseCurrentIncomePerSec));
    // Later the speed reaches the cap and stays there; the float form is no longer moved.
    RatingAdapter::UpdateBot(bot, &settings, bot.LastIncreaseSpeedTime.AddSeconds(3600));
    EXPECT_EQ(bot.CurrentIncomePerSec, 1100);

    // Settings with no speed-up, or none at all, leave the speed and still pay cash.
    for (const Data::BotSettings* none : {static_cast<const Data::BotSettings*>(nullptr), &settings}) {
        Data::BotState still(2, "y", 10);
        Data::BotSettings stopped = settings;
        stopped.SpeedUpDuration = 0;
        RatingAdapter::UpdateBot(still, none == nullptr ? nullptr : &stopped, still.LastCashReceivedTime.AddSeconds(100));
        EXPECT_EQ(still.CurrentIncomePerSec, 10);
        EXPECT_EQ(still.CurrentCash, 1000);
    }
}

void ExpectSameBot(const Data::BotState& fast, const Data::BotState& stepwise) {
    EXPECT_EQ(fast.CurrentIncomePerSec, stepwise.CurrentIncomePerSec);
    EXPECT_EQ(fast.PreciseCurrentIncomePerSec, stepwise.PreciseCurrentIncomePerSec);
    EXPECT_EQ(fast.CurrentCash, stepwise.CurrentCash);
    EXPECT_EQ(fast.LastIncreaseSpeedTime, stepwise.LastIncreaseSpeedTime);
    EXPECT_EQ(fast.LastIncreaseSpeedTime.UtcOffsetSeconds(), stepwise.LastIncreaseSpeedTime.UtcOffsetSeconds());
    EXPECT_EQ(fast.LastCashReceivedTime, stepwise.LastCashReceivedTime);
}

TEST(RatingCatchUp, MachineIntegersGiveTheStepwiseResultDrawForDraw) {
    struct Settings {
        const char* name;
        Data::BotSettings settings;
    };
    Data::BotSettings huge = Bot(5, 2000, 0, 1.01f, 1.02f, 60);
    huge.StartSpeed = Data::BigInt(1) << 70;  // beyond machine integers: the stepwise path itself
    huge.MaxSpeed = Data::BigInt(1) << 72;
    const Settings table[] = {
        {"small to its cap", Bot(1, 3, 2500, 1.05f, 1.15f, 900)},
        {"cap below the precise limit", Bot(2, 40, 700, 1.1f, 1.3f, 600)},
        {"steps that may shrink", Bot(3, 900, 100000, 0.9f, 1.12f, 300)},
        {"equal bounds draw nothing", Bot(4, 1200, 1500, 1.0f, 1.0f, 60)},
        {"odd step length", Bot(6, 7, 50000, 1.2f, 1.4f, 7)},
        {"huge speeds", huge},
    };
    // Durations in seconds, fractions included: nothing, less than a step, a step exactly, hours, a week.
    const double durations[] = {0, 0.4, 59.99, 60, 600.5, 3 * 3600 + 0.25, 7 * 86400};
    for (const Settings& entry : table) {
        for (uint64_t seed : {1u, 7u, 42u}) {
            for (double seconds : durations) {
                SCOPED_TRACE(fmt::format("{} seed {} after {} s", entry.name, seed, seconds));
                Data::BotState stepwise(entry.settings.Id, "bot", entry.settings.StartSpeed);
                // A bot whose cash was last paid between two steps, as after an earlier catch-up.
                stepwise.LastCashReceivedTime = stepwise.LastIncreaseSpeedTime.AddSeconds(13.7);
                stepwise.CurrentCash = 99;
                Data::BotState fast = stepwise;
                const Data::DateTime until = stepwise.LastIncreaseSpeedTime.AddSeconds(seconds);
                Engine::Random reference(seed);
                Engine::Random machine(seed);
                {
                    Engine::ScopedRandom installed(reference);
                    RatingAdapter::UpdateBotStepwise(stepwise, &entry.settings, until);
                }
                {
                    Engine::ScopedRandom installed(machine);
                    RatingAdapter::UpdateBot(fast, &entry.settings, until);
                }
                ExpectSameBot(fast, stepwise);
                EXPECT_EQ(machine.NextBits(), reference.NextBits()) << "as many draws";
            }
        }
    }
}

TEST_F(RatingTest, TheCatchUpStopsAtTheFinishAsTheStepwiseOneDoes) {
    RatingAdapter adapter = Start();
    clock->Advance(EventDef(77).Duration + 3 * 86400.5);  // days past the finish
    std::vector<Data::BotState> stepwise = Bots();
    const Data::DateTime finish = state.eventState->RatingState->FinishedTime;
    Engine::Random reference(9);
    Engine::Random machine(9);
    {
        Engine::ScopedRandom installed(machine);
        adapter.UpdateBots();
    }
    {
        Engine::ScopedRandom installed(reference);
        for (auto& bot : stepwise) RatingAdapter::UpdateBotStepwise(bot, EventDef(77).Bots.BotSettings(bot.Id), finish);
    }
    ASSERT_EQ(Bots().size(), stepwise.size());
    for (size_t i = 0; i < stepwise.size(); ++i) {
        SCOPED_TRACE(stepwise[i].Id);
        ExpectSameBot(Bots()[i], stepwise[i]);
        EXPECT_LE(Bots()[i].LastCashReceivedTime, finish);
    }
}

TEST_F(RatingTest, CashCatchesUpAcrossHoursAndStopsAtTheFinish) {
    RatingAdapter adapter = Start();
    // Bot 3 runs at its cap of 2000 per second from the start.
    clock->Advance(1800.5);
    adapter.GetPlacesData();
    EXPECT_EQ(BotById(3).CurrentCash, 2000 * 1800);
    clock->Advance(1799.5);
    adapter.GetPlacesData();
    EXPECT_EQ(BotById(3).CurrentCash, 2000 * 3600);
    // Hours after the end the place reported at the end is still the place paid at the claim.
    const auto atEnd = adapter.GetPlacesData().first;
    clock->Advance(5 * 3600);
    const auto later = adapter.GetPlacesData().first;
    EXPECT_EQ(BotById(3).CurrentCash, 2000 * 3600);
    ASSERT_EQ(atEnd.size(), later.size());
    for (size_t i = 0; i < atEnd.size(); ++i) {
        EXPECT_EQ(atEnd[i].Name, later[i].Name);
        EXPECT_EQ(atEnd[i].Cash, later[i].Cash);
    }
}

TEST_F(RatingTest, ThePlayerRanksByIncomePerSecondAndTiesGoToTheBot) {
    RatingAdapter adapter = Start();
    state.eventState->SeasonTrends.front().IsActivated = true;
    const Data::BigInt speed = stateManager.TotalIncomeInSeconds(false, true);
    ASSERT_GT(speed, 0);
    ASSERT_LT(speed, 1000);
    const float precise = speed.convert_to<float>();
    struct Case {
        float bot1, bot2;
        int bot3;
        int place;
    };
    for (const Case& c : {Case{precise - 1, precise - 2, 0, 1}, Case{precise + 1, precise, 0, 3},
                          Case{precise + 1, precise - 0.5f, 2000, 3}, Case{precise + 1, precise + 2, 2000, 4}}) {
        SCOPED_TRACE(c.place);
        BotById(1).PreciseCurrentIncomePerSec = c.bot1;
        BotById(1).CurrentIncomePerSec = static_cast<int64_t>(c.bot1);
        BotById(2).PreciseCurrentIncomePerSec = c.bot2;
        BotById(2).CurrentIncomePerSec = static_cast<int64_t>(c.bot2);
        BotById(3).CurrentIncomePerSec = c.bot3;
        BotById(3).PreciseCurrentIncomePerSec = 0;
        auto [rows, player] = adapter.GetPlacesData();
        EXPECT_EQ(player.Place, c.place);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_TRUE(rows[static_cast<size_t>(c.place - 1)].IsPlayer);
        EXPECT_EQ(player.Name, "Player");
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Place, static_cast<int>(i) + 1);
    }
    state.nickname = "Mira";
    EXPECT_EQ(adapter.GetPlacesData().second.Name, "Mira");
}

TEST_F(RatingTest, ThePopupFillsLeaguesBySizeInListOrder) {
    (*eventDefinitions)[0].RatingLeagues = {
        ProgressionTest::League(::League::Gold, 1, 3, {Data::RatingReward{Data::ObjectType::HardCurrency, 0, 50}}),
        ProgressionTest::League(::League::Silver, 4, 10, {}),
        ProgressionTest::League(::League::Bronze, 11, 50, {}),
        ProgressionTest::League(::League::Other, 51, 60, {})};
    auto& bots = (*eventDefinitions)[0].Bots;
    bots.Settings.clear();
    for (int id = 1; id <= 19; ++id) bots.Settings.push_back(Bot(id, 100 + id * 5, 900, 1.0f, 1.0f, 600));
    Start();
    state.nickname = "<b>Mira</b>";
    auto* popup = dynamic_cast<UI::RatingPopup*>(
        popupManager->PresentPopup(UI::PopupType::Rating, UI::RatingPopupInitialisingData(&stateManager, content.get())));
    ASSERT_NE(popup, nullptr);
    scheduler.RunFrames(1);
    const auto blocks = popup->leagueViews();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0]->placeViews().size(), 3u);
    EXPECT_EQ(blocks[1]->placeViews().size(), 7u);
    EXPECT_EQ(blocks[2]->placeViews().size(), 10u);
    EXPECT_EQ(blocks[0]->GetTitle(), "Places 1-3");
    EXPECT_TRUE(blocks[0]->GetNode(UI::LeagueView::kRewardsObject).activeSelf());
    EXPECT_TRUE(blocks[1]->GetNode(UI::LeagueView::kNoRewardsObject).activeSelf());
    // The fastest bot (195/s) is first; speeds below 1000 show one decimal.
    EXPECT_EQ(blocks[0]->placeViews()[0]->Get<UI::Label>(UI::PlaceView::kCash).text(), "195.0/s");
    // The player, with no income, is last, and the top row shows it in the short number form.
    auto& yourPlace = popup->Get<UI::PlaceView>(UI::RatingPopup::kYourPlace);
    EXPECT_EQ(yourPlace.Get<UI::Label>(UI::PlaceView::kPlace).text(), "20");
    // The nickname is shown as typed, its markup plain text.
    const UI::Label& name = yourPlace.Get<UI::Label>(UI::PlaceView::kName);
    EXPECT_EQ(name.text(), "<b>Mira</b>");
    EXPECT_FALSE(name.textComponent().supportRichText);
    EXPECT_EQ(yourPlace.Get<UI::Label>(UI::PlaceView::kCash).text(), "0/s");
    EXPECT_TRUE(blocks[2]->placeViews()[9]->GetNode(UI::LeaguePlaceView::kYourPlaceMark).activeSelf());
    popup->Get<UI::SceneButton>(UI::RatingPopup::kRefreshButton).Press();
    EXPECT_EQ(popup->leagueViews().size(), 3u);
}

TEST_F(RatingTest, ThePopupLeavesTheBarsOfTheMainScreenFree) {
    Start();
    auto* popup =
        popupManager->PresentPopup(UI::PopupType::Rating, UI::RatingPopupInitialisingData(&stateManager, content.get()));
    ASSERT_NE(popup, nullptr);
    scheduler.RunFor(1);  // laid out and shown
    const auto corners = canvas->transform().GetWorldCorners();
    const float height = corners[2].y - corners[0].y;
    const float x = (corners[0].x + corners[2].x) * 0.5f;
    // 80 design units from the bottom and from the top of the 1920 high screen: the tab bar and the top bar.
    for (float fromBottom : {80.0f, 1840.0f}) {
        SCOPED_TRACE(fromBottom);
        const Engine::Node* top = scene.input().RaycastTop({x, corners[0].y + height * fromBottom / 1920.0f});
        EXPECT_TRUE(top == nullptr || !top->IsChildOf(popup->node())) << top->Path();
    }
    const Engine::Node* middle = scene.input().RaycastTop({x, corners[0].y + height * 0.5f});
    ASSERT_NE(middle, nullptr);
    EXPECT_TRUE(middle->IsChildOf(popup->node())) << "the rating itself takes taps";
}

}  // namespace
