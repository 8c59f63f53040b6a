// Drawing of each kind of placeholder picture.
#include "Art.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Assets {
namespace {

// Paints one placeholder picture onto a new canvas. DrawArt takes the size from ArtSize, hashes
// the seed once with StableHash and hands that hash to the painter for the kind, which derives its
// hues and variants from it. The label supplies the text, and for currencies it also selects the
// motif. Painters work back to front, since a later fill blends over earlier ones, so the order of
// the calls is part of the picture. Positions are mostly fractions of the canvas size, and nothing
// is kept between calls.
Color Hue(std::uint32_t hash, float saturation, float lightness, float shift = 0) {
    return Color::Hsl(static_cast<float>(hash % 360) + shift, saturation, lightness);
}

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.16f, 0.13f, 0.22f, 1};

// Rehashes "hash:i" for each circle, so the circles differ while the same hash repeats the same
// pattern. For h = 1234567890, x is 890/1000 of the width and y is 567/1000 of the height.
void SoftCircles(Canvas& c, std::uint32_t hash, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t h = StableHash(std::to_string(hash) + ":" + std::to_string(i));
        const float x = static_cast<float>(h % 1000) / 1000.0f * c.Width();
        const float y = static_cast<float>((h / 1000) % 1000) / 1000.0f * c.Height();
        // The radius comes from higher bits than the position and runs from 0.08 to about 0.30 of
        // the shorter side. With h = 1234567890, h >> 20 is 1177, which gives 77 and a radius of
        // about 0.25.
        const float r =
            (0.08f + static_cast<float>((h >> 20) % 100) / 100.0f * 0.22f) * std::min(c.Width(), c.Height());
        // Alpha takes one of seven steps from 0.10 to 0.19, faint enough that overlapping circles
        // still let the gradient through.
        c.Fill(Shapes::Circle(x, y, r), Paint::Solid(kWhite.WithAlpha(0.10f + (h % 7) * 0.015f)));
    }
}

void Background(Canvas& c, std::uint32_t hash) {
    const Color top = Hue(hash, 0.55f, 0.78f);
    const Color bottom = Hue(hash, 0.50f, 0.58f, 35);
    // The gradient axis leans to the right. On a 360x480 canvas it runs from (0, 0) to (108, 480),
    // and the bottom right corner projects to about 1.11, which the paint clamps to the bottom
    // colour.
    c.FillAll(Paint::Linear(top, bottom, 0, 0, c.Width() * 0.3f, static_cast<float>(c.Height())));
    SoftCircles(c, hash, 7);
}

// Measures everything from the width, so it needs a square canvas.
void Badge(Canvas& c, const std::string& label, std::uint32_t hash, TextRenderer& text) {
    const float s = static_cast<float>(c.Width());
    const float pad = s * 0.06f;
    auto shape = Shapes::RoundedRect(pad, pad, s - 2 * pad, s - 2 * pad, s * 0.22f);
    // The shadow has to come before the shape: it is also dark inside the outline, and the fill
    // hides all but the rim that sticks out below.
    c.Shadow(Shapes::RoundedRect(pad, pad + s * 0.03f, s - 2 * pad, s - 2 * pad, s * 0.22f),
             kInk.WithAlpha(0.35f), s * 0.05f);
    c.Fill(shape, Paint::Linear(Hue(hash, 0.65f, 0.68f), Hue(hash, 0.6f, 0.50f, 30), 0, pad, 0, s - pad));
    // The gloss is the badge minus a large circle from below. That circle peaks at 1.25 - 0.95 =
    // 0.30 of the height, so the light area ends there in the middle and reaches lower towards the
    // sides.
    c.Fill(Shapes::Subtract(shape, Shapes::Circle(s * 0.5f, s * 1.25f, s * 0.95f)),
           Paint::Solid(kWhite.WithAlpha(0.16f)));
    const std::string letters = Initials(label);
    // The dark copy goes first and 0.03 of the size lower, so the white letters drawn next cover
    // most of it and leave a drop shadow.
    DrawTextCentred(c, text, letters, s * 0.5f, s * 0.53f, static_cast<int>(s * 0.34f),
                    Paint::Solid(kInk.WithAlpha(0.25f)), s * 0.8f);
    DrawTextCentred(c, text, letters, s * 0.5f, s * 0.5f, static_cast<int>(s * 0.34f), Paint::Solid(kWhite),
                    s * 0.8f);
}

