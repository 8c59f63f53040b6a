// The scene: node creation and destruction, lifecycle dispatch on the scheduler, clones, look-ups.
#include "platform/scene/Scene.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/Layout.h"
#include "platform/scene/RectTransform.h"

namespace Engine {

namespace {

// Writes into the transform that CreateNode already attached to the copy, which is why Clone
// leaves the transform out of its component loop.
void CopyLayout(const RectTransform& from, RectTransform& to) {
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
    to.SetEnabled(from.enabled());
}

}  // namespace

Scene::Scene(Scheduler& scheduler)
    : _scheduler(scheduler),
      _templates(*this),
      _input(*this),
      _tweens([this](uint32_t id) { return IsLive(id); }),
      _measurer(&_approximateMeasurer) {
    // The callbacks capture this, so their handles are kept for the destructor to cancel.
    _handles.push_back(_scheduler.AddFixedUpdate([this] { FixedUpdate(); }));
    _handles.push_back(_scheduler.AddUpdate([this] { Update(); }));
    _handles.push_back(_scheduler.AddLateUpdate([this] { LateUpdate(); }));
    // Every frame ends with the deferred destructions and the layout pass.
    _handles.push_back(_scheduler.AddEndOfFrame([this] { EndOfFrame(); }));
}

Scene::~Scene() {
    _lifetime.End();
    // Cancelled before any node goes, so the scheduler cannot call back into a scene that is being
    // taken apart.
    for (auto handle : _handles) _scheduler.Cancel(handle);
    // Tweens go before the nodes. The loop after this ends because DestroyNow takes each root out
    // of _roots.
    _tweens.Clear();
    while (!_roots.empty()) DestroyNow(*_roots.back());
}

// --- nodes ---

Node& Scene::CreateNode(std::string name, Node* parent) {
    if (parent != nullptr) {
        // Both checks come before the node is made, so a refused call leaves the scene unchanged.
        if (&parent->scene() != this)
            throw std::invalid_argument("CreateNode: the parent is in another scene");
        if (parent->destroyed()) throw std::invalid_argument("CreateNode: the parent is being destroyed");
    }
    std::unique_ptr<Node> owned(new Node(*this, std::move(name)));
    Node& node = *owned;
    Register(node);
    node._parent = parent;
    // A node created under an inactive parent starts inactive in the hierarchy.
    node._activeInHierarchy = parent == nullptr || parent->activeInHierarchy();
    (parent != nullptr ? parent->_children : _roots).push_back(std::move(owned));
    node.Attach(std::make_unique<RectTransform>());
    return node;
}

Node* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // Without a slash, find gives npos and the whole path becomes the first name.
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->destroyed() || root->name != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // Root names need not be unique: when this root lacks the rest of the path, the next root
        // of the same name is tried.
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<Node*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<Node*> result;
    // The lambda gets itself as `self` so that it can recurse. Visiting a node before its children
    // gives hierarchy order.
    auto visit = [&](auto& self, Node& node) -> void {
        // Returning here leaves out the whole subtree, not just this node.
        if (node.destroyed() || !node.activeInHierarchy()) return;
        if (node.tag == tag) result.push_back(&node);
        for (const auto& c : node.children()) self(self, *c);
    };
    for (const auto& root : _roots) visit(visit, *root);
    return result;
}

