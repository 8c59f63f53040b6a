// SDL textures uploaded from the scene's texture registry, with greyscale and blue variants.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/scene/Texture.h"
#include "platform/sdl/PixelImage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// How an image's pixels are recoloured before its colour tint is applied.
enum class TextureLook : uint8_t { Normal, Greyscale, Blue };

// Uploads registry textures on first use and again whenever their version changes; encoded textures are
// decoded through SDL_image. A texture that fails to decode is logged once and drawn as nothing. Owns its SDL
// textures; must be destroyed before the renderer. Main thread only.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture for `id` in that look, or nullptr when the registry has no such texture or it cannot
    // be decoded.
    SDL_Texture* Get(const TextureRegistry& registry, TextureId id, TextureLook look = TextureLook::Normal);
    // Drops textures the registry no longer has.
    void Prune(const TextureRegistry& registry);

    // The recolouring of one pixel buffer, exposed for tests.
    static void ApplyLook(PixelImage& image, TextureLook look);

private:
    struct Key {
        TextureId id;
        TextureLook look;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return (size_t(k.id) << 2) ^ size_t(k.look); }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr: failed to decode this version
        uint32_t version = 0;
    };

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Entry, KeyHash> _entries;
};

}  // namespace Engine
