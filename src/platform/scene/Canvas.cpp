// Canvases: root detection and sorting.
#include "platform/scene/Canvas.h"

#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"

namespace Engine {

// The canvas a node carries, from its transform's cache (no component search).
const Canvas* CanvasOnNode(const Node& node) {
    const Canvas* canvas = node.transform()._canvas;
    return canvas != nullptr && !canvas->destroyed() ? canvas : nullptr;
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, so a canvas never counts as being above itself.
    for (const Node* n = node().parent(); n != nullptr; n = n->parent()) {
        if (CanvasOnNode(*n) != nullptr) return false;
    }
    return true;
}

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* current = this;
    // Climbs one canvas at a time until one overrides sorting or has none above. With A over B
    // over C, where only B overrides, C resolves to B and A is never reached.
    while (!current->overrideSorting) {
        const Canvas* above = nullptr;
        for (const Node* n = current->node().parent(); n != nullptr && above == nullptr; n = n->parent()) {
            above = CanvasOnNode(*n);
        }
        // With no canvas above, current is a root and gives the order itself.
        if (above == nullptr) break;
        current = above;
    }
    return *current;
}

int Canvas::sortingLayerIndex() const {
    return node().scene().SortingLayerIndex(sortingLayerName);
}

}  // namespace Engine
