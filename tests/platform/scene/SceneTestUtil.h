// Shared fixture of the scene tests: a manual clock, a scheduler and a scene on a 540 x 960 screen.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"

namespace SceneTest {

class SceneFixture : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // declared first: hooks may write to it while the scene goes
    Engine::ScopedClock clock;         // installed before the scheduler reads it
    Engine::Scheduler scheduler;
    Engine::Scene scene{scheduler};

    void Frames(int n = 1) { scheduler.RunFrames(n); }
    void RunFor(double seconds) { scheduler.RunFor(seconds); }

    // A root canvas covering the screen.
    Engine::Node& MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        Engine::Node& node = scene.CreateNode(name);
        auto& canvas = node.AddComponent<Engine::Canvas>();
        canvas.sortingOrder = order;
        return node;
    }
    // A node of `size` whose centre is at `center` (world), under `parent`.
    Engine::Node& MakeBox(Engine::Node& parent, const std::string& name, Engine::Vector2 center,
                          Engine::Vector2 size) {
        Engine::Node& node = scene.CreateNode(name, &parent);
        node.transform().sizeDelta = size;
        node.transform().SetPosition(center);
        return node;
    }
    Engine::Image& MakeImage(Engine::Node& parent, const std::string& name, Engine::Vector2 center,
                             Engine::Vector2 size) {
        return MakeBox(parent, name, center, size).AddComponent<Engine::Image>();
    }
};

inline ::testing::AssertionResult VecNear(Engine::Vector2 actual, Engine::Vector2 expected,
                                          float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

// EXPECT_VEC_NEAR(actual, expected[, tolerance]) << "message";
#define EXPECT_VEC_NEAR(...) EXPECT_TRUE(::SceneTest::VecNear(__VA_ARGS__))

}  // namespace SceneTest
