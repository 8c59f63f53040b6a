// The scene: root nodes, per-scene services (screen, textures, templates, input, tweens, audio, text
// measuring) and the frame pipeline on the Scheduler.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/Audio.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Input.h"
#include "platform/scene/Node.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Templates.h"
#include "platform/scene/TextMeasurer.h"
#include "platform/scene/Texture.h"
#include "platform/scene/Tween.h"

namespace Engine {

// One scene graph, driven by a Scheduler. Each frame, in the scheduler's order:
//   fixed steps:   FixedUpdate hooks;
//   update:        pending Start hooks, then Update hooks (skeleton graphics advance here), then tweens
//                  (tweens made in this frame's hooks advance from this frame on), then the audio clock;
//   late update:   LateUpdate hooks (scroll inertia, button tints);
//   end of frame:  deferred destructions, then the layout pass (layout groups, content-size fitters).
// The window then builds the draw list (BuildDrawList changes no state). Main thread only.
class Scene {
public:
    explicit Scene(Scheduler& scheduler);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- nodes ---
    // A new active node under `parent` (nullptr: a root). Throws std::invalid_argument for a parent of
    // another scene or one being destroyed.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    std::span<const std::unique_ptr<Node>> roots() const { return _roots; }
    // A node by path from the roots ("Canvas/Popups/Shop"), or nullptr.
    Node* Find(std::string_view path) const;
    // Every active node carrying `tag`, in hierarchy order.
    std::vector<Node*> FindWithTag(std::string_view tag) const;
    // A deep copy of `original`'s subtree (names, tags, active flags, every component through Clone, with
    // references inside the tree remapped) under `parent`. With worldPositionStays the copy keeps the
    // original's world placement. Awake/OnEnable of the copies run at the end. Throws std::logic_error for a
    // component that cannot be cloned (nothing is left behind).
    Node& Clone(const Node& original, Node* parent, bool worldPositionStays = false);
    // See Node::Destroy.
    void Destroy(Node& node);
    // True while a node or component of that id exists (not yet freed).
    bool IsAlive(uint32_t id) const { return _alive.contains(id); }
    // Alive and not waiting for a deferred destruction: what tweens and guarded callbacks go by.
    bool IsLive(uint32_t id) const { return IsAlive(id) && (_dying.empty() || !_dying.contains(id)); }

    // --- services ---
    Scheduler& scheduler() const { return _scheduler; }
    Screen& screen() { return _screen; }
    const Screen& screen() const { return _screen; }
    TextureRegistry& textures() { return _textures; }
    const TextureRegistry& textures() const { return _textures; }
    TemplateRegistry& templates() { return _templates; }
    InputSystem& input() { return _input; }
    TweenManager& tweens() { return _tweens; }
    AudioSystem& audio() { return _audio; }
    const ITextMeasurer& textMeasurer() const { return *_measurer; }
    // Installs the measurer texts are laid out with (not owned); nullptr restores the approximate one.
    void SetTextMeasurer(const ITextMeasurer* measurer);
    // Bumped when the measurer changes, so cached text layouts are redone.
    uint32_t measurerGeneration() const { return _measurerGeneration; }

    // Sorting layers, lowest first; canvases name them by sortingLayerName.
    std::vector<std::string> sortingLayers{"Default", "Overlay"};
    int SortingLayerIndex(std::string_view layerName) const;

    // --- time ---
    float deltaTime() const { return _deltaTime; }
    float fixedDeltaTime() const { return float(Scheduler::kFixedStepSeconds); }
    // Seconds since the scene's scheduler started (its frame time).
    double time() const { return _scheduler.Time(); }

    // --- layout and drawing ---
    // Lays out every layout group and content-size fitter of active subtrees now (of the subtree of
    // `root` only, when given).
    void RebuildLayouts(const Node* root = nullptr);
    // Fills `out` with this frame's drawing, in draw order. Changes no state.
    void BuildDrawList(DrawList& out) const;
    // Every canvas component of the scene, kept as they are added and destroyed (for the draw and input
    // walks).
    std::span<Component* const> canvases() const { return _canvases; }

    // --- internal, for nodes, components and dispatchers ---
    void EnterCallback(Node& node) { _busy.push_back(&node); }
    void LeaveCallback() { _busy.pop_back(); }
    bool constructing() const { return _constructionDepth > 0; }
    // While a construction scope is open, Awake and OnEnable of new components wait for its end.
    void BeginConstruction() { ++_constructionDepth; }
    void EndConstruction();
    void Register(Component& component);
    void Register(Node& node) { _alive.insert(node.id()); }
    void Unregister(uint32_t id) {
        _alive.erase(id);
        if (!_dying.empty()) _dying.erase(id);
    }
    // Activation changed for a component: runs Awake/OnEnable/OnDisable as needed.
    void Activate(Component& component);
    void Deactivate(Component& component);
    void DestroyComponent(Component& component);

private:
    friend class Node;

    template <class T>
    struct Pending {
        T* object;
        uint32_t id;  // checked before use: the object may have gone with an ancestor meanwhile
    };

    void Update();
    void LateUpdate();
    void FixedUpdate();
    void EndOfFrame();
    // Lays out again the layouts whose inputs changed since they were last laid out.
    void UpdateLayouts();
    bool IsBusy(const Node& subtreeRoot) const;
    // A deferred destruction: the object stops now (tweens, guarded callbacks), is freed at the end of frame.
    void MarkDying(Component& component);
    void DestroyNow(Node& node);
    void TearDown(Node& node);
    void Forget(Component& component);
    void Compact();
    template <class Fn>
    void ForEachBehaviour(Fn&& fn);
    // Runs a hook of `component` inside a CallbackScope; exceptions are logged, not passed on.
    template <class Fn>
    void CallHook(Component& component, Fn&& fn);

    Scheduler& _scheduler;
    Screen _screen;
    TextureRegistry _textures;
    TemplateRegistry _templates;
    InputSystem _input;
    TweenManager _tweens;
    AudioSystem _audio;
    ApproximateTextMeasurer _approximateMeasurer;
    const ITextMeasurer* _measurer;
    uint32_t _measurerGeneration = 1;
    Lifetime _lifetime;  // for the callbacks the scene queues on the scheduler

    std::vector<std::unique_ptr<Node>> _roots;
    std::unordered_set<uint32_t> _alive;
    std::unordered_set<uint32_t> _dying;  // alive until the end of the frame, but destroyed already
    std::vector<Component*> _behaviours;  // every awoken component; nullptr where one was removed
    size_t _holes = 0;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _layoutControllers;   // layout groups and content-size fitters
    std::vector<const Node*> _dirtyLayoutRoots;   // UpdateLayouts' working list, kept for its capacity
    std::vector<Component*> _canvases;            // every canvas not yet destroyed
    std::vector<Pending<Component>> _awakeQueue;  // added during construction
    std::vector<Pending<Node>> _pendingDestroy;
    std::vector<Pending<Component>> _pendingComponentDestroy;
    std::vector<Node*> _busy;
    int _constructionDepth = 0;
    float _deltaTime = 0;
    std::vector<Scheduler::Handle> _handles;
};

}  // namespace Engine
