// Draws the scene's draw list with SDL_Renderer: meshes (images, 9-slices, fills), text runs and clips.
#pragma once

#include <optional>
#include <vector>

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include "platform/scene/DrawList.h"
#include "platform/scene/Texture.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

// Turns one frame's DrawList into SDL calls on the current render target. Drawing changes no scene state.
// Owns the uploaded textures and rendered text runs; destroy it before the SDL renderer. Main thread only.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the target to `background`, then draws every command in order. Does not present.
    void Draw(const DrawList& list, const TextureRegistry& registry, Color32 background = {0, 0, 0, 255});

    // Cuts triangles whose UVs leave 0..1 at the texture's edges and shifts each piece into 0..1, so a
    // Repeat texture tiles (SDL draws UVs in 0..1 only). Exposed for tests.
    static void TileRepeat(const DrawVertex* vertices, const int* indices, size_t indexCount,
                           std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices);

    // One rectangle of a mesh drawn as a scaled blit: destination in target pixels, source in texels.
    struct QuadBlit {
        SDL_FRect dst{};
        SDL_Rect src{};
        SDL_Color color{255, 255, 255, 255};
        bool flipX = false;
        bool flipY = false;
    };
    // The blit for the two triangles at `indices` (six of them) when they make one axis-aligned rectangle
    // of one colour whose UVs follow it and hit whole texels (any rectangle when untextured,
    // textureWidth 0). Exposed for tests.
    static std::optional<QuadBlit> AsQuad(const DrawVertex* vertices, const int* indices, int textureWidth,
                                          int textureHeight);

private:
    void Blit(SDL_Texture* texture, const QuadBlit& quad);
    void DrawTriangles(SDL_Texture* texture, const DrawVertex* vertices, uint32_t vertexCount,
                       const int* indices, uint32_t indexCount);
    void DrawMesh(const DrawList& list, const DrawCommand& command, const TextureRegistry& registry);
    void DrawText(const DrawList& list, const DrawCommand& command);
    void SetClip(const DrawCommand& command);

    SDL_Renderer* _renderer;
    TextureCache _textures;
    TextTextureCache _texts;
    std::vector<SDL_Vertex> _scratchVertices;
    std::vector<int> _scratchIndices;
    bool _software = false;  // SDL's software renderer: rectangles are blitted (see DrawMesh)
};

}  // namespace Engine
