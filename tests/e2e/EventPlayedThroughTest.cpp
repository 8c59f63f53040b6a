// A timed event in the real game: announced in the first season, started by the second, entered from its popup
// through the main screen's event button, played (a trend run, a milestone, the rating), left, over while the
// player is away for hours, and claimed once with the league reward of the place reported at its end; the save
// file and the backend's records hold the outcome.
#include <map>
#include <string>

#include "Harness.h"
#include "ScreenPopups.h"
#include "game/EventActions.h"
#include "game/TrendActions.h"
#include "model/store/DataManager.h"
#include "progression/EventViews.h"
#include "progression/RatingAdapter.h"
#include "progression/RatingViews.h"
#include "ui/kit/Label.h"
#include "ui/popups/RewardPopup.h"
#include "ui/popups/SimpleYesNoPopup.h"
#include "ui/widgets/SceneButton.h"

namespace E2E {
namespace {

constexpr int kEventId = 712825824;  // the first event of the sample content; it starts from season 2
constexpr const char* kRatingTab = "Canvas/Main/TabBar/Rating";
constexpr const char* kHomeTab = "Canvas/Main/TabBar/Home";
constexpr const char* kEventButton = "Canvas/Main/Home/SwitchModes";

class EventPlayedThrough : public E2ETest {
protected:
    static bool TapButton(Device& device, const UI::View& view, std::string_view path) {
        return device.Tap(view.Get<UI::SceneButton>(path).node());
    }
    static UI::SwitchToEventButton& EventButton(Device& device) {
        return *device.scene.Find(kEventButton)->GetComponent<UI::SwitchToEventButton>();
    }
    static bool Shown(const UI::View& view, std::string_view path) { return view.GetNode(path).activeInHierarchy(); }
    /** The event popup opened from the main screen's event button. */
    static UI::EventPopup* OpenFromTheButton(Device& device) {
        AnswerPopups(device);
        if (!WaitUntilTappable(device, kEventButton)) return nullptr;
        if (!device.Tap(kEventButton)) return nullptr;
        device.Play(0.6);
        return device.Popups().FindOpen<UI::EventPopup>();
    }
    /** The bots' cash by id, as a rating state holds it. */
    static std::map<int, Data::BigInt> Cash(const Data::RatingState& rating) {
        std::map<int, Data::BigInt> cash;
        for (const auto& bot : rating.Bots) cash[bot.Id] = bot.CurrentCash;
        return cash;
    }
};

TEST_F(EventPlayedThrough, IsEnteredPlayedLeftAndClaimedOnceWithThePlaceReportedAtItsEnd) {
    auto device = Boot();
    ASSERT_TRUE(device->RunUntilPlaying());
    Game::GameManager& game = device->Game();
    PastTheTutorial(*device);
    device->State().nickname = "Mira";  // the rating shows the player by name

    // Three quests of the middle line claimed announce the event on the main screen's button; it waits for the
    // second season.
    // The button leaves the ended look: it announces the next event now.
    EXPECT_FALSE(Shown(EventButton(*device), UI::SwitchToEventButton::kEventEndedTitle));
    Data::SeasonState& first = device->State().seasonState;
    for (size_t i : {0, 1, 3}) first.quests2[i].IsComplete = first.quests2[i].IsConditionFulfilled = true;
    game.UpdateTrends();
    AnswerPopups(*device);
    ASSERT_TRUE(device->scene.Find(kEventButton)->activeSelf()) << "announced";
    EXPECT_TRUE(Shown(EventButton(*device), UI::SwitchToEventButton::kAnnounceTitle));
    EXPECT_FALSE(device->State().eventState.has_value());
    auto* popup = OpenFromTheButton(*device);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->State(), Managers::EventPopupState::NotFulfilledConditions);
    ASSERT_TRUE(TapButton(*device, *popup, UI::EventPopup::kCloseButton));

    // The second season starts the event on the next tick.
    game.Events().Seasons().AdvanceToNextSeason();
    device->Play(0.3);
    ASSERT_TRUE(device->State().eventState.has_value());
    ASSERT_EQ(device->State().eventState->EventId, kEventId);
    const Data::Event event = *game.DataManager->Event(kEventId);
    EXPECT_EQ(EventButton(*device).Get<UI::Label>(UI::SwitchToEventButton::kTitle).text(), "EVENT");
    popup = OpenFromTheButton(*device);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->State(), Managers::EventPopupState::Started);

    // Entered from the popup's button.
    ASSERT_TRUE(TapButton(*device, *popup, UI::EventPopup::kOkButton));
    device->Play(1);
    ASSERT_TRUE(game.StateManager->inEvent);
    EXPECT_TRUE(device->State().eventState->Launched);
    ASSERT_FALSE(game.adapters.empty());
    Game::TrendAdapter& trend = *game.adapters.front();
    ASSERT_EQ(trend.BaseObject.id, event.SeasonSettings.StartTrensIds.front());

