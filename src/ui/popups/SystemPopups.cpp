// Templates of the system popups, built in code.
#include "ui/popups/SystemPopups.h"

#include <string>

#include "ui/kit/Label.h"
#include "ui/popups/PopupFrame.h"
#include "ui/popups/SimpleYesNoPopup.h"

namespace UI {

namespace {

// A question: title, message, "yes" on the right and, when asked for, "no" on the left.
void BuildQuestion(Engine::Node& root, const std::string& titleKey, const std::string& messageKey,
                   const std::string& yesKey, const char* noKey) {
    Box panel = PopupFrame(root, {900, 720});
    panel.AddChild("Title").Top(120, 50, 40).Label(titleKey, Theme::kTitle);
    panel.AddChild("Message").Fill({60, 230, 60, 190}).Label(messageKey);
    panel.AddChild("Yes").At(Anchor::BottomRight, {360, Theme::kButtonHeight}, {60, 60}).Button(yesKey);
    if (noKey != nullptr) {
        panel.AddChild("No")
            .At(Anchor::BottomLeft, {360, Theme::kButtonHeight}, {60, 60})
            .Button(noKey, ButtonStyle::Secondary);
    }
    root.AddComponent<SimpleYesNoPopup>();
}

}  // namespace

void RegisterSystemPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    using namespace SystemPopupPaths;
    catalogue.Register(templates, PopupType::CloseEvent, kCloseEvent, [](Engine::Node& root) {
        BuildQuestion(root, "close_event_title", "close_event_message", "yes", "no");
    });
    catalogue.Register(templates, PopupType::UpdateApp, kUpdateApp, [](Engine::Node& root) {
        BuildQuestion(root, "update_app_title", "update_app_message", "update_app_button", "later");
    });
    catalogue.Register(templates, PopupType::AcceptGDPR, kAcceptGDPR, [](Engine::Node& root) {
        BuildQuestion(root, "gdpr_title", "gdpr_message", "gdpr_accept", nullptr);
    });
}

}  // namespace UI
