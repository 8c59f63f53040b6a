/** @file JsonDepth.h The nesting limit of JSON that comes from outside, checked before the text is parsed. */
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

/// The deepest nesting of arrays and objects accepted from outside (content, saves, bundles, answers,
/// settings, request bodies). Copying, writing and comparing JSON values recurse once per level, so text
/// that nests deeper is refused before it is parsed; nothing the game writes comes near this.
inline constexpr std::size_t kMaxJsonDepth = 256;

/// Where JSON text first nests too deep.
struct JsonDepthError {
    std::string pointer;  // JSON pointer of the first array or object past the limit, e.g. "/a/0/0"
    std::string problem;  // "nested deeper than 256 levels"

    /// "file:/pointer: problem".
    std::string Message(std::string_view fileName) const;
};

/// Scans `text` once, in linear time and without recursion, and reports the first array or object that
/// lies deeper than `maxDepth` levels (the root counts as level 1). Text that is not JSON is scanned all the
/// same; it is the parser's job to reject it.
std::optional<JsonDepthError> CheckJsonDepth(std::string_view text, std::size_t maxDepth = kMaxJsonDepth);

/// Thrown by RequireJsonDepth; what() is "file:/pointer: problem".
class JsonTooDeep : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// CheckJsonDepth for readers that report by exception: throws JsonTooDeep naming `fileName`.
void RequireJsonDepth(std::string_view text, std::string_view fileName, std::size_t maxDepth = kMaxJsonDepth);

/// The inside of a JSON string token (without its quotes) with its escapes decoded, "\\u005f" to "_"; a
/// broken escape is kept as written. For scanners that match member names as the parser reads them.
std::string DecodeJsonString(std::string_view raw);

}  // namespace Engine
