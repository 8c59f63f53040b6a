// Layout groups, content-size fitters and the layout passes.
#include "platform/scene/Layout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "platform/scene/Scene.h"

namespace Engine {

namespace {

// Measures and places rectangles for automatic layout. The size wishes of a node's layout elements
// are merged by priority into minimum, preferred and flexible sizes; groups combine those of their
// children into totals and then share out their own rectangle, while fitters resize their own
// rectangle to such sizes. Horizontal and vertical groups place children from the stored totals,
// so each axis must be calculated before it is placed, and a grid's height depends on its width,
// so the horizontal axis goes first. Digests condense the inputs of a layout into one number for
// comparison.
enum class Property { Min, Preferred, Flexible };

// Takes the value of the highest-priority element that has one, the largest among equals, or the
// fallback when none has. With 80 at priority 0 and 50 and 60 at priority 1, the result is 60.
float LayoutProperty(const RectTransform& rect, int axis, Property property, float fallback) {
    float value = fallback;
    int priority = std::numeric_limits<int>::min();
    for (const auto& c : rect.node().components()) {
        if ((c->traits() & kTraitLayoutElement) == 0 || !c->isActiveAndEnabled()) continue;
        const ILayoutElement* element = c->layoutElement();
        if (element == nullptr) continue;
        const int p = element->layoutPriority();
        if (p < priority) continue;
        float v;
        switch (property) {
            case Property::Min:
                v = axis == 0 ? element->minWidth() : element->minHeight();
                break;
            case Property::Preferred:
                v = axis == 0 ? element->preferredWidth() : element->preferredHeight();
                break;
            default:
                v = axis == 0 ? element->flexibleWidth() : element->flexibleHeight();
                break;
        }
        // A negative value means no opinion. It is skipped before priority is raised, so it does
        // not hide a lower-priority element that does have a value.
        if (v < 0) continue;
        if (p > priority) {
            value = v;
            priority = p;
        } else {
            value = std::max(value, v);
        }
    }
    return value;
}

// Gives the three sizes a group works with for one child. Under the group's control they come from
// the child's layout elements; otherwise the child's present size is both minimum and preferred,
// and it does not stretch by itself.
void ChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                float& preferred, float& flexible) {
    if (!controlSize) {
        min = At(child.sizeDelta, axis);
        preferred = min;
        flexible = 0;
    } else {
        const detail::LayoutValues values = detail::LayoutValuesOf(child);
        min = At(values.min, axis);
        preferred = At(values.preferred, axis);
        flexible = At(values.flexible, axis);
    }
    // Forced expansion gives a child at least one share of spare space; a child asking for 2 keeps
    // its 2.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// The node's LayoutElement (the first one, as GetComponent finds it) asks to be left out of its group.
bool IgnoresLayout(const Node& node) {
    for (const auto& c : node.components()) {
        if ((c->traits() & kTraitLayoutElement) == 0 || c->destroyed() || typeid(*c) != typeid(LayoutElement))
            continue;
        // The first LayoutElement decides alone: if it is disabled the child takes part, and a
        // later one is not consulted.
        return c->isActiveAndEnabled() && static_cast<const LayoutElement&>(*c).ignoreLayout;
    }
    return false;
}

// Used both for placing children and for the digest, so the two agree on which children count.
bool IsLayoutChild(const Node& child) {
    return !child.destroyed() && child.activeInHierarchy() && !IgnoresLayout(child);
}

// Everything a layout pass reads from or writes to one rectangle.
void DigestPlacement(detail::LayoutDigest& digest, const RectTransform& rect) {
    digest.Add(rect.anchorMin);
    digest.Add(rect.anchorMax);
    digest.Add(rect.pivot);
    digest.Add(rect.anchoredPosition);
    digest.Add(rect.sizeDelta);
}

void DigestValues(detail::LayoutDigest& digest, const detail::LayoutValues& values) {
    digest.Add(values.min);
    digest.Add(values.preferred);
    digest.Add(values.flexible);
}

}  // namespace

namespace detail {

void LayoutDigest::Add(float value) {
    // Hashes the exact bits, so even the smallest change counts, and 0.0 differs from -0.0.
    Add(uint64_t(std::bit_cast<uint32_t>(value)));
}

// Collects in one walk over the components what the LayoutUtility functions look up one property
// at a time.
LayoutValues LayoutValuesOf(const RectTransform& rect) {
    // Per value, the highest-priority element with an opinion wins; equal priorities take the largest.
    float value[6] = {0, 0, 0, 0, 0, 0};
    int priority[6];
    std::fill(std::begin(priority), std::end(priority), std::numeric_limits<int>::min());
    for (const auto& c : rect.node().components()) {
        if ((c->traits() & kTraitLayoutElement) == 0 || !c->isActiveAndEnabled()) continue;
        const ILayoutElement* element = c->layoutElement();
        if (element == nullptr) continue;
        const int p = element->layoutPriority();
        const float v[6] = {element->minWidth(),      element->minHeight(),      element->preferredWidth(),
                            element->preferredHeight(), element->flexibleWidth(), element->flexibleHeight()};
        for (int i = 0; i < 6; ++i) {
            // Each of the six values has its own priority, so an element that sets only a
            // preferred width can win that and leave the minimum width to another.
            if (v[i] < 0 || p < priority[i]) continue;
            if (p > priority[i]) {
                value[i] = v[i];
                priority[i] = p;
            } else {
                value[i] = std::max(value[i], v[i]);
            }
        }
    }
    LayoutValues out;
    out.min = {std::max(0.0f, value[0]), std::max(0.0f, value[1])};
    // Preferred never falls below minimum: a minimum of 100 with a preferred 60 gives 100.
    // Interpolation between the two in the groups relies on this order.
    out.preferred = {std::max(out.min.x, value[2]), std::max(out.min.y, value[3])};
    out.flexible = {std::max(0.0f, value[4]), std::max(0.0f, value[5])};
    return out;
}

}  // namespace detail

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis) {
    return std::max(0.0f, LayoutProperty(rect, axis, Property::Min, 0));
}
float GetPreferredSize(const RectTransform& rect, int axis) {
    // Raised to the minimum, the same rule as in LayoutValuesOf.
    return std::max(GetMinSize(rect, axis), LayoutProperty(rect, axis, Property::Preferred, 0));
}
float GetFlexibleSize(const RectTransform& rect, int axis) {
    return std::max(0.0f, LayoutProperty(rect, axis, Property::Flexible, 0));
}
}  // namespace LayoutUtility

