// Input: hit-testing through canvases, sorting orders, blocking images, masks; buttons, triggers, fields,
// drop-downs.
#include "SceneTestUtil.h"
#include "platform/core/Log.h"
#include "platform/scene/Button.h"
#include "platform/scene/Dropdown.h"
#include "platform/scene/EventTrigger.h"
#include "platform/scene/InputField.h"

using namespace Engine;

namespace {

// Tests build nodes, feed pointer and key events straight into scene.input() and check the result
// right after the call. They run a frame only where the outcome, such as a tint or a caption, is
// checked after an update.
class InputTest : public SceneTest::SceneFixture {
protected:
    // Gives the node that would take a press at `p`, or nullptr when nothing there can be hit.
    Node* Top(Vector2 p) { return scene.input().RaycastTop(p); }
};

// Counts down, up and click events and optionally passes them to its parent, like the game's button does
// when it is disabled.
class Clicky : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    int downs = 0, ups = 0, clicks = 0;
    bool passOn = false;
    void OnPointerDown(PointerEventData& data) override {
        ++downs;
        // The search begins at the parent: beginning at this node would find this same handler
        // again, without end.
        if (passOn)
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(node().parent(),
                                                                 [&](auto& h) { h.OnPointerDown(data); });
    }
    // Release events are counted but not handed on, whatever passOn says.
    void OnPointerUp(PointerEventData&) override { ++ups; }
    void OnPointerClick(PointerEventData& data) override {
        ++clicks;
        if (passOn)
            ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(node().parent(),
                                                                  [&](auto& h) { h.OnPointerClick(data); });
    }
};

}  // namespace

TEST_F(InputTest, CanvasSortingOrderDecidesWhatIsOnTop) {
    Node& low = MakeCanvas("Low", 5);
    Node& high = MakeCanvas("High", 20);
    Node& a = MakeImage(high, "A", {270, 480}, {100, 100}).node();
    Node& b = MakeImage(low, "B", {270, 480}, {300, 300}).node();
    EXPECT_EQ(Top({270, 480}), &a) << "order 20 is above order 5, whatever the hierarchy";
    // x = 400 lies within B, which spans 120 to 420, but outside A, which ends at 320.
    EXPECT_EQ(Top({400, 480}), &b);

    // Within one canvas the later sibling is on top; a nested canvas with override sorting lifts its subtree.
    Node& c = MakeImage(low, "C", {400, 480}, {50, 50}).node();
    EXPECT_EQ(Top({400, 480}), &c);
    Node& lifted = MakeImage(b, "Lifted", {270, 480}, {40, 40}).node();
    // Lifted is still part of the canvas of order 5, so A at order 20 covers it until it gets a
    // sorting canvas of its own.
    EXPECT_EQ(Top({270, 480}), &a);
    auto& canvas = lifted.AddComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 100;
    EXPECT_EQ(Top({270, 480}), &lifted);
    canvas.overrideSorting = false;
    EXPECT_EQ(Top({270, 480}), &a) << "without override the nested canvas keeps its parent's order";

    // The "Overlay" sorting layer is above any order of "Default".
    Node& overlay = MakeCanvas("Overlay", -100);
    overlay.GetComponent<Canvas>()->sortingLayerName = "Overlay";
    Node& o = MakeImage(overlay, "O", {270, 480}, {10, 10}).node();
    // The layer is compared before the order, so even -100 wins over the 20 of A's canvas.
    EXPECT_EQ(Top({270, 480}), &o);
}

