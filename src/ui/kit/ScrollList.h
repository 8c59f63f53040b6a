// A scrolling list that wires its viewport, mask, drag target, layout and size fitter itself.
#pragma once

#include <string_view>

#include "platform/scene/Layout.h"
#include "platform/scene/ScrollRect.h"
#include "ui/kit/View.h"

namespace UI {

/// A list along one axis: "Viewport" (clips its children and takes the drags that land between items) holds
/// "Content", which lays its children out with `spacing` and grows with them. Items go under content().
/// Items keep their own size along the list's axis and are stretched across it.
class ScrollList final : public View {
public:
    enum class Axis { Vertical, Horizontal };
    static constexpr std::string_view kViewport = "Viewport";
    static constexpr std::string_view kContent = "Viewport/Content";

    /// Builds the list's parts on `node` (which keeps its own rectangle) and returns its ScrollList.
    static ScrollList& Build(Engine::Node& node, Axis axis, float spacing = 0, Engine::Padding padding = {});

    Engine::ScrollRect& scroll() const { return Get<Engine::ScrollRect>(""); }
    Engine::Node& content() const { return GetNode(kContent); }
    Engine::RectTransform& viewport() const { return GetNode(kViewport).transform(); }
    Axis axis() const { return _axis; }

    /// Back to the start of the list (top, or left).
    void ScrollToStart();

    ScrollList() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ScrollList>(*this); }

private:
    Axis _axis = Axis::Vertical;
};

}  // namespace UI
