// Upload of registry textures to SDL.
#include "platform/sdl/TextureCache.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <SDL.h>

#include "platform/core/Log.h"

namespace Engine {

// Keeps one SDL texture for each pair of texture id and look, and rebuilds it when the registry's
// version differs from the stored one. A rebuild decodes or copies the pixels, recolours that copy
// and uploads it, into the old SDL texture if the size still fits. Failures are stored as null
// under their version, so they are tried again only after a version change.
TextureCache::~TextureCache() {
    for (auto& [key, entry] : _entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

void TextureCache::ApplyLook(PixelImage& image, TextureLook look) {
    if (look == TextureLook::Normal) return;
    // Alpha, the fourth byte, is left alone, and a trailing partial pixel is skipped.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        uint8_t* p = &image.rgba[i];
        // Rec. 601 luma: the usual weights for a greyscale picture.
        float luma = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
        if (look == TextureLook::Greyscale) {
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::clamp(luma, 0.0f, 255.0f));
        } else {
            // A cold, washed-out blue: the look of locked or frozen things.
            p[0] = static_cast<uint8_t>(std::clamp(luma * 0.45f, 0.0f, 255.0f));
            p[1] = static_cast<uint8_t>(std::clamp(luma * 0.70f, 0.0f, 255.0f));
            // The added 40 turns black into (0, 0, 40) and would take white to about 256.75, so
            // the clamp must come before the narrowing cast.
            p[2] = static_cast<uint8_t>(std::clamp(luma * 0.85f + 40.0f, 0.0f, 255.0f));
        }
    }
}

SDL_Texture* TextureCache::Get(const TextureRegistry& registry, TextureId id, TextureLook look) {
    if (id == 0) return nullptr;
    const TextureInfo* info = registry.Find(id);
    if (info == nullptr) return nullptr;
    Key key{id, look};
    auto it = _entries.find(key);
    if (it != _entries.end() && it->second.version == info->version) return it->second.texture;

    PixelImage image;
    try {
        if (!info->encoded.empty()) {
            image = DecodeImage(
                std::string_view(reinterpret_cast<const char*>(info->encoded.data()), info->encoded.size()));
        } else {
            image.width = info->width;
            image.height = info->height;
            image.rgba = info->pixels;
        }
    } catch (const std::exception& e) {
        Log::Error("texture \"" + info->name + "\": " + e.what());
        image = {};
    }
    ApplyLook(image, look);

    // Starts as null with the new version, so any failure below is remembered.
    Entry entry{nullptr, info->version};
    if (image.width > 0 && image.height > 0) {
        // Reuse the SDL texture for a same-size update (a raw texture whose pixels change every frame).
        SDL_Texture* texture = it != _entries.end() ? it->second.texture : nullptr;
        int w = 0;
        int h = 0;
        if (texture && (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w != image.width ||
                        h != image.height)) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (!texture)
            texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        image.width, image.height);
        // The pitch of four bytes per pixel takes the rows as tightly packed.
        if (texture && SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) == 0) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            entry.texture = texture;
        } else {
            Log::Error("texture \"" + info->name + "\": cannot upload: " + SDL_GetError());
            // This may be the reused texture; the old entry that still points to it is overwritten
            // below.
            if (texture) SDL_DestroyTexture(texture);
        }
    } else if (it != _entries.end() && it->second.texture) {
        // The new version has no picture, so the old one must not stay on screen or leak when its
        // entry is replaced.
        SDL_DestroyTexture(it->second.texture);
    }
    _entries[key] = entry;
    return entry.texture;
}

void TextureCache::Prune(const TextureRegistry& registry) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (registry.Find(it->first.id) == nullptr) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
