// Scroll views: dragging, inertia, elastic edges, normalised positions; paged snapping.
#include "platform/scene/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/Scene.h"
#include "platform/scene/Tween.h"

namespace Engine {

namespace {

// Scrolls by changing the content's anchoredPosition and measures the result in the view's local
// space. Pointer and wheel handlers move the content at once, while LateUpdate runs glide and
// spring-back, derives the velocity during a drag and reports changes. CalculateOffset is the
// shared edge test: it gives the correction that makes the content cover the view again.
// PagedScrollView works on the ScrollRect of its own node, reading its position and velocity when
// a drag ends and then driving its horizontal normalised position until the page is reached.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and stays below viewSize: 100 past the edge of a 550 view
    // gives (1 - 1 / 1.1) * 550 = 50.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Moves towards the target like a damped spring. The velocity carries over between calls, so the
// caller must store it, and deltaTime must be above zero. From 0 to 10 at rest, with smoothTime
// 0.1 and deltaTime 0.02, the first step gives about 0.62 and a velocity near 54.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float originalTo = target;
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step went past the target; it then ends exactly there with zero velocity.
    if ((originalTo - current > 0) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

}  // namespace

RectTransform& ScrollRect::viewRect() const {
    return viewport != nullptr ? *viewport : rectTransform();
}

Rect ScrollRect::ContentBounds() const {
    if (content == nullptr) return {};
    const RectTransform& view = viewRect();
    const Matrix2D toView = view.worldToLocalMatrix() * content->localToWorldMatrix();
    const Rect r = content->rect();
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{-min.x, -min.y};
    for (Vector2 p : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
                      Vector2{r.xMax(), r.yMin()}}) {
        const Vector2 q = toView.Apply(p);
        min = {std::min(min.x, q.x), std::min(min.y, q.y)};
        max = {std::max(max.x, q.x), std::max(max.y, q.y)};
    }
    // Content smaller than the view counts as the view's size, grown away from its pivot, so a short list
    // stays where its pivot puts it.
    Vector2 size = max - min;
    Vector2 center = (min + max) * 0.5f;
    const Vector2 viewSize = view.rect().size();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(viewSize, axis) - At(size, axis);
        if (excess > 0) {
            // With pivot 1, a content 40 high in a view of 100 has an excess of 60: the centre
            // moves down by 30 and the top edge stays where it was.
            At(center, axis) -= excess * (At(content->pivot, axis) - 0.5f);
            At(size, axis) = At(viewSize, axis);
        }
    }
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

// Gives the correction to add after moving the content by `delta`. With a view from 0 to 100 and
// content from -20 to 180, a delta of 30 puts the left edge at 10 and yields -10. A locked axis
// yields 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || content == nullptr) return offset;
    const Rect view = viewRect().rect();
    const Rect bounds = ContentBounds();
    Vector2 min = bounds.min() + delta, max = bounds.max() + delta;
    if (horizontal) {
        const float maxOffset = view.xMax() - max.x, minOffset = view.xMin() - min.x;
        // Gaps on both sides cannot occur together, as ContentBounds is at least the view's size.
        // The tolerance keeps rounding errors from counting as a gap.
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float maxOffset = view.yMax() - max.y, minOffset = view.yMin() - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

// Dragging, wheel and LateUpdate write through here, so they may compute both axes and leave a
// locked one to this check. SetNormalized writes directly and moves a locked axis too.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (content == nullptr) return;
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    content->anchoredPosition = position;
}

float ScrollRect::Normalized(int axis) const {
    if (content == nullptr) return 0;
    const Rect view = viewRect().rect();
    const Rect bounds = ContentBounds();
    const float contentSize = At(bounds.size(), axis), viewSize = At(view.size(), axis);
    const float viewMin = At(view.min(), axis), contentMin = At(bounds.min(), axis);
    // With nothing hidden the division below would be by zero, so the answer is one end or the
    // other.
    if (contentSize <= viewSize + 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
    // The share of the hidden length lying before the view's lower edge: view 0 to 100 and content
    // -75 to 225 give 75 / 200 = 0.375.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// Shifts the content by the distance between its wanted and present lower edge. The value is not
// clamped, so one outside 0 to 1 moves the content past its edge.
void ScrollRect::SetNormalized(int axis, float value) {
    if (content == nullptr) return;
    const Rect view = viewRect().rect();
    const Rect bounds = ContentBounds();
    const float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    const float contentMinTarget = At(view.min(), axis) - value * hidden;
    const float target = At(content->anchoredPosition, axis) + contentMinTarget - At(bounds.min(), axis);
    // A smaller difference is ignored and leaves the velocity alone.
    if (std::fabs(At(content->anchoredPosition, axis) - target) > 0.01f) {
        At(content->anchoredPosition, axis) = target;
        At(_velocity, axis) = 0;
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) {
    _velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || content == nullptr) return;
    // Both start values stay fixed for the whole drag: OnDrag computes from them each time, so
    // rounding errors do not add up.
    _pointerStartLocal = viewRect().InverseTransformPoint(data.position);
    _contentStartPosition = content->anchoredPosition;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !isActiveAndEnabled() || content == nullptr) return;
    const Vector2 local = viewRect().InverseTransformPoint(data.position);
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The bounds are measured where the content is now, hence a delta from there and not from the
    // start of the drag.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = viewRect().rect().size();
        // The offset has pulled the content fully back to the edge; this gives part of the stretch
        // back. The offset points inwards, so subtracting moves outwards.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
    // The velocity is kept on purpose of the next LateUpdate, which glides on or springs back with
    // it.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || content == nullptr) return;
    Vector2 delta = data.scrollDelta;
    delta.y *= -1;
    if (vertical && !horizontal) {
        // A view that scrolls one way takes the stronger of the two wheel directions, so a
        // sideways wheel also moves a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
    // Elastic content stops at the edge here as well; only dragging stretches it.
    if (movementType != MovementType::Unrestricted)
        position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    if (content == nullptr) return;
    const float dt = scene().deltaTime();
    // The time step is a divisor further down and in SmoothDamp.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis is handled by itself: one may spring back to its edge while the other
            // glides.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(_velocity, axis);
                At(position, axis) =
                    SmoothDamp(At(content->anchoredPosition, axis),
                               At(content->anchoredPosition, axis) + At(offset, axis), speed, elasticity, dt);
                // Speeds below 1 become zero, or the movement would fade without ever ending.
                if (std::fabs(speed) < 1) speed = 0;
                At(_velocity, axis) = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, a speed of
                // 1000 is 135 after one second, however many frames that took.
                At(_velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(_velocity, axis)) < 1) At(_velocity, axis) = 0;
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && _hasPrev) {
        // Blends the measured speed in gradually, so one uneven frame does not decide the glide:
        // with dt 0.02 the weight is 0.2, and 0 moves to 200 when the content runs at 1000.
        const Vector2 fresh = (content->anchoredPosition - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, fresh, std::min(1.0f, dt * 10));
    }
    // Compares positions, so a move by drag, wheel or setter is reported once per frame. The first
    // run only records the starting point.
    if (!_hasPrev || content->anchoredPosition != _prevPosition) {
        if (_hasPrev) onValueChanged.Invoke(normalizedPosition());
        _prevPosition = content->anchoredPosition;
        _hasPrev = true;
    }
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    // A clone starts with copies of the original's pointers, which are exchanged here through the
    // map.
    content = map.MapAs(content);
    viewport = map.MapAs(viewport);
}

// --- PagedScrollView ---

ScrollRect* PagedScrollView::Scroll() const {
    return node().GetComponent<ScrollRect>();
}

float PagedScrollView::PagePosition(int index) const {
    if (itemCount < 2) return 0;
    return float(std::clamp(index, 0, itemCount - 1)) / float(itemCount - 1);
}

void PagedScrollView::ScrollTo(int index, bool animate) {
    ScrollRect* scroll = Scroll();
    // The index changes at once, even when animated; onItemSelected follows when the page is
    // reached.
    _index = itemCount > 0 ? std::clamp(index, 0, itemCount - 1) : 0;
    if (scroll == nullptr) return;
    scroll->StopMovement();
    _snapTo = PagePosition(_index);
    // A duration of zero or less must not start a snap, because LateUpdate divides by it.
    if (!animate || snapDuration <= 0) {
        _snapping = false;
        scroll->SetHorizontalNormalizedPosition(_snapTo);
        onItemSelected.Invoke(_index);
        return;
    }
    _snapFrom = scroll->horizontalNormalizedPosition();
    _snapElapsed = 0;
    _snapping = true;
}

void PagedScrollView::OnBeginDrag(PointerEventData& data) {
    // Cancels a running snap, which would otherwise keep overwriting the dragged position; its
    // onItemSelected does not run.
    _snapping = false;
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || scroll->content == nullptr) return;
    _dragging = true;
    _pointerStartY = scroll->viewRect().InverseTransformPoint(data.position).y;
    _contentStartY = scroll->content->anchoredPosition.y;
}

