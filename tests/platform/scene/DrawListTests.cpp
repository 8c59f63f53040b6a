// The draw list: order, y-down coordinates, slices, fills, raw-image tiling, text runs and clipping.
#include <algorithm>

#include "SceneTestUtil.h"
#include "platform/scene/Text.h"

using namespace Engine;

namespace {

// Each test sets up canvases on a screen 960 units high, builds the list and checks its commands,
// vertices and indices. Nodes are placed with y upwards while the list has y downwards, so a
// height y in the scene is expected at 960 - y.
class DrawListTest : public SceneTest::SceneFixture {
protected:
    // Starts from an empty list on each call, so a test can change the scene, build again and
    // compare the two results.
    DrawList Build() {
        DrawList list;
        scene.BuildDrawList(list);
        return list;
    }
    // Gives the node ids in drawing order without the clip commands. A command shared by several
    // nodes carries the id of the first one, so tests that look for single nodes must keep them
    // from merging.
    std::vector<uint32_t> MeshNodes(const DrawList& list) {
        std::vector<uint32_t> ids;
        for (const auto& c : list.commands) {
            if (c.kind != DrawKind::PushClip && c.kind != DrawKind::PopClip) ids.push_back(c.nodeId);
        }
        return ids;
    }
    // Makes an opaque white texture, four bytes per pixel, and one sprite with the given border on
    // it. Tests keep the address of the result in Image::sprite, so it must refer to the sprite
    // stored in the scene, not to a temporary.
    const Sprite& SpriteOf(int w, int h, Border border = {}) {
        const TextureId id =
            scene.textures().CreateRaw("t", w, h, std::vector<uint8_t>(size_t(w * h * 4), 255));
        return scene.textures().CreateSprite("s", id, std::nullopt, {0.5f, 0.5f}, 100, border);
    }
};

}  // namespace

TEST_F(DrawListTest, CanvasOrderThenHierarchyAndYDownPixels) {
    Node& top = MakeCanvas("Top", 10);
    Node& bottom = MakeCanvas("Bottom", 0);
    Image& a = MakeImage(top, "A", {100, 100}, {20, 20});
    a.sprite = &SpriteOf(2, 2);
    Image& b = MakeImage(bottom, "B", {100, 100}, {20, 20});
    Image& c = MakeImage(bottom, "C", {200, 100}, {20, 20});
    c.color = Color::Black();
    DrawList list = Build();
    // B and C share a mesh (no texture, one material), drawn before A's canvas of higher order.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].nodeId, b.node().id());
    // Two rectangles of four vertices each, B's first and then C's.
    EXPECT_EQ(list.commands[0].vertexCount, 8u);
    EXPECT_EQ(list.commands[0].texture, 0u);
    EXPECT_EQ(list.commands[1].nodeId, a.node().id());
    EXPECT_EQ(list.commands[1].texture, a.sprite->texture);
    // A's vertices follow the 8 of the shared mesh, yet its indices start again at 0, so whoever
    // draws the command has to add firstVertex.
    EXPECT_EQ(list.commands[1].firstVertex, 8u);
    EXPECT_EQ(list.indices[list.commands[1].firstIndex], 0)
        << "indices count from the command's first vertex";
    // B's bottom-left corner (90, 90) is 960 - 90 = 870 pixels down from the top.
    EXPECT_VEC_NEAR(list.vertices[0].position, {90, 870});
    // Vertex 1 is the top-left corner: the top edge at 110 becomes 960 - 110 = 850.
    EXPECT_VEC_NEAR(list.vertices[1].position, {90, 850});
    // Vertex 4 is C's first. Colour is stored per vertex, which is why the black C can share a
    // command with B.
    EXPECT_EQ(list.vertices[4].color, (Color32{0, 0, 0, 255}));
    EXPECT_EQ(list.screenHeight, 960);

    // Swapping the orders swaps the drawing; building twice gives the same list (drawing changes nothing).
    top.GetComponent<Canvas>()->sortingOrder = -1;
    list = Build();
    EXPECT_EQ(list.commands[0].nodeId, a.node().id());
    DrawList again = Build();
    EXPECT_EQ(again.vertices.size(), list.vertices.size());
    EXPECT_EQ(again.commands.size(), list.commands.size());
}

