// Graphics: geometry of images (simple, sliced, filled) and raw images, and the draw context.
#include "platform/scene/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Text.h"

namespace Engine {

// --- DrawContext ---

DrawContext::DrawContext(DrawList& list, const RectTransform::Frame& frame, float alpha, float screenHeight,
                         uint32_t nodeId)
    : _list(list), _frame(frame), _alpha(alpha), _screenHeight(screenHeight), _nodeId(nodeId) {}

// Flips y about the screen height: at height 1080, a world y of 1000 becomes 80 from the top.
Vector2 DrawContext::ToTarget(Vector2 local) const {
    const Vector2 world = _frame.world.Apply(local);
    return {world.x, _screenHeight - world.y};
}

void DrawContext::AddMesh(TextureId texture, Material material, std::span<const Vector2> positions,
                          std::span<const Vector2> uvs, std::span<const int> indices, Color color) {
    // Returns before a command is created, so empty geometry leaves no empty command and does not
    // break up a merge.
    if (positions.empty() || indices.empty()) return;
    // The colour is used as given. Unlike AddText this does not apply _alpha, so the Draw methods
    // multiply it in before they call.
    const Color32 c = Color32::From(color);
    DrawCommand* command = nullptr;
    if (!_list.commands.empty()) {
        DrawCommand& last = _list.commands.back();
        // Looks at the last command alone: a text or clip command in between starts a new mesh,
        // which keeps the draw order. The vertex range must also end at the end of the buffer, or
        // the appended vertices would not continue it. A merged command keeps the nodeId of the
        // first graphic in it.
        if (last.kind == DrawKind::Mesh && last.texture == texture && last.material == material &&
            last.firstVertex + last.vertexCount == _list.vertices.size()) {
            command = &last;
        }
    }
    if (command == nullptr) {
        DrawCommand fresh;
        fresh.kind = DrawKind::Mesh;
        fresh.nodeId = _nodeId;
        fresh.texture = texture;
        fresh.material = material;
        fresh.firstVertex = uint32_t(_list.vertices.size());
        fresh.firstIndex = uint32_t(_list.indices.size());
        _list.commands.push_back(fresh);
        // Taken after push_back, which may move the commands in memory.
        command = &_list.commands.back();
    }
    // Indices count from the command's first vertex, so the base is read before vertexCount grows.
    // A quad merged into a command with 4 vertices is stored as 4, 5, 6, 4, 6, 7.
    const int base = int(command->vertexCount);
    for (size_t i = 0; i < positions.size(); ++i) {
        _list.vertices.push_back({ToTarget(positions[i]), c, i < uvs.size() ? uvs[i] : Vector2{}});
    }
    for (int index : indices) _list.indices.push_back(base + index);
    command->vertexCount += uint32_t(positions.size());
    command->indexCount += uint32_t(indices.size());
}

void DrawContext::AddQuad(TextureId texture, Material material, const std::array<Vector2, 4>& corners,
                          const std::array<Vector2, 4>& uvs, Color color) {
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddMesh(texture, material, corners, uvs, kIndices, color);
}

void DrawContext::AddText(const TextRun& run, std::string_view font) {
    if (run.text.empty()) return;
    DrawCommand command;
    command.kind = DrawKind::Text;
    command.nodeId = _nodeId;
    // The offset is the length of the shared string before this run is appended to it.
    command.textOffset = uint32_t(_list.text.size());
    command.textLength = uint32_t(run.text.size());
    _list.text += run.text;
    // The x scale alone sizes the width, height and font, so they stay in proportion: at scale 1.5
    // a font size of 20 becomes 30.
    const float scale = _frame.world.ScaleX();
    // Local y points up, so the top edge is yMax; ToTarget then turns it into the smaller y of the
    // target.
    const Vector2 topLeft = ToTarget({run.rect.xMin(), run.rect.yMax()});
    command.rect = {topLeft.x, topLeft.y, run.rect.width * scale, run.rect.height * scale};
    command.fontSize = run.fontSize * scale;
    command.bold = run.bold;
    command.emoji = run.emoji;
    Color color = run.color;
    color.a *= _alpha;
    command.color = Color32::From(color);
    // The sign changes because the command counts degrees clockwise on a y-down screen.
    command.rotation = -_frame.world.RotationDegrees();
    // Rounding noise from the transform becomes exactly 0, so upright text is not treated as
    // slightly rotated.
    if (std::fabs(command.rotation) < 1e-3f) command.rotation = 0;
    if (!font.empty()) {
        // Each family name is stored once and shared by index. An empty name skips this and leaves
        // the command at -1, the default font.
        auto it = std::find(_list.fonts.begin(), _list.fonts.end(), font);
        if (it == _list.fonts.end()) {
            _list.fonts.emplace_back(font);
            it = _list.fonts.end() - 1;
        }
        command.font = int(it - _list.fonts.begin());
    }
    _list.commands.push_back(command);
}

// --- Graphic ---

Canvas* Graphic::canvas() const {
    return node().GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2 local, const Rect& rect) const {
    return rect.Contains(local);
}

namespace {

// Maps positions in a rectangle to UVs of a sprite region (or zeros without a texture).
struct UvMap {
    Rect rect;
    float u0 = 0, u1 = 0, vBottom = 0, vTop = 0;
    // Interpolates linearly from the left and bottom edges, without clamping. A side of zero
    // length yields fraction 0 instead of a division by zero.
    Vector2 operator()(Vector2 p) const {
        const float fx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
        const float fy = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
        return {u0 + (u1 - u0) * fx, vBottom + (vTop - vBottom) * fy};
    }
};

UvMap SpriteUv(const Sprite* sprite, const Rect& drawRect) {
    UvMap map;
    map.rect = drawRect;
    if (sprite != nullptr && sprite->textureSize.x > 0 && sprite->textureSize.y > 0) {
        map.u0 = sprite->rect.x / sprite->textureSize.x;
        map.u1 = sprite->rect.xMax() / sprite->textureSize.x;
        map.vTop = sprite->rect.y / sprite->textureSize.y;
        map.vBottom = sprite->rect.yMax() / sprite->textureSize.y;
    }
    return map;
}

// `uv` may be built for a larger rectangle than `r`. A partial fill then shows the matching part
// of the sprite instead of squeezing all of it in: the left half of the mapped rectangle takes the
// left half of the u range.
void AddRect(DrawContext& context, TextureId texture, Material material, const Rect& r, const UvMap& uv,
             Color color) {
    const std::array<Vector2, 4> corners = {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()},
                                            Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.yMin()}};
    context.AddQuad(texture, material, corners,
                    {uv(corners[0]), uv(corners[1]), uv(corners[2]), uv(corners[3])}, color);
}

