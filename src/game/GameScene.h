// The controller's scene: canvas, popup stack and loading screen, and the seams start-up sees them through.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "backend/AdsManager.h"
#include "game/GameContext.h"
#include "ui/kit/Ref.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PopupManager.h"
#include "ui/screen/LoadingScreen.h"

namespace Engine {
class Node;
class Scene;
}  // namespace Engine

namespace Game {

/// The popup stack as the advert service and start-up present their popups. Holds the stack by a checked
/// reference; once it is gone every call does nothing.
class PopupStackSeams final : public IAdsPopups, public IStartupPopups {
public:
    /// `popupParent` is where the consent popup is created (the main screen's popup parent).
    PopupStackSeams(UI::PopupManager& popups, Engine::Node* popupParent);

    void PresentWaiting(const std::string& subtitleText, std::function<void()> onClose) override;
    void DismissTop() override;
    uint64_t PresentConsent(std::function<void()> onYes) override;
    void DismissConsent(uint64_t popup) override;
    void PresentUpdateApp(std::function<void()> onYes) override;
    /// Offers to try the content download again (the download popup, whose accept runs `onRetry`).
    void PresentRetry(const std::string& text, std::function<void()> onRetry);

private:
    UI::Ref<UI::PopupManager> _popups;
    UI::Ref<Engine::Node> _parent;
    std::map<uint64_t, UI::Ref<UI::BasePopupView>> _kept;
    uint64_t _next = 0;
};

/// The loading screen as start-up drives it; a retry goes through the popup stack over it.
class LoadingScreenSeam final : public ILoadingScreen {
public:
    LoadingScreenSeam(UI::LoadingScreen& screen, PopupStackSeams& popups,
                      std::function<std::string(std::string_view)> localize);
    void Show() override;
    void Hide() override;
    void SetProgress(float progress) override;
    void SetLoadingText(const std::string& text) override;
    void SetWaitTitleHidden(bool isHidden) override;
    void SetBackground(const Engine::Sprite* sprite) override;
    void ShowRetry(std::function<void()> onRetry) override;

private:
    UI::Ref<UI::LoadingScreen> _screen;
    PopupStackSeams& _popups;
    std::function<std::string(std::string_view)> _localize;
};

/// Builds the scene the controller starts with: a screen canvas holding the popup stack (with every view
/// template of the presentation layer registered) and, above it, the loading screen.
struct GameScene {
    UI::Ref<Engine::Node> canvas;
    UI::Ref<Engine::Node> mainScreen;  // where the main screen's views are built
    UI::Ref<UI::PopupManager> popups;
    UI::Ref<UI::LoadingScreen> loadingScreen;
    UI::Ref<Engine::Node> controller;  // the controller's own scene object

    /// The canvas, the controller's object and the popup stack.
    static GameScene Build(Engine::Scene& scene);
    /// The loading screen, between the main screen and the popups. Its texts come from the text service in
    /// force, so the controller (which makes it) exists first.
    void AddLoadingScreen(Engine::Scene& scene);
    /// The main screen (top bar, home list, tab windows, tab bar, developer panel, flying rewards and the
    /// girl-card pool), bound to the controller's fields; the controller's initialisation wires its buttons.
    /// `onBuyingMode`, when given, answers the buying-mode switch until then.
    void AddHomeScreen(GameContext& context, std::function<void()> onBuyingMode = {});
    /// The season intro over the main screen, hidden until a new season starts, and the season end's reveal
    /// of the end-of-season safe, hidden until a season ends.
    void AddSeasonIntro(Engine::Scene& scene, GameContext& context);
};

}  // namespace Game
