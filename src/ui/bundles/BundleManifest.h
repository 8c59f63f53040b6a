// The bundle manifest: every bundle's name with its version hash (the SHA-256 of its file).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Services {

/// Names and version hashes of all bundles of a build; stored as the asset "assetbundlemanifest" of the
/// platform bundle, as a flat JSON object from bundle name to hash.
class BundleManifest {
public:
    /// Reads the JSON text. Entries whose name or hash is not valid are left out and their names added to
    /// `rejected` (when given). Throws BundleFormatError when the text is not a JSON object.
    static BundleManifest Parse(std::string_view json, std::vector<std::string>* rejected = nullptr);

    /// The JSON text, names in sorted order.
    std::string Dump() const;

    /// Adds or replaces an entry. Throws std::invalid_argument for an invalid name or hash.
    void Set(const std::string& name, const std::string& hash);
    /// The hash of a bundle, or nullptr when the manifest does not list it.
    const std::string* Hash(std::string_view name) const;
    bool Contains(std::string_view name) const { return Hash(name) != nullptr; }
    const std::map<std::string, std::string, std::less<>>& Entries() const { return _entries; }
    bool Empty() const { return _entries.empty(); }

    bool operator==(const BundleManifest&) const = default;

private:
    std::map<std::string, std::string, std::less<>> _entries;
};

}  // namespace Services
