// Scrolling lists built whole: viewport, mask, drag target, layout group and size fitter.
#include "ui/kit/ScrollList.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Scene.h"

namespace UI {

// Nests viewport and content under `node`, then puts the ScrollRect and the ScrollList on `node`
// itself. The parts are added unconditionally, so call it once per node.
ScrollList& ScrollList::Build(Engine::Node& node, Axis axis, float spacing, Engine::Padding padding) {
    Engine::Scene& scene = node.scene();
    const bool vertical = axis == Axis::Vertical;

    // The child names must match kViewport and kContent, the paths by which viewport() and
    // content() find them later.
    Engine::Node& viewportNode = scene.CreateNode(std::string(kViewport), &node);
    Engine::RectTransform& viewport = viewportNode.transform();
    viewport.anchorMin = {0, 0};
    viewport.anchorMax = {1, 1};
    viewport.sizeDelta = {0, 0};
    viewportNode.AddComponent<Engine::RectMask2D>();
    // Invisible, but hit: drags that start between items still scroll.
    viewportNode.AddComponent<Engine::Image>().color = Engine::Color::Clear();

    Engine::Node& contentNode = scene.CreateNode("Content", &viewportNode);
    Engine::RectTransform& content = contentNode.transform();
    if (vertical) {
        // Content is pinned to the viewport's top edge with its pivot there, so added items extend
        // it downwards and the first one stays put. The horizontal case does the same from the
        // left.
        content.anchorMin = {0, 1};
        content.anchorMax = {1, 1};
        content.pivot = {0.5f, 1};
    } else {
        content.anchorMin = {0, 0};
        content.anchorMax = {0, 1};
        content.pivot = {0, 0.5f};
    }
    content.sizeDelta = {0, 0};
    content.anchoredPosition = {0, 0};

    Engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (vertical) {
        group = &contentNode.AddComponent<Engine::VerticalLayoutGroup>();
        group->childAlignment = Engine::TextAnchor::UpperCenter;
    } else {
        group = &contentNode.AddComponent<Engine::HorizontalLayoutGroup>();
        group->childAlignment = Engine::TextAnchor::MiddleLeft;
    }
    group->spacing = spacing;
    group->padding = padding;
    // The group sizes items only across the list. Along the axis they keep their own size, and the
    // fitter below sets the content's length from their total.
    group->childControlWidth = vertical;
    group->childControlHeight = !vertical;
    group->childForceExpandWidth = vertical;
    group->childForceExpandHeight = !vertical;
    auto& fitter = contentNode.AddComponent<Engine::ContentSizeFitter>();
    (vertical ? fitter.verticalFit : fitter.horizontalFit) = Engine::ContentSizeFitter::FitMode::PreferredSize;

    auto& scroll = node.AddComponent<Engine::ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewport;
    scroll.horizontal = !vertical;
    scroll.vertical = vertical;

    auto& list = node.AddComponent<ScrollList>();
    list._axis = axis;
    return list;
}

void ScrollList::ScrollToStart() {
    Engine::ScrollRect& rect = scroll();
    // Stops any remaining glide first, which could otherwise carry the list away from the start
    // again.
    rect.StopMovement();
    if (_axis == Axis::Vertical) {
        // The vertical position counts from the bottom, so the top is 1, while the horizontal one
        // starts at 0 on the left.
        rect.SetVerticalNormalizedPosition(1);
    } else {
        rect.SetHorizontalNormalizedPosition(0);
    }
}

}  // namespace UI
