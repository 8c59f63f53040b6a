/** @file JsonDepth.cpp A one-pass scanner that finds JSON nested past the limit and names where. */
#include "platform/core/JsonDepth.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

namespace {

// One open array or object: where the scan stands inside it.
struct Frame {
    bool isObject = false;
    bool expectKey = false;
    std::size_t index = 0;  // arrays: the element being read
    std::string_view key;   // objects: the member being read, as written (decoded only for a message)
};

// The index of the '"' closing the string token that opens at `start`, or npos when it is unterminated.
std::size_t ClosingQuote(std::string_view text, std::size_t start) {
    // A plain loop: this runs over every byte of every save and content file before it is parsed.
    const std::size_t size = text.size();
    for (std::size_t i = start + 1; i < size; ++i) {
        if (text[i] == '"') return i;
        if (text[i] == '\\') ++i;  // an escape and the character it escapes
    }
    return std::string_view::npos;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHex4(std::string_view text, std::size_t at, std::uint32_t& out) {
    if (at + 4 > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0) return false;
        out = out * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
}

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string DecodeJsonString(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 >= raw.size()) {
            out += raw[i];
            continue;
        }
        const char escaped = raw[++i];
        switch (escaped) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t code = 0;
                if (!ReadHex4(raw, i + 1, code)) {
                    out += "\\u";
                    break;
                }
                i += 4;
                std::uint32_t low = 0;
                if (code >= 0xD800 && code < 0xDC00 && i + 2 < raw.size() && raw[i + 1] == '\\' &&
                    raw[i + 2] == 'u' && ReadHex4(raw, i + 3, low) && low >= 0xDC00 && low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                out += escaped;
                break;  // '"', '\\', '/' and anything else as itself
        }
    }
    return out;
}

namespace {

std::string PointerOf(const std::vector<Frame>& frames) {
    std::string pointer;
    for (const Frame& frame : frames) {
        pointer += '/';
        if (!frame.isObject) {
            pointer += std::to_string(frame.index);
            continue;
        }
        for (const char c : DecodeJsonString(frame.key)) {  // RFC 6901 escapes
            if (c == '~') {
                pointer += "~0";
            } else if (c == '/') {
                pointer += "~1";
            } else {
                pointer += c;
            }
        }
    }
    return pointer;
}

}  // namespace

std::string JsonDepthError::Message(std::string_view fileName) const {
    std::string message(fileName);
    message += ':';
    message += pointer;
    message += ": ";
    message += problem;
    return message;
}

namespace {

// The bytes the scan acts on; blanks, numbers and literals between them are skipped in a tight loop.
constexpr std::array<bool, 256> kStructural = [] {
    std::array<bool, 256> structural{};
    for (const char c : std::string_view("\"[]{},")) structural[static_cast<unsigned char>(c)] = true;
    return structural;
}();

}  // namespace

std::optional<JsonDepthError> CheckJsonDepth(std::string_view text, std::size_t maxDepth) {
    std::vector<Frame> frames;
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        while (i < size && !kStructural[static_cast<unsigned char>(text[i])]) ++i;
        if (i == size) break;
        switch (text[i]) {
            case '"': {
                const std::size_t close = ClosingQuote(text, i);
                if (close == std::string_view::npos) return std::nullopt;  // the rest is inside the string
                if (!frames.empty() && frames.back().isObject && frames.back().expectKey) {
                    frames.back().key = text.substr(i + 1, close - i - 1);
                    frames.back().expectKey = false;
                }
                i = close + 1;
                continue;
            }
            case '[':
            case '{':
                if (frames.size() >= maxDepth) {
                    return JsonDepthError{PointerOf(frames),
                                          "nested deeper than " + std::to_string(maxDepth) + " levels"};
                }
                frames.push_back(Frame{text[i] == '{', text[i] == '{', 0, {}});
                break;
            case ']':
            case '}':
                if (!frames.empty()) frames.pop_back();
                break;
            case ',':
                if (!frames.empty()) {
                    Frame& top = frames.back();
                    if (top.isObject) {
                        top.expectKey = true;
                        top.key = {};
                    } else {
                        ++top.index;
                    }
                }
                break;
            default:
                break;
        }
        ++i;
    }
    return std::nullopt;
}

void RequireJsonDepth(std::string_view text, std::string_view fileName, std::size_t maxDepth) {
    if (auto error = CheckJsonDepth(text, maxDepth)) throw JsonTooDeep(error->Message(fileName));
}

}  // namespace Engine
