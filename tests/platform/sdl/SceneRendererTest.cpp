// A fixture scene drawn through the offscreen software path: where images, text, clips and canvases land.
#include "platform/sdl/SceneRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Text.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PixelImage.h"

#include <SDL.h>

namespace Engine {
namespace {

using Rgba = PixelImage::Rgba;

constexpr Rgba kBackground{20, 30, 60, 255};

// Screen rectangles below are y-down (window pixels), like the PNG.
bool Near(Rgba a, Rgba b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::vector<uint8_t> Pixels(int w, int h, auto colourAt) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = colourAt(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return rgba;
}

WindowOptions SoftwareWindow() {
    WindowOptions options;
    options.resizable = false;
    options.softwareRenderer = true;
    return options;
}

// Places a node by its top-left corner in window pixels (y down), with its size.
Node& Place(Scene& scene, Node& parent, std::string name, float left, float top, float width, float height) {
    Node& node = scene.CreateNode(std::move(name), &parent);
    RectTransform& t = node.transform();
    t.anchorMin = t.anchorMax = {0, 1};
    t.pivot = {0, 1};
    t.anchoredPosition = {left, -top};
    t.sizeDelta = {width, height};
    return node;
}

class SceneRendererTest : public ::testing::Test {
protected:
    ScopedClock clock;
    Scheduler scheduler;
    FontLibrary fonts;
    TtfTextMeasurer measurer{fonts};
    Scene scene{scheduler};
    GameWindow window{SoftwareWindow()};
    SceneRenderer renderer{window.Renderer(), fonts};
    DrawList list;
    Node* canvas = nullptr;

    void SetUp() override {
        scene.SetTextMeasurer(&measurer);
        canvas = &scene.CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
        Node& background = scene.CreateNode("Background", canvas);
        background.transform().anchorMin = {0, 0};
        background.transform().anchorMax = {1, 1};
        background.transform().sizeDelta = {0, 0};
        background.AddComponent<Image>().color = Color::FromRgba32(0x141E3CFF);
    }

    PixelImage Render() {
        scheduler.RunFrames(1);
        scene.BuildDrawList(list);
        renderer.Draw(list, scene.textures(), {0, 0, 0, 255});
        PixelImage shot = window.ReadPixels();
        // Kept for a look when a check fails: test-output/sdl-<test>.png in the build folder.
        std::filesystem::path folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output";
        Files::CreateFolders(folder);
        WritePng(
            folder / ("sdl-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                      ".png"),
            shot);
        return shot;
    }

    Image& ColourBox(Node& parent, std::string name, float left, float top, float size, uint32_t rgba) {
        Image& image = Place(scene, parent, std::move(name), left, top, size, size).AddComponent<Image>();
        image.color = Color::FromRgba32(rgba);
        return image;
    }
};

TEST_F(SceneRendererTest, FixtureSceneLandsWhereItsRectTransformsPutIt) {
    // A PNG sprite, red on its left half and green on its right, 160 x 80 at (40, 100) from the top-left.
    std::string png = EncodePng(PixelImage{8, 8, Pixels(8, 8, [](int x, int) {
                                               return x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
                                           })});
    TextureId texture =
        scene.textures().CreateEncoded("halves", std::vector<uint8_t>(png.begin(), png.end()));
    Node& picture = Place(scene, *canvas, "Picture", 40, 100, 160, 80);
    picture.AddComponent<Image>().sprite = &scene.textures().CreateSprite("halves", texture);

    Node& title = Place(scene, *canvas, "Title", 300, 100, 200, 60);
    Text& text = title.AddComponent<Text>();
    text.text = "Hello";
    text.fontSize = 40;
    text.color = Color::White();

    PixelImage shot = Render();
    ASSERT_EQ(shot.width, kLogicalWidth);
    ASSERT_EQ(shot.height, kLogicalHeight);

    // Not blank: background, red, green and the text's white (with its anti-aliasing).
    std::set<uint32_t> colours;
    for (size_t i = 0; i < shot.rgba.size(); i += 4)
        colours.insert(uint32_t(shot.rgba[i]) << 16 | uint32_t(shot.rgba[i + 1]) << 8 | shot.rgba[i + 2]);
    EXPECT_GT(colours.size(), 4u);

    // The image: red left, green right (not mirrored), background just outside every edge.
    EXPECT_TRUE(Near(shot.At(60, 140), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(180, 140), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(shot.At(60, 102), {255, 0, 0, 255}));  // top edge is at y 100, not flipped
    for (auto [x, y] : {std::pair{37, 140}, {203, 140}, {120, 97}, {120, 183}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_TRUE(Near(shot.At(x, y), kBackground));
    }

    // The text: its white pixels lie inside the text's rectangle, starting at its upper-left corner, and
    // span the width the measurer gave the layout
    int x0 = shot.width, y0 = shot.height, x1 = -1, y1 = -1, count = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            Rgba c = shot.At(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                ++count;
            }
        }
    EXPECT_GT(count, 100);
    EXPECT_GE(x0, 300);
    EXPECT_LE(x0, 306);
    EXPECT_GE(y0, 100);
    EXPECT_LE(y0, 115);
    EXPECT_LE(y1, 160);
    // (less the side bearings of "H" and "o", a few pixels at this size).
    float measured = measurer.Width("Hello", 40, false, false);
    EXPECT_LE(x1 - x0, measured);
    EXPECT_GE(x1 - x0, measured - 12);

    // The PNG on disk is the same picture.
    std::filesystem::path folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output";
    Files::CreateFolders(folder);
    std::filesystem::path file = folder / "sdl-fixture-scene.png";
    WritePng(file, shot);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PixelImage decoded = DecodeImage(bytes);
    EXPECT_EQ(decoded.width, shot.width);
    EXPECT_EQ(decoded.rgba, shot.rgba);
}

TEST_F(SceneRendererTest, ClipsMasksAndOrdersCanvasesBySortingOrder) {
    // A 100 x 100 mask at (50, 300); its yellow child spills 50 px past every edge.
    Node& mask = Place(scene, *canvas, "Mask", 50, 300, 100, 100);
    mask.AddComponent<RectMask2D>();
    ColourBox(mask, "Spill", -50, -50, 200, 0xFFFF00FF);

    // Magenta on its own canvas with a higher sorting order stays above the cyan box drawn after it.
    Node& lifted = Place(scene, *canvas, "Lifted", 300, 300, 100, 100);
    Canvas& own = lifted.AddComponent<Canvas>();
    own.overrideSorting = true;
    own.sortingOrder = 5;
    lifted.AddComponent<Image>().color = Color::FromRgba32(0xFF00FFFF);
    ColourBox(*canvas, "Later", 350, 350, 100, 0x00FFFFFF);

    PixelImage shot = Render();
    EXPECT_TRUE(Near(shot.At(55, 305), {255, 255, 0, 255}));
    EXPECT_TRUE(Near(shot.At(145, 395), {255, 255, 0, 255}));
    for (auto [x, y] : {std::pair{45, 350}, {155, 350}, {100, 295}, {100, 405}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_TRUE(Near(shot.At(x, y), kBackground));
    }
    EXPECT_TRUE(Near(shot.At(375, 375), {255, 0, 255, 255}));  // the overlap
    EXPECT_TRUE(Near(shot.At(425, 425), {0, 255, 255, 255}));
}

TEST_F(SceneRendererTest, DrawsRotatedFilledSlicedTiledAndGreyscaleImages) {
    // A 100 x 100 square turned 45 degrees about its centre (100, 600): a diamond.
    Image& turned = ColourBox(*canvas, "Turned", 50, 550, 100, 0xFFFFFFFF);
    turned.rectTransform().pivot = {0.5f, 0.5f};
    turned.rectTransform().anchoredPosition = {100, -600};
    turned.rectTransform().localRotation = 45;

    // Filled horizontally to one half: only the left 50 px show.
    Image& half = ColourBox(*canvas, "Half", 250, 550, 100, 0xFF8000FF);
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    half.sprite = &scene.textures().CreateSprite("white", scene.textures().CreateRaw("white", 4, 4, white));
    half.type = Image::Type::Filled;
    half.fillMethod = Image::FillMethod::Horizontal;
    half.fillAmount = 0.5f;

    // A 2 x 1 black|white texture repeated twice across 80 px: 20 px stripes (sampled at texel centres:
    // the scaling filters between them).
    TextureId stripes =
        scene.textures().CreateRaw("stripes", 2, 1, {0, 0, 0, 255, 255, 255, 255, 255}, TextureWrap::Repeat);
    RawImage& raw = Place(scene, *canvas, "Stripes", 400, 550, 80, 40).AddComponent<RawImage>();
    raw.texture = stripes;
    raw.uvRect = {0, 0, 2, 1};

    // A red sprite with the greyscale material.
    Image& grey = ColourBox(*canvas, "Grey", 50, 750, 60, 0xFFFFFFFF);
    std::vector<uint8_t> red = Pixels(4, 4, [](int, int) { return Rgba{255, 0, 0, 255}; });
    grey.sprite = &scene.textures().CreateSprite("red", scene.textures().CreateRaw("red", 4, 4, red));
    grey.material = Material::Greyscale;

    // A 30 x 30 sprite, 10 px red frame around a green middle, sliced over 200 x 100 at (300, 800): the
    // frame stays 10 px wide, the middle stretches.
    std::vector<uint8_t> framed = Pixels(30, 30, [](int x, int y) {
        bool edge = x < 10 || x >= 20 || y < 10 || y >= 20;
        return edge ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    });
    Image& sliced = ColourBox(*canvas, "Sliced", 300, 800, 100, 0xFFFFFFFF);
    sliced.rectTransform().sizeDelta = {200, 100};
    sliced.sprite =
        &scene.textures().CreateSprite("framed", scene.textures().CreateRaw("framed", 30, 30, framed),
                                       std::nullopt, {0.5f, 0.5f}, 100, Border{10, 10, 10, 10});
    sliced.type = Image::Type::Sliced;

    PixelImage shot = Render();
    EXPECT_TRUE(Near(shot.At(303, 850), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(496, 850), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(400, 803), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(400, 896), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.At(318, 850), {0, 255, 0, 255}));  // stretched, the frame would reach x 366
    EXPECT_TRUE(Near(shot.At(400, 850), {0, 255, 0, 255}));

    EXPECT_TRUE(Near(shot.At(100, 600), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(shot.At(160, 600), {255, 255, 255, 255}));  // a tip, outside the unturned square
    EXPECT_TRUE(Near(shot.At(145, 645), kBackground));           // a corner of the unturned square

    EXPECT_TRUE(Near(shot.At(275, 600), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(shot.At(325, 600), kBackground));

    for (auto [x, light] : {std::pair{410, false}, {430, true}, {450, false}, {470, true}}) {
        SCOPED_TRACE(x);
        Rgba expected = light ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
        EXPECT_TRUE(Near(shot.At(x, 570), expected, 40));
    }

    Rgba g = shot.At(80, 780);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_NEAR(g.r, 76, 3);  // the luma of pure red
}

TEST(SceneRenderer, TileRepeatCutsTrianglesAtWholeUvSteps) {
    // One quad over x 0..40 whose UVs run 0..2 across and 0..1 down: two tiles of 20 px each.
    std::vector<DrawVertex> quad = {
        {{0, 10}, {}, {0, 1}}, {{0, 0}, {}, {0, 0}}, {{40, 0}, {}, {2, 0}}, {{40, 10}, {}, {2, 1}}};
    std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> out;
    SceneRenderer::TileRepeat(quad.data(), indices.data(), indices.size(), vertices, out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.size() % 3, 0u);
    float area = 0;
    for (size_t i = 0; i < out.size(); i += 3) {
        const SDL_Vertex& a = vertices[size_t(out[i])];
        const SDL_Vertex& b = vertices[size_t(out[i + 1])];
        const SDL_Vertex& c = vertices[size_t(out[i + 2])];
        area += std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                         (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
                2;
        for (const SDL_Vertex* v : {&a, &b, &c}) {
            EXPECT_GE(v->tex_coord.x, 0);
            EXPECT_LE(v->tex_coord.x, 1);
            // Every piece samples the texture as the position says: u = x / 20 within its tile (a vertex on
            // a cut is u 1 of the tile before or u 0 of the tile after).
            float frac = v->position.x / 20 - std::floor(v->position.x / 20);
            bool onCut = frac < 1e-3f && std::abs(v->tex_coord.x - 1) < 1e-3f;
            EXPECT_TRUE(onCut || std::abs(v->tex_coord.x - frac) < 1e-3f) << v->position.x;
        }
    }
    EXPECT_NEAR(area, 400, 1e-2);  // nothing lost, nothing doubled
}

TEST_F(SceneRendererTest, TextureThatCannotBeDecodedDrawsNothingAndIsReportedOnce) {
    std::string png = EncodePng(PixelImage{4, 4, std::vector<uint8_t>(64, 255)});
    std::vector<uint8_t> broken(png.begin(), png.begin() + 40);  // the header survives, the pixels do not
    Image& image = ColourBox(*canvas, "Broken", 100, 100, 100, 0xFFFFFFFF);
    image.sprite = &scene.textures().CreateSprite("broken", scene.textures().CreateEncoded("broken", broken));
    LogCapture log;
    Render();
    PixelImage shot = Render();
    EXPECT_TRUE(Near(shot.At(150, 150), kBackground));
    int reports = 0;
    for (const LogLine& line : log.Lines()) reports += line.text.starts_with("texture \"broken\"") ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

TEST_F(SceneRendererTest, MeasurerAgreesWithTheRunsItDraws) {
    TextTextureCache runs(window.Renderer(), fonts);
    struct Case {
        std::string text;
        float size;
        bool bold;
    };
    const std::vector<Case> cases = {
        {"Collect 1.5K", 24, false},        {"Collect 1.5K", 24, true},
        {"Привет, мир", 31.6f, false},       // Cyrillic; sizes round to whole pixels
        {"\xF0\x9F\x98\x80", 30, false},     // an emoji DejaVu has
        {"\xF0\x9F\xAB\xA0 ok", 30, false},  // one it lacks: a placeholder square
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextTextureCache::Run run = runs.Get(c.text, c.size, c.bold);
        ASSERT_NE(run.texture, nullptr);
        EXPECT_FLOAT_EQ(measurer.Width(c.text, c.size, c.bold, false), float(run.width));
        FontMetrics metrics = measurer.Metrics(c.size, c.bold);
        EXPECT_FLOAT_EQ(metrics.ascent + metrics.descent, float(run.height));  // baseline where laid out
    }
    EXPECT_EQ(fonts.Drawable("\xF0\x9F\xAB\xA0 ok"), "\xE2\x96\xA1 ok");
    // Joiners and variation selectors of emoji sequences add no boxes of their own.
    EXPECT_EQ(fonts.Drawable("\xF0\x9F\xAB\xA0\xE2\x80\x8D\xF0\x9F\xAB\xA0\xEF\xB8\x8F"),
              "\xE2\x96\xA1\xE2\x96\xA1");
    EXPECT_EQ(fonts.Drawable("bad \xFF byte"), "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(measurer.Width("", 20, false, false), 0);
}

}  // namespace
}  // namespace Engine
