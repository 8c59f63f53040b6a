// Textures and sprites as the scene graph knows them: ids, sizes, pixels or encoded bytes; no SDL.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Math.h"

namespace Engine {

// An opaque texture id; 0 means "no texture" (a solid colour is drawn).
using TextureId = uint32_t;

enum class TextureWrap {
    Clamp,   // UVs outside 0..1 stretch the edge texels
    Repeat,  // the texture tiles (raw images with a moving UV rectangle)
};

// One texture. Texture space is image space: the origin is the top-left texel, rows go down.
struct TextureInfo {
    TextureId id = 0;
    std::string name;
    int width = 0;
    int height = 0;
    TextureWrap wrap = TextureWrap::Clamp;
    std::vector<uint8_t> pixels;   // RGBA8, width * height * 4 bytes, rows top to bottom; empty when encoded
    std::vector<uint8_t> encoded;  // an image file (PNG) for the renderer to decode; empty when raw
    uint32_t version = 1;          // bumped on every pixel change, so the renderer re-uploads
};

// A region of a texture drawn by an Image.
struct Sprite {
    std::string name;
    TextureId texture = 0;
    Rect rect;  // region in texture pixels, image space (x, y = top-left corner of the region)
    Vector2 pivot{0.5f, 0.5f};  // normalised, y up (0, 0 = bottom-left of the region)
    float pixelsPerUnit = 100;
    Border border;        // 9-slice insets in texture pixels (left, bottom, right, top)
    Vector2 textureSize;  // size of the whole texture, for UVs
};

// The textures and sprites of one scene: owner of pixel data, which the renderer reads by id to upload.
// Sprites live as long as the registry (references to them stay valid). A sprite whose texture is released
// draws nothing; its slot is taken again by the next sprite of the same name, so reloading a bundle reuses
// its sprites instead of adding new ones. Main thread only.
class TextureRegistry {
public:
    // A CPU-made texture. Throws std::invalid_argument when the size is not positive or `rgba` is not
    // width * height * 4 bytes.
    TextureId CreateRaw(std::string name, int width, int height, std::vector<uint8_t> rgba,
                        TextureWrap wrap = TextureWrap::Clamp);
    // A texture from image file bytes, decoded by the renderer. The size is read from the PNG header;
    // throws std::invalid_argument when the bytes are not a PNG.
    TextureId CreateEncoded(std::string name, std::vector<uint8_t> bytes,
                            TextureWrap wrap = TextureWrap::Clamp);
    // Replaces the pixels of a raw texture (same size) and bumps its version. Throws std::invalid_argument
    // for an unknown id, an encoded texture or a wrong byte count.
    void SetPixels(TextureId id, std::vector<uint8_t> rgba);
    void SetWrap(TextureId id, TextureWrap wrap);
    // Forgets a texture; sprites on it then draw nothing until a sprite of their name takes their slot.
    void Release(TextureId id);
    // Sprite slots in use or released (what the registry holds), for memory checks.
    size_t SpriteCount() const { return _sprites.size(); }
    // The texture, or nullptr.
    const TextureInfo* Find(TextureId id) const;
    // Every texture, for a renderer that uploads eagerly.
    std::vector<const TextureInfo*> All() const;

    // A sprite on a region of `texture` (the whole texture when `rect` is absent). Throws
    // std::invalid_argument for an unknown texture or a pixelsPerUnit that is not positive.
    const Sprite& CreateSprite(std::string name, TextureId texture, std::optional<Rect> rect = std::nullopt,
                               Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100, Border border = {});

    // The width and height of a PNG from its header, or nullopt when `bytes` is not a PNG.
    static std::optional<std::pair<int, int>> PngSize(std::span<const uint8_t> bytes);

private:
    TextureInfo& Get(TextureId id);

    std::unordered_map<TextureId, TextureInfo> _textures;
    std::deque<Sprite> _sprites;
    std::unordered_multimap<std::string, Sprite*> _released;  // slots whose texture is gone, by sprite name
    TextureId _nextId = 1;
};

}  // namespace Engine
