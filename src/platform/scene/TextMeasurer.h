// The seam through which text is measured: SDL_ttf in the window, an approximation headless.
#pragma once

#include <string_view>

namespace Engine {

// Vertical metrics of a font at one size, in pixels.
struct FontMetrics {
    float ascent = 0;      // baseline to the top of the tallest glyph
    float descent = 0;     // baseline to the bottom of the lowest glyph (positive)
    float lineHeight = 0;  // baseline to baseline of consecutive lines
};

// Measures runs of text; the scene lays lines out from these numbers (line breaking, alignment), so a
// renderer that measures with the font it draws with places every glyph run where the layout put it.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual FontMetrics Metrics(float fontSize, bool bold) const = 0;
    // Advance width of a run without line breaks. `emoji` runs hold only emoji (drawn from a fallback font
    // or as placeholder glyphs).
    virtual float Width(std::string_view utf8, float fontSize, bool bold, bool emoji) const = 0;
};

// Headless stand-in with DejaVu Sans-like proportions: every code point advances 0.6 em (0.65 bold), every
// emoji 1.2 em; ascent 0.93 em, descent 0.24 em, line height 1.17 em.
class ApproximateTextMeasurer final : public ITextMeasurer {
public:
    FontMetrics Metrics(float fontSize, bool bold) const override;
    float Width(std::string_view utf8, float fontSize, bool bold, bool emoji) const override;
};

}  // namespace Engine
