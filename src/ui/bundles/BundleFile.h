// Our asset-bundle file: a magic tag, a JSON header listing the assets, then the payload.
//
// Layout (all integers little-endian):
//   bytes 0..7    "TSBNDL01"
//   bytes 8..11   header length N (uint32)
//   next N bytes  UTF-8 JSON: {"name": <bundle>, "assets": [{"path", "type", "offset", "size"}, ...]}
//   the rest      the payload; each asset's offset counts from the payload's first byte
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Services {

/// The kinds of asset a bundle holds; written in the header by their text names.
enum class AssetType {
    Picture,       // "picture": a PNG image
    SpriteAtlas,   // "sprite_atlas": JSON naming a picture of the same bundle and its sprite rectangles
    AudioClip,     // "audio_clip": WAV or OGG bytes
    ViewTemplate,  // "view_template": JSON naming the code factory and its parameters
    Skeleton,      // "skeleton": skeleton JSON of the animation stand-in
    Manifest,      // "manifest": JSON object from bundle name to version hash
    Text,          // "text": UTF-8 text (the app's packed dictionaries)
};

/// The header name of a type ("picture", "sprite_atlas", ...).
std::string_view AssetTypeName(AssetType type);
/// The type of a header name; none for an unknown name.
std::optional<AssetType> ParseAssetType(std::string_view name);

/// The key a bundle stores an asset of `type` under, from the path the game asks with: sprite atlases and
/// audio clips unchanged, everything else under "Assets/Bundles/", view templates ending in ".prefab".
std::string BundleAssetKey(AssetType type, std::string_view assetPath);

/// A bundle file that cannot be read: bad magic, header, entry or range.
class BundleFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One asset as listed in the header.
struct AssetEntry {
    std::string path;  // key inside the bundle, never a file-system path
    AssetType type = AssetType::Picture;
    std::uint64_t offset = 0;  // from the payload's first byte
    std::uint64_t size = 0;    // bytes
};

/// A parsed bundle file that owns its bytes. Parse checks every entry, so Bytes never reads outside.
class BundleFile {
public:
    /// Reads a whole bundle file. Throws BundleFormatError naming the first problem found.
    static BundleFile Parse(std::string bytes);

    const std::string& Name() const { return _name; }
    const std::vector<AssetEntry>& Assets() const { return _assets; }
    /// The entry stored under exactly this path, or nullptr.
    const AssetEntry* Find(std::string_view path) const;
    /// The payload bytes of an entry of this file (a view into the file's bytes).
    std::string_view Bytes(const AssetEntry& entry) const;
    /// Size of the whole file in bytes.
    std::size_t FileSize() const { return _bytes.size(); }

private:
    std::string _bytes;
    std::size_t _payloadOffset = 0;
    std::string _name;
    std::vector<AssetEntry> _assets;
    std::unordered_map<std::string, std::size_t> _index;  // path -> position in _assets
};

/// Builds bundle files; the output depends only on the assets added and their order.
class BundleWriter {
public:
    /// Throws std::invalid_argument for a name that is not a valid bundle name.
    explicit BundleWriter(std::string name);

    /// Adds an asset. Throws std::invalid_argument for an invalid or repeated path.
    void Add(std::string path, AssetType type, std::string bytes);
    bool Has(std::string_view path) const;
    std::size_t Count() const { return _entries.size(); }

    /// The whole file.
    std::string Build() const;

private:
    std::string _name;
    std::vector<AssetEntry> _entries;
    std::string _payload;
};

}  // namespace Services
