// Reading and writing of the bundle manifest.
#include "ui/bundles/BundleManifest.h"

#include "platform/core/JsonDepth.h"
#include "ui/bundles/BundleFile.h"
#include "ui/bundles/BundleNames.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Services {

// Converts the manifest between JSON text and a sorted map from bundle name to hash. Parse and Set
// apply the same two checks, so neither lets an entry with an invalid name or hash into the map.
// Parse leaves a bad entry out and goes on, while Set throws.
BundleManifest BundleManifest::Parse(std::string_view json, std::vector<std::string>* rejected) {
    if (const auto tooDeep = Engine::CheckJsonDepth(json))
        throw BundleFormatError(tooDeep->Message("manifest"));
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw BundleFormatError(std::string("manifest is not JSON: ") + e.what());
    }
    if (!root.is_object()) throw BundleFormatError("manifest is not a JSON object");
    BundleManifest manifest;
    for (const auto& [name, hash] : root.items()) {
        if (IsValidBundleName(name) && hash.is_string() && IsValidVersionHash(hash.get<std::string>())) {
            manifest._entries[name] = hash.get<std::string>();
        } else if (rejected) {
            rejected->push_back(name);
        }
    }
    return manifest;
}

std::string BundleManifest::Dump() const {
    // ordered_json keeps insertion order and the map is walked in sorted order, so equal manifests
    // give equal text.
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [name, hash] : _entries) root[name] = hash;
    return root.dump(1, '\t');
}

void BundleManifest::Set(const std::string& name, const std::string& hash) {
    if (!IsValidBundleName(name)) throw std::invalid_argument("invalid bundle name '" + name + "'");
    if (!IsValidVersionHash(hash)) throw std::invalid_argument("invalid version hash for '" + name + "'");
    _entries[name] = hash;
}

const std::string* BundleManifest::Hash(std::string_view name) const {
    auto it = _entries.find(name);
    // Points into the map: replacing the entry changes the string behind it, and destroying the
    // manifest ends it.
    return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace Services
