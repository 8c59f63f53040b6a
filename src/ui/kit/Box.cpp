// Rect presets and themed widgets for code-built views.
#include "ui/kit/Box.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Text.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {

// x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top. At uses the
// point as both anchor and pivot.
Engine::Vector2 AnchorPoint(Anchor anchor) {
    switch (anchor) {
        case Anchor::TopLeft: return {0, 1};
        case Anchor::Top: return {0.5f, 1};
        case Anchor::TopRight: return {1, 1};
        case Anchor::Left: return {0, 0.5f};
        case Anchor::Center: return {0.5f, 0.5f};
        case Anchor::Right: return {1, 0.5f};
        case Anchor::BottomLeft: return {0, 0};
        case Anchor::Bottom: return {0.5f, 0};
        case Anchor::BottomRight: return {1, 0};
    }
    return {0.5f, 0.5f};
}

// An offset "in from" an edge: right and top edges count leftwards and downwards.
float Inwards(float anchor, float offset) {
    // Only an anchor of 1 flips the sign. TopRight with offset {20, 30} becomes {-20, -30}, while
    // BottomLeft and Center keep {20, 30}. The exact comparison works because AnchorPoint returns
    // a literal 1.
    return anchor == 1 ? -offset : offset;
}

}  // namespace

Box Box::AddChild(std::string name) const {
    return Box(_node->scene().CreateNode(std::move(name), _node));
}

Box& Box::Fill(Engine::Border insets) {
    Engine::RectTransform& r = rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    // With stretched anchors, sizeDelta is added to the parent's size, so insets go in as
    // negatives. Because the pivot is central, unequal insets also shift the centre: left 20 and
    // right 40 give a width change of -60 and an x of -10, which puts the edges exactly 20 and 40
    // in.
    r.sizeDelta = {-(insets.left + insets.right), -(insets.bottom + insets.top)};
    r.anchoredPosition = {(insets.left - insets.right) / 2, (insets.bottom - insets.top) / 2};
    return *this;
}

Box& Box::Top(float thickness, float inset, float side) {
    Engine::RectTransform& r = rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    // The width is relative to the parent and the height absolute: a side of 40 in a 1080 wide
    // parent leaves 1000. The pivot lies on the top edge, so the inset moves that edge down and
    // the thickness grows below it.
    r.sizeDelta = {-2 * side, thickness};
    r.anchoredPosition = {0, -inset};
    return *this;
}

Box& Box::Bottom(float thickness, float inset, float side) {
    Engine::RectTransform& r = rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {-2 * side, thickness};
    // Positive, unlike in Top, since y points up and the strip moves away from the bottom edge.
    r.anchoredPosition = {0, inset};
    return *this;
}

Box& Box::Left(float thickness, float inset, float side) {
    Engine::RectTransform& r = rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {0, 1};
    r.pivot = {0, 0.5f};
    // The axes swap roles for the vertical strips: x is the absolute thickness, y the parent's
    // height less both sides.
    r.sizeDelta = {thickness, -2 * side};
    r.anchoredPosition = {inset, 0};
    return *this;
}

Box& Box::Right(float thickness, float inset, float side) {
    Engine::RectTransform& r = rect();
    r.anchorMin = {1, 0};
    r.anchorMax = {1, 1};
    r.pivot = {1, 0.5f};
    r.sizeDelta = {thickness, -2 * side};
    // Negative x moves leftwards, into the parent from its right edge.
    r.anchoredPosition = {-inset, 0};
    return *this;
}

Box& Box::At(Anchor anchor, Engine::Vector2 size, Engine::Vector2 offset) {
    const Engine::Vector2 point = AnchorPoint(anchor);
    Engine::RectTransform& r = rect();
    // Both anchors share one point, so sizeDelta is the actual size. The pivot at the same point
    // makes a zero offset sit flush with the named corner or edge.
    r.anchorMin = point;
    r.anchorMax = point;
    r.pivot = point;
    r.sizeDelta = size;
    r.anchoredPosition = {Inwards(point.x, offset.x), Inwards(point.y, offset.y)};
    return *this;
}

Box& Box::Active(bool active) {
    _node->SetActive(active);
    return *this;
}

Engine::Image& Box::Image(Engine::Color color, const Engine::Sprite* sprite) {
    auto& image = _node->GetOrAddComponent<Engine::Image>();
    image.color = color;
    image.sprite = sprite;
    // Slicing needs a border to cut along, so a sprite without one does not switch the type.
    if (sprite != nullptr && !sprite->border.IsZero()) image.type = Engine::Image::Type::Sliced;
    return image;
}

Engine::Image& Box::Panel(Engine::Color color) {
    return Image(color, &Theme::PanelSprite(_node->scene()));
}

Engine::Image& Box::Dim() {
    Fill();
    return Image(Engine::Color::Black());
}

void ApplyStyle(Engine::Text& text, const TextStyle& style) {
    text.fontSize = style.size;
    text.fontStyle = style.bold ? Engine::FontStyle::Bold : Engine::FontStyle::Normal;
    text.color = style.color;
    text.alignment = style.alignment;
    text.raycastTarget = false;  // labels never swallow the taps meant for what is under them
}

UI::Label& Box::Label(std::string key, TextStyle style) {
    // The style goes on the Text and the content through the Label beside it, which owns the
    // string and rereads it on a language change.
    ApplyStyle(_node->GetOrAddComponent<Engine::Text>(), style);
    auto& label = _node->GetOrAddComponent<UI::Label>();
    label.SetKey(std::move(key));
    return label;
}

UI::Label& Box::Text(std::string text, TextStyle style) {
    ApplyStyle(_node->GetOrAddComponent<Engine::Text>(), style);
    auto& label = _node->GetOrAddComponent<UI::Label>();
    // SetText also drops a key set earlier, so a language change leaves this text alone.
    label.SetText(std::move(text));
    return label;
}

UI::SceneButton& Box::Button(std::string captionKey, ButtonStyle style) {
    Image(Theme::ButtonColor(style), &Theme::ButtonSprite(_node->scene()));
    // The caption gets its own node so that it can be inset from the background: 20 at each side
    // and 10 above and below, which leaves 260 x 80 of a 300 x 100 button.
    AddChild("Label").Fill(Engine::Border{20, 10, 20, 10}).Label(std::move(captionKey), Theme::kButtonText);
    return _node->GetOrAddComponent<UI::SceneButton>();
}

UI::ScrollList& Box::ScrollList(UI::ScrollList::Axis axis, float spacing, Engine::Padding padding) {
    return UI::ScrollList::Build(*_node, axis, spacing, padding);
}

}  // namespace UI
