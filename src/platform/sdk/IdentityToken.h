// ID tokens of the identity stand-in: a signed claim of who the player is, checked by the development
// backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct IdentityClaims {
    std::string userId;
    bool isAnonymous = true;
    int64_t issuedAt = 0;  // Unix seconds

    bool operator==(const IdentityClaims&) const = default;
};

namespace IdentityToken {
// "<hex of the claims' JSON>.<hex of HMAC-SHA256 over that hex under `key`>". Throws std::invalid_argument
// for an empty key.
std::string Issue(const IdentityClaims& claims, std::string_view key);
// The claims of a token that `key` signed; none for anything forged, altered or malformed (compared in
// constant time).
std::optional<IdentityClaims> Verify(std::string_view token, std::string_view key);
}  // namespace IdentityToken

}  // namespace Engine
