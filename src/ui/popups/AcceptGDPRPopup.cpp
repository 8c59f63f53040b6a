// The consent popup's privacy link.
#include "ui/popups/AcceptGDPRPopup.h"

#include "platform/core/Log.h"
#include "ui/app/Application.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

// Looks the privacy button up once and ties its tap to PrivacyURL, which is read at the tap, so a
// later change counts. Without the button it logs an error and wires nothing.
void AcceptGDPRPopup::Start() {
    Engine::Node* button = node().Find(kPrivacyButton);
    SceneButton* privacy = button != nullptr ? button->GetComponent<SceneButton>() : nullptr;
    if (privacy == nullptr) {
        Engine::Log::Error("Consent popup '" + node().Path() + "' has no privacy button");
        return;
    }
    privacy->SetOnClick([this] { Application::OpenURL(PrivacyURL); });
}

}  // namespace UI