TEST_F(InputTest, ARemovedCanvasStopsSortingItsSubtreeAndANewOneTakesOver) {
    Node& low = MakeCanvas("Low", 5);
    Node& high = MakeCanvas("High", 20);
    Node& a = MakeImage(high, "A", {270, 480}, {100, 100}).node();
    Node& lifted = MakeImage(low, "Lifted", {270, 480}, {40, 40}).node();
    auto& first = lifted.AddComponent<Canvas>();
    first.overrideSorting = true;
    first.sortingOrder = 100;
    EXPECT_EQ(Top({270, 480}), &lifted);

    first.Destroy();
    // The removal counts at once: the hit is tested without a frame in between.
    EXPECT_EQ(Top({270, 480}), &a) << "without its canvas the node sorts with its parent again";
    // Building a draw list here means the scene has already been sorted without the first canvas
    // when the second one arrives.
    DrawList list;
    scene.BuildDrawList(list);

    auto& second = lifted.AddComponent<Canvas>();
    second.overrideSorting = true;
    second.sortingOrder = 200;
    EXPECT_EQ(Top({270, 480}), &lifted);
    // The lookup must give the new canvas, not the destroyed one.
    EXPECT_EQ(lifted.GetComponent<Canvas>(), &second);
}

TEST_F(InputTest, FullScreenRaycastImageBlocksEverythingBelow) {
    Node& canvas = MakeCanvas("Main", 0);
    Node& button = MakeImage(canvas, "Button", {270, 480}, {100, 100}).node();
    int clicks = 0;
    button.AddComponent<Button>().SetOnClick([&] { ++clicks; });
    Node& lock = MakeCanvas("Lock", 50);
    // Centred on (270, 480) with a size of 540 x 960, it covers the whole screen. It has no
    // handler, and the click must still not fall through to the button on the canvas below.
    Image& blocker = MakeImage(lock, "Blocker", {270, 480}, {540, 960});
    blocker.color = Color::Clear();
    scene.input().Click({270, 480});
    EXPECT_EQ(clicks, 0) << "even a transparent full-screen image takes the click";
    blocker.raycastTarget = false;
    scene.input().Click({270, 480});
    EXPECT_EQ(clicks, 1);
    // The blocker is made a target again first, so the inactive canvas node is the one reason why
    // the third click gets through.
    blocker.raycastTarget = true;
    lock.SetActive(false);
    scene.input().Click({270, 480});
    EXPECT_EQ(clicks, 2) << "an inactive node takes no input";
}

TEST_F(InputTest, GroupsMasksAndRaycastersFilterHits) {
    Node& canvas = MakeCanvas();
    Node& panel = MakeImage(canvas, "Panel", {270, 480}, {200, 200}).node();
    Node& inside = MakeImage(panel, "Inside", {270, 480}, {20, 20}).node();
    // A child may be hit outside its parent's rectangle: the panel ends at x 370, this node spans
    // 440 to 460.
    Node& outside = MakeImage(panel, "Outside", {450, 480}, {20, 20}).node();
    EXPECT_EQ(Top({450, 480}), &outside);
    panel.AddComponent<RectMask2D>();
    EXPECT_EQ(Top({450, 480}), nullptr) << "clipped by the mask";
    EXPECT_EQ(Top({270, 480}), &inside);

    auto& group = panel.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    // The group takes the panel itself and its children out of hit-testing, so nothing is left
    // under the point.
    EXPECT_EQ(Top({270, 480}), nullptr);
    group.blocksRaycasts = true;
    // The canvas took hits above without this component, so a missing raycaster does not block
    // input but a disabled one does.
    auto& raycaster = canvas.AddComponent<GraphicRaycaster>();
    raycaster.SetEnabled(false);
    EXPECT_EQ(Top({270, 480}), nullptr);
    raycaster.SetEnabled(true);
    inside.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Top({270, 480}), &panel) << "a disabled graphic lets the hit through";

    const auto hits = scene.input().RaycastAll({270, 480});
    // Neither the disabled inner image nor the node clipped by the mask is reported.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].node, &panel);
}

