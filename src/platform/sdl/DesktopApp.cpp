// The desktop frame loop.
#include "platform/sdl/DesktopApp.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/sdl/MixerAudioBackend.h"

namespace Engine {
namespace {

// Builds the window, sound, scheduler and scene in order of dependency, then runs the frame loop
// that ties them together. A pass turns SDL events into scene input, runs one scheduler frame,
// draws it, lets the play script act and waits until the next frame is due. A steady run, meaning
// a screenshot or a play script, takes game time from a manual clock, while the waiting goes by
// the real one. The ways of ending meet after the loop, where the scheduler is paused a last time
// if it is not paused already.
std::atomic<bool> gStopSignal{false};

extern "C" void OnStopSignal(int) {
    // Only a flag is set, since very little is allowed inside a signal handler; Run() looks at it
    // once per pass when there is no window.
    gStopSignal = true;
}

std::optional<Key> KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back button
        case SDLK_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

int64_t RealNs() {
    // Bypasses the installed clock, which in a steady run is the manual one and stands still while
    // the loop sleeps.
    return SystemClock::Instance().MonotonicNs();
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : _options(std::move(options)) {
    // A scripted run steps time like a screenshot run, so its taps and pictures land on the same frames.
    if (_options.play) _player = std::make_unique<ScriptPlayer>(LoadPlayScript(*_options.play));
    const bool steady = _options.screenshot || _options.play;
    if (steady) {
        _frameClock = std::make_unique<ManualClock>(SystemClock::Instance().UtcNow());
        // Has to happen before _startNs is read below, or QuitAfterPassed() would subtract a real
        // reading from a manual one.
        _installedClock.emplace(*_frameClock);
    }
    _fonts = std::make_unique<FontLibrary>();
    _measurer = std::make_unique<TtfTextMeasurer>(*_fonts);
    if (!_options.headless) {
        WindowOptions windowOptions;
        // A screenshot is the same picture on every machine: software pixels at the logical size.
        windowOptions.resizable = !steady;
        windowOptions.softwareRenderer = steady;
        windowOptions.offscreenWhenNoDisplay = steady;
        _window = std::make_unique<GameWindow>(windowOptions);
        if (_window->Offscreen() && !steady)
            Log::Warning(
                "no display: the window is drawn offscreen and not shown "
                "(--screenshot FILE or --headless are meant for this)");
        // Text input is switched on only while a field is selected (SDL starts with it on).
        SDL_StopTextInput();
    }
    // A screenshot needs no sound; a headless run has nowhere to play it.
    if (_window && !steady) {
        _audio = OpenDesktopAudio();
    } else {
        _audio = std::make_unique<SilentAudioBackend>();
    }
    if (_options.headless) {
        // The flag is global to the process, so a signal caught during an earlier run would
        // otherwise end this one at once.
        gStopSignal = false;
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    }
    _scheduler = std::make_unique<Scheduler>();
    _startNs = Clock::Installed().MonotonicNs();
    _scene = std::make_unique<Scene>(*_scheduler);
    _scene->screen().SetSize(kLogicalWidth, kLogicalHeight);
    _scene->SetTextMeasurer(_measurer.get());
    _scene->audio().SetBackend(_audio.get());
    if (_window) _renderer = std::make_unique<SceneRenderer>(_window->Renderer(), *_fonts);
}

DesktopApp::~DesktopApp() {
    // Users go before what they use: the renderer was given the window's SDL renderer and the
    // fonts, and the scene was given the scheduler, the measurer and the audio backend.
    _renderer.reset();
    _scene.reset();  // its audio sources stop on the backend, which is still there
    _scheduler.reset();
    _audio.reset();
    _window.reset();
    _measurer.reset();
    _fonts.reset();
    if (_options.headless) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
}

Vector2 DesktopApp::ToScene(float logicalX, float logicalY) const {
    // Logical y grows downwards and scene y upwards, so on a screen 960 high a logical y of 100
    // becomes 860.
    return {logicalX, float(_scene->screen().height()) - logicalY};
}

int DesktopApp::PointerOf(int64_t fingerId) {
    if (auto it = _fingers.find(fingerId); it != _fingers.end()) return it->second;
    // The smallest free id from 1: pointer ids stay small however many touches came before.
    int id = 1;
    // With ids 1 and 3 taken the search stops at 2. Id 0 is never handed out because the mouse
    // uses it.
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    _fingers.emplace(fingerId, id);
    return id;
}

void DesktopApp::SetMinimised(bool minimised) {
    // Several window events can report the same change, for example shown and then restored; a
    // repeat ends here, so the scheduler is not told twice.
    if (minimised == _minimised) return;
    _minimised = minimised;
    if (minimised) {
        // Touches in progress are forgotten, as their release may not be reported while the app is
        // in the background.
        _scene->input().Reset();
        _fingers.clear();
        _audio->PauseAll(true);
    } else {
        // Sound that the game itself had paused stays paused after the window comes back.
        _audio->PauseAll(_scene->audio().paused());
    }
    _scheduler->SetPaused(minimised);
}

void DesktopApp::HandleEvent(const SDL_Event& event) {
    InputSystem& input = _scene->input();
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetMinimised(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetMinimised(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetMinimised(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetMinimised(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input.Reset();
                    _fingers.clear();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event marked SDL_TOUCH_MOUSEID. Those are
            // skipped because the finger events below deliver the same touch, and a tap would
            // otherwise count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            _mouse = ToScene(float(event.button.x), float(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.PointerDown(_mouse, 0);
            } else {
                input.PointerUp(_mouse, 0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // The position is kept even with no button held, because the wheel case below scrolls
            // at the last known mouse position.
            _mouse = ToScene(float(event.motion.x), float(event.motion.y));
            if (event.motion.state & SDL_BUTTON_LMASK) input.PointerMove(_mouse, 0);
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            input.Scroll(_mouse, {event.wheel.preciseX, event.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0;
            int h = 0;
            // Finger coordinates are fractions of the window, so they are scaled to its size
            // first: x = 0.5 in a window 800 wide is 400. WindowToLogical then turns that into
            // logical coordinates. The window is not null here, since Run() handles events only
            // when there is one.
            SDL_GetWindowSize(_window->Window(), &w, &h);
            float x = 0;
            float y = 0;
            _window->WindowToLogical(event.tfinger.x * float(w), event.tfinger.y * float(h), x, y);
            Vector2 position = ToScene(x, y);
            int pointer = PointerOf(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                input.PointerDown(position, pointer);
            } else if (event.type == SDL_FINGERMOTION) {
                input.PointerMove(position, pointer);
            } else {
                input.PointerUp(position, pointer);
                // The id is freed only after PointerUp has used it; the next new finger may then
                // receive the same id.
                _fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_TEXTINPUT:
            input.TextInput(event.text.text);
            break;
        case SDL_KEYDOWN:
            // Keys without a mapping are dropped here; typed characters arrive through
            // SDL_TEXTINPUT instead.
            if (auto key = KeyOf(event.key.keysym.sym)) input.KeyDown(*key);
            break;
        default:
            break;
    }
}

void DesktopApp::SyncTextInput() {
    bool wanted = _scene->input().wantsTextInput();
    // SDL is called only on a change. _textInput starts as false, which matches the
    // SDL_StopTextInput() in the constructor.
    if (wanted == _textInput) return;
    _textInput = wanted;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool DesktopApp::QuitAfterPassed() const {
    if (!_options.quitAfterSeconds) return false;
    // Measured on the installed clock and not on the scheduler's time, so in a normal run the
    // seconds go on counting while the window is minimised and no frames run.
    double elapsed = double(Clock::Installed().MonotonicNs() - _startNs) / 1e9;
    return elapsed + 1e-9 >= *_options.quitAfterSeconds;
}

void DesktopApp::Pace(int64_t frameStartNs) {
    // A steady run wakes when real time since the start of Run() has caught up with game time: at
    // 2 s of game time it wakes 2 s after the start, so a slow frame is made up by shorter waits
    // later. A normal run wakes 1/60 s after this frame began; if drawing and a vsync present took
    // that long already, the wait is not positive and is skipped.
    int64_t wakeNs = _frameClock ? _realStartNs + _scheduler->TimeNs()
                                 : frameStartNs + static_cast<int64_t>(kFrameSeconds * 1e9);
    int64_t waitNs = wakeNs - RealNs();
    if (waitNs > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(waitNs));
}

int DesktopApp::Run() {
    int exitCode = 0;
    _realStartNs = RealNs();
    bool firstFrame = true;
    bool shotWritten = false;
    while (!_quit) {
        int64_t frameStartNs = RealNs();
        if (_window) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) HandleEvent(event);
        } else if (gStopSignal) {
            _quit = true;
        }
        // Tested before the frame, so a close event or a stop signal ends the loop without running
        // another one.
        if (_quit || QuitAfterPassed()) break;
        // The wait below passes no event buffer, so whatever wakes it stays queued for
        // SDL_PollEvent on the next pass.
        if (_minimised) {
            // A phone runs no frames in the background; wake now and then for --quit-after.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }

        // The first frame keeps the starting time, so a screenshot at 0 s shows the scene before
        // the clock has moved. Each later frame advances it by 1/60 s beforehand.
        if (_frameClock && !firstFrame) _frameClock->Advance(kFrameSeconds);
        firstFrame = false;
        _scheduler->Frame();
        double time = _scheduler->Time();

        if (_window) {
            // Comes after the scheduler's frame, so a field selected or left during that frame
            // takes effect at once.
            SyncTextInput();
            _scene->BuildDrawList(_drawList);
            _renderer->Draw(_drawList, _scene->textures(), background);
            // Takes the first frame at or past the requested time; the 1e-9 keeps rounding from
            // pushing an exact match to the next frame.
            if (_options.screenshot && time + 1e-9 >= _options.screenshotAtSeconds) {
                try {
                    // The pixels are read before SDL_RenderPresent below, because SDL does not
                    // guarantee the back buffer's content after a present.
                    WritePng(*_options.screenshot, _window->ReadPixels());
                    shotWritten = true;
                    Log::Info("screenshot of the frame at " + std::to_string(time) + " s written to " +
                              _options.screenshot->string());
                } catch (const std::exception& e) {
                    Log::Error(std::string("cannot write the screenshot: ") + e.what());
                    exitCode = 1;
                }
                _quit = true;
            }
            if (_player) {
                _player->AfterFrame(*_scene, [this](const std::filesystem::path& file) {
                    WritePng(file, _window->ReadPixels());
                    Log::Info("play: screenshot at " + std::to_string(_scheduler->Time()) + " s written to " +
                              file.string());
                });
            }
            SDL_RenderPresent(_window->Renderer());
        } else if (_player) {
            // The script still advances without a window, but gets an empty screenshot callback
            // because there are no pixels to read.
            _player->AfterFrame(*_scene, {});
        }
        if (_player && _player->finished()) {
            if (_player->error()) exitCode = 1;
            _quit = true;
        }
        // Checked here against the scheduler's time as well, so the last frame ends the loop
        // without a wait in Pace().
        if (_options.quitAfterSeconds && time + 1e-9 >= *_options.quitAfterSeconds) _quit = true;
        if (!_quit) Pace(frameStartNs);
    }
    // Reached when the window is closed or --quit-after passes before the --at time. An exit code
    // that is already 1 means an error came first, so this one is not added to it.
    if (_options.screenshot && !shotWritten && exitCode == 0) {
        Log::Error("the app ended before the screenshot's time of " +
                   std::to_string(_options.screenshotAtSeconds) + " s; no screenshot written");
        exitCode = 1;
    }
    // Leaving is a pause as far as the game knows: it saves there (a phone app is never told it quits).
    if (!_scheduler->IsPaused()) _scheduler->SetPaused(true);
    return exitCode;
}

}  // namespace Engine
