// Colour texts to colours.
#include "model/StringEx.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Data {

// Turns a colour text into four floats by normalising the digits, gathering them into one 32-bit
// number and slicing that into bytes. "#FF8000" becomes "FF8000FF", then red 1, green 128/255,
// blue 0 and alpha 1.
Color StringEx::ToColor(std::string_view text) {
    std::string digits(text.substr(!text.empty() && text.front() == '#' ? 1 : 0));
    if (digits.size() == 6) digits += "FF";
    std::string_view hex = digits;
    // A "0x" prefix is part of what a hexadecimal reading accepts.
    if (hex.size() > 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) hex.remove_prefix(2);
    // With at most eight digits of four bits each, the shifts below can't push a digit out of 32
    // bits.
    if (hex.empty() || hex.size() > 8)
        throw std::invalid_argument("Not a colour text: '" + std::string(text) + "'");
    std::uint32_t x = 0;
    for (const char c : hex) {
        std::uint32_t nibble = 0;
        if (c >= '0' && c <= '9') {
            nibble = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            nibble = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            nibble = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            throw std::invalid_argument("Not a colour text: '" + std::string(text) + "'");
        }
        x = x << 4 | nibble;
    }
    // Red sits in the highest byte, so a short text such as "FF" sets alpha alone.
    return Color{static_cast<float>(x >> 24 & 0xFF) / 255.0f, static_cast<float>(x >> 16 & 0xFF) / 255.0f,
                 static_cast<float>(x >> 8 & 0xFF) / 255.0f, static_cast<float>(x & 0xFF) / 255.0f};
}

}  // namespace Data
