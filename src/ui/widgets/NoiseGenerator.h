// An animated noise overlay on a raw image.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Texture.h"
#include "platform/scene/Node.h"

namespace UI {

/// Fills a repeating grey Perlin-noise texture for the RawImage on its node and, every `dropFrames` fixed
/// steps, jumps the image's texture window sideways by timeDelta plus a random step.
class NoiseGenerator final : public Engine::Component {
public:
    int pixWidth = 64;
    int pixHeight = 64;
    float xOrg = 0;
    float yOrg = 0;
    float scale = 1;
    float minRandom = 3;
    float maxRandom = 5;
    float timeDelta = 0;
    int dropFrames = 2;

    Engine::TextureId noiseTex = 0;
    std::vector<uint8_t> pix;  // RGBA8 of the texture

    /// 2D Perlin noise, about 0..1, the same for the same point on every run.
    static float PerlinNoise(float x, float y);

    NoiseGenerator() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<NoiseGenerator>(*this); }

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    int _framesCounter = 0;
};

}  // namespace UI