// A friendly half figure: hair, face, shoulders, with a name plate.
void Figure(Canvas& c, std::uint32_t hash, float cx, float top, float scale) {
    static const Color kSkins[] = {{0.98f, 0.84f, 0.74f, 1},
                                   {0.93f, 0.74f, 0.60f, 1},
                                   {0.78f, 0.57f, 0.43f, 1},
                                   {0.55f, 0.38f, 0.28f, 1}};
    static const Color kHair[] = {{0.30f, 0.19f, 0.12f, 1},
                                  {0.93f, 0.78f, 0.45f, 1},
                                  {0.12f, 0.10f, 0.12f, 1},
                                  {0.72f, 0.33f, 0.18f, 1},
                                  {0.55f, 0.35f, 0.65f, 1}};
    // Skin, hair and hue use different parts of the hash, so they vary separately. A hash of 1000
    // gives skin 125 % 4 = 1, hair 7 % 5 = 2 and hue 280. The divisors must match the table
    // lengths, and changing them gives existing seeds other looks.
    const Color skin = kSkins[(hash >> 3) % 4];
    const Color hair = kHair[(hash >> 7) % 5];
    const Color outfit = Hue(hash, 0.62f, 0.55f, 160);
    // The head radius is the unit for the rest of the figure, so scale resizes it as a whole; only
    // the top offset and the shadow blur use scale directly.
    const float headR = 62 * scale;
    const float headY = top + 120 * scale;

    // Long hair behind the head and shoulders.
    c.Fill(Shapes::RoundedRect(cx - headR * 1.18f, headY - headR * 0.9f, headR * 2.36f, headR * 2.9f,
                               headR * 1.1f),
           Paint::Linear(hair.Lighter(0.1f), hair.Lighter(-0.15f), 0, headY - headR, 0, headY + headR * 2));
    // Shoulders and outfit.
    auto body = Shapes::RoundedRect(cx - headR * 1.9f, headY + headR * 1.25f, headR * 3.8f, headR * 3.2f,
                                    headR * 1.2f);
    c.Shadow(body, kInk.WithAlpha(0.25f), 14 * scale);
    c.Fill(body, Paint::Linear(outfit.Lighter(0.15f), outfit.Lighter(-0.1f), 0, headY + headR, 0,
                               headY + headR * 4));
    // A triangle of skin over the outfit forms the neckline, so it must follow the body fill.
    c.Fill(Shapes::Polygon({{cx - headR * 0.55f, headY + headR * 1.2f},
                            {cx + headR * 0.55f, headY + headR * 1.2f},
                            {cx, headY + headR * 2.0f}}),
           Paint::Solid(skin));
    // Neck and face.
    c.Fill(Shapes::RoundedRect(cx - headR * 0.3f, headY + headR * 0.6f, headR * 0.6f, headR * 0.8f,
                               headR * 0.2f),
           Paint::Solid(skin.Lighter(-0.08f)));
    // The face reaches one head radius below its centre and covers the upper part of the neck,
    // which starts at 0.6 and ends at 1.4. What stays visible is the darker strip under the chin.
    c.Fill(Shapes::Ellipse(cx, headY, headR * 0.88f, headR), Paint::Solid(skin));
    // Fringe: the top of the head, cut by a circle so the forehead shows.
    c.Fill(Shapes::Subtract(
               Shapes::Ellipse(cx, headY - headR * 0.25f, headR * 0.98f, headR * 0.85f),
               Shapes::Ellipse(cx + headR * 0.25f, headY + headR * 0.42f, headR * 1.05f, headR * 0.88f)),
           Paint::Solid(hair));
    // Eyes, cheeks and smile.
    for (float side : {-1.0f, 1.0f}) {
        c.Fill(
            Shapes::Ellipse(cx + side * headR * 0.34f, headY + headR * 0.12f, headR * 0.09f, headR * 0.13f),
            Paint::Solid(kInk));
        // The glint sits slightly nearer the nose than the eye's centre and must be drawn after
        // the eye, or the ink would hide it.
        c.Fill(Shapes::Circle(cx + side * headR * 0.3f, headY + headR * 0.1f, headR * 0.035f),
               Paint::Solid(kWhite));
        c.Fill(Shapes::Circle(cx + side * headR * 0.52f, headY + headR * 0.42f, headR * 0.14f),
               Paint::Solid(Color{0.98f, 0.45f, 0.55f, 0.35f}));
    }
    // Cutting a slightly larger, higher circle out of the mouth circle leaves a crescent with its
    // ends up. At its middle it runs from 0.53 to 0.64 head radii below the face centre.
    c.Fill(Shapes::Subtract(Shapes::Circle(cx, headY + headR * 0.38f, headR * 0.26f),
                            Shapes::Circle(cx, headY + headR * 0.26f, headR * 0.27f)),
           Paint::Solid(Color{0.75f, 0.25f, 0.35f, 1}));
}

