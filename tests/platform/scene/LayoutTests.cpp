// Layout groups, content-size fitters and scroll positions.
#include <functional>

#include "SceneTestUtil.h"
#include "platform/scene/Button.h"
#include "platform/scene/Layout.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/Text.h"

using namespace Engine;

namespace {

// Builds small node trees, lets layout and scroll components act on them, and checks the geometry
// that results. The layout tests set preferred sizes through child nodes, then trigger layout by a
// direct rebuild call or by stepping frames, and compare top-left corners and sizes. The scroll
// tests feed pointer input to the scene, step frames so that drags, inertia and snapping can
// advance, and read back content offsets and normalised positions. Changes to a tree take effect
// on the next rebuild or frame, so each check has to follow one. Listener subscriptions are kept
// in locals so that they last through the test.
class LayoutTest : public SceneTest::SceneFixture {
protected:
    // A child with a fixed preferred size.
    Node& Item(Node& parent, const std::string& name, Vector2 preferred) {
        // The scene owns the node, so callers may hold the reference and edit its LayoutElement
        // later, as several tests do to trigger a new layout.
        Node& node = scene.CreateNode(name, &parent);
        auto& element = node.AddComponent<LayoutElement>();
        element.preferredWidthValue = preferred.x;
        element.preferredHeightValue = preferred.y;
        return node;
    }
    // Top-left corner of a node in its parent's space (y down from the parent's top edge, as lists read).
    Vector2 TopLeftInParent(const Node& node) {
        // The node must have a parent. Corner 1 is the top-left one, and adding it to the local
        // position ignores rotation and scale, which the measured children don't have. Subtracting
        // from yMax flips the axis: with a parent top edge at 250, a corner at local y 220 reads
        // as 30.
        const Rect parent = node.parent()->transform().rect();
        const auto corners = node.transform().GetLocalCorners();
        const Vector2 local = node.transform().localPosition() + corners[1];
        return {local.x - parent.xMin(), parent.yMax() - local.y};
    }
};

}  // namespace

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingAndSpacing) {
    Node& list = scene.CreateNode("list");
    list.transform().sizeDelta = {300, 500};
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the checks show: x starts at 10, the width is 300
    // - 10 - 20 = 270, and the first child sits 30 below the top.
    group.padding = {10, 20, 30, 5};
    group.spacing = 8;
    // Forced expansion would share the spare part of the 500 height among the children, and they
    // would no longer keep their 40, 60 and 20.
    group.childForceExpandHeight = false;
    group.childForceExpandWidth = true;
    Node& a = Item(list, "a", {100, 40});
    Node& b = Item(list, "b", {100, 60});
    // The height of 1000 makes a mistake obvious: if this child were counted, c would land far
    // below 146.
    Node& hidden = Item(list, "hidden", {100, 1000});
    hidden.SetActive(false);
    Node& c = Item(list, "c", {100, 20});
    scene.RebuildLayouts();

    // Each top is the previous top plus height plus spacing: 30, then 30 + 40 + 8 = 78, then 78 +
    // 60 + 8 = 146. A single gap lies between b and c, so the hidden child between them adds no
    // spacing either.
    EXPECT_VEC_NEAR(TopLeftInParent(a), {10, 30});
    EXPECT_VEC_NEAR(TopLeftInParent(b), {10, 78});
    EXPECT_VEC_NEAR(TopLeftInParent(c), {10, 146}) << "inactive children take no space";
    EXPECT_NEAR(a.transform().width(), 270, 1e-3) << "width expands to the padded width";
    EXPECT_NEAR(b.transform().height(), 60, 1e-3);
    EXPECT_NEAR(group.preferredHeight(), 30 + 40 + 8 + 60 + 8 + 20 + 5, 1e-3);
}

TEST_F(LayoutTest, HorizontalGroupAlignsAndSharesFlexibleSpace) {
    Node& row = scene.CreateNode("row");
    row.transform().sizeDelta = {400, 100};
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    group.childAlignment = TextAnchor::MiddleRight;
    Node& a = Item(row, "a", {50, 20});
    Node& b = Item(row, "b", {70, 40});
    scene.RebuildLayouts();
    // The children and their gap take 50 + 10 + 70 = 130, and right alignment puts all the slack
    // before a. Each child is centred vertically by its own height: (100 - 20) / 2 = 40 and (100 -
    // 40) / 2 = 30.
    EXPECT_VEC_NEAR(TopLeftInParent(a), {400 - 130, 40});
    EXPECT_VEC_NEAR(TopLeftInParent(b), {400 - 70, 30});

    // One flexible child absorbs all 270 units of slack, growing from 70 to 340. Nothing is left
    // for the alignment to shift, so a moves to the left edge although the group is still
    // right-aligned.
    b.GetComponent<LayoutElement>()->flexibleWidthValue = 1;
    scene.RebuildLayouts();
    EXPECT_NEAR(b.transform().width(), 400 - 50 - 10, 1e-3) << "the flexible child takes what is left";
    EXPECT_VEC_NEAR(TopLeftInParent(a), {0, 40});
}