// --- LayoutGroup ---

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> result;
    for (const auto& child : node().children()) {
        if (IsLayoutChild(*child)) result.push_back(&child->transform());
    }
    return result;
}

uint64_t LayoutGroup::LayoutInputsDigest() const {
    detail::LayoutDigest digest;
    DigestSettings(digest);
    digest.Add(padding.left);
    digest.Add(padding.right);
    digest.Add(padding.top);
    digest.Add(padding.bottom);
    digest.Add(uint64_t(childAlignment));
    // The group's own size is an input too, since it decides how much space there is to share.
    digest.Add(rectTransform().rect().size());
    for (const auto& child : node().children()) {
        if (!IsLayoutChild(*child)) continue;
        // The id tells apart two children of equal size and placement when one replaces the other.
        digest.Add(uint64_t(child->id()));
        DigestValues(digest, detail::LayoutValuesOf(child->transform()));
        // Includes what the group itself writes, so a child moved or resized by other code also
        // changes the input.
        DigestPlacement(digest, child->transform());
    }
    return digest.value();
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Vertical positions are measured down from the top edge, although y points up elsewhere.
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                        size);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The alignment values form rows of three: the remainder picks the column and the quotient the
    // row, each giving 0, 0.5 or 1. Value 5 gives 1 horizontally and 0.5 vertically.
    const int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float paddingSum = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float available = At(rectTransform().rect().size(), axis);
    // For a width of 200, padding of 10 on both sides and 100 required, the surplus is 80, so
    // centred content starts at 10 + 40 = 50. A negative surplus moves centred or end-aligned
    // content back past the padding.
    const float surplus = available - (requiredSpaceWithoutPadding + paddingSum);
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    At(_min, axis) = min;
    At(_preferred, axis) = preferred;
    At(_flexible, axis) = flexible;
}

