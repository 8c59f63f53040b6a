// Text measuring and run rendering through SDL_ttf.
#include "platform/sdl/TextRenderer.h"

#include <cmath>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace Engine {

// Measures text and renders text runs through one font library, with sizes rounded by the same
// function, so a measured width matches the run drawn later. Rendered runs are cached by pixel
// size, face and text, and each lookup stamps its run with the current frame. EndFrame advances
// that counter and destroys stale runs, so it has to run once per frame for old runs to expire.
int TtfTextMeasurer::PixelSize(float fontSize) {
    if (!std::isfinite(fontSize)) return 1;
    return FontLibrary::ClampSize(static_cast<int>(std::lround(fontSize)));
}

FontMetrics TtfTextMeasurer::Metrics(float fontSize, bool bold) const {
    TTF_Font* font = _fonts.Font(bold ? FontFace::Bold : FontFace::Regular, PixelSize(fontSize));
    FontMetrics metrics;
    metrics.ascent = static_cast<float>(TTF_FontAscent(font));
    // From the height of a rendered run, not TTF_FontDescent: the two round differently at some sizes, and
    // the run's top-left is placed ascent above the baseline.
    metrics.descent = static_cast<float>(TTF_FontHeight(font) - TTF_FontAscent(font));
    metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
    return metrics;
}

float TtfTextMeasurer::Width(std::string_view utf8, float fontSize, bool bold, bool emoji) const {
    (void)emoji;  // emoji go through the same substitution as any other character
    if (utf8.empty()) return 0;
    TTF_Font* font = _fonts.Font(bold ? FontFace::Bold : FontFace::Regular, PixelSize(fontSize));
    std::string drawable = _fonts.Drawable(utf8);
    int w = 0;
    int h = 0;
    // SDL_ttf reports failure with a nonzero result; such text takes no width.
    if (drawable.empty() || TTF_SizeUTF8(font, drawable.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

TextTextureCache::~TextTextureCache() {
    for (auto& [key, entry] : _runs)
        if (entry.run.texture) SDL_DestroyTexture(entry.run.texture);
}

TextTextureCache::Run TextTextureCache::Get(std::string_view utf8, float fontSize, bool bold) {
    int size = TtfTextMeasurer::PixelSize(fontSize);
    // The text as given is the key, so a hit skips glyph substitution. The face letter ends the
    // size digits, so text that starts with digits cannot clash with another size.
    std::string key = std::to_string(size) + (bold ? "b:" : "r:");
    key.append(utf8);
    auto it = _runs.find(key);
    if (it == _runs.end()) {
        Entry entry;
        std::string drawable = _fonts.Drawable(utf8);
        if (!drawable.empty()) {
            TTF_Font* font = _fonts.Font(bold ? FontFace::Bold : FontFace::Regular, size);
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, drawable.c_str(), SDL_Color{255, 255, 255, 255});
            if (surface == nullptr) {
                Log::Error(std::string("cannot render text \"") + drawable + "\": " + TTF_GetError());
            } else {
                entry.run.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                entry.run.width = surface->w;
                entry.run.height = surface->h;
                SDL_FreeSurface(surface);
                if (entry.run.texture) SDL_SetTextureBlendMode(entry.run.texture, SDL_BLENDMODE_BLEND);
            }
        }
        // Failures and empty runs are stored too, with a null texture, so they are not rendered or
        // logged again on each draw.
        it = _runs.emplace(std::move(key), entry).first;
    }
    it->second.lastFrame = _frame;
    return it->second.run;
}

void TextTextureCache::EndFrame() {
    ++_frame;
    for (auto it = _runs.begin(); it != _runs.end();) {
        // A run last drawn in frame 10 survives while the counter is at most 130 and goes when it
        // reaches 131.
        if (_frame - it->second.lastFrame > kKeepFrames) {
            if (it->second.run.texture) SDL_DestroyTexture(it->second.run.texture);
            it = _runs.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