TEST_F(LayoutTest, GridFillsRowsOfCells) {
    Node& grid = scene.CreateNode("grid");
    grid.transform().sizeDelta = {330, 400};
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 5};
    std::vector<Node*> cells;
    // The cells carry no LayoutElement, so their size has to come from cellSize alone.
    for (int i = 0; i < 7; ++i) cells.push_back(&scene.CreateNode("cell" + std::to_string(i), &grid));
    scene.RebuildLayouts();
    // Three columns need 3 * 100 + 2 * 10 = 320, and a fourth would need 430. The pitch is 110
    // across and 55 down, so cell 6 opens the third row at 2 * 55 = 110.
    EXPECT_VEC_NEAR(TopLeftInParent(*cells[0]), {0, 0});
    EXPECT_VEC_NEAR(TopLeftInParent(*cells[2]), {220, 0});
    EXPECT_VEC_NEAR(TopLeftInParent(*cells[3]), {0, 55}) << "three columns fit in 330";
    EXPECT_VEC_NEAR(TopLeftInParent(*cells[6]), {0, 110});
    EXPECT_NEAR(cells[4]->transform().width(), 100, 1e-3);
    // Seven cells in three columns make three rows, the last one partly filled but counted in
    // full: 160.
    EXPECT_NEAR(layout.preferredHeight(), 3 * 50 + 2 * 5, 1e-3);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithTheList) {
    Node& content = scene.CreateNode("content");
    // Resizing keeps the pivot in place, so with the pivot on the top edge any growth goes
    // downwards. A centred pivot would push the top edge up by half of the added height.
    content.transform().pivot = {0.5f, 1};
    content.transform().sizeDelta = {200, 10};
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    group.spacing = 4;
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) Item(content, "row" + std::to_string(i), {100, 30});
    // Taken while the content is still 10 high, so that the check after the rebuild compares the
    // edge before and after the growth to 166.
    const float top = content.transform().GetWorldCorners()[1].y;
    scene.RebuildLayouts();
    EXPECT_NEAR(content.transform().height(), 5 * 30 + 4 * 4, 1e-3);
    EXPECT_NEAR(content.transform().GetWorldCorners()[1].y, top, 1e-3) << "grows down from its top pivot";
}

TEST_F(LayoutTest, TextReportsItsPreferredSize) {
    Node& row = scene.CreateNode("row");
    row.transform().sizeDelta = {500, 100};
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    // With forced expansion the label would be stretched over the spare width of the row, and its
    // width would say nothing about the text's own preferred size.
    group.childForceExpandWidth = false;
    Node& label = scene.CreateNode("label", &row);
    auto& text = label.AddComponent<Text>();
    text.text = "abcd";
    text.fontSize = 10;
    scene.RebuildLayouts();
    EXPECT_NEAR(label.transform().width(), 4 * 6, 1e-3);  // 0.6 em per character headless
}

TEST_F(LayoutTest, LayoutRunsEveryFrameAfterLateUpdate) {
    Node& list = scene.CreateNode("list");
    list.transform().sizeDelta = {100, 300};
    list.AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
    Node& a = Item(list, "a", {10, 50});
    Node& b = Item(list, "b", {10, 50});
    // No rebuild is requested here: stepping a frame has to run the layout by itself, both for the
    // first placement and after a is deactivated.
    Frames(1);
    EXPECT_VEC_NEAR(TopLeftInParent(b), {0, 50});
    a.SetActive(false);
    Frames(1);
    EXPECT_VEC_NEAR(TopLeftInParent(b), {0, 0});
}

