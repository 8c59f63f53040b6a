// Version-4 GUID text from the installed random source.
#include "platform/core/Guid.h"

#include "platform/core/Random.h"

namespace Engine {

std::string Guid::New() {
    auto& random = Random::Installed();
    uint64_t high = random.NextBits();
    uint64_t low = random.NextBits();
    high = (high & ~0xF000ULL) | 0x4000ULL;                // version 4
    low = (low & ~(0xC000ULL << 48)) | (0x8000ULL << 48);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    auto put = [&](uint64_t value, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) text.push_back(kHex[(value >> (i * 4)) & 0xF]);
    };
    put(high >> 32, 8);
    text.push_back('-');
    put(high >> 16, 4);
    text.push_back('-');
    put(high, 4);
    text.push_back('-');
    put(low >> 48, 4);
    text.push_back('-');
    put(low, 12);
    return text;
}

}  // namespace Engine
