// Nodes and components: hierarchy, activation, look-ups.
#include "platform/scene/Node.h"

#include <algorithm>
#include <atomic>

#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Layout.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Text.h"

namespace Engine {

// The counter starts at 1, which leaves 0 free to mean "no object". Relaxed ordering is enough
// because callers need only distinct numbers, not any ordering of other memory.
uint32_t NextObjectId() {
    static std::atomic<uint32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// --- Component ---

Component::Component() : _id(NextObjectId()) {}

// Only the enabled flag is taken over. The node pointer, traits, hook flags and lifetime start
// from their defaults, so the copy can go through Attach like a newly built component.
Component::Component(const Component& other) : _id(NextObjectId()), _enabled(other._enabled) {}

Component::~Component() = default;

// Dereferences the node, so it is valid only once Attach has run; in a component's constructor
// there is no node yet.
Scene& Component::scene() const {
    return _node->scene();
}

RectTransform& Component::rectTransform() const {
    return _node->transform();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // Without a node the flag is just stored, to be read once the component is attached. A
    // destroyed component also keeps the new flag but gets no further activation change.
    if (_node == nullptr || _destroyed) return;
    if (value) {
        scene().Activate(*this);
    } else {
        scene().Deactivate(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyed && _node != nullptr && _node->_activeInHierarchy &&
           !_node->_destroyPending;
}

void Component::Destroy() {
    if (_node != nullptr && !_destroyed) scene().DestroyComponent(*this);
}

std::unique_ptr<Component> Component::Clone() const {
    throw std::logic_error(std::string("Component type ") + typeid(*this).name() + " cannot be cloned");
}

// --- CallbackScope ---

CallbackScope::CallbackScope(Node& node) : _node(node) {
    // Enter and leave have to pair up one for one, as LeaveCallback is not told which node it
    // ends. Keeping the scope a local variable ensures that, also when the hook throws.
    _node.scene().EnterCallback(_node);
}

CallbackScope::~CallbackScope() {
    _node.scene().LeaveCallback();
}

// --- CloneMap ---

Node* CloneMap::Map(Node* original) const {
    if (original == nullptr) return nullptr;
    auto it = _nodes.find(original);
    return it != _nodes.end() ? it->second : original;
}

Component* CloneMap::Map(Component* original) const {
    if (original == nullptr) return nullptr;
    auto it = _components.find(original);
    return it != _components.end() ? it->second : original;
}

// --- Node ---

Node::Node(Scene& scene, std::string nodeName)
    : name(std::move(nodeName)), _scene(&scene), _id(NextObjectId()) {}

// Cleared by hand because members are destroyed in reverse order of declaration, which would free
// _components before _children.
Node::~Node() {
    // Children first, so a component never outlives the node it points at.
    _children.clear();
    _components.clear();
}

// Puts a component on the node in a fixed order: checks, back pointer, traits, ownership,
// registration, cached pointers, activation. Both checks come first, so a refused component is
// freed with the argument and the node is unchanged.
void Node::Attach(std::unique_ptr<Component> component) {
    if (_destroyPending) throw std::logic_error("AddComponent on a destroyed node '" + name + "'");
    if (dynamic_cast<RectTransform*>(component.get()) != nullptr && _transform != nullptr) {
        throw std::logic_error("Node '" + name + "' already has its RectTransform");
    }
    Component* c = component.get();
    c->_node = this;
    // These casts also match subclasses, and one component can collect several bits. They run once
    // here so that walks can test a bit instead of casting.
    if (dynamic_cast<Graphic*>(c) != nullptr) c->_traits |= kTraitGraphic;
    if (dynamic_cast<Canvas*>(c) != nullptr) c->_traits |= kTraitCanvas;
    if (dynamic_cast<CanvasGroup*>(c) != nullptr) c->_traits |= kTraitCanvasGroup;
    if (dynamic_cast<RectMask2D*>(c) != nullptr) c->_traits |= kTraitClip;
    if (dynamic_cast<GraphicRaycaster*>(c) != nullptr) c->_traits |= kTraitRaycaster;
    if (dynamic_cast<LayoutGroup*>(c) != nullptr) c->_traits |= kTraitLayoutGroup;
    if (dynamic_cast<ContentSizeFitter*>(c) != nullptr) c->_traits |= kTraitSizeFitter;
    if (dynamic_cast<Mask*>(c) != nullptr) c->_traits |= kTraitMask;
    c->_layoutElement = dynamic_cast<const ILayoutElement*>(c);
    if (c->_layoutElement != nullptr) c->_traits |= kTraitLayoutElement;
    // Most components of a screen are pictures and rectangles without hooks: keep them out of the
    // per-frame lists. Exact types only, so a game's subclass keeps its hooks.
    const std::type_info& type = typeid(*c);
    if (type == typeid(RectTransform) || type == typeid(Image) || type == typeid(RawImage) ||
        type == typeid(Text) || type == typeid(Canvas) || type == typeid(CanvasGroup) ||
        type == typeid(GraphicRaycaster) || type == typeid(RectMask2D) || type == typeid(Mask) ||
        type == typeid(LayoutElement) || type == typeid(HorizontalLayoutGroup) ||
        type == typeid(VerticalLayoutGroup) || type == typeid(GridLayoutGroup) ||
        type == typeid(ContentSizeFitter)) {
        c->_traits |= kTraitNoHooks;
    }
    // Ownership moves to the list before any hook can run, so a component looking itself up with
    // GetComponent from Awake finds itself. From here on only the raw pointer c is usable; the
    // argument is empty.
    _components.push_back(std::move(component));
    _scene->Register(*c);
    if (auto* rt = dynamic_cast<RectTransform*>(c)) _transform = rt;
    // The first canvas on the node wins; a second one leaves the cache alone until Detach drops
    // the first. This reads _transform unchecked and so relies on the RectTransform being the
    // node's first component.
    if (auto* canvas = dynamic_cast<Canvas*>(c); canvas != nullptr && _transform->_canvas == nullptr) {
        _transform->_canvas = canvas;
    }
    // Must stay last: hooks may run inside this call and expect the traits, _transform and the
    // canvas cache to be set.
    _scene->Activate(*c);
}

void Node::Detach(const Component& component) {
    if (_transform == nullptr || _transform->_canvas != &component) return;
    // Another canvas on the node takes over; without one the node sorts with its parent again.
    _transform->_canvas = nullptr;
    for (const auto& c : _components) {
        // The component being removed is still in the list at this point, so it has to be skipped
        // or it would be picked as its own successor.
        if (c.get() == &component || c->_destroyed) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
            _transform->_canvas = canvas;
            break;
        }
    }
}

void Node::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    // A root counts as having an active parent. Under an inactive parent only _activeSelf changes:
    // the combined state stays false, PropagateActive returns early, and the choice takes effect
    // when the parent is shown.
    PropagateActive(_parent == nullptr || _parent->_activeInHierarchy);
}

void Node::PropagateActive(bool parentActive) {
    const bool active = parentActive && _activeSelf;
    // An unchanged state ends the walk for the whole subtree, since the children's states depend
    // on this node only through this flag. A child switched off itself therefore gets no hooks
    // when its parent is toggled.
    if (active == _activeInHierarchy) return;
    // Set before the hooks run, so isActiveAndEnabled and look-ups made inside them already see
    // the new state.
    _activeInHierarchy = active;
    // Snapshots: a hook may add or destroy components and children.
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (const auto& c : _components) components.push_back(c.get());
    for (Component* c : components) {
        if (_activeInHierarchy != active) return;  // a hook flipped it back
        // The snapshot pointer may dangle after an earlier hook, so it is only compared with the
        // owned ones; c is dereferenced after it was found.
        const bool present = std::any_of(_components.begin(), _components.end(),
                                         [c](const auto& owned) { return owned.get() == c; });
        if (!present || c->_destroyed) continue;
        if (active) {
            _scene->Activate(*c);
        } else {
            _scene->Deactivate(*c);
        }
    }
    std::vector<Node*> children;
    children.reserve(_children.size());
    for (const auto& c : _children) children.push_back(c.get());
    for (Node* child : children) {
        const bool present = std::any_of(_children.begin(), _children.end(),
                                         [child](const auto& owned) { return owned.get() == child; });
        // Passes the current member instead of the local `active`, because a child's hook may have
        // toggled this node meanwhile. Children that already match return at once.
        if (present) child->PropagateActive(_activeInHierarchy);
    }
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent != nullptr) {
        if (&newParent->scene() != _scene)
            throw std::invalid_argument("SetParent: the parent is in another scene");
        // IsChildOf counts the node itself, so this also refuses making a node its own parent. A
        // cycle would make the walks up the parent chain endless.
        if (newParent->IsChildOf(*this)) {
            throw std::invalid_argument("SetParent: '" + newParent->name + "' is inside '" + name + "'");
        }
        if (newParent->_destroyPending)
            throw std::invalid_argument("SetParent: the parent is being destroyed");
    }
    // Has to be read before the move, while the old parent chain still defines it.
    const Matrix2D world = worldPositionStays ? _transform->localToWorldMatrix() : Matrix2D{};

    auto& from = _parent != nullptr ? _parent->_children : _scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& n) { return n.get() == this; });
    // Held locally while the emptied slot is erased; erasing the slot with the pointer still in it
    // would free this node.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    auto& to = newParent != nullptr ? newParent->_children : _scene->_roots;
    to.push_back(std::move(self));
    _parent = newParent;

    if (worldPositionStays && _transform->screenCanvas() == nullptr) {
        const Matrix2D parentWorld =
            newParent != nullptr ? newParent->_transform->localToWorldMatrix() : Matrix2D::Identity();
        // Solves parentWorld * local = world. With a parent at x = 100 and scale 2, and a node at
        // world x = 300 and scale 1, the local x is (300 - 100) / 2 = 100 and the local scale 0.5.
        const Matrix2D local = parentWorld.Inverse() * world;
        _transform->localRotation = local.RotationDegrees();
        _transform->localScale = local.ScaleX();
        _transform->SetLocalPosition({local.tx, local.ty});
    }
    // Runs after _parent is set, so hooks see the new place. Moving between two active parents
    // changes no state and calls no hooks.
    PropagateActive(newParent == nullptr || newParent->_activeInHierarchy);
}