// Must run after Figure: in a portrait the plate starts at 403 of 480 pixels, while the body
// reaches down to about 434, so the plate overlaps the outfit. The text is centred at 0.89, the
// middle of a plate spanning 0.84 to 0.94.
void NamePlate(Canvas& c, const std::string& label, std::uint32_t hash, TextRenderer& text) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    auto plate = Shapes::RoundedRect(w * 0.12f, h * 0.84f, w * 0.76f, h * 0.1f, h * 0.05f);
    c.Shadow(plate, kInk.WithAlpha(0.3f), h * 0.015f);
    c.Fill(plate, Paint::Solid(kWhite.WithAlpha(0.92f)));
    DrawTextCentred(c, text, label, w * 0.5f, h * 0.89f, static_cast<int>(h * 0.055f),
                    Paint::Solid(Hue(hash, 0.6f, 0.35f)), w * 0.7f);
}

// Uses the width for both axes and therefore expects a square canvas.
void Chest(Canvas& c, std::uint32_t hash) {
    const float s = static_cast<float>(c.Width());
    const Color wood = Hue(hash, 0.55f, 0.55f);
    const Color trim{0.98f, 0.80f, 0.35f, 1};
    c.Shadow(Shapes::Ellipse(s * 0.5f, s * 0.86f, s * 0.38f, s * 0.06f), kInk.WithAlpha(0.35f), s * 0.04f);
    auto box = Shapes::RoundedRect(s * 0.14f, s * 0.42f, s * 0.72f, s * 0.42f, s * 0.06f);
    auto lid = Shapes::RoundedRect(s * 0.12f, s * 0.2f, s * 0.76f, s * 0.28f, s * 0.14f);
    c.Fill(box, Paint::Linear(wood, wood.Lighter(-0.25f), 0, s * 0.42f, 0, s * 0.84f));
    // The lid overlaps the box between 0.42 and 0.48 of the size. The trim band that follows spans
    // 0.43 to 0.49 and hides the lid's lower edge, so moving one part means moving the others.
    c.Fill(lid, Paint::Linear(wood.Lighter(0.2f), wood, 0, s * 0.2f, 0, s * 0.48f));
    c.Fill(Shapes::RoundedRect(s * 0.12f, s * 0.43f, s * 0.76f, s * 0.06f, s * 0.02f), Paint::Solid(trim));
    // The x values are left edges. With a strap width of 0.06 they cover 0.24 to 0.30 and 0.70 to
    // 0.76, which mirror each other about the middle.
    for (float x : {0.24f, 0.70f}) {
        c.Fill(Shapes::RoundedRect(s * x, s * 0.2f, s * 0.06f, s * 0.64f, s * 0.02f), Paint::Solid(trim));
    }
    c.Fill(Shapes::RoundedRect(s * 0.43f, s * 0.4f, s * 0.14f, s * 0.17f, s * 0.04f),
           Paint::Solid(trim.Lighter(-0.1f)));
    c.Fill(Shapes::Circle(s * 0.5f, s * 0.47f, s * 0.025f), Paint::Solid(kInk));
    c.Fill(Shapes::Ellipse(s * 0.32f, s * 0.27f, s * 0.1f, s * 0.03f), Paint::Solid(kWhite.WithAlpha(0.35f)));
}

