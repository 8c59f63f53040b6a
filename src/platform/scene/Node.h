// Scene nodes and the components they carry: hierarchy, activation, lifecycle hooks, look-ups, cloning.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Lifetime.h"

namespace Engine {

class Scene;
class Node;
class ILayoutElement;
class RectTransform;
class CloneMap;

// A fresh id from the one process-wide counter shared by nodes and components (never 0, never reused).
uint32_t NextObjectId();

// Kinds of component the scene's walks look for, worked out once when a component is added.
enum ComponentTrait : uint16_t {
    kTraitGraphic = 1 << 0,
    kTraitCanvas = 1 << 1,
    kTraitCanvasGroup = 1 << 2,
    kTraitClip = 1 << 3,
    kTraitRaycaster = 1 << 4,
    kTraitLayoutGroup = 1 << 5,
    kTraitSizeFitter = 1 << 6,
    kTraitLayoutElement = 1 << 7,
    kTraitNoHooks = 1 << 8,  // an engine type known to have no per-frame hooks (exact type, not derived)
    kTraitMask = 1 << 9,
};

// Behaviour attached to a Node. The node owns its components; a component lives from AddComponent until its
// node or it is destroyed. Hooks run on the main thread, driven by the Scene (itself driven by the
// Scheduler):
//  - Awake: once, when the node is first active after the component was added (for a template or a clone:
//    after the whole tree was built, so fields the factory set are visible);
//  - OnEnable / OnDisable: each time the component becomes active and enabled, or stops being so;
//  - Start: once, before the first Update the component receives;
//  - Update / LateUpdate: every frame while active and enabled (LateUpdate after every Update and the
//  tweens);
//  - FixedUpdate: every fixed step (50 Hz) while active and enabled;
//  - OnDestroy: once, when destroyed (only if Awake ran).
// Read the frame time from scene().deltaTime().
class Component {
public:
    Component();
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    uint32_t id() const { return _id; }
    Node& node() const { return *_node; }
    Scene& scene() const;
    RectTransform& rectTransform() const;

    bool enabled() const { return _enabled; }
    // Switching a component off stops its Update hooks, drawing and input; OnEnable/OnDisable follow.
    void SetEnabled(bool value);
    // Enabled, on a node that is active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    // True once Destroy was asked for (the component may live on until the end of the frame).
    bool destroyed() const { return _destroyed; }
    // Ends when the component is destroyed (at the Destroy call, also when that is deferred): guard the
    // promise continuations, scheduler calls and answers it waits for with lifetime().Guard(fn).
    const Lifetime& lifetime() const { return _lifetime; }
    // ComponentTrait bits.
    uint16_t traits() const { return _traits; }
    // This component as a layout element, or nullptr (worked out once, when added).
    const ILayoutElement* layoutElement() const { return _layoutElement; }
    // Destroys this component (deferred to the end of the frame when its node is inside a callback).
    void Destroy();

    // A copy of this component for Scene::Clone. Components that can be cloned override it (usually
    // `return std::make_unique<T>(*this);`); the default throws std::logic_error naming the type. Runtime
    // listeners are not copied.
    virtual std::unique_ptr<Component> Clone() const;
    // After a clone: points references to nodes or components inside the cloned tree at their copies.
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

protected:
    // Copies the data only: the copy gets a new id and belongs to no node until added.
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;

    Node* _node = nullptr;
    uint32_t _id;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _destroyed = false;
    int _behaviourIndex = -1;  // slot in the scene's hook list once awoken
    uint16_t _traits = 0;
    const ILayoutElement* _layoutElement = nullptr;
    Lifetime _lifetime;
};

// Marks a node as inside one of its own callbacks for its lifetime: destroying the node (or an ancestor)
// meanwhile is deferred to the end of the frame. Dispatchers (hooks, input, listeners) put one around
// every call into a component.
class CallbackScope {
public:
    explicit CallbackScope(Node& node);
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

private:
    Node& _node;
};

// Node ↔ copy for RemapReferences. References outside the cloned tree map to themselves.
class CloneMap {
public:
    Node* Map(Node* original) const;
    Component* Map(Component* original) const;
    template <class T>
    T* MapAs(T* original) const {
        if (original == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Node, T>) {
            return static_cast<T*>(Map(static_cast<Node*>(original)));
        } else {
            return dynamic_cast<T*>(Map(static_cast<Component*>(original)));
        }
    }

private:
    friend class Scene;
    std::unordered_map<const Node*, Node*> _nodes;
    std::unordered_map<const Component*, Component*> _components;
};

// A scene object: name, tag, active flag, parent and ordered children, and components. Every node carries a
// RectTransform (its first component). Nodes are made by Scene::CreateNode, templates or Scene::Clone, owned
// by their parent (root nodes by the Scene) and freed by Destroy.
class Node {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    std::string tag;  // found by Scene::FindWithTag ("Tutorial", "Notification", ...)

