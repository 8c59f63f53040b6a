// Signed-distance shapes and straight-alpha blending for the placeholder art.
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace Assets {
namespace {

// Rasterises shapes, given as signed-distance functions, onto a grid of float pixels with straight
// alpha. The Shapes functions return closures, Paint::At gives the colour at a pixel centre, and
// Fill, FillFrom and Shadow turn the distance into coverage. Drawing operations end in Blend,
// which does not check coordinates, so the loops before it must stay inside the canvas; Clear and
// Blit overwrite pixels instead. ToRgba8 converts the result to bytes at the end.
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Does not limit t, so a value outside 0..1 extrapolates beyond both colours. Callers that need a
// bounded mix clamp first.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The edges must differ, since their difference is the divisor.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

}  // namespace

Color Color::Hsl(float hueDegrees, float saturation, float lightness, float alpha) {
    // The inner fmod can be negative, so 360 is added and the remainder taken again: -30 becomes
    // 330 and then sector 5.5. The result stays in 0 up to but not including 6.
    const float h = std::fmod(std::fmod(hueDegrees, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = (1 - std::fabs(2 * lightness - 1)) * saturation;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    const float m = lightness - c / 2;
    float r = 0, g = 0, b = 0;
    // Each sector of 60 degrees assigns the strong component c and the middle one x, and m then
    // lifts all three to the lightness. Hue 80, saturation 0.62 and lightness 0.55 give sector 1,
    // c = 0.558, x = 0.372 and m = 0.271, so the colour is about (0.643, 0.829, 0.271).
    switch (static_cast<int>(h)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, alpha};
}

Color Color::Lighter(float amount) const {
    const Color target = amount >= 0 ? Color{1, 1, 1, a} : Color{0, 0, 0, a};
    return Mix(*this, target, std::fabs(amount));
}

Color Paint::At(float x, float y) const {
    switch (kind) {
        case Kind::Solid:
            return from;
        case Kind::Linear: {
            const float dx = x1 - x0, dy = y1 - y0;
            const float length2 = dx * dx + dy * dy;
            // Projects the point onto the axis from start to end, as a fraction of its length.
            // Equal end points would divide by zero, so they yield the first colour.
            const float t = length2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / length2 : 0;
            return Mix(from, to, Clamp01(t));
        }
        case Kind::Radial: {
            const float d = std::hypot(x - x0, y - y0);
            return Mix(from, to, x1 > 0 ? Clamp01(d / x1) : 1);
        }
    }
    return from;
}

namespace Shapes {

Distance Circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Distance Ellipse(float cx, float cy, float rx, float ry) {
    // Scaled-circle approximation, corrected by the gradient length: good enough for anti-aliasing.
    return [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / ry;
        const float k = std::hypot(nx, ny);
        const float grad = std::hypot(nx / rx, ny / ry);
        // Zero on the outline and exact along the axes: with radii 40 and 20, a point 42 to the
        // right gives 0.05 * 1.05 / 0.02625 = 2. At the centre the gradient is zero, so the
        // smaller radius is returned as the depth instead.
        return grad > 0 ? (k - 1) * k / grad : -std::min(rx, ry);
    };
}

Distance RoundedRect(float x, float y, float width, float height, float radius) {
    const float hx = width / 2, hy = height / 2;
    const float cx = x + hx, cy = y + hy;
    // Caps the radius at half the shorter side, so too large a value gives a pill shape rather
    // than a broken outline.
    const float r = std::min({radius, hx, hy});
    return [=](float px, float py) {
        const float qx = std::fabs(px - cx) - hx + r;
        const float qy = std::fabs(py - cy) - hy + r;
        // The first term measures from a rounded corner, the second the depth inside. For a 100x40
        // box with radius 10 the centre has qx = -40 and qy = -10, giving -10 - 10 = -20, the
        // distance to the nearest edge.
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Distance Polygon(std::vector<std::pair<float, float>> points) {
    return [points = std::move(points)](float px, float py) {
        float best = 1e9f;
        bool inside = false;
        const std::size_t n = points.size();
        // Starting j at the last point closes the outline. With no points the loop is skipped and
        // the result is a large positive distance, so nothing is filled.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            const float ex = xj - xi, ey = yj - yi;
            const float wx = px - xi, wy = py - yi;
            const float length2 = ex * ex + ey * ey;
            const float t = length2 > 0 ? Clamp01((wx * ex + wy * ey) / length2) : 0;
            best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
            // Counts edges crossed by a ray to the right; an odd count means inside, which is why
            // winding does not matter. The first test skips horizontal edges, so the division
            // cannot be by zero, and it counts a shared vertex consistently.
            if (((yi > py) != (yj > py)) && (px < (xj - xi) * (py - yi) / (yj - yi) + xi)) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Distance Capsule(float x0, float y0, float x1, float y1, float radius) {
    return [=](float px, float py) {
        const float ex = x1 - x0, ey = y1 - y0;
        const float length2 = ex * ex + ey * ey;
        // Clamping to the segment produces the round ends, and identical end points reduce the
        // shape to a circle.
        const float t = length2 > 0 ? Clamp01(((px - x0) * ex + (py - y0) * ey) / length2) : 0;
        return std::hypot(px - x0 - ex * t, py - y0 - ey * t) - radius;
    };
}

Distance Union(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Distance Subtract(Distance a, Distance b) {
    // Negating b swaps its inside and outside. A point 5 deep in a and 2 deep in b gives max(-5,
    // 2) = 2, so it is cut away.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

}  // namespace Shapes

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height, Color{0, 0, 0, 0}) {}

void Canvas::Clear(Color color) {
    std::fill(_pixels.begin(), _pixels.end(), color);
}

void Canvas::FillAll(const Paint& paint) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) Blend(x, y, paint.At(x + 0.5f, y + 0.5f), 1.0f);
    }
}

void Canvas::Fill(const Distance& shape, const Paint& paint, float opacity) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const float d = shape(x + 0.5f, y + 0.5f);
            // Coverage falls from 1 at half a pixel inside to 0 at half a pixel outside, so the
            // remaining pixels need no paint. A distance of 0.2 gives coverage 0.3.
            if (d >= 0.5f) continue;
            Blend(x, y, paint.At(x + 0.5f, y + 0.5f), Clamp01(0.5f - d) * opacity);
        }
    }
}

void Canvas::FillFrom(const Distance& shape, const Canvas& source) {
    for (int y = 0; y < std::min(_height, source._height); ++y) {
        for (int x = 0; x < std::min(_width, source._width); ++x) {
            const float d = shape(x + 0.5f, y + 0.5f);
            if (d >= 0.5f) continue;
            const Color c = source.Pixel(x, y);
            // The source alpha goes into the coverage while the colour is passed as opaque, so it
            // is applied once.
            Blend(x, y, {c.r, c.g, c.b, 1}, Clamp01(0.5f - d) * c.a);
        }
    }
}

void Canvas::Shadow(const Distance& shape, Color color, float blur) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const float d = shape(x + 0.5f, y + 0.5f);
            if (d >= blur) continue;
            // Fully dark from half the blur inside the edge, about 0.74 on the edge itself, and
            // zero at the full blur distance outside.
            Blend(x, y, color, 1.0f - SmoothStep(-blur * 0.5f, blur, d));
        }
    }
}

