// The season's and the event's quest panels on the home list.
#include "game/QuestPanels.h"

#include <utility>

#include "game/GameContext.h"
#include "model/content/Event.h"
#include "platform/scene/Graphic.h"
#include "progression/QuestsManager.h"
#include "ui/widgets/SceneButton.h"

namespace Game {

UI::QuestPanelView* QuestPanels::Panel(UI::Ref<UI::QuestPanelView>& panel, bool forEvent) {
    if (UI::QuestPanelView* made = panel.get()) return made;
    // The home screen makes both panels with itself; without them (a bare scene) one is made here.
    if (Engine::Node* built = forEvent ? _context.eventQuestPanel.get() : _context.seasonQuestPanel.get()) {
        if (auto* view = built->GetComponent<UI::QuestPanelView>()) {
            panel = view;
            return view;
        }
    }
    Managers::QuestsManager* engine = forEvent ? _context.EventQuestManager : _context.QuestsManager;
    Engine::Node* list = _context.content.get();
    if (engine == nullptr || list == nullptr) return nullptr;
    auto& view = list->scene().templates().Instantiate<UI::QuestPanelView>(UI::QuestPanelView::kTemplate, list);
    // Under the header (sibling 0, made again at every start), above the trend blocks.
    view.node().SetSiblingIndex(0);
    view.Attach(*engine);
    panel = &view;
    return &view;
}

void QuestPanels::ShowSeason(bool shown) {
    if (UI::QuestPanelView* season = Panel(_season, false)) season->node().SetActive(shown);
    if (UI::QuestPanelView* event = _event.get()) event->node().SetActive(false);
}

void QuestPanels::ShowEvent(const Data::Event& event, std::function<void()> openEventPopup) {
    if (UI::QuestPanelView* season = _season.get()) season->node().SetActive(false);
    UI::QuestPanelView* panel = Panel(_event, true);
    if (panel == nullptr) return;
    if (_context.EventQuestManager != nullptr) _context.EventQuestManager->ClearQuestViews();
    panel->node().SetActive(true);
    if (const std::optional<Engine::Color> accent = UI::ParseHtmlColor(event.AccentColor)) {
        for (auto& ref : panel->ImagesToRecolor) {
            if (Engine::Image* image = ref.get()) image->color = *accent;
        }
    }
    panel->Get<UI::SceneButton>(UI::QuestPanelView::kRewardsButton).SetOnClick(std::move(openEventPopup));
}

}  // namespace Game
