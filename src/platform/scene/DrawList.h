// The list of drawing commands a renderer consumes: textured triangles, text runs and clip rectangles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Texture.h"

namespace Engine {

// The look of a graphic. The renderer draws Greyscale and Blue from tinted copies of the texture.
enum class Material {
    Normal,
    Greyscale,  // luminance only (a girl who is not owned, a disabled look)
    Blue,       // luminance mapped to blue
};

// One vertex in target pixels. The draw list is the one place in y-DOWN coordinates (origin at the top-left
// of the window, like SDL), so a renderer passes vertices through unchanged; the field order matches
// SDL_Vertex (position, colour, texture coordinate). UVs are normalised in image space (0, 0 = top-left).
struct DrawVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};
static_assert(sizeof(DrawVertex) == 20 && offsetof(DrawVertex, color) == 8 && offsetof(DrawVertex, uv) == 12,
              "DrawVertex must keep SDL_Vertex's layout");

enum class DrawKind {
    Mesh,      // indexed triangles: images (9-slices and fills already cut into triangles), raw images
    Text,      // one run of text of one style on one line
    PushClip,  // from here on, clip to `clip` (already intersected with any outer clip)
    PopClip,   // restore the clip to `clip`, or to none when !hasClip
};

struct DrawCommand {
    DrawKind kind = DrawKind::Mesh;
    uint32_t nodeId = 0;  // the node that produced it (tests, debugging)

    // Mesh: a range of DrawList::vertices and DrawList::indices (indices count from the range's first
    // vertex).
    TextureId texture = 0;  // 0: untextured, vertex colours only
    Material material = Material::Normal;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;

    // Text: the run's UTF-8 text is DrawList::TextOf(command). `rect` is the run's box in target pixels:
    // x, y = its top-left corner; its height is ascent + descent at `fontSize`, so a renderer that draws
    // the run's glyph surface with its top-left at (x, y) puts the baseline where the layout measured it.
    uint32_t textOffset = 0;
    uint32_t textLength = 0;
    Rect rect;
    float fontSize = 0;  // in target pixels (the text's size times its world scale)
    bool bold = false;
    bool emoji = false;  // a run of emoji: use a fallback font or a placeholder glyph per emoji
    Color32 color;
    float rotation = 0;  // degrees clockwise on screen, about the run's top-left corner
    int font = -1;       // index into DrawList::fonts (a family name); -1 = the default font

    // Mesh and Text carry no clip of their own; PushClip/PopClip: the rectangle in target pixels, y down
    // (x, y = top-left corner).
    Rect clip;
    bool hasClip = false;
};

// Built from the scene once per frame (Scene::BuildDrawList), in draw order: canvases by sorting layer and
// sorting order, then hierarchy order inside each. Building it changes no state of the scene.
struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::string text;
    std::vector<std::string> fonts;  // font families named by DrawCommand::font
    int screenWidth = 0;
    int screenHeight = 0;

    std::string_view TextOf(const DrawCommand& command) const {
        return std::string_view(text).substr(command.textOffset, command.textLength);
    }
    std::string_view FontOf(const DrawCommand& command) const {
        return command.font < 0 ? std::string_view() : std::string_view(fonts[size_t(command.font)]);
    }
    // Keeps the capacity for the next frame.
    void Clear();
};

}  // namespace Engine
