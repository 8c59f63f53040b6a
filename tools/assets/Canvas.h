// A small anti-aliased RGBA canvas for the placeholder art: shapes from signed distances, gradients,
// blending.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Assets {

/// A straight-alpha colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    /// From hue (degrees), saturation and lightness (0..1).
    static Color Hsl(float hueDegrees, float saturation, float lightness, float alpha = 1.0f);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Mixed towards white (amount > 0) or black (amount < 0).
    Color Lighter(float amount) const;
};

/// How a shape is filled: one colour, or a gradient between two colours.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color from;
    Color to;
    float x0 = 0, y0 = 0, x1 = 0,
          y1 = 1;  // linear: from (x0,y0) to (x1,y1); radial: centre (x0,y0), radius x1

    static Paint Solid(Color color) { return {Kind::Solid, color, color}; }
    static Paint Linear(Color from, Color to, float x0, float y0, float x1, float y1) {
        return {Kind::Linear, from, to, x0, y0, x1, y1};
    }
    static Paint Radial(Color from, Color to, float cx, float cy, float radius) {
        return {Kind::Radial, from, to, cx, cy, radius, 0};
    }
    Color At(float x, float y) const;
};

/// Signed distance of a point to a shape: negative inside, in pixels.
using Distance = std::function<float(float x, float y)>;

/// Shape distances (pixel coordinates, y down).
namespace Shapes {
Distance Circle(float cx, float cy, float radius);
Distance Ellipse(float cx, float cy, float rx, float ry);
Distance RoundedRect(float x, float y, float width, float height, float radius);
/// A closed polygon (any winding, may be concave).
Distance Polygon(std::vector<std::pair<float, float>> points);
/// A thick line segment with round ends.
Distance Capsule(float x0, float y0, float x1, float y1, float radius);
Distance Union(Distance a, Distance b);
Distance Subtract(Distance a, Distance b);
}  // namespace Shapes

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    void Clear(Color color);
    void FillAll(const Paint& paint);
    /// Fills a shape with anti-aliased edges; `bounds` limits the pixels visited (x, y, w, h).
    void Fill(const Distance& shape, const Paint& paint, float opacity = 1.0f);
    /// Fills a shape with the pixels of a same-sized canvas.
    void FillFrom(const Distance& shape, const Canvas& source);
    /// A soft shadow: the shape's coverage faded over `blur` pixels outside its edge.
    void Shadow(const Distance& shape, Color color, float blur);
    /// Blends a coverage mask (one byte per pixel, `maskWidth` wide) at (x, y) in one colour.
    void BlendMask(const std::vector<std::uint8_t>& mask, int maskWidth, int maskHeight, int x, int y,
                   const Paint& paint);
    /// Draws another canvas scaled into the rectangle (bilinear sampling).
    void Draw(const Canvas& source, float x, float y, float width, float height);
    /// Copies a region of another canvas 1:1 at (x, y).
    void Blit(const Canvas& source, int x, int y);

    Color Pixel(int x, int y) const { return _pixels[static_cast<std::size_t>(y) * _width + x]; }
    /// 8-bit RGBA rows, top row first.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    void Blend(int x, int y, Color color, float coverage);

    int _width;
    int _height;
    std::vector<Color> _pixels;
};

}  // namespace Assets
