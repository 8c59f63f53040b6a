// The versioned bundle cache in the data folder: one folder per bundle name, one file per version hash.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Services {

/// Bundles downloaded earlier, kept as <root>/<bundle name>/<version hash>. Names and hashes are checked
/// before they become path parts (std::invalid_argument otherwise); a file is stored only when its SHA-256
/// equals its version hash, so a stored version is always the file that hash names.
/// I/O failures throw Engine::FileError.
class BundleCache {
public:
    /// Removes the temporary files that killed writes left in the cache; never throws.
    explicit BundleCache(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }
    /// The cache answers at once; kept for the service that waits on it.
    bool IsReady() const { return true; }

    /// Stored version hashes of a bundle, sorted.
    std::vector<std::string> Versions(std::string_view name) const;
    bool Has(std::string_view name, std::string_view hash) const;
    /// The stored file, or none when that version is not stored.
    std::optional<std::string> Read(std::string_view name, std::string_view hash) const;
    /// Stores `bytes` as that version (atomic replace). Throws std::invalid_argument when the SHA-256 of
    /// the bytes is not `hash`.
    void Store(std::string_view name, std::string_view hash, std::string_view bytes);
    /// Removes one version; an absent version is fine.
    void Remove(std::string_view name, std::string_view hash);
    /// Removes every version of a bundle.
    void ClearAll(std::string_view name);

private:
    std::filesystem::path Folder(std::string_view name) const;
    std::filesystem::path File(std::string_view name, std::string_view hash) const;

    std::filesystem::path _root;
};

}  // namespace Services
