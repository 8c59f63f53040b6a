// Internal: the walk shared by drawing and hit-testing (canvas batches, inherited alpha, clips, input).
#pragma once

#include <vector>

#include "platform/scene/Canvas.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectTransform.h"

namespace Engine {
class Scene;
}

namespace Engine::detail {

struct WalkState {
    RectTransform::Frame frame;
    float alpha = 1;          // CanvasGroup alphas multiplied
    bool blocked = false;     // a CanvasGroup above has blocksRaycasts false
    bool raycasterOn = true;  // the nearest GraphicRaycaster above (if any) is enabled
    bool raycast() const { return !blocked && raycasterOn; }
    bool hasClip = false;  // `clip` applies to this node's graphics
    Rect clip;             // world space (y up)
    bool childClip = false;
    Rect childrenClip;  // what applies below this node (after its own mask)
};

// A subtree drawn and hit-tested as one: a root canvas, an overriding canvas, or a root without a canvas.
struct Batch {
    const Node* root = nullptr;
    int layer = 0;
    int order = 0;
};

// Every batch of the scene in draw order (layer, order, then hierarchy order), into `out` (cleared first).
void CollectBatches(const Scene& scene, std::vector<Batch>& out);
std::vector<Batch> CollectBatches(const Scene& scene);
// The state a batch root inherits from the nodes above it.
WalkState StateAbove(const Node& node);
// The state of `node` below `parent`; false when the node is not shown (inactive, destroyed, or a canvas
// switched off).
bool Enter(const Node& node, const WalkState& parent, WalkState& out);
// True when `node` starts a batch of its own (and is skipped by the batch above it).
bool IsBatchRoot(const Node& node);
// Axis-aligned world bounds of a frame's rectangle.
Rect WorldBounds(const RectTransform::Frame& frame);

}  // namespace Engine::detail