Node& Scene::Clone(const Node& original, Node* parent, bool worldPositionStays) {
    // Holds back Awake and OnEnable until the tree is complete and its references are remapped;
    // without it, hooks would run on copies that still point into the original.
    BeginConstruction();
    CloneMap map;
    Node* copyRoot = nullptr;
    std::vector<Component*> made;
    try {
        auto copyTree = [&](auto& self, const Node& from, Node* to) -> Node& {
            Node& copy = CreateNode(from.name, to);
            // Recorded before any component is cloned, so the catch block can remove a half-made
            // copy.
            if (copyRoot == nullptr) copyRoot = &copy;
            copy.tag = from.tag;
            copy.SetActive(from.activeSelf());
            map._nodes[&from] = &copy;
            CopyLayout(from.transform(), copy.transform());
            map._components[&from.transform()] = &copy.transform();
            for (const auto& c : from.components()) {
                // The transform was copied and mapped above; attaching a clone of it would give
                // the node a second one.
                if (c.get() == &from.transform() || c->destroyed()) continue;
                std::unique_ptr<Component> clone = c->Clone();
                if (!clone) throw std::logic_error("Clone returned nothing");
                Component* raw = clone.get();
                copy.Attach(std::move(clone));
                map._components[c.get()] = raw;
                made.push_back(raw);
            }
            for (const auto& child : from.children()) {
                if (!child->destroyed()) self(self, *child, &copy);
            }
            return copy;
        };
        Node& copy = copyTree(copyTree, original, parent);
        // A separate pass, because a component may refer to a node or component that is copied
        // later than itself.
        for (Component* c : made) c->RemapReferences(map);
        if (worldPositionStays && copy.transform().screenCanvas() == nullptr) {
            const Matrix2D world = original.transform().localToWorldMatrix();
            const Matrix2D parentWorld =
                parent != nullptr ? parent->transform().localToWorldMatrix() : Matrix2D::Identity();
            // Expresses the original's world placement in the new parent's space. With a parent
            // scaled by 2 and an original at world scale 3, the local scale becomes 1.5. Only the
            // top copy is adjusted; its descendants follow it.
            const Matrix2D local = parentWorld.Inverse() * world;
            copy.transform().localRotation = local.RotationDegrees();
            copy.transform().localScale = local.ScaleX();
            copy.transform().SetLocalPosition({local.tx, local.ty});
        }
    } catch (...) {
        // Destroyed while construction is still open: the queued components lose their ids, so
        // EndConstruction skips them and none of their Awake hooks run.
        if (copyRoot != nullptr) DestroyNow(*copyRoot);
        EndConstruction();
        throw;
    }
    EndConstruction();
    return *copyRoot;
}

// Destroys at once unless a hook is running inside the subtree. In that case freeing it would
// delete an object whose method is still on the call stack, so the subtree is marked and waits for
// EndOfFrame.
void Scene::Destroy(Node& node) {
    if (node.destroyed()) return;
    if (IsBusy(node)) {
        auto mark = [this](auto& self, Node& n) -> void {
            n._destroyPending = true;
            // From here IsLive is false for the id while IsAlive stays true, as the memory is
            // still there.
            _dying.insert(n.id());
            for (const auto& c : n.components()) MarkDying(*c);
            for (const auto& c : n.children()) self(self, *c);
        };
        mark(mark, node);
        // Queuing the top node is enough, since TearDown walks down to the rest.
        _pendingDestroy.push_back({&node, node.id()});
        return;
    }
    DestroyNow(node);
}

void Scene::MarkDying(Component& component) {
    _dying.insert(component.id());
    component._lifetime.End();
}

bool Scene::IsBusy(const Node& subtreeRoot) const {
    // _busy works as a stack of the nodes whose hooks are running now, nested ones included.
    return std::any_of(_busy.begin(), _busy.end(), [&](const Node* n) { return n->IsChildOf(subtreeRoot); });
}

