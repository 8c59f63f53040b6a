// SHA-256 through libcrypto's one-shot digest.
#include "ui/bundles/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace Services {

// Hashes the whole input in one libcrypto call and spells the digest out as hex text, throwing
// std::runtime_error if that call fails.
std::string Sha256Hex(std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 digest failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first, so 0xA7 becomes "a7".
        text.push_back(kHex[digest[i] >> 4]);
        text.push_back(kHex[digest[i] & 0x0F]);
    }
    return text;
}

}  // namespace Services
