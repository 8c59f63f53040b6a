// Pointer, text and key input: hit-testing against raycast targets and the handler interfaces it calls.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Node.h"

namespace Engine {

class Graphic;
class Scene;

// The state of one pointer (mouse or finger) as handlers see it. Positions are screen pixels, y up.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // since the previous event of this pointer
    Vector2 pressPosition;
    Vector2 scrollDelta;
    Node* pointerCurrentRaycast = nullptr;  // the node of the graphic under the pointer
    Node* pointerPress = nullptr;           // the node that took the press (down or click handler)
    Node* pointerClick = nullptr;           // the click handler found at the press
    Node* rawPointerPress = nullptr;        // the node hit at the press
    Node* pointerDrag = nullptr;            // the node that takes the drag
    bool eligibleForClick = false;          // false once a drag started
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;
    void Use() { used = true; }
};

// Handler interfaces. A component implements those it wants; events go to the first node up from the hit
// node that has a matching component, and to every matching active component on that node.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// A click: the press and the release on the same handler, without a drag between them.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// Keys the window passes on (text itself arrives through TextInput).
enum class Key { Backspace, Delete, Left, Right, Home, End, Enter, Escape, Tab };

// Receives focus, typed text and keys while selected (an input field).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(Key key) = 0;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

namespace ExecuteEvents {
// Calls `call(handler)` on every active, enabled component of `target` implementing Handler, with the node
// marked as inside its own callbacks (so destroying it is deferred); an exception from a handler is logged.
// Returns true when one was called.
template <class Handler, class Call>
bool Execute(Node& target, Call&& call);
// The first node from `start` up that has an active, enabled Handler component, or nullptr.
template <class Handler>
Node* GetEventHandler(Node* start);
// Execute on GetEventHandler<Handler>(start); returns the node that handled it, or nullptr. This is how a
// component passes an event on to its parent ("OnPointerClick" to the parent's handlers).
template <class Handler, class Call>
Node* ExecuteHierarchy(Node* start, Call&& call);
}  // namespace ExecuteEvents

// One hit of a raycast: the graphic and its node, topmost first.
struct RaycastHit {
    Graphic* graphic = nullptr;
    Node* node = nullptr;
};

// The scene's input: the window (or a test) feeds pointer events in screen pixels (y up, origin bottom-left:
// a window flips its y), text and keys. Events are dispatched at once, on the caller's thread (main).
class InputSystem {
public:
    explicit InputSystem(Scene& scene);

    float dragThreshold = 10;  // pixels a pointer moves before a press becomes a drag
    bool enabled = true;       // false: every event is ignored

    void PointerDown(Vector2 position, int pointerId = 0);
    void PointerMove(Vector2 position, int pointerId = 0);
    void PointerUp(Vector2 position, int pointerId = 0);
    // A mouse wheel: `delta` in lines (y up = content moves down).
    void Scroll(Vector2 position, Vector2 delta);
    void TextInput(std::string_view utf8);
    void KeyDown(Key key);

    // Test helpers: a press and release at one point; a press, `steps` moves and a release.
    void Click(Vector2 position, int pointerId = 0);
    void Drag(Vector2 from, Vector2 to, int steps = 5, int pointerId = 0);
    // Clicks the centre of a node's rectangle (what a player's tap on it does, whatever is on top).
    void ClickNode(const Node& node);

    // Every raycast target under the point, topmost first: active, enabled graphics with raycastTarget,
    // inside all their clipping masks, under no CanvasGroup with blocksRaycasts false, on canvases that
    // take input; ordered by canvas sorting (layer, order) then hierarchy order, reversed.
    std::vector<RaycastHit> RaycastAll(Vector2 position) const;
    // The topmost hit's node, or nullptr.
    Node* RaycastTop(Vector2 position) const;

    // The selected node (a focused input field), or nullptr.
    Node* selected() const { return _selected; }
    void SetSelected(Node* node);
    // True while the selection takes text (the window then starts its text input).
    bool wantsTextInput() const;
    // Drops every pointer and the selection (when the window loses focus).
    void Reset();

    // Called by the scene when a node is destroyed.
    void Forget(const Node& node);

private:
    // The event data being dispatched (a local copy), so Forget and Reset reach it too.
    struct Dispatching {
        Dispatching(InputSystem& input, PointerEventData& eventData) : owner(input), data(eventData) {
            owner._dispatching.push_back(this);
        }
        ~Dispatching() { owner._dispatching.pop_back(); }
        Dispatching(const Dispatching&) = delete;
        Dispatching& operator=(const Dispatching&) = delete;
        InputSystem& owner;
        PointerEventData& data;
        bool reset = false;
    };
    void ProcessDrag(PointerEventData& data);

    Scene& _scene;
    std::map<int, PointerEventData> _pointers;
    std::vector<Dispatching*> _dispatching;  // innermost last
    Node* _selected = nullptr;
};

}  // namespace Engine

#include "platform/scene/InputDetail.h"
