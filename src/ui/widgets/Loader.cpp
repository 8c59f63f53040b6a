// The spinning loader.
#include "ui/widgets/Loader.h"

#include <cmath>
#include <string>

#include "platform/scene/Graphic.h"
#include "platform/scene/Scene.h"
#include "ui/kit/Theme.h"

namespace UI {

// Builds a ring of dots and keeps it turning. BuildLoader creates the dots before it adds the
// Loader, whose Start then scales the children by their index. Update adds to the angle each
// frame, scaled by the frame time, so the speed does not depend on the frame rate.
void Loader::Start() {
    const int count = node().childCount();
    for (int i = 0; i < count; ++i) {
        // The division is whole: 8 children give scales from 1.4 for the first to 0.7 for the
        // last.
        node().child(i).transform().localScale = 1 + 0.1f * float(count / 2 - i);
    }
}

void Loader::Update() {
    currentEulerAngles += rotationSpeed * scene().deltaTime();
    rectTransform().localRotation = currentEulerAngles;
}

Loader& BuildLoader(Engine::Node& node, int parts) {
    // It spins about its pivot: move that to the centre without moving the rectangle.
    Engine::RectTransform& rect = node.transform();
    const Engine::Vector2 size = rect.size();
    // A pivot at x = 0 with width 100 shifts the position by 50, which cancels the pivot change
    // below.
    rect.anchoredPosition += Engine::Vector2{(0.5f - rect.pivot.x) * size.x, (0.5f - rect.pivot.y) * size.y};
    rect.pivot = {0.5f, 0.5f};
    const float radius = size.x * 0.4f;
    for (int i = 0; i < parts; ++i) {
        Engine::Node& part = node.scene().CreateNode("Part" + std::to_string(i), &node);
        // The quarter turn puts part 0 at (0, radius); of 4 parts, part 1 lands at (radius, 0).
        const float angle = 6.2831853f * float(i) / float(parts) + 1.5707963f;
        part.transform().sizeDelta = {radius * 0.45f, radius * 0.45f};
        part.transform().anchoredPosition = {-std::cos(angle) * radius, std::sin(angle) * radius};
        auto& dot = part.AddComponent<Engine::Image>();
        dot.sprite = &Theme::ButtonSprite(node.scene());
        dot.color = Theme::kAccent;
        dot.raycastTarget = false;
    }
    return node.AddComponent<Loader>();
}

}  // namespace UI
