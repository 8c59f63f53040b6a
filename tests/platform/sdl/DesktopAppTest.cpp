// The desktop loop end to end: a screenshot run without a display, and a headless run.
#include "platform/sdl/DesktopApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <SDL.h>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/Button.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/InputField.h"
#include "platform/scene/Text.h"
#include "platform/sdl/PixelImage.h"

namespace Engine {
namespace {

// A folder below the build directory, created when first needed, so the pictures can be looked at
// after a run.
std::filesystem::path OutputFolder() {
    std::filesystem::path folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output";
    Files::CreateFolders(folder);
    return folder;
}

TEST(DesktopApp, ScreenshotRunWritesTheFrameAtItsGameTimeAndPausesOnLeaving) {
    DesktopOptions options;
    options.screenshot = OutputFolder() / "desktop-app-screenshot.png";
    options.screenshotAtSeconds = 0.25;
    // Removes the picture of an earlier run, so the one decoded below can only have been written
    // by this run.
    std::filesystem::remove(*options.screenshot);

    DesktopApp app(options);
    ASSERT_NE(app.window(), nullptr);
    EXPECT_TRUE(app.window()->Offscreen());
    Node& root = app.scene().CreateNode("Canvas");
    root.AddComponent<Canvas>();
    Node& box = app.scene().CreateNode("Box", &root);
    box.AddComponent<Image>().color = Color::FromRgba32(0x00FF00FF);
    // Grows from nothing to 200 px wide over the first 0.5 s of game time.
    app.scheduler().AddUpdate([&] {
        // The width follows game time and not the number of frames: at 0.25 s it is 0.25 / 0.5 *
        // 200 = 100 px, and it stops growing at 200. The picture thus shows which moment was
        // captured.
        float width = float(std::min(1.0, app.scheduler().Time() / 0.5) * 200);
        box.transform().sizeDelta = {width, 100};
    });
    std::vector<bool> pauses;
    auto subscription = app.scheduler().OnApplicationPause.Subscribe([&](bool p) { pauses.push_back(p); });

    EXPECT_EQ(app.Run(), 0);
    EXPECT_NEAR(app.scheduler().Time(), 0.25, 1.0 / 60);
    // A single notification, given when the loop is left.
    EXPECT_EQ(pauses, std::vector<bool>{true});

    std::ifstream in(*options.screenshot, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them this line would
    // declare a function instead of a string.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PixelImage shot = DecodeImage(bytes);
    ASSERT_EQ(shot.width, kLogicalWidth);
    ASSERT_EQ(shot.height, kLogicalHeight);
    // At 0.25 s the box is 100 px wide around the centre (270, 480): green at ±45, black at ±55.
    EXPECT_EQ(shot.At(270 - 45, 480).g, 255);
    EXPECT_EQ(shot.At(270 + 45, 480).g, 255);
    EXPECT_EQ(shot.At(270 - 55, 480).g, 0);
    EXPECT_EQ(shot.At(270 + 55, 480).g, 0);
}

TEST(DesktopApp, ScreenshotThatCannotBeWrittenFailsTheRun) {
    DesktopOptions options;
    // The folder is deliberately missing, so opening the file fails. The run must say so in its
    // exit code as well as in the log.
    options.screenshot = OutputFolder() / "no-such-folder" / "shot.png";
    LogCapture log;
    DesktopApp app(options);
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(log.Contains("cannot write the screenshot"));
}

TEST(DesktopApp, QuittingBeforeTheScreenshotTimeFailsTheRun) {
    DesktopOptions options;
    options.screenshot = OutputFolder() / "never.png";
    // The run ends at 0.05 s, long before the picture is due at 5 s. A requested screenshot that
    // was never taken counts as a failure.
    options.screenshotAtSeconds = 5;
    options.quitAfterSeconds = 0.05;
    LogCapture log;
    DesktopApp app(options);
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(log.Contains("no screenshot written"));
}

// A node by its top-left corner in window pixels (y down).
Node& Place(Scene& scene, Node& parent, std::string name, float left, float top, float width, float height) {
    Node& node = scene.CreateNode(std::move(name), &parent);
    // Anchors and pivot all sit at the parent's top-left corner, where y is 1 because the scene's
    // y axis points up. A distance downwards therefore becomes a negative offset: a top of 840
    // gives y = -840.
    node.transform().anchorMin = node.transform().anchorMax = {0, 1};
    node.transform().pivot = {0, 1};
    node.transform().anchoredPosition = {left, -top};
    node.transform().sizeDelta = {width, height};
    return node;
}

TEST(DesktopApp, WindowEventsReachTheSceneAndThePauseNotification) {
    DesktopOptions options;
    options.screenshot = OutputFolder() / "desktop-app-input.png";
    options.screenshotAtSeconds = 0.1;
    DesktopApp app(options);
    Scene& scene = app.scene();
    Node& canvas = scene.CreateNode("Canvas");
    canvas.AddComponent<Canvas>();
    int topClicks = 0;
    int bottomClicks = 0;
    Node& top = Place(scene, canvas, "Top", 20, 20, 100, 100);
    top.AddComponent<Image>();
    top.AddComponent<Button>().SetOnClick([&] { ++topClicks; });
    Node& bottom = Place(scene, canvas, "Bottom", 20, 840, 100, 100);
    bottom.AddComponent<Image>();
    bottom.AddComponent<Button>().SetOnClick([&] { ++bottomClicks; });
    Node& field = Place(scene, canvas, "Field", 200, 20, 300, 60);
    field.AddComponent<Image>();
    InputField& input = field.AddComponent<InputField>();
    input.textComponent = &Place(scene, field, "Text", 0, 0, 300, 60).AddComponent<Text>();
    scene.input().SetSelected(&field);

    std::vector<bool> pauses;
    auto subscription = app.scheduler().OnApplicationPause.Subscribe([&](bool p) { pauses.push_back(p); });
    // Pushed in the second frame: text input is switched on at the end of the first, for the selected field
    // (typed before the clicks, which take the selection away from it).
    app.scheduler().AddUpdate([&] {
        // The update runs every frame, but the events must be sent just once.
        if (app.scheduler().FrameCount() != 2) return;
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        std::strcpy(t.text.text, "hey");
        SDL_PushEvent(&t);
        // Backspace takes the last letter away again, so "he" shows that typed text and key
        // presses both arrive, and in this order.
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = SDLK_BACKSPACE;
        SDL_PushEvent(&k);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        // The middle of the Top button, which spans 20 to 120 on both axes.
        e.button.x = 70;
        e.button.y = 70;
        SDL_PushEvent(&e);
        // SDL copies an event when it is pushed, so the same variable can be changed and sent
        // again. The release keeps the position of the press, which makes the pair a click.
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        SDL_Event f{};
        f.type = SDL_FINGERDOWN;
        f.tfinger.fingerId = 77;
        // SDL gives finger positions as fractions of the window, from 0 to 1. These come out at
        // (70, 890), the middle of the Bottom button, which spans 840 to 940 downwards.
        f.tfinger.x = 70.0f / kLogicalWidth;
        f.tfinger.y = 890.0f / kLogicalHeight;
        SDL_PushEvent(&f);
        f.type = SDL_FINGERUP;
        SDL_PushEvent(&f);
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = SDL_WINDOWEVENT_MINIMIZED;
        SDL_PushEvent(&w);
        w.window.event = SDL_WINDOWEVENT_RESTORED;
        SDL_PushEvent(&w);
    });

    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(topClicks, 1);     // window y 70 is near the top: the y axis was flipped for the scene
    EXPECT_EQ(bottomClicks, 1);  // the touch, in its normalised window coordinates
    EXPECT_EQ(input.text(), "he");
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));  // minimise, restore, leaving
}

TEST(DesktopApp, HeadlessRunHasNoWindowAndQuitsAfterItsTime) {
    DesktopOptions options;
    options.headless = true;
    options.quitAfterSeconds = 0.05;
    DesktopApp app(options);
    EXPECT_EQ(app.window(), nullptr);
    // The cast gives null for any other backend, so this shows that a headless run plays no sound
    // through a device.
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&app.audio()), nullptr);
    int frames = 0;
    app.scheduler().AddUpdate([&] { ++frames; });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_GT(frames, 0);
    // Leaving the loop pauses the scheduler, and it stays paused after Run has returned, in a
    // headless run too.
    EXPECT_TRUE(app.scheduler().IsPaused());
}

}  // namespace
}  // namespace Engine