TEST_F(InputTest, ButtonClicksOnlyWhenInteractableAndReleasedOnIt) {
    Node& canvas = MakeCanvas();
    Image& image = MakeImage(canvas, "Button", {270, 480}, {100, 50});
    Button& button = image.node().AddComponent<Button>();
    int clicks = 0;
    // Each listener stays connected until its subscription is reset or the event is cleared; both
    // add one, so a click counts two.
    Subscription first = button.onClick.AddListener([&] { ++clicks; });
    Subscription second = button.onClick.AddListener([&] { ++clicks; });

    scene.input().Click({270, 480});
    EXPECT_EQ(clicks, 2);
    first.Reset();
    scene.input().PointerDown({270, 480});
    EXPECT_TRUE(button.isPressed());
    // A click needs press and release on the same button, which spans x 220 to 320 and y 455 to
    // 505. The count stays at 2 although one listener is still connected.
    scene.input().PointerUp({500, 900});  // released elsewhere
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button.isPressed());

    button.interactable = false;
    scene.input().Click({270, 480});
    EXPECT_EQ(clicks, 2);
    // The click was refused at once, but the tint is looked at after a frame has run.
    Frames(1);
    EXPECT_EQ(image.tint, button.colors.disabledColor);
    button.interactable = true;
    // The button itself is interactable again, so the group on its parent has to be what refuses
    // the click.
    canvas.AddComponent<CanvasGroup>().interactable = false;
    scene.input().Click({270, 480});
    EXPECT_EQ(clicks, 2) << "a canvas group above switches interaction off";
    // With button and group both switched on again, the missing listeners alone explain why the
    // count stays.
    canvas.GetComponent<CanvasGroup>()->interactable = true;
    button.onClick.RemoveAllListeners();
    scene.input().Click({270, 480});
    EXPECT_EQ(clicks, 2);
    // Clearing the event also ends the subscription the test still holds.
    EXPECT_FALSE(second.Connected());
}

TEST_F(InputTest, EventsGoToTheFirstHandlerUpTheChainAndCanBePassedOn) {
    Node& canvas = MakeCanvas();
    // The card has no graphic, so the icon takes the hit and the event has to climb to the card's
    // handler.
    Node& card = MakeBox(canvas, "Card", {270, 480}, {200, 200});
    auto& parentHandler = card.AddComponent<Clicky>();
    Node& icon = MakeImage(card, "Icon", {270, 480}, {50, 50}).node();  // no handler of its own
    scene.input().Click({270, 480});
    EXPECT_EQ(parentHandler.clicks, 1) << "the image's parent handles it";

    auto& child = icon.AddComponent<Clicky>();
    scene.input().Click({270, 480});
    EXPECT_EQ(child.clicks, 1);
    // The child's handler ends the climb, so the parent hears nothing unless the child passes the
    // event on.
    EXPECT_EQ(parentHandler.clicks, 1);
    child.passOn = true;
    scene.input().Click({270, 480});
    EXPECT_EQ(child.clicks, 2);
    EXPECT_EQ(parentHandler.clicks, 2);
    // The parent saw the press of the first click, before the child had a handler, and that of the
    // third, which was passed on.
    EXPECT_EQ(parentHandler.downs, 2);
}

