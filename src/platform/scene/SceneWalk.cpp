// The walk shared by drawing and hit-testing.
#include "platform/scene/SceneWalk.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace Engine::detail {

namespace {

const Canvas* CanvasOf(const Node& node) {
    return CanvasOnNode(node);
}

struct Found {
    Batch batch;
    size_t seq;
};

void Discover(const Node& node, bool underCanvas, std::vector<Found>& out) {
    if (node.destroyed() || !node.activeInHierarchy()) return;
    const Canvas* canvas = CanvasOf(node);
    if (canvas != nullptr && !canvas->enabled()) return;
    if (canvas != nullptr && (!underCanvas || canvas->overrideSorting)) {
        out.push_back({{&node, canvas->sortingLayerIndex(), canvas->sortingOrder}, out.size()});
    } else if (node.parent() == nullptr) {
        out.push_back({{&node, 0, 0}, out.size()});
    }
    for (const auto& child : node.children()) Discover(*child, underCanvas || canvas != nullptr, out);
}

}  // namespace

Rect WorldBounds(const RectTransform::Frame& frame) {
    const Rect& r = frame.rect;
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

std::vector<Batch> CollectBatches(const Scene& scene) {
    std::vector<Found> found;
    for (const auto& root : scene.roots()) Discover(*root, false, found);
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.batch.layer != b.batch.layer) return a.batch.layer < b.batch.layer;
        return a.batch.order < b.batch.order;
    });
    std::vector<Batch> batches;
    batches.reserve(found.size());
    for (const Found& f : found) batches.push_back(f.batch);
    return batches;
}

bool Enter(const Node& node, const WalkState& parent, WalkState& out) {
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
            if (group.ignoreParentGroups) {
                out.alpha = group.alpha;
                out.blocked = !group.blocksRaycasts;
            } else {
                out.alpha *= group.alpha;
                if (!group.blocksRaycasts) out.blocked = true;
            }
        } else if ((traits & kTraitRaycaster) != 0) {
            out.raycasterOn = c->enabled();
        } else if ((traits & kTraitClip) != 0) {
            if (c->enabled()) clipHere = true;
        }
    }
    out.childClip = out.hasClip;
    out.childrenClip = out.clip;
    if (clipHere) {
        const Rect bounds = WorldBounds(out.frame);
        out.childrenClip = out.hasClip ? Rect::Intersect(out.clip, bounds) : bounds;
        out.childClip = true;
    }
    return true;
}

WalkState StateAbove(const Node& node) {
    std::vector<const Node*> chain;
    for (const Node* n = node.parent(); n != nullptr; n = n->parent()) chain.push_back(n);
    WalkState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        WalkState next;
        Enter(**it, state, next);
        state = next;
    }
    return state;
}

}  // namespace Engine::detail
