// The spinning loader.
#pragma once

#include "platform/scene/Node.h"

namespace UI {

/// Spins its node (clockwise 90 degrees per second by default); its direct children are the parts, the
/// first largest and each next 0.1 smaller.
class Loader final : public Engine::Component {
public:
    float rotationSpeed = -90;  // degrees per second, counter-clockwise positive
    float currentEulerAngles = 0;

    Loader() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Loader>(*this); }

protected:
    void Start() override;
    void Update() override;
};

/// Fills `node` with a ring of `parts` dots and a Loader.
Loader& BuildLoader(Engine::Node& node, int parts);

}  // namespace UI
