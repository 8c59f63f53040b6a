// The rate-the-app prompt and its stored answer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/popups/BasePopupView.h"

namespace Engine {
class Settings;
}

namespace UI {

class RatePopupInitialisingData : public BasePopupInitialisingData {
public:
    RatePopupInitialisingData(std::function<void()> close, std::function<void()> openURL)
        : onClose(std::move(close)), onOpenURL(std::move(openURL)) {}
    std::function<void()> onClose;
    std::function<void()> onOpenURL;
};

/// Asks for a rating. "Yes" and "No" both stop the prompt for good ("app_rated" = 1; yes also opens the
/// store page); "Close" asks again 48 hours later ("app_next_rate", Unix seconds). The caller asks
/// IsNeededShow() first and dismisses the popup in both callbacks.
class RatePopup : public BasePopupView {
public:
    static constexpr std::string_view kYes = "Content/Yes";
    static constexpr std::string_view kNo = "Content/No";
    static constexpr std::string_view kClose = "Content/Close";
    static constexpr std::string_view kRatedKey = "app_rated";
    static constexpr std::string_view kNextRateKey = "app_next_rate";
    static constexpr int64_t kAskAgainSeconds = 172800;

    /// Configuration: the store's details-page address and the app's identifier in it.
    static inline std::string storeDetailsUrl = "https://play.google.com/store/apps/details?id=";
    static inline std::string applicationId = "com.trendsetters.game";

    /// The settings the prompt reads and writes (none: it is never needed, and stores nothing).
    static void UseSettings(Engine::Settings* settings) { _settings = settings; }
    /// False once answered; otherwise true when the next-ask time has passed (absent counts as 0).
    static bool IsNeededShow();
    static std::string GetPageUrl() { return storeDetailsUrl + applicationId; }

    void Setup(const BasePopupInitialisingData& data) override;
    void Yes();
    void No();
    void Close();

protected:
    void Awake() override;

private:
    static Engine::Settings* _settings;
    std::function<void()> _onClose;
    std::function<void()> _onOpenURL;
};

}  // namespace UI
