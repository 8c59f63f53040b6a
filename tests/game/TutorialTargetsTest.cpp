// What the tutorial points at on the home screen: the buttons it finds by their kind, and the first trend's
// start button, whose own tap also ends the step that points at it.
#include <gtest/gtest.h>

#include <algorithm>

#include "SeasonFixture.h"
#include "game/views/ListPopups.h"
#include "game/views/MainScreenView.h"
#include "game/views/TrendPopups.h"
#include "progression/TutorialPopups.h"
#include "ui/widgets/SceneButton.h"
#include "ui/widgets/SmallWidgets.h"

namespace {

using SeasonTest::SeasonFixture;
using UI::TrendView;

/** The first tagged button of that kind (and object, unless 0), as the tutorial looks it up. */
Engine::Node* Target(Engine::Scene& scene, Data::ButtonType type, int objectId) {
    for (Engine::Node* node : scene.FindWithTag(UI::HighlightableButton::kTag)) {
        const auto* tag = node->GetComponent<UI::HighlightableButton>();
        if (tag != nullptr && tag->Matches(type, objectId)) return node;
    }
    return nullptr;
}

TEST_F(SeasonFixture, TheTutorialFindsTheTabsAndTheTrendButtonsByTheirKind) {
    StartNewSeason();
    using V = UI::MainScreenView;
    const auto& view = *gameScene.mainScreen.get()->GetComponent<V>();
    const std::pair<std::string_view, Data::ButtonType> tabs[] = {
        {V::kShopTab, Data::ButtonType::store},      {V::kTrendsTab, Data::ButtonType::trendsList},
        {V::kGirlsTab, Data::ButtonType::girlsList}, {V::kHomeTab, Data::ButtonType::home},
        {V::kChatTab, Data::ButtonType::chats},      {V::kPhotosTab, Data::ButtonType::photosList}};
    for (const auto& [path, type] : tabs) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Target(scene, type, 0), &view.GetNode(path));
    }
    // A new game shows only the first trend's start button of its block; hidden buttons are never pointed at.
    EXPECT_EQ(Target(scene, Data::ButtonType::startTrend, 201),
              View(201).FindNode(TrendView::kStartTrendButton));
    EXPECT_EQ(Target(scene, Data::ButtonType::collectMoney, 201), nullptr);
}

TEST_F(SeasonFixture, TheTutorialFindsAGirlsCardHerUpgradeAndTheAutomatePopupsButton) {
    StartNewSeason();
    OwnAndStart(201, 100'000);
    manager->_state->isGirlsListLocked = false;
    manager->OpenGirlsList();
    scheduler.RunFrames(2);
    Engine::Node* card = Target(scene, Data::ButtonType::girlInList, 101);
    ASSERT_NE(card, nullptr) << "her card in the girls list";
    ASSERT_NE(card->GetComponent<UI::SceneButton>(), nullptr);
    card->GetComponent<UI::SceneButton>()->Press();
    scheduler.RunFrames(2);
    auto* info = Popups().FindOpen<UI::GirlInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Target(scene, Data::ButtonType::upgradeGirl, 101), &info->GetNode(UI::GirlInfoPopup::kUpgradeButton));

    Popups().DismissAll();
    scheduler.RunFrames(30);
    manager->SelectTabButton(manager->HomeButton.get());
    Button(201, TrendView::kAutomateButton).Press();
    scheduler.RunFrames(2);
    auto* automate = Popups().FindOpen<UI::AutomateTrendPopup>();
    ASSERT_NE(automate, nullptr);
    EXPECT_EQ(Target(scene, Data::ButtonType::automateTrendPopup, 201), &automate->mainButton().node())
        << "the popup's button, apart from the block's own automate button";
}

TEST_F(SeasonFixture, TheHighlightedStartOfTheFirstTrendOpensItsPopupOnTheSameTap) {
    StartNewSeason();
    manager->_state->seasonState.dollars = 1000;
    Engine::Node& start = *View(201).FindNode(TrendView::kStartTrendButton);
    // Not pointed at yet: the tap does nothing.
    start.GetComponent<UI::SceneButton>()->Press();
    scheduler.RunFrames(2);
    EXPECT_EQ(Popups().FindOpen<UI::StartTrendPopup>(), nullptr);

    // Pointed at: the highlight's end saves the step after the button's own handler has run.
    Data::GameState& state = *manager->_state;
    ASSERT_NE(Popups().PresentPopup(UI::PopupType::TutorialHighlight,
                                    UI::TutorialHighlighterPopupInitialisingData(
                                        &start,
                                        [&] {
                                            state.tutorialCaches = std::vector<Data::TutorialCache>{{200, 6}};
                                        })),
              nullptr);
    scheduler.RunFrames(2);
    start.GetComponent<UI::SceneButton>()->Press();
    ASSERT_TRUE(state.tutorialCaches.has_value());
    scheduler.RunFrames(2);
    EXPECT_NE(Popups().FindOpen<UI::StartTrendPopup>(), nullptr) << "one tap starts the first trend";
}

}  // namespace