TEST_F(InputTest, EventTriggerRaisesPointerClick) {
    Node& canvas = MakeCanvas();
    Node& photo = MakeImage(canvas, "Photo", {100, 100}, {80, 80}).node();
    auto& trigger = photo.AddComponent<EventTrigger>();
    int clicks = 0, downs = 0;
    trigger.Add(EventTrigger::EventTriggerType::PointerClick, [&](PointerEventData&) { ++clicks; });
    trigger.Add(EventTrigger::EventTriggerType::PointerDown, [&](PointerEventData&) { ++downs; });
    scene.input().Click({100, 100});
    // One simulated click consists of press, release and click, so both entries fire once.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(InputTest, InputFieldTakesTextWhileSelected) {
    Node& canvas = MakeCanvas();
    Node& fieldNode = MakeImage(canvas, "Field", {270, 480}, {300, 60}).node();
    Node& textNode = scene.CreateNode("Text", &fieldNode);
    Node& placeholder = scene.CreateNode("Placeholder", &fieldNode);
    auto& field = fieldNode.AddComponent<InputField>();
    field.textComponent = &textNode.AddComponent<Text>();
    field.placeholder = &placeholder;
    field.characterLimit = 5;
    std::vector<std::string> ended;
    auto endEdit = field.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

    // No field has the focus yet, so typed text goes nowhere and must not turn up later.
    scene.input().TextInput("ignored");
    EXPECT_EQ(field.text(), "");
    scene.input().ClickNode(fieldNode);
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(scene.input().wantsTextInput());
    scene.input().TextInput("Anna\n");
    scene.input().TextInput("ña!");
    // "Anna" takes 4 of the 5 places and "ñ" the last, so "a!" is cut. Counting bytes would fail
    // here, as "ñ" has two in UTF-8. The newline is dropped and does not end the edit either.
    EXPECT_EQ(field.text(), "Annañ") << "control characters dropped, cut at 5 code points";
    // Backspace takes the whole "ñ" and leaves "Anna". Home moves the caret to the front, where
    // Delete removes the "A".
    scene.input().KeyDown(Key::Backspace);
    scene.input().KeyDown(Key::Home);
    scene.input().KeyDown(Key::Delete);
    EXPECT_EQ(field.text(), "nna");
    // The label and the placeholder are checked after a frame has run, while text() changes at
    // once.
    Frames(1);
    EXPECT_EQ(field.textComponent->text, "nna");
    EXPECT_FALSE(placeholder.activeSelf());
    scene.input().Click({10, 10});  // elsewhere
    EXPECT_FALSE(field.isFocused());
    // Losing the focus reports the final text once; typing and deleting reported nothing.
    EXPECT_EQ(ended, (std::vector<std::string>{"nna"}));

    field.contentType = InputField::ContentType::IntegerNumber;
    field.SetText("");
    // Gives the field the focus from code, without a click.
    field.ActivateInputField();
    scene.input().TextInput("-1a2");
    // The letter is dropped and the characters around it are kept, so the rest of the input is not
    // lost.
    EXPECT_EQ(field.text(), "-12");
}

TEST_F(InputTest, InputFieldStoresOnlyWellFormedText) {
    Node& canvas = MakeCanvas();
    Node& fieldNode = MakeImage(canvas, "Field", {270, 480}, {300, 60}).node();
    auto& field = fieldNode.AddComponent<InputField>();
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    // Typed bytes that are not UTF-8 must not reach the text (a nickname goes into the save file).
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\xED\xA0\x80", "a" + bad + bad + bad},     // a surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // past U+10FFFF
        {"\xE0\x80\xAF", bad + bad + bad},            // "/" written overlong
        {"\xC3", bad},                                // cut short
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},     // an emoji stays
    };
    for (const auto& [typed, stored] : cases) {
        // The typed bytes may not be valid text, so they are printed in escaped form.
        SCOPED_TRACE(testing::PrintToString(typed));
        // Clearing the text and taking the focus again keeps one case from leaking into the next.
        field.SetText("");
        field.ActivateInputField();
        scene.input().TextInput(typed);
        EXPECT_EQ(field.text(), stored);
    }
}

