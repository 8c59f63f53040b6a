// Selectable and Button.
#include "platform/scene/Button.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/EventTrigger.h"

namespace Engine {

// Decides whether a widget reacts, and shows that state as the tint of its target graphic. Pointer
// events set the pressed flag, while LateUpdate applies the tint again so that changes to flags or
// groups show without an event. Button adds a click that passes the same check, and EventTrigger
// calls its stored callbacks by event type.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Node* n = &node(); n != nullptr; n = n->parent()) {
        for (const auto& c : n->components()) {
            if ((c->traits() & kTraitCanvasGroup) == 0 || !c->enabled() || c->destroyed()) continue;
            const auto& group = static_cast<const CanvasGroup&>(*c);
            // A blocking group wins even if it ignores its parents, so this test comes before the
            // next one.
            if (!group.interactable) return false;
            if (group.ignoreParentGroups) return true;
        }
    }
    return true;
}

void Selectable::Awake() {
    // A graphic assigned before Awake is kept.
    if (targetGraphic == nullptr) targetGraphic = node().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    if (IsInteractable()) _pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    _pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    // White removes a pressed or disabled tint that would otherwise stay on the graphic.
    if (targetGraphic != nullptr && transition == Transition::ColorTint) targetGraphic->tint = Color::White();
}

void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::ApplyTint() const {
    if (targetGraphic == nullptr || transition != Transition::ColorTint) return;
    // Disabled is tested before pressed, so a widget locked while held down shows the disabled
    // colour.
    if (!IsInteractable()) {
        targetGraphic->tint = colors.disabledColor;
    } else if (_pressed) {
        targetGraphic->tint = colors.pressedColor;
    } else {
        targetGraphic->tint = colors.normalColor;
    }
}

void Selectable::RemapReferences(const CloneMap& map) {
    // Points a clone at its own copy of the graphic rather than the source's.
    targetGraphic = map.MapAs(targetGraphic);
}

void Button::OnPointerClick(PointerEventData& /*data*/) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    CallbackScope scope(node());
    onClick.Invoke();
}

void EventTrigger::Add(EventTriggerType type, std::function<void(PointerEventData&)> callback) {
    Entry entry;
    entry.eventID = type;
    entry.callback.Set(std::move(callback));
    triggers.push_back(std::move(entry));
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& data) {
    // Index loop: a callback may add entries.
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
        if (destroyed()) return;
    }
}

}  // namespace Engine