void Photo(Canvas& c, const std::string& label, std::uint32_t hash, TextRenderer& text) {
    const float s = static_cast<float>(c.Width());
    // The gradient ends at 0.7 of the height, and the colour stays constant below that.
    c.FillAll(Paint::Linear(Hue(hash, 0.6f, 0.82f, 200), Hue(hash, 0.55f, 0.7f, 240), 0, 0, 0, s * 0.7f));
    // The sun's centre moves between 0.20 and 0.79 of the width. With a radius of 0.09 it stays
    // whole inside the picture.
    c.Fill(Shapes::Circle(s * (0.2f + (hash % 60) / 100.0f), s * 0.25f, s * 0.09f),
           Paint::Solid(Color{1.0f, 0.93f, 0.6f, 1}));
    // Both hills are ellipses centred at or below the bottom edge, so only their tops show, at
    // 0.62 and 0.65 of the height.
    c.Fill(Shapes::Ellipse(s * 0.25f, s * 1.0f, s * 0.6f, s * 0.38f),
           Paint::Solid(Hue(hash, 0.45f, 0.55f, 100)));
    c.Fill(Shapes::Ellipse(s * 0.85f, s * 1.05f, s * 0.55f, s * 0.4f),
           Paint::Solid(Hue(hash, 0.45f, 0.45f, 120)));
    // At 384 pixels the scale is about 0.74, which puts the lower edge of the body near 0.94 of
    // the height. The caption at 0.92 is drawn afterwards, so it lies over the outfit.
    Figure(c, hash, s * 0.5f, s * 0.18f, s / 520.0f);
    DrawTextCentred(c, text, label, s * 0.5f, s * 0.92f, static_cast<int>(s * 0.06f),
                    Paint::Solid(kWhite.WithAlpha(0.9f)), s * 0.9f, false);
}

