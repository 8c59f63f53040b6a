// Templates of the system popups, built in code.
#include "ui/popups/SystemPopups.h"

#include <string>

#include "ui/kit/Label.h"
#include "ui/popups/AcceptGDPRPopup.h"
#include "ui/popups/DownloadDataPopup.h"
#include "ui/popups/PopupFrame.h"
#include "ui/popups/RatePopup.h"
#include "ui/popups/SimpleYesNoPopup.h"
#include "ui/popups/WaitingPopup.h"
#include "ui/widgets/Loader.h"

namespace UI {

namespace {

// A question: title, message, "yes" on the right and, when asked for, "no" on the left.
void BuildQuestion(Engine::Node& root, const std::string& titleKey, const std::string& messageKey,
                   const std::string& yesKey, const char* noKey) {
    // PopupFrame hands back the panel the children go on, and BuildConsent finds that content node
    // again through kContentView.
    Box panel = PopupFrame(root, {900, 720});
    panel.AddChild("Title").Top(120, 50, 40).Label(titleKey, Theme::kTitle);
    panel.AddChild("Message").Fill({60, 230, 60, 190}).Label(messageKey);
    panel.AddChild("Yes").At(Anchor::BottomRight, {360, Theme::kButtonHeight}, {60, 60}).Button(yesKey);
    // A null noKey leaves the bottom-left place empty, and BuildConsent relies on that to put its
    // own button there.
    if (noKey != nullptr) {
        panel.AddChild("No")
            .At(Anchor::BottomLeft, {360, Theme::kButtonHeight}, {60, 60})
            .Button(noKey, ButtonStyle::Secondary);
    }
    // The view is added after the children, so that they exist by the time an Awake looks them up
    // by path, as WaitingPopup does with its close button.
    root.AddComponent<SimpleYesNoPopup>();
}

// Same size as the buttons in BuildQuestion. Two of them with 60 units at each side take 840 of a
// 900-wide panel, which leaves a gap of 60 between them.
constexpr Engine::Vector2 kWideButton{360, Theme::kButtonHeight};
constexpr Engine::Vector2 kCloseButton{200, 100};

void BuildRate(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 760});
    panel.AddChild("Title").Top(120, 60, 40).Label("rate_title", Theme::kTitle);
    panel.AddChild("Message").Fill({60, 230, 60, 190}).Label("rate_message");
    panel.AddChild("Yes").At(Anchor::BottomRight, kWideButton, {60, 60}).Button("rate_yes");
    panel.AddChild("No").At(Anchor::BottomLeft, kWideButton, {60, 60}).Button("rate_no", ButtonStyle::Secondary);
    // A third answer beside yes and no, labelled with the same "later" key as the second button of
    // the update question.
    panel.AddChild("Close").At(Anchor::TopRight, kCloseButton, {20, -50}).Button("later", ButtonStyle::Secondary);
    root.AddComponent<RatePopup>();
}

void BuildWaiting(Engine::Node& root) {
    Box panel = PopupFrame(root, {860, 640});
    panel.AddChild("Title").Top(120, 40, 40).Label("waiting_title", Theme::kTitle);
    BuildLoader(panel.AddChild("Loader").Center({160, 160}, {0, 40}).node(), 8);
    // Created empty, because the text comes with the popup's data: WaitingPopup::Setup writes it
    // through the path "Content/Subtitle".
    panel.AddChild("Subtitle").Bottom(140, 200, 50).Text("");
    // WaitingPopup::Awake looks this button up as "Content/Close", so the child's name and that
    // constant have to change together.
    panel.AddChild("Close").At(Anchor::Bottom, kWideButton, {0, 50}).Button("close", ButtonStyle::Secondary);
    root.AddComponent<WaitingPopup>();
}

void BuildDownloadData(Engine::Node& root) {
    Box panel = PopupFrame(root, {860, 600});
    panel.AddChild("Title").Top(120, 40, 40).Label("download_data_title", Theme::kTitle);
    // Has no text key, unlike the title, so the template itself shows nothing here.
    panel.AddChild("Size").Fill({60, 220, 60, 180}).Text("");
    panel.AddChild("Accept").At(Anchor::Bottom, kWideButton, {0, 50}).Button("download_data_accept");
    root.AddComponent<DownloadDataPopup>();
}

void BuildConsent(Engine::Node& root) {
    // Builds the frame and its content node, so it has to run before the Find below, whose result
    // is dereferenced without a check. It also adds SimpleYesNoPopup, so the root carries that
    // component as well as AcceptGDPRPopup.
    BuildQuestion(root, "gdpr_title", "gdpr_message", "gdpr_accept", nullptr);
    Box(*root.Find(BasePopupView::kContentView))
        .AddChild("Privacy")
        .At(Anchor::BottomLeft, kWideButton, {60, 60})
        .Button("privacy_policy", ButtonStyle::Secondary);
    root.AddComponent<AcceptGDPRPopup>();
}

}  // namespace

// Ties each popup kind to its path and builder in one call. A builder takes just the root node, so
// the two plain questions go through lambdas that supply their text keys, while the other builders
// are passed as they are.
void RegisterSystemPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    using namespace SystemPopupPaths;
    catalogue.Register(templates, PopupType::CloseEvent, kCloseEvent, [](Engine::Node& root) {
        BuildQuestion(root, "close_event_title", "close_event_message", "yes", "no");
    });
    catalogue.Register(templates, PopupType::UpdateApp, kUpdateApp, [](Engine::Node& root) {
        BuildQuestion(root, "update_app_title", "update_app_message", "update_app_button", "later");
    });
    catalogue.Register(templates, PopupType::AcceptGDPR, kAcceptGDPR, BuildConsent);
    catalogue.Register(templates, PopupType::RatePopup, kRate, BuildRate);
    catalogue.Register(templates, PopupType::Waiting, kWaiting, BuildWaiting);
    catalogue.Register(templates, PopupType::DownloadData, kDownloadData, BuildDownloadData);
}

}  // namespace UI
