// The stored settings file: any content opens, and what opens saves and reopens with the same values.
#include "FuzzSupport.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

// Writes the input to a settings file, opens it, sets one known value and saves, then requires a
// second instance on the same path to read that value back, with the folder wiped first so that
// nothing carries over between inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::ScopedClock clock;
    static Engine::LogCapture quiet;
    // The process id keeps fuzzing jobs that run side by side out of each other's folder.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("trendsetters-fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "settings.json";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Settings opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    Engine::Settings settings(file);
    settings.SetInt("fuzz", 1);
    settings.Save();
    Fuzz::Require(Engine::Settings(file).GetInt("fuzz") == 1, "saved settings reopen");
    quiet.Clear();
    return 0;
}
