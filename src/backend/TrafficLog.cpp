// A small scanner over JSON text: finds member names and masks their values in place.
#include "backend/TrafficLog.h"

#include <algorithm>
#include <cctype>

#include "platform/core/JsonDepth.h"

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

// The index just past the JSON value starting at `start`, whatever its kind; text.size() when it is cut off.
// Nested values are skipped by counting brackets, so no depth is too deep.
size_t ValueEnd(std::string_view text, size_t start) {
    if (text[start] == '"') return StringEnd(text, start);
    if (text[start] == '{' || text[start] == '[') {
        size_t depth = 0;
        for (size_t i = start; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                i = StringEnd(text, i) - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return i + 1;
            }
        }
        return text.size();
    }
    size_t i = start;  // a number or a literal
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' &&
           !std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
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
        // Match the name as the parser reads it: "auth\u005ftoken" is "auth_token".
        const std::string name = Engine::DecodeJsonString(token.substr(1, token.size() - 2));
        if (std::find(keys.begin(), keys.end(), name) == keys.end()) continue;
        const size_t colon = SkipBlanks(text, i);
        if (colon >= text.size() || text[colon] != ':') continue;
        const size_t value = SkipBlanks(text, colon + 1);
        if (value >= text.size() || text.substr(value).starts_with("null")) continue;  // nothing to hide
        out.append(text.substr(i, value - i));
        out.push_back('"');
        out.append(kMask);
        out.push_back('"');
        i = ValueEnd(text, value);
    }
    return out;
}

std::string MaskCredentials(std::string_view text) {
    return MaskJsonValues(text, {"token", "auth_token"});
}

std::string LoggedBody(std::string_view body) {
    if (body.size() <= kMaxLoggedBodyBytes) return MaskCredentials(body);
    // Cut first: a value cut off inside a credential is masked to the end all the same.
    return MaskCredentials(body.substr(0, kMaxLoggedBodyBytes)) + "... (" + std::to_string(body.size()) +
           " bytes)";
}

}  // namespace Network
