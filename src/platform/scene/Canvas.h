// Canvases (draw and input order), canvas groups, raycasters and clipping masks.
#pragma once

#include <string>

#include "platform/scene/Node.h"

namespace Engine {

// A drawing surface. A root canvas (no canvas above it) covers the screen; a nested canvas draws inline
// with its parent canvas unless overrideSorting is set, in which case it is ordered by its own sorting
// layer and order like a root. Draw order and input order (reversed) are: sorting layer (the Scene's list,
// "Default" then "Overlay"), then sorting order, then hierarchy order.
class Canvas final : public Component {
public:
    bool overrideSorting = false;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";  // unknown names sort as "Default"
    float scaleFactor = 1;                     // root canvases: screen pixels per canvas unit

    Canvas() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }

    // No canvas above this one.
    bool isRootCanvas() const;
    // The canvas this one takes its order from: itself when root or overriding, else the parent's.
    const Canvas& sortingCanvas() const;
    // Index of sortingLayerName in the scene's sorting layers (0 when unknown).
    int sortingLayerIndex() const;
};

// The Canvas on `node`, or nullptr (a cached look-up, cheaper than GetComponent).
const Canvas* CanvasOnNode(const Node& node);

// Lets a canvas take pointer input. Canvases take input without one; a disabled raycaster switches input
// off for that canvas's graphics (the nested canvases with their own raycaster keep theirs).
class GraphicRaycaster final : public Component {
public:
    GraphicRaycaster() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GraphicRaycaster>(*this); }
};

// Fades and locks a subtree: alpha multiplies every graphic below; with blocksRaycasts false nothing below
// takes input; with interactable false buttons and fields below do not react.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }
};

// Clips the subtree below to this node's rectangle (its screen-aligned bounds), for drawing and input.
class RectMask2D : public Component {
public:
    RectMask2D() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask2D>(*this); }
};

// Clips like RectMask2D (the renderer clips by rectangles only); the node's own graphic is drawn only with
// showMaskGraphic.
class Mask final : public RectMask2D {
public:
    bool showMaskGraphic = true;

    Mask() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Mask>(*this); }
};

}  // namespace Engine
