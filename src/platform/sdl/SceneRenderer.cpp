// SDL drawing of the scene's draw list.
#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include <SDL.h>

namespace Engine {
namespace {

// Replays a draw list on an SDL renderer, command by command in list order, so later items cover
// earlier ones. DrawMesh checks a command's ranges, fetches its texture and picks one of three
// routes: UVs outside 0..1 are rebuilt in the scratch buffers, an accelerated renderer gets the
// triangles directly, and the software renderer gets rectangles as blits with the remaining
// triangles between them. Text comes as ready textures from _texts. Tints set on a texture persist
// between draws, so each route sets the modulation it needs first.
static_assert(sizeof(Color32) == sizeof(SDL_Color), "vertex colours are passed to SDL as they are");

TextureLook LookOf(Material material) {
    switch (material) {
        case Material::Greyscale:
            return TextureLook::Greyscale;
        case Material::Blue:
            return TextureLook::Blue;
        case Material::Normal:
            break;
    }
    // Also reached by a value outside the enum, which then draws with the normal look.
    return TextureLook::Normal;
}

SDL_Vertex ToSdl(const DrawVertex& v) {
    return SDL_Vertex{
        {v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
}

// Blends every vertex attribute, with t = 0 giving a and t = 1 giving b. Colours are computed in
// float and rounded: from 10 to 20 at t = 0.25 gives 12.5, stored as 13.
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mix8 = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::clamp(std::lround(x + (float(y) - float(x)) * t), 0L, 255L));
    };
    return SDL_Vertex{{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
                      {mix8(a.color.r, b.color.r), mix8(a.color.g, b.color.g), mix8(a.color.b, b.color.b),
                       mix8(a.color.a, b.color.a)},
                      {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// Sutherland-Hodgman against one edge in UV space: keeps the side where sign * (uv[axis] - limit) >= 0.
void ClipPolygon(std::vector<SDL_Vertex>& polygon, int axis, float limit, float sign) {
    std::vector<SDL_Vertex> out;
    auto value = [&](const SDL_Vertex& v) {
        return sign * ((axis == 0 ? v.tex_coord.x : v.tex_coord.y) - limit);
    };
    // Walks the edges a to b, with the last corner joined to the first. An empty polygon skips the
    // loop and stays empty, so clips can be chained without checks between them.
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& a = polygon[i];
        const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
        float va = value(a);
        float vb = value(b);
        if (va >= 0) out.push_back(a);
        // The edge crosses the limit here, so va and vb differ and the division is defined. For u
        // from 0.5 to 1.5 with limit 1 and sign -1, va = 0.5 and vb = -0.5, so t = 0.5 and the new
        // corner has u = 1.
        if ((va >= 0) != (vb >= 0)) out.push_back(Lerp(a, b, va / (va - vb)));
    }
    polygon.swap(out);
}

// Both 0 and 1 count as inside, so a quad showing a whole texture avoids the slower scratch path.
bool UvsInRange(const DrawVertex* vertices, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        const Vector2& uv = vertices[i].uv;
        if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return false;
    }
    return true;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : _renderer(renderer), _textures(renderer), _texts(renderer, fonts) {
    SDL_RendererInfo info;
    // If the query fails, the flags are not read and the renderer is treated as accelerated.
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(const DrawList& list, const TextureRegistry& registry, Color32 background) {
    // A clip left on the renderer would otherwise still cut the commands that come before the
    // first PushClip.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
    SDL_RenderClear(_renderer);
    for (const DrawCommand& command : list.commands) {
        switch (command.kind) {
            case DrawKind::Mesh:
                DrawMesh(list, command, registry);
                break;
            case DrawKind::Text:
                DrawText(list, command);
                break;
            case DrawKind::PushClip:
            case DrawKind::PopClip:
                SetClip(command);
                break;
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    // The caches are tidied only after the loop, when no command of this frame needs their
    // textures any more.
    _texts.EndFrame();
    _textures.Prune(registry);
}

// No clip stack is kept here. The command carries the rectangle to apply, so a PopClip with
// hasClip sets that one, and a PopClip without it removes clipping.
void SceneRenderer::SetClip(const DrawCommand& command) {
    if (command.kind == DrawKind::PopClip && !command.hasClip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // Round the edges, not the size, so neighbouring clips share their border pixels.
    int x0 = static_cast<int>(std::lround(command.clip.xMin()));
    // For clips 0..10.5 and 10.5..21 the edges round to 0, 11 and 21, giving sizes 11 and 10 that
    // meet exactly. Rounding the sizes would give 11 twice and overshoot to 22.
    int y0 = static_cast<int>(std::lround(command.clip.yMin()));
    int x1 = static_cast<int>(std::lround(command.clip.xMax()));
    int y1 = static_cast<int>(std::lround(command.clip.yMax()));
    // SDL treats an empty clip rectangle as "no clip": keep a 0-size clip off screen instead.
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (rect.w == 0 || rect.h == 0) rect = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

// Cuts each triangle along whole-number UV lines and moves every piece back into 0..1, so a
// repeating texture needs no wrap support from SDL. Results are appended; the caller clears the
// output vectors first.
void SceneRenderer::TileRepeat(const DrawVertex* vertices, const int* indices, size_t indexCount,
                               std::vector<SDL_Vertex>& outVertices, std::vector<int>& outIndices) {
    std::vector<SDL_Vertex> polygon;
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        SDL_Vertex tri[3] = {ToSdl(vertices[indices[t]]), ToSdl(vertices[indices[t + 1]]),
                             ToSdl(vertices[indices[t + 2]])};
        float u0 = std::min({tri[0].tex_coord.x, tri[1].tex_coord.x, tri[2].tex_coord.x});
        float u1 = std::max({tri[0].tex_coord.x, tri[1].tex_coord.x, tri[2].tex_coord.x});
        float v0 = std::min({tri[0].tex_coord.y, tri[1].tex_coord.y, tri[2].tex_coord.y});
        float v1 = std::max({tri[0].tex_coord.y, tri[1].tex_coord.y, tri[2].tex_coord.y});
        // A runaway UV would cut millions of pieces; past this many tiles a triangle is skipped.
        if (!std::isfinite(u0 + u1 + v0 + v1) || (u1 - u0) * (v1 - v0) > 4096) continue;
        // Visits each unit cell the UV bounds touch. A u range of -0.5 to 1.5 starts at
        // floor(-0.5) = -1 and visits cells -1, 0 and 1.
        for (float cu = std::floor(u0); cu < u1; cu += 1) {
            for (float cv = std::floor(v0); cv < v1; cv += 1) {
                polygon.assign(tri, tri + 3);
                // Four clips, one per cell side: sign 1 keeps values from the limit upwards, sign
                // -1 keeps those up to it.
                ClipPolygon(polygon, 0, cu, 1);
                ClipPolygon(polygon, 0, cu + 1, -1);
                ClipPolygon(polygon, 1, cv, 1);
                ClipPolygon(polygon, 1, cv + 1, -1);
                // The bounds are a box, so a triangle can miss some of the cells inside it.
                if (polygon.size() < 3) continue;
                int base = static_cast<int>(outVertices.size());
                for (SDL_Vertex v : polygon) {
                    // In cell 2 a u of 2.25 becomes 0.25. The clamp absorbs small float errors
                    // from the interpolated corners.
                    v.tex_coord.x = std::clamp(v.tex_coord.x - cu, 0.0f, 1.0f);
                    v.tex_coord.y = std::clamp(v.tex_coord.y - cv, 0.0f, 1.0f);
                    outVertices.push_back(v);
                }
                // The clipped piece is convex, so a fan from its first corner covers it: five
                // corners give (0,1,2), (0,2,3) and (0,3,4).
                for (size_t i = 1; i + 1 < polygon.size(); ++i) {
                    outIndices.push_back(base);
                    outIndices.push_back(base + static_cast<int>(i));
                    outIndices.push_back(base + static_cast<int>(i) + 1);
                }
            }
        }
    }
}

// Tests whether six indices form a plain rectangle that one blit can draw, and returns nullopt
// when the caller should keep them as triangles. The caller must supply six valid indices. A
// texture width of 0 means untextured, which skips the source rectangle.
std::optional<SceneRenderer::QuadBlit> SceneRenderer::AsQuad(const DrawVertex* vertices, const int* indices,
                                                             int textureWidth, int textureHeight) {
    // Exactly four distinct corners of one axis-aligned rectangle, each used by the two triangles.
    int corners[4];
    int count = 0;
    for (int i = 0; i < 6; ++i) {
        int index = indices[i];
        // Corners are told apart by index, not position: 0 1 2 0 2 3 has four and passes, while
        // six separate vertices fail at the fifth.
        if (std::find(corners, corners + count, index) != corners + count) continue;
        if (count == 4) return std::nullopt;
        corners[count++] = index;
    }
    if (count != 4) return std::nullopt;
    const DrawVertex& first = vertices[corners[0]];
    float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        const Vector2& p = vertices[corners[i]].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    constexpr float kEpsilon = 1e-3f;
    // A rectangle without area is rejected; below this size the left and right, or top and bottom,
    // tests could also match the same corner.
    if (x1 - x0 < kEpsilon || y1 - y0 < kEpsilon) return std::nullopt;
    // u must follow x alone and v follow y alone; one colour for the whole quad.
    float uAtX0 = 0, uAtX1 = 0, vAtY0 = 0, vAtY1 = 0;
    // Each side is shared by two corners, and the second one overwrites the UV stored by the
    // first. The next loop therefore compares all four corners with the stored values.
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& v = vertices[corners[i]];
        if (!(v.color == first.color)) return std::nullopt;
        bool left = std::abs(v.position.x - x0) < kEpsilon;
        bool top = std::abs(v.position.y - y0) < kEpsilon;
        if (!left && std::abs(v.position.x - x1) >= kEpsilon) return std::nullopt;
        if (!top && std::abs(v.position.y - y1) >= kEpsilon) return std::nullopt;
        (left ? uAtX0 : uAtX1) = v.uv.x;
        (top ? vAtY0 : vAtY1) = v.uv.y;
    }
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& v = vertices[corners[i]];
        bool left = std::abs(v.position.x - x0) < kEpsilon;
        bool top = std::abs(v.position.y - y0) < kEpsilon;
        // An image turned by 90 degrees fails here, since its u changes along the left side.
        if (std::abs(v.uv.x - (left ? uAtX0 : uAtX1)) > 1e-5f) return std::nullopt;
        if (std::abs(v.uv.y - (top ? vAtY0 : vAtY1)) > 1e-5f) return std::nullopt;
    }
    QuadBlit blit;
    blit.dst = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    blit.color = SDL_Color{first.color.r, first.color.g, first.color.b, first.color.a};
    // On a 64 texel wide texture, u from 0.25 to 0.75 becomes 16 to 48, so the source starts at 16
    // and is 32 wide. A u of 0.255 becomes 16.32, too far from a whole texel, and is refused.
    if (textureWidth > 0) {
        // Whole texels only: a fractional source rectangle (a scrolling UV) is left to the triangles.
        float uMin = std::min(uAtX0, uAtX1) * float(textureWidth);
        float uMax = std::max(uAtX0, uAtX1) * float(textureWidth);
        float vMin = std::min(vAtY0, vAtY1) * float(textureHeight);
        float vMax = std::max(vAtY0, vAtY1) * float(textureHeight);
        for (float edge : {uMin, uMax, vMin, vMax})
            if (std::abs(edge - std::round(edge)) > 0.01f) return std::nullopt;
        blit.src = SDL_Rect{int(std::lround(uMin)), int(std::lround(vMin)), int(std::lround(uMax - uMin)),
                            int(std::lround(vMax - vMin))};
        if (blit.src.w <= 0 || blit.src.h <= 0) return std::nullopt;
        // The source rectangle runs from minimum to maximum, so the mirroring is kept separately
        // in these flags.
        blit.flipX = uAtX1 < uAtX0;
        blit.flipY = vAtY1 < vAtY0;
    }
    return blit;
}

// Draws a quad found by AsQuad. Without a texture it is a filled rectangle, where alpha has an
// effect only if the renderer's draw blend mode blends, as GameWindow sets it.
void SceneRenderer::Blit(SDL_Texture* texture, const QuadBlit& quad) {
    if (texture == nullptr) {
        SDL_SetRenderDrawColor(_renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
        SDL_RenderFillRectF(_renderer, &quad.dst);
        return;
    }
    SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(texture, quad.color.a);
    int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
        SDL_RenderCopyF(_renderer, texture, &quad.src, &quad.dst);
    } else {
        SDL_RenderCopyExF(_renderer, texture, &quad.src, &quad.dst, 0, nullptr, SDL_RendererFlip(flip));
    }
}

// Hands the vertex array to SDL without copying, using sizeof(DrawVertex) as the step between
// entries. This relies on x and y, and likewise the two UV values, being adjacent floats, and on
// Color32 having the layout of SDL_Color.
void SceneRenderer::DrawTriangles(SDL_Texture* texture, const DrawVertex* vertices, uint32_t vertexCount,
                                  const int* indices, uint32_t indexCount) {
    // DrawMesh calls this with an empty batch when nothing is waiting, for example between two
    // neighbouring rectangles.
    if (indexCount == 0) return;
    // Vertex colours carry the tint; a modulation left from a blit of the same texture must not add to it.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    constexpr int kStride = sizeof(DrawVertex);
    SDL_RenderGeometryRaw(_renderer, texture, &vertices->position.x, kStride,
                          reinterpret_cast<const SDL_Color*>(&vertices->color), kStride,
                          texture ? &vertices->uv.x : nullptr, kStride, static_cast<int>(vertexCount),
                          indices, static_cast<int>(indexCount), sizeof(int));
}

void SceneRenderer::DrawMesh(const DrawList& list, const DrawCommand& command,
                             const TextureRegistry& registry) {
    if (command.vertexCount == 0 || command.indexCount < 3) return;
    // The whole range is checked before any pointer is formed, and a command that reaches past the
    // list draws nothing.
    if (size_t(command.firstVertex) + command.vertexCount > list.vertices.size() ||
        size_t(command.firstIndex) + command.indexCount > list.indices.size())
        return;
    const DrawVertex* vertices = &list.vertices[command.firstVertex];
    const int* indices = &list.indices[command.firstIndex];
    // Indices count from the command's own first vertex, not from the start of the list. One bad
    // index drops the whole mesh, so the routes below can index without further checks.
    for (uint32_t i = 0; i < command.indexCount; ++i)
        if (indices[i] < 0 || uint32_t(indices[i]) >= command.vertexCount) return;

    SDL_Texture* texture = nullptr;
    const TextureInfo* info = nullptr;
    // Texture 0 means an untextured mesh, which goes on with a null texture and is filled with its
    // vertex colours.
    if (command.texture != 0) {
        info = registry.Find(command.texture);
        texture = _textures.Get(registry, command.texture, LookOf(command.material));
        // A sprite on a texture that is gone or cannot be decoded draws nothing.
        if (texture == nullptr) return;
    }

    if (texture != nullptr && !UvsInRange(vertices, command.vertexCount)) {
        _scratchVertices.clear();
        _scratchIndices.clear();
        if (info->wrap == TextureWrap::Repeat) {
            TileRepeat(vertices, indices, command.indexCount, _scratchVertices, _scratchIndices);
        } else {
            // Clamping moves vertices but keeps their number and order, so the original indices
            // still fit. A u of 1.3 becomes 1.
            for (uint32_t i = 0; i < command.vertexCount; ++i) {
                SDL_Vertex v = ToSdl(vertices[i]);
                v.tex_coord.x = std::clamp(v.tex_coord.x, 0.0f, 1.0f);
                v.tex_coord.y = std::clamp(v.tex_coord.y, 0.0f, 1.0f);
                _scratchVertices.push_back(v);
            }
            _scratchIndices.assign(indices, indices + command.indexCount);
        }
        // Empty when TileRepeat skipped every triangle or none left a piece.
        if (_scratchIndices.empty()) return;
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderGeometry(_renderer, texture, _scratchVertices.data(),
                           static_cast<int>(_scratchVertices.size()), _scratchIndices.data(),
                           static_cast<int>(_scratchIndices.size()));
        return;
    }

    if (!_software) {
        DrawTriangles(texture, vertices, command.vertexCount, indices, command.indexCount);
        return;
    }
    // The software renderer samples triangles as if textures were one texel narrower, which shows on small
    // textures; rectangles go through its exact scaled blits instead, the rest stays triangles, in order.
    int textureWidth = 0;
    int textureHeight = 0;
    // Without a texture both sizes stay 0, which tells AsQuad to ignore the UVs.
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    _scratchIndices.clear();
    uint32_t i = 0;
    // With 15 indices made of a rectangle, a triangle and a rectangle, i goes 0, 6, 9, 15: blit,
    // collect three indices, then flush them and blit.
    while (i < command.indexCount) {
        std::optional<QuadBlit> quad;
        if (i + 6 <= command.indexCount) quad = AsQuad(vertices, indices + i, textureWidth, textureHeight);
        if (quad) {
            // Triangles collected so far lie before this rectangle in the list, so they must be
            // drawn first or overlapping parts would swap order.
            DrawTriangles(texture, vertices, command.vertexCount, _scratchIndices.data(),
                          uint32_t(_scratchIndices.size()));
            _scratchIndices.clear();
            Blit(texture, *quad);
            i += 6;
        } else {
            _scratchIndices.insert(_scratchIndices.end(), indices + i,
                                   indices + std::min(i + 3, command.indexCount));
            i += 3;
        }
    }
    // Draws the triangles collected after the last rectangle, or the whole mesh if it had none.
    DrawTriangles(texture, vertices, command.vertexCount, _scratchIndices.data(),
                  uint32_t(_scratchIndices.size()));
}

void SceneRenderer::DrawText(const DrawList& list, const DrawCommand& command) {
    if (command.color.a == 0 || command.textLength == 0) return;
    if (size_t(command.textOffset) + command.textLength > list.text.size()) return;
    // Colour is not passed to the cache, so the same run can serve any colour; the tint is set on
    // the texture before each draw.
    TextTextureCache::Run run = _texts.Get(list.TextOf(command), command.fontSize, command.bold);
    if (run.texture == nullptr) return;
    SDL_SetTextureColorMod(run.texture, command.color.r, command.color.g, command.color.b);
    SDL_SetTextureAlphaMod(run.texture, command.color.a);
    // Only the position comes from the command's rectangle. The size is that of the run, so the
    // text is not stretched to fit.
    SDL_FRect dst{command.rect.x, command.rect.y, float(run.width), float(run.height)};
    if (command.rotation == 0) {
        SDL_RenderCopyF(_renderer, run.texture, nullptr, &dst);
    } else {
        // Rotation is in degrees around the top-left corner of the text; a null centre would make
        // SDL turn it around its middle.
        SDL_FPoint corner{0, 0};
        SDL_RenderCopyExF(_renderer, run.texture, nullptr, &dst, command.rotation, &corner, SDL_FLIP_NONE);
    }
}

}  // namespace Engine
