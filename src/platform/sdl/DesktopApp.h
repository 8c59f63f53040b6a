// The desktop app's frame loop: window (or none), scene, input, audio, --quit-after and --screenshot.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/PlayScript.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/DesktopOptions.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"

union SDL_Event;

namespace Engine {

// Runs the game on the desktop. Owns, in order of construction: the frame clock of a screenshot run, the
// fonts and their text measurer, the window and renderer (none with --headless), the audio backend (silent
// with --headless, with --screenshot or without a device), the Scheduler and the Scene wired to all of them
// (screen 540 x 960, SDL_ttf measuring). The caller builds its scene between construction and Run().
//
// Game time is the scheduler's time. Normal runs take it from the real clock, one frame per display refresh
// (at most 60 per second without vsync). A --screenshot or --play run steps a ManualClock by exactly 1/60 s
// per frame, paced to be no faster than real time, so the picture at a given time is the same on every run
// while work that finishes in real time (files, network) still has that time to finish. Closing or
// minimising the window raises the scheduler's pause notification (minimised: no frames run until it is
// restored); every way of ending (close, --quit-after, the screenshot written, the play script done,
// SIGINT/SIGTERM headless) raises it too.
class DesktopApp {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    // Throws std::runtime_error when the fonts or the window cannot be opened.
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    const DesktopOptions& options() const { return _options; }
    Scheduler& scheduler() { return *_scheduler; }
    Scene& scene() { return *_scene; }
    IAudioBackend& audio() { return *_audio; }
    // Null with --headless.
    GameWindow* window() { return _window.get(); }
    // The play script of a --play run, or null.
    const ScriptPlayer* player() const { return _player.get(); }

    Color32 background{0, 0, 0, 255};  // drawn behind the scene

    // Runs frames until the app ends; returns the process exit code (0, or 1 when the screenshot could not
    // be written or the play script failed). Errors are logged.
    int Run();
    // Ends the loop after the current frame.
    void RequestQuit() { _quit = true; }

private:
    void HandleEvent(const SDL_Event& event);
    void SetMinimised(bool minimised);
    void SyncTextInput();
    Vector2 ToScene(float logicalX, float logicalY) const;
    int PointerOf(int64_t fingerId);
    bool QuitAfterPassed() const;
    void Pace(int64_t frameStartNs);

    DesktopOptions _options;
    std::unique_ptr<ManualClock> _frameClock;  // screenshot and play runs only
    std::unique_ptr<ScriptPlayer> _player;     // play runs only
    std::optional<ScopedClock> _installedClock;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<TtfTextMeasurer> _measurer;
    std::unique_ptr<GameWindow> _window;
    std::unique_ptr<IAudioBackend> _audio;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<SceneRenderer> _renderer;
    DrawList _drawList;

    std::map<int64_t, int> _fingers;  // SDL finger id -> pointer id (the mouse is pointer 0)
    Vector2 _mouse;                   // last mouse position, scene space
    int64_t _startNs = 0;             // clock reading when the scheduler started
    int64_t _realStartNs = 0;
    bool _quit = false;
    bool _minimised = false;
    bool _textInput = false;
};

}  // namespace Engine
