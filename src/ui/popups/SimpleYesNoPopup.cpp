// The yes/no popup.
#include "ui/popups/SimpleYesNoPopup.h"

namespace UI {

namespace {
// Wires the yes and no buttons to copies of the record's callbacks, so clicks work after Setup
// returns. A missing button or an empty callback is skipped.
void Bind(SceneButton* button, const std::function<void()>& callback) {
    if (button == nullptr) return;
    button->SetOnClick([callback] {
        if (callback) callback();
    });
}
}  // namespace

void SimpleYesNoPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<SimpleYesNoPopupInitialisingData>(data);
    if (record == nullptr) return;
    Bind(yesButton(), record->OnYes);
    Bind(noButton(), record->OnNo);
}

}  // namespace UI
