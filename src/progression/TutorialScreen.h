/** @file TutorialScreen.h What the tutorial needs of the screen: its popups, its targets, the banners. */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/content/Enums.h"
#include "progression/TutorialPopups.h"


namespace Managers {

/**
 * The screen as the tutorial uses it: the popup stack's tutorial popups, the scene's tagged targets and the
 * message banners. The presentation framework implements it; tests fake it. Popups are named by ids that
 * stay valid after the popup is gone (calls with a gone popup do nothing). Main thread only.
 */
class ITutorialScreen {
public:
    using PopupId = uint64_t;  // 0: none

    virtual ~ITutorialScreen() = default;

    /** A reward popup is on the stack: messages and highlights wait. */
    virtual bool IsRewardPopupShown() const = 0;

    /** Presents a TutorialMessage popup. */
    virtual PopupId PresentMessage(const UI::TutorialMessagePopupInitialisingData& data) = 0;
    /** Sets an open message popup up again for the next message of the same girl; false when it is gone. */
    virtual bool SetupMessage(PopupId popup, const UI::TutorialMessagePopupInitialisingData& data) = 0;
    /** The popup stops taking input, plays its hide animation, then `onHidden` runs (also when it is gone). */
    virtual void HideMessage(PopupId popup, std::function<void()> onHidden) = 0;
    /** Presents a TutorialHighlight popup titled `title`; `overEverything` (the safe's claim button) puts
     * it at order 10000 without its dim, else its dim fades in. */
    virtual PopupId PresentHighlight(const UI::TutorialHighlighterPopupInitialisingData& data,
                                     const std::string& title, bool overEverything) = 0;
    /** Presents a TutorialQuestsHighlight popup. */
    virtual PopupId PresentQuestsHighlight(const UI::TutorialQuestHighlighterPopupInitialisingData& data) = 0;
    /** Destroys that popup at once, without showing the one below again. */
    virtual void DismissSpecific(PopupId popup) = 0;
    /** Removes every TutorialHighlight popup, on the stack or not. */
    virtual void RemoveHighlights() = 0;
    /** Closes the top popup that is not a tutorial popup. */
    virtual void DismissTop() = 0;
    /** Removes every message banner and every continue-conversation popup. */
    virtual void RemoveNotifications() = 0;

    /**
     * The first active "Tutorial"-tagged node whose tag component has `button` and `objectId` (any id when
     * 0); nullptr while none is shown.
     */
    virtual Engine::Node* FindTarget(Data::ButtonType button, int objectId) = 0;
    /** The nodes lifted together with a target. */
    virtual std::vector<Engine::Node*> Dependencies(Engine::Node& target) = 0;
    /**
     * Brings a target into view before it is pointed at: the safe's and the boosters' cells scroll into
     * their lists, a message banner stops and moves below the safe area. Other buttons: nothing.
     */
    virtual void BringIntoView(Data::ButtonType button, Engine::Node& target) = 0;
};

}  // namespace Managers