TEST_F(DrawListTest, SlicedSpritesKeepTheirBorders) {
    Node& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, "Panel", {270, 480}, {300, 200});
    image.sprite = &SpriteOf(64, 32, {8, 4, 8, 4});
    image.type = Image::Type::Sliced;
    DrawList list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    // Three columns by three rows give 9 cells of two triangles, 54 indices. Without the centre
    // cell 8 remain, 48 indices.
    EXPECT_EQ(list.commands[0].indexCount, 9u * 6);
    // The left column is 8 pixels wide on screen whatever the width, and samples 8 texels of 64.
    const DrawVertex& corner = list.vertices[0];
    // Vertex 3 sits on the inner edge of the left border, 8 pixels in, with u = 8 / 64 = 0.125.
    const DrawVertex& inner = list.vertices[3];
    EXPECT_NEAR(inner.position.x - corner.position.x, 8, 1e-3);
    EXPECT_NEAR(inner.uv.x, 8.0f / 64, 1e-5);
    EXPECT_NEAR(corner.uv.y, 1, 1e-5) << "bottom edge samples the last texel row";
    image.fillCenter = false;
    EXPECT_EQ(Build().commands[0].indexCount, 8u * 6);
}

TEST_F(DrawListTest, FilledImagesDrawTheirPart) {
    Node& canvas = MakeCanvas();
    Image& bar = MakeImage(canvas, "Bar", {270, 480}, {200, 20});
    bar.sprite = &SpriteOf(10, 10);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    DrawList list = Build();
    ASSERT_EQ(list.vertices.size(), 4u);
    // A quarter of 200 is 50 pixels. The texture is cut at u = 0.25 rather than squeezed into the
    // smaller bar.
    EXPECT_NEAR(list.vertices[2].position.x - list.vertices[0].position.x, 50, 1e-3);
    EXPECT_NEAR(list.vertices[2].uv.x, 0.25f, 1e-5);
    bar.fillOrigin = 1;
    // The bar spans x 170 to 370. Filled from the left its right edge would be at 220; from the
    // right it stays at 370.
    EXPECT_NEAR(Build().vertices[2].position.x, 370, 1e-3) << "filled from the right";
    bar.fillAmount = 0;
    // An empty fill must leave no command behind, not one without indices.
    EXPECT_TRUE(Build().commands.empty());

    bar.fillMethod = Image::FillMethod::Radial360;
    bar.fillOrigin = 0;
    bar.fillAmount = 0.25f;
    list = Build();
    // On an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(list.commands.empty());
    // A quarter from the bottom, clockwise: the fan covers the lower-left quarter of the rectangle.
    for (const auto& v : list.vertices) {
        // The centre (270, 480) stays at y 480 on screen, as 960 - 480 = 480. With y downwards the
        // lower half has the larger values.
        EXPECT_LE(v.position.x, 270 + 1e-3);
        EXPECT_GE(v.position.y, 480 - 1e-3);
    }
}

TEST_F(DrawListTest, RepeatingRawImagesAreCutIntoTilesInsideTheTexture) {
    Node& canvas = MakeCanvas();
    const TextureId noise =
        scene.textures().CreateRaw("noise", 4, 4, std::vector<uint8_t>(64, 128), TextureWrap::Repeat);
    auto& raw = MakeBox(canvas, "Noise", {270, 480}, {100, 100}).AddComponent<RawImage>();
    raw.texture = noise;
    // u runs from 3.5 to 4.5 and crosses the texture's edge at 4, so the image is cut there: one
    // half samples 0.5 to 1, the other 0 to 0.5.
    raw.uvRect = {3.5f, 0, 1, 1};  // moved sideways by three and a half widths
    DrawList list = Build();
    EXPECT_EQ(list.vertices.size(), 8u) << "two tiles";
    for (const auto& v : list.vertices) {
        // The margin allows for rounding when the whole part of u is taken off.
        EXPECT_GE(v.uv.x, -1e-5);
        EXPECT_LE(v.uv.x, 1 + 1e-5);
    }
    // Vertex 4 starts the second tile, half of the 100 pixels further right.
    EXPECT_NEAR(list.vertices[4].position.x - list.vertices[0].position.x, 50, 1e-3);
}

