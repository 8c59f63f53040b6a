// Reading and writing of the bundle file format.
#include "ui/bundles/BundleFile.h"

#include "platform/core/JsonDepth.h"
#include "ui/bundles/BundleNames.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstring>

namespace Services {
namespace {

// Reads and writes the container that holds a bundle's assets. Parse takes the whole file as one
// string and checks the preamble, the JSON header and each listed range before it indexes the
// paths; Find and Bytes then rely on those checks. BundleWriter works the other way: Add appends
// to a single payload string and records the offset, and Build puts the preamble and header in
// front.
constexpr std::string_view kMagic = "TSBNDL01";
constexpr std::size_t kPreambleSize = 12;                    // magic + header length
constexpr std::uint32_t kMaxHeaderSize = 64u * 1024 * 1024;  // far above any real header

struct TypeName {
    AssetType type;
    std::string_view name;
};
// The count is spelled out, so a new asset type needs a row and a larger count. Without a row it
// would be written as "unknown", which ParseAssetType does not accept.
constexpr std::array<TypeName, 7> kTypeNames{{
    {AssetType::Picture, "picture"},
    {AssetType::SpriteAtlas, "sprite_atlas"},
    {AssetType::AudioClip, "audio_clip"},
    {AssetType::ViewTemplate, "view_template"},
    {AssetType::Skeleton, "skeleton"},
    {AssetType::Manifest, "manifest"},
    {AssetType::Text, "text"},
}};

// The JSON parser stores non-negative integers as unsigned, so -1, 1.0 and "5" are all refused.
// `index` serves only the message.
std::uint64_t ReadUnsigned(const nlohmann::json& entry, const char* key, std::size_t index) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_number_unsigned()) {
        throw BundleFormatError("asset " + std::to_string(index) + ": \"" + key +
                                "\" must be a non-negative integer");
    }
    return it->get<std::uint64_t>();
}

}  // namespace

std::string_view AssetTypeName(AssetType type) {
    for (const auto& entry : kTypeNames) {
        if (entry.type == type) return entry.name;
    }
    return "unknown";
}

std::optional<AssetType> ParseAssetType(std::string_view name) {
    for (const auto& entry : kTypeNames) {
        if (entry.name == name) return entry.type;
    }
    return std::nullopt;
}

// For example, the picture "ui/a.png" becomes "Assets/Bundles/ui/a.png", and the view template
// "Popups/Gift" becomes "Assets/Bundles/Popups/Gift.prefab". A template path that already contains
// ".prefab" gets no second one.
std::string BundleAssetKey(AssetType type, std::string_view assetPath) {
    if (type == AssetType::SpriteAtlas || type == AssetType::AudioClip) return std::string(assetPath);
    std::string key = "Assets/Bundles/" + std::string(assetPath);
    if (type == AssetType::ViewTemplate && assetPath.find(".prefab") == std::string_view::npos)
        key += ".prefab";
    return key;
}

