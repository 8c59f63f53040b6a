// The layout rectangle every node carries: anchors, pivot, size, position, rotation, uniform scale.
#pragma once

#include <array>

#include "platform/scene/Math.h"
#include "platform/scene/Node.h"

namespace Engine {

class Canvas;

// A node's rectangle in its parent's rectangle. Coordinates are y-up; a root canvas covers the screen from
// (0, 0) at the bottom-left to (width, height) in screen pixels (divided by its scale factor), so world space
// is screen pixel space. Nodes outside any canvas are placed in world space directly (their parent rectangle
// is a point at the origin).
//
// The pivot (0..1 in the node's own rectangle) is the point that anchoredPosition places, relative to the
// anchor reference point (the anchors interpolated by the pivot) in the parent's rectangle. Size is
// (anchorMax − anchorMin) × parent size + sizeDelta. Rotation turns about the pivot (degrees, counter-
// clockwise), then the uniform scale applies. Values are plain data: nothing is cached, every query computes
// from the current values, so a change shows at once.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};  // a new node is 100 x 100 at its parent's centre
    float localRotation = 0;      // z rotation, degrees counter-clockwise
    float localScale = 1;         // uniform

    RectTransform() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

    // The rectangle in its own local space: origin at the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    float width() const { return size().x; }
    float height() const { return size().y; }

    // The pivot's position in the parent's local space.
    Vector2 localPosition() const;
    void SetLocalPosition(Vector2 value);
    // Lower-left corner relative to the lower-left anchor, and upper-right corner relative to the upper-right
    // anchor. Setting one keeps the other edge in place.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The pivot's world position.
    Vector2 position() const;
    void SetPosition(Vector2 world);
    // Product of the scales up the chain, and the world rotation in degrees.
    float lossyScale() const;
    float worldRotation() const;

    Matrix2D localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector2 TransformPoint(Vector2 local) const { return localToWorldMatrix().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return worldToLocalMatrix().Apply(world); }

    // The four corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetLocalCorners() const;
    std::array<Vector2, 4> GetWorldCorners() const;

    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };
    // Sets sizeDelta so that the size along `axis` becomes `size`, anchors unchanged.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rectangle `inset` from it with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle in the parent's local space (a point at the origin for a root).
    Rect parentRect() const;
    // The canvas whose rectangle the screen drives (a root canvas on this node), or nullptr.
    Canvas* screenCanvas() const;

    // Placement of one rectangle in world space, computed top-down for whole subtrees at once.
    struct Frame {
        Matrix2D world;  // local → world
        Rect rect;       // in local space
    };
    // This node's frame given its parent's frame (ignored for a screen-driven canvas).
    Frame ComputeFrame(const Frame& parentFrame) const;
    // This node's frame, walking up from the root.
    Frame ComputeFrame() const;

private:
    friend class Canvas;
    friend class Node;
    friend const Canvas* CanvasOnNode(const Node& node);
    Vector2 AnchorReference(const Rect& parent) const;
    Vector2 SizeIn(const Rect& parent) const;
    Rect parentRectAndSize() const;

    Canvas* _canvas = nullptr;  // the first live Canvas on this node, kept by Node::Attach and Detach
};

}  // namespace Engine
