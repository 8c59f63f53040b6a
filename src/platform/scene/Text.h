// Text labels: rich-text subset, emoji runs, wrapping and alignment, measured without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Graphic.h"
#include "platform/scene/Layout.h"
#include "platform/scene/TextMeasurer.h"

namespace Engine {

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A piece of text of one style, as the rich-text parser gives it.
struct TextSpan {
    std::string text;
    Color color;
    float fontSize = 0;
    bool bold = false;
    bool operator==(const TextSpan&) const = default;
};

// Splits rich text into styled spans. Understood tags: <color=#RRGGBB> and <color=#RRGGBBAA> ... </color>,
// <b> ... </b>, <size=N> ... </size>; they nest. A colour tag's alpha is multiplied by the base alpha.
// Anything else (unknown or malformed tags, a closing tag without its opening one) stays in the text as
// written. Adjacent spans of one style are merged.
std::vector<TextSpan> ParseRichText(std::string_view text, const TextSpan& base);

// One laid-out run: text of one style on one line, in the Text's local space (y up).
struct TextRun {
    std::string text;
    Rect rect;           // the run's box: from descent below the baseline to ascent above it
    float baseline = 0;  // y of the baseline
    float fontSize = 0;
    Color color;
    bool bold = false;
    bool emoji = false;
};

struct TextLayout {
    std::vector<TextRun> runs;
    int lineCount = 0;
    Vector2 size;  // extents of all lines (widest line, total height)
};

struct TextLayoutSettings {
    Rect rect;  // the box to lay out in
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
};

// Lays spans out: breaks lines at '\n' and, when wrapping, at spaces (a word wider than the box breaks
// between code points); aligns each line and the block; with Truncate drops lines that do not fit whole
// (the first line always stays). Emoji become runs of their own.
TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                      const ITextMeasurer& measurer);

// True for code points drawn from the emoji font (pictographs, symbols, flags, joiners, variation selectors).
bool IsEmojiCodePoint(char32_t codePoint);

// A label. Layout is cached and redone only when the text, style or rectangle changes.
class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    std::string font;  // family; empty = the default font
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;
    float lineSpacing = 1;

    Text() = default;
    Text(const Text& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

    // The layout in the current rectangle.
    const TextLayout& layout() const;
    // Width of the text without wrapping, and height when wrapped at the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;

    // Text shows no picture of its own, so hits test against its rectangle like any graphic.
    void Draw(DrawContext& context) const override;

private:
    struct Cache {
        bool valid = false;
        uint32_t generation = 0;  // of the scene's text measurer
        std::string text;
        float fontSize = -1;
        FontStyle fontStyle = FontStyle::Normal;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
        bool rich = true;
        float lineSpacing = 1;
        Rect rect;
        Color color;
        TextLayout layout;
    };
    const TextLayout& LayoutFor(const Rect& rect, HorizontalWrapMode wrap, VerticalWrapMode vertical,
                                Cache& cache) const;
    std::vector<TextSpan> Spans() const;

    mutable Cache _cache;        // drawing
    mutable Cache _widthCache;   // preferred width: one line per paragraph
    mutable Cache _heightCache;  // preferred height: wrapped at the current width
};

}  // namespace Engine
