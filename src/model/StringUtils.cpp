// Resource paths, duration parts, GET query strings and camel-case texts.
#include "model/StringUtils.h"

#include <fmt/format.h>

namespace Data {

// Helpers that build texts without keeping state. The two query functions work together: each name
// and value goes through PercentEncode before the separators are added, so the separators stay
// distinguishable from the data.
std::string StringUtils::GetResPath(const std::optional<std::string>& path) {
    return path.has_value() ? *path : std::string();
}

std::string StringUtils::Suffix(int number, std::string_view suffix) {
    if (number <= 0) return {};
    return fmt::format("{}{}", number, suffix);
}

std::string StringUtils::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F would be negative and index kHex out of bounds;
        // as unsigned, 0xC3 gives "%C3".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string StringUtils::getStringQuery(std::span<const QueryProperty> properties) {
    std::string pairs;
    for (const QueryProperty& property : properties) {
        pairs += PercentEncode(property.name);
        pairs += '=';
        // The "=" is already written, so an absent value and an empty one give the same text.
        if (property.value) pairs += PercentEncode(*property.value);
        pairs += '&';
    }
    // Only separators can be a raw '&' now; trim them from both ends.
    const std::size_t first = pairs.find_first_not_of('&');
    // Each property adds at least "=", so this is the case of no properties.
    if (first == std::string::npos) return {};
    const std::size_t last = pairs.find_last_not_of('&');
    return "?" + pairs.substr(first, last - first + 1);
}

std::string StringUtils::DisplayCamelCaseString(std::string_view text) {
    std::string out;
    if (text.empty()) return out;
    out.reserve(text.size() + text.size() / 4);
    out += text.front();
    for (const char c : text.substr(1)) {
        // Consecutive capitals are split one by one: "maxHP" gives "max h p".
        if (c >= 'A' && c <= 'Z') {
            out += ' ';
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Data