// Picks the motif by searching for words in the label, while the hash matters only for coins
// without a money word. The canvas must be square.
void Currency(Canvas& c, const std::string& label, std::uint32_t hash, TextRenderer& text) {
    const float s = static_cast<float>(c.Width());
    std::string lower = label;
    // The lambda takes unsigned char because tolower has undefined behaviour for negative values
    // other than EOF, which a signed char could produce.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    auto has = [&lower](const char* word) { return lower.find(word) != std::string::npos; };
    const float cx = s * 0.5f;
    // Words match anywhere in the label, and the first branch that matches wins: "Softball" gives
    // a glass, and "Hard cash" gives a gem rather than a coin.
    if (has("martini") || has("soft")) {
        const Color glass{0.75f, 0.92f, 0.98f, 1};
        c.Shadow(Shapes::Polygon({{s * 0.18f, s * 0.2f}, {s * 0.82f, s * 0.2f}, {cx, s * 0.58f}}),
                 kInk.WithAlpha(0.3f), s * 0.04f);
        c.Fill(Shapes::Polygon({{s * 0.18f, s * 0.2f}, {s * 0.82f, s * 0.2f}, {cx, s * 0.58f}}),
               Paint::Solid(glass));
        c.Fill(Shapes::Polygon({{s * 0.27f, s * 0.27f}, {s * 0.73f, s * 0.27f}, {cx, s * 0.53f}}),
               Paint::Linear(Color{0.98f, 0.55f, 0.7f, 1}, Color{0.9f, 0.3f, 0.5f, 1}, 0, s * 0.27f, 0,
                             s * 0.53f));
        // The stem starts at 0.56, above the glass tip at 0.58, so the two join without a gap.
        c.Fill(Shapes::Capsule(cx, s * 0.56f, cx, s * 0.8f, s * 0.03f), Paint::Solid(glass.Lighter(-0.1f)));
        c.Fill(Shapes::Ellipse(cx, s * 0.82f, s * 0.16f, s * 0.04f), Paint::Solid(glass.Lighter(-0.1f)));
        c.Fill(Shapes::Circle(s * 0.62f, s * 0.33f, s * 0.06f), Paint::Solid(Color{0.5f, 0.75f, 0.3f, 1}));
    } else if (has("hard") || has("gem") || has("diamond") || has("crystal")) {
        auto gem = Shapes::Polygon({{s * 0.3f, s * 0.2f},
                                    {s * 0.7f, s * 0.2f},
                                    {s * 0.88f, s * 0.4f},
                                    {cx, s * 0.85f},
                                    {s * 0.12f, s * 0.4f}});
        c.Shadow(gem, kInk.WithAlpha(0.3f), s * 0.05f);
        c.Fill(gem, Paint::Linear(Color{0.55f, 0.85f, 1, 1}, Color{0.35f, 0.45f, 0.95f, 1}, 0, s * 0.2f, 0,
                                  s * 0.85f));
        // The light facet shares the gem's top edge and narrows down to 0.4, the height of the
        // gem's widest points.
        c.Fill(Shapes::Polygon(
                   {{s * 0.3f, s * 0.2f}, {s * 0.7f, s * 0.2f}, {s * 0.6f, s * 0.4f}, {s * 0.4f, s * 0.4f}}),
               Paint::Solid(kWhite.WithAlpha(0.4f)));
    } else if (has("energy") || has("bolt")) {
        auto bolt = Shapes::Polygon({{s * 0.58f, s * 0.1f},
                                     {s * 0.25f, s * 0.55f},
                                     {s * 0.47f, s * 0.55f},
                                     {s * 0.40f, s * 0.9f},
                                     {s * 0.76f, s * 0.42f},
                                     {s * 0.53f, s * 0.42f}});
        c.Shadow(bolt, kInk.WithAlpha(0.3f), s * 0.05f);
        c.Fill(bolt,
               Paint::Linear(Color{1, 0.92f, 0.4f, 1}, Color{1, 0.6f, 0.2f, 1}, 0, s * 0.1f, 0, s * 0.9f));
    } else {
        // Coins: dollars and any event currency (the latter with its initials).
        const bool dollars = has("dollar") || has("money") || has("cash");
        // Money words give a fixed green whatever the seed is. Other labels get a hue from the
        // hash and show their initials, so "Beach shells" becomes a coin marked "BS".
        const Color gold = dollars ? Color{0.55f, 0.85f, 0.45f, 1} : Hue(hash, 0.7f, 0.6f);
        auto coin = Shapes::Circle(cx, cx, s * 0.38f);
        c.Shadow(coin, kInk.WithAlpha(0.3f), s * 0.05f);
        c.Fill(coin, Paint::Linear(gold.Lighter(0.2f), gold.Lighter(-0.2f), 0, s * 0.12f, 0, s * 0.88f));
        c.Fill(Shapes::Circle(cx, cx, s * 0.3f), Paint::Solid(gold.Lighter(0.08f)));
        DrawTextCentred(c, text, dollars ? "$" : Initials(label), cx, cx, static_cast<int>(s * 0.4f),
                        Paint::Solid(kWhite), s * 0.5f);
    }
}

}  // namespace

