// Scroll views: content dragged inside a viewport with inertia and elastic edges; paged scrolling.
#pragma once

#include "platform/scene/Input.h"
#include "platform/scene/Listeners.h"
#include "platform/scene/RectTransform.h"

namespace Engine {

// Moves `content` inside `viewport` (its own rectangle when none) by dragging and the mouse wheel.
// Normalised position: (0, 0) shows the content's bottom-left, (1, 1) its top-right, so a vertical list is
// at its top at verticalNormalizedPosition 1. Inertia and the elastic return run in LateUpdate on the frame
// time: after a drag the content glides on, slowing by decelerationRate per second.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back roughly
    bool inertia = true;
    float decelerationRate = 0.135f;    // velocity kept after one second
    float scrollSensitivity = 20;       // pixels per wheel step
    Listeners<Vector2> onValueChanged;  // the normalised position, whenever it changed in a frame

    ScrollRect() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollRect>(*this); }

    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 value) { _velocity = value; }
    void StopMovement() { _velocity = {0, 0}; }
    bool dragging() const { return _dragging; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    // The viewport's rectangle holder (viewport, or this node's rectangle).
    RectTransform& viewRect() const;
    // The content's bounds in the viewport's local space.
    Rect ContentBounds() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void LateUpdate() override;
    void SetNormalized(int axis, float value);
    float Normalized(int axis) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Vector2 _prevPosition;
    bool _hasPrev = false;
};

// Horizontal pages snapping to an item, on a ScrollRect on the same node whose content holds one page per
// item. When a drag ends, onDragEnded runs and the view settles on the nearest page (a fast flick moves one
// page on); onItemSelected reports the page it settles on; onPositionUpdate reports the horizontal
// normalised position whenever it changes. With verticalDrag the content also follows the pointer up and
// down, unclamped, and stays where the drag left it: the owner decides (a swipe that closes a gallery).
class PagedScrollView final : public Component,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler {
public:
    int itemCount = 0;  // pages
    float snapDuration = 0.25f;
    float flickVelocity = 600;  // pixels per second that turn one page on
    bool verticalDrag = false;
    Listeners<int> onItemSelected;
    Listeners<float> onPositionUpdate;
    Listeners<> onDragEnded;

    PagedScrollView() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PagedScrollView>(*this); }

    int currentIndex() const { return _index; }
    // Moves to page `index` (clamped), over snapDuration or at once.
    void ScrollTo(int index, bool animate = true);
    // Position of page `index`: index / (itemCount − 1), or 0 for fewer than two pages.
    float PagePosition(int index) const;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    ScrollRect* Scroll() const;

    bool _dragging = false;
    float _pointerStartY = 0;
    float _contentStartY = 0;

    int _index = 0;
    bool _snapping = false;
    float _snapFrom = 0;
    float _snapTo = 0;
    float _snapElapsed = 0;
    float _lastReported = -1;
};

}  // namespace Engine