namespace {

// Shares one vertical list among the scroll tests. The content hides 1000 - 400 = 600 units at its
// default height, so its offset runs from 0 at the top to 600 at the bottom.
class ScrollTest : public SceneTest::SceneFixture {
protected:
    // A 300 x 400 viewport at the screen centre with a 1000-high content anchored at its top.
    ScrollRect& MakeList(float contentHeight = 1000) {
        Node& canvas = MakeCanvas();
        Node& view = MakeBox(canvas, "Scroll View", {270, 480}, {300, 400});
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        Node& content = scene.CreateNode("Content", &view);
        // The anchors span the viewport's width and sit on its top edge, so a sizeDelta.x of 0
        // means the full 300. With the pivot on the top edge too, anchoredPosition.y is 0 at the
        // top, positive when scrolled down the list and negative when pulled past the top.
        content.transform().anchorMin = {0, 1};
        content.transform().anchorMax = {1, 1};
        content.transform().pivot = {0.5f, 1};
        content.transform().sizeDelta = {0, contentHeight};
        auto& scroll = view.AddComponent<ScrollRect>();
        scroll.content = &content.transform();
        scroll.horizontal = false;
        return scroll;
    }
};

}  // namespace

TEST_F(ScrollTest, NormalisedPositionIsOneAtTheTop) {
    ScrollRect& scroll = MakeList();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4);
    // The normalised value runs against the offset: 0 gives 600, 0.5 gives 300 and 1 gives 0.
    scroll.SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(scroll.content->anchoredPosition.y, 600, 1e-3) << "bottom of the content at the bottom";
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-4);
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll.content->anchoredPosition.y, 300, 1e-3);
}

TEST_F(ScrollTest, DragMovesTheContentAndInertiaCarriesOn) {
    ScrollRect& scroll = MakeList();
    std::vector<Vector2> changes;
    // The returned subscription has to stay in scope, since the listener is dropped with it.
    auto changed = scroll.onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });
    Frames(1);
    // Past the drag threshold, then up by 200 pixels over four frames: the content follows the finger.
    scene.input().PointerDown({270, 400});
    // These 12 units start the drag and don't move the content. The pointer travels 212 in total,
    // yet the offset checked below is 200.
    scene.input().PointerMove({270, 412});
    for (int i = 1; i <= 4; ++i) {
        scene.input().PointerMove({270, 412 + 50.0f * float(i)});
        Frames(1);
    }
    EXPECT_NEAR(scroll.content->anchoredPosition.y, 200, 1e-3);
    EXPECT_TRUE(scroll.dragging());
    // Released where the last move ended, so the release adds no distance and the remaining
    // velocity comes from the moves before it.
    scene.input().PointerUp({270, 612});
    EXPECT_FALSE(scroll.dragging());
    EXPECT_GT(scroll.velocity().y, 0);
    const float released = scroll.content->anchoredPosition.y;
    Frames(10);
    EXPECT_GT(scroll.content->anchoredPosition.y, released) << "glides on after the release";
    // Long enough for the glide to end. The velocity must reach exactly 0 rather than a tiny
    // remainder, and the last value reported to the listener must match the resting position.
    RunFor(10);
    EXPECT_EQ(scroll.velocity().y, 0) << "and comes to rest";
    EXPECT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, scroll.verticalNormalizedPosition(), 1e-4);
}

