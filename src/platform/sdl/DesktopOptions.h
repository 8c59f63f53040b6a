// The desktop app's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// What the command line asks of the desktop app.
struct DesktopOptions {
    std::optional<double> quitAfterSeconds;           // --quit-after SECONDS: game time, then a clean exit
    std::optional<std::filesystem::path> screenshot;  // --screenshot FILE: PNG of one frame, then exit
    double screenshotAtSeconds = 0;                   // --at SECONDS: game time of that frame
    bool headless = false;                            // --headless: no window, no renderer
    std::optional<std::filesystem::path> play;        // --play FILE: run that play script, then exit
    std::filesystem::path dataFolder;                 // --data-dir DIR, else Files::DataFolderFromArgs rules
    bool help = false;                                // --help / -h
};

// Parses argv (argv[0] is the program). Options take their value as the next word or after "=".
// Throws std::invalid_argument with a message naming the option for an unknown option, a missing or bad
// value, or a combination that cannot work (--at without --screenshot, --screenshot with --headless or
// --play).
DesktopOptions ParseDesktopOptions(int argc, char** argv);

// The usage text printed by --help and after a command-line error.
std::string DesktopUsage(std::string_view program);

}  // namespace Engine
