// The asset kinds a bundle gives the game, and how each kind is found by its path.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/scene/Audio.h"
#include "platform/scene/Skeleton.h"
#include "platform/scene/Texture.h"
#include "ui/bundles/BundleFile.h"
#include "ui/bundles/BundleManifest.h"

namespace Services {

/// A sheet of named sprites: a picture of the same bundle and the rectangles cut from it.
///   {"texture": "<picture asset path>", "sprites": [{"name": "icon", "x": 0, "y": 0, "width": 64,
///    "height": 64, "pivotX": 0.5, "pivotY": 0.5}, ...]}
struct SpriteAtlas {
    std::string name;
    std::unordered_map<std::string, const Engine::Sprite*> sprites;  // owned by the TextureRegistry

    /// The sprite of that name, or nullptr.
    const Engine::Sprite* GetSprite(std::string_view spriteName) const;
};

/// A view template: the code factory that builds the view and its parameters.
///   {"factory": "GirlView", "params": {...}}
struct ViewTemplateAsset {
    std::string path;     // the asset path it was stored under
    std::string factory;  // the registered factory's name
    nlohmann::json params = nlohmann::json::object();
};

/// A text asset.
struct TextAsset {
    std::string text;
};

/// How the game refers to each asset kind: sprites are borrowed from the TextureRegistry (they live as long
/// as it does), everything else is shared with the bundle that decoded it.
using AssetRef = std::variant<std::monostate, const Engine::Sprite*, std::shared_ptr<const SpriteAtlas>,
                              Engine::AudioClipPtr, std::shared_ptr<const ViewTemplateAsset>,
                              std::shared_ptr<const Engine::SkeletonData>,
                              std::shared_ptr<const BundleManifest>, std::shared_ptr<const TextAsset>>;

/// The engine asset types and their bundle kind. Only these types can be loaded; Load<T> of any other T
/// raises std::invalid_argument.
template <class T>
struct AssetTraits {
    static constexpr bool kIsAsset = false;
    using Handle = std::shared_ptr<const T>;  // never filled: loading a non-asset type throws
};
template <>
struct AssetTraits<Engine::Sprite> {
    static constexpr bool kIsAsset = true;
    static constexpr AssetType kType = AssetType::Picture;
    using Handle = const Engine::Sprite*;
};
template <>
struct AssetTraits<SpriteAtlas> {
    static constexpr bool kIsAsset = true;
    static constexpr AssetType kType = AssetType::SpriteAtlas;
    using Handle = std::shared_ptr<const SpriteAtlas>;
};
template <>
struct AssetTraits<Engine::AudioClip> {
    static constexpr bool kIsAsset = true;
    static constexpr AssetType kType = AssetType::AudioClip;
    using Handle = Engine::AudioClipPtr;
};
template <>
struct AssetTraits<ViewTemplateAsset> {
    static constexpr bool kIsAsset = true;
    static constexpr AssetType kType = AssetType::ViewTemplate;
    using Handle = std::shared_ptr<const ViewTemplateAsset>;
};
template <>
struct AssetTraits<Engine::SkeletonData> {
    static constexpr bool kIsAsset = true;
    static constexpr AssetType kType = AssetType::Skeleton;
    using Handle = std::shared_ptr<const Engine::SkeletonData>;
};
template <>
struct AssetTraits<BundleManifest> {
    static constexpr bool kIsAsset = true;
    static constexpr AssetType kType = AssetType::Manifest;
    using Handle = std::shared_ptr<const BundleManifest>;
};
template <>
struct AssetTraits<TextAsset> {
    static constexpr bool kIsAsset = true;
    static constexpr AssetType kType = AssetType::Text;
    using Handle = std::shared_ptr<const TextAsset>;
};

template <class T>
using AssetHandle = typename AssetTraits<T>::Handle;

/// The handle of type T held by `ref`, or an empty handle when it holds another kind.
template <class T>
AssetHandle<T> AssetAs(const AssetRef& ref) {
    if (const auto* handle = std::get_if<AssetHandle<T>>(&ref)) return *handle;
    return AssetHandle<T>{};
}

/// The demangled name of a type, for error messages.
std::string TypeName(const std::type_info& type);

/// Makes engine objects from asset bytes: the scene's texture registry and its audio (clips are decoded by
/// the backend installed when they are first loaded). Both must outlive every asset made.
class AssetDecoder {
public:
    AssetDecoder(Engine::TextureRegistry& textures, Engine::AudioSystem& audio)
        : _textures(textures), _audio(audio) {}

    Engine::TextureRegistry& textures() const { return _textures; }
    Engine::IAudioBackend& audio() const { return _audio.backend(); }

private:
    Engine::TextureRegistry& _textures;
    Engine::AudioSystem& _audio;
};

}  // namespace Services
