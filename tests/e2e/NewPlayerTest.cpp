// A new player from the loading screen: the consent over everything, the season intro and season 1's tutorial
// (its messages, the quest-list overlay and the buttons it points at, the tabs it unlocks) through the first
// two trends, and the first automated trend; the save file and the backend's records hold the way there.
#include <set>

#include "Harness.h"
#include "economy/TrendAdapter.h"
#include "game/views/TrendPopups.h"
#include "game/views/TrendView.h"
#include "progression/QuestsManager.h"
#include "progression/TutorialPopups.h"
#include "store/views/OfferPopups.h"
#include "store/views/OpenSafePopup.h"
#include "ui/popups/RewardPopup.h"
#include "ui/widgets/SceneButton.h"

namespace E2E {
namespace {

constexpr const char* kConsentYes = "Canvas/AcceptGDPR/Content/Yes";
constexpr const char* kIntroButton = "Canvas/Main/StartSeason/MainButton";
constexpr const char* kContinue = "Canvas/Popups/TutorialMessage/Content/Continue";
constexpr const char* kQuestsOverlay = "Canvas/Popups/TutorialQuestsHighlight/Button";
constexpr const char* kStartPopupButton = "Canvas/Popups/StartTrend/Content/MainButton";
constexpr const char* kTrendsTab = "Canvas/Main/TabBar/Trends";

class NewPlayer : public E2ETest {
protected:
    /** Answers what pops up, as a player does: a tutorial message's continue button, the quest-list overlay,
     * the button a highlight points at, a reward's claim; an offer is declined. True when it answered. */
    static bool Answer(Device& device) {
        UI::BasePopupView* top = device.Popups().Top();
        if (top == nullptr || !top->shown()) return false;
        const std::string path = top->node().Path();
        if (auto* highlight = dynamic_cast<UI::TutorialHighlighterPopup*>(top)) {
            Engine::Node* hand = highlight->hand();
            if (hand == nullptr || hand->parent() == nullptr) return false;
            const UI::Ref<Engine::Node> target(hand->parent());  // the hand sits on the button pointed at
            // A list scrolled to the button has to settle first: a tap on a moving list only stops it.
            for (int wait = 0; wait < 30; ++wait) {
                const auto before = target.get()->transform().GetWorldCorners();
                device.Play(0.1);
                if (target.get() == nullptr) return true;
                if (target.get()->transform().GetWorldCorners() == before) break;
            }
            // A button that cannot be used yet lets the tap on the dim end the step.
            const auto* button = target.get()->GetComponent<UI::SceneButton>();
            if (button != nullptr && !button->interactable()) return device.Tap(path + "/Dimm");
            return device.Tap(*target.get());
        }
        if (path == "Canvas/Popups/TutorialMessage")
            return TakesTaps(device, kContinue) && device.Tap(kContinue);
        if (path == "Canvas/Popups/TutorialQuestsHighlight") {
            const Engine::Node* overlay = device.scene.Find(kQuestsOverlay);
            if (overlay == nullptr) return false;
            TapQuestsOverlay(device, *overlay);
            return true;
        }
        if (auto* reward = dynamic_cast<UI::RewardPopup*>(top)) {
            device.Play(1.1);  // its claim button takes taps after a moment
            return reward->ClaimButton() != nullptr && device.Tap(reward->ClaimButton()->node());
        }
        if (auto* safe = dynamic_cast<UI::OpenSafePopup*>(top)) {
            if (safe->doorButton() != nullptr && safe->doorButton()->node().activeInHierarchy()) {
                device.Tap(safe->doorButton()->node());
                device.Play(4);  // the safe opens and shows what it held
            }
            return safe->ClaimButton() != nullptr && device.Tap(safe->ClaimButton()->node());
        }
        if (auto* offer = dynamic_cast<UI::OfferPopupView*>(top)) {
            return offer->closeButton() != nullptr && device.Tap(offer->closeButton()->node());
        }
        return false;
    }
    /** Plays on, answering what pops up, until `done`; false after `seconds` of game time. */
    static bool PlayUntil(Device& device, const std::function<bool()>& done, double seconds = 60) {
        const double end = device.scheduler.Time() + seconds;
        while (!done()) {
            if (device.scheduler.Time() > end) {
                std::string open;
                for (UI::BasePopupView* popup : device.Popups().popups()) {
                    open += " " + popup->node().Path();
                    if (auto* highlight = dynamic_cast<UI::TutorialHighlighterPopup*>(popup)) {
                        open += " (" + highlight->title + " on " +
                                (highlight->hand() && highlight->hand()->parent()
                                     ? highlight->hand()->parent()->Path()
                                     : "-") +
                                ")";
                    }
                }
                ADD_FAILURE() << "still waiting; open:" << open;
                return false;
            }
            if (!Answer(device)) device.Play(0.1);
        }
        return true;
    }
    static bool Done(const Data::GameState& state, int step, int action) {
        if (!state.tutorialCaches) return false;
        for (const auto& cache : *state.tutorialCaches) {
            if (cache.stepId == step && cache.actionIndex == action) return true;
        }
        return false;
    }
    static bool Interactable(Device& device, const std::string& path) {
        const Engine::Node* node = device.scene.Find(path);
        const auto* button = node != nullptr ? node->GetComponent<UI::SceneButton>() : nullptr;
        return button != nullptr && button->interactable();
    }
    /** The path of a trend block's button, e.g. "StartTrendBlock/StartTrendButton". */
    static std::string TrendButton(Device& device, int trendId, std::string_view button) {
        for (size_t i = 0; i < device.Game().adapters.size(); ++i) {
            if (device.Game().adapters[i]->BaseObject.id != trendId) continue;
            if (auto* view = device.Game().trendViews[i].get())
                return view->node().Path() + "/" + std::string(button);
        }
        ADD_FAILURE() << "no block for trend " << trendId;
        return {};
    }
    /** The claim a quest row's button makes. */
    static void Claim(Device& device, int questId) {
        device.Game().QuestsManager->ClaimQuestRewards(questId);
        device.Play(1.5);
    }
};

TEST_F(NewPlayer, FromTheLoadingScreenThroughTheTutorialToTheFirstAutomatedTrend) {
    Device device(phone, backend.Url(), /*consentGiven=*/false);
    AddSeasonIntro(device);
    Game::GameManager& game = device.Game();

    // The consent shows once signed in, over the loading screen, and stays on top when the season has started
    // and the tutorial speaks: nothing under it takes a tap before it is answered.
    ASSERT_TRUE(device.RunUntil([&] { return TakesTaps(device, kConsentYes); }));
    EXPECT_FALSE(game._gameStarted) << "content loading runs behind it";
    ASSERT_TRUE(device.RunUntil([&] { return device.scene.Find(kContinue) != nullptr; }));
    device.Play(1);
    ASSERT_TRUE(game._gameStarted);
    EXPECT_TRUE(TakesTaps(device, kConsentYes)) << "the tutorial's message hid the consent";
    EXPECT_FALSE(TakesTaps(device, kContinue));
    EXPECT_FALSE(TakesTaps(device, kIntroButton));
    ASSERT_TRUE(device.Tap(kConsentYes));
    device.Play(0.5);
    EXPECT_EQ(device.scene.Find("Canvas/AcceptGDPR"), nullptr);
    EXPECT_EQ(device.settings.GetInt("gdpr_accepted", 0), 1);
    EXPECT_TRUE(TakesTaps(device, kContinue));

    // A new game: the tabs are locked until the tutorial opens them.
    Data::GameState& state = device.State();
    EXPECT_TRUE(state.isTrendsListLocked && state.isGirlsListLocked && state.isChatLocked &&
                state.isStoreLocked && state.isAlbumsLocked);
    EXPECT_FALSE(Interactable(device, kTrendsTab));

    // The first quest's step: three messages, the quest list, a fourth, then the hand on the first trend's
    // start button; its popup starts the trend.
    ASSERT_TRUE(PlayUntil(device, [&] { return device.scene.Find(kStartPopupButton) != nullptr; }));
    EXPECT_TRUE(Done(state, 200, 3)) << "the quest list was shown";
    ASSERT_TRUE(device.Tap(kStartPopupButton));
    Game::TrendAdapter& first = *game.adapters[0];
    ASSERT_EQ(first.BaseObject.id, 201);
    EXPECT_TRUE(first.SeasonState.IsActivated);

    // The intro's pages, one per tap, until it hides.
    ASSERT_TRUE(PlayUntil(device, [&] {
        if (!device.scene.Find(kIntroButton)->activeInHierarchy()) return true;
        if (device.Popups().Top() == nullptr && TakesTaps(device, kIntroButton)) device.Tap(kIntroButton);
        return false;
    }));

    // The quest is done: her message, then its claim opens the next one, whose step points at collecting
    // and buying followers; ten followers fulfil it.
    ASSERT_TRUE(PlayUntil(device, [&] { return Done(state, 201, 0); }));
    Claim(device, 21230);
    ASSERT_TRUE(PlayUntil(
        device, [&] { return Done(state, 202, 3); }, 120));
    EXPECT_TRUE(Done(state, 202, 1)) << "the hand showed the collect button";
    const std::string buy = TrendButton(device, 201, "FollowersInfoBlock/BuyFollowerButton");
    const std::string collect = TrendButton(device, 201, "CollectMoneyButton");
    ASSERT_TRUE(PlayUntil(
        device,
        [&] {
            if (first.SeasonState.FollowersCount >= 10) return true;
            if (device.Popups().Top() != nullptr) return false;
            if (Interactable(device, buy)) device.Tap(buy);
            if (TakesTaps(device, collect)) device.Tap(collect);
            return false;
        },
        300));
    ASSERT_TRUE(PlayUntil(device, [&] { return Done(state, 203, 0); }));
    Claim(device, 21231);

    // Its claim opens the trends list: the tab unlocks, the hand points at it and back home.
    ASSERT_TRUE(PlayUntil(device, [&] { return Done(state, 204, 5); }));
    EXPECT_FALSE(state.isTrendsListLocked);
    EXPECT_EQ(game._actualScreen, Game::MainScreenType::Home);
    EXPECT_TRUE(Interactable(device, kTrendsTab));

    // The next quest: the girls list unlocks and the hand points at the second trend, which the player starts
    // once the first has earned its price.
    ASSERT_TRUE(PlayUntil(device, [&] { return Done(state, 205, 4); }));
    EXPECT_FALSE(state.isGirlsListLocked);
    const std::string start = TrendButton(device, 202, "StartTrendBlock/StartTrendButton");
    ASSERT_TRUE(PlayUntil(
        device,
        [&] {
            if (device.scene.Find(kStartPopupButton) != nullptr) return true;
            if (device.Popups().Top() != nullptr) return false;
            if (Interactable(device, start)) device.Tap(start);
            if (TakesTaps(device, collect)) device.Tap(collect);
            return false;
        },
        1800));
    ASSERT_TRUE(device.Tap(kStartPopupButton));
    ASSERT_EQ(game.adapters[1]->BaseObject.id, 202);
    EXPECT_TRUE(game.adapters[1]->SeasonState.IsActivated);

    // The girl's level and the money automation takes are given here: the girl cards carry no tutorial tag,
    // so the tutorial's own way there is not played. The automation itself is tapped, on the block and in its popup.
    state.GetGirlById(101)->Level = 2;
    game.StateManager->IncreaseMoney(first.SeasonObject.AutomationCost);
    device.Play(0.5);
    while (Answer(device)) {
    }
    ASSERT_TRUE(device.Tap(TrendButton(device, 201, "AutomateButton")));
    device.Play(0.6);
    auto* automate = device.Popups().FindOpen<UI::AutomateTrendPopup>();
    ASSERT_NE(automate, nullptr);
    ASSERT_TRUE(device.Tap(automate->mainButton().node()));
    EXPECT_TRUE(first.SeasonState.IsAutomated);

    // The save file holds the two trends, the automation, the unlocked tabs and every tutorial action done;
    // the backend heard of the intro's pages and each action, once.
    device.Play(2.5);
    ASSERT_TRUE(device.Settle());
    const auto saved = device.SaveFile();
    ASSERT_TRUE(saved.ok && saved.state) << saved.error;
    const auto& trends = saved.state->seasonState.trends;
    ASSERT_GE(trends.size(), 2u);
    EXPECT_TRUE(trends[0].IsActivated && trends[0].IsAutomated);
    EXPECT_GE(trends[0].FollowersCount, 10u);
    EXPECT_TRUE(trends[1].IsActivated && !trends[1].IsAutomated);
    EXPECT_FALSE(saved.state->isTrendsListLocked);
    EXPECT_FALSE(saved.state->isGirlsListLocked);
    EXPECT_TRUE(saved.state->isStoreLocked);
    for (auto [step, actions] : {std::pair{200, 7}, {201, 1}, {202, 4}, {203, 1}, {204, 6}, {205, 5}}) {
        for (int action = 0; action < actions; ++action) {
            EXPECT_TRUE(Done(*saved.state, step, action)) << step << ":" << action;
        }
    }
    std::set<std::pair<int, int>> logged;
    for (const auto& record : backend.RecordsNamed("tutorial_step_complete")) {
        const auto key = std::pair{record["data"]["tutorial_step"].get<int>(),
                                   record["data"]["tutorial_action"].get<int>()};
        EXPECT_TRUE(logged.insert(key).second) << key.first << ":" << key.second << " logged twice";
    }
    for (int page = 0; page < 3; ++page) EXPECT_TRUE(logged.count({100, page})) << "intro page " << page;
    EXPECT_TRUE(logged.count({200, 6})) << "the hand on the start button";
    EXPECT_TRUE(logged.count({205, 4}));
    EXPECT_EQ(backend.RecordsNamed("season_start").size(), 1u);
}

}  // namespace
}  // namespace E2E
