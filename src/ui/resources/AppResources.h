// Resources packed into the app: the built-in dictionaries and the sounds set up with the app.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/bundles/BundleFile.h"

namespace Services {

/// Named resources that ship inside the app ("Locales/English", "Sounds/button_press", ...).
class IAppResources {
public:
    virtual ~IAppResources() = default;
    /// The bytes of a text resource, or none when the app has no such text.
    virtual std::optional<std::string> LoadText(std::string_view name) const = 0;
    /// The bytes of an audio resource (WAV or OGG), or none.
    virtual std::optional<std::string> LoadAudio(std::string_view name) const = 0;
};

/// The app's packed resources: one bundle file written by the asset generator, "assets/app/app.bundle" in
/// the build folder (texts under their resource name, sounds under "Sounds/" + name).
class PackedAppResources final : public IAppResources {
public:
    static constexpr std::string_view kFileName = "app.bundle";

    explicit PackedAppResources(BundleFile file) : _file(std::move(file)) {}
    /// Reads the packed file. Throws Engine::FileError or BundleFormatError; a missing file is a FileError.
    static std::unique_ptr<PackedAppResources> Open(const std::filesystem::path& file);

    std::optional<std::string> LoadText(std::string_view name) const override;
    std::optional<std::string> LoadAudio(std::string_view name) const override;

private:
    std::optional<std::string> Load(std::string_view name, AssetType type) const;

    BundleFile _file;
};

/// Resources held in memory, for tests and tools.
class MemoryAppResources final : public IAppResources {
public:
    void SetText(std::string name, std::string text) { _texts[std::move(name)] = std::move(text); }
    void SetAudio(std::string name, std::string bytes) { _audio[std::move(name)] = std::move(bytes); }

    std::optional<std::string> LoadText(std::string_view name) const override;
    std::optional<std::string> LoadAudio(std::string_view name) const override;

private:
    std::map<std::string, std::string, std::less<>> _texts;
    std::map<std::string, std::string, std::less<>> _audio;
};

}  // namespace Services
