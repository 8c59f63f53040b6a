// The desktop game: parses the command line, builds the scene and runs the frames.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Text.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/DesktopOptions.h"

namespace {

// The empty game screen until the game's own screens exist: a background and the title.
void BuildStartScreen(Engine::Scene& scene) {
    Engine::Node& root = scene.CreateNode("Canvas");
    root.AddComponent<Engine::Canvas>();

    Engine::Node& background = scene.CreateNode("Background", &root);
    Engine::RectTransform& area = background.transform();
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.sizeDelta = {0, 0};
    background.AddComponent<Engine::Image>().color = Engine::Color::FromRgba32(0x2B1B3DFF);

    Engine::Node& title = scene.CreateNode("Title", &root);
    title.transform().sizeDelta = {500, 80};
    auto& text = title.AddComponent<Engine::Text>();
    text.text = "Trendsetters";
    text.fontSize = 48;
    text.fontStyle = Engine::FontStyle::Bold;
    text.alignment = Engine::TextAnchor::MiddleCenter;
    text.color = Engine::Color::FromRgba32(0xFFD1E8FF);
}

}  // namespace

int main(int argc, char** argv) {
    Engine::DesktopOptions options;
    try {
        options = Engine::ParseDesktopOptions(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trendsetters: %s\n%s", e.what(), Engine::DesktopUsage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Engine::DesktopUsage(argv[0]).c_str(), stdout);
        return 0;
    }
    try {
        Engine::Files::SetDataFolder(options.dataFolder);
        Engine::DesktopApp app(options);
        BuildStartScreen(app.scene());
        return app.Run();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("trendsetters cannot run: ") + e.what());
        return 1;
    }
}
