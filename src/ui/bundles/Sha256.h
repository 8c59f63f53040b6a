// SHA-256 of asset bundles; OpenSSL stays inside Sha256.cpp (its headers declare a global `UI` type).
#pragma once

#include <string>
#include <string_view>

namespace Services {

/// The SHA-256 digest of `data` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view data);

}  // namespace Services