TEST_F(DrawListTest, TextRunsCarryStyleAndScaledBoxes) {
    Node& canvas = MakeCanvas();
    Node& holder = MakeBox(canvas, "Holder", {270, 480}, {400, 100});
    // The scale sits on the parent, so the label's font size of 10 and its box have to be scaled
    // through the hierarchy.
    holder.transform().localScale = 2;
    auto& group = holder.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    Node& label = MakeBox(holder, "Label", {270, 480}, {200, 50});
    auto& text = label.AddComponent<Text>();
    text.text = "<color=#FF0000>Hi</color> there";
    text.fontSize = 10;
    text.font = "DejaVuSans-Bold";
    DrawList list = Build();
    // The colour tag splits the text into two runs. The space before "there" belongs to the second
    // one and must not be trimmed.
    ASSERT_EQ(list.commands.size(), 2u);
    const DrawCommand& hi = list.commands[0];
    EXPECT_EQ(hi.kind, DrawKind::Text);
    EXPECT_EQ(list.TextOf(hi), "Hi");
    EXPECT_EQ(list.TextOf(list.commands[1]), " there");
    EXPECT_FLOAT_EQ(hi.fontSize, 20) << "scaled with the node";
    // The red comes from the tag, the alpha from the group: 0.5 * 255 = 127.5, rounded to 128.
    EXPECT_EQ(hi.color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(list.FontOf(hi), "DejaVuSans-Bold");
    // Upper-left alignment: the run's top-left is the label's top-left corner on screen.
    const auto corners = label.transform().GetWorldCorners();
    // Corner 1 is the top-left one in y-up coordinates, so its height is turned over for the list.
    EXPECT_VEC_NEAR({hi.rect.x, hi.rect.y}, {corners[1].x, 960 - corners[1].y});
    // The line is 11.7 high at font size 10, and 23.4 at the node's scale of 2.
    EXPECT_NEAR(hi.rect.height, (9.3f + 2.4f) * 2, 1e-3);
}

TEST_F(DrawListTest, MasksClipTheirChildrenAndCullWhatIsOutside) {
    Node& canvas = MakeCanvas();
    Image& view = MakeImage(canvas, "View", {270, 480}, {200, 200});
    auto& mask = view.node().AddComponent<Mask>();
    Image& inside = MakeImage(view.node(), "Inside", {270, 480}, {50, 50});
    // It spans heights 875 to 925, far above the mask, which ends at 580.
    Image& outside = MakeImage(view.node(), "Outside", {270, 900}, {50, 50});
    DrawList list = Build();
    ASSERT_GE(list.commands.size(), 3u);
    // The mask's own image is drawn before its clip begins; the clip is for the children.
    EXPECT_EQ(list.commands[0].nodeId, view.node().id());
    EXPECT_EQ(list.commands[1].kind, DrawKind::PushClip);
    // The view is 200 wide around (270, 480), so its left edge is 170 and its top on screen 960 -
    // 580 = 380.
    EXPECT_EQ(list.commands[1].clip, (Rect{170, 380, 200, 200}));
    EXPECT_EQ(list.commands[2].nodeId, inside.node().id());
    EXPECT_EQ(list.commands.back().kind, DrawKind::PopClip);
    // After the pop no outer clip is left to return to.
    EXPECT_FALSE(list.commands.back().hasClip);
    for (const auto& c : list.commands) EXPECT_NE(c.nodeId, outside.node().id());
    // Hiding the mask's graphic removes its mesh but not the clip, so the push moves to the front.
    mask.showMaskGraphic = false;
    EXPECT_EQ(Build().commands[0].kind, DrawKind::PushClip);

    // A lifted child on its own canvas still honours the mask above it.
    auto& lifted = inside.node().AddComponent<Canvas>();
    lifted.overrideSorting = true;
    lifted.sortingOrder = 5;
    list = Build();
    // A clip push, the lifted image and one more command make up the list. The main canvas has
    // nothing left to show, so it must not add a clip pair of its own.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].kind, DrawKind::PushClip);
    EXPECT_EQ(list.commands[1].nodeId, inside.node().id());
}

TEST_F(DrawListTest, CanvasesComingAndGoingKeepTheDrawOrder) {
    // Materials differ, so no two neighbours share a command.
    Node& a = MakeCanvas("A", 0);
    MakeImage(a, "a", {100, 100}, {20, 20});
    Node& b = MakeCanvas("B", 5);
    MakeImage(b, "b", {100, 100}, {20, 20}).material = Material::Greyscale;
    // C is a child of A's canvas but sorts by its own, which lets the test move it past B and also
    // hide it through A.
    Node& c = MakeBox(a, "C", {100, 100}, {20, 20});
    auto& lifted = c.AddComponent<Canvas>();
    lifted.overrideSorting = true;
    lifted.sortingOrder = 10;
    c.AddComponent<Image>().material = Material::Blue;
    // Names the drawn nodes in order. The child lookups run on each call, so it cannot be used
    // once `b` is destroyed; the end of the test compares ids instead.
    const auto order = [&] {
        std::vector<std::string> names;
        for (uint32_t id : MeshNodes(Build())) {
            for (Node* n : {&a.child(0), &b.child(0), &c}) {
                if (n->id() == id) names.push_back(n->name);
            }
        }
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b", "C"}));
    lifted.SetEnabled(false);
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b"})) << "a disabled canvas hides its subtree";
    lifted.SetEnabled(true);
    // Order 1 puts C between A at 0 and B at 5.
    lifted.sortingOrder = 1;
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "C", "b"}));
    a.SetActive(false);
    // C sorts on its own canvas but goes away with its inactive parent.
    EXPECT_EQ(order(), (std::vector<std::string>{"b"}));
    a.SetActive(true);
    b.Destroy();
    Node& d = MakeCanvas("D", -1);
    MakeImage(d, "d", {100, 100}, {20, 20}).material = Material::Greyscale;
    const std::vector<uint32_t> ids = MeshNodes(Build());
    // D, A's image and C are left. B must be gone right after Destroy, as no frame has run since.
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], d.child(0).id()) << "a new canvas of a lower order draws first";
    EXPECT_EQ(ids[2], c.id());
}

