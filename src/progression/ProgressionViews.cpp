/** @file ProgressionViews.cpp Registration of the progression templates. */
#include "progression/ProgressionViews.h"

#include "progression/QuestViews.h"
#include "progression/StartSeasonView.h"
#include "progression/TutorialPopups.h"

namespace UI {

void RegisterProgressionViews(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    QuestView::Register(templates);
    QuestPanelView::Register(templates);
    StartSeasonView::Register(templates);
    RegisterTutorialPopups(templates, catalogue);
}

}  // namespace UI
