// Screen fitting: safe-area bands, the cut-out listener, fixed ratios; the loading screen.
#include "ui/screen/LoadingScreen.h"
#include "ui/screen/SafeArea.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Screen.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace UI {
namespace {

// Places rectangles on a 540 x 960 screen with part of it cut off, runs frames and checks the
// resulting edges in pixels; the loading screen is tested against the same screen. Most band tests
// use a plain canvas where one unit is one pixel, while the fixture's own canvas has 0.5 pixels
// per unit and so exposes mistakes in unit conversion. World y grows upwards, so a top inset
// lowers an edge. Fitting components do their work during frames, which is why their fields are
// set before Frames is called.
class ScreenFittingTest : public TestSupport::UiFixture {
protected:
    ScreenFittingTest() {
        // One layout unit per pixel, a 100-pixel cut-out at the top.
        plain = &scene.CreateNode("Plain");
        plain->AddComponent<Engine::Canvas>();
        // The rectangle is x, y, width, height measured from the bottom: 960 - 860 leaves 100
        // pixels at the top and none at the bottom.
        scene.screen().SetSafeArea({0, 0, 540, 860});
    }
    // The API level and the reported insets are static, so without this reset they would carry
    // over into the next test.
    ~ScreenFittingTest() override { AndroidSafeArea::ResetForTests(); }

    // A 200 x 100 band with the given anchors and pivot at anchored y.
    SafeAreaManager& Band(Engine::Vector2 anchorAndPivot, float anchoredY, TrackMode track, ClipMode clip) {
        Engine::Node& node = scene.CreateNode("Band", plain);
        auto& rect = node.transform();
        // With both anchors and the pivot at one point, anchoredPosition is simply the distance
        // between that point of the band and the same point of its parent.
        rect.anchorMin = rect.anchorMax = rect.pivot = anchorAndPivot;
        rect.sizeDelta = {200, 100};
        rect.anchoredPosition = {0, anchoredY};
        auto& fit = node.AddComponent<SafeAreaManager>();
        fit.TrackMode = track;
        fit.ClipMode = clip;
        return fit;
    }
    // Corner 1 is the upper left one and corner 0 the lower left one, in world coordinates.
    static float TopEdge(const Engine::Node& node) { return node.transform().GetWorldCorners()[1].y; }

    Engine::Node* plain = nullptr;
};

TEST_F(ScreenFittingTest, BandsClearTheCutOut) {
    EXPECT_EQ(SafeAreaManager::TopOffset(scene.screen()), 100);
    EXPECT_EQ(SafeAreaManager::BottomOffset(scene.screen()), 0);
    SafeAreaManager& top = Band({0.5f, 1}, -20, TrackMode::Top, ClipMode::Move);
    SafeAreaManager& bottom = Band({0.5f, 0}, 30, TrackMode::Bottom, ClipMode::Move);
    // The pivot is moved away from the anchor before the position is recorded, so the check also
    // covers a band whose pivot and anchors differ.
    bottom.rectTransform().pivot = {0.5f, 1};
    const Engine::Vector2 bottomBefore = bottom.rectTransform().position();
    SafeAreaManager& grow = Band({0.5f, 1}, 0, TrackMode::Top, ClipMode::Height);
    // Three frames show that the inset doesn't pile up. The top band ends at 960 - 20 - 100 = 840
    // rather than sinking 100 further each frame, and the growing band stays at 100 + 100 = 200.
    Frames(3);
    EXPECT_NEAR(TopEdge(top.node()), 960 - 120, 1e-3);  // 120 units below the parent's top edge
    EXPECT_NEAR(top.rectTransform().height(), 100, 1e-3);
    EXPECT_NEAR(bottom.rectTransform().position().y, bottomBefore.y, 1e-3);  // no bottom inset: stays
    EXPECT_NEAR(grow.rectTransform().height(), 200, 1e-3);                   // 100 + the inset, once per frame
}

TEST_F(ScreenFittingTest, FittingStopsAfter51FramesOrTwoWithOnce) {
    SafeAreaManager& always = Band({0.5f, 1}, 0, TrackMode::Top, ClipMode::Move);
    SafeAreaManager& once = Band({0.5f, 1}, 0, TrackMode::Top, ClipMode::Move);
    once.Once = true;
    // 60 frames go past both limits, so each counter is seen at the value where it stops.
    Frames(60);
    EXPECT_EQ(always.counter(), 51);
    EXPECT_EQ(once.counter(), 2);
    // The inset shrinks from 100 to 60, but fitting has already ended, so the band keeps its top
    // edge at 860 instead of rising to 900.
    scene.screen().SetSafeArea({0, 0, 540, 900});  // a later change is not followed
    Frames(2);
    EXPECT_NEAR(TopEdge(once.node()), 960 - 100, 1e-3);
}

TEST_F(ScreenFittingTest, BothBandsMoveTheEdgesOfAStretchedRectangle) {
    scene.screen().SetSafeArea({0, 40, 540, 820});  // 100 at the top, 40 at the bottom
    Engine::Node& node = scene.CreateNode("Stretched", plain);
    Box(node).Fill();
    auto& fit = node.AddComponent<SafeAreaManager>();
    // On a stretched rectangle each inset moves its own edge: the bottom goes up to 40 and the top
    // down to 40 + 820 = 860, so the height changes instead of the whole band shifting.
    fit.TrackMode = TrackMode::Both;
    Frames(1);
    const auto corners = node.transform().GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 40, 1e-3);
    EXPECT_NEAR(corners[1].y, 860, 1e-3);
}

