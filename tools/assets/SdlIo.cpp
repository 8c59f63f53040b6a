// SDL_ttf text masks and SDL_image PNG encoding for the generator.
#include "SdlIo.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <map>
#include <stdexcept>

namespace Assets {
namespace {

// The constructor probes this font; without it no text is drawn at all, even if the regular one is
// present.
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Collects what SDL_image writes into a string.
size_t WriteToString(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(ops->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items, not bytes; a smaller number would be taken as a failed
    // write.
    return count;
}
Sint64 SizeOfString(SDL_RWops* ops) {
    return static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
}
Sint64 SeekString(SDL_RWops* ops, Sint64, int) {
    // The output only grows, so any seek request just reports the end.
    return SizeOfString(ops);
}
size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int CloseString(SDL_RWops* ops) {
    // Frees the stream object alone; the string belongs to EncodePng.
    SDL_FreeRW(ops);
    return 0;
}

}  // namespace

// Open fonts by pixel size and weight, so each pair is loaded once.
struct TextRenderer::Fonts {
    std::map<std::pair<int, bool>, TTF_Font*> open;
    ~Fonts() {
        for (auto& [key, font] : open) TTF_CloseFont(font);
    }
};

// Missing SDL_ttf or a missing font is not an error: _available stays false and Render returns
// empty masks.
TextRenderer::TextRenderer() : _fonts(std::make_unique<Fonts>()) {
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "warning: SDL_ttf unavailable (%s); art is drawn without letters\n",
                     TTF_GetError());
        return;
    }
    TTF_Font* probe = TTF_OpenFont(kBoldFont, 16);
    if (!probe) {
        std::fprintf(stderr, "warning: font %s not found; art is drawn without letters\n", kBoldFont);
        return;
    }
    // The probe is kept as the cached bold font of size 16.
    _fonts->open[{16, true}] = probe;
    _available = true;
}

TextRenderer::~TextRenderer() {
    // Fonts have to be closed while SDL_ttf is still running, so this goes before TTF_Quit.
    _fonts.reset();
    if (TTF_WasInit()) TTF_Quit();
}

// Every failure gives a mask of width 0, which DrawTextCentred treats as nothing to draw.
TextMask TextRenderer::Render(const std::string& utf8, int pixelSize, bool bold) {
    TextMask mask;
    if (!_available || utf8.empty()) return mask;
    // A reference to the cache slot, so the font opened below is stored at once. After a failed
    // open the slot stays null and the next call tries again.
    TTF_Font*& font = _fonts->open[{pixelSize, bold}];
    if (!font) font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
    if (!font) return mask;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return mask;
    // RGBA32 fixes the byte order as R, G, B, A on every platform, so alpha is at offset 3 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return mask;
    mask.width = rgba->w;
    mask.height = rgba->h;
    mask.coverage.resize(static_cast<std::size_t>(mask.width) * mask.height);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, because a surface may pad them beyond width * 4.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            mask.coverage[static_cast<std::size_t>(y) * mask.width + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return mask;
}

void DrawTextCentred(Canvas& canvas, TextRenderer& text, const std::string& utf8, float cx, float cy,
                     int pixelSize, const Paint& paint, float maxWidth, bool bold) {
    TextMask mask = text.Render(utf8, pixelSize, bold);
    if (mask.width > maxWidth && mask.width > 0) {
        // Shrinks in proportion: size 40 with a mask 300 wide and room for 150 gives size 20. The
        // floor of 6 means very long text can still exceed maxWidth.
        const int smaller = std::max(6, static_cast<int>(pixelSize * maxWidth / mask.width));
        mask = text.Render(utf8, smaller, bold);
    }
    if (mask.width == 0) return;
    canvas.BlendMask(mask.coverage, mask.width, mask.height, static_cast<int>(cx - mask.width / 2.0f),
                     static_cast<int>(cy - mask.height / 2.0f), paint);
}

std::string EncodePng(const Canvas& canvas) {
    std::vector<std::uint8_t> pixels = canvas.ToRgba8();
    // The surface borrows the pixel buffer without copying it, so the vector must outlive the
    // surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), canvas.Width(), canvas.Height(),
                                                              32, canvas.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    std::string out;
    SDL_RWops* ops = SDL_AllocRW();
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->size = SizeOfString;
    ops->seek = SeekString;
    ops->read = ReadNothing;
    ops->write = WriteToString;
    ops->close = CloseString;
    ops->hidden.unknown.data1 = &out;
    // The final 1 makes SDL_image close the stream through CloseString, so ops must not be touched
    // afterwards.
    const int result = IMG_SavePNG_RW(surface, ops, 1);
    // Freed before the result is tested, so the throwing path releases it too.
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error(std::string("PNG encoding failed: ") + IMG_GetError());
    return out;
}

}  // namespace Assets
