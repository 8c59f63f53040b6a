// SDL window and renderer set-up.
#include "platform/sdl/GameWindow.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {
namespace {

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

bool UseOffscreenDriverWithoutDisplay() {
    if (EnvSet("SDL_VIDEODRIVER") || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return true;
}

GameWindow::GameWindow(const WindowOptions& options) : _width(options.width), _height(options.height) {
    if (options.offscreenWhenNoDisplay) UseOffscreenDriverWithoutDisplay();
    // Touches are handled as touches; SDL's mouse copies of them would press every button twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("cannot start SDL video");
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL falls back to its offscreen driver by itself when no display answers.
    _offscreen = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
    bool software = options.softwareRenderer || _offscreen;
    // Software pixels go straight to the window surface; SDL would otherwise present them through a GL
    // texture, loading a GL driver for nothing (and leaking in it).
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::string reason = IMG_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot start SDL_image PNG support: " + reason);
    }

    Uint32 flags = options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _width,
                               _height, flags);
    if (_window == nullptr) {
        std::string reason = SDL_GetError();
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + reason);
    }
    Uint32 rendererFlags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(_window, -1, rendererFlags);
    if (_renderer == nullptr && !software) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (_renderer == nullptr) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(_window);
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create the renderer: " + reason);
    }
    SDL_RenderSetLogicalSize(_renderer, _width, _height);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

GameWindow::~GameWindow() {
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    QuitSdlWhenUnused();
}

void QuitSdlWhenUnused() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

PixelImage GameWindow::ReadPixels() const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) Fail("cannot read the output size");
    PixelImage image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    // Read the whole output, letterbox included: with the logical size set, reads are clipped to its
    // viewport.
    SDL_RenderSetLogicalSize(_renderer, 0, 0);
    int result = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4);
    SDL_RenderSetLogicalSize(_renderer, _width, _height);
    if (result != 0) Fail("cannot read the frame's pixels");
    return image;
}

void GameWindow::WindowToLogical(float windowX, float windowY, float& logicalX, float& logicalY) const {
    SDL_RenderWindowToLogical(_renderer, static_cast<int>(windowX), static_cast<int>(windowY), &logicalX,
                              &logicalY);
}

}  // namespace Engine
