// The headless text measurer.
#include "platform/scene/TextMeasurer.h"

#include "platform/scene/Text.h"
#include "platform/scene/Utf8.h"

namespace Engine {

// Estimates text size from fixed proportions of the font size, so layout needs no font: Metrics
// gives the vertical numbers, and Width adds up ems per code point and scales the sum at the end.
FontMetrics ApproximateTextMeasurer::Metrics(float fontSize, bool /*bold*/) const {
    return {0.93f * fontSize, 0.24f * fontSize, 1.17f * fontSize};
}

float ApproximateTextMeasurer::Width(std::string_view utf8, float fontSize, bool bold, bool emoji) const {
    float em = 0;
    bool afterJoiner = false;
    bool openFlag = false;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = detail::DecodeUtf8(utf8, pos);
        if (emoji) {
            const bool modifier = cp == 0xFE0F || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
                                  (cp >= 0xE0020 && cp <= 0xE007F);
            const bool regional = cp >= 0x1F1E6 && cp <= 0x1F1FF;
            if (cp == 0x200D) {
                afterJoiner = true;
                continue;
            }
            // A joined sequence counts as one glyph: three people linked by two joiners add 1.2
            // once. Two regional letters make one flag, and a third starts another.
            if (!modifier && !afterJoiner && !(regional && openFlag)) em += 1.2f;
            openFlag = regional && !openFlag;
            afterJoiner = false;
        } else {
            em += cp == U' ' ? 0.32f : (bold ? 0.65f : 0.6f);
        }
    }
    return em * fontSize;
}

}  // namespace Engine
