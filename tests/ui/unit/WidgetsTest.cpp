// Buttons and small widgets: disabled clicks, looks, bars, multiplier lines, the loader, list scrolling.
#include "ui/widgets/Loader.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SceneButton.h"
#include "ui/widgets/ScrollUtil.h"
#include "ui/widgets/SmallWidgets.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/ScrollRect.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/kit/ScrollList.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace UI {
namespace {

// Tries each widget on the fixture's canvas, either built by the kit or assembled here from
// children with the names the widget looks up. Real pointer input is used where routing or timing
// matters, and direct calls where only the result does. State such as text, sprite or width is
// checked right after the call, while press scaling, the spinning loader and list scrolling are
// animated and need time to be run first. Sprites serve purely as distinct addresses to compare.
class WidgetsTest : public TestSupport::UiFixture {};

// Counts the clicks that reach a card behind its button.
class ClickCounter final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(Engine::PointerEventData&) override { ++clicks; }
};

TEST_F(WidgetsTest, ADisabledButtonStillSoundsAndHandsItsClickToItsParent) {
    Box card = Box(*canvas).AddChild("Card").Center({400, 400});
    card.Image(Theme::kPanel);
    auto& counter = card.Add<ClickCounter>();
    SceneButton& button = card.AddChild("Buy").Center({200, 100}).Button("yes");
    int clicks = 0;
    button.SetOnClick([&] { ++clicks; });
    button.SetInteractable(false);
    // The button lies over the card and is hit first. Being disabled, it skips its own callback
    // and passes the click on to the card's handler.
    scene.input().ClickNode(button.node());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_TRUE(Played("button_press"));
    button.SetInteractable(true);
    scene.input().ClickNode(button.node());
    EXPECT_EQ(clicks, 1);
    // Once enabled, the button keeps the click: its own count rises and the card's stays at 1.
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(WidgetsTest, TheDisabledLookNeedsBothPictures) {
    const Engine::Sprite& on = Theme::ButtonSprite(scene);
    const Engine::Sprite& off = Theme::PanelSprite(scene);
    SceneButton& button = Box(*canvas).AddChild("B").Center({200, 100}).Button("yes");
    button.disabledSprite = &off;
    button.SetInteractable(false);
    EXPECT_EQ(button.buttonImage()->sprite, &on);  // only one picture: the look stays
    button.enabledSprite = &on;
    // Assigning a sprite field changes nothing by itself. Setting the state again applies it, so a
    // repeated call with the same value must not be skipped.
    button.SetInteractable(false);
    EXPECT_EQ(button.buttonImage()->sprite, &off);
    button.SetInteractable(true);
    EXPECT_EQ(button.buttonImage()->sprite, &on);
}

TEST_F(WidgetsTest, PressesScaleTheButtonAndReleasesScaleItBack) {
    SceneButton& button = Box(*canvas).AddChild("B").Center({200, 100}).Button("yes");
    const Engine::Vector2 centre = button.rectTransform().position();
    scene.input().PointerDown(centre);
    // The scale is animated, so enough time passes for it to arrive before it is compared.
    RunFor(0.2);
    EXPECT_NEAR(button.rectTransform().localScale, 0.95f, 1e-4);
    // Released at the same point as the press; without the release the button would stay at 0.95.
    scene.input().PointerUp(centre);
    RunFor(0.2);
    EXPECT_NEAR(button.rectTransform().localScale, 1, 1e-4);
}

TEST_F(WidgetsTest, ProgressBarWidthIsClampedAndNeverBelowItsMinimum) {
    Box background = Box(*canvas).AddChild("Bar").Center({500, 40});
    background.AddChild("Bar").Image(Theme::kPrimary);
    auto& bar = background.Add<ProgressBar>();
    // Ten units are kept free at each end, so of the 500 wide background 480 are left to fill.
    bar.Offset = {10, 0, 10, 0};
    const float inner = 480;
    struct Case {
        float progress, width;
    };
    // 0.5 gives 240 and 1.5 is cut to the full 480. 0.05 would be 24 wide, less than the minimum
    // of 45, so it is drawn at 45 just like 0 and -1.
    for (const Case& c : std::vector<Case>{{0.5f, inner / 2}, {1.5f, inner}, {1, inner}, {0, 45}, {-1, 45}, {0.05f, 45}}) {
        SCOPED_TRACE(c.progress);
        bar.SetProgress(c.progress);
        // The stored value is clamped too, not just the drawn width.
        EXPECT_GE(bar.Progress(), 0);
        EXPECT_LE(bar.Progress(), 1);
        const auto& rect = bar.GetNode(ProgressBar::kBar).transform();
        EXPECT_NEAR(rect.width(), c.width, 1e-3);
        // The left edge stays at the margin whatever the width, so the bar grows to the right
        // only.
        EXPECT_NEAR(rect.offsetMin().x, 10, 1e-3);
    }
    // Fills for "have of need": nothing needed is a full bar, never a division by zero.
    EXPECT_FLOAT_EQ(ProgressBar::Ratio(3, 0), 1);
    // A need below zero counts as met, like zero; above it the quotient is held between 0 and 1,
    // so 9 of 6 is full and -1 of 6 empty.
    EXPECT_FLOAT_EQ(ProgressBar::Ratio(0, -2), 1);
    EXPECT_FLOAT_EQ(ProgressBar::Ratio(3, 6), 0.5f);
    EXPECT_FLOAT_EQ(ProgressBar::Ratio(9, 6), 1);
    EXPECT_FLOAT_EQ(ProgressBar::Ratio(-1, 6), 0);
}

TEST_F(WidgetsTest, StatsLinesShowAtLeastX1AndTheArrowOnlyForAChange) {
    // The view looks its parts up by these names, so all four have to exist under the row.
    Box row = Box(*canvas).AddChild("Stats").Center({600, 100});
    row.AddChild("Icon").Image();
    row.AddChild("From").Text("");
    row.AddChild("Arrow").Image();
    row.AddChild("To").Text("");
    auto& stats = row.Add<StatsInfoView>();
    const Engine::Sprite& money = Theme::PanelSprite(scene);
    const Engine::Sprite& time = Theme::ButtonSprite(scene);
    stats.moneyMultiplierIcon = &money;
    stats.timeMultiplierIcon = &time;
    struct Case {
        int from, to;
        const char* fromText;
        bool arrow;
        const char* toText;
    };
    // Only the current value is raised to 1: 0 reads "x1", while a target of 0 still reads "x0".
    // The arrow depends on the values as given, so 0 and 0 count as no change. From a thousand on
    // numbers are shortened, 1500 to "1.5K".
    for (const Case& c : std::vector<Case>{{0, 0, "x1", false, ""}, {0, 3, "x1", true, "x3"}, {2, 2, "x2", false, ""},
                                           {1500, 3000, "x1.5K", true, "x3K"}, {4, 0, "x4", true, "x0"}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        stats.Setup(Data::BigInt(c.from), Data::BigInt(c.to), StatsType::Money, nullptr);
        EXPECT_EQ(stats.Get<Label>(StatsInfoView::kFrom).text(), c.fromText);
        EXPECT_EQ(stats.GetNode(StatsInfoView::kArrow).activeSelf(), c.arrow);
        EXPECT_EQ(stats.GetNode(StatsInfoView::kTo).activeSelf(), c.arrow);
        // The target is hidden without a change, so its text is checked only when shown.
        if (c.arrow) {
            EXPECT_EQ(stats.Get<Label>(StatsInfoView::kTo).text(), c.toText);
        }
    }
    EXPECT_EQ(stats.Get<Engine::Image>(StatsInfoView::kIcon).sprite, &money);
    // With number values the icon set for the type is shown, even though another one is passed.
    stats.Setup(Data::BigInt(1), Data::BigInt(2), StatsType::Time, &money);
    EXPECT_EQ(stats.Get<Engine::Image>(StatsInfoView::kIcon).sprite, &time);
    stats.Setup(std::string("0.5s"), std::string("0.5s"), StatsType::Money, &time);
    EXPECT_EQ(stats.Get<Label>(StatsInfoView::kFrom).text(), "0.5s");  // texts as they are, no floor
    EXPECT_FALSE(stats.GetNode(StatsInfoView::kArrow).activeSelf());
    // With ready-made texts it is the other way round: the icon passed is shown although the type
    // is Money.
    EXPECT_EQ(stats.Get<Engine::Image>(StatsInfoView::kIcon).sprite, &time);
}

TEST_F(WidgetsTest, SmallWidgetsShowWhatTheyAreGiven) {
    Box id = Box(*canvas).AddChild("Id");
    id.AddChild("Title").Text("");
    auto& section = id.Add<PlayerIdSection>();
    section.SetId("p-42");
    EXPECT_EQ(section.Get<Label>(PlayerIdSection::kTitle).text(), "your id: p-42");

    Box box = Box(*canvas).AddChild("Check");
    box.AddChild("Checkmark").Image();
    auto& check = box.Add<Checkbox>();
    check.Set(false);
    EXPECT_FALSE(check.GetNode(Checkbox::kCheckmark).activeSelf());
    check.Set(true);
    EXPECT_TRUE(check.GetNode(Checkbox::kCheckmark).activeSelf());

    Box tagged = Box(*canvas).AddChild("Tagged");
    Engine::Node& lifted = tagged.AddChild("Lifted").node();
    auto& tag = tagged.Add<HighlightableButton>();
    tag.ButtonType = Data::ButtonType::none;
    tag.objectId = 7;
    // Dependencies are the nodes raised together with the button; the test watches this one and
    // not the button.
    tag.dependencies.emplace_back(&lifted);
    EXPECT_TRUE(tag.Matches(Data::ButtonType::none, 7));
    // Asking for id 0 matches any object of that button type, whereas 8 must equal the button's
    // own 7 and does not.
    EXPECT_TRUE(tag.Matches(Data::ButtonType::none, 0));
    EXPECT_FALSE(tag.Matches(Data::ButtonType::none, 8));
    tag.SetHighlighted(true);
    // The node had no canvas before; highlighting adds one with its own sorting order to draw it
    // above the rest. A nested canvas needs its own raycaster for the node to stay clickable.
    EXPECT_EQ(lifted.GetComponent<Engine::Canvas>()->sortingOrder, HighlightableButton::kLiftedOrder);
    EXPECT_TRUE(lifted.GetComponent<Engine::Canvas>()->overrideSorting);
    EXPECT_NE(lifted.GetComponent<Engine::GraphicRaycaster>(), nullptr);
    tag.SetHighlighted(false);
    // The canvas stays on the node after the highlight; only its override is switched off, which
    // returns the node to its parent's order.
    EXPECT_FALSE(lifted.GetComponent<Engine::Canvas>()->overrideSorting);
}

TEST_F(WidgetsTest, LoaderPartsShrinkOneByOneAndTheLoaderSpinsClockwise) {
    Box holder = Box(*canvas).AddChild("Loader").Center({200, 200});
    Loader& loader = BuildLoader(holder.node(), 5);
    Frames(1);
    // Five parts, each 0.1 smaller than the one before it, from 1.2 down to 0.8.
    const std::vector<float> scales{1.2f, 1.1f, 1.0f, 0.9f, 0.8f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(holder.node().child(i).transform().localScale, scales[size_t(i)], 1e-5);
    // A frame has already run, so the turn is measured from the present angle and not from zero.
    const float before = loader.rectTransform().localRotation;
    RunFor(1.0);
    // A quarter turn a second; negative angles are clockwise. The 2 degrees of tolerance allow for
    // time advancing in whole frames.
    EXPECT_NEAR(loader.rectTransform().localRotation - before, -90, 2.0);
}

TEST_F(WidgetsTest, BringingTheLastChildIntoViewStopsAtTheContentsEdge) {
    ScrollList& list = Box(*canvas).AddChild("List").Center({800, 1000}).ScrollList(ScrollList::Axis::Vertical, 0);
    // Without spacing the 20 cards add up to 4000, four times the viewport's height.
    for (int i = 0; i < 20; ++i) Box(list.content()).AddChild("Card" + std::to_string(i)).rect().sizeDelta = {0, 200};
    Frames(1);
    Engine::ScrollRect& scroll = list.scroll();
    Engine::RectTransform& last = list.content().child(19).transform();
    Services::ScrollUtil::BringChildIntoView(scroll, last);
    RunFor(0.5);
    // The content's bottom edge meets the viewport's: 4000 of content in a 1000 viewport scrolled 3000.
    const Engine::Rect bounds = Services::ScrollUtil::TransformRectFromTo(*scroll.content, list.viewport());
    EXPECT_NEAR(bounds.yMin(), list.viewport().rect().yMin(), 0.5);
    // Zero is the far end: the last card is brought in without scrolling past it.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-3);

    // Card 10 covers 2000 to 2200 from the top while the view now shows 3000 to 4000, so this time
    // the list has to move back.
    Engine::RectTransform& middle = list.content().child(10).transform();
    Services::ScrollUtil::ScrollTo(scroll, middle.node());
    RunFor(0.5);
    // Converting the card into the viewport's own space lets both rectangles be compared directly.
    const Engine::Rect card = Services::ScrollUtil::TransformRectFromTo(middle, list.viewport());
    const Engine::Rect view = list.viewport().rect();
    EXPECT_GE(card.yMin(), view.yMin() - 0.5f);  // the card is inside the viewport
    EXPECT_LE(card.yMax(), view.yMax() + 0.5f);

    const Engine::Vector2 centre = Services::ScrollUtil::GetWidgetWorldPoint(list.viewport());
    // A round trip: a point of the widget taken to world space and back must land inside the same
    // widget.
    EXPECT_TRUE(list.viewport().rect().Contains(Services::ScrollUtil::GetWorldPointInWidget(list.viewport(), centre)));
}

}  // namespace
}  // namespace UI
