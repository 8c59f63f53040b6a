// The download confirmation.
#include "ui/popups/DownloadDataPopup.h"

#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

// Fills the label and wires the accept button from the record. The handler holds its own copy of
// the callback, so it doesn't depend on the record outliving this call.
void DownloadDataPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<DownloadDataPopupInitialisingData>(data);
    if (record == nullptr) return;
    Get<Label>(kSizeTitle).SetText(record->sizeTitleText);
    Get<SceneButton>(kAccept).SetOnClick([onAccept = record->onAccept] {
        if (onAccept) onAccept();
    });
}

}  // namespace UI
