// The shared look of every view: palette, text styles and the 9-sliced panel and button sprites.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Layout.h"
#include "platform/scene/Math.h"
#include "platform/scene/Text.h"
#include "platform/scene/Texture.h"

namespace Engine {
class Scene;
}

namespace UI {

/// How a label looks: size in design units, weight, colour, alignment.
struct TextStyle {
    float size = 44;
    bool bold = false;
    Engine::Color color = Engine::Color::White();
    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter;
};

/// Looks of the kit's buttons.
enum class ButtonStyle { Primary, Secondary, Danger };

namespace Theme {
// Palette.
inline constexpr Engine::Color kBackground = Engine::Color::FromRgba32(0x2B1B3DFF);
inline constexpr Engine::Color kPanel = Engine::Color::FromRgba32(0xFFF4FAFF);
inline constexpr Engine::Color kPanelHeader = Engine::Color::FromRgba32(0xE2559BFF);
inline constexpr Engine::Color kPrimary = Engine::Color::FromRgba32(0x3FB77AFF);
inline constexpr Engine::Color kSecondary = Engine::Color::FromRgba32(0x7A6CD9FF);
inline constexpr Engine::Color kDanger = Engine::Color::FromRgba32(0xE0524AFF);
inline constexpr Engine::Color kText = Engine::Color::FromRgba32(0x3A2A4AFF);
inline constexpr Engine::Color kTextLight = Engine::Color::FromRgba32(0xFFFFFFFF);
inline constexpr Engine::Color kAccent = Engine::Color::FromRgba32(0xFFD1E8FF);
inline constexpr Engine::Color kDim = Engine::Color(0, 0, 0, 0);  // faded in to 0.6 alpha by the popup stack

// Sizes in design units.
inline constexpr float kPadding = 40;
inline constexpr float kButtonHeight = 140;
inline constexpr float kCornerRadius = 36;

// Text styles.
inline constexpr TextStyle kTitle{64, true, kText, Engine::TextAnchor::MiddleCenter};
inline constexpr TextStyle kBody{44, false, kText, Engine::TextAnchor::MiddleCenter};
inline constexpr TextStyle kCaption{36, false, kText, Engine::TextAnchor::MiddleCenter};
inline constexpr TextStyle kButtonText{50, true, kTextLight, Engine::TextAnchor::MiddleCenter};
inline constexpr TextStyle kOnDark{48, false, kTextLight, Engine::TextAnchor::MiddleCenter};

Engine::Color ButtonColor(ButtonStyle style);

/// The white rounded sprites the theme tints, 9-sliced so they stretch to any size: made once per scene's
/// texture registry.
const Engine::Sprite& PanelSprite(Engine::Scene& scene);
const Engine::Sprite& ButtonSprite(Engine::Scene& scene);

/// The pixels of the rounded rectangle those sprites are made of (RGBA8, white, anti-aliased edges);
/// the asset generator packs the same pictures.
std::vector<uint8_t> RoundedRectPixels(int width, int height, float radius, int outline);
}  // namespace Theme

}  // namespace UI
