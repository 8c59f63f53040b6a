// Play scripts: parsing and running.
#include "platform/scene/PlayScript.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/Scene.h"

namespace Engine {

namespace {

// The last shown node at `path` under `from`, trying every same-named child on the way: popups of one kind
// stacked share a name, and the one on top is the one a player sees. Nullptr when none is shown.
Node* LastShown(Node& from, std::string_view path) {
    // Without a slash, find gives npos and the substr below takes the whole path, making this the
    // last level.
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    Node* found = nullptr;
    for (const auto& child : from.children()) {
        // Skipping a hidden child with its subtree loses nothing, as no node below it can be
        // shown.
        if (child->destroyed() || child->name != part || !child->activeInHierarchy()) continue;
        Node* match = slash == std::string_view::npos ? child.get() : LastShown(*child, path.substr(slash + 1));
        // Later siblings overwrite earlier finds, but only with a real match: if the second of two
        // popups lacks the rest of the path, the node in the first is kept.
        if (match != nullptr) found = match;
    }
    return found;
}

Node* FindForTap(const Scene& scene, std::string_view path) {
    Node* first = scene.Find(path);
    // The wider search below is needed only when the plain look-up landed on a hidden node.
    if (first == nullptr || first->activeInHierarchy()) return first;
    const size_t slash = path.find('/');
    Node* root = slash == std::string_view::npos ? nullptr : scene.Find(path.substr(0, slash));
    Node* shown = root != nullptr && root->activeInHierarchy() ? LastShown(*root, path.substr(slash + 1)) : nullptr;
    // Falls back to the hidden node instead of nullptr, so AfterFrame can report "is not shown"
    // rather than "no node".
    return shown != nullptr ? shown : first;
}

}  // namespace

std::vector<PlayStep> ParsePlayScript(std::string_view json) {
    // With exceptions off, broken JSON gives a discarded value, so it ends in the same
    // std::invalid_argument as a wrong top-level type.
    const nlohmann::json script = nlohmann::json::parse(json, nullptr, false);
    if (script.is_discarded() || !script.is_array())
        throw std::invalid_argument("play script: not a JSON list of steps");
    std::vector<PlayStep> steps;
    for (size_t i = 0; i < script.size(); ++i) {
        const auto& item = script[i];
        const std::string where = "play script: step " + std::to_string(i + 1) + ": ";
        // Exactly one key is required, which is what lets begin() below stand for the whole step.
        if (!item.is_object() || item.size() != 1)
            throw std::invalid_argument(where + "a step is an object with one key (wait, tap, type, screenshot)");
        const auto entry = item.begin();
        const std::string key = entry.key();
        const nlohmann::json& value = entry.value();
        PlayStep step;
        if (key == "wait") {
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
                throw std::invalid_argument(where + "\"wait\" needs a number of seconds >= 0");
            step.kind = PlayStep::Kind::Wait;
            step.seconds = value.get<double>();
        } else if (key == "tap" || key == "type" || key == "screenshot") {
            // An empty text is accepted for "type" only; a tap needs a path and a screenshot a
            // file name.
            if (!value.is_string() || (key != "type" && value.get<std::string>().empty()))
                throw std::invalid_argument(where + "\"" + key + "\" needs a text");
            step.kind = key == "tap" ? PlayStep::Kind::Tap : key == "type" ? PlayStep::Kind::Type
                                                                           : PlayStep::Kind::Screenshot;
            step.text = value.get<std::string>();
        } else {
            throw std::invalid_argument(where + "unknown step \"" + key + "\"");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<PlayStep> LoadPlayScript(const std::filesystem::path& file) {
    const std::optional<std::string> text = Files::ReadText(file);
    if (!text) throw std::invalid_argument("play script \"" + file.string() + "\" does not exist");
    std::vector<PlayStep> steps = ParsePlayScript(*text);
    for (PlayStep& step : steps) {
        // ParsePlayScript leaves paths as written; they are resolved here, where the folder is
        // known. For "plays/a.json", "shots/x.png" becomes "plays/shots/x.png", while absolute
        // paths stay.
        if (step.kind == PlayStep::Kind::Screenshot && std::filesystem::path(step.text).is_relative())
            step.text = (file.parent_path() / step.text).string();
    }
    return steps;
}

void ScriptPlayer::Fail(std::string message) {
    // _next counts from 0 and still points at the failing step, hence the + 1. The message is
    // logged before it is moved into _error, which makes finished() true.
    Log::Error("play: step " + std::to_string(_next + 1) + ": " + message);
    _error = std::move(message);
}

void ScriptPlayer::AfterFrame(Scene& scene, const Screenshot& shoot) {
    const double now = scene.time();
    // Runs on until a wait is not yet due, a step fails or the list ends. A tap and a screenshot
    // directly after it thus share one call with no frame drawn between them; a positive wait
    // separates them.
    while (!finished()) {
        const PlayStep& step = _steps[_next];
        switch (step.kind) {
            case PlayStep::Kind::Wait:
                // The deadline is fixed on the first visit and kept over the following frames;
                // setting it anew each time would never let the wait end.
                if (!_waitUntil) _waitUntil = now + step.seconds;
                // The tolerance absorbs rounding in summed frame times: 90 frames of 1/60 s may
                // add up to slightly under 1.5, and the wait would otherwise last one frame
                // longer.
                if (now + 1e-9 < *_waitUntil) return;
                // Cleared so that a following wait sets its own deadline, counted from the current
                // time.
                _waitUntil.reset();
                break;
            case PlayStep::Kind::Tap: {
                Node* node = FindForTap(scene, step.text);
                if (node == nullptr) return Fail("no node \"" + step.text + "\" to tap");
                if (!node->activeInHierarchy()) return Fail("node \"" + step.text + "\" is not shown");
                scene.input().ClickNode(*node);
                break;
            }
            case PlayStep::Kind::Type:
                scene.input().TextInput(step.text);
                break;
            case PlayStep::Kind::Screenshot:
                // An empty function means nothing can draw. The step counts as done but is not
                // added to the written files.
                if (!shoot) {
                    Log::Warning("play: no renderer, screenshot \"" + step.text + "\" skipped");
                    break;
                }
                try {
                    shoot(step.text);
                    _written.emplace_back(step.text);
                } catch (const std::exception& e) {
                    return Fail("cannot write the screenshot \"" + step.text + "\": " + e.what());
                }
                break;
        }
        // Reached only by completed steps; a pending wait or a failure returns earlier and leaves
        // _next in place.
        ++_next;
    }
}

bool ScriptPlayer::RunHeadless(Scheduler& scheduler, Scene& scene, ScriptPlayer& player, const Screenshot& shoot,
                               double maxSeconds) {
    const double end = scheduler.Time() + maxSeconds;
    // Steps due at the start run before any frame is stepped, so a script without waits can finish
    // without advancing the scheduler.
    player.AfterFrame(scene, shoot);
    while (!player.finished()) {
        // Checked before each frame. With maxSeconds 0 the steps already due still run, and
        // anything left over is an error.
        if (scheduler.Time() >= end) {
            player.Fail("still running after " + std::to_string(maxSeconds) + " s of game time");
            break;
        }
        scheduler.RunFrames(1);
        player.AfterFrame(scene, shoot);
    }
    return !player.error().has_value();
}

}  // namespace Engine
