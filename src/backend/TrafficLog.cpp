// A small scanner over JSON text: finds member names and masks their string values in place.
#include "backend/TrafficLog.h"

#include <algorithm>
#include <cctype>

namespace Network {

namespace {

// The index just past the string token starting at `start` (a '"'), or text.size() when it is unterminated.
size_t StringEnd(std::string_view text, size_t start) {
    for (size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return text.size();
}

size_t SkipBlanks(std::string_view text, size_t i) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

}  // namespace

std::string MaskJsonValues(std::string_view text, std::initializer_list<std::string_view> keys) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            out.push_back(text[i++]);
            continue;
        }
        const size_t end = StringEnd(text, i);
        const std::string_view token = text.substr(i, end - i);
        out.append(token);
        i = end;
        if (token.size() < 2) continue;
        const std::string_view name = token.substr(1, token.size() - 2);
        if (std::find(keys.begin(), keys.end(), name) == keys.end()) continue;
        const size_t colon = SkipBlanks(text, i);
        if (colon >= text.size() || text[colon] != ':') continue;
        const size_t value = SkipBlanks(text, colon + 1);
        if (value >= text.size() || text[value] != '"') continue;
        out.append(text.substr(i, value - i));
        out.push_back('"');
        out.append(kMask);
        out.push_back('"');
        i = StringEnd(text, value);
    }
    return out;
}

std::string MaskCredentials(std::string_view text) {
    return MaskJsonValues(text, {"token", "auth_token"});
}

}  // namespace Network