// Runs the closing hooks and unregisters ids, a node's own components before its children. It
// frees nothing itself: DestroyNow does that once the whole subtree is done.
void Scene::TearDown(Node& node) {
    node._destroyPending = true;
    // Hooks may destroy other nodes and components at once (a drop-down's OnDisable closes its list):
    // remember ids with the pointers and check them before touching anything.
    std::vector<Pending<Component>> components;
    for (const auto& c : node.components()) {
        components.push_back({c.get(), c->id()});
        // Every component's lifetime ends in this loop, before the first hook below runs.
        c->_lifetime.End();
    }
    for (auto [c, id] : components) {
        if (!IsAlive(id)) continue;
        // Set before the hooks, so a DestroyComponent call on this component from its own
        // OnDisable returns early.
        c->_destroyed = true;
        Deactivate(*c);
        // OnDisable may itself have led to this component's removal, so the id is checked again
        // after the hook.
        if (!IsAlive(id)) continue;
        // An init-capture: clang 14 cannot capture a structured binding.
        if (c->_awoken) CallHook(*c, [component = c] { component->OnDestroy(); });
        if (IsAlive(id)) Forget(*c);
    }
    std::vector<Pending<Node>> children;
    for (const auto& c : node.children()) children.push_back({c.get(), c->id()});
    for (auto [child, id] : children) {
        if (IsAlive(id)) TearDown(*child);
    }
    _input.Forget(node);
    Unregister(node.id());
}

// Removes the component from every list that holds it as a raw pointer, which must happen before
// its memory goes.
void Scene::Forget(Component& c) {
    if (c._behaviourIndex >= 0) {
        // Emptied rather than erased: ForEachBehaviour may be stepping through this vector by
        // index, and erasing would shift later components past it. Compact closes the gap later.
        _behaviours[size_t(c._behaviourIndex)] = nullptr;
        c._behaviourIndex = -1;
        ++_holes;
    }
    // Nulled in place for the same reason, as Update may be walking the start queue.
    std::replace(_startQueue.begin(), _startQueue.end(), &c, static_cast<Component*>(nullptr));
    if ((c.traits() & (kTraitLayoutGroup | kTraitSizeFitter)) != 0) std::erase(_layoutControllers, &c);
    if ((c.traits() & kTraitCanvas) != 0) std::erase(_canvases, &c);
    Unregister(c.id());
}

void Scene::DestroyNow(Node& node) {
    // Hooks run inside CallbackScopes, so a hook that destroys an ancestor is deferred: the parent lives on.
    TearDown(node);
    auto& list = node._parent != nullptr ? node._parent->_children : _roots;
    // Looked up only after the teardown, because hooks may have changed the list. Erasing the
    // owning pointer frees the node.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& n) { return n.get() == &node; });
    if (it != list.end()) list.erase(it);
}

void Scene::DestroyComponent(Component& component) {
    if (dynamic_cast<RectTransform*>(&component) != nullptr) {
        throw std::logic_error("A node's RectTransform cannot be destroyed");
    }
    if (component._destroyed) return;
    // Also makes repeated calls return early, both during the hooks below and while a deferred
    // destruction waits.
    component._destroyed = true;
    component._lifetime.End();
    Node& node = component.node();
    if (IsBusy(node)) {
        MarkDying(component);
        // The component stays attached and allocated until EndOfFrame calls this method again.
        _pendingComponentDestroy.push_back({&component, component.id()});
        return;
    }
    Deactivate(component);
    // A component that never awoke gets no OnDestroy, so the two hooks stay paired.
    if (component._awoken) CallHook(component, [&] { component.OnDestroy(); });
    Forget(component);
    // Detach comes before the erase because the node may keep a pointer to the component, as a
    // transform does with its canvas.
    node.Detach(component);
    auto it = std::find_if(node._components.begin(), node._components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != node._components.end()) node._components.erase(it);
}

// --- lifecycle ---

void Scene::Register(Component& component) {
    _alive.insert(component.id());
    if ((component.traits() & (kTraitLayoutGroup | kTraitSizeFitter)) != 0)
        _layoutControllers.push_back(&component);
    if ((component.traits() & kTraitCanvas) != 0) _canvases.push_back(&component);
    // Queued in the order of registration; in a clone that puts a parent's components before those
    // of its children.
    if (constructing()) _awakeQueue.push_back({&component, component.id()});
}

