// The desktop window and its SDL renderer, with the choice of the offscreen driver when there is no display.
#pragma once

#include <string>

#include "platform/sdl/PixelImage.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Engine {

// The logical size of the game's screen in pixels: a portrait phone.
inline constexpr int kLogicalWidth = 540;
inline constexpr int kLogicalHeight = 960;

struct WindowOptions {
    std::string title = "Trendsetters";
    int width = kLogicalWidth;  // logical size; the window opens at this size
    int height = kLogicalHeight;
    bool resizable = true;                // the picture is scaled (letterboxed) to the window
    bool softwareRenderer = false;        // the same pixels on every machine: screenshots and tests
    bool offscreenWhenNoDisplay = false;  // use SDL's offscreen driver when no display is reachable
};

// Picks SDL's offscreen video driver when SDL_VIDEODRIVER is not set and neither DISPLAY nor WAYLAND_DISPLAY
// names a display. Returns true when it did. Call before the window is made.
bool UseOffscreenDriverWithoutDisplay();

// Ends SDL itself once no subsystem is in use any more (frees what SDL keeps per process and thread).
void QuitSdlWhenUnused();

// Owns SDL's video subsystem, SDL_image, one window and its renderer with the logical size set, so mouse
// coordinates arrive in logical pixels. Throws std::runtime_error with SDL's reason when any of them fails.
class GameWindow {
public:
    explicit GameWindow(const WindowOptions& options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* Window() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    int LogicalWidth() const { return _width; }
    int LogicalHeight() const { return _height; }
    // True when drawing goes to SDL's offscreen driver (nothing is shown).
    bool Offscreen() const { return _offscreen; }

    // The pixels of the current render target as drawn so far (call before Present). Throws on failure.
    PixelImage ReadPixels() const;
    // Window pixels (e.g. from a touch) to logical pixels, letterbox removed.
    void WindowToLogical(float windowX, float windowY, float& logicalX, float& logicalY) const;

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _width;
    int _height;
    bool _offscreen = false;
};

}  // namespace Engine
