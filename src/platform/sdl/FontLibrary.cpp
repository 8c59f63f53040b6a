// SDL_ttf fonts by face and size, with a placeholder for missing glyphs.
#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <stdexcept>

#include <SDL_ttf.h>

namespace Engine {
namespace {

// Opens and caches the fonts, and rewrites text into what they can show. Drawable() decodes one
// character at a time and copies its bytes, replaces it or drops it, depending on HasGlyph() for
// characters beyond ASCII. HasGlyph() asks both faces through Font() and remembers the answer, so
// the same text results whichever face draws it. The caches only grow, and the fonts are closed
// together in the destructor.
const char* FileOf(FontFace face) {
    return face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    // The lead byte's top bits give the length: 0xC3 starts with 110, so 2 bytes. Zero stands for
    // a byte that cannot start a character, such as a stray continuation byte.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Also catches a character cut off by the end of the text. Skipping just one byte lets
    // decoding resume at the next valid lead byte.
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return U'\uFFFD';
    }
    if (length == 1) {
        ++pos;
        return lead;
    }
    // The shift leaves only the lead byte's payload bits. For C3 A9 the mask is 0x1F and gives 3,
    // and the loop then makes (3 << 6) | 0x29 = 0xE9.
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return U'\uFFFD';
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are malformed too.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length: C0 80 decodes to 0, below the two-byte minimum of 0x80, and
    // is rejected.
    if (c < kMin[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return U'\uFFFD';
    }
    pos += length;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For example, U+25A1 becomes E2 96 A1.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

FontLibrary::FontLibrary(std::filesystem::path folder) : _folder(std::move(folder)) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    try {
        // Open both faces now so a missing font package fails at start, not at the first text.
        Font(FontFace::Regular, 16);
        Font(FontFace::Bold, 16);
    } catch (...) {
        // A destructor does not run when its constructor throws, so the clean-up is repeated here,
        // with the fonts closed before SDL_ttf shuts down.
        for (auto& [key, font] : _fonts) TTF_CloseFont(font);
        TTF_Quit();
        throw;
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    TTF_Quit();
}

int FontLibrary::ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, 512);
}

TTF_Font* FontLibrary::Font(FontFace face, int pixelSize) {
    // The clamped size is the key, so requests for 600 and 512 share one font.
    auto key = std::make_pair(face, ClampSize(pixelSize));
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    std::filesystem::path file = _folder / FileOf(face);
    TTF_Font* font = TTF_OpenFont(file.c_str(), key.second);
    if (font == nullptr)
        throw std::runtime_error("cannot open font " + file.string() + ": " + TTF_GetError());
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts.emplace(key, font);
    return font;
}

bool FontLibrary::HasGlyph(char32_t c) {
    if (auto it = _glyphs.find(c); it != _glyphs.end()) return it->second;
    // Which characters a font file covers does not depend on size, so the size 16 fonts opened by
    // the constructor serve for the test.
    bool has = TTF_GlyphIsProvided32(Font(FontFace::Regular, 16), c) != 0 &&
               TTF_GlyphIsProvided32(Font(FontFace::Bold, 16), c) != 0;
    _glyphs.emplace(c, has);
    return has;
}

std::string FontLibrary::Drawable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t start = pos;
        char32_t c = DecodeUtf8(text, pos);
        if (c < 0x80) {
            // ASCII passes without a glyph check, so control characters such as line breaks
            // survive.
            out += static_cast<char>(c);
        } else if (c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF)) {
            // Joiners, variation selectors and skin tones only mean something to a colour emoji font.
            continue;
        } else if (c == U'\uFFFD' || !HasGlyph(c)) {
            // Malformed bytes stay visible as U+FFFD, apart from the placeholder for valid
            // characters that a face lacks.
            AppendUtf8(out, c == U'\uFFFD' ? U'\uFFFD' : kPlaceholderGlyph);
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

}  // namespace Engine
