// The waiting popup.
#include "ui/popups/WaitingPopup.h"

#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

// The click handler reads _onClose when the button is pressed, so Setup can set or replace the
// callback after Awake, and an empty one is skipped.
void WaitingPopup::Awake() {
    BasePopupView::Awake();
    Get<SceneButton>(kClose).SetOnClick([this] {
        if (_onClose) _onClose();
    });
}

void WaitingPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<WaitingPopupInitialisingData>(data);
    // Data of another type leaves the earlier callback and text in place.
    if (record == nullptr) return;
    _onClose = record->onClose;
    Get<Label>(kSubtitle).SetText(record->subtitleText);
}

}  // namespace UI
