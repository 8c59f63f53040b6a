// A loaded asset bundle: its file and the assets decoded from it so far.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/bundles/Assets.h"
#include "ui/bundles/BundleFile.h"

namespace Services {

/// Decodes assets on first use and keeps them. Main thread only.
class AssetBundle {
public:
    AssetBundle(BundleFile file, const AssetDecoder& decoder);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const { return _name; }
    /// The entry stored under exactly `key`, or nullptr (also after Unload).
    const AssetEntry* Find(std::string_view key) const;
    /// The asset stored under exactly `key`, decoded on first use; empty when there is none or its bytes
    /// cannot be decoded (logged).
    AssetRef LoadAsset(std::string_view key);
    /// Drops the file. With `unloadAllLoadedObjects` the decoded assets go too (their textures are released);
    /// otherwise what was decoded stays usable.
    void Unload(bool unloadAllLoadedObjects);
    bool loaded() const { return _file.has_value(); }

private:
    AssetRef Decode(const AssetEntry& entry);
    Engine::TextureId Texture(const AssetEntry& entry);

    std::string _name;
    std::optional<BundleFile> _file;
    AssetDecoder _decoder;
    std::unordered_map<std::string, AssetRef> _loaded;
    std::unordered_map<std::string, Engine::TextureId> _textures;  // one texture per picture key
};

}  // namespace Services
