// Automatic layout: layout elements, horizontal/vertical/grid groups, content-size fitters.
#pragma once

#include <cstdint>

#include "platform/scene/Math.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectTransform.h"

namespace Engine {

namespace detail {
// A running 64-bit digest of what a layout pass reads and writes, so an unchanged layout is skipped.
class LayoutDigest {
public:
    void Add(uint64_t value) {
        _value = (_value ^ value) * 0x9E3779B97F4A7C15ULL;
        _value ^= _value >> 29;
    }
    void Add(float value);
    void Add(Vector2 value) {
        Add(value.x);
        Add(value.y);
    }
    uint64_t value() const { return _value == 0 ? 1 : _value; }  // 0 stands for "never laid out"

private:
    uint64_t _value = 0xCBF29CE484222325ULL;
};
}  // namespace detail

// Where content sits in its box (text alignment, a layout group's child alignment).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// What a component reports about the size it wants. -1 means "no opinion" (another element decides).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    // The element with the highest priority on a node wins for each value it has an opinion on.
    virtual int layoutPriority() const { return 0; }
};

// Explicit layout values for a node, overriding what its graphics report; ignoreLayout takes the node out
// of its parent's layout group.
class LayoutElement final : public Component, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidthValue = -1;
    float minHeightValue = -1;
    float preferredWidthValue = -1;
    float preferredHeightValue = -1;
    float flexibleWidthValue = -1;
    float flexibleHeightValue = -1;
    int priority = 1;

    LayoutElement() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LayoutElement>(*this); }
    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};

// Insets inside a layout group, in layout units.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Base of the layout groups: places the active children of its node (those without ignoreLayout).
// Layout runs at the end of every frame in which something it reads changed (the group's settings and
// rectangle, its children, their activation, layout values and placement), and at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public Component, public ILayoutElement {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return _min.x; }
    float preferredWidth() const override { return _preferred.x; }
    float flexibleWidth() const override { return _flexible.x; }
    float minHeight() const override { return _min.y; }
    float preferredHeight() const override { return _preferred.y; }
    float flexibleHeight() const override { return _flexible.y; }

    // The layout passes, run by the rebuilder: sizes bottom-up then placement top-down, width before height.
    virtual void CalculateHorizontal() = 0;
    virtual void CalculateVertical() = 0;
    virtual void SetHorizontal() = 0;
    virtual void SetVertical() = 0;

    // A digest of the group's settings, its rectangle and its layout children's values and placement.
    uint64_t LayoutInputsDigest() const;

protected:
    // The group's own settings, for LayoutInputsDigest.
    virtual void DigestSettings(detail::LayoutDigest& digest) const = 0;
    std::vector<RectTransform*> LayoutChildren() const;
    // Places `child` along one axis: anchors to the top-left, position `pos` from the start edge, `size`.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    // Where content of `requiredSpace` starts along an axis given the alignment.
    float StartOffset(int axis, float requiredSpace) const;
    float AlignmentOnAxis(int axis) const;
    void SetTotals(int axis, float min, float preferred, float flexible);

    Vector2 _min, _preferred, _flexible;

private:
    friend class Scene;
    uint64_t _laidOutDigest = 0;  // LayoutInputsDigest after the last layout; 0 for none
};

// A row (horizontal) or column (vertical) with spacing.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;  // set the children's sizes from their layout values
    bool childControlHeight = true;
    bool reverseArrangement = false;

    void CalculateHorizontal() override { CalcAlongAxis(0); }
    void CalculateVertical() override { CalcAlongAxis(1); }
    void SetHorizontal() override { SetChildrenAlongAxis(0); }
    void SetVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    void DigestSettings(detail::LayoutDigest& digest) const override;
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

private:
    bool _vertical;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<HorizontalLayoutGroup>(*this);
    }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
};

// Cells of one size in rows and columns.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };  // fill rows first, or columns first
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    GridLayoutGroup() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GridLayoutGroup>(*this); }
    void CalculateHorizontal() override;
    void CalculateVertical() override;
    void SetHorizontal() override { SetCellsAlongAxis(0); }
    void SetVertical() override { SetCellsAlongAxis(1); }

protected:
    void DigestSettings(detail::LayoutDigest& digest) const override;

private:
    void SetCellsAlongAxis(int axis);
};

// Resizes its own rectangle to the layout size of its content (a list growing with its items).
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ContentSizeFitter() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ContentSizeFitter>(*this); }
    void SetLayout(int axis);
    // A digest of the fit modes, the node's layout values and its rectangle.
    uint64_t LayoutInputsDigest() const;

private:
    friend class Scene;
    uint64_t _laidOutDigest = 0;  // LayoutInputsDigest after the last layout; 0 for none
};

namespace detail {
// The layout values of a node in one pass over its components, as LayoutUtility gives them one by one.
struct LayoutValues {
    Vector2 min, preferred, flexible;
};
LayoutValues LayoutValuesOf(const RectTransform& rect);
}  // namespace detail

namespace LayoutUtility {
// The layout values of a node: the highest-priority opinion among its ILayoutElement components
// (at least 0; preferred is at least min).
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Lays out the subtree of `root` now ("rebuild layout now"): every layout group and content-size fitter
// in it, sizes bottom-up and placement top-down, widths before heights.
void ForceRebuildLayoutImmediate(RectTransform& root);
}  // namespace LayoutRebuilder

}  // namespace Engine
