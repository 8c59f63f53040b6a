// Scripted play: a JSON list of steps (waits, taps, typing, screenshots) run against a scene frame by frame.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;
class Scheduler;

// One step of a play script. In the file, each step is an object with one key:
//   {"wait": 1.5}                           game seconds
//   {"tap": "Canvas/Popups/Rate/Content/Yes"}  the centre of that node, as a player's tap (whatever is on top
//                                           takes it); where same-named nodes share the path (two popups of
//                                           one kind), the last shown one
//   {"type": "Mia"}                         text for the selected input field
//   {"screenshot": "shots/after.png"}       the last drawn frame; relative to the script's folder
struct PlayStep {
    enum class Kind { Wait, Tap, Type, Screenshot };
    Kind kind = Kind::Wait;
    double seconds = 0;  // Wait
    std::string text;    // Tap: node path; Type: text; Screenshot: file
};

// Reads a script. Throws std::invalid_argument "play script: step N: ..." naming the step and the problem.
std::vector<PlayStep> ParsePlayScript(std::string_view json);
// Reads a script file; screenshot paths become relative to its folder. Throws FileError or
// std::invalid_argument.
std::vector<PlayStep> LoadPlayScript(const std::filesystem::path& file);

// Runs steps after each drawn frame. A failing step (a tap on a missing or hidden node, a screenshot that
// cannot be written) ends the script with an error.
class ScriptPlayer {
public:
    // Writes the last drawn frame to the file (throws on failure); absent in headless runs, where
    // screenshot steps are skipped with a warning.
    using Screenshot = std::function<void(const std::filesystem::path& file)>;

    explicit ScriptPlayer(std::vector<PlayStep> steps) : _steps(std::move(steps)) {}

    // Runs every step that is due after a frame drawn at the scene's current game time.
    void AfterFrame(Scene& scene, const Screenshot& shoot);
    bool finished() const { return _next >= _steps.size() || _error.has_value(); }
    // The reason the script stopped early, or none.
    const std::optional<std::string>& error() const { return _error; }
    // Screenshots written so far.
    const std::vector<std::filesystem::path>& screenshots() const { return _written; }

    // Steps a headless scene (1/60 s frames) until the script ends or `maxSeconds` of game time pass (an
    // error then). Returns whether it finished without error.
    static bool RunHeadless(Scheduler& scheduler, Scene& scene, ScriptPlayer& player,
                            const Screenshot& shoot = {}, double maxSeconds = 600);

private:
    void Fail(std::string message);

    std::vector<PlayStep> _steps;
    size_t _next = 0;
    std::optional<double> _waitUntil;
    std::optional<std::string> _error;
    std::vector<std::filesystem::path> _written;
};

}  // namespace Engine
