// Texture and sprite registry.
#include "platform/scene/Texture.h"

#include <stdexcept>

namespace Engine {

// Keeps the scene's textures by id and its sprites in slots that never move. Both create functions
// check their input before an id is taken, so a throw leaves the registry as it was. Sprites refer
// to textures by id and copy the texture's size when made. Release removes the texture but only
// marks its sprites' slots as free, and CreateSprite fills such a slot before it adds a new one.
TextureId TextureRegistry::CreateRaw(std::string name, int width, int height, std::vector<uint8_t> rgba,
                                     TextureWrap wrap) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Texture '" + name + "': size must be positive");
    // Widened to size_t before multiplying, because the product could overflow int. A 2 by 3
    // texture needs 24 bytes.
    if (rgba.size() != size_t(width) * size_t(height) * 4) {
        throw std::invalid_argument("Texture '" + name + "': expected " +
                                    std::to_string(size_t(width) * height * 4) + " bytes of RGBA, got " +
                                    std::to_string(rgba.size()));
    }
    const TextureId id = _nextId++;
    TextureInfo info;
    info.id = id;
    info.name = std::move(name);
    info.width = width;
    info.height = height;
    info.wrap = wrap;
    info.pixels = std::move(rgba);
    _textures.emplace(id, std::move(info));
    return id;
}

TextureId TextureRegistry::CreateEncoded(std::string name, std::vector<uint8_t> bytes, TextureWrap wrap) {
    const auto size = PngSize(bytes);
    if (!size) throw std::invalid_argument("Texture '" + name + "': not a PNG image");
    const TextureId id = _nextId++;
    TextureInfo info;
    info.id = id;
    info.name = std::move(name);
    info.width = size->first;
    info.height = size->second;
    info.wrap = wrap;
    info.encoded = std::move(bytes);
    _textures.emplace(id, std::move(info));
    return id;
}

TextureInfo& TextureRegistry::Get(TextureId id) {
    auto it = _textures.find(id);
    if (it == _textures.end()) throw std::invalid_argument("Unknown texture id " + std::to_string(id));
    return it->second;
}

void TextureRegistry::SetPixels(TextureId id, std::vector<uint8_t> rgba) {
    TextureInfo& info = Get(id);
    // The size check below would not catch an encoded texture, since its width and height are
    // known from the header.
    if (!info.encoded.empty()) throw std::invalid_argument("Texture '" + info.name + "' is an encoded image");
    if (rgba.size() != size_t(info.width) * size_t(info.height) * 4) {
        throw std::invalid_argument("Texture '" + info.name + "': wrong pixel byte count " +
                                    std::to_string(rgba.size()));
    }
    info.pixels = std::move(rgba);
    ++info.version;
}

void TextureRegistry::SetWrap(TextureId id, TextureWrap wrap) {
    TextureInfo& info = Get(id);
    // A wrap change bumps the version as a pixel change does; setting the same mode again must
    // not, or the renderer would upload for nothing.
    if (info.wrap != wrap) {
        info.wrap = wrap;
        ++info.version;
    }
}

void TextureRegistry::Release(TextureId id) {
    // Stopping on an unknown id also keeps a second Release from listing the same slots twice,
    // which would hand one slot to two sprites.
    if (_textures.erase(id) == 0) return;
    for (Sprite& sprite : _sprites) {
        if (sprite.texture == id) _released.emplace(sprite.name, &sprite);
    }
}

const TextureInfo* TextureRegistry::Find(TextureId id) const {
    auto it = _textures.find(id);
    return it != _textures.end() ? &it->second : nullptr;
}

std::vector<const TextureInfo*> TextureRegistry::All() const {
    std::vector<const TextureInfo*> result;
    result.reserve(_textures.size());
    for (const auto& [id, info] : _textures) result.push_back(&info);
    return result;
}

const Sprite& TextureRegistry::CreateSprite(std::string name, TextureId texture, std::optional<Rect> rect,
                                            Vector2 pivot, float pixelsPerUnit, Border border) {
    const TextureInfo* info = Find(texture);
    if (info == nullptr)
        throw std::invalid_argument("Sprite '" + name + "': unknown texture " + std::to_string(texture));
    // Written as a negated comparison so that NaN is rejected too.
    if (!(pixelsPerUnit > 0))
        throw std::invalid_argument("Sprite '" + name + "': pixelsPerUnit must be positive");
    Sprite sprite;
    sprite.name = std::move(name);
    sprite.texture = texture;
    sprite.rect = rect.value_or(Rect{0, 0, float(info->width), float(info->height)});
    sprite.pivot = pivot;
    sprite.pixelsPerUnit = pixelsPerUnit;
    sprite.border = border;
    sprite.textureSize = {float(info->width), float(info->height)};
    // A reloaded bundle names its sprites as before: take the released slot of that name, so reloading does
    // not grow the list and a handle kept from before shows the picture of the same name.
    if (auto released = _released.find(sprite.name); released != _released.end()) {
        // The slot leaves the free list before it is overwritten, so each released slot is taken
        // once. With several of one name, successive calls take one each.
        Sprite* slot = released->second;
        _released.erase(released);
        *slot = std::move(sprite);
        return *slot;
    }
    _sprites.push_back(std::move(sprite));
    return _sprites.back();
}

std::optional<std::pair<int, int>> TextureRegistry::PngSize(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    if (bytes.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        if (bytes[size_t(i)] != kSignature[i]) return std::nullopt;
    }
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
    // PNG stores integers with the highest byte first: 0, 0, 1, 0 reads as 256.
    auto be32 = [&](size_t at) {
        return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
               (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]);
    };
    const uint32_t width = be32(16), height = be32(20);
    // The upper bound also guarantees that both casts to int below keep their value.
    if (width == 0 || height == 0 || width > 1u << 24 || height > 1u << 24) return std::nullopt;
    return std::pair<int, int>{int(width), int(height)};
}

}  // namespace Engine
