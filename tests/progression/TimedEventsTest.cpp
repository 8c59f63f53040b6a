/** @file TimedEventsTest.cpp An event's life on the manual clock: start, announce, switch, milestones, end and
 * claim, with the event button and the event popup on the real popup stack. */
#include <gtest/gtest.h>

#include "EventsFixture.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

namespace {

using ProgressionTest::EventsFixture;

class TimedEventsTest : public EventsFixture {
public:
    std::string Text(std::string_view path) const { return button->Get<UI::Label>(path).text(); }
    bool Shown(std::string_view path) const { return button->GetNode(path).activeSelf(); }
};

TEST_F(TimedEventsTest, TheFirstStartableEventStartsOnceWithItsStateRatingAndPopup) {
    BuildEvents();
    events->CheckEvent();
    ASSERT_TRUE(state.eventState);
    EXPECT_EQ(state.eventState->EventId, 77);
    EXPECT_EQ(eventToStart, 77);
    EXPECT_EQ(state.eventState->Currency, 100);
    ASSERT_TRUE(state.eventState->StoreState);
    EXPECT_LT(state.eventState->StoreState->CardOffersStartDate, Data::DateTime::Now().AddDays(-9));
    ASSERT_TRUE(state.eventState->RatingState);
    EXPECT_TRUE(state.eventState->RatingState->IsActive);
    EXPECT_EQ(state.eventState->RatingState->Bots.size(), 3u);
    // The season's start cards of the event are given.
    EXPECT_EQ(state.GetTrendById(771)->Level, 1u);
    EXPECT_EQ(state.GetGirlById(772)->Level, 1u);
    EXPECT_EQ(Count("level_start"), 1);
    EXPECT_EQ(saveCalls, std::vector<bool>{true});
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(OpenPopup()->State(), Managers::EventPopupState::Started);
    EXPECT_TRUE(button->node().activeSelf());
    EXPECT_EQ(Text(UI::SwitchToEventButton::kTitle), "EVENT");

    // Later ticks count down on the badge and start nothing more.
    clock->Advance(3600 - 125);
    events->CheckEvent();
    EXPECT_EQ(Count("level_start"), 1);
    EXPECT_TRUE(Shown(UI::SwitchToEventButton::kBadge));
    EXPECT_EQ(Text(UI::SwitchToEventButton::kBadgeTitle), "02m 05s");
}

TEST_F(TimedEventsTest, AnEventWhoseStartFailsButPromoHoldsIsAnnounced) {
    BuildEvents();
    state.endedEvents = std::vector<int>{77};
    events->CheckEvent();
    EXPECT_FALSE(state.eventState);
    EXPECT_TRUE(button->node().activeSelf());
    EXPECT_TRUE(Shown(UI::SwitchToEventButton::kAnnounceTitle));
    EXPECT_EQ(Text(UI::SwitchToEventButton::kAnnounceTitle), "promo_icon_78");
    EXPECT_EQ(Text(UI::SwitchToEventButton::kBadgeTitle), "promo_subtitle_78");
    EXPECT_FALSE(Shown(UI::SwitchToEventButton::kTitle));
    // Its popup explains the start condition; ok does nothing.
    button->Get<UI::SceneButton>("").Press();
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(OpenPopup()->State(), Managers::EventPopupState::NotFulfilledConditions);
    OpenPopup()->OnOkClick();
    EXPECT_TRUE(switches.empty());
}

TEST_F(TimedEventsTest, AnnouncedBadgeCountsDownToTheEndOfTheEventItWaitsFor) {
    conditions.push_back(ProgressionTest::Plain(4, Data::ConditionType::EventEndedTimeBefore,
                                                Data::CompareObjectType::Season, 7200, 77));
    (*eventDefinitions)[1].ConditionsToStart = {3, 4};
    BuildEvents();
    state.endedEvents = std::vector<int>{77};
    Data::EndedEventState ended;
    ended.EventId = 77;
    ended.EndTime = Data::DateTime::Now().AddSeconds(-3600);
    state.endedEventStates = std::vector<Data::EndedEventState>{ended};
    events->CheckEvent();
    EXPECT_EQ(Text(UI::SwitchToEventButton::kBadgeTitle), "01h 00m");
}

TEST_F(TimedEventsTest, TheEndIsReportedOnceAndTheClaimPaysOnce) {
    BuildEvents();
    events->CheckEvent();
    popupManager->DismissAll();
    state.eventState->Launched = true;
    state.eventState->CurrencyFromStart = 250;  // two milestones passed
    clock->Advance(3601);
    events->CheckEvent();
    events->CheckEvent();
    EXPECT_TRUE(state.eventState->TimeEnded);
    EXPECT_EQ(Count("level_finish"), 1);
    EXPECT_TRUE(Shown(UI::SwitchToEventButton::kEventEndedTitle));

    // The ended button opens the popup in its claim state; the claim pays the milestones and the league.
    button->Get<UI::SceneButton>("").Press();
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_EQ(OpenPopup()->State(), Managers::EventPopupState::ReceivingRewards);
    UI::EventPopup* popup = OpenPopup();
    popup->OnOkClick();
    // Player speed 0: behind all three bots, place 4, which no league covers: the two milestones only.
    ASSERT_EQ(granted.size(), 2u);
    EXPECT_EQ(granted[0].minCount, 10u);
    EXPECT_EQ(granted[1].minCount, 20u);
    EXPECT_FALSE(granted[0].showRewardPopup);
    EXPECT_FALSE(state.eventState);
    ASSERT_TRUE(state.endedEvents);
    EXPECT_EQ(*state.endedEvents, std::vector<int>{77});
    ASSERT_TRUE(state.endedEventStates);
    EXPECT_EQ(state.endedEventStates->back().EndStage, 2);
    EXPECT_EQ(state.endedEventStates->back().EndGameSeason, 1);
    EXPECT_FALSE(button->node().activeSelf());
    EXPECT_EQ(eventToStart, 0);
    EXPECT_TRUE(saveCalls.back());

    // A second claim (a popup left open, a double tap) pays nothing.
    const size_t paid = granted.size();
    events->ClaimEventRewards(EventDef(77));
    EXPECT_EQ(granted.size(), paid);
    EXPECT_EQ(state.endedEventStates->size(), 1u);
}

TEST_F(TimedEventsTest, AClaimPaysTheLeagueOfThePlace) {
    BuildEvents();
    events->CheckEvent();
    // Every bot far behind: the player's income from the started event trend puts it first.
    state.eventState->SeasonTrends.front().IsActivated = true;
    for (auto& bot : state.eventState->RatingState->Bots) {
        bot.CurrentIncomePerSec = 0;
        bot.PreciseCurrentIncomePerSec = 0;
    }
    ASSERT_GT(stateManager.TotalIncomeInSeconds(false, true), 0);
    clock->Advance(3601);
    events->ClaimEventRewards(EventDef(77));
    ASSERT_EQ(granted.size(), 1u);  // no milestone reached
    EXPECT_EQ(granted[0].type, Data::ObjectType::HardCurrency);
    EXPECT_EQ(granted[0].minCount, 50u);
}

TEST_F(TimedEventsTest, LeavingEventModeWhenTheTimeIsOverOrTheEventIsGone) {
    BuildEvents();
    events->CheckEvent();
    stateManager.inEvent = true;
    events->CheckEvent();
    EXPECT_EQ(leaves, 0);
    clock->Advance(3601);
    events->CheckEvent();
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(OpenPopup(), nullptr);

    // An event state whose definition left the content is left at once too.
    stateManager.inEvent = true;
    state.eventState->EventId = 4242;
    events->CheckEvent();
    EXPECT_EQ(leaves, 2);
}

TEST_F(TimedEventsTest, ASecondSwitchWhileOneLoadsIsIgnored) {
    BuildEvents();
    events->CheckEvent();
    OpenPopup()->OnOkClick();
    EXPECT_EQ(switches, std::vector<int>{77});
    events->RequestSwitch(EventDef(77));
    EXPECT_EQ(switches.size(), 1u);
    events->SwitchFinished();
    events->RequestSwitch(EventDef(77));
    EXPECT_EQ(switches.size(), 2u);
    events->SwitchFinished();
    stateManager.inEvent = true;
    events->RequestSwitch(EventDef(77));
    EXPECT_EQ(switches.size(), 2u);
}

TEST_F(TimedEventsTest, AMilestoneOpensTheAnimatedLadderThenShowsItsReward) {
    BuildEvents();
    events->CheckEvent();
    popupManager->DismissAll();
    stateManager.inEvent = true;
    state.eventState->Launched = true;
    state.eventState->CurrencyFromStart = 210;
    state.eventState->LastStepIndex = 2;
    saveCalls.clear();
    events->OnEventStepReached();
    EXPECT_EQ(saveCalls, std::vector<bool>{true});
    ASSERT_NE(OpenPopup(), nullptr);
    scheduler.RunFor(1.9);
    EXPECT_EQ(popupManager->Top(), OpenPopup());
    scheduler.RunFor(0.2);
    ASSERT_NE(popupManager->Top(), nullptr);
    EXPECT_NE(popupManager->Top(), OpenPopup());
    EXPECT_TRUE(granted.empty());  // the milestone's rewards are paid by the claim
}

TEST_F(TimedEventsTest, CountdownTexts) {
    BuildEvents();
    struct Case {
        int64_t seconds;
        const char* text;
    };
    for (const Case& c : {Case{7325, "02h 02m"}, Case{3599, "59m 59s"}, Case{5, "00m 05s"}, Case{0, "00m 00s"},
                          Case{-30, "00m 00s"}, Case{90000, "25h 00m"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(events->TimeLeftText(c.seconds), c.text);
    }
    EXPECT_EQ(Managers::TimedEvents::StringFormat(0, "h", false), "");
    EXPECT_EQ(Managers::TimedEvents::StringFormat(7, "h", false), "07h");
}

}  // namespace
