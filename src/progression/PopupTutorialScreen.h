/** @file PopupTutorialScreen.h The tutorial's screen seam over the popup stack and the scene's tagged targets. */
#pragma once

#include <functional>
#include <map>

#include "progression/TutorialManager.h"
#include "progression/TutorialScreen.h"
#include "ui/kit/Ref.h"
#include "ui/popups/PopupManager.h"

namespace Engine {
class Scene;
}

namespace UI {

/**
 * What the tutorial uses of the screen, on the real popup stack: its popups by kind, the nodes tagged
 * "Tutorial" (found by their HighlightableButton) and "Notification". The popup stack and the scene must
 * outlive it. The popups of the messenger and the reward popup are recognised by the predicates the root
 * controller sets; without them none counts.
 */
class PopupTutorialScreen final : public Managers::ITutorialScreen {
public:
    static constexpr float kBannerMoveSeconds = 0.1f;
    static constexpr float kBannerBelowSafeArea = 150;  // design units below the safe area's top

    PopupTutorialScreen(PopupManager& popupManager, Engine::Scene& scene);

    std::function<bool(const BasePopupView&)> isRewardPopup;                // the reward popup
    std::function<bool(const BasePopupView&)> isContinueConversationPopup;  // the messenger's "go on" popup

    bool IsRewardPopupShown() const override;
    PopupId PresentMessage(const TutorialMessagePopupInitialisingData& data) override;
    bool SetupMessage(PopupId popup, const TutorialMessagePopupInitialisingData& data) override;
    void HideMessage(PopupId popup, std::function<void()> onHidden) override;
    PopupId PresentHighlight(const TutorialHighlighterPopupInitialisingData& data, const std::string& title,
                             bool overEverything) override;
    PopupId PresentQuestsHighlight(const TutorialQuestHighlighterPopupInitialisingData& data) override;
    void DismissSpecific(PopupId popup) override;
    void RemoveHighlights() override;
    void DismissTop() override;
    void RemoveNotifications() override;
    Engine::Node* FindTarget(Data::ButtonType button, int objectId) override;
    std::vector<Engine::Node*> Dependencies(Engine::Node& target) override;
    void BringIntoView(Data::ButtonType button, Engine::Node& target) override;

    /** The popup of an id, while it lives. */
    BasePopupView* Popup(PopupId popup) const;

private:
    PopupId Keep(BasePopupView* popup);
    bool OnStack(const BasePopupView& popup) const;

    PopupManager& _popupManager;
    Engine::Scene& _scene;
    std::map<PopupId, Ref<BasePopupView>> _popups;
    PopupId _next = 1;
};

}  // namespace UI