    // A trend run: started, collected after each period, followers bought with the event's currency.
    game.Trends().ConfirmStart(trend.BaseObject.id, Game::TrendMode::Event, &event);
    device->Play(0.2);
    ASSERT_TRUE(trend.SeasonState.IsActivated);
    const Data::BigInt startCurrency = device->State().eventState->Currency;
    for (int i = 0; i < 3; ++i) {
        clock->Advance(trend.GetCooldown() / 1000.0 + 0.1);
        device->Play(0.1);
        game.Trends().Collect(trend.BaseObject.id, Game::TrendMode::Event, {});
        device->Play(0.1);
    }
    EXPECT_GT(device->State().eventState->Currency, startCurrency) << "the event trend earns the event's currency";
    EXPECT_EQ(device->State().seasonState.dollars, game._seasons[1].startDollars) << "not the season's";
    game.Trends().BuyFollowers(trend.BaseObject.id, Game::TrendMode::Event);
    device->Play(0.1);
    EXPECT_GT(trend.SeasonState.FollowersCount, 0u);

    // A milestone: the currency earned passes the first goal; the ladder pops up and its reward shows after 2 s.
    ASSERT_EQ(device->State().eventState->LastStepIndex, 0);
    game.StateManager->IncreaseMoney(event.Steps.front().CurrencyGoal);
    device->Play(0.3);
    EXPECT_EQ(device->State().eventState->LastStepIndex, 1);
    popup = device->Popups().FindOpen<UI::EventPopup>();
    ASSERT_NE(popup, nullptr);
    device->Play(2.2);
    auto* shown = device->Popups().FindOpen<UI::RewardPopup>();
    ASSERT_NE(shown, nullptr) << "the milestone's reward is shown";
    device->Play(1.1);  // the claim is held back for a second
    ASSERT_TRUE(device->Tap(shown->ClaimButton()->node()));
    device->Play(0.6);
    EXPECT_EQ(device->Popups().FindOpen<UI::RewardPopup>(), nullptr);