TEST_F(DrawListTest, APageOutsideTheViewportIsSkippedWholeButLooseChildrenAreNot) {
    Node& canvas = MakeCanvas();
    Node& viewport = MakeBox(canvas, "Viewport", {270, 480}, {200, 200});
    viewport.AddComponent<RectMask2D>();
    // A masked page right of the viewport: even a child placed back inside it is hidden by the page's mask.
    Node& page = MakeBox(viewport, "Page", {600, 480}, {200, 200});
    // The page covers x 500 to 700 and the viewport 170 to 370, so the two masks have no area in
    // common.
    page.AddComponent<RectMask2D>();
    Image& hidden = MakeImage(page, "Hidden", {270, 480}, {20, 20});
    // A card outside the viewport without a mask of its own: its child inside the viewport still shows.
    Node& card = MakeBox(viewport, "Card", {270, 900}, {50, 50});
    // The card lies at heights 875 to 925, outside the viewport's 380 to 580. Skipping its subtree
    // because of that would lose this child at the viewport's centre.
    Image& shown = MakeImage(card, "Shown", {270, 480}, {20, 20});
    const DrawList list = Build();
    const std::vector<uint32_t> ids = MeshNodes(list);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), hidden.node().id()), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), shown.node().id()), 1);
    for (const DrawCommand& command : list.commands) {
        if (command.kind == DrawKind::PushClip) {
            // An empty intersection must be dropped before a clip command is written for it.
            EXPECT_GT(command.clip.width, 0) << "no clip around nothing";
        }
    }
}
