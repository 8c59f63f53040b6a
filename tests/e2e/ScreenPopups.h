/** @file ScreenPopups.h What a player answers of the popups that the game puts up by itself during play. */
#pragma once

#include <string>

#include "Harness.h"
#include "messenger/views/EnergyViews.h"
#include "progression/EventViews.h"
#include "progression/TutorialPopups.h"
#include "ui/widgets/SceneButton.h"

namespace E2E {

/** Answers what the game puts over the main screen by itself, from the top: the tutorial's messages are read and
 * its pointer at the quests is followed, the continue-the-chat question after time away is closed, and so is the popup of an event that starts
 * unless `keepEventPopup`. Returns once nothing of these is on top. */
inline void AnswerPopups(Device& device, bool keepEventPopup = false) {
    for (int i = 0; i < 60; ++i) {
        device.Play(0.3);
        UI::BasePopupView* top = nullptr;
        for (UI::BasePopupView* popup : device.Popups().popups()) {
            if (popup->shown() && popup->node().activeInHierarchy()) top = popup;
        }
        if (top == nullptr) return;
        if (auto* message = dynamic_cast<UI::TutorialMessageView*>(top)) {
            auto& next = message->Get<UI::SceneButton>(UI::TutorialMessageView::kContinueButton).node();
            if (next.activeInHierarchy()) {
                ASSERT_TRUE(device.Tap(next));
            }
        } else if (auto* quests = dynamic_cast<UI::TutorialQuestHighlighterPopup*>(top)) {
            TapQuestsOverlay(device, quests->GetNode(UI::TutorialQuestHighlighterPopup::kButton));
        } else if (auto* chat = dynamic_cast<UI::ContinueConversationPopup*>(top)) {
            ASSERT_TRUE(device.Tap(chat->Get<UI::SceneButton>(UI::ContinueConversationPopup::kCloseButton).node()));
        } else if (auto* event = dynamic_cast<UI::EventPopup*>(top); event != nullptr && !keepEventPopup) {
            ASSERT_TRUE(device.Tap(event->Get<UI::SceneButton>(UI::EventPopup::kCloseButton).node()));
        } else {
            return;
        }
    }
    ADD_FAILURE() << "the popups do not end";
}

/** Plays until the node at `path` is what a tap at its centre reaches (a banner over it has gone), at most
 * `seconds` of game time. */
inline bool WaitUntilTappable(Device& device, const std::string& path, double seconds = 60) {
    std::string cover = "nothing";
    for (double waited = 0; waited <= seconds; waited += 0.25) {
        if (const Engine::Node* node = device.scene.Find(path); node != nullptr && node->activeInHierarchy()) {
            const auto corners = node->transform().GetWorldCorners();
            const Engine::Node* top = device.scene.input().RaycastTop((corners[0] + corners[2]) * 0.5f);
            if (top != nullptr && (top == node || top->IsChildOf(*node))) return true;
            cover = top != nullptr ? top->Path() : "nothing";
        }
        device.Play(0.25);
    }
    ADD_FAILURE() << path << " stays covered by " << cover;
    return false;
}

}  // namespace E2E