// Picture colours depend on these exact values, so changing the constants or the order of the
// steps recolours the art. Unsigned overflow wraps by definition, which keeps the result the same
// across platforms. The text "a" gives 3826002220 and so a base hue of 340; an empty text gives
// the starting value.
std::uint32_t StableHash(const std::string& textToHash) {
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps values above 127 from being sign-extended, which would make
    // the hash depend on whether char is signed.
    for (unsigned char ch : textToHash) {
        h ^= ch;
        h *= 16777619u;
    }
    return h;
}

// Anything that is not a letter or digit ends a word, so "O'Neil" gives "ON" and "24h sale" gives
// "2S". A label without letters or digits gives "?", so the result is not empty.
std::string Initials(const std::string& label) {
    std::string out;
    bool wordStart = true;
    for (std::size_t i = 0; i < label.size() && out.size() < 2; ++i) {
        const unsigned char ch = static_cast<unsigned char>(label[i]);
        if (std::isalnum(ch)) {
            if (wordStart) out.push_back(static_cast<char>(std::toupper(ch)));
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return out.empty() ? "?" : out;
}

// Icon, Chest, Photo and Currency must stay square, because their painters read only the width.
std::pair<int, int> ArtSize(ArtKind kind) {
    switch (kind) {
        case ArtKind::Portrait:
            return {360, 480};
        case ArtKind::Avatar:
            return {160, 160};
        case ArtKind::Background:
            return {270, 480};
        case ArtKind::Icon:
            return {128, 128};
        case ArtKind::Chest:
            return {192, 192};
        case ArtKind::Photo:
            return {384, 384};
        case ArtKind::Currency:
            return {96, 96};
    }
    return {128, 128};
}

Canvas DrawArt(ArtKind kind, const std::string& label, const std::string& seed, TextRenderer& text) {
    const auto [w, h] = ArtSize(kind);
    Canvas c(w, h);
    // Only the seed enters the hash, so renaming a label keeps the colours, and two labels with
    // one seed share them.
    const std::uint32_t hash = StableHash(seed);
    switch (kind) {
        case ArtKind::Portrait:
            Background(c, hash);
            Figure(c, hash, w * 0.5f, h * 0.08f, w / 360.0f);
            NamePlate(c, label, hash, text);
            break;
        case ArtKind::Avatar: {
            const float s = static_cast<float>(w);
            // The avatar is drawn at portrait size first and then scaled down, so Figure needs no
            // special layout for the small circle.
            Canvas figure(360, 480);
            Background(figure, hash);
            Figure(figure, hash, 180, 30, 1.0f);
            // The crop needs the size of the target, because FillFrom takes each pixel from the
            // same coordinates.
            Canvas crop(w, h);
            // The 360x480 figure lands in a 240x320 rectangle at (-40, -3.2), a scale of 2/3 on
            // both axes. The head centre (180, 150) moves to (80, 96.8), and the parts outside the
            // crop are cut off.
            crop.Draw(figure, -s * 0.25f, -s * 0.02f, s * 1.5f, s * 2.0f);
            c.Shadow(Shapes::Circle(s / 2, s / 2 + s * 0.02f, s * 0.46f), kInk.WithAlpha(0.3f), s * 0.03f);
            // The white disc is 0.04 of the size wider in radius than the picture drawn over it,
            // which leaves a ring of 6.4 pixels at 160.
            c.Fill(Shapes::Circle(s / 2, s / 2, s * 0.47f), Paint::Solid(kWhite));
            c.FillFrom(Shapes::Circle(s / 2, s / 2, s * 0.43f), crop);
            break;
        }
        case ArtKind::Background:
            Background(c, hash);
            break;
        case ArtKind::Icon:
            Badge(c, label, hash, text);
            break;
        case ArtKind::Chest:
            Chest(c, hash);
            break;
        case ArtKind::Photo:
            Photo(c, label, hash, text);
            break;
        case ArtKind::Currency:
            Currency(c, label, hash, text);
            break;
    }
    return c;
}

}  // namespace Assets
