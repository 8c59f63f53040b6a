// File layout and hash check of the bundle cache.
#include "ui/bundles/BundleCache.h"

#include "platform/core/Files.h"
#include "ui/bundles/BundleNames.h"
#include "ui/bundles/Sha256.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace Services {

// Keeps downloaded bundles on disk, building version paths through File and Folder so that the
// hash and name are validated before they are used. Store compares the bytes with their hash
// before writing, while Has and Read do not hash the file again. Versions lists a bundle's folder
// by the same hash rule, and ClearAll passes that list to Remove.
BundleCache::BundleCache(std::filesystem::path root) : _root(std::move(root)) {
    // Downloads killed before their rename leave bundle-sized temporary files beside the versions.
    std::error_code error;
    // A root that does not exist yet sets `error`, and the loop below is then skipped.
    std::filesystem::directory_iterator it(_root, error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        // Kept apart from `error`, which ends the loop: an entry whose kind cannot be read is
        // skipped and the sweep goes on.
        std::error_code kindError;
        if (it->is_directory(kindError)) Engine::Files::RemoveStaleTempFiles(it->path());
    }
}

std::filesystem::path BundleCache::Folder(std::string_view name) const {
    if (!IsValidBundleName(name))
        throw std::invalid_argument("invalid bundle name '" + std::string(name) + "'");
    return _root / std::string(name);
}

std::filesystem::path BundleCache::File(std::string_view name, std::string_view hash) const {
    if (!IsValidVersionHash(hash))
        throw std::invalid_argument("invalid version hash '" + std::string(hash) + "'");
    return Folder(name) / std::string(hash);
}

std::vector<std::string> BundleCache::Versions(std::string_view name) const {
    std::vector<std::string> versions;
    std::error_code error;
    const auto folder = Folder(name);
    // A bundle never stored has no folder and gives an empty list, which makes ClearAll do nothing
    // for it.
    if (!std::filesystem::is_directory(folder, error)) return versions;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        // Leftover temporary files of an interrupted write are not versions.
        if (IsValidVersionHash(file) && entry.is_regular_file(error)) versions.push_back(file);
    }
    std::sort(versions.begin(), versions.end());
    return versions;
}

bool BundleCache::Has(std::string_view name, std::string_view hash) const {
    std::error_code error;
    return std::filesystem::is_regular_file(File(name, hash), error);
}

std::optional<std::string> BundleCache::Read(std::string_view name, std::string_view hash) const {
    return Engine::Files::ReadText(File(name, hash));
}

void BundleCache::Store(std::string_view name, std::string_view hash, std::string_view bytes) {
    const auto file = File(name, hash);
    // Checked before any folder is created, so a mismatch leaves the disk untouched.
    if (Sha256Hex(bytes) != hash) {
        throw std::invalid_argument("bundle '" + std::string(name) + "' does not match its version hash");
    }
    Engine::Files::CreateFolders(file.parent_path());
    Engine::Files::WriteAtomic(file, bytes);
}

void BundleCache::Remove(std::string_view name, std::string_view hash) {
    const auto file = File(name, hash);
    std::error_code error;
    std::filesystem::remove(file, error);
    // A missing file shows in the return value of remove, not in `error`, so only real failures
    // throw.
    if (error) throw Engine::FileError("cannot remove cached bundle: " + error.message(), file);
}

void BundleCache::ClearAll(std::string_view name) {
    // The list is complete before the first deletion, so no directory is changed while being
    // iterated. A failed removal throws and leaves the later versions in place.
    for (const auto& hash : Versions(name)) Remove(name, hash);
}

}  // namespace Services
