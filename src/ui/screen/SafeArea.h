// Fitting layouts to the device: safe-area bands, the display cut-out listener, fixed ratios, girl views.
#pragma once

#include "platform/scene/Math.h"
#include "platform/scene/Node.h"
#include "ui/kit/Ref.h"

namespace Engine {
class Screen;
}

namespace UI {

enum class ClipMode { Height = 0, Move = 1 };
enum class TrackMode { Top = 0, Bottom = 1, Both = 2 };

/// Keeps its rectangle clear of the screen's unsafe top or bottom band (display cut-outs, system bars), by
/// moving it or growing it, in its first 51 frames (2 with Once), then never again. Insets are screen pixels;
/// they are applied in the canvas's own units.
class SafeAreaManager final : public Engine::Component {
public:
    UI::ClipMode ClipMode = UI::ClipMode::Move;
    UI::TrackMode TrackMode = UI::TrackMode::Top;
    bool Once = false;

    /// Screen height minus the safe area's top edge, in pixels: the top inset.
    static int TopOffset(const Engine::Screen& screen);
    /// The safe area's bottom edge, in pixels.
    static int BottomOffset(const Engine::Screen& screen);
    /// Screen height / width, and the 16:9 default.
    static float CurrentAspect(const Engine::Screen& screen);
    static constexpr float DefaultAspect = 16.0f / 9.0f;

    /// Frames fitted so far.
    int counter() const { return _counter; }

    SafeAreaManager() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SafeAreaManager>(*this); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Fit();

    Engine::Rect _startRect;
    Engine::Vector2 _startAnchoredPosition;
    Engine::Vector2 _startSizeDelta;
    Engine::Vector2 _startOffsetMin;
    Engine::Vector2 _startOffsetMax;
    int _counter = 0;
};

/// The display cut-out listener. The platform reports the cut-out's safe insets from its interface thread
/// (ReportInsets); safeArea turns the latest ones into a safe area of the screen. Without a listener (no
/// platform support: API level below 28, or the desktop, whose window has no cut-out) it is the engine's
/// safe area. One listener per run, whatever the number of components.
class AndroidSafeArea final : public Engine::Component {
public:
    /// The platform's API level; the desktop has none (0). Set by the platform adapter or a test.
    static inline int platformApiLevel = 0;

    static bool m_insetsListenerInstalled();
    /// Installs the listener when the platform supports it and none is installed yet.
    static void InstallListener();
    /// Called by the platform adapter (any thread): the cut-out's safe insets in display pixels and the
    /// display's size in pixels.
    static void ReportInsets(int left, int top, int right, int bottom, int displayWidth, int displayHeight);
    /// The safe area of `screen` from the latest insets, rounded to whole pixels, halves to even.
    static Engine::Rect safeArea(const Engine::Screen& screen);
    /// Forgets the listener and its insets (tests).
    static void ResetForTests();

    AndroidSafeArea() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AndroidSafeArea>(*this); }

protected:
    void Start() override { InstallListener(); }
};

/// Keeps its rectangle at aspectRatio (width / height) while covering ParentTr, every frame.
class RatioController final : public Engine::Component {
public:
    Ref<Engine::Node> ParentTr;
    float aspectRatio = 0.5f;
    float debugRatio = 1;  // the parent's last width / height

    RatioController() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<RatioController>(*this); }
    void Apply();

protected:
    void Update() override { Apply(); }
};

/// Fits an animated girl (the skeleton view on its node) to the width of her frame, every frame.
class AspectRatioScaler final : public Engine::Component {
public:
    AspectRatioScaler() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AspectRatioScaler>(*this); }
    void Apply();

protected:
    void Update() override { Apply(); }
};

}  // namespace UI
