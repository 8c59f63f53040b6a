// The download confirmation.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/popups/BasePopupView.h"

namespace UI {

// Carries the size text, already formatted by the caller, and the accept callback to the popup,
// which puts them on the label and button found at its two child paths. An empty callback is
// allowed: the tap then does nothing.
class DownloadDataPopupInitialisingData : public BasePopupInitialisingData {
public:
    DownloadDataPopupInitialisingData(std::string sizeTitle, std::function<void()> accept)
        : sizeTitleText(std::move(sizeTitle)), onAccept(std::move(accept)) {}
    std::string sizeTitleText;
    std::function<void()> onAccept;
};

/// Shows the download's size and an accept button.
class DownloadDataPopup : public BasePopupView {
public:
    static constexpr std::string_view kSizeTitle = "Content/Size";
    static constexpr std::string_view kAccept = "Content/Accept";
    void Setup(const BasePopupInitialisingData& data) override;
};

}  // namespace UI
