// Text: rich-text parsing, line layout, the label component.
#include "platform/scene/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/scene/Scene.h"
#include "platform/scene/Utf8.h"

namespace Engine {

// Besides the pictographs this accepts the joiner, the variation selector, the keycap mark and the
// tag characters, so that a composed emoji stays in one run.
bool IsEmojiCodePoint(char32_t cp) {
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || cp == 0xFE0F || cp == 0x200D || cp == 0x20E3 ||
           (cp >= 0xE0020 && cp <= 0xE007F);
}

// --- rich text ---

namespace {

// Compares everything but the text. Span merging and run merging both rely on it, so a new style
// field in TextSpan must be added here or differing text would be joined.
bool SameStyle(const TextSpan& a, const TextSpan& b) {
    return a.color == b.color && a.fontSize == b.fontSize && a.bold == b.bold;
}

std::optional<Color> ParseHexColor(std::string_view hex) {
    // The length limit also keeps the value within 32 bits, as eight hex digits fill them exactly.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char ch : hex) {
        int digit;
        if (ch >= '0' && ch <= '9') {
            digit = ch - '0';
        } else if (ch >= 'a' && ch <= 'f') {
            digit = ch - 'a' + 10;
        } else if (ch >= 'A' && ch <= 'F') {
            digit = ch - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + uint32_t(digit);
    }
    // Six digits carry no alpha, so an opaque one is appended: "FF8000" becomes 0xFF8000FF.
    if (hex.size() == 6) value = (value << 8) | 0xFF;
    return Color::FromRgba32(value);
}

std::optional<float> ParseSize(std::string_view text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    for (char ch : text) {
        // Letting only digits and dots through keeps out signs, exponents and words such as "inf"
        // that strtof would accept.
        if (!(ch >= '0' && ch <= '9') && ch != '.') return std::nullopt;
    }
    // strtof needs a terminated string, which a view into the tag does not provide.
    const float value = std::strtof(std::string(text).c_str(), nullptr);
    if (!(value > 0)) return std::nullopt;
    return value;
}

}  // namespace

// Walks the text once and keeps open colours and sizes on stacks and bold as a count, so nested
// tags restore the outer style when they close. A tag it does not understand, or a closing tag
// with nothing open, stays in the text as typed. Tags left open apply to the end.
std::vector<TextSpan> ParseRichText(std::string_view text, const TextSpan& base) {
    std::vector<TextSpan> spans;
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    TextSpan current = base;
    current.text.clear();

    // Rebuilds the style from the base and the open tags, so closing a tag needs no undo step.
    auto style = [&] {
        TextSpan s = base;
        s.text.clear();
        if (!colors.empty()) {
            // A tag sets the colour; the label's own alpha still applies, so fading a label fades it all.
            s.color = colors.back();
            s.color.a *= base.color.a;
        }
        if (!sizes.empty()) s.fontSize = sizes.back();
        s.bold = base.bold || bold > 0;
        return s;
    };
    // Joins neighbours of equal style: "a<b></b>b" yields the single span "ab".
    auto flush = [&] {
        if (current.text.empty()) return;
        if (!spans.empty() && SameStyle(spans.back(), current)) {
            spans.back().text += current.text;
        } else {
            spans.push_back(current);
        }
        current.text.clear();
    };

    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '<') {
            // For "1 < 2 <b>x</b>" the first tag read is " 2 <b", which is not understood. Only
            // the '<' is then copied, and the scan goes on to find the real <b>.
            const size_t close = text.find('>', pos);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(pos + 1, close - pos - 1);
                bool understood = true;
                if (tag == "b") {
                    ++bold;
                } else if (tag == "/b" && bold > 0) {
                    --bold;
                } else if (tag.starts_with("color=#") && ParseHexColor(tag.substr(7))) {
                    colors.push_back(*ParseHexColor(tag.substr(7)));
                } else if (tag == "/color" && !colors.empty()) {
                    colors.pop_back();
                } else if (tag.starts_with("size=") && ParseSize(tag.substr(5))) {
                    sizes.push_back(*ParseSize(tag.substr(5)));
                } else if (tag == "/size" && !sizes.empty()) {
                    sizes.pop_back();
                } else {
                    understood = false;
                }
                if (understood) {
                    // The text gathered so far belongs to the old style, so it must be stored
                    // before the style changes.
                    flush();
                    current = style();
                    pos = close + 1;
                    continue;
                }
            }
        }
        // Copying byte by byte is sound for UTF-8, where the byte of '<' does not occur inside a
        // longer sequence.
        current.text += text[pos];
        ++pos;
    }
    flush();
    return spans;
}