Node& Node::child(int index) const {
    if (index < 0 || index >= int(_children.size())) {
        throw std::out_of_range("Node '" + name + "' has no child " + std::to_string(index));
    }
    return *_children[size_t(index)];
}

int Node::siblingIndex() const {
    const auto& list = _parent != nullptr ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return int(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto& list = _parent != nullptr ? _parent->_children : _scene->_roots;
    const int current = siblingIndex();
    // The list contains this node, so it has at least one entry and the upper bound is never below
    // 0.
    const int target = std::clamp(index, 0, int(list.size()) - 1);
    if (current == target) return;
    std::unique_ptr<Node> self = std::move(list[size_t(current)]);
    list.erase(list.begin() + current);
    // The index is the final position, with no correction for the removal: moving A to 2 in A B C
    // D gives B C D after the erase, then B C A D.
    list.insert(list.begin() + target, std::move(self));
}

void Node::SetAsLastSibling() {
    const auto& list = _parent != nullptr ? _parent->_children : _scene->_roots;
    SetSiblingIndex(int(list.size()) - 1);
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = this; n != nullptr; n = n->_parent) {
        if (n == &ancestor) return true;
    }
    return false;
}

std::string Node::Path() const {
    return _parent != nullptr ? _parent->Path() + "/" + name : name;
}

Node* Node::FindChild(std::string_view childName) const {
    for (const auto& c : _children) {
        if (!c->_destroyPending && c->name == childName) return c.get();
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "a//b/" finds the same node as "a/b". A missing part sets
        // current to nullptr, which ends the loop.
        if (!part.empty()) current = current->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // Still being at this node means the path had no real part, as with "" or "/"; that counts as
    // not found.
    return const_cast<Node*>(current == this ? nullptr : current);
}

Node* Node::FindInDescendants(std::string_view descendantName) const {
    for (const auto& c : _children) {
        // Skips the whole subtree of a node awaiting destruction, not just the node.
        if (c->_destroyPending) continue;
        if (c->name == descendantName) return c.get();
        // A match deep inside an earlier child wins over a direct child that comes later in the
        // list.
        if (Node* found = c->FindInDescendants(descendantName)) return found;
    }
    return nullptr;
}

void Node::Destroy() {
    _scene->Destroy(*this);
}

}  // namespace Engine
