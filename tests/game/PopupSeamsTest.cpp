// The start-up popups over the popup stack: the consent stays on top of the popups pushed after it.
#include <gtest/gtest.h>

#include "game/GameScene.h"
#include "platform/core/Clock.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "progression/TutorialPopups.h"
#include "ui/popups/PopupManager.h"

namespace {

// Presents the consent through PopupStackSeams, pushes a tutorial message after it and uses
// raycasts to see which of the two gets a tap. The same point, the middle of the message's
// Continue button, is probed twice: while the consent is open and after it is dismissed by the id
// it was presented with.
TEST(PopupSeams, TheConsentStaysShownAndTakesTheTapsUnderATutorialMessage) {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Scene scene{scheduler};
    Game::GameScene gameScene = Game::GameScene::Build(scene);
    UI::PopupManager& popups = *gameScene.popups.get();
    Game::PopupStackSeams seams(popups, gameScene.canvas.get());
    int accepted = 0;
    const uint64_t consent = seams.PresentConsent([&] { ++accepted; });
    ASSERT_NE(consent, 0u);
    scheduler.RunFrames(60);

    // A tutorial message hides the popups below it when it opens.
    ASSERT_NE(popups.PresentPopup(UI::PopupType::TutorialMessage,
                                  UI::TutorialMessagePopupInitialisingData(nullptr, "tutorial_200_0", [] {})),
              nullptr);
    scheduler.RunFrames(60);
    // The consent hangs directly under Canvas, while the message sits under Canvas/Popups.
    Engine::Node* yes = scene.Find("Canvas/AcceptGDPR/Content/Yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_TRUE(yes->activeInHierarchy()) << "the consent is not hidden";
    Engine::Node* next = scene.Find("Canvas/Popups/TutorialMessage/Content/Continue");
    ASSERT_NE(next, nullptr);
    const auto centre = [](const Engine::Node& node) {
        const auto corners = node.transform().GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle of the rect.
        return (corners[0] + corners[2]) * 0.5f;
    };
    Engine::Node* underContinue = scene.input().RaycastTop(centre(*next));
    // Something has to be hit here; a null result would mean that the tap falls through to
    // nothing.
    ASSERT_NE(underContinue, nullptr);
    EXPECT_FALSE(underContinue->IsChildOf(*next)) << "the message takes no tap while the consent is open";

    scene.input().ClickNode(*yes);
    EXPECT_EQ(accepted, 1);
    seams.DismissConsent(consent);
    // The removal needs a frame before the node is gone from the scene.
    scheduler.RunFrames(1);
    EXPECT_EQ(scene.Find("Canvas/AcceptGDPR"), nullptr);
    EXPECT_TRUE(next->activeInHierarchy());
    underContinue = scene.input().RaycastTop(centre(*next));
    ASSERT_NE(underContinue, nullptr);
    EXPECT_TRUE(underContinue->IsChildOf(*next)) << "the message is answerable once it is alone";
}

}  // namespace
