// The generator's SDL side: text masks through SDL_ttf and PNG encoding through SDL_image.
#pragma once

#include "Canvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Assets {

/// A rendered line of text as a coverage mask.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height bytes
};

/// Renders text with the DejaVu fonts. Without a usable font every mask is empty (the art then has no
/// letters) and `Available()` is false.
class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Available() const { return _available; }
    TextMask Render(const std::string& utf8, int pixelSize, bool bold = true);

private:
    struct Fonts;
    std::unique_ptr<Fonts> _fonts;
    bool _available = false;
};

/// Draws a line of text centred on (cx, cy), shrunk to fit `maxWidth`.
void DrawTextCentred(Canvas& canvas, TextRenderer& text, const std::string& utf8, float cx, float cy,
                     int pixelSize, const Paint& paint, float maxWidth = 1e9f, bool bold = true);

/// The canvas as PNG bytes. Throws std::runtime_error when SDL_image fails.
std::string EncodePng(const Canvas& canvas);

}  // namespace Assets
