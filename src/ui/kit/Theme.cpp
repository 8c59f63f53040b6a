// The theme's colours and its code-drawn 9-slice sprites.
#include "ui/kit/Theme.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/scene/Scene.h"

namespace UI {

Engine::Color Theme::ButtonColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary: return kPrimary;
        case ButtonStyle::Secondary: return kSecondary;
        case ButtonStyle::Danger: return kDanger;
    }
    return kPrimary;
}

std::vector<uint8_t> Theme::RoundedRectPixels(int width, int height, float radius, int outline) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance outside the rounded rectangle, sampled at the pixel's centre (negative inside).
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float cx = std::clamp(px, radius, float(width) - radius);
            const float cy = std::clamp(py, radius, float(height) - radius);
            const float distance = std::hypot(px - cx, py - cy) - radius;
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            // A darker rim of `outline` pixels reads as an edge on light backgrounds.
            const float shade = distance > -float(outline) ? 0.82f : 1.0f;
            uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = p[1] = p[2] = uint8_t(std::lround(255 * shade));
            p[3] = uint8_t(std::lround(255 * coverage));
        }
    }
    return rgba;
}

namespace {

constexpr int kSpriteSize = 96;
constexpr float kSpriteRadius = 36;
constexpr float kSliceBorder = 40;

struct ThemeSprites {
    Engine::TextureId panel = 0;
    Engine::TextureId button = 0;
    const Engine::Sprite* panelSprite = nullptr;
    const Engine::Sprite* buttonSprite = nullptr;
};

const Engine::Sprite& Make(Engine::TextureRegistry& textures, const char* name, int outline,
                           Engine::TextureId& id) {
    id = textures.CreateRaw(name, kSpriteSize, kSpriteSize,
                            Theme::RoundedRectPixels(kSpriteSize, kSpriteSize, kSpriteRadius, outline));
    // 100 pixels per unit: the corners are drawn at their pixel size in design units.
    return textures.CreateSprite(name, id, std::nullopt, {0.5f, 0.5f}, 100,
                                 {kSliceBorder, kSliceBorder, kSliceBorder, kSliceBorder});
}

// One set per texture registry. A registry freed and another made at the same address is noticed by the
// texture no longer carrying the theme's name there.
ThemeSprites& SpritesOf(Engine::Scene& scene) {
    static std::unordered_map<const Engine::TextureRegistry*, ThemeSprites> cache;
    Engine::TextureRegistry& textures = scene.textures();
    ThemeSprites& sprites = cache[&textures];
    const Engine::TextureInfo* panel = textures.Find(sprites.panel);
    const Engine::TextureInfo* button = textures.Find(sprites.button);
    if (panel == nullptr || panel->name != "theme/panel" || button == nullptr || button->name != "theme/button") {
        sprites.panelSprite = &Make(textures, "theme/panel", 3, sprites.panel);
        sprites.buttonSprite = &Make(textures, "theme/button", 0, sprites.button);
    }
    return sprites;
}

}  // namespace

const Engine::Sprite& Theme::PanelSprite(Engine::Scene& scene) {
    return *SpritesOf(scene).panelSprite;
}

const Engine::Sprite& Theme::ButtonSprite(Engine::Scene& scene) {
    return *SpritesOf(scene).buttonSprite;
}

}  // namespace UI