// --- Horizontal / vertical ---

void HorizontalOrVerticalLayoutGroup::DigestSettings(detail::LayoutDigest& digest) const {
    digest.Add(spacing);
    // Each flag has its own bit, so different combinations give different numbers.
    digest.Add(uint64_t(childForceExpandWidth) | uint64_t(childForceExpandHeight) << 1 |
               uint64_t(childControlWidth) << 2 | uint64_t(childControlHeight) << 3 |
               uint64_t(reverseArrangement) << 4 | uint64_t(_vertical) << 5);
}

// Computes the group's own totals for one axis: sums with spacing along the direction of the
// arrangement, the largest child across it. SetChildrenAlongAxis later reads them back.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float paddingSum = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = paddingSum, totalPreferred = paddingSum, totalFlexible = 0;
    // True for the height of a horizontal group and the width of a vertical one.
    const bool alongOtherAxis = _vertical != (axis == 1);
    const auto children = LayoutChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + paddingSum, totalMin);
            totalPreferred = std::max(preferred + paddingSum, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, so the last is taken back. Preferred widths 30 and 50
    // with spacing 10 and padding 5 + 5 give 110 - 10 = 100. Without children no gap was added.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

// Places the children on one axis, using the totals CalcAlongAxis stored for that axis; stale
// totals would share out the wrong amount of space.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = At(rectTransform().rect().size(), axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = _vertical != (axis == 1);
    const float paddingSum = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    auto children = LayoutChildren();
    // Only placement is reversed; the sums and maxima of CalcAlongAxis do not depend on direction.
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        const float inner = size - paddingSum;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // Across the arrangement each child is sized alone. With 180 inside the padding, a
            // minimum of 50 and a preferred 100, it gets 100, or the full 180 if flexible; with
            // only 30 inside it keeps 50 and overflows. Taking the maximum with min keeps the
            // upper bound at or above the lower, as std::clamp requires.
            const float required =
                std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = StartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // A child whose size the group does not control keeps it and is aligned inside its
                // cell: 100 wide in a cell of 180, centred, it shifts by 40.
                const float offsetInCell = (required - At(child->sizeDelta, axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, At(child->sizeDelta, axis));
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float totalPreferred = At(_preferred, axis), totalMin = At(_min, axis),
                totalFlexible = At(_flexible, axis);
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible == 0) {
            // Nothing can stretch, so the children are aligned as one block. The total includes
            // padding, which StartOffset adds itself, so it is taken out here.
            pos = StartOffset(axis, totalPreferred - paddingSum);
        } else if (totalFlexible > 0) {
            // Spare space per flexible share. With size 300, preferred total 200 and shares 1 and
            // 3, each share is 25, so the children grow by 25 and 75.
            flexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise this says how far children grow from minimum to
    // preferred: totals 100 and 200 in a size of 150 give 0.5. Below the total minimum it stays 0
    // and the children overflow.
    if (totalMin != totalPreferred)
        minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - At(child->sizeDelta, axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell, At(child->sizeDelta, axis));
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child does not
        // shift those after it.
        pos += childSize + spacing;
    }
}

// --- Grid ---

void GridLayoutGroup::DigestSettings(detail::LayoutDigest& digest) const {
    digest.Add(cellSize);
    digest.Add(spacing);
    // The shifts keep the three small enum values in separate bits.
    digest.Add(uint64_t(startCorner) | uint64_t(startAxis) << 4 | uint64_t(constraint) << 8);
    digest.Add(uint64_t(uint32_t(constraintCount)));
}

void GridLayoutGroup::CalculateHorizontal() {
    const int count = int(LayoutChildren().size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps rounding error from lifting an exact quotient to the next
        // column: 6 children in 3 rows give 2, while 7 give 3.
        minColumns = preferredColumns =
            int(std::ceil(float(count) / float(std::max(1, constraintCount)) - 0.001f));
    } else {
        // An unconstrained grid can wrap down to a single column but prefers a nearly square
        // shape: 10 children ask for 4 columns.
        minColumns = 1;
        preferredColumns = int(std::ceil(std::sqrt(float(count))));
    }
    const float paddingSum = padding.left + padding.right;
    // n columns have n - 1 gaps: 3 cells of 100 with spacing 10 take 330 - 10 = 320 plus padding.
    // The -1 means no opinion on flexible size.
    SetTotals(0, paddingSum + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
              paddingSum + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x, -1);
}

