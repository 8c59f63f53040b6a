// Scripted play: a yes/no popup over the loading screen, tapped away, with screenshots before and after.
#include "platform/scene/PlayScript.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/scene/Screen.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/PixelImage.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Design.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/SimpleYesNoPopup.h"
#include "ui/resources/AppResources.h"
#include "ui/screen/LoadingScreen.h"

namespace UI {
namespace {

// The shop's scripted play writes to the same folder, so file names must differ between the two
// tests.
std::filesystem::path OutputFolder() {
    auto folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output" / "play";
    Engine::Files::CreateFolders(folder);
    return folder;
}

// Parsing and dumping again makes a missing or broken dictionary throw here, not surface later as
// missing texts.
std::string Dictionary(const char* file) {
    std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/content/" + file);
    return nlohmann::json::parse(in).dump();
}

// The game's start: the loading screen, and the popup stack above it.
struct StartScreens {
    // The order matters: the dictionary is in the resources before the localization is built from
    // them, and the templates are registered before the loading screen is made from one.
    explicit StartScreens(Engine::Scene& scene) {
        resources.SetText("Locales/English", Dictionary("English.json"));
        texts = std::make_unique<Services::LocalizationManager>(resources, nullptr);
        Engine::Node& canvas = CreateScreenCanvas(scene, "Canvas");
        popups = &scene.CreateNode("Popups", &canvas).AddComponent<PopupManager>();
        RegisterViewTemplates(scene.templates(), popups->PrefabsManager);
        loading = &scene.templates().Instantiate<LoadingScreen>(ViewPaths::kLoadingScreen, &canvas);
        // It was added to the canvas after the popups and would be drawn over them; as first
        // sibling it lies behind.
        loading->node().SetAsFirstSibling();
        Engine::RectTransform& area = popups->rectTransform();
        // Anchors at opposite corners with no size delta stretch the popup area over the whole
        // canvas, whatever its size.
        area.anchorMin = {0, 0};
        area.anchorMax = {1, 1};
        area.sizeDelta = {0, 0};
        popups->SetLocalizationManager(texts.get());
    }
    // Declared before the texts built from it, so it is destroyed after them.
    Services::MemoryAppResources resources;
    std::unique_ptr<Services::LocalizationManager> texts;
    // This pointer and the next belong to the scene's nodes and are not freed here, so the scene
    // must outlive this struct's use.
    PopupManager* popups = nullptr;
    LoadingScreen* loading = nullptr;
};

// A missing file is recorded as a failure and decoding goes on with no bytes. The caller still has
// to check the size before it reads pixels.
Engine::PixelImage ReadPng(const std::filesystem::path& file) {
    const auto bytes = Engine::Files::ReadText(file);
    EXPECT_TRUE(bytes.has_value()) << file;
    return Engine::DecodeImage(bytes.value_or(""));
}

// A pixel by scene position (y up) on a picture of the screen.
Engine::PixelImage::Rgba At(const Engine::PixelImage& image, Engine::Vector2 scene) {
    return image.At(int(scene.x), image.height - 1 - int(scene.y));
}

TEST(PlayScript, ConfirmingAYesNoPopupOverTheLoadingScreen) {
    const auto folder = OutputFolder();
    const auto script = folder / "yes-no-over-loading.json";
    // Old pictures are removed so that the checks below can't read those of an earlier run.
    std::filesystem::remove(folder / "before.png");
    std::filesystem::remove(folder / "after.png");
    std::ofstream(script) << R"([
        {"wait": 0.5},
        {"screenshot": "before.png"},
        {"tap": "Canvas/Popups/CloseEvent/Content/Yes"},
        {"wait": 0.6},
        {"screenshot": "after.png"}
    ])";

    Engine::DesktopOptions options;
    options.play = script;
    Engine::DesktopApp app(options);
    StartScreens screens(app.scene());
    screens.loading->SetProgress(0.4f);
    int yes = 0;
    // The callback takes the popup down itself, which is what the second picture depends on.
    screens.popups->PresentPopup(PopupType::CloseEvent, SimpleYesNoPopupInitialisingData([&] {
                                     ++yes;
                                     screens.popups->DismissTop();
                                 }));
    auto* popup = screens.popups->FindOpen<SimpleYesNoPopup>();
    ASSERT_NE(popup, nullptr);
    // Yes destroys the popup during the run and leaves the pointer dangling, so its id is kept to
    // ask the scene about it afterwards.
    const uint32_t popupId = popup->id();
    // Where the panel's rect transform puts it once its jump has ended, in screen pixels.
    Engine::RectTransform& content = *popup->ContentView();
    // The popup has just been opened and its panel is still at the start of its jump. It is moved
    // to its resting place to read the corners, then put back so that the jump plays as usual.
    const Engine::Vector2 jumpStart = content.localPosition();
    content.SetLocalPosition(popup->startLocalPosition);
    const auto corners = content.GetWorldCorners();
    content.SetLocalPosition(jumpStart);
    const Engine::Rect panel = Engine::Rect::MinMax(corners[0], corners[2]);

    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(app.scene().IsAlive(popupId));
    ASSERT_EQ(app.player()->screenshots().size(), 2u);