TEST_F(ScrollTest, ElasticEdgeSpringsBack) {
    ScrollRect& scroll = MakeList();
    // Without inertia, the return to the edge can come from the elastic pull alone.
    scroll.inertia = false;
    scene.input().Drag({270, 500}, {270, 300}, 4);  // pull down past the top
    EXPECT_LT(scroll.content->anchoredPosition.y, 0);
    // The pointer moved 200 down, so an offset between -200 and 0 shows that the content followed,
    // but by less than the pointer.
    EXPECT_GT(scroll.content->anchoredPosition.y, -200) << "rubber-banding resists";
    RunFor(2);
    EXPECT_NEAR(scroll.content->anchoredPosition.y, 0, 0.5);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(ScrollTest, ButtonInsideScrollIsNotClickedByADrag) {
    ScrollRect& scroll = MakeList();
    // The row covers y 550 to 650, so the drag from 600 starts on the button and has to be taken
    // over by the scroll view instead of ending as a click.
    Node& row = MakeBox(scroll.content->node(), "Row", {270, 600}, {300, 100});
    row.AddComponent<Image>();
    int clicks = 0;
    row.AddComponent<Button>().SetOnClick([&] { ++clicks; });
    scene.input().Drag({270, 600}, {270, 700}, 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scroll.content->anchoredPosition.y, 50);
    // After moving up by d, the row covers 550 + d to 650 + d, so y 650 still hits it for a d up
    // to 100. This shows that the button works again after the cancelled press.
    scene.input().Click({270, 650});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, PagedViewSnapsToTheNearestPageAndReports) {
    Node& canvas = MakeCanvas();
    Node& view = MakeBox(canvas, "Gallery", {270, 480}, {540, 960});
    view.AddComponent<Image>();
    Node& content = scene.CreateNode("Layout", &view);
    // The content is anchored and pivoted at the view's left edge, so page i shows at offset -540
    // * i. Five pages hide 4 * 540 = 2160 units, which puts page 2 at 1080 / 2160 = 0.5 and page 3
    // at 0.75.
    content.transform().anchorMin = {0, 0};
    content.transform().anchorMax = {0, 1};
    content.transform().pivot = {0, 0.5f};
    content.transform().sizeDelta = {540 * 5, 0};
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &content.transform();
    scroll.vertical = false;
    auto& paged = view.AddComponent<PagedScrollView>();
    paged.itemCount = 5;
    std::vector<int> selected;
    int dragEnds = 0;
    std::vector<float> positions;
    auto selectedSub = paged.onItemSelected.AddListener([&](int i) { selected.push_back(i); });
    auto dragEndedSub = paged.onDragEnded.AddListener([&] { ++dragEnds; });
    auto positionSub = paged.onPositionUpdate.AddListener([&](float p) { positions.push_back(p); });

    // Without animation, both the jump and the selection event must be done when the call returns,
    // before a frame runs.
    paged.ScrollTo(2, false);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-4);
    EXPECT_EQ(selected, (std::vector<int>{2}));
    Frames(1);
    // A slow drag of 40% of a page to the left settles back on page 2; 60% moves on to page 3.
    scene.input().PointerDown({400, 480});
    // 216 units over 40 frames is 5.4 per frame, slow enough for the distance to decide the page
    // and not the speed.
    for (int i = 1; i <= 40; ++i) {
        scene.input().PointerMove({400 - 216.0f * float(i) / 40, 480});
        Frames(1);
    }
    scene.input().PointerUp({400 - 216.0f, 480});
    EXPECT_EQ(dragEnds, 1);
    RunFor(1);
    EXPECT_EQ(selected.back(), 2);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-3);
    scene.input().PointerDown({400, 480});
    // 324 units over 60 frames is again 5.4 per frame. Only the distance differs from the first
    // drag, so crossing the half-page mark is what turns the page.
    for (int i = 1; i <= 60; ++i) {
        scene.input().PointerMove({400 - 324.0f * float(i) / 60, 480});
        Frames(1);
    }
    scene.input().PointerUp({400 - 324.0f, 480});
    RunFor(1);
    EXPECT_EQ(selected.back(), 3);
    // A quick flick of a fifth of a page turns one page on.
    scene.input().PointerDown({400, 480});
    // At 27 units per frame this is five times faster than the slow drags, but it covers just 108
    // of 540. By distance it would fall back to page 3, so page 4 proves that speed counts.
    for (int i = 1; i <= 4; ++i) {
        scene.input().PointerMove({400 - 27.0f * float(i), 480});
        Frames(1);
    }
    scene.input().PointerUp({400 - 108.0f, 480});
    RunFor(1);
    EXPECT_EQ(selected.back(), 4);
    paged.ScrollTo(3, true);
    // The animated scroll needs frames to arrive. The last onPositionUpdate value must then agree
    // with the scroll position.
    RunFor(1);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.75f, 1e-3);
    EXPECT_NEAR(positions.back(), 0.75f, 1e-3);
}