void Canvas::BlendMask(const std::vector<std::uint8_t>& mask, int maskWidth, int maskHeight, int x, int y,
                       const Paint& paint) {
    for (int my = 0; my < maskHeight; ++my) {
        for (int mx = 0; mx < maskWidth; ++mx) {
            const int px = x + mx, py = y + my;
            if (px < 0 || py < 0 || px >= _width || py >= _height) continue;
            // The mask is read row by row and must hold maskWidth * maskHeight bytes. The paint
            // below is sampled at canvas positions, so a gradient does not restart with the mask.
            const float coverage = mask[static_cast<std::size_t>(my) * maskWidth + mx] / 255.0f;
            if (coverage > 0) Blend(px, py, paint.At(px + 0.5f, py + 0.5f), coverage);
        }
    }
}

void Canvas::Draw(const Canvas& source, float x, float y, float width, float height) {
    const int x0 = std::max(0, static_cast<int>(std::floor(x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(_width, static_cast<int>(std::ceil(x + width)));
    const int y1 = std::min(_height, static_cast<int>(std::ceil(y + height)));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            // Maps the centre of the target pixel back into the source; the final half converts to
            // sample indices. With x = -40, width 240 and a source 360 wide, column 0 reads 60.25,
            // a quarter of the way from pixel 60 to 61.
            const float u = (px + 0.5f - x) / width * source._width - 0.5f;
            const float v = (py + 0.5f - y) / height * source._height - 0.5f;
            const int iu = std::clamp(static_cast<int>(std::floor(u)), 0, source._width - 1);
            const int iv = std::clamp(static_cast<int>(std::floor(v)), 0, source._height - 1);
            const int iu1 = std::min(iu + 1, source._width - 1), iv1 = std::min(iv + 1, source._height - 1);
            // Clamping the fractions repeats the border pixels where the sample falls outside the
            // source.
            const float fu = Clamp01(u - iu), fv = Clamp01(v - iv);
            const Color top = Mix(source.Pixel(iu, iv), source.Pixel(iu1, iv), fu);
            const Color bottom = Mix(source.Pixel(iu, iv1), source.Pixel(iu1, iv1), fu);
            const Color c = Mix(top, bottom, fv);
            Blend(px, py, {c.r, c.g, c.b, 1}, c.a);
        }
    }
}

void Canvas::Blit(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source._height; ++sy) {
        for (int sx = 0; sx < source._width; ++sx) {
            const int px = x + sx, py = y + sy;
            if (px < 0 || py < 0 || px >= _width || py >= _height) continue;
            // Replaces the pixel including its alpha, so transparent source pixels erase what was
            // there.
            _pixels[static_cast<std::size_t>(py) * _width + px] = source.Pixel(sx, sy);
        }
    }
}

// Source-over blending for straight alpha. Half-covered white over opaque black gives 0.5 grey
// with alpha 1, while over an empty pixel the new colour stays undiluted because the old alpha is
// zero.
void Canvas::Blend(int x, int y, Color color, float coverage) {
    Color& dst = _pixels[static_cast<std::size_t>(y) * _width + x];
    const float srcA = Clamp01(color.a * coverage);
    if (srcA <= 0) return;
    const float outA = srcA + dst.a * (1 - srcA);
    if (outA <= 0) return;
    dst.r = (color.r * srcA + dst.r * dst.a * (1 - srcA)) / outA;
    dst.g = (color.g * srcA + dst.g * dst.a * (1 - srcA)) / outA;
    dst.b = (color.b * srcA + dst.b * dst.a * (1 - srcA)) / outA;
    // Alpha is stored last because the three lines above still need the old value.
    dst.a = outA;
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out;
    out.reserve(_pixels.size() * 4);
    // Clamps before scaling, so components outside 0..1 cannot wrap around in a byte; 0.5 rounds
    // to 128.
    auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (const Color& c : _pixels) {
        out.push_back(to8(c.r));
        out.push_back(to8(c.g));
        out.push_back(to8(c.b));
        out.push_back(to8(c.a));
    }
    return out;
}

}  // namespace Assets