// Finds the largest centred rectangle with the sprite's aspect. A 200 x 100 sprite in a 100 x 100
// rectangle has ratio 2 against 1, so the height becomes 50 and y moves up by 25. Empty sizes
// return the rectangle unchanged, which also keeps the divisions below valid.
Rect PreserveAspect(const Rect& r, Vector2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = spriteSize.x / spriteSize.y;
    const float rectRatio = r.width / r.height;
    Rect out = r;
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y = r.y + (r.height - out.height) * 0.5f;
    } else {
        out.width = r.height * spriteRatio;
        out.x = r.x + (r.width - out.width) * 0.5f;
    }
    return out;
}

// The sector of a radial fill clipped to the rectangle, as a triangle fan from the centre.
void AddRadial(DrawContext& context, TextureId texture, Material material, const Rect& r, const UvMap& uv,
               Color color, float amount, int origin, bool clockwise) {
    const Vector2 center = r.center();
    // Start direction per origin, as an angle (radians, counter-clockwise from +x).
    constexpr float kPi = 3.14159265358979f;
    static constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
    // An origin outside the table is pulled to the nearest entry, so the lookup stays in bounds.
    const float start = kStart[std::clamp(origin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise sweep is negative. Origin 2 with amount 0.25
    // clockwise runs from 90 degrees at the top to 0 degrees at the right.
    const float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
    // Point where the ray at `angle` leaves the rectangle.
    auto edgePoint = [&](float angle) {
        const float dx = std::cos(angle), dy = std::sin(angle);
        const float hx = r.width * 0.5f, hy = r.height * 0.5f;
        // The ray leaves through whichever side it reaches first, hence the smaller distance. A
        // direction almost parallel to a pair of sides skips that pair to avoid dividing by nearly
        // zero.
        float t = 1e30f;
        if (std::fabs(dx) > 1e-6f) t = std::min(t, hx / std::fabs(dx));
        if (std::fabs(dy) > 1e-6f) t = std::min(t, hy / std::fabs(dy));
        return Vector2{center.x + dx * t, center.y + dy * t};
    };
    // The outline is the centre, the start point, the corners passed and the end point; the fan
    // below relies on this order.
    std::vector<Vector2> points{center, edgePoint(start)};
    // Corners passed by the sweep, in sweep order.
    const Vector2 corners[4] = {
        {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}, {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}};
    std::vector<std::pair<float, Vector2>> passed;
    for (const Vector2& corner : corners) {
        float a = std::atan2(corner.y - center.y, corner.x - center.x) - start;
        // Distance along the sweep direction in [0, 2π).
        float along = clockwise ? -a : a;
        // Brings the difference into one turn so it can be compared with the sweep. In a square,
        // clockwise from the top, the top-right corner is 45 degrees along and the top-left is
        // -45, which becomes 315. A quarter fill therefore passes the first and not the second.
        along = std::fmod(along, 2 * kPi);
        if (along < 0) along += 2 * kPi;
        if (along < std::fabs(sweep)) passed.push_back({along, corner});
    }
    // The corners are listed counter-clockwise from the top right, which is generally not the
    // order in which the sweep meets them. Unsorted, the triangles would overlap.
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [along, corner] : passed) points.push_back(corner);
    points.push_back(edgePoint(start + sweep));
    std::vector<Vector2> uvs;
    uvs.reserve(points.size());
    // The map covers the whole rectangle, so the picture stays still while the sector grows.
    for (const Vector2& p : points) uvs.push_back(uv(p));
    std::vector<int> indices;
    // Each triangle joins the centre to two neighbouring outline points. The quarter fill of a
    // square has 4 points and gives (0, 1, 2) and (0, 2, 3).
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(0);
        indices.push_back(int(i));
        indices.push_back(int(i + 1));
    }
    context.AddMesh(texture, material, points, uvs, indices, color);
}

}  // namespace

