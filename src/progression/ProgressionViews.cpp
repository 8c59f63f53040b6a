/** @file ProgressionViews.cpp Registration of the progression templates. */
#include "progression/ProgressionViews.h"

#include "progression/EndSeasonView.h"
#include "progression/EventViews.h"
#include "progression/QuestViews.h"
#include "progression/RatingViews.h"
#include "progression/SeasonHeaderView.h"
#include "progression/StartSeasonView.h"
#include "progression/TutorialPopups.h"

namespace UI {

// Fills the template registry by calling the registration of each progression view in turn. The
// tutorial popups, the event popup and the rating views also receive the popup catalogue, while
// the others need only the registry. A view added to this group needs its own call here.
void RegisterProgressionViews(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    QuestView::Register(templates);
    QuestPanelView::Register(templates);
    StartSeasonView::Register(templates);
    RegisterTutorialPopups(templates, catalogue);
    SeasonHeaderView::Register(templates);
    EndSeasonView::Register(templates);
    EventRewardView::Register(templates);
    EventPopup::Register(templates, catalogue);
    SwitchToEventButton::Register(templates);
    RegisterRatingViews(templates, catalogue);
}

}  // namespace UI