    // The rating tab shows the player's row among the bots.
    ASSERT_TRUE(device->scene.Find(kRatingTab)->activeInHierarchy()) << "the rating tab is the event's";
    ASSERT_TRUE(WaitUntilTappable(*device, kRatingTab));
    ASSERT_TRUE(device->Tap(kRatingTab));
    device->Play(0.6);
    auto* rating = device->Popups().FindOpen<UI::RatingPopup>();
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->Get<UI::Label>(std::string(UI::RatingPopup::kYourPlace) + "/" + std::string(UI::PlaceView::kName))
                  .text(),
              "Mira");
    ASSERT_TRUE(WaitUntilTappable(*device, kHomeTab));
    ASSERT_TRUE(device->Tap(kHomeTab));
    device->Play(0.6);
    EXPECT_EQ(device->Popups().FindOpen<UI::RatingPopup>(), nullptr) << "the home tab closes the rating";

    // Left by choice through the event button: the season is resumed and the event keeps running.
    EXPECT_EQ(EventButton(*device).Get<UI::Label>(UI::SwitchToEventButton::kTitle).text(), "MAIN");
    AnswerPopups(*device);
    ASSERT_TRUE(WaitUntilTappable(*device, kEventButton));
    ASSERT_TRUE(device->Tap(kEventButton));
    device->Play(0.6);
    auto* question = device->Popups().FindOpen<UI::SimpleYesNoPopup>();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(TapButton(*device, *question, UI::SimpleYesNoPopup::kYes));
    device->Play(0.6);
    EXPECT_FALSE(game.StateManager->inEvent);
    ASSERT_TRUE(device->State().eventState.has_value());
    EXPECT_EQ(game._currentSeason->id, game._seasons[1].id);
    const Data::BigInt earned = device->State().eventState->CurrencyFromStart;
    ASSERT_TRUE(device->Settle());
    device->Kill();

    // Hours away past the event's end: the next start reports its end once, with the player's place.
    clock->Advance(event.Duration + 5 * 3600);
    device = Boot();
    ASSERT_TRUE(device->RunUntilPlaying());
    ASSERT_TRUE(device->Settle());
    ASSERT_TRUE(device->State().eventState.has_value());
    EXPECT_TRUE(device->State().eventState->TimeEnded);
    EXPECT_FALSE(device->Game().StateManager->inEvent) << "the game starts in the season";
    const auto ends = backend.RecordsNamed("novice_event_end");
    ASSERT_EQ(ends.size(), 1u);
    const int place = ends[0]["data"]["place"].get<int>();
    EXPECT_EQ(ends[0]["data"]["event_id"], 1) << "the event's place in the content";
    EXPECT_EQ(ends[0]["data"]["total_stages"], 1);
    const auto atTheEnd = device->SaveFile();
    ASSERT_TRUE(atTheEnd.ok && atTheEnd.state && atTheEnd.state->eventState) << atTheEnd.error;
    const Data::RatingState& finished = *atTheEnd.state->eventState->RatingState;
    for (const auto& bot : finished.Bots) {
        EXPECT_LE(bot.LastCashReceivedTime, finished.FinishedTime) << bot.Name << " earned past the finish";
    }

    // Ten hours later the bots have not moved on: the popup shows the same place and the claim pays its league.
    clock->Advance(10 * 3600);
    device->Play(0.3);
    const uint64_t martinisBefore = device->State().martinis;
    const Data::BigInt hardsBefore = device->State().hardCurrency;
    EXPECT_TRUE(Shown(EventButton(*device), UI::SwitchToEventButton::kEventEndedTitle)) << "the ended look";
    popup = OpenFromTheButton(*device);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->State(), Managers::EventPopupState::ReceivingRewards);
    EXPECT_EQ(popup->Get<UI::Label>(UI::EventPopup::kPlaceText).text(), "Place " + std::to_string(place));
    EXPECT_EQ(Cash(*device->State().eventState->RatingState), Cash(finished));
    ASSERT_TRUE(TapButton(*device, *popup, UI::EventPopup::kClaimRewardsButton));
    device->Play(0.6);

    const Data::RatingLeague* league = nullptr;
    for (const auto& candidate : event.RatingLeagues) {
        if (candidate.MinPlace <= place && place <= candidate.MaxPlace && league == nullptr) league = &candidate;
    }
    ASSERT_NE(league, nullptr) << place;
    uint64_t martinis = 0;
    Data::BigInt hards = 0;
    for (const auto& reward : event.Steps.front().Rewards) {
        if (reward.type == Data::ObjectType::Martini) martinis += reward.minCount;
        if (reward.type == Data::ObjectType::HardCurrency) hards += Data::BigInt(reward.minCount);
    }
    int leagueMartinis = 0;
    int leagueHards = 0;
    for (const auto& prize : league->Rewards) {
        if (prize.Type == Data::ObjectType::Martini) leagueMartinis = prize.Amount.convert_to<int>();
        if (prize.Type == Data::ObjectType::HardCurrency) leagueHards = prize.Amount.convert_to<int>();
    }
    EXPECT_EQ(device->State().martinis, martinisBefore + martinis + static_cast<uint64_t>(leagueMartinis));
    EXPECT_EQ(device->State().hardCurrency, hardsBefore + hards + Data::BigInt(leagueHards));
    EXPECT_FALSE(device->State().eventState.has_value());
    // The button leaves the ended look: it announces the next event now.
    EXPECT_FALSE(Shown(EventButton(*device), UI::SwitchToEventButton::kEventEndedTitle));

    ASSERT_TRUE(device->Settle());
    const auto stages = backend.RecordsNamed("get_novice_event_stage_reward");
    ASSERT_EQ(stages.size(), event.Steps.front().Rewards.size()) << "the one milestone passed";
    EXPECT_EQ(stages[0]["data"]["stage_number"], 1);
    const auto prizes = backend.RecordsNamed("get_novice_event_reward");
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0]["data"]["g_martini"], leagueMartinis) << "the league of place " << place;
    EXPECT_EQ(prizes[0]["data"]["g_hard"], leagueHards);
    const auto claimed = device->SaveFile();
    ASSERT_TRUE(claimed.ok && claimed.state) << claimed.error;
    EXPECT_FALSE(claimed.state->eventState.has_value());
    ASSERT_TRUE(claimed.state->endedEvents.has_value());
    EXPECT_EQ(*claimed.state->endedEvents, std::vector<int>{kEventId});
    ASSERT_TRUE(claimed.state->endedEventStates.has_value());
    ASSERT_EQ(claimed.state->endedEventStates->size(), 1u);
    EXPECT_EQ(claimed.state->endedEventStates->front().EndStage, 1);
    EXPECT_EQ(claimed.state->martinis, device->State().martinis);
    EXPECT_GE(earned, event.Steps.front().CurrencyGoal);

    // The claim is paid once: the next start pays and reports nothing more.
    const uint64_t martinisAfter = device->State().martinis;
    device->Kill();
    device = Boot();
    ASSERT_TRUE(device->RunUntilPlaying());
    ASSERT_TRUE(device->Settle());
    EXPECT_EQ(device->State().martinis, martinisAfter);
    EXPECT_NE(device->State().eventState.has_value() ? device->State().eventState->EventId : 0, kEventId);
    EXPECT_EQ(backend.RecordsNamed("get_novice_event_reward").size(), 1u);
    EXPECT_EQ(backend.RecordsNamed("novice_event_end").size(), 1u);
    EXPECT_EQ(backend.RecordsNamed("novice_event_start").size(), 1u);
}

}  // namespace
}  // namespace E2E
