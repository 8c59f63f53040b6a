// The popup catalogue: kind to view template.
#include "ui/popups/PrefabsManager.h"

#include "platform/core/Random.h"

namespace UI {

// Binds kinds to template paths in a list that Find searches from the front. The path is copied
// into the registry first and moved into the list after.
void PrefabsManager::Register(Engine::TemplateRegistry& templates, PopupType type, std::string path,
                              Engine::TemplateRegistry::Factory factory) {
    templates.Register(path, std::move(factory));
    Popups.push_back({type, std::move(path)});
}

const PopupPrefab* PrefabsManager::Find(PopupType type) const {
    for (const auto& record : Popups) {
        if (record.type == type) return &record;
    }
    return nullptr;
}

ResourceInfo& PrefabsManager::AddNewResource() {
    ResourceInfo info;
    info.Type = ResourceType::Image;
    info.Id = Engine::Random::Installed().Range(100000, 2147483647);
    resources.push_back(info);
    // The reference points into the vector, so the next append may invalidate it.
    return resources.back();
}

}  // namespace UI
