// Scrolling lists to a child.
#include "ui/widgets/ScrollUtil.h"

#include "platform/scene/Layout.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/Tweens.h"

namespace Services {

// Scrolls a list by working out where its content has to sit and tweening it there. ScrollTo hands
// the node's transform to BringChildIntoView, which takes its target from ContentPositionFor and
// starts the move. ContentPositionFor tries the position on the live content, measures the result
// with TransformRectFromTo and then restores the old position.
void ScrollUtil::ScrollTo(Engine::ScrollRect& scroll, Engine::Node& object) {
    BringChildIntoView(scroll, object.transform());
}

Engine::Vector2 ScrollUtil::ContentPositionFor(Engine::ScrollRect& scroll, Engine::RectTransform& child) {
    Engine::RectTransform* content = scroll.content;
    if (content == nullptr) return {};
    Engine::RectTransform& viewport = scroll.viewRect();
    // Positions and sizes are read from the layout below, so pending layout changes are applied
    // first; otherwise the target could rest on old values.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    if (scroll.viewport != nullptr) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(viewport);

    const Engine::Vector2 before = content->localPosition();
    const Engine::Vector2 viewportPosition = viewport.localPosition() * viewport.localScale;
    const Engine::Vector2 childPosition = child.localPosition() * content->localScale;
    Engine::Vector2 target = -(viewportPosition + childPosition);
    // The content is really moved for a moment because the bounds are measured from its transform.
    // With the view's right edge at 100 and the content's at 80, target.x grows by 20 to close the
    // gap.
    content->SetLocalPosition(target);

    // Never past the content's edges: a child near the end stops where the far edge meets the viewport's.
    const Engine::Rect bounds = TransformRectFromTo(*content, viewport);
    const Engine::Rect view = viewport.rect();
    if (bounds.xMin() > view.xMin()) target.x -= bounds.xMin() - view.xMin();
    if (bounds.xMax() < view.xMax()) target.x += view.xMax() - bounds.xMax();
    if (bounds.yMin() > view.yMin()) target.y -= bounds.yMin() - view.yMin();
    if (bounds.yMax() < view.yMax()) target.y += view.yMax() - bounds.yMax();
    content->SetLocalPosition(before);
    return target;
}

void ScrollUtil::BringChildIntoView(Engine::ScrollRect& scroll, Engine::RectTransform& child) {
    Engine::RectTransform* content = scroll.content;
    if (content == nullptr) return;
    const Engine::Vector2 target = ContentPositionFor(scroll, child);
    scroll.StopMovement();
    // Ends an earlier scroll of this content, so that two tweens don't pull it to different
    // targets.
    Engine::Tweens::Kill(*content);
    // The tween dies with the content, so its completion never sees a freed content.
    Engine::Tweens::LocalMove(*content, target, kScrollSeconds).OnComplete([content] {
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    });
}

Engine::Vector2 ScrollUtil::GetWidgetWorldPoint(const Engine::RectTransform& target) {
    // The centre is offset from the pivot: pivot.x 0 and width 200 put it 100 to the right. The
    // sum is in the parent's space, hence the parent's transform; without a parent it is used as
    // it is.
    const Engine::Vector2 size = target.size();
    const Engine::Vector2 centre = target.localPosition() + Engine::Vector2{(0.5f - target.pivot.x) * size.x,
                                                                             (0.5f - target.pivot.y) * size.y};
    const Engine::Node* parent = target.node().parent();
    return parent != nullptr ? parent->transform().TransformPoint(centre) : centre;
}

Engine::Vector2 ScrollUtil::GetWorldPointInWidget(const Engine::RectTransform& target, Engine::Vector2 worldPoint) {
    return target.InverseTransformPoint(worldPoint);
}

// Corner 0 gives the origin, 0 to 1 the height and 1 to 2 the width, so the result is exact only
// while the two rectangles aren't rotated against each other.
Engine::Rect ScrollUtil::TransformRectFromTo(const Engine::RectTransform& from, const Engine::RectTransform& to) {
    auto corners = from.GetWorldCorners();
    for (auto& corner : corners) corner = to.InverseTransformPoint(corner);
    return {corners[0].x, corners[0].y, corners[2].x - corners[1].x, corners[1].y - corners[0].y};
}

}  // namespace Services
