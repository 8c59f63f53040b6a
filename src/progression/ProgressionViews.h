/** @file ProgressionViews.h Every view template of the quests and the tutorial, registered at once. */
#pragma once

#include "platform/scene/Templates.h"
#include "ui/popups/PrefabsManager.h"

namespace UI {

/** The quest row and panel, the season intro and header, the three tutorial popups, the event popup and
 * button, and the rating popup with its parts (popups bound to their kinds). */
void RegisterProgressionViews(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
