// The noise overlay and the girl views' scaler.
#include "ui/widgets/NoiseGenerator.h"
#include "ui/screen/SafeArea.h"

#include "platform/core/Random.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Skeleton.h"
#include "ui/kit/Box.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace UI {
namespace {

// Checks two visual helpers on real nodes: a noise generator that writes a grey texture and shifts
// its image's uv rectangle in jumps, and a scaler that fits a skeleton to the width of its frame.
// Each test builds a small tree under the canvas, sets the fields, runs a frame so that the
// components do their work, and then measures the result.
class OverlaysTest : public TestSupport::UiFixture {};

TEST_F(OverlaysTest, NoiseIsGreyDeterministicAndJumpsEveryDropFrames) {
    Box overlay = Box(*canvas).AddChild("Noise").Fill();
    auto& image = overlay.Add<Engine::RawImage>();
    auto& noise = overlay.Add<NoiseGenerator>();
    noise.pixWidth = 16;
    noise.pixHeight = 8;
    noise.scale = 4;
    noise.timeDelta = 0.25f;
    Frames(1);
    ASSERT_NE(image.texture, 0u);
    const Engine::TextureInfo* texture = scene.textures().Find(image.texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 16);
    EXPECT_EQ(texture->wrap, Engine::TextureWrap::Repeat);
    bool varies = false;
    // Four bytes make one pixel: the first three must be equal for grey and the fourth must be 255
    // for full opacity. The 16 by 8 texture has 128 pixels.
    for (size_t i = 0; i < noise.pix.size(); i += 4) {
        EXPECT_EQ(noise.pix[i], noise.pix[i + 1]);
        EXPECT_EQ(noise.pix[i], noise.pix[i + 2]);
        EXPECT_EQ(noise.pix[i + 3], 255);
        varies |= noise.pix[i] != noise.pix[0];
    }
    EXPECT_TRUE(varies);
    EXPECT_FLOAT_EQ(NoiseGenerator::PerlinNoise(1.3f, 2.7f), NoiseGenerator::PerlinNoise(1.3f, 2.7f));
    // Gradient noise is zero at whole coordinates, and 0.5 is what that zero becomes in the
    // function's result.
    EXPECT_NEAR(NoiseGenerator::PerlinNoise(3, 5), 0.5f, 1e-6);  // zero at lattice points

    // One fixed step per 0.02 s frame; with dropFrames 2 every second step jumps by timeDelta + [3, 5].
    std::vector<float> jumps;
    for (int i = 0; i < 4; ++i) {
        const float before = image.uvRect.x;
        // The frame is exactly one fixed step long, so each pass of the loop advances one step.
        // Four steps give two jumps.
        scheduler.RunFrames(1, Engine::Scheduler::kFixedStepSeconds);
        if (image.uvRect.x != before) jumps.push_back(image.uvRect.x - before);
    }
    ASSERT_EQ(jumps.size(), 2u);
    for (float jump : jumps) {
        // The allowed range is 3.25 to 5.25. The small tolerance absorbs float rounding, because
        // the jump is the difference of two accumulated positions.
        EXPECT_GE(jump, 0.25f + 3 - 1e-4);
        EXPECT_LE(jump, 0.25f + 5 + 1e-4);
    }
}

TEST_F(OverlaysTest, AGirlFillsTheWidthOfHerFrame) {
    Box frame = Box(*canvas).AddChild("Frame").Center({400, 1000});
    Box girl = frame.AddChild("Girl").Fill();
    auto data = std::make_shared<Engine::SkeletonData>();
    data->width = 200;
    data->height = 400;
    girl.Add<Engine::SkeletonGraphic>().SetSkeletonData(data);
    girl.Add<AspectRatioScaler>();
    Frames(1);
    EXPECT_FLOAT_EQ(girl.rect().localScale, 2);  // 400 wide frame / 200 wide skeleton
    // At scale 2 the 400 high skeleton becomes 800 high in a frame of 1000. The remaining 200 is
    // the inset, positive at the bottom edge and negative at the top.
    EXPECT_NEAR(girl.rect().offsetMin().y, 1000 - 2 * 400, 1e-3);
    EXPECT_NEAR(girl.rect().offsetMax().y, -(1000 - 2 * 400), 1e-3);
}

}  // namespace
}  // namespace UI
