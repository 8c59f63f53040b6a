// The loading screen of the start-up: background, logo, progress bar and texts.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Texture.h"
#include "ui/kit/View.h"

namespace Engine {
class TemplateRegistry;
}

namespace UI {

/// Shown from the start until the season has started (and again while the game switches to an event). Its
/// parts: "Background", "Logo", "Progress/Fill" (filled 0..1), "LoadingText", "WaitTitle", and "Decor",
/// whose children show only over the default background.
class LoadingScreen final : public View {
public:
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kLogo = "Logo";
    static constexpr std::string_view kProgressFill = "Progress/Fill";
    static constexpr std::string_view kLoadingText = "LoadingText";
    static constexpr std::string_view kWaitTitle = "WaitTitle";
    static constexpr std::string_view kDecor = "Decor";
    static constexpr float kFillSeconds = 0.3f;
    static constexpr const char* kTemplatePath = "Screens/LoadingScreen";  // = ViewPaths::kLoadingScreen

    const Engine::Sprite* defaultLoadingScreen = nullptr;  // none: the theme's background colour

    /// Fills the bar to `progress` (0..1; kept inside) over 0.3 s and shows "Loading... N%".
    void SetProgress(float progress);
    float progress() const { return _progressCached; }
    /// Replaces the loading text ("Connecting to server...").
    void SetLoadingText(std::string text);
    /// The background picture; none shows the default one with its decor.
    void SetLoadingScreen(const Engine::Sprite* loadingSprite);
    void SetWaitTitleHidden(bool isHidden);

    /// The percent text of a progress: the whole part of progress × 100, kept in 0..100.
    static std::string ProgressText(float progress);

    /// Registers the screen's template under kTemplatePath.
    static void Register(Engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    float _progressCached = 0;
};

}  // namespace UI
