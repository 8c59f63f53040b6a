// Colour texts ("#RRGGBB", "RRGGBBAA") to colours.
#pragma once

#include <string_view>

namespace Data {

/// A colour of four components from 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    friend bool operator==(const Color&, const Color&) = default;
};

class StringEx {
public:
    /// Reads six (opaque) or eight hexadecimal digits, red green blue [alpha], with or without a
    /// leading "#". Other lengths read the text as one hexadecimal 32-bit number, as before.
    /// Throws std::invalid_argument for a text that is not hexadecimal or longer than 8 digits.
    static Color ToColor(std::string_view text);
};

}  // namespace Data
