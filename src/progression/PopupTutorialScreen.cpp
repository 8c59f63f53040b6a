/** @file PopupTutorialScreen.cpp The tutorial's popups, targets and banners on the real screen. */
#include "progression/PopupTutorialScreen.h"

#include <algorithm>

#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/Tweens.h"
#include "ui/screen/SafeArea.h"
#include "ui/widgets/ScrollUtil.h"
#include "ui/widgets/SmallWidgets.h"

namespace UI {

namespace {

// The tutorial refers to its popups by number: Keep stores a Ref for each presented popup under a
// rising id, and Popup turns that id back into a view, or into nullptr once the view has gone. The
// presenting methods hand out such ids, which SetupMessage, HideMessage and DismissSpecific take
// back. Targets come from the scene's tagged nodes, and BringIntoView scrolls or slides one into
// place according to its button type.
Engine::Node* Ancestor(Engine::Node* node, int levels) {
    for (int i = 0; i < levels && node != nullptr; ++i) node = node->parent();
    return node;
}

// The scroll view `levels` above `object` brings `object` into view; nothing when there is none.
void ScrollIntoView(Engine::Node* object, int levels) {
    // Ancestor accepts a null object and stops above the root, so the test below covers both a
    // missing object and a tree with fewer than `levels` parents.
    Engine::Node* holder = Ancestor(object, levels);
    if (object == nullptr || holder == nullptr) return;
    if (auto* scroll = holder->GetComponent<Engine::ScrollRect>()) Services::ScrollUtil::ScrollTo(*scroll, *object);
}

}  // namespace

PopupTutorialScreen::PopupTutorialScreen(PopupManager& popupManager, Engine::Scene& scene)
    : _popupManager(popupManager), _scene(scene) {}

Managers::ITutorialScreen::PopupId PopupTutorialScreen::Keep(BasePopupView* popup) {
    // Ids start at 1, which leaves 0 free to mean that nothing was presented.
    if (popup == nullptr) return 0;
    // Popups can close without DismissSpecific, so entries whose view has died are dropped here to
    // keep the map from growing.
    std::erase_if(_popups, [](const auto& entry) { return !entry.second; });
    _popups[_next] = Ref<BasePopupView>(popup);
    return _next++;
}

BasePopupView* PopupTutorialScreen::Popup(PopupId popup) const {
    auto it = _popups.find(popup);
    return it == _popups.end() ? nullptr : it->second.get();
}

bool PopupTutorialScreen::OnStack(const BasePopupView& popup) const {
    const auto open = _popupManager.popups();
    return std::find(open.begin(), open.end(), &popup) != open.end();
}

bool PopupTutorialScreen::IsRewardPopupShown() const {
    // Calling an empty std::function throws, hence the test before the search.
    if (!isRewardPopup) return false;
    const auto open = _popupManager.popups();
    return std::any_of(open.begin(), open.end(), [&](const BasePopupView* popup) { return isRewardPopup(*popup); });
}

Managers::ITutorialScreen::PopupId PopupTutorialScreen::PresentMessage(const TutorialMessagePopupInitialisingData& data) {
    return Keep(_popupManager.PresentPopup(PopupType::TutorialMessage, data));
}

bool PopupTutorialScreen::SetupMessage(PopupId popup, const TutorialMessagePopupInitialisingData& data) {
    auto* view = dynamic_cast<TutorialMessageView*>(Popup(popup));
    // The cast also gives nullptr for another kind of popup, so false covers a dead id, a wrong
    // kind and a message already on its way out.
    if (view == nullptr || view->exiting()) return false;
    view->Setup(data);
    return true;
}

void PopupTutorialScreen::HideMessage(PopupId popup, std::function<void()> onHidden) {
    if (auto* view = dynamic_cast<TutorialMessageView*>(Popup(popup))) {
        // With no message left to hide, the callback runs at once, so a caller waiting for it
        // still goes on.
        view->Hide(std::move(onHidden));
    } else if (onHidden) {
        onHidden();
    }
}

Managers::ITutorialScreen::PopupId PopupTutorialScreen::PresentHighlight(
    const TutorialHighlighterPopupInitialisingData& data, const std::string& title, bool overEverything) {
    auto* view = dynamic_cast<TutorialHighlighterPopup*>(_popupManager.PresentPopup(
        PopupType::TutorialHighlight, data, nullptr,
        overEverything ? std::optional<int>(Managers::TutorialManager::kOverEverythingOrder) : std::nullopt));
    if (view == nullptr) return 0;
    view->title = title;
    if (Engine::Image* dim = view->Dimm()) {
        // A highlight over everything shows no dim. Otherwise the alpha is set to 0 first, so that
        // the fade starts from clear whatever the template holds.
        dim->node().SetActive(!overEverything);
        if (!overEverything) {
            dim->color.a = 0;
            Engine::Tweens::Fade(*dim, PopupManager::kDimAlpha, PopupManager::kDimFadeSeconds);
        }
    }
    return Keep(view);
}

Managers::ITutorialScreen::PopupId PopupTutorialScreen::PresentQuestsHighlight(
    const TutorialQuestHighlighterPopupInitialisingData& data) {
    return Keep(_popupManager.PresentPopup(PopupType::TutorialQuestsHighlight, data));
}

void PopupTutorialScreen::DismissSpecific(PopupId popup) {
    // A message that hid the popups below (an event popup opened meanwhile) hands the screen back to them.
    if (BasePopupView* view = Popup(popup)) _popupManager.DismissSpecific(view, view->hidesOtherPopups);
    // From here the id finds nothing, even if the view itself lives on for a while; erasing an
    // unknown id does nothing.
    _popups.erase(popup);
}

void PopupTutorialScreen::RemoveHighlights() {
    for (auto* highlight : _popupManager.PresentFrom().GetComponentsInChildren<TutorialHighlighterPopup>(true)) {
        // The search walks the node tree, so it can meet highlights the stack doesn't list. Those
        // have no entry to dismiss and are destroyed directly.
        if (OnStack(*highlight)) {
            _popupManager.DismissSpecific(highlight, false);
        } else {
            highlight->node().Destroy();
        }
    }
}

void PopupTutorialScreen::DismissTop() {
    _popupManager.DismissTop();
}

void PopupTutorialScreen::RemoveNotifications() {
    for (Engine::Node* banner : _scene.FindWithTag("Notification")) {
        // BringIntoView may still be sliding this banner, so its tween stops before the node it
        // moves goes away.
        Engine::Tweens::Kill(banner->transform());
        banner->Destroy();
    }
    if (!isContinueConversationPopup) return;
    for (BasePopupView* popup : _popupManager.popups())
        if (isContinueConversationPopup(*popup)) _popupManager.DismissSpecific(popup, false);
}

Engine::Node* PopupTutorialScreen::FindTarget(Data::ButtonType button, int objectId) {
    for (Engine::Node* node : _scene.FindWithTag("Tutorial")) {
        // The tag alone isn't enough: a node without the component is passed over, and the first
        // match wins.
        const auto* tag = node->GetComponent<HighlightableButton>();
        if (tag != nullptr && tag->Matches(button, objectId)) return node;
    }
    return nullptr;
}

std::vector<Engine::Node*> PopupTutorialScreen::Dependencies(Engine::Node& target) {
    std::vector<Engine::Node*> nodes;
    if (const auto* tag = target.GetComponent<HighlightableButton>()) {
        for (const auto& dependency : tag->dependencies)
            if (Engine::Node* node = dependency.get()) nodes.push_back(node);
    }
    return nodes;
}

void PopupTutorialScreen::BringIntoView(Data::ButtonType button, Engine::Node& target) {
    switch (button) {
        case Data::ButtonType::gatcha:
            // The safe's cell sits in a row of the store's list: the row comes into view.
            ScrollIntoView(target.parent(), 2);
            break;
        case Data::ButtonType::boostersButton:
            // The object scrolled to is four levels above the target and its scroll view two
            // further up, six in all. If the tree is shallower, nothing scrolls.
            ScrollIntoView(Ancestor(&target, 4), 2);
            break;
        case Data::ButtonType::messageNotification: {
            // A slide already running on the banner would compete with the new one for its
            // position.
            Engine::Tweens::Kill(target.transform());
            // The offset counts downwards as negative y: a top offset of 40 puts the banner at -40
            // - 150 = -190, with x unchanged.
            const float top = static_cast<float>(SafeAreaManager::TopOffset(_scene.screen()));
            Engine::Tweens::AnchorPos(target.transform(),
                                      {target.transform().anchoredPosition.x, -top - kBannerBelowSafeArea},
                                      kBannerMoveSeconds);
            break;
        }
        default:
            break;
    }
}

}  // namespace UI
