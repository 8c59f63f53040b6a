// The one way the game loads pictures, view templates and sounds: by path from a bundle or a sprite atlas.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/Log.h"
#include "ui/bundles/Assets.h"
#include "ui/bundles/BundlesManager.h"

namespace Services {

/// Loads assets through the shared BundlesManager. Main thread only.
class ResourcesManager {
public:
    static constexpr std::string_view kDefaultBundle = "base";

    /// The asset of type T at `path` (without "Assets/Bundles/" and, for templates, without ".prefab") in
    /// `bundle` ("base" when absent; an empty name is used as it is), or with a non-empty `atlas` the sprite
    /// of that atlas named by the path's file name without folders and extension. None, and the warning
    /// "Bundle's resource not found by path: <path>", when nothing is found; none without a warning when an
    /// asset of another kind is there. Throws std::invalid_argument naming T when T is not an asset type.
    template <class T>
    static AssetHandle<T> Load(std::string_view path, std::optional<std::string_view> bundle = std::nullopt,
                               std::optional<std::string_view> atlas = std::nullopt) {
        if constexpr (!AssetTraits<T>::kIsAsset) {
            throw std::invalid_argument("ResourcesManager.Load: " + TypeName(typeid(T)) +
                                        " is not an asset type");
        } else {
            const AssetRef found =
                Find(path, bundle.value_or(kDefaultBundle), atlas.value_or(""), AssetTraits<T>::kType);
            if (std::holds_alternative<std::monostate>(found)) {
                Engine::Log::Warning("Bundle's resource not found by path: " + std::string(path));
                return AssetHandle<T>{};
            }
            return AssetAs<T>(found);
        }
    }

    /// The file name of a path without folders and extension ("Icons/fashion.png" -> "fashion").
    static std::string SpriteName(std::string_view path);

private:
    static AssetRef Find(std::string_view path, std::string_view bundle, std::string_view atlas,
                         AssetType type);
};

}  // namespace Services
