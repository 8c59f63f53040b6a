// The design resolution and its scale on the screen.
#include "ui/kit/Design.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Screen.h"

namespace UI {

float Design::ScaleFactor(float screenWidth, float screenHeight) {
    // A screen without area gets scale 1, which also keeps PixelsToUnits from dividing by zero.
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    // The tighter dimension decides, so the full design fits. 1440 x 3200 scales by 1440 / 1080 =
    // 1.33 and shows 2400 units of height; 1536 x 2048 scales by 2048 / 1920 = 1.07 and shows 1440
    // units of width.
    return screenHeight / screenWidth >= kDefaultAspect ? screenWidth / kWidth : screenHeight / kHeight;
}

float Design::ScaleFactor(const Engine::Screen& screen) {
    return ScaleFactor(float(screen.width()), float(screen.height()));
}

float Design::PixelsToUnits(const Engine::Screen& screen, float pixels) {
    return pixels / ScaleFactor(screen);
}

void DesignScaler::Apply() {
    if (auto* canvas = node().GetComponent<Engine::Canvas>()) canvas->scaleFactor = Design::ScaleFactor(scene().screen());
}

Engine::Node& CreateScreenCanvas(Engine::Scene& scene, std::string name, int sortingOrder) {
    Engine::Node& root = scene.CreateNode(std::move(name));
    // DesignScaler looks for this canvas on its own node, so the canvas is added first.
    root.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
    root.AddComponent<Engine::GraphicRaycaster>();
    root.AddComponent<DesignScaler>();
    return root;
}

}  // namespace UI