    uint32_t id() const { return _id; }
    Scene& scene() const { return *_scene; }
    RectTransform& transform() const { return *_transform; }

    // --- activation: shown = active up the whole chain ---
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    // --- hierarchy ---
    Node* parent() const { return _parent; }
    // Moves this node under `parent` (nullptr: a root of the scene) as its last child (a node already
    // under `parent` keeps its place). With
    // worldPositionStays the world position, rotation and scale are kept (the local values change);
    // otherwise the local layout values are kept. Throws std::invalid_argument for a parent inside this
    // node's own subtree or in another scene.
    void SetParent(Node* parent, bool worldPositionStays = true);
    int childCount() const { return int(_children.size()); }
    // Throws std::out_of_range.
    Node& child(int index) const;
    std::span<const std::unique_ptr<Node>> children() const { return _children; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();  // drawn on top of its siblings
    // True when `ancestor` is this node or above it.
    bool IsChildOf(const Node& ancestor) const;
    // Slash-separated path from the root ("Canvas/Popup/Close").
    std::string Path() const;

    // --- look-ups (nodes waiting for their deferred destruction are skipped) ---
    // The first direct child with that name, or nullptr.
    Node* FindChild(std::string_view childName) const;
    // A descendant by relative path "a/b/c", or nullptr.
    Node* Find(std::string_view path) const;
    // The first node of that name in the subtree below (depth first, inactive included), or nullptr.
    Node* FindInDescendants(std::string_view descendantName) const;

    // --- components ---
    // Adds a component constructed from `args` and returns it. Awake/OnEnable run at once when the node is
    // active (deferred to the end of a template or clone). Adding a RectTransform throws std::logic_error.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // The first component that is a T or derives from T, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // The first component whose type is exactly T, or nullptr.
    template <class T>
    T* GetExactComponent() const {
        for (const auto& c : _components) {
            if (!c->_destroyed && typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
    template <class T>
    bool HasComponent() const {
        return GetComponent<T>() != nullptr;
    }
    template <class T>
    T& GetOrAddComponent() {
        if (T* existing = GetComponent<T>()) return *existing;
        return AddComponent<T>();
    }
    // Every component that is a T or derives from it.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
        }
        return result;
    }
    // This node first, then its subtree depth first; inactive nodes only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& c : _children) {
            if (c->_destroyPending) continue;
            if (T* found = c->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    // This node first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n != nullptr; n = n->_parent) {
            if (T* found = n->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> components() const { return _components; }

    // Destroys this node with its subtree: at once, or at the end of the frame when the node or one below
    // it is inside one of its own callbacks (a click handler that closes its popup). A second call does
    // nothing. The node stops updating, drawing and taking input at once either way.
    void Destroy();
    // True once Destroy was asked for.
    bool destroyed() const { return _destroyPending; }

private:
    friend class Scene;
    friend class Component;
    friend class RectTransform;

    Node(Scene& scene, std::string nodeName);
    void Attach(std::unique_ptr<Component> component);
    // Before `component` is freed: drops the transform's canvas cache when it points there.
    void Detach(const Component& component);
    void PropagateActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& c : _children) {
            if (!c->_destroyPending) c->CollectInChildren<T>(out, includeInactive);
        }
    }

    Scene* _scene;
    uint32_t _id;
    Node* _parent = nullptr;
    RectTransform* _transform = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
};

}  // namespace Engine
