// Bundle and atlas look-ups of the resource loader.
#include "ui/bundles/ResourcesManager.h"

#include "ui/bundles/BundleNames.h"

namespace Services {

// Resolves a path either straight from a bundle or, when an atlas is named, to a sprite inside
// that atlas, and hands back an empty AssetRef on a miss, which Load turns into its warning.
std::string ResourcesManager::SpriteName(std::string_view path) { return AssetFileStem(path); }

AssetRef ResourcesManager::Find(std::string_view path, std::string_view bundle, std::string_view atlas,
                                AssetType type) {
    BundlesManager* bundles = BundlesManager::SharedInstance;
    // Without a shared manager the look-up is a plain miss, not an exception.
    if (!bundles) return {};
    if (atlas.empty()) return bundles->FindAsset(bundle, path, type, false);
    const auto sheet = AssetAs<SpriteAtlas>(bundles->FindAsset(bundle, atlas, AssetType::SpriteAtlas, true));
    if (!sheet) return {};
    const Engine::Sprite* sprite = sheet->GetSprite(SpriteName(path));
    return sprite ? AssetRef(sprite) : AssetRef();
}

}  // namespace Services
