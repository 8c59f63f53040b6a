// Building the draw list: batches in canvas order, graphics in hierarchy order, clip rectangles.
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneWalk.h"

namespace Engine {

namespace {

bool IsEmpty(const Rect& rect) {
    return !(rect.width > 0 && rect.height > 0);
}

struct DrawWalk {
    DrawList& list;
    float screenHeight;

    Rect ToTarget(const Rect& world) const {
        return {world.x, screenHeight - world.yMax(), world.width, world.height};
    }

    void PushClip(const Rect& world) {
        DrawCommand command;
        command.kind = DrawKind::PushClip;
        command.clip = ToTarget(world);
        command.hasClip = true;
        list.commands.push_back(command);
    }
    // Closes the clip opened at `pushAt`; a clip around nothing is dropped instead.
    void PopClip(size_t pushAt, bool hasOuter, const Rect& outerWorld) {
        if (list.commands.size() == pushAt + 1) {
            list.commands.pop_back();
            return;
        }
        DrawCommand command;
        command.kind = DrawKind::PopClip;
        command.hasClip = hasOuter;
        if (hasOuter) command.clip = ToTarget(outerWorld);
        list.commands.push_back(command);
    }

    void Draw(const Node& node, const detail::WalkState& parent, bool isRoot) {
        if (!isRoot && detail::IsBatchRoot(node)) return;  // drawn in its own batch
        detail::WalkState state;
        if (!detail::Enter(node, parent, state)) return;
        // A subtree clipped to nothing draws nothing: it is not walked at all.
        if (state.hasClip && IsEmpty(state.clip)) return;

        bool hideOwnGraphic = false;
        for (const auto& c : node.components()) {
            if ((c->traits() & kTraitMask) != 0 && c->enabled()) {
                hideOwnGraphic = !static_cast<const Mask&>(*c).showMaskGraphic;
            }
        }
        if (!hideOwnGraphic) {
            bool culled = false;
            bool boundsKnown = false;
            for (const auto& c : node.components()) {
                if ((c->traits() & kTraitGraphic) == 0 || !c->isActiveAndEnabled()) continue;
                if (!boundsKnown) {
                    boundsKnown = true;
                    culled = state.hasClip && !detail::WorldBounds(state.frame).Overlaps(state.clip);
                }
                if (culled) break;
                DrawContext context(list, state.frame, state.alpha, screenHeight, node.id());
                static_cast<const Graphic&>(*c).Draw(context);
            }
        }

        if (state.childClip && IsEmpty(state.childrenClip)) return;  // a mask outside the clip hides all below
        const bool pushes = state.childClip && (!state.hasClip || !(state.childrenClip == state.clip));
        const size_t pushAt = list.commands.size();
        if (pushes) PushClip(state.childrenClip);
        for (const auto& child : node.children()) Draw(*child, state, false);
        if (pushes) PopClip(pushAt, state.hasClip, state.clip);
    }
};

}  // namespace

void Scene::BuildDrawList(DrawList& out) const {
    out.Clear();
    out.screenWidth = _screen.width();
    out.screenHeight = _screen.height();
    DrawWalk walk{out, float(_screen.height())};
    // Kept between frames for its capacity: a frame's drawing allocates nothing once the lists have grown.
    static thread_local std::vector<detail::Batch> batches;
    detail::CollectBatches(*this, batches);
    for (const detail::Batch& batch : batches) {
        const detail::WalkState above = detail::StateAbove(*batch.root);
        const size_t pushAt = out.commands.size();
        if (above.childClip) walk.PushClip(above.childrenClip);
        walk.Draw(*batch.root, above, true);
        if (above.childClip) walk.PopClip(pushAt, false, {});
    }
}

void DrawList::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
    text.clear();
    fonts.clear();
}

}  // namespace Engine