    EXPECT_NEAR(panel.width, 900 * Design::ScaleFactor(app.scene().screen()), 0.5);  // design units, scaled
    const Engine::Vector2 centre = panel.center();
    // The points lie in pairs just inside and outside the left and top edges, 15 and 8 pixels off,
    // so a panel that is shifted or has the wrong size fails.
    const Engine::Vector2 insideLeft{panel.xMin() + 15, centre.y};
    const Engine::Vector2 outsideLeft{panel.xMin() - 15, centre.y};
    const Engine::Vector2 insideTop{centre.x, panel.yMax() - 8};
    const Engine::Vector2 outsideTop{centre.x, panel.yMax() + 8};

    const Engine::PixelImage before = ReadPng(folder / "before.png");
    const Engine::PixelImage after = ReadPng(folder / "after.png");
    // Scene positions are used as picture pixels below, which holds while the picture has exactly
    // the screen's size.
    ASSERT_EQ(before.width, 540);
    ASSERT_EQ(before.height, 960);
    // Red alone tells the two apart: above 230 on the light panel, below 120 on the loading screen
    // behind it.
    for (Engine::Vector2 inside : {insideLeft, insideTop}) {
        EXPECT_GT(At(before, inside).r, 230) << "the panel is drawn at " << inside.x << ", " << inside.y;
        EXPECT_LT(At(after, inside).r, 120) << "and gone after yes";
    }
    for (Engine::Vector2 outside : {outsideLeft, outsideTop}) {
        EXPECT_LT(At(before, outside).r, 40) << "the dim covers the loading screen around the panel";
        // Compared with the first picture and not with a fixed value, as it is the change that
        // shows the dim has gone.
        EXPECT_GT(At(after, outside).r, At(before, outside).r) << "the dim is gone after yes";
    }
}

TEST(PlayScript, TheSameStepsRunHeadlessAndFailClearly) {
    Engine::ScopedClock clock;
    // The scene keeps using the scheduler, so the scheduler is declared first and destroyed after
    // it.
    Engine::Scheduler scheduler;
    Engine::Scene scene(scheduler);
    StartScreens screens(scene);
    int yes = 0;
    screens.popups->PresentPopup(PopupType::UpdateApp, SimpleYesNoPopupInitialisingData([&] { ++yes; }));
    Engine::ScriptPlayer player(Engine::ParsePlayScript(
        R"([{"wait": 0.4}, {"tap": "Canvas/Popups/UpdateApp/Content/Yes"}, {"screenshot": "x.png"}, {"wait": 0.1}])"));
    EXPECT_TRUE(Engine::ScriptPlayer::RunHeadless(scheduler, scene, player));
    EXPECT_EQ(yes, 1);
    // The waits add up to 0.4 + 0.1 = 0.5 seconds. The tolerance is one frame at 30 a second, so
    // the tap and the skipped screenshot must take next to no time.
    EXPECT_NEAR(scheduler.Time(), 0.5, 1.0 / 30);
    EXPECT_TRUE(player.screenshots().empty());  // no renderer: skipped

    Engine::ScriptPlayer missing(Engine::ParsePlayScript(R"([{"tap": "Canvas/Nowhere"}, {"wait": 5}])"));
    // A tap on a missing node ends the run with false, and the message names the path, so a failed
    // script can be traced to its step.
    EXPECT_FALSE(Engine::ScriptPlayer::RunHeadless(scheduler, scene, missing));
    EXPECT_EQ(missing.error().value_or(""), "no node \"Canvas/Nowhere\" to tap");

    struct Case {
        const char* script;
        const char* message;
    };
    // Steps are counted from 1 in the messages: in the third script the first step is good and the
    // second is unknown, so it reports step 2. A script that isn't a list has no step to name.
    for (const Case& c : std::vector<Case>{
             {R"({"wait": 1})", "play script: not a JSON list of steps"},
             {R"([{"wait": -1}])", "play script: step 1: \"wait\" needs a number of seconds >= 0"},
             {R"([{"wait": 1}, {"jump": 2}])", "play script: step 2: unknown step \"jump\""},
             {R"([{"tap": ""}])", "play script: step 1: \"tap\" needs a text"},
             {R"([{"tap": "a", "wait": 1}])",
              "play script: step 1: a step is an object with one key (wait, tap, type, screenshot)"}}) {
        try {
            // Parsing has to throw; the line after it is reached when it does not, and reports the
            // script that was let through.
            Engine::ParsePlayScript(c.script);
            ADD_FAILURE() << c.script;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Both popups get the same node name, so the tapped path fits two nodes and the player has to
// choose.
TEST(PlayScript, ATapOnTwoStackedPopupsOfOneKindTakesTheOneOnTop) {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Scene scene(scheduler);
    StartScreens screens(scene);
    int lower = 0;
    int upper = 0;
    // The one presented last lies on top. Separate counters show which of the two took the tap,
    // and that it didn't reach both.
    screens.popups->PresentPopup(PopupType::UpdateApp, SimpleYesNoPopupInitialisingData([&] { ++lower; }));
    screens.popups->PresentPopup(PopupType::UpdateApp, SimpleYesNoPopupInitialisingData([&] { ++upper; }));
    Engine::ScriptPlayer player(
        Engine::ParsePlayScript(R"([{"wait": 0.6}, {"tap": "Canvas/Popups/UpdateApp/Content/Yes"}, {"wait": 0.1}])"));
    EXPECT_TRUE(Engine::ScriptPlayer::RunHeadless(scheduler, scene, player)) << player.error().value_or("");
    EXPECT_EQ(upper, 1) << "the popup the player sees";
    EXPECT_EQ(lower, 0);
}

}  // namespace
}  // namespace UI
