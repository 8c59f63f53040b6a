/** @file EventViewsTest.cpp The season header's forms, the event popup's layouts, ladder and league part, and
 * the event button. */
#include <gtest/gtest.h>

#include "EventsFixture.h"
#include "model/NumbersFormatter.h"
#include "progression/PopupTutorialScreen.h"
#include "progression/SeasonHeaderView.h"
#include "progression/TutorialPopups.h"
#include "ui/bundles/ViewFactories.h"
#include "ui/kit/ScrollList.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

namespace {

using Managers::EventPopupState;
using ProgressionTest::EventsFixture;
using UI::EventPopup;

// Drives the season header and the event popup through their real templates, then reads the result
// back from their nodes and labels. A test first shapes the fixture's records, calls BuildEvents
// to create the content store and the timed-event service, and where it needs a running event
// calls CheckEvent, after which state.eventState is filled. Header and Present then create views
// over that shared state. Buttons are pressed in code, and the popup's three callbacks add to the
// counters below, so a test can tell which action a button stands for. Popup and header changes
// that take time need the scheduler to be run before they are checked.
class EventViewsTest : public EventsFixture {
public:
    UI::SeasonHeaderView& Header() {
        return scene.templates().Instantiate<UI::SeasonHeaderView>(UI::SeasonHeaderView::kTemplate, canvas);
    }
    // Hands the popup a snapshot of the event state taken at this call, so a test edits
    // state.eventState first and presents again after a further edit. With withState set,
    // eventState must already hold a value, which CheckEvent provides; BuildEvents is needed in
    // either case because EventDef reads the content store. A popup of another type makes the cast
    // null and ends the test with an exception instead of a null reference.
    EventPopup& Present(EventPopupState popupState, bool withState, bool animate = false) {
        std::optional<Data::EventState> copy;
        if (withState) copy = *state.eventState;
        auto* popup = dynamic_cast<EventPopup*>(popupManager->PresentPopup(
            UI::PopupType::Event,
            UI::EventPopupInitialisingData([this] { ++closes; }, [this] { ++claims; }, [this] { ++switchTaps; },
                                           content.get(), copy, &EventDef(77), popupState, &stateManager, animate)));
        if (popup == nullptr) throw std::logic_error("no event popup");
        return *popup;
    }
    // Counts close presses over the whole test, while the layout test sets the other two counters
    // back to zero for each state.
    int closes = 0;
    int claims = 0;
    int switchTaps = 0;
};

TEST_F(EventViewsTest, HeaderShowsTheBoostTheIncomeAndTheNameOfTheMode) {
    BuildEvents();
    state.seasonState.trends.front().IsActivated = true;
    auto& header = Header();
    int boosts = 0;
    header.Setup(stateManager, *content, [&] { ++boosts; });
    header.UpdateState();
    // Compares the localization key and not the shown text, so the wording of the English file has
    // no influence.
    EXPECT_EQ(header.Get<UI::Label>(UI::SeasonHeaderView::kSeasonNameTitle).key(), "season_1");
    EXPECT_TRUE(header.GetNode(UI::SeasonHeaderView::kNoBoostTitle).activeSelf());
    EXPECT_FALSE(header.GetNode(UI::SeasonHeaderView::kBoostBg).activeSelf());
    const std::string income = header.Get<UI::Label>(UI::SeasonHeaderView::kIncomeCounter).text();
    // The expected text comes from the same income call and formatter, so this checks the form and
    // the "/s" ending, not the economy's numbers.
    EXPECT_EQ(income, Data::NumbersFormatter::Format(stateManager.TotalIncomeInSeconds(true, false)) + "/s");
    header.Get<UI::SceneButton>(UI::SeasonHeaderView::kBoostButton).Press();
    EXPECT_EQ(boosts, 1);

    // Two boosts: their product, and the time left of the one that ends first.
    state.multiplierIncome = std::vector<Data::MultiplierIncomeState>{
        {2, Data::DateTime::Now().AddSeconds(45 * 60 + 7)}, {3, Data::DateTime::Now().AddDays(3)}};
    header.UpdateState();
    // 2 · 3 = 6. The time comes from the shorter boost, 45 · 60 + 7 = 2707 seconds, and not from
    // the one of three days.
    EXPECT_EQ(header.Get<UI::Label>(UI::SeasonHeaderView::kBoostValueTitle).text(), "x6");
    EXPECT_EQ(header.Get<UI::Label>(UI::SeasonHeaderView::kBoostTimeout).text(), "45m07s");
    EXPECT_TRUE(header.GetNode(UI::SeasonHeaderView::kBoostBg).activeSelf());
    EXPECT_FALSE(header.GetNode(UI::SeasonHeaderView::kNoBoostTitle).activeSelf());
    // Each fixed step counts the boost down.
    clock->Advance(1.5);
    // Advancing the clock does not redraw the label by itself; a fixed step has to run. 2707 − 1.5
    // leaves about 2705.5 seconds, and the part second is dropped, giving 45m05s.
    scheduler.RunFor(0.05);
    EXPECT_EQ(header.Get<UI::Label>(UI::SeasonHeaderView::kBoostTimeout).text(), "45m05s");

    // In event mode the header names the event's season and counts the event's trends.
    events->CheckEvent();
    // Set after CheckEvent, so that the event's state exists by the time the header is told to
    // read from it.
    stateManager.inEvent = true;
    auto& eventHeader = Header();
    // The boost callback is left empty here, since this header's boost button is not pressed.
    eventHeader.Setup(stateManager, *content, {});
    eventHeader.UpdateState();
    EXPECT_EQ(eventHeader.Get<UI::Label>(UI::SeasonHeaderView::kSeasonNameTitle).key(), "season_Beach");
    // The season's first trend is still activated, so a zero shows that the header has stopped
    // counting the season's trends.
    EXPECT_EQ(eventHeader.Get<UI::Label>(UI::SeasonHeaderView::kIncomeCounter).text(), "0/s");
}

// Builds the cover from an asset description through the registered factory, without Setup or any
// content, so it is the node tree alone that is checked.
TEST_F(EventViewsTest, TheBundlesEventCoverIsTheHeaderWithItsOwnParts) {
    Services::ViewFactories factories;
    UI::SeasonHeaderView::RegisterCoverFactory(factories);
    Services::ViewTemplateAsset cover{"Events/test_cover", UI::SeasonHeaderView::kCoverFactory,
                                      {{"bundle", "event_test"}, {"picture", "Events/test_cover_picture"}}};
    Engine::Node& root = factories.Instantiate(cover, scene, canvas);
    auto* header = root.GetComponent<UI::SeasonHeaderView>();
    // Asserted and not merely expected, because the loop below dereferences the header.
    ASSERT_NE(header, nullptr);
    for (std::string_view part : {UI::SeasonHeaderView::kCover, UI::SeasonHeaderView::kSeasonNameTitle,
                                  UI::SeasonHeaderView::kIncomeCounter, UI::SeasonHeaderView::kBoostButton}) {
        EXPECT_NE(header->node().Find(part), nullptr) << part;
    }
}

TEST_F(EventViewsTest, APopupHiddenUnderATutorialMessageComesBackWhenTheMessageCloses) {
    BuildEvents();
    // Presented without an event state, so CheckEvent is not needed and the popup stack holds
    // nothing else.
    EventPopup& popup = Present(EventPopupState::FulfilledConditions, false);
    scheduler.RunFor(1);
    UI::PopupTutorialScreen screen(*popupManager, scene);
    // The returned handle is kept so that exactly this message can be dismissed later, leaving the
    // event popup below it in the stack.
    const auto message = screen.PresentMessage(UI::TutorialMessagePopupInitialisingData(nullptr, "hello", [] {}));
    scheduler.RunFor(1);
    // The hidden state is the precondition of the test: had the popup stayed visible, the last
    // check would pass without proving anything.
    ASSERT_FALSE(popup.shown()) << "the message hides the popups below";
    screen.DismissSpecific(message);
    scheduler.RunFor(1);
    EXPECT_TRUE(popup.shown()) << "an event popup opened under a tutorial message is not left hidden";
}

TEST_F(EventViewsTest, BoostTimeForms) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Two units or three, depending on the size: 93900 seconds show days, hours and minutes, 10860
    // show hours and minutes, and seconds appear below an hour. A negative rest, from a boost that
    // has already ended, is shown as zero.
    for (const Case& c : {Case{86400 + 2 * 3600 + 5 * 60, "01d 02h 05m"}, Case{45 * 60 + 7, "45m07s"},
                          Case{3 * 3600 + 60, "03h 01m"}, Case{-5, "00m00s"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UI::SeasonHeaderView::BoostTimeText(c.seconds), c.text);
    }
}

TEST_F(EventViewsTest, PopupLayoutsByStateAndWhatOkDoes) {
    BuildEvents();
    events->CheckEvent();
    // Clears whatever popup CheckEvent may have put up, so each case below starts from an empty
    // stack.
    popupManager->DismissAll();
    // One row of the table: the state, whether each of eight parts is visible, and how many switch
    // and claim calls one press of the main button must cause.
    struct Case {
        EventPopupState state;
        bool timer, ok, condition, ratingRewards, balance, place, clouds, claim;
        int switches, claims;
    };
    for (const Case& c : {Case{EventPopupState::NotFulfilledConditions, false, false, true, false, false, false, true, false, 0, 0},
                          Case{EventPopupState::FulfilledConditions, true, true, false, false, false, false, true, false, 1, 0},
                          Case{EventPopupState::Started, true, true, false, false, false, true, true, false, 1, 0},
                          Case{EventPopupState::ReceivingRewards, true, false, false, true, true, true, false, true, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Reset per case because the expected counts are per case; closes is left to add up.
        switchTaps = claims = 0;
        EventPopup& popup = Present(c.state, true);
        EXPECT_EQ(popup.GetNode(EventPopup::kTimerObject).activeSelf(), c.timer);
        EXPECT_EQ(popup.GetNode(EventPopup::kOkButton).activeSelf(), c.ok);
        EXPECT_EQ(popup.GetNode(EventPopup::kStartConditionText).activeSelf(), c.condition);
        EXPECT_EQ(popup.GetNode(EventPopup::kRatingRewardsParent).activeSelf(), c.ratingRewards);
        EXPECT_EQ(popup.GetNode(EventPopup::kCurrentBalanceObj).activeSelf(), c.balance);
        EXPECT_EQ(popup.GetNode(EventPopup::kYourPlaceObj).activeSelf(), c.place);
        EXPECT_EQ(popup.GetNode(EventPopup::kCloudsBackground).activeSelf(), c.clouds);
        EXPECT_EQ(popup.GetNode(EventPopup::kClaimRewardsButton).activeSelf(), c.claim);
        // The button the state shows.
        popup.Get<UI::SceneButton>(c.claim ? EventPopup::kClaimRewardsButton : EventPopup::kOkButton).Press();
        EXPECT_EQ(switchTaps, c.switches);
        EXPECT_EQ(claims, c.claims);
        popup.Get<UI::SceneButton>(EventPopup::kCloseButton).Press();
        popupManager->DismissAll();
    }
    // One close press in each of the four cases. The DismissAll calls and the ok and claim presses
    // must not add to it.
    EXPECT_EQ(closes, 4);

    // In event mode the continue button replaces ok.
    stateManager.inEvent = true;
    // The same state as the third row above, where ok was visible, so the difference comes from
    // inEvent alone. The flag is set before the popup is presented.
    EventPopup& inEvent = Present(EventPopupState::Started, true);
    EXPECT_TRUE(inEvent.GetNode(EventPopup::kContinueButton).activeSelf());
    EXPECT_FALSE(inEvent.GetNode(EventPopup::kOkButton).activeSelf());
}

TEST_F(EventViewsTest, LadderShowsTheLastMilestoneOnTopAndScrollsToThePlayedOne) {
    (*eventDefinitions)[0].Steps.resize(12, (*eventDefinitions)[0].Steps.back());
    // The nine added steps are copies of the last one, so the goals are rewritten to 100, 200 and
    // on to 1200. This happens before BuildEvents, which passes the definitions to the content
    // store.
    for (size_t i = 0; i < 12; ++i) (*eventDefinitions)[0].Steps[i].CurrencyGoal = 100 * (static_cast<int>(i) + 1);
    BuildEvents();
    events->CheckEvent();
    popupManager->DismissAll();
    state.eventState->Launched = true;
    // 350 lies past the goals 100, 200 and 300 and short of 400, so rows 0 to 2 are reached and
    // row 3 is the one being played.
    state.eventState->CurrencyFromStart = 350;
    EventPopup& popup = Present(EventPopupState::Started, true);
    const auto rows = popup.rewardViews();
    ASSERT_EQ(rows.size(), 12u);
    const auto siblings = rows[0]->node().parent()->children();
    // rewardViews counts from the first milestone, the children from the top of the list, so the
    // two orders are opposite.
    EXPECT_EQ(siblings.front().get(), &rows[11]->node());
    EXPECT_EQ(siblings.back().get(), &rows[0]->node());
    EXPECT_TRUE(rows[2]->GetNode(UI::EventRewardView::kCheckMark).activeSelf());
    EXPECT_FALSE(rows[3]->GetNode(UI::EventRewardView::kCheckMark).activeSelf());
    EXPECT_EQ(rows[3]->Get<UI::Label>(UI::EventRewardView::kMoneyText).text(), "400");
    EXPECT_NE(rows[0]->cachedRewardObj(), nullptr);
    // The content is 12·181 + 11·10 + 40 = 2322 high: the bottom row is at 0, the top one at 1.
    EXPECT_FLOAT_EQ(EventPopup::ScrollTarget(12, 1000, 0), 0.0f);
    EXPECT_FLOAT_EQ(EventPopup::ScrollTarget(12, 1000, 11), 1.0f);
    // With a viewport of 1000, 2322 − 1000 = 1322 can be scrolled. For milestone 5 the target is
    // 724 + 30 + 20 = 774, about 0.585, which keeps the milestone before it in view underneath.
    EXPECT_NEAR(EventPopup::ScrollTarget(12, 1000, 5), (4 * 181 + 3 * 10 + 20) / 1322.0f, 1e-4);
    // After a second it scrolls from the top to the milestone being played.
    scheduler.RunFor(2.5);
    auto& scroll = popup.Get<UI::ScrollList>(EventPopup::kRewardsScroll).scroll();
    // The height comes from the laid-out viewport, because the target depends on it and the
    // popup's list need not be 1000 high.
    const float height = popup.Get<UI::ScrollList>(EventPopup::kRewardsScroll).viewport().height();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), EventPopup::ScrollTarget(12, height, 3), 0.02);
}

TEST_F(EventViewsTest, TheLeaguePartShowsThePlaceAndItsRewardsOrNoGifts) {
    BuildEvents();
    events->CheckEvent();
    popupManager->DismissAll();
    state.eventState->CurrencyFromStart = 1234;
    // The event's trend is not activated yet, so the three bots rank ahead and the player is
    // fourth. The leagues cover places 1 to 3, so there is no reward to show.
    EventPopup& outside = Present(EventPopupState::ReceivingRewards, true);
    EXPECT_TRUE(outside.GetNode(EventPopup::kNoGiftsText).activeSelf());
    EXPECT_EQ(outside.Get<UI::Label>(EventPopup::kPlaceText).text(), "Place 4");
    // Searches for the number inside the label, which may carry other text around it.
    EXPECT_NE(outside.Get<UI::Label>(EventPopup::kCurrentBalanceText).text().find(Data::NumbersFormatter::Format(1234)),
              std::string::npos);
    popupManager->DismissAll();

    // First place: the gold league's card.
    state.eventState->SeasonTrends.front().IsActivated = true;
    // With the bots at zero and the player's trend active, the player moves to first place
    // although CurrencyFromStart is unchanged: the place follows income, not the balance. Both
    // income fields are cleared so that they agree.
    for (auto& bot : state.eventState->RatingState->Bots) {
        bot.CurrentIncomePerSec = 0;
        bot.PreciseCurrentIncomePerSec = 0;
    }
    EventPopup& first = Present(EventPopupState::ReceivingRewards, true);
    EXPECT_FALSE(first.GetNode(EventPopup::kNoGiftsText).activeSelf());
    EXPECT_EQ(first.Get<UI::Label>(EventPopup::kPlaceText).text(), "Place 1");
    // The gold league is defined with a single reward, hence one card.
    EXPECT_EQ(first.GetNode(EventPopup::kRatingRewardsParent).children().size(), 1u);
}

}  // namespace
