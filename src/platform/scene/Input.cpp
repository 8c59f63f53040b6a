// Input dispatch: raycasts through canvases, press/click/drag state per pointer, text and keys.
#include "platform/scene/Input.h"

#include <algorithm>

#include "platform/scene/Graphic.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneWalk.h"

namespace Engine {

namespace {

// Turns pointer, text and key input into handler calls on scene nodes. A position is hit-tested by
// walking the canvases, and the press found there is kept as a record per pointer id that later
// moves and the release continue, so PointerMove and PointerUp do nothing without an earlier
// PointerDown. Pointer handlers work on a local copy of that record, listed in _dispatching while
// they run, so Forget and Reset can still change it. Text and keys skip hit-testing and go to the
// one selected node.
struct RaycastWalk {
    Vector2 point;
    std::vector<RaycastHit>& hits;

    void Visit(const Node& node, const detail::WalkState& parent, bool isRoot) {
        // The walk stops at a batch root other than its own, because RaycastAll starts a separate
        // walk at each collected batch.
        if (!isRoot && detail::IsBatchRoot(node)) return;
        detail::WalkState state;
        if (!detail::Enter(node, parent, state)) return;
        // A failed test skips only this node's graphics; the children are still visited and judged
        // by their own state.
        if (state.raycast() && (!state.hasClip || state.clip.Contains(point))) {
            bool localKnown = false;
            Vector2 local;
            for (const auto& c : node.components()) {
                if ((c->traits() & kTraitGraphic) == 0 || !c->isActiveAndEnabled()) continue;
                const auto& graphic = static_cast<const Graphic&>(*c);
                if (!graphic.raycastTarget) continue;
                // The inverse is computed at most once per node, and only when a graphic there can
                // be hit.
                if (!localKnown) {
                    local = state.frame.world.Inverse().Apply(point);
                    localKnown = true;
                }
                if (graphic.Raycast(local, state.frame.rect)) {
                    hits.push_back({const_cast<Graphic*>(&graphic), const_cast<Node*>(&node)});
                    // A node yields one hit at most, however many graphics it has.
                    break;
                }
            }
        }
        // Children come after their parent and in sibling order, so whatever lies on top is
        // appended last.
        for (const auto& child : node.children()) Visit(*child, state, false);
    }
};

}  // namespace

InputSystem::InputSystem(Scene& scene) : _scene(scene) {}

std::vector<RaycastHit> InputSystem::RaycastAll(Vector2 position) const {
    std::vector<RaycastHit> hits;
    RaycastWalk walk{position, hits};
    for (const detail::Batch& batch : detail::CollectBatches(_scene)) {
        walk.Visit(*batch.root, detail::StateAbove(*batch.root), true);
    }
    // Parent, child A, child B becomes B, A, parent, which lets RaycastTop take the front.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Node* InputSystem::RaycastTop(Vector2 position) const {
    const auto hits = RaycastAll(position);
    return hits.empty() ? nullptr : hits.front().node;
}

void InputSystem::PointerDown(Vector2 position, int pointerId) {
    if (!enabled) return;
    // Dispatch on a local copy: handlers may feed input again or reset it.
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    Node* hit = RaycastTop(position);
    data.pointerCurrentRaycast = hit;
    data.rawPointerPress = hit;
    // Must exist before the first handler runs: from here on a destroyed node is nulled in data
    // and a Reset is noticed.
    Dispatching guard(*this, data);

    // Pressing elsewhere moves the selection (an input field loses focus).
    Node* selectable = ExecuteEvents::GetEventHandler<ITextInputHandler>(hit);
    // A press on empty space finds no handler, so it clears the selection.
    if (selectable != _selected) SetSelected(selectable);

    Node* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Read from data, not from hit: Forget nulls the field if a handler destroyed the node, while
    // the local pointer would dangle.
    Node* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast);
    // Without a down handler the click handler takes the press, so it still receives OnPointerUp.
    data.pointerPress = pressed != nullptr && !pressed->destroyed() ? pressed : click;
    data.pointerClick = click;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(data.pointerCurrentRaycast);
    // Runs before any movement, so the handler can switch off useDragThreshold for the drag that
    // may follow.
    if (data.pointerDrag != nullptr) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            *data.pointerDrag,
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
    // Storing after a Reset would bring back the press that Reset dropped.
    if (!guard.reset) _pointers[pointerId] = data;
}

void InputSystem::PointerMove(Vector2 position, int pointerId) {
    if (!enabled) return;
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;  // hover is not tracked
    // A copy, because handlers may change _pointers and invalidate the iterator.
    PointerEventData data = it->second;
    data.delta = position - data.position;
    data.position = position;
    Dispatching guard(*this, data);
    ProcessDrag(data);
    if (!guard.reset) _pointers[pointerId] = data;
}

