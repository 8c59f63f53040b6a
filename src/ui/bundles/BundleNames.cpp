// Name, hash and asset-path checks of the bundle layer.
#include "ui/bundles/BundleNames.h"

#include <algorithm>

namespace Services {

// Checks bundle names, version hashes and asset paths by length and then character by character,
// with plain range tests that do not depend on the locale, and derives an asset's short name from
// its path.
bool IsValidBundleName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

bool IsValidVersionHash(std::string_view hash) {
    if (hash.size() != 64) return false;
    return std::all_of(hash.begin(), hash.end(),
                       [](char c) { return (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9'); });
}

bool IsValidAssetPath(std::string_view path) {
    if (path.empty() || path.size() > 1024) return false;
    return std::none_of(path.begin(), path.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail as control
        // characters without this cast.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

std::string AssetFileStem(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Cuts only the last extension: "a.b.png" gives "a.b".
    const auto dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

}  // namespace Services
