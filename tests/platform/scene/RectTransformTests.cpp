// Rect transforms: sizes from anchors, pivots, offsets, world points and corners.
#include "SceneTestUtil.h"

using namespace Engine;

namespace {
// Sets layout fields on small hierarchies and compares the derived sizes, corners and positions
// with numbers worked out by hand. Results are read straight after a setter or field write, with
// no frame run in between, so the transform has to answer from its current fields. Corners come in
// the order bottom-left, top-left, top-right, bottom-right, with y pointing up. The Screen test at
// the end needs no scene and uses no fixture.
class RectTransformTest : public SceneTest::SceneFixture {};
}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect expectedInParent;  // x, y = bottom-left in the parent's rectangle (origin at its bottom-left)
    };
    // Size is the parent's size times the anchor span plus sizeDelta, and the pivot lands at the
    // anchor point plus the anchored offset. For the strip: 400 * 1 + 0 = 400 wide, 200 * 0 + 40 =
    // 40 high, pivot at (200, 200 - 100) = (200, 100), and with a pivot y of 1 the bottom edge is
    // 100 - 40 = 60.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}},
        {"stretched inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 380, 160}},
        {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 30}, {10, 160, 50, 30}},
        {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {20, 20}, {375, 5, 20, 20}},
        {"full width strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 40}, {0, 60, 400, 40}},
    };
    Node& parent = scene.CreateNode("parent");
    parent.transform().sizeDelta = {400, 200};
    // Puts the parent's bottom-left corner at the world origin, so world corners can be compared
    // with the table's parent-relative numbers.
    parent.transform().pivot = {0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& child = scene.CreateNode(c.name, &parent);
        RectTransform& rt = child.transform();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchored;
        rt.sizeDelta = c.sizeDelta;
        EXPECT_NEAR(rt.width(), c.expectedInParent.width, 1e-3);
        EXPECT_NEAR(rt.height(), c.expectedInParent.height, 1e-3);
        const auto corners = rt.GetWorldCorners();
        EXPECT_VEC_NEAR(corners[0], c.expectedInParent.min());
        EXPECT_VEC_NEAR(corners[1], {c.expectedInParent.xMin(), c.expectedInParent.yMax()});
        EXPECT_VEC_NEAR(corners[2], c.expectedInParent.max());
        EXPECT_VEC_NEAR(corners[3], {c.expectedInParent.xMax(), c.expectedInParent.yMin()});
    }
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenFromTheBottomLeft) {
    scene.screen().SetSize(1080, 1920);
    Node& canvasNode = MakeCanvas();
    auto corners = canvasNode.transform().GetWorldCorners();
    EXPECT_VEC_NEAR(corners[0], {0, 0});
    EXPECT_VEC_NEAR(corners[2], {1080, 1920});
    // The canvas still covers 1080 pixels, so in its own units it shrinks to 1080 / 2 = 540.
    canvasNode.GetComponent<Canvas>()->scaleFactor = 2;
    EXPECT_NEAR(canvasNode.transform().width(), 540, 1e-3);
    Node& child = scene.CreateNode("child", &canvasNode);
    child.transform().anchorMin = {0, 0};
    child.transform().anchorMax = {0, 0};
    child.transform().pivot = {0, 0};
    child.transform().anchoredPosition = {10, 20};
    EXPECT_VEC_NEAR(child.transform().position(), {20, 40}) << "canvas units are scaled to pixels";
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther) {
    Node& parent = scene.CreateNode("parent");
    parent.transform().sizeDelta = {200, 100};
    Node& child = scene.CreateNode("child", &parent);
    RectTransform& rt = child.transform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    rt.SetOffsetMax({0, -30});
    EXPECT_NEAR(rt.height(), 70, 1e-3);
    EXPECT_VEC_NEAR(rt.offsetMin(), {0, 0});
    // The upper right corner stays where SetOffsetMax put it, so the width is 200 - 10 = 190 and
    // the height 100 - 5 - 30 = 65.
    rt.SetOffsetMin({10, 5});
    EXPECT_VEC_NEAR(rt.offsetMax(), {0, -30});
    EXPECT_NEAR(rt.width(), 190, 1e-3);
    EXPECT_NEAR(rt.height(), 65, 1e-3);
}

TEST_F(RectTransformTest, InsetFromParentEdges) {
    Node& parent = scene.CreateNode("parent");
    parent.transform().sizeDelta = {300, 600};
    parent.transform().pivot = {0, 0};
    Node& child = scene.CreateNode("child", &parent);
    RectTransform& rt = child.transform();
    // Each call sets one axis and leaves the other. The top edge is at 600 - 120 = 480 and the
    // bottom at 480 - 50 = 430; the sides are at 10 and 10 + 80 = 90.
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 120, 50);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 80);
    const auto corners = rt.GetWorldCorners();
    EXPECT_VEC_NEAR(corners[1], {10, 480});
    EXPECT_VEC_NEAR(corners[3], {90, 430});
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 70);
    EXPECT_NEAR(rt.height(), 70, 1e-3);
}

TEST_F(RectTransformTest, PointsRoundTripThroughRotationAndScale) {
    Node& parent = scene.CreateNode("parent");
    parent.transform().anchoredPosition = {200, 300};
    parent.transform().localRotation = 90;
    parent.transform().localScale = 2;
    Node& child = scene.CreateNode("child", &parent);
    child.transform().anchoredPosition = {10, 0};
    child.transform().sizeDelta = {20, 10};
    EXPECT_VEC_NEAR(child.transform().position(), {200, 320});
    const Vector2 local{3, -4};
    EXPECT_VEC_NEAR(child.transform().InverseTransformPoint(child.transform().TransformPoint(local)), local);
    // Turned a quarter counter-clockwise: the bottom-left corner is now at the bottom-right.
    const auto corners = child.transform().GetWorldCorners();
    // The child's own corner (-10, -5) doubles to (-20, -10), turns into (10, -20) and is added to
    // (200, 320).
    EXPECT_VEC_NEAR(corners[0], {210, 300});
    EXPECT_VEC_NEAR(corners[1], {190, 300});
    EXPECT_VEC_NEAR(corners[2], {190, 340});
    child.transform().SetPosition({0, 0});
    EXPECT_VEC_NEAR(child.transform().position(), {0, 0});
    // The parent is undone step by step: the offset (-200, -300) turned back by 90 is (-300, 200),
    // and halved it is (-150, 100).
    EXPECT_VEC_NEAR(child.transform().localPosition(), {-150, 100});
}

TEST(Screen, SizeResetsTheSafeAreaWhichStaysOnScreen) {
    Screen screen;
    screen.SetSize(1080, 2340);
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 1080, 2340}));
    screen.SetSafeArea({0, 80, 1080, 2160});  // a 100-pixel cut-out at the top, a bar at the bottom
    EXPECT_FLOAT_EQ(screen.height() - screen.safeArea().yMax(), 100);
    EXPECT_FLOAT_EQ(screen.safeArea().y, 80);
    // The request spans -10 to 1990 across and -10 to 4990 up, and is cut to the screen on each
    // side.
    screen.SetSafeArea({-10, -10, 2000, 5000});
    EXPECT_EQ(screen.safeArea(), (Rect{0, 0, 1080, 2340}));
    // A width of 0 is raised to 1.
    screen.SetSize(0, -5);
    EXPECT_EQ(screen.width(), 1);
}
