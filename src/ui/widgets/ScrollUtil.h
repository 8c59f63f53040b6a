// Scrolling a list to one of its children, and rectangle conversions between widgets.
#pragma once

#include "platform/scene/Math.h"

namespace Engine {
class Node;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Services {

/// Stateless helpers of list scrolling.
class ScrollUtil {
public:
    static constexpr float kScrollSeconds = 0.35f;

    /// BringChildIntoView with the object's rectangle.
    static void ScrollTo(Engine::ScrollRect& scroll, Engine::Node& object);
    /// Moves the content (over 0.35 s) so that `child` of the content comes into view, stopping where the
    /// content's edge meets the viewport's edge.
    static void BringChildIntoView(Engine::ScrollRect& scroll, Engine::RectTransform& child);
    /// The target content position BringChildIntoView moves to, without moving (for tests and callers that
    /// animate themselves). Leaves the content where it was.
    static Engine::Vector2 ContentPositionFor(Engine::ScrollRect& scroll, Engine::RectTransform& child);
    /// World position of the widget's centre.
    static Engine::Vector2 GetWidgetWorldPoint(const Engine::RectTransform& target);
    /// A world point in the widget's local space.
    static Engine::Vector2 GetWorldPointInWidget(const Engine::RectTransform& target, Engine::Vector2 worldPoint);
    /// The rectangle of `from` in the local space of `to`.
    static Engine::Rect TransformRectFromTo(const Engine::RectTransform& from, const Engine::RectTransform& to);
};

}  // namespace Services