// --- Image ---

Vector2 Image::nativeSize() const {
    if (sprite == nullptr) return {0, 0};
    // A sprite 50 pixels wide at 200 pixels per unit is 25 layout units wide.
    return sprite->rect.size() * (100.0f / sprite->pixelsPerUnit);
}

void Image::SetNativeSize() {
    if (sprite == nullptr) return;
    RectTransform& rt = rectTransform();
    const Vector2 size = nativeSize();
    // Collapses the anchors first, because sizeDelta is the full size only when they coincide;
    // with stretched anchors it is added to the span between them.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = size;
}

void Image::Draw(DrawContext& context) const {
    Color c = color * tint;
    c.a *= context.alpha();
    // A fully transparent image adds no geometry.
    if (c.a <= 0) return;
    const Rect& rect = context.frame().rect;
    const TextureId texture = sprite != nullptr ? sprite->texture : 0;
    const Vector2 spriteSize = sprite != nullptr ? sprite->rect.size() : Vector2{};

    // A sliced image without a sprite or border falls through to the plain rectangle below.
    if (type == Type::Sliced && sprite != nullptr && !sprite->border.IsZero()) {
        // Converts border pixels to layout units, with a multiplier of zero or less counted as 1.
        // At 100 pixels per unit and multiplier 2, a 20 pixel border is 10 units thick.
        const float unitsPerPixel =
            100.0f / (sprite->pixelsPerUnit * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1));
        float left = sprite->border.left * unitsPerPixel, right = sprite->border.right * unitsPerPixel;
        float bottom = sprite->border.bottom * unitsPerPixel, top = sprite->border.top * unitsPerPixel;
        // Borders larger than the rectangle shrink in proportion.
        if (left + right > rect.width && left + right > 0) {
            // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and
            // leave no middle column.
            const float k = rect.width / (left + right);
            left *= k;
            right *= k;
        }
        if (bottom + top > rect.height && bottom + top > 0) {
            const float k = rect.height / (bottom + top);
            bottom *= k;
            top *= k;
        }
        const UvMap full = SpriteUv(sprite, rect);
        const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
        const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
        const float tw = sprite->textureSize.x, th = sprite->textureSize.y;
        // The UV cuts use the border's original pixels, not the shrunken sizes, so a squeezed
        // corner still shows its whole part of the sprite.
        const float us[4] = {full.u0, full.u0 + sprite->border.left / tw, full.u1 - sprite->border.right / tw,
                             full.u1};
        // Image v grows downwards, so moving up from the bottom edge subtracts and moving down
        // from the top edge adds.
        const float vs[4] = {full.vBottom, full.vBottom - sprite->border.bottom / th,
                             full.vTop + sprite->border.top / th, full.vTop};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1 && !fillCenter) continue;
                // Cells without area are dropped, such as the middle column when the borders fill
                // the width, or the edge cells of a border side that is 0.
                if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
                const std::array<Vector2, 4> corners = {
                    Vector2{xs[col], ys[row]}, Vector2{xs[col], ys[row + 1]},
                    Vector2{xs[col + 1], ys[row + 1]}, Vector2{xs[col + 1], ys[row]}};
                const std::array<Vector2, 4> uvs = {Vector2{us[col], vs[row]}, Vector2{us[col], vs[row + 1]},
                                                    Vector2{us[col + 1], vs[row + 1]},
                                                    Vector2{us[col + 1], vs[row]}};
                context.AddQuad(texture, material, corners, uvs, c);
            }
        }
        return;
    }

    const Rect drawRect = preserveAspect && sprite != nullptr ? PreserveAspect(rect, spriteSize) : rect;
    // Built for the full drawn rectangle, before any fill cuts it, so that the fills below crop
    // the sprite.
    const UvMap uv = SpriteUv(sprite, drawRect);
    if (type != Type::Filled) {
        AddRect(context, texture, material, drawRect, uv, c);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            Rect part = drawRect;
            part.width = drawRect.width * amount;
            // Anchors the part to the right edge: a width of 200 at amount 0.25 leaves a strip of
            // 50 that starts 150 from the left.
            if (fillOrigin == 1) part.x = drawRect.xMax() - part.width;
            AddRect(context, texture, material, part, uv, c);
            break;
        }
        case FillMethod::Vertical: {
            Rect part = drawRect;
            part.height = drawRect.height * amount;
            if (fillOrigin == 1) part.y = drawRect.yMax() - part.height;
            AddRect(context, texture, material, part, uv, c);
            break;
        }
        case FillMethod::Radial360:
            // A full turn covers the whole rectangle, so one quad is enough.
            if (amount >= 1) {
                AddRect(context, texture, material, drawRect, uv, c);
            } else {
                AddRadial(context, texture, material, drawRect, uv, c, amount, fillOrigin, fillClockwise);
            }
            break;
    }
}