// --- layout ---

namespace {

// The smallest unit that line breaking moves. The style points into the caller's spans, which must
// outlive the pieces; null marks a line break. Tokenize leaves width at 0, and LayoutText fills it
// in.
struct Piece {
    std::string text;
    const TextSpan* style;
    bool emoji;
    bool space;
    float width;
};

// Width is the running sum of the piece widths and must be adjusted whenever a piece is added or
// removed.
struct Line {
    std::vector<Piece> pieces;
    float width = 0;
};

// Splits the spans into words, space runs and emoji runs; '\n' ends a line (marked by a null style).
std::vector<Piece> Tokenize(const std::vector<TextSpan>& spans) {
    std::vector<Piece> pieces;
    for (const TextSpan& span : spans) {
        const std::string_view text = span.text;
        size_t pos = 0;
        // Starts afresh for each span, so a word whose style changes midway becomes two pieces.
        Piece current{"", &span, false, false, 0};
        auto flush = [&] {
            if (!current.text.empty()) pieces.push_back(current);
            current.text.clear();
        };
        while (pos < text.size()) {
            const size_t start = pos;
            const char32_t cp = detail::DecodeUtf8(text, pos);
            const std::string_view bytes = text.substr(start, pos - start);
            if (cp == U'\n') {
                // The word before the break must go out first, or the marker would precede it.
                flush();
                pieces.push_back({"", nullptr, false, false, 0});
                continue;
            }
            // Dropping it makes "\r\n" a single break.
            if (cp == U'\r') continue;
            const bool space = cp == U' ' || cp == U'\t';
            // Joiners and variation selectors stay with the emoji before them.
            const bool emoji = IsEmojiCodePoint(cp) ||
                               (current.emoji && !current.text.empty() && (cp == 0x200D || cp == 0xFE0F));
            // A piece holds one kind only; a change between word, space and emoji closes it.
            if (!current.text.empty() && (current.space != space || current.emoji != emoji)) flush();
            current.space = space;
            current.emoji = emoji;
            // A tab is stored as one space, so it is measured and drawn as one.
            current.text += space ? std::string_view(" ") : bytes;
        }
        flush();
    }
    return pieces;
}

}  // namespace