void Scene::EndConstruction() {
    // Scopes nest, and only the outermost one wakes the queue.
    if (--_constructionDepth > 0) return;
    // Taken out first, since an Awake hook may open a construction of its own, which then fills
    // and drains a fresh queue.
    auto queue = std::move(_awakeQueue);
    _awakeQueue.clear();
    for (auto [component, id] : queue) {
        if (IsAlive(id) && !component->_destroyed) Activate(*component);
    }
}

template <class Fn>
void Scene::CallHook(Component& component, Fn&& fn) {
    // Marks the node busy while the hook runs, so destroying it or an ancestor from inside is
    // deferred. A hook that throws is logged and the caller's loop goes on to the next component.
    CallbackScope scope(component.node());
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + typeid(component).name() + " on '" + component.node().name +
                   "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + typeid(component).name() + " on '" +
                   component.node().name + "'");
    }
}

// Can be called repeatedly: the flags let Awake run once in a component's life and OnEnable once
// per activation.
void Scene::Activate(Component& c) {
    if (c._destroyed || c._node == nullptr) return;
    if (!c._awoken && constructing()) return;  // EndConstruction wakes it
    Node& node = *c._node;
    if (!node.activeInHierarchy() || node.destroyed()) return;
    if (!c._awoken) {
        // Set before the hook, so an activation triggered from inside Awake does not run Awake
        // again.
        c._awoken = true;
        if ((c._traits & kTraitNoHooks) == 0) {
            // The component remembers its slot, which lets Forget clear it without a search.
            c._behaviourIndex = int(_behaviours.size());
            _behaviours.push_back(&c);
        }
        CallHook(c, [&] { c.Awake(); });
        // Awake may have destroyed the component or switched its node off. In the latter case the
        // next activation carries on with OnEnable.
        if (!IsAlive(c.id()) || c._destroyed || !node.activeInHierarchy()) return;
    }
    if (c._enabled && !c._enabledCalled) {
        c._enabledCalled = true;
        if (!c._started) {
            // Components without hooks count as started at once; the others wait in the queue for
            // the next Update.
            if ((c._traits & kTraitNoHooks) != 0) {
                c._started = true;
            } else {
                _startQueue.push_back(&c);
            }
        }
        CallHook(c, [&] { c.OnEnable(); });
    }
}

void Scene::Deactivate(Component& c) {
    // OnDisable runs only after a matching OnEnable. _started is left alone, so enabling the
    // component again does not repeat Start.
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    CallHook(c, [&] { c.OnDisable(); });
}

// Closes the gaps in place and keeps the order: A, null, B, null, C becomes A, B, C, and C's index
// goes from 4 to 2. Writing never overtakes reading, because `out` grows no faster than the loop.
void Scene::Compact() {
    if (_holes == 0) return;
    size_t out = 0;
    for (Component* c : _behaviours) {
        if (c == nullptr) continue;
        c->_behaviourIndex = int(out);
        _behaviours[out++] = c;
    }
    _behaviours.resize(out);
    _holes = 0;
}

template <class Fn>
void Scene::ForEachBehaviour(Fn&& fn) {
    // Gaps are closed before the loop, not during it, so the indices below stay put while hooks
    // run.
    Compact();
    // Index loop over the live list: hooks may add components (they run from the next pass on) or destroy
    // them (their slot becomes null).
    const size_t count = _behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        // The _started test keeps Update, LateUpdate and FixedUpdate from reaching a component
        // before its Start.
        if (c == nullptr || !c->_started || !c->isActiveAndEnabled()) continue;
        CallHook(*c, [&] { fn(*c); });
    }
}

void Scene::Update() {
    // Set first, so the Start and Update hooks of this frame already read the new value.
    _deltaTime = float(_scheduler.DeltaTime());
    // Start hooks, including those of components enabled by another Start.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        // A component that is inactive now drops out when the queue is cleared. As _started is
        // still false, its next activation queues it again; the same test skips a component that
        // was queued twice.
        if (c == nullptr || c->_started || !c->isActiveAndEnabled()) continue;
        // Set before the hook, so a second entry later in the queue cannot run Start again.
        c->_started = true;
        CallHook(*c, [c] { c->Start(); });
    }
    _startQueue.clear();
    ForEachBehaviour([](Component& c) { c.Update(); });
    _tweens.Update(_deltaTime);
    _audio.backend().Advance(_deltaTime);
}

