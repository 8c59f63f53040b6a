// Buttons: press and click handling with an interactable flag and a colour transition.
#pragma once

#include "platform/scene/Graphic.h"
#include "platform/scene/Input.h"
#include "platform/scene/Listeners.h"

namespace Engine {

// Base of interactive widgets: the interactable flag (also switched off by a CanvasGroup above with
// interactable false) and the tint of a target graphic for the normal, pressed and disabled states.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor = Color::White();
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    };

    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // the graphic tinted; taken from the node at Awake when unset
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    // interactable, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyTint() const;

    bool _pressed = false;
};

// A button: raises onClick when clicked while interactable. A view that outlives its button may subscribe
// (keep the Subscription); the view that owns the button, and a pooled cell bound again and again, set its one
// action with SetOnClick, which replaces the last one.
class Button : public Selectable, public IPointerClickHandler {
public:
    Listeners<> onClick;

    Button() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

    // The button's own click action, replacing the one set before (nullptr removes it); subscribed
    // listeners stay.
    void SetOnClick(std::function<void()> action) { onClick.Set(std::move(action)); }

    void OnPointerClick(PointerEventData& data) override;
    // What a click does, for code and tests that press the button without a pointer.
    void Press();
};

}  // namespace Engine
