// The one design resolution every view is written in, and the rule that scales it to the screen.
#pragma once

#include <string>

#include "platform/scene/Canvas.h"
#include "platform/scene/Math.h"
#include "platform/scene/Node.h"

namespace Engine {
class Screen;
}

namespace UI {

/// Views are laid out in design units on a 1080 x 1920 portrait screen. A screen at least as tall as 16:9
/// shows the full design width (taller phones get more height); a wider one (a tablet) shows the full
/// design height (and more width). Sizes, fonts and tween distances are all written in these units.
namespace Design {
inline constexpr float kWidth = 1080;
inline constexpr float kHeight = 1920;
inline constexpr float kDefaultAspect = kHeight / kWidth;  // 16:9, height over width

/// Screen pixels per design unit for a screen of that size.
float ScaleFactor(float screenWidth, float screenHeight);
float ScaleFactor(const Engine::Screen& screen);
/// Screen pixels as design units on that screen (insets reported by the platform).
float PixelsToUnits(const Engine::Screen& screen, float pixels);
}  // namespace Design

/// Keeps its root canvas at the design scale of the current screen (from its creation, then every frame:
/// the window may change size).
class DesignScaler final : public Engine::Component {
public:
    DesignScaler() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<DesignScaler>(*this); }
    void Apply();

protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }
};

/// A root canvas at the design scale, taking input: the parent of a screen's views. `sortingOrder` orders it
/// among the other root canvases.
Engine::Node& CreateScreenCanvas(Engine::Scene& scene, std::string name, int sortingOrder = 0);

}  // namespace UI