// Works in stages: split into pieces, measure them, fill lines, sum the heights and drop lines
// that do not fit, then place each line and merge its pieces into runs. The runs copy their style
// values, so the result does not depend on the spans afterwards.
TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextLayoutSettings& settings,
                      const ITextMeasurer& measurer) {
    TextLayout layout;
    std::vector<Piece> pieces = Tokenize(spans);
    for (Piece& piece : pieces) {
        if (piece.style != nullptr) {
            piece.width = measurer.Width(piece.text, piece.style->fontSize, piece.style->bold, piece.emoji);
        }
    }
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // The small tolerance keeps text from wrapping through rounding when the box is exactly as
    // wide as the text.
    const float maxWidth = settings.rect.width + 1e-3f;

    // Starting with one line means that empty text still has a line and a height.
    std::vector<Line> lines(1);
    auto newLine = [&] { lines.emplace_back(); };
    for (Piece& piece : pieces) {
        if (piece.style == nullptr) {
            newLine();
            continue;
        }
        Line* line = &lines.back();
        // A piece on an empty line is not moved down, since that would only leave a blank line
        // behind.
        if (wrap && !line->pieces.empty() && line->width + piece.width > maxWidth) {
            if (piece.space) {
                newLine();
                continue;  // the space at a break is dropped
            }
            newLine();
            // Adding a line may reallocate the vector, so the old pointer must be replaced.
            line = &lines.back();
        }
        // When wrapping, spaces are skipped at the start of every line but the first, including
        // after an explicit break. Without wrapping they are kept.
        if (piece.space && line->pieces.empty() && lines.size() > 1 && wrap) continue;
        if (wrap && !piece.space && piece.width > maxWidth) {
            // A word wider than the box: break between code points.
            std::string part;
            float partWidth = 0;
            for (size_t pos = 0; pos < piece.text.size();) {
                const size_t start = pos;
                detail::DecodeUtf8(piece.text, pos);
                const std::string_view cp = std::string_view(piece.text).substr(start, pos - start);
                const float w = measurer.Width(cp, piece.style->fontSize, piece.style->bold, piece.emoji);
                // Testing part first guarantees at least one code point per line, even in a box
                // narrower than that. With a width of 100 and four letters of 40 each, the third
                // would reach 120, so the word splits two and two.
                if (!part.empty() && lines.back().width + partWidth + w > maxWidth) {
                    lines.back().pieces.push_back({part, piece.style, piece.emoji, false, partWidth});
                    lines.back().width += partWidth;
                    newLine();
                    part.clear();
                    partWidth = 0;
                }
                part += cp;
                partWidth += w;
            }
            // The remainder stays on the open line, and the pieces that follow continue after it.
            if (!part.empty()) {
                lines.back().pieces.push_back({part, piece.style, piece.emoji, false, partWidth});
                lines.back().width += partWidth;
            }
            continue;
        }
        line->pieces.push_back(piece);
        line->width += piece.width;
    }

    // Vertical metrics per line; an empty line takes the size of the first span.
    const float fallbackSize = spans.empty() ? 14.0f : spans.front().fontSize;
    struct Metrics {
        float ascent = 0, descent = 0, height = 0;
    };
    std::vector<Metrics> metrics;
    float total = 0;
    size_t kept = 0;
    for (const Line& line : lines) {
        // A line takes the largest ascent, descent and height among its pieces, so mixed sizes do
        // not overlap.
        Metrics m;
        if (line.pieces.empty()) {
            const FontMetrics fm = measurer.Metrics(fallbackSize, false);
            m = {fm.ascent, fm.descent, fm.lineHeight};
        }
        for (const Piece& piece : line.pieces) {
            const FontMetrics fm = measurer.Metrics(piece.style->fontSize, piece.style->bold);
            m.ascent = std::max(m.ascent, fm.ascent);
            m.descent = std::max(m.descent, fm.descent);
            m.height = std::max(m.height, fm.lineHeight);
        }
        // Spacing stretches only the advance to the next line; the ascent, and so the first
        // baseline, is unaffected.
        m.height *= settings.lineSpacing;
        // The first line is kept even if it is too tall. With lines of 20 in a height of 50, the
        // third would reach 60, so two remain.
        if (settings.verticalOverflow == VerticalWrapMode::Truncate && kept > 0 &&
            total + m.height > settings.rect.height + 1e-3f) {
            break;
        }
        total += m.height;
        metrics.push_back(m);
        ++kept;
    }
    // Drops the lines cut above, so that lines and metrics can share an index below.
    lines.resize(kept);

    const int alignment = int(settings.alignment);
    // Relies on the enum being laid out in rows of three, left to right and top to bottom: value 5
    // gives column 2 and row 1, the middle right.
    const int column = alignment % 3, row = alignment / 3;
    const Rect& rect = settings.rect;
    // Y grows upwards, so lines are placed from top downwards. For the middle row, a box from 0 to
    // 100 with a total of 40 starts at 70 and ends at 30.
    float top = rect.yMax();
    if (row == 1) top = rect.center().y + total * 0.5f;
    if (row == 2) top = rect.yMin() + total;

    float widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        // Trailing spaces go before the line is aligned, or centred and right-aligned text would
        // sit too far left.
        while (!line.pieces.empty() && line.pieces.back().space) {
            line.width -= line.pieces.back().width;
            line.pieces.pop_back();
        }
        widest = std::max(widest, line.width);
        float x = rect.xMin();
        if (column == 1) x = rect.xMin() + (rect.width - line.width) * 0.5f;
        if (column == 2) x = rect.xMax() - line.width;
        // All runs of the line share this baseline, set by its tallest ascent.
        const float baseline = top - metrics[i].ascent;
        top -= metrics[i].height;
        // Pieces of one style merge into one run.
        for (size_t p = 0; p < line.pieces.size();) {
            const Piece& first = line.pieces[p];
            TextRun run;
            run.fontSize = first.style->fontSize;
            run.color = first.style->color;
            run.bold = first.style->bold;
            run.emoji = first.emoji;
            float width = 0;
            size_t q = p;
            // Emoji and ordinary text stay in separate runs even when their style is equal.
            while (q < line.pieces.size() && line.pieces[q].emoji == first.emoji &&
                   SameStyle(*line.pieces[q].style, *first.style)) {
                run.text += line.pieces[q].text;
                width += line.pieces[q].width;
                ++q;
            }
            const FontMetrics fm = measurer.Metrics(run.fontSize, run.bold);
            run.baseline = baseline;
            // The height comes from the run's own font, so small text beside large text gets a
            // smaller rectangle on the same baseline.
            run.rect = {x, baseline - fm.descent, width, fm.ascent + fm.descent};
            x += width;
            layout.runs.push_back(std::move(run));
            p = q;
        }
    }
    layout.lineCount = int(lines.size());
    // The space the text takes up, not the box: the widest trimmed line and the summed heights of
    // the kept lines.
    layout.size = {widest, total};
    return layout;
}

