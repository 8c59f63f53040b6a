// Rect transform math: sizes from anchors, positions from pivots, world matrices.
#include "platform/scene/RectTransform.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"

namespace Engine {

// Decides between the two layout modes: rect, localPosition, ComputeFrame and the position setters
// all branch on it. A nested canvas or one already destroyed gives nullptr, so its node is laid
// out by its anchors.
Canvas* RectTransform::screenCanvas() const {
    if (_canvas == nullptr || _canvas->destroyed()) return nullptr;
    return _canvas->isRootCanvas() ? _canvas : nullptr;
}

// With a parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, the width is 0.5 * 400 +
// 20 = 220. Equal anchors cancel the parent's share and leave sizeDelta alone.
Vector2 RectTransform::SizeIn(const Rect& parent) const {
    return Vector2::Scale(anchorMax - anchorMin, parent.size()) + sizeDelta;
}

// Starts from parent.min() because the parent's origin is its pivot, not its corner. For a parent
// spanning -200 to 200, anchors 0 and 0.5 lie at -200 and 0, and a pivot of 0.5 gives -100.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 min = parent.min() + Vector2::Scale(anchorMin, parent.size());
    const Vector2 max = parent.min() + Vector2::Scale(anchorMax, parent.size());
    return min + Vector2::Scale(max - min, pivot);
}

Rect RectTransform::parentRect() const {
    const Node* parent = node().parent();
    return parent != nullptr ? parent->transform().rect() : Rect{};
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (const Canvas* canvas = screenCanvas()) {
        // A zero or negative scale factor counts as 1, which keeps the division below defined.
        const float scale = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
        size = node().scene().screen().size() / scale;
    } else {
        // Asks the parent for its rect, which asks its own parent, up to a root or a screen-driven
        // canvas.
        size = SizeIn(parentRect());
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::localPosition() const {
    if (screenCanvas() != nullptr) {
        const Node* parent = node().parent();
        const Matrix2D parentWorld =
            parent != nullptr ? parent->transform().localToWorldMatrix() : Matrix2D{};
        const Matrix2D world = localToWorldMatrix();
        // The anchors don't place a screen-driven canvas, so its local position is worked back
        // from the world origin of its frame.
        return parentWorld.Inverse().Apply({world.tx, world.ty});
    }
    return AnchorReference(parentRect()) + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vector2 value) {
    if (screenCanvas() != nullptr) return;  // the screen places a root canvas
    anchoredPosition = value - AnchorReference(parentRect());
}

Vector2 RectTransform::offsetMin() const {
    // With an anchoredPosition of 10, a sizeDelta of 100 and a pivot of 0.5, offsetMin is -40 and
    // offsetMax is 60.
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    // Moving the pivot by the remaining share holds the upper-right corner still. From offsets -40
    // and 60, setting -20 gives a sizeDelta of 80 and a position of 20, so offsetMax is still 20 +
    // 40 = 60.
    anchoredPosition += Vector2::Scale(offset, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

RectTransform::Frame RectTransform::ComputeFrame(const Frame& parentFrame) const {
    Frame frame;
    if (const Canvas* canvas = screenCanvas()) {
        const float scale = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
        const Vector2 screen = node().scene().screen().size();
        const Vector2 size = screen / scale;
        frame.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        // Puts the lower-left corner at world (0, 0) whatever the pivot. On a 1920 wide screen
        // with scale 2 and pivot 0.5, the rect runs from -480 to 480 around 960, so it covers 0 to
        // 1920. The node's own rotation and scale play no part.
        frame.world = Matrix2D::TRS(Vector2::Scale(pivot, screen), 0, scale);
        return frame;
    }
    const Vector2 size = SizeIn(parentFrame.rect);
    frame.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Vector2 local = AnchorReference(parentFrame.rect) + anchoredPosition;
    frame.world = parentFrame.world * Matrix2D::TRS(local, localRotation, localScale);
    return frame;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    // Every level needs its parent's size: compute from the root down.
    const Node* parent = node().parent();
    return ComputeFrame(parent != nullptr ? parent->transform().ComputeFrame() : Frame{});
}

Matrix2D RectTransform::localToWorldMatrix() const {
    return ComputeFrame().world;
}

Vector2 RectTransform::position() const {
    const Matrix2D m = localToWorldMatrix();
    return {m.tx, m.ty};
}

void RectTransform::SetPosition(Vector2 world) {
    if (screenCanvas() != nullptr) return;
    const Node* parent = node().parent();
    // A root has no parent space to convert into, so the world point already is its local
    // position.
    const Vector2 local = parent != nullptr ? parent->transform().InverseTransformPoint(world) : world;
    SetLocalPosition(local);
}

float RectTransform::lossyScale() const {
    return localToWorldMatrix().ScaleX();
}

float RectTransform::worldRotation() const {
    return localToWorldMatrix().RotationDegrees();
}

std::array<Vector2, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
            Vector2{r.xMax(), r.yMin()}};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    // One frame supplies both rectangle and matrix, so the chain of parents is walked once.
    const Frame frame = ComputeFrame();
    const Rect& r = frame.rect;
    return {frame.world.Apply({r.xMin(), r.yMin()}), frame.world.Apply({r.xMin(), r.yMax()}),
            frame.world.Apply({r.xMax(), r.yMax()}), frame.world.Apply({r.xMax(), r.yMin()})};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Vector2 parentSize = parentRect().size();
    // Solves the size formula for sizeDelta: anchors 0 and 1 in a parent 400 wide with a wanted
    // size of 300 give -100.
    At(sizeDelta, i) = size - At(parentSize, i) * (At(anchorMax, i) - At(anchorMin, i));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    At(anchorMin, axis) = anchor;
    At(anchorMax, axis) = anchor;
    At(sizeDelta, axis) = size;
    // The pivot lies inside the rectangle, so its distance from the edge is the inset plus its
    // share of the size. For the right edge with inset 10, size 100 and pivot 0.5, the position is
    // -60, and the right side ends at -10.
    At(anchoredPosition, axis) = end ? -inset - size * (1 - At(pivot, axis)) : inset + size * At(pivot, axis);
}

}  // namespace Engine
