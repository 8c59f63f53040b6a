// The rate prompt.
#include "ui/popups/RatePopup.h"

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "ui/app/Application.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

Engine::Settings* RatePopup::_settings = nullptr;

namespace {
// The answer is kept at once: a crash right after it must not ask again.
void Store(Engine::Settings& settings) {
    try {
        settings.Save();
    } catch (const Engine::FileError& e) {
        Engine::Log::Error(e.what());
    }
}
}  // namespace

bool RatePopup::IsNeededShow() {
    if (_settings == nullptr) return false;
    if (_settings->GetInt(kRatedKey, 0) > 0) return false;
    // 64-bit: an ask time after 2038 still reads right, and an older 32-bit value reads as it was.
    return _settings->GetLong(kNextRateKey, 0) < Engine::Clock::Installed().UnixSeconds();
}

void RatePopup::Awake() {
    BasePopupView::Awake();
    Get<SceneButton>(kYes).SetOnClick([this] { Yes(); });
    Get<SceneButton>(kNo).SetOnClick([this] { No(); });
    Get<SceneButton>(kClose).SetOnClick([this] { Close(); });
}

void RatePopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<RatePopupInitialisingData>(data);
    if (record == nullptr) return;
    _onClose = record->onClose;
    _onOpenURL = record->onOpenURL;
}

void RatePopup::Yes() {
    if (_settings != nullptr) {
        _settings->SetInt(kRatedKey, 1);
        Store(*_settings);
    }
    Application::OpenURL(GetPageUrl());
    if (_onOpenURL) _onOpenURL();
}

void RatePopup::No() {
    if (_settings != nullptr) {
        _settings->SetInt(kRatedKey, 1);
        Store(*_settings);
    }
    if (_onClose) _onClose();
}

void RatePopup::Close() {
    if (_settings != nullptr) {
        _settings->SetLong(kNextRateKey, Engine::Clock::Installed().UnixSeconds() + kAskAgainSeconds);
        Store(*_settings);
    }
    if (_onClose) _onClose();
}

}  // namespace UI