TEST_F(ScreenFittingTest, InsetsOnADesignScaledCanvasAreTakenInItsUnits) {
    Engine::Node& node = scene.CreateNode("Band", canvas);  // 0.5 pixels per unit
    Box(node).Top(100, 0);
    node.AddComponent<SafeAreaManager>();
    Frames(1);
    // Using the 100 pixels as 100 units would lower the band by just 50 pixels, to 910.
    EXPECT_NEAR(TopEdge(node), 960 - 100, 1e-2);  // 100 pixels, 200 design units
}

TEST_F(ScreenFittingTest, TheCutOutListenerScalesDisplayInsetsToTheScreen) {
    const Engine::Rect engine = scene.screen().safeArea();
    // The order is left, top, right, bottom, then the display size. That display is twice as large
    // as the 540 x 960 screen in both directions, so insets are halved.
    AndroidSafeArea::ReportInsets(0, 80, 0, 21, 1080, 1920);
    EXPECT_EQ(AndroidSafeArea::safeArea(scene.screen()), engine);  // no listener below API 28 (the desktop)
    scene.CreateNode("Cutout").AddComponent<AndroidSafeArea>();
    Frames(1);
    EXPECT_FALSE(AndroidSafeArea::m_insetsListenerInstalled());
    // The level is raised before the second component is created; the first one ran its frame
    // below 28 and installed nothing.
    AndroidSafeArea::platformApiLevel = 28;
    scene.CreateNode("Cutout2").AddComponent<AndroidSafeArea>();
    Frames(1);
    EXPECT_TRUE(AndroidSafeArea::m_insetsListenerInstalled());
    // Half scale: y = 10.5 rounds to even 10, height = 960 - 50.5 = 909.5 rounds to 910.
    EXPECT_EQ(AndroidSafeArea::safeArea(scene.screen()), (Engine::Rect{0, 10, 540, 910}));
}

