// The catalogue that binds each popup kind to its code-built view template.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Templates.h"
#include "ui/popups/PopupType.h"

namespace UI {

/// One binding of the catalogue.
struct PopupPrefab {
    PopupType type = PopupType::GirlsList;
    std::string prefab;  // view template path in the scene's TemplateRegistry
};

/// The popup catalogue. Only `Popups` is read by the running game; the first record of a kind wins.
class PrefabsManager {
public:
    std::vector<PopupPrefab> Popups;

    /// Registers `factory` as the view template `path` of `templates` and binds `type` to it (appended:
    /// an earlier binding of the kind keeps winning).
    void Register(Engine::TemplateRegistry& templates, PopupType type, std::string path,
                  Engine::TemplateRegistry::Factory factory);
    /// The first binding of `type`, or nullptr.
    const PopupPrefab* Find(PopupType type) const;
};

}  // namespace UI