// --- RawImage ---

void RawImage::Draw(DrawContext& context) const {
    Color c = color * tint;
    c.a *= context.alpha();
    if (c.a <= 0) return;
    const Rect& r = context.frame().rect;
    // Texture 0 means untextured and is not looked up; without texture information the image is
    // drawn as not repeating.
    const TextureInfo* info = texture != 0 ? scene().textures().Find(texture) : nullptr;
    const bool repeat = info != nullptr && info->wrap == TextureWrap::Repeat;
    const float u0 = uvRect.x, u1 = uvRect.x + uvRect.width;
    const float v0 = uvRect.y, v1 = uvRect.y + uvRect.height;  // v0 at the top edge
    auto quad = [&](float ua, float ub, float va, float vb) {
        // Sub-rectangle of r for u in [ua, ub] and v in [va, vb] (v grows downwards).
        const float fx0 = u1 != u0 ? (ua - u0) / (u1 - u0) : 0, fx1 = u1 != u0 ? (ub - u0) / (u1 - u0) : 1;
        const float fy0 = v1 != v0 ? (va - v0) / (v1 - v0) : 0, fy1 = v1 != v0 ? (vb - v0) / (v1 - v0) : 1;
        const float x0 = r.x + r.width * fx0, x1 = r.x + r.width * fx1;
        const float yTop = r.yMax() - r.height * fy0, yBottom = r.yMax() - r.height * fy1;
        float su = 0, sv = 0;
        if (repeat) {
            // Subtracts whole tiles so that the piece samples within one copy of the texture: u
            // 1.25 to 2 becomes 0.25 to 1. The small margin keeps a start just under a whole
            // number from falling into the previous tile.
            su = std::floor(std::min(ua, ub) + 1e-6f);
            sv = std::floor(std::min(va, vb) + 1e-6f);
        }
        const std::array<Vector2, 4> corners = {Vector2{x0, yBottom}, Vector2{x0, yTop}, Vector2{x1, yTop},
                                                Vector2{x1, yBottom}};
        const std::array<Vector2, 4> uvs = {Vector2{ua - su, vb - sv}, Vector2{ua - su, va - sv},
                                            Vector2{ub - su, va - sv}, Vector2{ub - su, vb - sv}};
        context.AddQuad(texture, material, corners, uvs, c);
    };
    // The cutting below steps upwards, so a zero or negative (mirrored) extent goes out as a
    // single quad.
    if (!repeat || uvRect.width <= 0 || uvRect.height <= 0) {
        quad(u0, u1, v0, v1);
        return;
    }
    // Repeat: cut at whole UV steps so every piece samples inside 0..1.
    auto cuts = [](float a, float b) {
        std::vector<float> out{a};
        // The cuts for 0.5 to 2.25 are 0.5, 1, 2 and 2.25. The margin avoids a sliver when b lies
        // a rounding error past a whole number.
        for (float k = std::floor(a) + 1; k < b - 1e-6f; k += 1) out.push_back(k);
        out.push_back(b);
        return out;
    };
    const auto us = cuts(u0, u1);
    const auto vs = cuts(v0, v1);
    // Bounds the geometry of one image: 64 x 64 cuts still tile, as 63 x 63 = 3969 quads.
    if (us.size() * vs.size() > 4096) {  // a silly UV rectangle: draw it stretched
        quad(u0, u1, v0, v1);
        return;
    }
    // n cuts bound n - 1 pieces per axis. The quads share one texture and material, so AddMesh
    // joins them into one command.
    for (size_t j = 0; j + 1 < vs.size(); ++j) {
        for (size_t i = 0; i + 1 < us.size(); ++i) quad(us[i], us[i + 1], vs[j], vs[j + 1]);
    }
}

}  // namespace Engine
