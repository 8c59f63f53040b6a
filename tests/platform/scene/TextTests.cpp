// Text: the rich-text subset, line layout, emoji runs, the label's preferred size.
#include "SceneTestUtil.h"
#include "platform/scene/Text.h"

using namespace Engine;

namespace {

// The last byte is alpha, so this is fully opaque red and can be compared exactly with a colour
// parsed from #FF0000.
const Color kRed = Color::FromRgba32(0xFF0000FF);

// The style a span inherits where no tag overrides it. White and 20 differ from the tag values
// used below, so an inherited value can be told from a parsed one.
TextSpan Base() {
    TextSpan base;
    base.color = Color::White();
    base.fontSize = 20;
    return base;
}

std::vector<std::string> Texts(const std::vector<TextSpan>& spans) {
    std::vector<std::string> out;
    for (const auto& s : spans) out.push_back(s.text);
    return out;
}

std::vector<std::string> RunTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& r : layout.runs) out.push_back(r.text);
    return out;
}

class TextTest : public SceneTest::SceneFixture {};

}  // namespace

TEST(RichText, ParsesTheSubsetAndKeepsEverythingElse) {
    struct Case {
        const char* input;
        std::vector<std::string> texts;
    };
    // Recognised tags disappear and cut the text into spans. An unknown tag, a colour given by
    // name, a closing tag with no opener and bare angle brackets all stay in the text as they were
    // typed.
    const Case cases[] = {
        {"plain", {"plain"}},
        {"a <b>bold</b> c", {"a ", "bold", " c"}},
        {"<color=#FF0000>red</color>", {"red"}},
        {"<color=#FF000080>half</color>", {"half"}},
        {"x <size=30>big</size>", {"x ", "big"}},
        {"<i>not ours</i>", {"<i>not ours</i>"}},
        {"<color=red>named</color>", {"<color=red>named</color>"}},
        {"stray </b> close", {"stray </b> close"}},
        {"1 < 2 > 0", {"1 < 2 > 0"}},
        {"<b><color=#00FF00>nested</color></b>", {"nested"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Texts(ParseRichText(c.input, Base())), c.texts);
    }
    // Nested tags add up and each closing tag restores the style around it: A is bold, B is bold
    // and red, C is bold, red and 30 px, and D is back to the base style.
    const auto spans = ParseRichText("<b>A<color=#FF0000>B<size=30>C</size></color></b>D", Base());
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_TRUE(spans[0].bold);
    EXPECT_EQ(spans[1].color, kRed);
    EXPECT_TRUE(spans[1].bold);
    EXPECT_FLOAT_EQ(spans[2].fontSize, 30);
    EXPECT_EQ(spans[2].color, kRed);
    EXPECT_FALSE(spans[3].bold);
    EXPECT_EQ(spans[3].color, Color::White());
    // The tag is never closed, yet it applies up to the end of the text. 0x80 is 128, so alpha is
    // 128 / 255.
    EXPECT_FLOAT_EQ(ParseRichText("<color=#FF000080>x", Base())[0].color.a, 128.0f / 255.0f);
    // A faded label fades its coloured words too.
    TextSpan faded = Base();
    faded.color.a = 0.5f;
    EXPECT_FLOAT_EQ(ParseRichText("<color=#FF0000>x", faded)[0].color.a, 0.5f);
    // The alpha of the tag multiplies the alpha of the base: 0.5 * 128 / 255 is about 0.251.
    EXPECT_FLOAT_EQ(ParseRichText("<color=#FF000080>x", faded)[0].color.a, 0.5f * 128.0f / 255.0f);
    faded.color.a = 0;
    EXPECT_FLOAT_EQ(ParseRichText("a<color=#FF0000>x</color>", faded)[1].color.a, 0);
}

TEST(TextLayout, WrapsAlignsAndTruncates) {
    const ApproximateTextMeasurer measurer;  // 10 px font: 6 px a letter, 3.2 px a space
    TextSpan base = Base();
    base.fontSize = 10;
    base.text = "aaaa bbbb cccc";
    TextLayoutSettings settings;
    settings.rect = {0, 0, 60, 100};
    const TextLayout wrapped = LayoutText({base}, settings, measurer);
    EXPECT_EQ(wrapped.lineCount, 2) << "24 + 3.2 + 24 fits in 60; the third word does not";
    // The two words take 51.2 px; a space and the third would make it 78.4. The space at the break
    // belongs to neither run.
    EXPECT_EQ(RunTexts(wrapped), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    EXPECT_NEAR(wrapped.runs[0].rect.yMax(), 100, 1e-3) << "upper alignment: first line at the top";
    // A line is 11.7 px high at font size 10, so two lines take 23.4.
    EXPECT_NEAR(wrapped.size.y, 2 * 11.7f, 1e-3);

    settings.alignment = TextAnchor::LowerRight;
    const TextLayout right = LayoutText({base}, settings, measurer);
    EXPECT_NEAR(right.runs[1].rect.xMax(), 60, 1e-3);
    // The expected value works out to 0: the bottom of the last line rests on the bottom edge of
    // the rectangle.
    EXPECT_NEAR(right.runs[1].rect.yMin(), 11.7f - 9.3f - 2.4f, 1e-3);

    // From here each check changes the same settings object and builds on the one before. 15 px
    // has room for one line of 11.7 but not for 23.4.
    settings.rect.height = 15;
    settings.alignment = TextAnchor::UpperLeft;
    EXPECT_EQ(LayoutText({base}, settings, measurer).lineCount, 1) << "truncated to what fits";
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(LayoutText({base}, settings, measurer).lineCount, 2);
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(LayoutText({base}, settings, measurer).lineCount, 1);

    // Both overflows are on at this point, so nothing wraps by width; the second line comes from
    // the newline alone.
    base.text = "first\nsecond";
    EXPECT_EQ(LayoutText({base}, settings, measurer).lineCount, 2);
    base.text = "abcdefghijklmnop";  // 96 px, wider than the box: broken between letters
    settings.horizontalOverflow = HorizontalWrapMode::Wrap;
    // Ten letters fill the 60 px exactly and still fit; the other six go to the next line.
    // Vertical overflow is still on, otherwise the 15 px height would cut that line off.
    EXPECT_EQ(RunTexts(LayoutText({base}, settings, measurer)),
              (std::vector<std::string>{"abcdefghij", "klmnop"}));
}

TEST(TextLayout, EmojiGetRunsOfTheirOwn) {
    const ApproximateTextMeasurer measurer;
    TextSpan base = Base();
    base.text = "hi \xF0\x9F\x98\x80\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB!";  // 😀👩‍💻!
    TextLayoutSettings settings;
    settings.rect = {0, 0, 500, 100};
    const TextLayout layout = LayoutText({base}, settings, measurer);
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.runs[0].text, "hi ");
    EXPECT_TRUE(layout.runs[1].emoji);
    // Two emoji of 1.2 * 20 = 24 px make 48. Counting the two halves of the joined sequence
    // separately would give 72.
    EXPECT_NEAR(layout.runs[1].rect.width, 2 * 1.2f * 20, 1e-3) << "the joined sequence counts as one emoji";
    EXPECT_FALSE(layout.runs[2].emoji);
    EXPECT_TRUE(IsEmojiCodePoint(0x1F600));
    EXPECT_FALSE(IsEmojiCodePoint(U'A'));
}

TEST_F(TextTest, LabelLaysOutInItsRectangleAndReportsItsPreferredSize) {
    Node& node = scene.CreateNode("Label");
    node.transform().sizeDelta = {100, 50};
    auto& text = node.AddComponent<Text>();
    text.fontSize = 10;
    text.text = "<b>Collect</b> $1.5K";
    EXPECT_EQ(text.layout().runs.size(), 2u);
    EXPECT_TRUE(text.layout().runs[0].bold);
    // Seven bold letters at 6.5, a space of 3.2 and five characters at 6 make 78.7 px, which fits
    // in the 100 px label, so the two runs share one line.
    EXPECT_NEAR(text.preferredWidth(), 7 * 6.5f + 0.32f * 10 + 5 * 6, 1e-3);
    text.supportRichText = false;
    // With the tags shown as plain text the string has 19 characters and a space, 117.2 px. The
    // wider label keeps it on one line, so the first run holds all of it.
    node.transform().sizeDelta = {300, 50};
    EXPECT_EQ(text.layout().runs[0].text, "<b>Collect</b> $1.5K");
    text.text = "one two three four five six";
    node.transform().sizeDelta = {60, 10};
    // The lines are "one two", "three four" (57.2 px) and "five six". The rectangle is only 10 px
    // high, but the preferred height still counts all three.
    EXPECT_NEAR(text.preferredHeight(), 3 * 11.7f, 1e-3) << "wrapped at the width it has";
}