void PagedScrollView::OnDrag(PointerEventData& data) {
    ScrollRect* scroll = Scroll();
    if (!verticalDrag || !_dragging || scroll == nullptr || scroll->content == nullptr) return;
    const float y = scroll->viewRect().InverseTransformPoint(data.position).y;
    scroll->content->anchoredPosition.y = _contentStartY + (y - _pointerStartY);
}

void PagedScrollView::OnEndDrag(PointerEventData& /*data*/) {
    _dragging = false;
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr || itemCount <= 0) return;
    const float position = scroll->horizontalNormalizedPosition();
    // With five pages, position 0.6 gives 2.4 and so page 2. The clamp after it is needed since a
    // stretched edge can put the position outside 0 to 1.
    int nearest = itemCount > 1 ? int(std::lround(position * float(itemCount - 1))) : 0;
    nearest = std::clamp(nearest, 0, itemCount - 1);
    // Must be read before ScrollTo, which sets the velocity to zero.
    const float speed = scroll->velocity().x;
    // Content moving left brings up the next page. A drag that already reached another page gets
    // no extra step, and ScrollTo clamps a step beyond either end.
    if (nearest == _index && std::fabs(speed) > flickVelocity) nearest += speed < 0 ? 1 : -1;
    onDragEnded.Invoke();
    ScrollTo(nearest, true);
}

void PagedScrollView::LateUpdate() {
    ScrollRect* scroll = Scroll();
    if (scroll == nullptr) return;
    if (_snapping) {
        _snapElapsed += scene().deltaTime();
        const float t = std::min(1.0f, _snapElapsed / snapDuration);
        // Cleared on each frame of the snap so that the ScrollRect's inertia does not pull against
        // it.
        scroll->StopMovement();
        scroll->SetHorizontalNormalizedPosition(_snapFrom +
                                                (_snapTo - _snapFrom) * Evaluate(Ease::OutQuad, t));
        if (t >= 1) {
            // Cleared before the call, so a listener can start a new snap with ScrollTo.
            _snapping = false;
            onItemSelected.Invoke(_index);
        }
    }
    const float position = scroll->horizontalNormalizedPosition();
    // The starting value of -1 lies outside the usual range, so the first frame normally reports
    // too.
    if (std::fabs(position - _lastReported) > 1e-5f) {
        _lastReported = position;
        onPositionUpdate.Invoke(position);
    }
}

}  // namespace Engine
