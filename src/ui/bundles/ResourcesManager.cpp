// Bundle and atlas look-ups of the resource loader.
#include "ui/bundles/ResourcesManager.h"

namespace Services {

std::string ResourcesManager::SpriteName(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = file.find_last_of('.');
    if (dot != std::string_view::npos) file = file.substr(0, dot);
    return std::string(file);
}

AssetRef ResourcesManager::Find(std::string_view path, std::string_view bundle, std::string_view atlas,
                                AssetType type) {
    BundlesManager* bundles = BundlesManager::SharedInstance;
    if (!bundles) return {};
    if (atlas.empty()) return bundles->FindAsset(bundle, path, type, false);
    const auto sheet = AssetAs<SpriteAtlas>(bundles->FindAsset(bundle, atlas, AssetType::SpriteAtlas, true));
    if (!sheet) return {};
    const Engine::Sprite* sprite = sheet->GetSprite(SpriteName(path));
    return sprite ? AssetRef(sprite) : AssetRef();
}

}  // namespace Services
