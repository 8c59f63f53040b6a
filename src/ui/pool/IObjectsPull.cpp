// Giving pooled entries back, all at once, and their layer order.
#include "ui/pool/IObjectsPull.h"

namespace UI {

namespace {
// A recycled view must not keep listening to what it showed last time.
void UnbindViews(Engine::Node& object) {
    // Covers views nested inside the entry, not just the one at its root.
    for (View* view : object.GetComponentsInChildren<View>(true)) view->Unbind();
}
}  // namespace

// The id is the component's for the typed half and the node's for the object half; giving back
// must use the same kind, or the entry stays in use.
Engine::Component& IObjectsPull::HandOut(Engine::Component& component, uint32_t id, const Animation& animation) {
    if (animation) animation(component.rectTransform());
    _usedObjects.insert(id);
    component.node().SetActive(true);
    return component;
}

void IObjectsPull::GiveBack(Engine::Node& object, uint32_t id) {
    object.SetActive(false);
    _usedObjects.erase(id);
    UnbindViews(object);
}

// Matches nodes of the object half. Typed entries are marked by component id, so give those back
// through the component overload.
void IObjectsPull::RemovedFromUsed(Engine::Node& object) {
    for (const auto& entry : _objectsPull) {
        if (entry.get() != &object) continue;
        object.SetParent(&node(), true);
        GiveBack(object, object.id());
    }
    // For a node outside the object half this is the only effect; after GiveBack it changes
    // nothing.
    _usedObjects.erase(object.id());
}

void IObjectsPull::PrepareForReuse() {
    auto takeBack = [this](Engine::Node& object) {
        object.SetActive(false);
        object.SetParent(&node(), true);
        UnbindViews(object);
    };
    for (const auto& entry : _objectsPull) {
        if (Engine::Node* object = entry.get()) takeBack(*object);
    }
    for (const auto& entry : _objectsPull2) {
        if (Engine::Component* component = entry.get()) takeBack(component->node());
    }
    // Clearing the whole set also drops ids of entries that were destroyed while in use, which the
    // loops above skip.
    _usedObjects.clear();
}

void IObjectsPull::SetLayerOrder(int order) {
    for (const auto& entry : _objectsPull2) {
        Engine::Component* component = entry.get();
        if (component == nullptr) continue;
        Engine::Node& object = component->node();
        // The entry is active while its canvas is set up, then gets its own flag back, so free
        // entries stay hidden.
        const bool shown = object.activeSelf();
        object.SetActive(true);
        // Reuses a canvas from an earlier call, so the order can be changed repeatedly.
        auto& canvas = object.GetOrAddComponent<Engine::Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = order;
        object.SetActive(shown);
    }
}

}  // namespace UI