TEST_F(ScrollTest, PagedViewFollowsVerticalDragsOnlyWhenAskedAndLeavesThemToItsOwner) {
    Node& canvas = MakeCanvas();
    Node& view = MakeBox(canvas, "Gallery", {270, 480}, {540, 960});
    view.AddComponent<Image>();
    Node& content = scene.CreateNode("Layout", &view);
    content.transform().anchorMin = {0, 0};
    content.transform().anchorMax = {0, 1};
    content.transform().pivot = {0, 0.5f};
    content.transform().sizeDelta = {540 * 3, 0};
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &content.transform();
    scroll.vertical = false;
    auto& paged = view.AddComponent<PagedScrollView>();
    paged.itemCount = 3;
    int dragEnds = 0;
    float yAtDragEnd = 0;
    // The offset is sampled inside the callback because that is the moment when an owner would act
    // on the drag.
    auto sub = paged.onDragEnded.AddListener([&] {
        ++dragEnds;
        yAtDragEnd = content.transform().anchoredPosition.y;
    });
    // Moves the pointer down by dy in ten equal steps with a frame after each, so a dy of 300
    // gives 30 units per step.
    auto drag = [&](float dy) {
        scene.input().PointerDown({270, 600});
        for (int i = 1; i <= 10; ++i) {
            scene.input().PointerMove({270, 600 - dy * float(i) / 10});
            Frames(1);
        }
        scene.input().PointerUp({270, 600 - dy});
    };
    // With verticalDrag at its default, the end of a vertical drag is still reported, but the
    // content must not leave its level.
    drag(300);
    EXPECT_EQ(dragEnds, 1);
    EXPECT_EQ(yAtDragEnd, 0);  // a horizontal pager keeps its content level
    paged.verticalDrag = true;
    drag(300);
    EXPECT_EQ(dragEnds, 2);
    // The content went down with the finger from where the drag began (its first 30-pixel step), unclamped,
    EXPECT_NEAR(yAtDragEnd, -270, 1);
    // Time for a spring or a page snap to act, if there were one on this axis. The offset must
    // survive it, and the page index must not change on a purely vertical drag.
    RunFor(1);
    EXPECT_NEAR(content.transform().anchoredPosition.y, -270, 1);  // and stays there for the owner to decide
    EXPECT_EQ(paged.currentIndex(), 0);
}

namespace {

// A column that counts its layout passes.
class CountingColumn final : public HorizontalOrVerticalLayoutGroup {
public:
    // The true argument selects stacking downwards, as the child positions in the test below show.
    CountingColumn() : HorizontalOrVerticalLayoutGroup(true) { childForceExpandHeight = false; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CountingColumn>(*this); }
    void CalculateHorizontal() override {
        // Counted before handing over to the base class, which still does the real work. The test
        // compares counts for growth or equality and doesn't rely on how many calls one layout
        // makes.
        ++passes;
        HorizontalOrVerticalLayoutGroup::CalculateHorizontal();
    }
    int passes = 0;
};

}  // namespace

TEST_F(LayoutTest, LayoutIsRedoneOnlyWhenSomethingItReadsChanged) {
    Node& list = scene.CreateNode("list");
    list.transform().sizeDelta = {100, 300};
    auto& column = list.AddComponent<CountingColumn>();
    Node& a = Item(list, "a", {10, 50});
    Node& b = Item(list, "b", {10, 50});
    Frames(1);
    ASSERT_GE(column.passes, 1);
    int passes = column.passes;
    // Nothing is touched during these frames, so any increase would mean that layout runs without
    // cause.
    Frames(5);
    EXPECT_EQ(column.passes, passes) << "steady frames do no layout work";

    // One edit together with where b must be afterwards: its top within the list and its width.
    struct Change {
        const char* what;
        std::function<void()> apply;
        float bTop;
        float bWidth;
    };
    // Filled in by one entry and used by a later one. The lambdas capture the variable by
    // reference, so the destroying entry sees the node that was created after the table was built.
    Node* z = nullptr;
    // The edits build on each other, so their order matters. The top of b goes 80, 0, 80, then 20
    // + 80 = 100 with z in front. The move by hand is undone back to 100. Spacing gives 20 + 10 +
    // 80 + 10 = 120, and without z it is 80 + 10 = 90.
    const std::vector<Change> changes = {
        {"a child's layout value", [&] { a.GetComponent<LayoutElement>()->preferredHeightValue = 80; }, 80, 100},
        {"a child deactivated", [&] { a.SetActive(false); }, 0, 100},
        {"a child activated", [&] { a.SetActive(true); }, 80, 100},
        {"a child added first",
         [&] {
             z = &Item(list, "z", {10, 20});
             z->SetAsFirstSibling();
         },
         100, 100},
        {"a child moved by hand", [&] { b.transform().anchoredPosition = {30, 40}; }, 100, 100},
        {"the group's settings", [&] { column.spacing = 10; }, 120, 100},
        {"the group's size", [&] { list.transform().sizeDelta = {200, 300}; }, 120, 200},
        {"a child destroyed", [&] { z->Destroy(); }, 90, 200},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        Frames(1);
        EXPECT_GT(column.passes, passes);
        EXPECT_VEC_NEAR(TopLeftInParent(b), {0, change.bTop});
        EXPECT_NEAR(b.transform().width(), change.bWidth, 1e-3);
        // A new baseline after the change has been handled. The layout moves and resizes the
        // children itself, and those writes must not cause another pass in the two frames that
        // follow.
        passes = column.passes;
        Frames(2);
        EXPECT_EQ(column.passes, passes) << "laid out once per change";
    }
}

