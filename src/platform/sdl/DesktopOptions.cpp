// Parsing of the desktop app's command line.
#include "platform/sdl/DesktopOptions.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "platform/core/Files.h"

namespace Engine {
namespace {

// A non-negative, finite number of seconds; the whole word must be the number.
double ParseSeconds(std::string_view option, const std::string& text) {
    // Receives how many characters std::stod read. For "5s" that is 1 of 2, so the comparison with
    // the word's length below rejects it.
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        // A word that is no number and a number too large for a double both end here; zero marks
        // them as failed for the check below.
        used = 0;
    }
    // The finite check is needed because std::stod accepts words such as "inf" and "nan".
    if (used == 0 || used != text.size() || !std::isfinite(value) || value < 0)
        throw std::invalid_argument(std::string(option) + " needs a number of seconds >= 0, not \"" + text +
                                    "\"");
    return value;
}

}  // namespace

// Reads the words in one pass and checks combinations only afterwards, so the order of the options
// does not matter. A repeated option overwrites its earlier value.
DesktopOptions ParseDesktopOptions(int argc, char** argv) {
    DesktopOptions options;
    bool atGiven = false;
    for (int i = 1; i < argc; ++i) {
        // A null or empty word becomes "", matches no option and is reported as unknown.
        std::string word = argv[i] ? argv[i] : "";
        std::string name = word;
        std::optional<std::string> inlineValue;
        if (word.starts_with("--")) {
            // Splits at the first "=" only, so "--play=a=b.json" gives the name "--play" and the
            // value "a=b.json".
            if (size_t eq = word.find('='); eq != std::string::npos) {
                name = word.substr(0, eq);
                inlineValue = word.substr(eq + 1);
            }
        }
        // Moves i past a value found in the next word, so the loop does not read it as an option.
        // That word is taken whatever it looks like: in "--at --play" the value is "--play", which
        // ParseSeconds then rejects.
        auto value = [&]() -> std::string {
            if (inlineValue) {
                if (inlineValue->empty()) throw std::invalid_argument(name + " needs a value");
                return *inlineValue;
            }
            if (i + 1 >= argc || argv[i + 1] == nullptr || std::string_view(argv[i + 1]).empty())
                throw std::invalid_argument(name + " needs a value");
            return argv[++i];
        };
        auto noValue = [&] {
            if (inlineValue) throw std::invalid_argument(name + " takes no value");
        };

        if (name == "--help" || name == "-h") {
            noValue();
            options.help = true;
        } else if (name == "--headless") {
            noValue();
            options.headless = true;
        } else if (name == "--quit-after") {
            options.quitAfterSeconds = ParseSeconds(name, value());
        } else if (name == "--screenshot") {
            options.screenshot = std::filesystem::path(value());
        } else if (name == "--at") {
            options.screenshotAtSeconds = ParseSeconds(name, value());
            atGiven = true;
        } else if (name == "--play") {
            options.play = std::filesystem::path(value());
        } else if (name == "--data-dir") {
            // Called for its effects: it throws when the value is missing and steps over the word
            // when it is there.
            value();  // the folder itself is resolved below, with its environment fallbacks
        } else {
            throw std::invalid_argument("unknown option \"" + word + "\"");
        }
    }
    // Help skips the combination checks and leaves dataFolder empty, so "--help --at 3" is
    // accepted. An unknown option still throws in the loop above, even after --help.
    if (options.help) return options;
    // The flag is needed because the default time of 0 looks the same as an explicit "--at 0".
    if (atGiven && !options.screenshot) throw std::invalid_argument("--at needs --screenshot FILE");
    if (options.screenshot && options.headless)
        throw std::invalid_argument("--screenshot needs a renderer and cannot be used with --headless");
    if (options.screenshot && options.play)
        throw std::invalid_argument("--screenshot cannot be used with --play: the script takes its own screenshots");
    options.dataFolder = Files::DataFolderFromArgs(argc, argv);
    return options;
}

// The text is separate from the parser's chain of names, so a new option has to be added in both
// places.
std::string DesktopUsage(std::string_view program) {
    std::string text = "usage: ";
    text += program;
    text +=
        " [--data-dir DIR] [--quit-after SECONDS] [--screenshot FILE [--at SECONDS]] [--play FILE] [--headless]\n"
        "  --data-dir DIR        folder for the save file, settings and caches\n"
        "  --quit-after SECONDS  exit cleanly after this much game time\n"
        "  --screenshot FILE     write a PNG of the frame at --at SECONDS of game time (default 0), then "
        "exit;\n"
        "                        works without a display (offscreen video driver, software renderer)\n"
        "  --play FILE           run a JSON play script (waits, taps, typing, screenshots) at steady 1/60 s\n"
        "                        frames, then exit; screenshots are skipped with --headless\n"
        "  --headless            run without a window or renderer\n";
    return text;
}

}  // namespace Engine
