// Look-ups in the app's packed resources.
#include "ui/resources/AppResources.h"

#include "platform/core/Files.h"

namespace Services {

// Finds named texts and sounds, either in one packed bundle or in maps held in memory. Open reads
// and parses the whole file before the object exists, so a missing file fails at once with an
// exception, while a missing name later just gives nullopt.
std::unique_ptr<PackedAppResources> PackedAppResources::Open(const std::filesystem::path& file) {
    auto bytes = Engine::Files::ReadText(file);
    if (!bytes) throw Engine::FileError("the app's packed resources are missing", file);
    return std::make_unique<PackedAppResources>(BundleFile::Parse(std::move(*bytes)));
}

std::optional<std::string> PackedAppResources::Load(std::string_view name, AssetType type) const {
    const AssetEntry* entry = _file.Find(name);
    // An entry of the wrong type counts as missing, so LoadText on a sound's name gives nullopt.
    if (!entry || entry->type != type) return std::nullopt;
    return std::string(_file.Bytes(*entry));
}

std::optional<std::string> PackedAppResources::LoadText(std::string_view name) const {
    return Load(name, AssetType::Text);
}

std::optional<std::string> PackedAppResources::LoadAudio(std::string_view name) const {
    // "button_press" is searched as "Sounds/button_press"; callers leave the prefix out.
    return Load(std::string("Sounds/") + std::string(name), AssetType::AudioClip);
}

std::optional<std::string> MemoryAppResources::LoadText(std::string_view name) const {
    auto it = _texts.find(name);
    if (it == _texts.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> MemoryAppResources::LoadAudio(std::string_view name) const {
    // The name is used as given to SetAudio, with no prefix added.
    auto it = _audio.find(name);
    if (it == _audio.end()) return std::nullopt;
    return it->second;
}

}  // namespace Services
