// HMAC-signed identity tokens; OpenSSL stays inside this file.
#include "platform/sdk/IdentityToken.h"

#include "platform/core/JsonDepth.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Engine {

namespace {

std::string Hex(const unsigned char* data, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 0x0F]);
    }
    return out;
}

std::optional<std::string> Unhex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = value(hex[i]);
        const int low = value(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
    }
    return out;
}

std::string Sign(std::string_view payload, std::string_view key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), digest, &size);
    return Hex(digest, size);
}

}  // namespace

std::string IdentityToken::Issue(const IdentityClaims& claims, std::string_view key) {
    if (key.empty()) throw std::invalid_argument("IdentityToken::Issue: empty key");
    const nlohmann::ordered_json json = {
        {"uid", claims.userId}, {"anon", claims.isAnonymous}, {"iat", claims.issuedAt}};
    const std::string text = json.dump();
    const std::string payload = Hex(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return payload + "." + Sign(payload, key);
}

std::optional<IdentityClaims> IdentityToken::Verify(std::string_view token, std::string_view key) {
    if (key.empty()) return std::nullopt;
    const size_t dot = token.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view payload = token.substr(0, dot);
    const std::string_view signature = token.substr(dot + 1);
    const std::string expected = Sign(payload, key);
    if (signature.size() != expected.size() ||
        CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    const auto text = Unhex(payload);
    if (!text) return std::nullopt;
    if (CheckJsonDepth(*text)) return std::nullopt;
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("uid") || !json["uid"].is_string() || !json.contains("anon") ||
        !json["anon"].is_boolean() || !json.contains("iat") || !json["iat"].is_number_integer()) {
        return std::nullopt;
    }
    IdentityClaims claims;
    claims.userId = json["uid"].get<std::string>();
    claims.isAnonymous = json["anon"].get<bool>();
    claims.issuedAt = json["iat"].get<int64_t>();
    if (claims.userId.empty()) return std::nullopt;
    return claims;
}

}  // namespace Engine
