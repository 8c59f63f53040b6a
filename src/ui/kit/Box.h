// Building views in code: rect presets in design units, chained children, themed widgets.
#pragma once

#include <string>
#include <utility>

#include "platform/scene/Graphic.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectTransform.h"
#include "ui/kit/ScrollList.h"
#include "ui/kit/Theme.h"

namespace UI {

class Label;
class SceneButton;

/// Where a rectangle sits in its parent for Box::At.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A handle on a node while a factory builds it: presets place its rectangle, AddChild chains on, and the
/// widget calls add a themed part and return it. Use it inside factories only; a view never keeps one.
///
///     Box panel = Box(root).AddChild("Content").Center({900, 640});
///     panel.Panel();
///     panel.AddChild("Title").Top(120, 40).Label("rate_title", Theme::kTitle);
class Box {
public:
    explicit Box(Engine::Node& node) : _node(&node) {}

    Engine::Node& node() const { return *_node; }
    Engine::RectTransform& rect() const { return _node->transform(); }
    /// A new child (100 x 100 at the centre until placed).
    Box AddChild(std::string name) const;

    // --- rect presets (design units; insets point inwards from the named edge or corner) ---
    /// Stretches over the parent, inset by `insets` (left, bottom, right, top).
    Box& Fill(Engine::Border insets = {});
    Box& Fill(float inset) { return Fill(Engine::Border{inset, inset, inset, inset}); }
    /// A strip along one edge of the parent: `thickness` across it, `inset` from the edge, `side` from each
    /// of the two neighbouring edges.
    Box& Top(float thickness, float inset = 0, float side = 0);
    Box& Bottom(float thickness, float inset = 0, float side = 0);
    Box& Left(float thickness, float inset = 0, float side = 0);
    Box& Right(float thickness, float inset = 0, float side = 0);
    /// `size` anchored at a corner, edge middle or the centre of the parent, `offset` in from it (for Center:
    /// moved by it, y up).
    Box& At(Anchor anchor, Engine::Vector2 size, Engine::Vector2 offset = {});
    Box& Center(Engine::Vector2 size, Engine::Vector2 offset = {}) { return At(Anchor::Center, size, offset); }
    Box& Active(bool active);

    // --- widgets on this node ---
    /// A plain or sprite image.
    Engine::Image& Image(Engine::Color color = Engine::Color::White(), const Engine::Sprite* sprite = nullptr);
    /// The theme's 9-sliced panel.
    Engine::Image& Panel(Engine::Color color = Theme::kPanel);
    /// The dim behind a popup: full-screen, black, faded in by the popup stack; it swallows taps.
    Engine::Image& Dim();
    /// A localised label (see Label) in `style`.
    UI::Label& Label(std::string key, TextStyle style = Theme::kBody);
    /// A label showing `text` as it is.
    UI::Label& Text(std::string text, TextStyle style = Theme::kBody);
    /// A themed button with a localised caption in its child "Label".
    UI::SceneButton& Button(std::string captionKey, ButtonStyle style = ButtonStyle::Primary);
    /// A scrolling list (see ScrollList).
    UI::ScrollList& ScrollList(UI::ScrollList::Axis axis = UI::ScrollList::Axis::Vertical, float spacing = 0,
                               Engine::Padding padding = {});
    /// Any component.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return _node->AddComponent<T>(std::forward<Args>(args)...);
    }

private:
    Engine::Node* _node;
};

/// Applies a text style to a label's text.
void ApplyStyle(Engine::Text& text, const TextStyle& style);

}  // namespace UI
