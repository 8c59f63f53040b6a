// The view kit: design scale, rect presets, localised labels, scroll lists, and the View base.
#include "ui/kit/Box.h"
#include "ui/kit/Design.h"
#include "ui/kit/Label.h"
#include "ui/kit/ScrollList.h"
#include "ui/kit/View.h"
#include "ui/widgets/SceneButton.h"

#include "platform/scene/Screen.h"
#include "platform/scene/Text.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace UI {
namespace {

// Checks the kit at the level a view author uses it: Box places nodes and adds labels, buttons and
// lists, while View gathers redraw requests and finds children by path. Layout is compared in
// design units, so expected rectangles do not depend on the fixture's small screen. Labels change
// as soon as their key, arguments or language do, whereas view redraws and list layout need a
// frame, which is why some tests step one before they look.
class ViewKitTest : public TestSupport::UiFixture {
protected:
    // A world rectangle from a node's corners, in design units (the canvas is at design scale).
    Engine::Rect DesignRect(const Engine::Node& node) const {
        // Corners 0 and 2 lie opposite each other and serve as minimum and maximum. On the 540
        // wide screen the scale is 0.5, so a canvas 540 pixels wide comes out as 1080 units.
        const auto corners = node.transform().GetWorldCorners();
        const float scale = Design::ScaleFactor(scene.screen());
        return Engine::Rect::MinMax(corners[0] / scale, corners[2] / scale);
    }
};

// The scale is the smaller of width / 1080 and height / 1920, so neither side of the design is cut
// off.
TEST(Design, ScaleKeepsTheWholeDesignWidthOrHeightOnScreen) {
    struct Case {
        float width, height, scale;
    };
    // On the tablet 1536 / 1080 is about 1.42 and 2048 / 1920 about 1.07, so height decides. On
    // the tall screen width gives 1 and height 1.25, so width decides. A screen without width
    // falls back to 1, not to a zero scale.
    for (const Case& c : std::vector<Case>{{540, 960, 0.5f},      // 16:9
                                           {1080, 2400, 1.0f},    // taller: full width
                                           {1536, 2048, 2048.0f / 1920},  // tablet: full height
                                           {0, 100, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_FLOAT_EQ(Design::ScaleFactor(c.width, c.height), c.scale);
    }
}

TEST_F(ViewKitTest, PresetsPlaceRectanglesInDesignUnits) {
    Box root(*canvas);
    Frames(1);
    const Engine::Rect screen = DesignRect(*canvas);
    EXPECT_FLOAT_EQ(screen.width, Design::kWidth);
    EXPECT_FLOAT_EQ(screen.height, Design::kHeight);

    struct Case {
        const char* name;
        std::function<void(Box&)> place;
        Engine::Rect expected;
    };
    // The origin is the bottom left corner and y grows upwards. "top" is 100 high and 50 below the
    // upper edge, so y = 1920 - 100 - 50 = 1770, and 20 at each side leaves 1040. "top right"
    // gives x = 1080 - 120 - 20 = 940. "centre" gives y = (1920 - 100) / 2 + 100 = 1010.
    const std::vector<Case> cases{
        {"fill", [](Box& b) { b.Fill({10, 20, 30, 40}); }, {10, 20, 1040, 1860}},
        {"top", [](Box& b) { b.Top(100, 50, 20); }, {20, 1770, 1040, 100}},
        {"bottom", [](Box& b) { b.Bottom(100, 50); }, {0, 50, 1080, 100}},
        {"left", [](Box& b) { b.Left(200, 10, 100); }, {10, 100, 200, 1720}},
        {"right", [](Box& b) { b.Right(200, 10); }, {870, 0, 200, 1920}},
        {"top right", [](Box& b) { b.At(Anchor::TopRight, {120, 80}, {20, 30}); }, {940, 1810, 120, 80}},
        {"bottom left", [](Box& b) { b.At(Anchor::BottomLeft, {120, 80}, {20, 30}); }, {20, 30, 120, 80}},
        {"centre", [](Box& b) { b.Center({200, 100}, {0, 100}); }, {440, 1010, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a child of its own, so no preset inherits anchors or offsets from the one
        // before.
        Box child = root.AddChild(c.name);
        c.place(child);
        const Engine::Rect r = DesignRect(child.node());
        EXPECT_NEAR(r.x, c.expected.x, 1e-2);
        EXPECT_NEAR(r.y, c.expected.y, 1e-2);
        EXPECT_NEAR(r.width, c.expected.width, 1e-2);
        EXPECT_NEAR(r.height, c.expected.height, 1e-2);
    }
}

TEST_F(ViewKitTest, LabelsStayRightAfterALanguageChange) {
    Box root(*canvas);
    Label& title = root.AddChild("Title").Label("title");
    Label& greeting = root.AddChild("Greeting").Label("greeting");
    // The argument fills {0} and is kept with the key, so the Russian pattern below receives the
    // same name.
    greeting.SetKey("greeting", {"Mia"});
    // A literal has no key, so changes of language pass it by.
    Label& number = root.AddChild("Count").Text("42");
    EXPECT_EQ(title.text(), "Shop");  // shown at once, before the first frame
    EXPECT_EQ(greeting.text(), "Hi Mia");
    texts.ChangeCurrentLanguage(Services::LocalizationManager::Language::Russian);
    EXPECT_EQ(title.text(), "Магазин");
    EXPECT_EQ(greeting.text(), "Привет Mia");
    EXPECT_EQ(number.text(), "42");
    // Setting a literal also drops the key; otherwise the switch back to English would bring
    // "Shop" back.
    title.SetText("plain");
    texts.ChangeCurrentLanguage(Services::LocalizationManager::Language::English);
    EXPECT_EQ(title.text(), "plain");
    // Labels take no pointer hits, so they do not cover the button or card beneath them.
    EXPECT_FALSE(title.textComponent().raycastTarget);
}

// Views set their keys at every redraw and a label then reads nothing again; whatever changed since must
// still show at the next one.
TEST_F(ViewKitTest, ALabelSetAgainShowsWhatChangedSinceItsLastReading) {
    Box root(*canvas);
    Label& title = root.AddChild("Title").Label("title");
    Label& greeting = root.AddChild("Greeting").Label("greeting");
    greeting.SetKey("greeting", {"Mia"});

    // A downloaded dictionary arrives without a language change.
    texts.SetDictionary({{"title", "Store"}, {"greeting", "Hello {0}"}});
    // Key and language are the same as at the last reading; only the dictionary differs, so
    // comparing those two alone would leave "Shop" on screen.
    title.SetKey("title");
    EXPECT_EQ(title.text(), "Store");
    // A changed argument must be noticed even though the key is the same.
    greeting.SetKey("greeting", {"Ann"});
    EXPECT_EQ(greeting.text(), "Hello Ann");

    // The text was written past the label, or the label showed a literal in between.
    title.textComponent().text = "stale";
    // The key is unchanged, but the text on screen no longer matches what the label wrote, so it
    // has to be written again.
    title.SetKey("title");
    EXPECT_EQ(title.text(), "Store");
    title.SetText("plain");
    title.SetKey("title");
    EXPECT_EQ(title.text(), "Store");
    title.SetKey("");
    EXPECT_EQ(title.text(), "");

    // Set again unchanged, it still follows the language.
    greeting.SetKey("greeting", {"Ann"});
    // An unchanged call must not lose the subscription. The Russian text comes from the resources,
    // since the downloaded entries were English.
    texts.ChangeCurrentLanguage(Services::LocalizationManager::Language::Russian);
    EXPECT_EQ(greeting.text(), "Привет Ann");
}

TEST_F(ViewKitTest, ButtonsCarryACaptionAndTheThemeSprite) {
    SceneButton& button = Box(*canvas).AddChild("Buy").Center({300, 140}).Button("yes");
    // The caption is a separate child named "Label", while the picture belongs to the button.
    EXPECT_EQ(button.node().FindChild("Label")->GetComponent<Label>()->text(), "Yes");
    Engine::Image* image = button.buttonImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, Engine::Image::Type::Sliced);
    // Compared by address: buttons share the theme's one sprite for the scene instead of making
    // copies.
    EXPECT_EQ(image->sprite, &Theme::ButtonSprite(scene));
    int clicks = 0;
    button.SetOnClick([&] { ++clicks; });
    button.SetOnClick([&] { clicks += 10; });  // replaces
    scene.input().ClickNode(button.node());
    // Were handlers added up, one click would give 11.
    EXPECT_EQ(clicks, 10);
}

TEST_F(ViewKitTest, ScrollListWiresItselfAndScrollsByDrag) {
    ScrollList& list = Box(*canvas).AddChild("List").Center({800, 1000}).ScrollList(ScrollList::Axis::Vertical, 10);
    // Cards set only their height; the list stretches them to its own width, hence the 800
    // expected below.
    for (int i = 0; i < 20; ++i) Box(list.content()).AddChild("Card" + std::to_string(i)).rect().sizeDelta = {0, 200};
    Frames(1);
    EXPECT_EQ(list.scroll().content, &list.content().transform());
    EXPECT_EQ(list.scroll().viewport, &list.viewport());
    // 20 cards of 200 and the 19 gaps of 10 between them: 4000 + 190 = 4190.
    EXPECT_NEAR(list.content().transform().height(), 20 * 200 + 19 * 10, 1e-2);
    EXPECT_NEAR(DesignRect(*list.content().FindChild("Card0")).width, 800, 1e-2);
    // For a vertical list 1 is the start, at the top, and 0 the end.
    EXPECT_NEAR(list.scroll().verticalNormalizedPosition(), 1, 1e-3);

    // A drag that starts between cards (on the viewport) scrolls the list down the content.
    const Engine::Vector2 centre = list.viewport().position();
    // The pointer moves up, pulling the content with it, so later cards appear and the position
    // falls below 1.
    scene.input().Drag(centre, centre + Engine::Vector2{0, 300}, 10);
    Frames(30);
    EXPECT_LT(list.scroll().verticalNormalizedPosition(), 0.99f);
    list.ScrollToStart();
    EXPECT_NEAR(list.scroll().verticalNormalizedPosition(), 1, 1e-3);
}

// Counts redraws instead of drawing, so the test can tell requests from actual work.
class CountingView final : public View {
public:
    static constexpr std::string_view kTitle = "Header/Title";
    int redraws = 0;
    Engine::Event<int> changed;

protected:
    void Redraw() override { ++redraws; }
};

TEST_F(ViewKitTest, ViewRedrawsOnceAFrameAndFindsChildrenByCheckedNames) {
    Box root = Box(*canvas).AddChild("Counter");
    root.AddChild("Header").AddChild("Title").Text("x");
    auto& view = root.Add<CountingView>();
    Engine::Event<> modelChanged;
    // Both a plain event and one carrying a value can request a redraw; the value itself is not
    // passed on.
    view.RedrawOn(modelChanged);
    view.RedrawOn(view.changed);
    modelChanged.Invoke();
    modelChanged.Invoke();
    view.changed.Invoke(3);
    EXPECT_EQ(view.redraws, 0);  // only marked
    Frames(1);
    // Three requests within one frame end in a single redraw, and the next frame, with no new
    // request, adds none.
    EXPECT_EQ(view.redraws, 1);
    Frames(1);
    EXPECT_EQ(view.redraws, 1);

    EXPECT_EQ(view.Get<Label>(CountingView::kTitle).text(), "x");
    // Find is for optional children and returns null; Get is for required ones and throws, as
    // checked next.
    EXPECT_EQ(view.Find<Label>("Header/Missing"), nullptr);
    try {
        view.Get<Label>("Header/Missing");
        FAIL() << "a missing child must throw";
    } catch (const std::logic_error& e) {
        // The message gives both the path and the component type wanted, enough to locate the
        // fault in a template.
        EXPECT_NE(std::string(e.what()).find("has no child 'Header/Missing' with UI::Label"), std::string::npos)
            << e.what();
    }

    // Unbinding removes the subscription itself, as the zero count shows. This matters because the
    // event is a local that dies before the scene's view does.
    view.Unbind();
    modelChanged.Invoke();
    Frames(1);
    EXPECT_EQ(view.redraws, 1);  // unbound views no longer follow the model
    EXPECT_EQ(modelChanged.Count(), 0u);
}

}  // namespace
}  // namespace UI