TEST_F(ScreenFittingTest, RatioControllerCoversItsParentAtItsRatio) {
    Engine::Node& parent = scene.CreateNode("Frame", plain);
    parent.transform().sizeDelta = {1000, 1000};
    Engine::Node& child = scene.CreateNode("Picture", &parent);
    auto& ratio = child.AddComponent<RatioController>();
    ratio.ParentTr = &parent;
    Frames(1);
    // Covering means one side equals the parent's and the other overshoots. The default gives 1000
    // x 2000, a width to height ratio of 0.5; a ratio of 2 gives 2000 x 1000.
    EXPECT_EQ(child.transform().sizeDelta, (Engine::Vector2{1000, 2000}));
    ratio.aspectRatio = 2;
    Frames(1);
    EXPECT_EQ(child.transform().sizeDelta, (Engine::Vector2{2000, 1000}));
    // The value is that of the square parent, 1000 / 1000, not the ratio asked for.
    EXPECT_FLOAT_EQ(ratio.debugRatio, 1);
}

TEST_F(ScreenFittingTest, LoadingScreenShowsProgressTextsAndItsBackground) {
    RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
    auto& screen = scene.templates().Instantiate<LoadingScreen>(ViewPaths::kLoadingScreen, canvas);
    struct Case {
        float progress;
        const char* text;
        float fill;
    };
    // 0.555 shows that the percentage is cut off, not rounded (55.5 gives 55), while the fill
    // keeps the fraction. 1.2 and -0.5 are clamped to 1 and 0 in both text and fill, and the last
    // row repeats a progress of 0 to show that no change is fine too.
    for (const Case& c : std::vector<Case>{{0.555f, "Loading... 55%", 0.555f},
                                           {1.2f, "Loading... 100%", 1},
                                           {-0.5f, "Loading... 0%", 0},
                                           {0, "Loading... 0%", 0}}) {
        SCOPED_TRACE(c.progress);
        screen.SetProgress(c.progress);
        // The fill moves towards its value over kFillSeconds, so it is read a little after that
        // time.
        RunFor(LoadingScreen::kFillSeconds + 0.05);
        EXPECT_EQ(screen.Get<Label>(LoadingScreen::kLoadingText).text(), c.text);
        EXPECT_NEAR(screen.Get<Engine::Image>(LoadingScreen::kProgressFill).fillAmount, c.fill, 1e-4);
    }
    screen.SetLoadingText("Connecting to server...");
    EXPECT_EQ(screen.Get<Label>(LoadingScreen::kLoadingText).text(), "Connecting to server...");
    screen.SetWaitTitleHidden(true);
    EXPECT_FALSE(screen.GetNode(LoadingScreen::kWaitTitle).activeSelf());

    const Engine::Sprite& eventPicture = Theme::PanelSprite(scene);
    // A picture replaces the built-in decoration, and a null picture brings the decoration back;
    // both directions are checked on the same screen.
    screen.SetLoadingScreen(&eventPicture);
    EXPECT_EQ(screen.Get<Engine::Image>(LoadingScreen::kBackground).sprite, &eventPicture);
    EXPECT_FALSE(screen.GetNode(LoadingScreen::kDecor).child(0).activeSelf());
    screen.SetLoadingScreen(nullptr);
    EXPECT_TRUE(screen.GetNode(LoadingScreen::kDecor).child(0).activeSelf());
}

TEST_F(ScreenFittingTest, TheLogoClearsTheCutOut) {
    RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
    // Removes the fixture's cut-out to get the logo's uncut height as the baseline.
    scene.screen().SetSafeArea({0, 0, 540, 960});
    auto& plainScreen = scene.templates().Instantiate<LoadingScreen>(ViewPaths::kLoadingScreen, canvas);
    const float uncut = plainScreen.GetNode(LoadingScreen::kLogo).transform().anchoredPosition.y;
    scene.screen().SetSafeArea({0, 0, 540, 860});
    auto& cut = scene.templates().Instantiate<LoadingScreen>(ViewPaths::kLoadingScreen, canvas);
    // 100 pixels at 0.5 pixels per unit are 200 units. No frame runs after Instantiate, so the
    // inset must already be applied when the screen is created.
    EXPECT_NEAR(cut.GetNode(LoadingScreen::kLogo).transform().anchoredPosition.y, uncut - 200, 1e-3);
}

}  // namespace
}  // namespace UI