// --- Text ---

Text::Text(const Text& other) = default;

// Gives the styled input for LayoutText, with the label's own colour, size and weight as the base
// that tags override. Without rich text there is one span, even for an empty string, and tags show
// as typed.
std::vector<TextSpan> Text::Spans() const {
    TextSpan base;
    base.color = color * tint;
    base.fontSize = fontSize;
    base.bold = fontStyle == FontStyle::Bold;
    if (supportRichText) return ParseRichText(text, base);
    base.text = text;
    return {base};
}

// Returns the cached layout while every input is unchanged, otherwise rebuilds it. The reference
// points into the given cache and changes with the next rebuild there.
const TextLayout& Text::LayoutFor(const Rect& rect, HorizontalWrapMode wrap, VerticalWrapMode vertical,
                                  Cache& cache) const {
    const uint32_t generation = scene().measurerGeneration();
    const Color shown = color * tint;
    // Anything new that affects the layout must be both compared here and stored below, or stale
    // text would be shown. The colour takes part because runs carry it, so a fade through color or
    // tint lays the text out again at each change.
    if (cache.valid && cache.generation == generation && cache.text == text && cache.fontSize == fontSize &&
        cache.fontStyle == fontStyle && cache.alignment == alignment && cache.horizontal == wrap &&
        cache.vertical == vertical && cache.rich == supportRichText && cache.lineSpacing == lineSpacing &&
        cache.rect == rect && cache.color == shown) {
        return cache.layout;
    }
    TextLayoutSettings settings;
    settings.rect = rect;
    settings.alignment = alignment;
    settings.horizontalOverflow = wrap;
    settings.verticalOverflow = vertical;
    settings.lineSpacing = lineSpacing;
    // The keys are stored only after this succeeds, so an exception leaves the earlier layout and
    // its keys matching.
    cache.layout = LayoutText(Spans(), settings, scene().textMeasurer());
    cache.valid = true;
    cache.generation = generation;
    cache.text = text;
    cache.fontSize = fontSize;
    cache.fontStyle = fontStyle;
    cache.alignment = alignment;
    cache.horizontal = wrap;
    cache.vertical = vertical;
    cache.rich = supportRichText;
    cache.lineSpacing = lineSpacing;
    cache.rect = rect;
    cache.color = shown;
    return cache.layout;
}

const TextLayout& Text::layout() const {
    return LayoutFor(rectTransform().rect(), horizontalOverflow, verticalOverflow, _cache);
}

// Neither wrapping nor truncation applies, so the empty rectangle affects positions only and the
// width is that of the longest unwrapped line. Its own cache keeps this query from evicting the
// drawn layout.
float Text::preferredWidth() const {
    const Rect unbounded{0, 0, 0, 0};
    return LayoutFor(unbounded, HorizontalWrapMode::Overflow, VerticalWrapMode::Overflow, _widthCache).size.x;
}

float Text::preferredHeight() const {
    Rect r = rectTransform().rect();
    // The height does not affect the result when the text may overflow. Zeroing it keeps the cache
    // usable when only the height changes, while the width still decides the wrapping.
    r.height = 0;
    return LayoutFor(r, horizontalOverflow, VerticalWrapMode::Overflow, _heightCache).size.y;
}

void Text::Draw(DrawContext& context) const {
    // Uses the frame's rectangle but the same cache as layout(), so equal rectangles share one
    // layout.
    const TextLayout& shown = LayoutFor(context.frame().rect, horizontalOverflow, verticalOverflow, _cache);
    if (shown.runs.empty()) return;
    for (const TextRun& run : shown.runs) {
        // Tested per run, since a colour tag can make a single run fully transparent.
        if (run.color.a * context.alpha() <= 0) continue;
        context.AddText(run, font);
    }
}

}  // namespace Engine