// Begins the drag once the pointer has moved far enough, then sends OnDrag; the event that begins
// it sends both. With a threshold of 10, a press at x = 100 ignores a move to 106 and starts
// dragging at 110.
void InputSystem::ProcessDrag(PointerEventData& data) {
    if (data.pointerDrag == nullptr) return;
    if (!data.dragging) {
        const float moved = Vector2::Distance(data.position, data.pressPosition);
        if (data.useDragThreshold && moved < dragThreshold) return;
        data.dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(*data.pointerDrag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The press turns into a drag: whatever took the press is released and will not be clicked.
        if (data.pointerPress != nullptr && data.pointerPress != data.pointerDrag) {
            Node* press = data.pointerPress;
            // Cleared before the call so that PointerUp does not release the same node again.
            data.pointerPress = nullptr;
            ExecuteEvents::Execute<IPointerUpHandler>(*press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        }
        // When one node takes both press and drag, it keeps the press until the release but gets
        // no click.
        data.eligibleForClick = false;
        // The handlers above may have destroyed the drag node, in which case Forget has nulled the
        // field.
        if (data.pointerDrag == nullptr) return;
    }
    ExecuteEvents::Execute<IDragHandler>(*data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void InputSystem::PointerUp(Vector2 position, int pointerId) {
    if (!enabled) return;
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    PointerEventData data = it->second;
    // Erased before dispatch, so a new press fed by a handler under the same id survives.
    _pointers.erase(it);
    data.delta = position - data.position;
    data.position = position;
    Dispatching guard(*this, data);
    // A release at a new position counts as a last move, so it can even start a drag that ends
    // below.
    if (data.pointerDrag != nullptr && data.delta.Length() > 0) ProcessDrag(data);
    Node* hit = RaycastTop(position);
    data.pointerCurrentRaycast = hit;

    if (data.pointerPress != nullptr) {
        ExecuteEvents::Execute<IPointerUpHandler>(*data.pointerPress,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    Node* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast);
    // Handlers are compared, not hit nodes: pressing a button's label and releasing on its
    // background still clicks.
    if (data.eligibleForClick && data.pointerClick != nullptr && data.pointerClick == click) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            *click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging && data.pointerDrag != nullptr) {
        ExecuteEvents::Execute<IEndDragHandler>(*data.pointerDrag,
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

void InputSystem::Scroll(Vector2 position, Vector2 delta) {
    if (!enabled) return;
    PointerEventData data;
    data.position = position;
    data.scrollDelta = delta;
    Node* hit = RaycastTop(position);
    data.pointerCurrentRaycast = hit;
    Dispatching guard(*this, data);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void InputSystem::TextInput(std::string_view utf8) {
    if (!enabled || _selected == nullptr) return;
    ExecuteEvents::Execute<ITextInputHandler>(*_selected, [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void InputSystem::KeyDown(Key key) {
    if (!enabled || _selected == nullptr) return;
    ExecuteEvents::Execute<ITextInputHandler>(*_selected, [&](ITextInputHandler& h) { h.OnKey(key); });
}

void InputSystem::Click(Vector2 position, int pointerId) {
    PointerDown(position, pointerId);
    PointerUp(position, pointerId);
}

void InputSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    PointerDown(from, pointerId);
    // At least one move is sent. From x = 0 to 100 in 5 steps, the moves go to 20, 40, 60, 80 and
    // 100.
    const int n = std::max(1, steps);
    for (int i = 1; i <= n; ++i) PointerMove(Vector2::Lerp(from, to, float(i) / float(n)), pointerId);
    PointerUp(to, pointerId);
}

void InputSystem::ClickNode(const Node& node) {
    const auto corners = node.transform().GetWorldCorners();
    Click((corners[0] + corners[2]) * 0.5f);
}

void InputSystem::SetSelected(Node* node) {
    if (node == _selected) return;
    Node* old = _selected;
    // Changed before the callbacks, so a handler that asks for the selection sees the new one.
    _selected = node;
    if (old != nullptr) {
        ExecuteEvents::Execute<ITextInputHandler>(*old, [](ITextInputHandler& h) { h.OnDeselect(); });
    }
    // OnDeselect may have selected something else or destroyed the node; OnSelect is then skipped.
    if (node != nullptr && _selected == node) {
        ExecuteEvents::Execute<ITextInputHandler>(*node, [](ITextInputHandler& h) { h.OnSelect(); });
    }
}

bool InputSystem::wantsTextInput() const {
    // The lookup climbs to parents, so the comparison rejects a selected node whose own handler is
    // disabled.
    return _selected != nullptr && ExecuteEvents::GetEventHandler<ITextInputHandler>(_selected) == _selected;
}

void InputSystem::Reset() {
    _pointers.clear();
    // No up or end-drag event is sent; running dispatches only learn not to store their record.
    for (Dispatching* d : _dispatching) d->reset = true;
    SetSelected(nullptr);
}

void InputSystem::Forget(const Node& node) {
    auto clear = [&](PointerEventData& data) {
        for (Node** field : {&data.pointerCurrentRaycast, &data.pointerPress, &data.pointerClick,
                             &data.rawPointerPress, &data.pointerDrag}) {
            if (*field == &node) *field = nullptr;
        }
    };
    for (auto& [id, data] : _pointers) clear(data);
    for (Dispatching* d : _dispatching) clear(d->data);
    // Set directly instead of through SetSelected, so no OnDeselect reaches the node being
    // destroyed.
    if (_selected == &node) _selected = nullptr;
}

}  // namespace Engine