void GridLayoutGroup::CalculateVertical() {
    const int count = int(LayoutChildren().size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = int(std::ceil(float(count) / float(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = std::max(1, constraintCount);
    } else {
        // Reads the actual width, so the horizontal pass must already have set it.
        const float width = rectTransform().rect().width;
        // Adding one spacing makes up for the last column having no gap: 320 inside the padding,
        // with cells of 100 and spacing 10, gives 330 / 110 = 3 columns. The 0.001 keeps rounding
        // error from losing a column that fits exactly.
        const int cellCountX =
            std::max(1, int(std::floor((width - padding.left - padding.right + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
        minRows = int(std::ceil(float(count) / float(cellCountX)));
    }
    const float space = padding.top + padding.bottom + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    // Minimum and preferred are equal, because the row count is already settled by this point.
    SetTotals(1, space, space, -1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto children = LayoutChildren();
    const int count = int(children.size());
    if (axis == 0) {
        // Sizes first; positions are set with the vertical pass, when every width is known.
        for (RectTransform* child : children) {
            // With both anchors at the parent's top-left corner, sizeDelta is the size itself and
            // does not follow the parent.
            child->anchorMin = {0, 1};
            child->anchorMax = {0, 1};
            child->sizeDelta = cellSize;
        }
        return;
    }
    // The clamps below need an upper bound of at least 1, which an empty grid would not give.
    if (count == 0) return;
    const Vector2 size = rectTransform().rect().size();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        // Rounds up to hold a partial last row: 7 children in 3 columns need 3 rows.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell step of zero or less cannot be divided by, so all children then count as fitting
        // on one line.
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? count
                : std::max(1, int(std::floor((size.x - padding.left - padding.right + spacing.x + 0.001f) /
                                             (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? count
                : std::max(1, int(std::floor((size.y - padding.top - padding.bottom + spacing.y + 0.001f) /
                                             (cellSize.y + spacing.y))));
    }
    // Odd corner values start at the right, and values 2 and 3 start at the bottom.
    const int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only cells in use, so alignment works on the real block: 5 children where 10
        // columns fit make a block 5 wide and 1 high.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, int(std::ceil(float(count) / float(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, int(std::ceil(float(count) / float(cellsPerMainAxis))));
    }
    const Vector2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                           float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            // The start axis is filled first. With 3 cells per line, the child at index 5 lands at
            // x = 2, y = 1 here, and at x = 1, y = 2 when columns are filled first.
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the used columns, so with 3 of them the first child goes to x = 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        // Both axes are set here, in the vertical pass, because the column count needs the final
        // width.
        SetChildAlongAxis(*children[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(x), cellSize.x);
        SetChildAlongAxis(*children[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(y), cellSize.y);
    }
}

// --- ContentSizeFitter ---

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    RectTransform& rt = rectTransform();
    // The size comes from layout elements on this same node, so those that store totals must have
    // calculated them for this axis first.
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                               : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                 size);
}

uint64_t ContentSizeFitter::LayoutInputsDigest() const {
    detail::LayoutDigest digest;
    digest.Add(uint64_t(horizontalFit) | uint64_t(verticalFit) << 4);
    const RectTransform& rt = rectTransform();
    // Uses the merged sizes, so a change to an element that leaves them as they were does not
    // alter this part.
    DigestValues(digest, detail::LayoutValuesOf(rt));
    // The current size is included, so a resize by other code is noticed as well.
    digest.Add(rt.rect().size());
    // Where the fitted rectangle sits does not change its size: a scrolled list's content moves every frame
    // and must not be laid out again for it.
    digest.Add(rt.anchorMin);
    digest.Add(rt.anchorMax);
    digest.Add(rt.pivot);
    digest.Add(rt.sizeDelta);
    return digest.value();
}

// --- passes ---

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // The scene runs the passes; this call only hands it the node to start from.
    root.scene().RebuildLayouts(&root.node());
}

}  // namespace Engine
