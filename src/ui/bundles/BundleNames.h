// Checks for the names and version hashes that reach URLs and cache paths.
#pragma once

#include <string>
#include <string_view>

namespace Services {

/// True for a bundle name made only of lower-case letters, digits and "_" (1 to 64 characters).
/// Bundle names come from content and the downloaded manifest and end up in URLs and folder names.
bool IsValidBundleName(std::string_view name);

/// True for a version hash: 64 lower-case hexadecimal digits (a SHA-256 digest).
bool IsValidVersionHash(std::string_view hash);

/// True for an asset path usable as a key inside a bundle: 1 to 1024 bytes, no control characters.
/// Asset paths are only ever keys; they never become file-system paths.
bool IsValidAssetPath(std::string_view path);

/// The name an asset file is known by: its last path part ("/" or "\\" separated) without the extension;
/// a leading dot is part of the name ("ui/icons/dollar.png" -> "dollar", ".hidden" -> ".hidden"). Bundles name
/// their sprites and clips by it and the resource loader looks them up by it, so both must use this rule.
std::string AssetFileStem(std::string_view path);

}  // namespace Services
