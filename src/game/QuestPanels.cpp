// The season's and the event's quest panels on the home list.
#include "game/QuestPanels.h"

#include <utility>

#include "game/GameContext.h"
#include "model/content/Event.h"
#include "platform/scene/Graphic.h"
#include "progression/QuestsManager.h"
#include "ui/widgets/SceneButton.h"

namespace Game {

namespace {
// Swaps the season's and the event's quest panels by finding each view through its node in the
// context; a missing node or view gives null, and that panel is skipped.
UI::QuestPanelView* PanelOf(const UI::Ref<Engine::Node>& node) {
    return node.get() != nullptr ? node.get()->GetComponent<UI::QuestPanelView>() : nullptr;
}
}  // namespace

void QuestPanels::ShowSeason(bool shown) {
    if (UI::QuestPanelView* season = PanelOf(_context.seasonQuestPanel)) season->node().SetActive(shown);
    if (UI::QuestPanelView* event = PanelOf(_context.eventQuestPanel)) event->node().SetActive(false);
}

void QuestPanels::ShowEvent(const Data::Event& event, std::function<void()> openEventPopup) {
    if (UI::QuestPanelView* season = PanelOf(_context.seasonQuestPanel)) season->node().SetActive(false);
    UI::QuestPanelView* panel = PanelOf(_context.eventQuestPanel);
    // The season's panel is already hidden here, so without an event panel neither is shown.
    if (panel == nullptr) return;
    // Cleared before the panel is activated, so rows from an earlier event do not appear.
    if (_context.EventQuestManager != nullptr) _context.EventQuestManager->ClearQuestViews();
    panel->node().SetActive(true);
    // A colour that does not parse leaves the images with the tint they had.
    if (const std::optional<Engine::Color> accent = UI::ParseHtmlColor(event.AccentColor)) {
        for (auto& ref : panel->ImagesToRecolor) {
            if (Engine::Image* image = ref.get()) image->color = *accent;
        }
    }
    panel->Get<UI::SceneButton>(UI::QuestPanelView::kRewardsButton).SetOnClick(std::move(openEventPopup));
}

}  // namespace Game
