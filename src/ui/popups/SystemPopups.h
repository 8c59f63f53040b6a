// The view templates of the popups this layer owns, and their catalogue bindings.
#pragma once

#include "platform/scene/Templates.h"
#include "ui/popups/PrefabsManager.h"

namespace UI {

/// Registers the templates of the yes/no kinds (close event, update app, consent), the rate prompt, the
/// waiting and the download popups, and binds their kinds in `catalogue`.
void RegisterSystemPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

/// Template paths.
namespace SystemPopupPaths {
inline constexpr const char* kCloseEvent = "Popups/CloseEvent";
inline constexpr const char* kUpdateApp = "Popups/UpdateApp";
inline constexpr const char* kAcceptGDPR = "Popups/AcceptGDPR";
inline constexpr const char* kRate = "Popups/Rate";
inline constexpr const char* kWaiting = "Popups/Waiting";
inline constexpr const char* kDownloadData = "Popups/DownloadData";
}  // namespace SystemPopupPaths

}  // namespace UI
