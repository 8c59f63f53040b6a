// The engine's stored settings: integer and text values by key, persisted as one JSON file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

// A persistent key-value store. The file is a JSON object of keys to integers or texts, read once at
// construction and written whole (atomic replace) by Save(). A file that does not parse is moved aside as
// "<name>.corrupt-<unix seconds>", an error is logged, and the settings start empty; nothing throws for bad
// content. Changes stay in memory until Save(). Thread-safe.
class Settings {
public:
    // The usual file name inside the data folder.
    static constexpr std::string_view kFileName = "settings.json";

    explicit Settings(std::filesystem::path file);

    // The integer stored under `key`, or `def` when the key is absent or holds text.
    int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int value);
    // The same for 64-bit integers (Unix times past 2038); a value stored by SetInt reads back unchanged.
    int64_t GetLong(std::string_view key, int64_t def = 0) const;
    void SetLong(std::string_view key, int64_t value);
    // The text stored under `key`, or `def` when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Removing an absent key is a no-op.
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file (atomic replace; creates the folder). Throws FileError; the file on disk
    // is then unchanged and the values stay in memory.
    void Save();

    const std::filesystem::path& File() const { return _file; }

private:
    void Load();

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
};

}  // namespace Engine
