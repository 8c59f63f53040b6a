// Decoding of each asset kind from a bundle's bytes.
#include "ui/bundles/AssetBundle.h"

#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "ui/bundles/BundleNames.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

namespace Services {
namespace {

// Turns bundle entries into engine objects on request and caches each result by key. LoadAsset
// tries the cache, then finds the entry and passes it to Decode, which switches on the entry's
// type. Pictures and atlases both get their texture through Texture, so a sheet used by both is
// created once. Standard exceptions from decoding end in LoadAsset, which logs them and returns an
// empty reference. After Unload drops the file, only assets already in the cache can be served.
std::vector<uint8_t> ToBytes(std::string_view bytes) {
    return {bytes.begin(), bytes.end()};
}

// A missing or non-numeric key gives the fallback, so an atlas item without pivot keys gets 0.5,
// 0.5 instead of failing the whole atlas.
float Number(const nlohmann::json& object, const char* key, float fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

const Engine::Sprite* SpriteAtlas::GetSprite(std::string_view spriteName) const {
    auto it = sprites.find(std::string(spriteName));
    return it == sprites.end() ? nullptr : it->second;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, hence free and not delete; after a failure the pointer
    // is null, which free accepts.
    std::free(demangled);
    return name;
}

// Members initialise in declaration order, and _name stands before _file, so the name is copied
// before the file is moved away.
AssetBundle::AssetBundle(BundleFile file, const AssetDecoder& decoder)
    : _name(file.Name()), _file(std::move(file)), _decoder(decoder) {}

AssetBundle::~AssetBundle() = default;

const AssetEntry* AssetBundle::Find(std::string_view key) const {
    return _file ? _file->Find(key) : nullptr;
}

AssetRef AssetBundle::LoadAsset(std::string_view key) {
    const std::string name(key);
    // Looked up ahead of the file, so that cached assets still resolve after Unload(false) has
    // reset _file.
    if (auto it = _loaded.find(name); it != _loaded.end()) return it->second;
    const AssetEntry* entry = Find(key);
    if (!entry) return {};
    AssetRef asset;
    try {
        asset = Decode(*entry);
    } catch (const std::exception& e) {
        Engine::Log::Error(
            fmt::format("Asset '{}' of bundle '{}' cannot be read: {}", name, _name, e.what()));
        // A failure is not cached: the next request for this key decodes, and possibly logs,
        // again. A texture created before the failure stays in _textures and is reused then.
        return {};
    }
    _loaded.emplace(name, asset);
    return asset;
}

Engine::TextureId AssetBundle::Texture(const AssetEntry& entry) {
    if (auto it = _textures.find(entry.path); it != _textures.end()) return it->second;
    // The prefix tells equal paths of different bundles apart, as in "ui:icons/a.png" and
    // "shop:icons/a.png".
    const Engine::TextureId id =
        _decoder.textures().CreateEncoded(_name + ":" + entry.path, ToBytes(_file->Bytes(entry)));
    _textures.emplace(entry.path, id);
    return id;
}

// Needs _file to be present. LoadAsset ensures this by passing only an entry that Find returned,
// which is null once the file is gone.
AssetRef AssetBundle::Decode(const AssetEntry& entry) {
    const std::string_view bytes = _file->Bytes(entry);
    switch (entry.type) {
        case AssetType::Picture: {
            const Engine::TextureId texture = Texture(entry);
            return &_decoder.textures().CreateSprite(AssetFileStem(entry.path), texture);
        }
        case AssetType::SpriteAtlas: {
            Engine::RequireJsonDepth(bytes, entry.path);
            const nlohmann::json json = nlohmann::json::parse(bytes);
            const std::string texturePath = json.at("texture").get<std::string>();
            // The atlas names its picture by the exact key in this bundle. The type check keeps
            // the bytes of another asset kind from reaching the texture decoder.
            const AssetEntry* picture = _file->Find(texturePath);
            if (!picture || picture->type != AssetType::Picture) {
                throw std::invalid_argument("atlas texture '" + texturePath +
                                            "' is not a picture of the bundle");
            }
            const Engine::TextureId texture = Texture(*picture);
            auto atlas = std::make_shared<SpriteAtlas>();
            atlas->name = entry.path;
            for (const auto& item : json.at("sprites")) {
                const std::string spriteName = item.at("name").get<std::string>();
                const Engine::Rect rect{Number(item, "x", 0), Number(item, "y", 0), Number(item, "width", 0),
                                        Number(item, "height", 0)};
                const Engine::Vector2 pivot{Number(item, "pivotX", 0.5f), Number(item, "pivotY", 0.5f)};
                // When a sprite name repeats, emplace keeps the first one.
                atlas->sprites.emplace(spriteName,
                                       &_decoder.textures().CreateSprite(spriteName, texture, rect, pivot));
            }
            return std::shared_ptr<const SpriteAtlas>(std::move(atlas));
        }
        case AssetType::AudioClip: {
            const auto data = ToBytes(bytes);
            return _decoder.audio().LoadClip(AssetFileStem(entry.path), data);
        }
        case AssetType::ViewTemplate: {
            Engine::RequireJsonDepth(bytes, entry.path);
            const nlohmann::json json = nlohmann::json::parse(bytes);
            auto view = std::make_shared<ViewTemplateAsset>();
            view->path = entry.path;
            view->factory = json.at("factory").get<std::string>();
            if (auto params = json.find("params"); params != json.end()) view->params = *params;
            return std::shared_ptr<const ViewTemplateAsset>(std::move(view));
        }
        case AssetType::Skeleton: {
            auto data =
                std::make_shared<Engine::SkeletonData>(Engine::SkeletonData::FromJson(bytes, entry.path));
            if (data->name.empty()) data->name = AssetFileStem(entry.path);
            return std::shared_ptr<const Engine::SkeletonData>(std::move(data));
        }
        case AssetType::Manifest: {
            // Rejected entries are only logged; the manifest is still returned and cached.
            std::vector<std::string> rejected;
            auto manifest = std::make_shared<const BundleManifest>(BundleManifest::Parse(bytes, &rejected));
            for (const auto& name : rejected) {
                Engine::Log::Error(
                    fmt::format("Manifest entry '{}' was rejected: not a valid bundle name and hash", name));
            }
            return manifest;
        }
        case AssetType::Text:
            // The text is copied out of the file's bytes, so it outlives Unload.
            return std::make_shared<const TextAsset>(TextAsset{std::string(bytes)});
    }
    // Each enumerator returns above, so this is reached only by a value outside the enumeration.
    return {};
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    _file.reset();
    // With false, the texture ids stay recorded, so a later Unload(true) can still release them.
    if (!unloadAllLoadedObjects) return;
    for (const auto& [path, id] : _textures) _decoder.textures().Release(id);
    _textures.clear();
    _loaded.clear();
}

}  // namespace Services
