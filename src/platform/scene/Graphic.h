// Drawable components: the Graphic base, Image (sprites, 9-slices, fills) and RawImage (CPU textures).
#pragma once

#include <array>
#include <span>

#include "platform/scene/DrawList.h"
#include "platform/scene/Math.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Texture.h"

namespace Engine {

class Canvas;
struct TextRun;

// Handed to Graphic::Draw: where the graphic is and where its geometry goes. Positions are given in the
// graphic's local space (y up); the context maps them to target pixels.
class DrawContext {
public:
    DrawContext(DrawList& list, const RectTransform::Frame& frame, float alpha, float screenHeight,
                uint32_t nodeId);

    const RectTransform::Frame& frame() const { return _frame; }
    // The product of the CanvasGroup alphas above the graphic; multiply colours by it.
    float alpha() const { return _alpha; }

    // Triangles: local positions and image-space UVs, one colour. Consecutive meshes of one texture and
    // material are merged into one command.
    void AddMesh(TextureId texture, Material material, std::span<const Vector2> positions,
                 std::span<const Vector2> uvs, std::span<const int> indices, Color color);
    // A quad from corners in the order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(TextureId texture, Material material, const std::array<Vector2, 4>& corners,
                 const std::array<Vector2, 4>& uvs, Color color);
    // One text run laid out in local space.
    void AddText(const TextRun& run, std::string_view font);

    Vector2 ToTarget(Vector2 local) const;

private:
    DrawList& _list;
    const RectTransform::Frame& _frame;
    float _alpha;
    float _screenHeight;
    uint32_t _nodeId;
};

// Base of everything drawn: colour with alpha, material, and whether it takes pointer input.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // hit-tested for pointer input (a full-screen one blocks all below it)
    Material material = Material::Normal;
    Color tint = Color::White();  // multiplied with color; driven by a Button's colour transition

    void SetAlpha(float alpha) { color.a = alpha; }
    // The nearest canvas above (or on) this node, or nullptr.
    Canvas* canvas() const;
    // True when `local` (in this node's space) hits the graphic, whose rectangle is `rect`. Default:
    // inside the rectangle.
    virtual bool Raycast(Vector2 local, const Rect& rect) const;
    // Appends this graphic's geometry. Called only for graphics that are active and enabled.
    virtual void Draw(DrawContext& context) const = 0;
};

// A sprite (or a plain colour rectangle without one), stretched, 9-sliced or partly filled.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
    // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.

    const Sprite* sprite = nullptr;  // owned by the TextureRegistry
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;         // 0..1, used by Filled
    bool fillClockwise = true;    // Radial360
    bool fillCenter = true;       // Sliced: draw the middle part
    bool preserveAspect = false;  // Simple and Filled: fit the sprite into the rectangle keeping its aspect
    float pixelsPerUnitMultiplier = 1;  // Sliced: larger values draw the borders thinner

    Image() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

    // The sprite's size in layout units (texture pixels / pixelsPerUnit * 100), or (0, 0) without one.
    Vector2 nativeSize() const;
    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();
    void Draw(DrawContext& context) const override;
};

// A texture drawn through a UV rectangle: CPU-made textures, scrolling noise (with a Repeat texture, UVs past
// 1 tile the texture).
class RawImage : public Graphic {
public:
    TextureId texture = 0;
    Rect uvRect{0, 0, 1, 1};  // normalised, image space (x, y = top-left of the shown part)

    RawImage() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RawImage>(*this); }
    void Draw(DrawContext& context) const override;
};

}  // namespace Engine
