// The DejaVu fonts of the desktop build, opened on demand per face and pixel size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Where fonts-dejavu-core puts its files on Debian.
inline constexpr std::string_view kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";
// Shown in place of a character no font here can draw (emoji above all): WHITE SQUARE.
inline constexpr char32_t kPlaceholderGlyph = U'\u25A1';

enum class FontFace { Regular, Bold };

// Opens DejaVu Sans (regular and bold) through SDL_ttf and keeps one TTF_Font per face and pixel size; sizes
// are clamped to [1, 512]. Needs no window: it initialises SDL_ttf itself (reference-counted by SDL_ttf).
// Not thread-safe; main thread only. Throws std::runtime_error when the font files cannot be opened.
class FontLibrary {
public:
    explicit FontLibrary(std::filesystem::path folder = std::filesystem::path(kDejaVuFolder));
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font of that face at `pixelSize` (em size in pixels); owned by the library.
    TTF_Font* Font(FontFace face, int pixelSize);

    // `text` (UTF-8) with every character the fonts lack replaced by kPlaceholderGlyph, malformed UTF-8 by
    // U+FFFD, and emoji joiners, variation selectors and skin tones dropped, so measuring and drawing agree
    // on what is shown.
    std::string Drawable(std::string_view text);

    static int ClampSize(int pixelSize);

private:
    bool HasGlyph(char32_t c);

    std::filesystem::path _folder;
    std::map<std::pair<FontFace, int>, TTF_Font*> _fonts;
    std::map<char32_t, bool> _glyphs;
};

// UTF-8 helpers shared by the text code: decodes one character at `pos` and advances it (malformed bytes give
// U+FFFD and advance one byte), and appends the encoding of `c`.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace Engine
