// The wait-for-the-advert popup.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/popups/BasePopupView.h"

namespace UI {

class WaitingPopupInitialisingData : public BasePopupInitialisingData {
public:
    WaitingPopupInitialisingData(std::function<void()> close, std::string subtitle)
        : onClose(std::move(close)), subtitleText(std::move(subtitle)) {}
    std::function<void()> onClose;
    std::string subtitleText;  // already localised by the caller
};

/// Shows the caller's text with a spinner and a close button that calls onClose; it never closes itself.
class WaitingPopup : public BasePopupView {
public:
    static constexpr std::string_view kClose = "Content/Close";
    static constexpr std::string_view kSubtitle = "Content/Subtitle";

    WaitingPopup() {
        hidesWhenOtherPopupPushed = true;
        hidesOtherPopups = true;
    }
    void Setup(const BasePopupInitialisingData& data) override;

protected:
    void Awake() override;

private:
    std::function<void()> _onClose;
};

}  // namespace UI