void Scene::LateUpdate() {
    ForEachBehaviour([](Component& c) { c.LateUpdate(); });
}

void Scene::FixedUpdate() {
    ForEachBehaviour([](Component& c) { c.FixedUpdate(); });
}

void Scene::EndOfFrame() {
    // Moved out before hooks run, so a component destruction deferred from here on lands in the
    // emptied list and waits for the next frame.
    auto components = std::move(_pendingComponentDestroy);
    _pendingComponentDestroy.clear();
    for (auto [component, id] : components) {
        // An earlier entry may already have taken this component away; its pointer must not be
        // touched unless the id is still alive.
        if (!IsAlive(id)) continue;
        component->_destroyed = false;  // let DestroyComponent run its now-path
        DestroyComponent(*component);
    }
    auto nodes = std::move(_pendingDestroy);
    _pendingDestroy.clear();
    for (auto [node, id] : nodes) {
        if (IsAlive(id)) DestroyNow(*node);
    }
    // Layout comes last, so it sees the tree without the nodes destroyed above.
    UpdateLayouts();
}

void Scene::SetTextMeasurer(const ITextMeasurer* measurer) {
    _measurer = measurer != nullptr ? measurer : &_approximateMeasurer;
    // Counts up even if the same measurer is set again, so text layouts are redone in that case
    // too.
    ++_measurerGeneration;
}

int Scene::SortingLayerIndex(std::string_view layerName) const {
    for (size_t i = 0; i < sortingLayers.size(); ++i) {
        if (sortingLayers[i] == layerName) return int(i);
    }
    // An unknown name falls back to the lowest layer.
    return 0;
}

void Scene::RebuildLayouts(const Node* root) {
    if (_layoutControllers.empty()) return;
    // Only the layout components, not the whole tree: sizes are worked out deepest first and applied from
    // the top down, widths before heights (a wrapped text's height needs its width).
    struct Entry {
        Component* component;
        int depth;
        bool fitter;
    };
    std::vector<Entry> entries;
    constexpr uint16_t kLayoutTraits = kTraitLayoutGroup | kTraitSizeFitter;
    if (root != nullptr) {
        // A subtree (one row of a long list) is walked on its own: its cost must not grow with the scene.
        auto walk = [&](auto& self, const Node& node, int depth) -> void {
            if (!node.activeInHierarchy()) return;
            for (const auto& c : node.components()) {
                if ((c->traits() & kLayoutTraits) != 0 && c->isActiveAndEnabled()) {
                    entries.push_back({c.get(), depth, (c->traits() & kTraitSizeFitter) != 0});
                }
            }
            for (const auto& child : node.children()) self(self, *child, depth + 1);
        };
        walk(walk, *root, 0);
    } else {
        entries.reserve(_layoutControllers.size());
        for (Component* c : _layoutControllers) {
            if (!c->isActiveAndEnabled()) continue;
            // Counted from the scene root here and from `root` in the walk above. Only the order
            // matters, so either base works.
            int depth = 0;
            for (const Node* n = c->node().parent(); n != nullptr; n = n->parent()) ++depth;
            entries.push_back({c, depth, (c->traits() & kTraitSizeFitter) != 0});
        }
    }
    if (entries.empty()) return;
    // Sorted by rising depth: the list read backwards visits children before parents, and read
    // forwards parents before children.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.fitter && !b.fitter;  // a node's own size before the placing of its children
    });
    for (int axis = 0; axis < 2; ++axis) {
        // Bottom-up, since a group's wanted size depends on the groups inside it. Fitters have
        // nothing to calculate in this pass.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->fitter) continue;
            auto& group = static_cast<LayoutGroup&>(*it->component);
            if (axis == 0) {
                group.CalculateHorizontal();
            } else {
                group.CalculateVertical();
            }
        }
        // Top-down, as each layout needs the size its parent has just been given. Both passes
        // finish for widths before heights begin.
        for (const Entry& e : entries) {
            if (e.fitter) {
                static_cast<ContentSizeFitter&>(*e.component).SetLayout(axis);
            } else if (axis == 0) {
                static_cast<LayoutGroup&>(*e.component).SetHorizontal();
            } else {
                static_cast<LayoutGroup&>(*e.component).SetVertical();
            }
        }
    }
    // What each layout read and wrote, so the frames after it skip the layouts that stay unchanged.
    for (const Entry& e : entries) {
        if (e.fitter) {
            auto& fitter = static_cast<ContentSizeFitter&>(*e.component);
            // Taken after both axes are applied. A digest from before would differ from the
            // finished state, and UpdateLayouts would lay the same thing out again.
            fitter._laidOutDigest = fitter.LayoutInputsDigest();
        } else {
            auto& group = static_cast<LayoutGroup&>(*e.component);
            group._laidOutDigest = group.LayoutInputsDigest();
        }
    }
}

