// Every view template of this layer, registered in one call.
#pragma once

#include "platform/scene/Templates.h"
#include "ui/popups/PrefabsManager.h"

namespace UI {

/// Template paths of the screens of this layer.
namespace ViewPaths {
inline constexpr const char* kLoadingScreen = "Screens/LoadingScreen";
inline constexpr const char* kLockScreen = "Screens/LockScreen";
}  // namespace ViewPaths

/// Registers the system and reward popups (bound in `catalogue`) with their cards, the loading screen and the
/// input lock. Layers above add theirs the same way; the root controller calls each once at start-up.
void RegisterViewTemplates(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
