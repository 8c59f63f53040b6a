// The generic question with a yes and a no button.
#pragma once

#include <functional>
#include <string_view>

#include "ui/popups/BasePopupView.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

/// The input of the yes/no popup: either callback may be absent (its button then does nothing).
class SimpleYesNoPopupInitialisingData : public BasePopupInitialisingData {
public:
    SimpleYesNoPopupInitialisingData(std::function<void()> onYes, std::function<void()> onNo = {})
        : OnYes(std::move(onYes)), OnNo(std::move(onNo)) {}
    std::function<void()> OnYes;
    std::function<void()> OnNo;
};

/// A question with "Content/Yes" and, when its template has one, "Content/No". It answers through the
/// record's callbacks; the caller dismisses it.
class SimpleYesNoPopup : public BasePopupView {
public:
    static constexpr std::string_view kYes = "Content/Yes";
    static constexpr std::string_view kNo = "Content/No";

    SceneButton* yesButton() const { return Find<SceneButton>(kYes); }
    SceneButton* noButton() const { return Find<SceneButton>(kNo); }

    void Setup(const BasePopupInitialisingData& data) override;
};

}  // namespace UI
