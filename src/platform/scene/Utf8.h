// Internal: UTF-8 decoding for text layout and input fields.
#pragma once

#include <string>
#include <string_view>

namespace Engine::detail {

// Decodes the code point at `text[pos]` and advances `pos`; an invalid byte, an overlong form, a surrogate or
// a value past U+10FFFF gives U+FFFD and advances by one, so AppendUtf8 of the result is always valid.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);
// Number of code points.
size_t CountCodePoints(std::string_view text);
// Byte offset of code point `index` (the size for an index past the end).
size_t ByteOffsetOfCodePoint(std::string_view text, size_t index);

}  // namespace Engine::detail