TEST_F(LayoutTest, TextAndNestedChangesReachTheOuterLayout) {
    // A list that fits its content, holding a section (a group of its own) and a row that sizes its label.
    Node& content = scene.CreateNode("content");
    content.transform().pivot = {0.5f, 1};
    content.transform().sizeDelta = {300, 10};
    content.AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Node& section = scene.CreateNode("section", &content);
    section.AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
    Node& line = Item(section, "line", {10, 30});
    // The row has a LayoutElement and a layout group on the same node. The outer column uses the
    // element's height of 20, while the group sizes the label across.
    Node& row = Item(content, "row", {10, 20});
    auto& rowGroup = row.AddComponent<HorizontalLayoutGroup>();
    rowGroup.childForceExpandWidth = false;
    // The group leaves heights alone, so the label keeps the 20 set on it below and only its width
    // follows the text.
    rowGroup.childControlHeight = false;
    Node& label = scene.CreateNode("label", &row);
    label.transform().sizeDelta = {0, 20};
    auto& text = label.AddComponent<Text>();
    text.text = "ab";
    text.fontSize = 10;
    Frames(1);
    EXPECT_NEAR(content.transform().height(), 30 + 20, 1e-3);
    EXPECT_NEAR(label.transform().width(), 2 * 6, 1e-3);

    // Both edits sit two levels below the content node and must arrive within a single frame: the
    // line lifts the section to 70 and the content to 90, and the text widens the label from 12 to
    // 24.
    line.GetComponent<LayoutElement>()->preferredHeightValue = 70;
    text.text = "abcd";
    Frames(1);
    EXPECT_NEAR(content.transform().height(), 70 + 20, 1e-3) << "the inner section grew the outer list";
    EXPECT_NEAR(label.transform().width(), 4 * 6, 1e-3) << "the label's new text resized it";
}

TEST_F(LayoutTest, RebuildingASubtreeLaysOutAllOfItAndNothingElse) {
    // Two rows side by side under a plain parent, each a fitted column holding a nested column.
    Node& list = scene.CreateNode("list");
    list.transform().sizeDelta = {300, 1000};
    // Returns the group so that a caller can adjust it further, as the nested column does with its
    // spacing.
    auto column = [&](Node& node) -> VerticalLayoutGroup& {
        auto& group = node.AddComponent<VerticalLayoutGroup>();
        group.childForceExpandHeight = false;
        return group;
    };
    auto row = [&](const std::string& name) -> Node& {
        Node& node = scene.CreateNode(name, &list);
        // Starts at 10 high, a value that no finished layout here gives, so a row still at 10 has
        // not been laid out.
        node.transform().sizeDelta = {300, 10};
        column(node);
        node.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        Node& inner = scene.CreateNode("inner", &node);
        column(inner).spacing = 5;
        Item(inner, "a", {100, 40});
        Item(inner, "b", {100, 60});
        Node& hidden = scene.CreateNode("hidden", &node);
        column(hidden);
        Item(hidden, "tall", {100, 1000});
        // Deactivated last, with a complete column inside, so that its 1000 units can be added
        // later just by showing it.
        hidden.SetActive(false);
        return node;
    };
    Node& first = row("first");
    Node& second = row("second");
    // No frame and no scene-wide rebuild runs in this test, so this call is the sole source of
    // layout. The nested column needs 40 + 5 + 60 = 105, and the outer row must take that size in
    // the same call.
    LayoutRebuilder::ForceRebuildLayoutImmediate(first.transform());
    EXPECT_NEAR(first.transform().height(), 105, 1e-3) << "nested sizes reach the fitted row; hidden ones add none";
    EXPECT_NEAR(first.FindChild("inner")->FindChild("b")->transform().height(), 60, 1e-3);
    EXPECT_NEAR(second.transform().height(), 10, 1e-3) << "a row outside the subtree is left alone";
    // The shown column has not been laid out before, yet one call must size it and its parent: 105
    // + 1000 = 1105.
    first.FindChild("hidden")->SetActive(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(first.transform());
    EXPECT_NEAR(first.transform().height(), 1105, 1e-3) << "a subtree shown again is laid out with it";
}
