// The catalogue that binds each popup kind to its code-built view template.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Templates.h"
#include "platform/scene/Texture.h"
#include "ui/popups/PopupType.h"

namespace UI {

/// One binding of the catalogue.
struct PopupPrefab {
    PopupType type = PopupType::GirlsList;
    std::string prefab;  // view template path in the scene's TemplateRegistry
};

/// Design-time lists of the catalogue that the running game does not read.
struct GirlPrefabInfo {
    int32_t girlId = 0;
    std::string girlPrefab;  // view template path
};
struct TrendPrefabInfo {
    int32_t trendId = 0;
    std::string trendPrefab;  // view template path
};
enum class ResourceType : int32_t { Image = 0, Prefab = 1 };
struct ResourceInfo {
    ResourceType Type = ResourceType::Image;
    int32_t Id = 0;
    std::string Prefab;                    // view template path
    const Engine::Sprite* Sprite = nullptr;  // owned by the scene's texture registry
};

/// The popup catalogue. Only `Popups` is read by the running game; the first record of a kind wins.
class PrefabsManager {
public:
    std::vector<PopupPrefab> Popups;
    std::vector<GirlPrefabInfo> Girls;
    std::vector<TrendPrefabInfo> Trends;
    std::vector<ResourceInfo> resources;

    /// Registers `factory` as the view template `path` of `templates` and binds `type` to it (appended:
    /// an earlier binding of the kind keeps winning).
    void Register(Engine::TemplateRegistry& templates, PopupType type, std::string path,
                  Engine::TemplateRegistry::Factory factory);
    /// The first binding of `type`, or nullptr.
    const PopupPrefab* Find(PopupType type) const;
    /// Appends an image resource with an id drawn from 100000 (inclusive) to 2147483647 (exclusive).
    ResourceInfo& AddNewResource();
};

}  // namespace UI
