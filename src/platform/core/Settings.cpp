// Stored settings: a JSON object file read once and replaced atomically on Save().
#include "platform/core/Settings.h"

#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"

namespace Engine {

namespace {
// Keeps a corrupt file for inspection instead of overwriting it with the next Save().
void MoveAside(const std::filesystem::path& file, std::string_view problem) {
    // The first target is the file name plus the Unix time, as in
    // "settings.json.corrupt-1700000000". If that name is taken, the loop tries the same name with
    // "-2", then "-3". A failing exists() returns false and ends the loop, so an unreadable folder
    // shows up as a rename error below.
    const auto base = file.string() + ".corrupt-" + std::to_string(Clock::Installed().UnixSeconds());
    std::filesystem::path target = base;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(target, error); ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target, error);
    if (error) {
        Log::Error(fmt::format(
            "Settings file \"{}\" is corrupt ({}) and could not be moved aside: {}; starting empty",
            file.string(), problem, error.message()));
    } else {
        Log::Error(fmt::format("Settings file \"{}\" is corrupt ({}); moved to \"{}\", starting empty",
                               file.string(), problem, target.string()));
    }
}
}  // namespace

Settings::Settings(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

// Runs from the constructor, before another thread can hold the object, so it takes no lock. Each
// early exit leaves _values as the empty object of its initializer.
void Settings::Load() {
    // The settings live in the data folder: clear what killed atomic writes left there.
    Files::RemoveStaleTempFiles(_file.parent_path().empty() ? "." : _file.parent_path());
    std::optional<std::string> text;
    try {
        text = Files::ReadText(_file);
    } catch (const FileError& error) {
        // An unreadable file is left in place, since its content was not shown to be corrupt.
        Log::Error(fmt::format("Settings file cannot be read, starting empty: {}", error.what()));
        return;
    }
    if (!text) return;
    // The depth check comes first so that text it rejects never reaches the parser.
    if (const auto tooDeep = CheckJsonDepth(*text)) {
        return MoveAside(_file, tooDeep->Message(_file.filename().string()));
    }
    try {
        auto parsed = nlohmann::ordered_json::parse(*text);
        // Text such as "[1, 2]" is valid JSON, but the lookups by key need an object.
        if (!parsed.is_object()) return MoveAside(_file, "not a JSON object");
        _values = std::move(parsed);
    } catch (const nlohmann::json::exception& error) {
        MoveAside(_file, error.what());
    }
}

// A number outside the range of int gives `def` instead of a truncated value: 3000000000 stored by
// SetLong reads as `def` here. A fraction such as 1.5 is not an integer and gives `def` too.
int Settings::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end() || !it->is_number_integer()) return def;
    // The parser stores non-negative integers as unsigned and negative ones as signed, while
    // SetInt stores signed, so both forms must be handled.
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        return value <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value)
                                                                               : def;
    }
    const auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(value);
}

void Settings::SetInt(std::string_view key, int value) {
    std::lock_guard lock(_mutex);
    _values[std::string(key)] = value;
}

int64_t Settings::GetLong(std::string_view key, int64_t def) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end() || !it->is_number_integer()) return def;
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        // From 2^63 upwards a cast would turn the value negative, so `def` is returned.
        return value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? static_cast<int64_t>(value)
                                                                                   : def;
    }
    return it->get<int64_t>();
}

void Settings::SetLong(std::string_view key, int64_t value) {
    std::lock_guard lock(_mutex);
    _values[std::string(key)] = value;
}

std::string Settings::GetString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(_mutex);
    const auto it = _values.find(key);
    if (it == _values.end() || !it->is_string()) return std::string(def);
    // Returns a copy, which stays valid after the lock is released.
    return it->get<std::string>();
}

void Settings::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(_mutex);
    _values[std::string(key)] = std::string(value);
}

bool Settings::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

void Settings::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    _values.erase(std::string(key));
}

void Settings::DeleteAll() {
    std::lock_guard lock(_mutex);
    // This must be an empty object, not null: null would be saved as "null", which Load() rejects.
    _values = nlohmann::ordered_json::object();
}

// The lock is held through the write, so two concurrent saves cannot overtake each other and leave
// the older values on disk.
void Settings::Save() {
    std::lock_guard lock(_mutex);
    // Invalid UTF-8 in a stored text is replaced rather than failing the whole save.
    const std::string text = _values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (_file.has_parent_path()) Files::CreateFolders(_file.parent_path());
    Files::WriteAtomic(_file, text);
}

}  // namespace Engine