BundleFile BundleFile::Parse(std::string bytes) {
    // The size test comes first because the length bytes read below, and the subtraction of
    // kPreambleSize, depend on it.
    if (bytes.size() < kPreambleSize || std::string_view(bytes).substr(0, kMagic.size()) != kMagic) {
        throw BundleFormatError("not a bundle file (bad magic)");
    }
    std::uint32_t headerSize = 0;
    // Runs from the highest byte down, since the lowest is stored first: bytes 10 01 00 00 (hex)
    // give 0x110, or 272. The unsigned cast prevents sign extension of bytes above 0x7F.
    for (int i = 3; i >= 0; --i) {
        headerSize = (headerSize << 8) | static_cast<unsigned char>(bytes[kMagic.size() + i]);
    }
    // A 100-byte file can hold a header of at most 88 bytes.
    if (headerSize > kMaxHeaderSize || headerSize > bytes.size() - kPreambleSize) {
        throw BundleFormatError("header length " + std::to_string(headerSize) + " exceeds the file");
    }
    const std::string_view headerText = std::string_view(bytes).substr(kPreambleSize, headerSize);
    // Nesting is checked on the raw text, before the parser builds a tree from it.
    if (const auto tooDeep = Engine::CheckJsonDepth(headerText)) {
        throw BundleFormatError(tooDeep->Message("bundle header"));
    }
    nlohmann::json header;
    try {
        header =
            nlohmann::json::parse(bytes.begin() + kPreambleSize, bytes.begin() + kPreambleSize + headerSize);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as BundleFormatError so that callers meet one exception type for a malformed
        // file.
        throw BundleFormatError(std::string("header is not JSON: ") + e.what());
    }
    if (!header.is_object()) throw BundleFormatError("header is not a JSON object");
    auto name = header.find("name");
    if (name == header.end() || !name->is_string() || !IsValidBundleName(name->get<std::string>())) {
        throw BundleFormatError("header has no valid bundle name");
    }
    auto assets = header.find("assets");
    if (assets == header.end() || !assets->is_array()) {
        throw BundleFormatError("header has no asset list");
    }

    BundleFile file;
    file._payloadOffset = kPreambleSize + headerSize;
    const std::uint64_t payloadSize = bytes.size() - file._payloadOffset;
    file._name = name->get<std::string>();
    file._assets.reserve(assets->size());
    for (std::size_t i = 0; i < assets->size(); ++i) {
        const auto& item = (*assets)[i];
        if (!item.is_object()) throw BundleFormatError("asset " + std::to_string(i) + " is not an object");
        AssetEntry entry;
        auto path = item.find("path");
        if (path == item.end() || !path->is_string() || !IsValidAssetPath(path->get<std::string>())) {
            throw BundleFormatError("asset " + std::to_string(i) + " has no valid path");
        }
        entry.path = path->get<std::string>();
        auto type = item.find("type");
        std::optional<AssetType> parsed;
        if (type != item.end() && type->is_string()) parsed = ParseAssetType(type->get<std::string>());
        if (!parsed) throw BundleFormatError("asset '" + entry.path + "' has an unknown type");
        entry.type = *parsed;
        entry.offset = ReadUnsigned(item, "offset", i);
        entry.size = ReadUnsigned(item, "size", i);
        // Subtracting avoids the overflow that offset + size could cause with 64-bit values from
        // the header. With a payload of 100 and offset 40, size 60 fits and 61 is refused; an
        // empty asset at offset 100 is allowed.
        if (entry.offset > payloadSize || entry.size > payloadSize - entry.offset) {
            throw BundleFormatError("asset '" + entry.path + "' lies outside the payload");
        }
        file._assets.push_back(std::move(entry));
    }
    for (std::size_t i = 0; i < file._assets.size(); ++i) {
        // emplace does not overwrite, so a false `second` reveals a path that was already indexed.
        if (!file._index.emplace(file._assets[i].path, i).second) {
            throw BundleFormatError("asset path '" + file._assets[i].path + "' is listed twice");
        }
    }
    // Entries hold offsets and not pointers, so they stay valid when the string, or later the
    // whole BundleFile, is moved.
    file._bytes = std::move(bytes);
    return file;
}

const AssetEntry* BundleFile::Find(std::string_view path) const {
    auto it = _index.find(std::string(path));
    return it == _index.end() ? nullptr : &_assets[it->second];
}

// No copy is made: the view must not be used after this BundleFile is destroyed or moved from.
std::string_view BundleFile::Bytes(const AssetEntry& entry) const {
    return std::string_view(_bytes).substr(_payloadOffset + entry.offset, entry.size);
}

BundleWriter::BundleWriter(std::string name) : _name(std::move(name)) {
    if (!IsValidBundleName(_name)) throw std::invalid_argument("invalid bundle name '" + _name + "'");
}

void BundleWriter::Add(std::string path, AssetType type, std::string bytes) {
    if (!IsValidAssetPath(path)) throw std::invalid_argument("invalid asset path '" + path + "'");
    if (Has(path)) throw std::invalid_argument("asset path '" + path + "' added twice to " + _name);
    // The offset is the payload size before the append, so the entry must be recorded first. After
    // a 10-byte asset at offset 0, the next one starts at 10.
    _entries.push_back({std::move(path), type, _payload.size(), bytes.size()});
    _payload += bytes;
}

bool BundleWriter::Has(std::string_view path) const {
    for (const auto& entry : _entries) {
        if (entry.path == path) return true;
    }
    return false;
}

std::string BundleWriter::Build() const {
    // The ordered variant keeps keys in insertion order, so "name" is written ahead of "assets".
    nlohmann::ordered_json header;
    header["name"] = _name;
    header["assets"] = nlohmann::ordered_json::array();
    for (const auto& entry : _entries) {
        header["assets"].push_back({{"path", entry.path},
                                    {"type", AssetTypeName(entry.type)},
                                    {"offset", entry.offset},
                                    {"size", entry.size}});
    }
    const std::string text = header.dump();
    std::string out(kMagic);
    const auto size = static_cast<std::uint32_t>(text.size());
    // Writes the lowest byte first, mirroring the loop in Parse: 272 becomes 10 01 00 00 (hex).
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    out += text;
    out += _payload;
    return out;
}

}  // namespace Services
