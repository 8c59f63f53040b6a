// The game's button: press animation, tap sound, and clicks that a disabled button hands to its parent.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Graphic.h"
#include "platform/scene/Input.h"
#include "platform/scene/Listeners.h"
#include "platform/scene/Tween.h"

namespace UI {

/// Every click plays the tap sound, enabled or not. An enabled button raises onClick; a disabled one passes
/// the click (and its presses) on to the handlers of its parent node, so a disabled button in a card still
/// opens the card. Under a CanvasGroup that forbids interaction (a popup on its way out) it takes nothing.
class SceneButton final : public Engine::Component,
                          public Engine::IPointerDownHandler,
                          public Engine::IPointerUpHandler,
                          public Engine::IPointerClickHandler {
public:
    static constexpr const char* kDefaultTapSound = "button_press";

    std::string tapSound;  // effect played on a click; empty = "button_press"
    bool isAnimate = true;
    float buttonDownScale = 0.95f;
    float animationTime = 0.1f;  // seconds
    const Engine::Sprite* disabledSprite = nullptr;
    const Engine::Sprite* enabledSprite = nullptr;
    Engine::Listeners<> onClick;

    SceneButton() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SceneButton>(*this); }

    /// The image on the button's own node, or nullptr.
    Engine::Image* buttonImage() const;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { SetInteractable(value, false); }
    /// Stores the state; with both sprites set, shows the one of the state. `isGrayScale` is not used.
    void SetInteractable(bool value, bool isGrayScale);
    void SetActive(bool value);

    /// Replaces every click listener with `handler`.
    void SetOnClick(std::function<void()> handler);
    /// What a tap does, for code and tests without a pointer.
    void Press();

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void OnDestroy() override { onClick.RemoveAllListeners(); }

private:
    bool InputLocked() const;
    void ScaleTo(float scale);

    bool _interactable = true;
};

}  // namespace UI
