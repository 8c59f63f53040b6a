// The walk shared by drawing and hit-testing.
#include "platform/scene/SceneWalk.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace Engine::detail {

namespace {

// Turns the node tree into sorted batches and works out the frame, alpha, clip and raycast state
// that each node hands down. CollectBatches picks and orders the batch roots, StateAbove rebuilds
// what a root inherits from its ancestors, and Enter derives one node's state from its parent's. A
// parent must therefore be entered before its children. Nothing is kept between calls: results go
// to the caller's arguments or return values.
const Canvas* CanvasOf(const Node& node) {
    return CanvasOnNode(node);
}

// Depth-first order of two nodes of one scene: an ancestor before what lies below it, then sibling order.
bool BeforeInHierarchy(const Scene& scene, const Node* a, const Node* b) {
    if (a == b) return false;
    int depthA = 0, depthB = 0;
    for (const Node* n = a->parent(); n != nullptr; n = n->parent()) ++depthA;
    for (const Node* n = b->parent(); n != nullptr; n = n->parent()) ++depthB;
    const Node* x = a;
    const Node* y = b;
    // Brings the deeper node up to the other's level, so at most one of these two loops runs: with
    // depths 4 and 2, x climbs two steps.
    for (int d = depthA; d > depthB; --d) x = x->parent();
    for (int d = depthB; d > depthA; --d) y = y->parent();
    // Meeting here means that one node lies below the other, and the shallower one comes first.
    if (x == y) return depthA < depthB;
    // Climbs in step until both are siblings. Two roots share the null parent, so the loop ends
    // there at the latest.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    const auto siblings = x->parent() != nullptr ? x->parent()->children() : scene.roots();
    for (const auto& sibling : siblings) {
        if (sibling.get() == x) return true;
        if (sibling.get() == y) return false;
    }
    return false;
}

}  // namespace

Rect WorldBounds(const RectTransform::Frame& frame) {
    const Rect& r = frame.rect;
    // All four corners are needed because a rotation can make any of them the extreme: a 2 by 2
    // square turned by 45 degrees has bounds about 2.83 wide.
    const Vector2 p[4] = {frame.world.Apply({r.xMin(), r.yMin()}), frame.world.Apply({r.xMin(), r.yMax()}),
                          frame.world.Apply({r.xMax(), r.yMax()}), frame.world.Apply({r.xMax(), r.yMin()})};
    Vector2 min = p[0], max = p[0];
    for (const Vector2& v : p) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y)};
    }
    return Rect::MinMax(min, max);
}

bool IsBatchRoot(const Node& node) {
    const Canvas* canvas = CanvasOf(node);
    if (canvas == nullptr) return node.parent() == nullptr;
    return canvas->overrideSorting || canvas->isRootCanvas();
}

void CollectBatches(const Scene& scene, std::vector<Batch>& out) {
    // From the scene's canvas list, not a walk of the tree: a batch is a root without a canvas, or a shown
    // canvas that has no canvas above it or overrides the sorting; a disabled canvas hides all below it.
    out.clear();
    for (const auto& root : scene.roots()) {
        // Layer 0 and order 0 let a root without a canvas sort among the canvases that have the
        // same values.
        if (!root->destroyed() && root->activeInHierarchy() && CanvasOf(*root) == nullptr)
            out.push_back({root.get(), 0, 0});
    }
    for (const Component* component : scene.canvases()) {
        const Node& node = component->node();
        const Canvas* canvas = CanvasOf(node);
        // Only the canvas that CanvasOf finds on the node counts, so another one listed for the
        // same node adds no batch.
        if (canvas != component || !canvas->enabled() || node.destroyed() || !node.activeInHierarchy()) continue;
        bool underCanvas = false;
        bool hidden = false;
        // The climb goes on past the nearest canvas, since a disabled one further up hides this
        // one too.
        for (const Node* n = node.parent(); n != nullptr && !hidden; n = n->parent()) {
            if (const Canvas* above = CanvasOf(*n)) {
                underCanvas = true;
                hidden = !above->enabled();
            }
        }
        if (hidden || (underCanvas && !canvas->overrideSorting)) continue;
        out.push_back({&node, canvas->sortingLayerIndex(), canvas->sortingOrder});
    }
    // Layer 0 with order 5 comes before layer 1 with order 0. The hierarchy settles ties because
    // std::sort does not keep equal elements in place.
    std::sort(out.begin(), out.end(), [&scene](const Batch& a, const Batch& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return BeforeInHierarchy(scene, a.root, b.root);
    });
}

std::vector<Batch> CollectBatches(const Scene& scene) {
    std::vector<Batch> batches;
    CollectBatches(scene, batches);
    return batches;
}

bool Enter(const Node& node, const WalkState& parent, WalkState& out) {
    // After a false return `out` may be unset or half filled and holds no usable state.
    if (node.destroyed() || !node.activeInHierarchy()) return false;
    out.frame = node.transform().ComputeFrame(parent.frame);
    out.alpha = parent.alpha;
    out.blocked = parent.blocked;
    out.raycasterOn = parent.raycasterOn;
    out.hasClip = parent.childClip;
    out.clip = parent.childrenClip;
    bool clipHere = false;
    for (const auto& c : node.components()) {
        const uint16_t traits = c->traits();
        if (traits == 0 || c->destroyed()) continue;
        if ((traits & kTraitCanvas) != 0) {
            if (!c->enabled()) return false;
        } else if ((traits & kTraitCanvasGroup) != 0) {
            if (!c->enabled()) continue;
            const auto& group = static_cast<const CanvasGroup&>(*c);
            // Replaces the inherited values instead of combining them: under a parent alpha of
            // 0.5, a group of 0.4 gives 0.4 here and 0.2 otherwise.
            if (group.ignoreParentGroups) {
                out.alpha = group.alpha;
                out.blocked = !group.blocksRaycasts;
            } else {
                out.alpha *= group.alpha;
                if (!group.blocksRaycasts) out.blocked = true;
            }
        } else if ((traits & kTraitRaycaster) != 0) {
            // Overwrites the inherited value, so an enabled raycaster turns input back on below a
            // disabled one.
            out.raycasterOn = c->enabled();
        } else if ((traits & kTraitClip) != 0) {
            if (c->enabled()) clipHere = true;
        }
    }
    out.childClip = out.hasClip;
    out.childrenClip = out.clip;
    if (clipHere) {
        const Rect bounds = WorldBounds(out.frame);
        // A node's own mask narrows only what its children get; its own graphics keep the
        // inherited `clip`.
        out.childrenClip = out.hasClip ? Rect::Intersect(out.clip, bounds) : bounds;
        out.childClip = true;
    }
    return true;
}

WalkState StateAbove(const Node& node) {
    // Down from the root, without a list of the chain.
    WalkState state;
    // Recurses up to the root, which starts from the default state. The node itself is not
    // entered; that is left to the caller.
    if (const Node* parent = node.parent()) Enter(*parent, StateAbove(*parent), state);
    return state;
}

}  // namespace Engine::detail
