// The loading screen.
#include "ui/screen/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Tweens.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/screen/SafeArea.h"
#include "ui/widgets/Loader.h"

namespace UI {

// Shows loading progress over a background picture and builds its own template. Register creates
// the child nodes under the names that the other methods look up, so both sides have to agree.
// Awake lowers the logo below a screen cut-out, relative to its place in the template. SetProgress
// and SetLoadingText write to the same label, so the later call decides what is shown.
void LoadingScreen::Awake() {
    // Clear of a cut-out: the top inset is in screen pixels, the logo in canvas units.
    Engine::RectTransform& logo = GetNode(kLogo).transform();
    const Engine::Canvas* canvas = nullptr;
    // The walk goes on to the root, so the topmost canvas wins over nested ones.
    for (const Engine::Node* n = &node(); n != nullptr; n = n->parent()) {
        if (const Engine::Canvas* c = Engine::CanvasOnNode(*n)) canvas = c;
    }
    const float scale = canvas != nullptr && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
    // An inset of 90 pixels at a scale of 1.5 lowers the logo by 60 units.
    logo.anchoredPosition.y -= float(SafeAreaManager::TopOffset(scene().screen())) / scale;
}

std::string LoadingScreen::ProgressText(float progress) {
    // NaN is caught first because clamping would let it through to the int conversion. Rounding
    // down means 0.999 shows 99%, and clamping before the conversion keeps huge values from
    // overflowing int.
    const double percent = std::isnan(progress) ? 0.0 : std::floor(double(progress) * 100);
    return "Loading... " + std::to_string(int(std::clamp(percent, 0.0, 100.0))) + "%";
}

void LoadingScreen::SetProgress(float progress) {
    // Kept as given, so progress() can return a value outside 0..1.
    _progressCached = progress;
    Engine::Image& fill = Get<Engine::Image>(kProgressFill);
    // Stops the fill still running, so that two tweens don't drive the bar at once. The text
    // changes immediately, while the bar takes kFillSeconds to catch up.
    Engine::Tweens::Kill(fill);
    Engine::Tweens::FillAmount(fill, std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f), kFillSeconds);
    Get<Label>(kLoadingText).SetText(ProgressText(progress));
}

void LoadingScreen::SetLoadingText(std::string text) {
    Get<Label>(kLoadingText).SetText(std::move(text));
}

void LoadingScreen::SetLoadingScreen(const Engine::Sprite* loadingSprite) {
    Engine::Image& background = Get<Engine::Image>(kBackground);
    background.sprite = loadingSprite != nullptr ? loadingSprite : defaultLoadingScreen;
    // White leaves the picture's own colours unchanged; the theme colour is for when there is
    // neither a given nor a default picture.
    background.color = background.sprite != nullptr ? Engine::Color::White() : Theme::kBackground;
    Engine::Node& decor = GetNode(kDecor);
    // Tests the argument, not the sprite finally used, so passing the default picture explicitly
    // hides the decor.
    for (int i = 0; i < decor.childCount(); ++i) decor.child(i).SetActive(loadingSprite == nullptr);
}

void LoadingScreen::SetWaitTitleHidden(bool isHidden) {
    GetNode(kWaitTitle).SetActive(!isHidden);
}

void LoadingScreen::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplatePath, [](Engine::Node& node) {
        Box root(node);
        root.Fill();
        root.AddChild(std::string(kBackground)).Fill().Image(Theme::kBackground).raycastTarget = true;
        Box decor = root.AddChild(std::string(kDecor)).Fill();
        decor.AddChild("Underline").At(Anchor::Top, {520, 10}, {0, 680}).Image(Theme::kPanelHeader,
                                                                                &Theme::ButtonSprite(node.scene()));
        root.AddChild(std::string(kLogo)).At(Anchor::Top, {900, 300}, {0, 360}).Text("Trendsetters", {110, true, Theme::kAccent});
        Box progress = root.AddChild("Progress").At(Anchor::Bottom, {760, 56}, {0, 420});
        progress.Image(Engine::Color(1, 1, 1, 0.25f), &Theme::ButtonSprite(node.scene()));
        Engine::Image& fill = progress.AddChild("Fill").Fill(6).Image(Theme::kPrimary);
        fill.type = Engine::Image::Type::Filled;
        fill.fillMethod = Engine::Image::FillMethod::Horizontal;
        fill.fillOrigin = 0;
        // The bar starts empty, and SetProgress animates this amount.
        fill.fillAmount = 0;
        root.AddChild(std::string(kLoadingText)).At(Anchor::Bottom, {900, 80}, {0, 320}).Text("", Theme::kOnDark);
        root.AddChild(std::string(kWaitTitle)).At(Anchor::Bottom, {900, 80}, {0, 220}).Label("waiting_title", Theme::kOnDark);
        BuildLoader(root.AddChild("Loader").At(Anchor::Bottom, {120, 120}, {0, 560}).node(), 8);
        // Added last, because Awake needs the logo node.
        node.AddComponent<LoadingScreen>();
    });
}

}  // namespace UI
