// The game's button.
#include "ui/widgets/SceneButton.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Tweens.h"
#include "ui/sound/SoundsManager.h"

namespace UI {

// Handles presses on a button: scale animation, tap sound and the click callback. Each pointer
// handler first asks InputLocked and drops the event if a canvas group blocks it. A button that is
// merely not interactable passes the event on to its ancestors instead.
Engine::Image* SceneButton::buttonImage() const {
    return node().GetComponent<Engine::Image>();
}

void SceneButton::SetInteractable(bool value, bool /*isGrayScale*/) {
    _interactable = value;
    Engine::Image* image = buttonImage();
    // Both sprites must be set; with only one, the image would have nothing to switch back to.
    if (image != nullptr && enabledSprite != nullptr && disabledSprite != nullptr) {
        image->sprite = value ? enabledSprite : disabledSprite;
    }
}

void SceneButton::SetActive(bool value) {
    node().SetActive(value);
}

void SceneButton::SetOnClick(std::function<void()> handler) {
    // Clearing first makes the new handler replace earlier listeners instead of joining them.
    onClick.RemoveAllListeners();
    onClick.Set(std::move(handler));
}

bool SceneButton::InputLocked() const {
    // Walks from the button to the root, so the nearest group is asked first. A group's own
    // interactable counts before its ignoreParentGroups, which only shields the button from groups
    // further up.
    for (const Engine::Node* n = &node(); n != nullptr; n = n->parent()) {
        for (const auto& c : n->components()) {
            // The trait test is what makes the static_cast below valid.
            if ((c->traits() & Engine::kTraitCanvasGroup) == 0 || !c->enabled() || c->destroyed()) continue;
            const auto& group = static_cast<const Engine::CanvasGroup&>(*c);
            if (!group.interactable) return true;
            if (group.ignoreParentGroups) return false;
        }
    }
    return false;
}

void SceneButton::ScaleTo(float scale) {
    Engine::Image* image = buttonImage();
    if (image == nullptr) return;
    // Ends the previous scaling first, so a quick release does not leave two tweens pulling at the
    // same scale.
    Engine::Tweens::Kill(image->rectTransform());
    Engine::Tweens::Scale(image->rectTransform(), scale, animationTime);
}

void SceneButton::OnPointerDown(Engine::PointerEventData& data) {
    if (InputLocked()) return;
    if (!_interactable) {
        Engine::ExecuteEvents::ExecuteHierarchy<Engine::IPointerDownHandler>(
            node().parent(), [&data](Engine::IPointerDownHandler& h) { h.OnPointerDown(data); });
        return;
    }
    if (isAnimate) ScaleTo(buttonDownScale);
}

void SceneButton::OnPointerUp(Engine::PointerEventData& data) {
    if (InputLocked()) return;
    if (!_interactable) {
        Engine::ExecuteEvents::ExecuteHierarchy<Engine::IPointerUpHandler>(
            node().parent(), [&data](Engine::IPointerUpHandler& h) { h.OnPointerUp(data); });
        return;
    }
    if (isAnimate) ScaleTo(1);
}

void SceneButton::OnPointerClick(Engine::PointerEventData& data) {
    if (InputLocked()) return;
    // Comes before the interactable test, so a disabled button also sounds. The cache argument
    // keeps one source per clip, which rapid taps restart.
    if (Services::SoundsManager* sounds = Services::SoundsManager::sharedInstance) {
        sounds->PlayFX(tapSound.empty() ? kDefaultTapSound : tapSound, false, true);
    }
    if (!_interactable) {
        Engine::ExecuteEvents::ExecuteHierarchy<Engine::IPointerClickHandler>(
            node().parent(), [&data](Engine::IPointerClickHandler& h) { h.OnPointerClick(data); });
        return;
    }
    onClick.Invoke();
}

void SceneButton::Press() {
    // Goes through OnPointerClick, so locks, the tap sound and the disabled state apply as for a
    // real click.
    Engine::PointerEventData data;
    data.pointerPress = &node();
    Engine::CallbackScope scope(node());
    OnPointerClick(data);
}

}  // namespace UI
