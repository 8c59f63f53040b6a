// The popup stack: presents, orders, hides, re-shows, animates and closes popups.
#pragma once

#include <optional>
#include <vector>

#include "platform/scene/Node.h"
#include "ui/kit/Ref.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/IPopupPresentable.h"
#include "ui/popups/PrefabsManager.h"

namespace UI {

/// The stack of open popups, a scene component that lives for the whole run. It decides nothing about the
/// game: callers build a popup's record, present it by kind and dismiss it from the record's callbacks.
///
/// A popup dismissed from the top leaves the stack at once but stays on screen for its exit animation;
/// meanwhile it takes no input (a second tap on its buttons does nothing and reaches nothing below) and it
/// is freed when the animation ends. Popups closed at once are hidden and off the stack at once and freed
/// at the end of the frame, so a popup may close itself from its own button.
class PopupManager final : public Engine::Component, public IPopupPresentable {
public:
    Services::LocalizationManager* localizationManager = nullptr;
    Game::AdsManager* adsManager = nullptr;
    Services::SoundsManager* soundsManager = nullptr;
    UI::PrefabsManager PrefabsManager;  // the catalogue
    float power = 700;                  // jump height of the appear and disappear motion, design units
    int numberOfJumps = 2;
    float duration = 0.35f;  // seconds

    /// Sorting orders of the fixed kinds, and of stacked popups (count on the stack + this).
    static constexpr int kStackedBase = 12;
    static constexpr int kUnstacked = 10;
    static constexpr int kTutorialHighlightOrder = 12;
    static constexpr int kOpenSafeOrder = 9999;
    static constexpr int kTutorialMessageOrder = 50;
    static constexpr float kDimAlpha = 0.6f;
    static constexpr float kDimFadeSeconds = 0.3f;

    /// Where popups are created when the caller names no parent (this node when none was set).
    void SetPresentFrom(Engine::Node* parent) { _presentFrom = parent; }
    Engine::Node& PresentFrom() const;

    BasePopupView* PresentPopup(PopupType type, const BasePopupInitialisingData& data,
                                Engine::Node* from = nullptr,
                                std::optional<int> sortingOrder = std::nullopt) override;
    void DismissAll() override;
    void DismissTop() override;
    void DismissSpecific(BasePopupView* popup, bool checkPrev) override;

    void SetLocalizationManager(Services::LocalizationManager* value) { localizationManager = value; }
    void SetAdsManager(Game::AdsManager* value) { adsManager = value; }
    void SetSoundsManager(Services::SoundsManager* value) { soundsManager = value; }

    /// The open popups in stack order (last = top), hidden ones included.
    std::vector<BasePopupView*> popups() const;
    /// The top popup, tutorial overlays included, or nullptr.
    BasePopupView* Top() const;
    /// The last open popup of a view class, or nullptr.
    template <class T>
    T* FindOpen() const {
        for (auto it = _popups.rbegin(); it != _popups.rend(); ++it) {
            if (auto* popup = dynamic_cast<T*>(it->get())) return popup;
        }
        return nullptr;
    }

    /// The appear motion: shown, the panel jumps in from one popup height below, the dim fades in.
    void Appear(BasePopupView& popup);
    /// The disappear motion: the panel jumps out, the dim fades out, then the popup is hidden and
    /// `completion` runs (when the popup still lives).
    void Disappear(BasePopupView& popup, std::function<void()> completion = {});

private:
    void Prune();
    BasePopupView* LastNonTutorial() const;
    int SortingOrderFor(PopupType type, const BasePopupView& popup, std::optional<int> explicitOrder) const;
    void PlayFX(const char* name, bool cache) const;
    void CloseAtOnce(BasePopupView& popup);

    Ref<Engine::Node> _presentFrom;
    std::vector<Ref<BasePopupView>> _popups;
};

}  // namespace UI
