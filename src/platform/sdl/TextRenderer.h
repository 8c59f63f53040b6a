// SDL_ttf text: the measurer the scene lays text out with, and the cache of rendered runs.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/scene/TextMeasurer.h"
#include "platform/sdl/FontLibrary.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// Measures with the same fonts, sizes and glyph substitutions the renderer draws with, so runs land where
// the layout put them. Font sizes are rounded to whole pixels. Needs no window.
class TtfTextMeasurer final : public ITextMeasurer {
public:
    explicit TtfTextMeasurer(FontLibrary& fonts) : _fonts(fonts) {}

    FontMetrics Metrics(float fontSize, bool bold) const override;
    float Width(std::string_view utf8, float fontSize, bool bold, bool emoji) const override;

    static int PixelSize(float fontSize);

private:
    FontLibrary& _fonts;
};

// Rendered text runs as white SDL textures (coloured per draw by colour modulation), kept while they are
// drawn and dropped after kKeepFrames frames unused. Main thread only; destroy before the renderer.
class TextTextureCache {
public:
    static constexpr uint64_t kKeepFrames = 120;

    TextTextureCache(SDL_Renderer* renderer, FontLibrary& fonts) : _renderer(renderer), _fonts(fonts) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    struct Run {
        SDL_Texture* texture = nullptr;  // nullptr for an empty run or a failure (logged)
        int width = 0;
        int height = 0;
    };
    // The texture of `utf8` at that size and face, rendered on first use.
    Run Get(std::string_view utf8, float fontSize, bool bold);
    // Ends a frame: forgets runs not drawn in the last kKeepFrames frames.
    void EndFrame();
    size_t Size() const { return _runs.size(); }

private:
    struct Entry {
        Run run;
        uint64_t lastFrame = 0;
    };

    SDL_Renderer* _renderer;
    FontLibrary& _fonts;
    std::unordered_map<std::string, Entry> _runs;  // key: size, face and text
    uint64_t _frame = 0;
};

}  // namespace Engine