void Scene::UpdateLayouts() {
    // A layout is redone when anything it read or wrote changed since it last ran: sizes, texts, settings,
    // activation, children or their placement. The subtree from the topmost layout group above it is laid
    // out again, as a size change inside it travels up. Layouts that another rebuild changed are caught by
    // the next round, so the frame ends laid out.
    constexpr int kMaxRounds = 4;
    // Limits the work when layouts keep changing each other: after four rounds, whatever still
    // differs is found by its digest in the next frame.
    for (int round = 0; round < kMaxRounds; ++round) {
        _dirtyLayoutRoots.clear();
        for (Component* c : _layoutControllers) {
            const bool fitter = (c->traits() & kTraitSizeFitter) != 0;
            uint64_t& laidOut = fitter ? static_cast<ContentSizeFitter&>(*c)._laidOutDigest
                                       : static_cast<LayoutGroup&>(*c)._laidOutDigest;
            if (!c->isActiveAndEnabled()) {
                laidOut = 0;  // laid out afresh once it is back
                continue;
            }
            const uint64_t now = fitter ? static_cast<const ContentSizeFitter&>(*c).LayoutInputsDigest()
                                        : static_cast<const LayoutGroup&>(*c).LayoutInputsDigest();
            if (now == laidOut) continue;
            // Climbs while each parent has an active layout group and stops at the first without
            // one. With groups A and B above a changed fitter, A is rebuilt; with a plain node
            // directly above it, only the fitter's own subtree is.
            const Node* root = &c->node();
            for (const Node* up = root->parent(); up != nullptr; up = up->parent()) {
                const bool grouped = std::any_of(up->components().begin(), up->components().end(), [](const auto& k) {
                    return (k->traits() & kTraitLayoutGroup) != 0 && k->isActiveAndEnabled();
                });
                if (!grouped) break;
                root = up;
            }
            // Several changed layouts often share one topmost group, which should be rebuilt once.
            if (std::find(_dirtyLayoutRoots.begin(), _dirtyLayoutRoots.end(), root) == _dirtyLayoutRoots.end())
                _dirtyLayoutRoots.push_back(root);
        }
        if (_dirtyLayoutRoots.empty()) return;
        for (const Node* root : _dirtyLayoutRoots) {
            // A root below another listed root is skipped, since rebuilding the outer one covers
            // it.
            const bool inside = std::any_of(_dirtyLayoutRoots.begin(), _dirtyLayoutRoots.end(), [&](const Node* other) {
                return other != root && root->IsChildOf(*other);
            });
            if (!inside) RebuildLayouts(root);
        }
    }
}

}  // namespace Engine