TEST_F(InputTest, DropdownListOpensAboveEverythingAndChooses) {
    Node& canvas = MakeCanvas("Main", 0);
    Node& popupCanvas = MakeCanvas("Popup", 200);
    // Covers heights 200 to 400, where the list will open, and leaves the drop-down itself at 430
    // to 470 free for the click.
    MakeImage(popupCanvas, "PopupBackground", {270, 300}, {540, 200});
    Node& dropNode = MakeImage(canvas, "Language", {270, 450}, {200, 40}).node();
    auto& dropdown = dropNode.AddComponent<Dropdown>();
    Node& caption = scene.CreateNode("Label", &dropNode);
    dropdown.captionText = &caption.AddComponent<Text>();
    Node& listTemplate = MakeImage(dropNode, "Template", {270, 300}, {200, 120}).node();
    // The template stays hidden; opening the drop-down gives one item per option, though the
    // template holds just one.
    listTemplate.SetActive(false);
    Node& item = MakeImage(listTemplate, "Item", {270, 340}, {200, 40}).node();
    Node& itemLabel = scene.CreateNode("Item Label", &item);
    // Anchors from 0 to 1 with no extra size stretch the label over its whole item, whatever size
    // the item gets.
    itemLabel.transform().anchorMin = {0, 0};
    itemLabel.transform().anchorMax = {1, 1};
    itemLabel.transform().sizeDelta = {0, 0};
    itemLabel.AddComponent<Text>();
    dropdown.listTemplate = &listTemplate;
    dropdown.options = {{"English"}, {"Русский"}};
    std::vector<int> changes;
    auto changed = dropdown.onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    // The caption shows the first option after a frame, without any choice having been made.
    Frames(1);
    EXPECT_EQ(dropdown.captionText->text, "English");

    scene.input().Click({270, 450});
    ASSERT_TRUE(dropdown.isExpanded());
    ASSERT_EQ(dropdown.items().size(), 2u);
    EXPECT_EQ(dropdown.items()[1]->GetComponentInChildren<Text>()->text, "Русский");
    // The first item lies over the popup (order 200): the list is above it.
    Node* hit = Top({270, 340});
    ASSERT_NE(hit, nullptr);
    // The label lies over the item, so the hit may be any node within the item's subtree.
    EXPECT_TRUE(hit->IsChildOf(*dropdown.items()[0]));
    const auto corners = dropdown.items()[1]->transform().GetWorldCorners();
    // The drop-down places its items itself, so the centre is worked out as the middle between two
    // opposite corners.
    scene.input().Click((corners[0] + corners[2]) * 0.5f);
    EXPECT_EQ(dropdown.value(), 1);
    // One choice reports one change, and does so within the click. The closed list and the new
    // caption are checked after the next frame.
    EXPECT_EQ(changes, (std::vector<int>{1}));
    Frames(1);
    EXPECT_FALSE(dropdown.isExpanded());
    EXPECT_EQ(dropdown.captionText->text, "Русский");
    // The list node is removed on closing, not just hidden, so opening again starts afresh.
    EXPECT_EQ(dropNode.FindChild("Dropdown List"), nullptr);

    scene.input().Click({270, 450});
    ASSERT_TRUE(dropdown.isExpanded());
    scene.input().Click({20, 900});  // outside the list: the blocker closes it
    Frames(1);
    EXPECT_FALSE(dropdown.isExpanded());
    // Closing by a click elsewhere keeps the earlier choice.
    EXPECT_EQ(dropdown.value(), 1);
}

TEST_F(InputTest, AThrowingClickHandlerIsLoggedAndInputGoesOn) {
    // Has to exist before the click so that it catches the message.
    LogCapture log;
    Node& canvas = MakeCanvas();
    Button& broken = MakeImage(canvas, "Broken", {100, 100}, {50, 50}).node().AddComponent<Button>();
    broken.SetOnClick([] { throw std::runtime_error("handler failed"); });
    Button& fine = MakeImage(canvas, "Fine", {300, 100}, {50, 50}).node().AddComponent<Button>();
    int clicks = 0;
    fine.SetOnClick([&] { ++clicks; });
    // The exception must be caught inside the input code; if it left Click, the test would fail
    // here.
    scene.input().Click({100, 100});
    EXPECT_TRUE(log.Contains("handler failed"));
    scene.input().Click({300, 100});
    // The second button still works, so the failed click left nothing behind that blocks later
    // input.
    EXPECT_EQ(clicks, 1);
}
