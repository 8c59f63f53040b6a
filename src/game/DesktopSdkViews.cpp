// The desktop's faces of the advert and in-app store stand-ins: a short "video" and a purchase confirmation.
#include "game/DesktopSdkViews.h"

#include <cmath>
#include <utility>

#include "platform/core/MainThreadQueue.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/kit/Ref.h"
#include "ui/kit/Theme.h"
#include "ui/widgets/SceneButton.h"

namespace Game {

namespace {
constexpr int kOverSortingOrder = 99999;  // over every popup: the SDK's own window

// Reuses the root's canvas if there is one, so it works on a template with or without its own.
void OnTop(Engine::Node& root) {
    auto& canvas = root.GetOrAddComponent<Engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayerName = "Overlay";
    canvas.sortingOrder = kOverSortingOrder;
}
}  // namespace

// The child names here form the paths kCountdown and kClose ("Panel/Countdown", "Panel/Close"), so
// a renamed child must be renamed there too.
void AdvertOverlay::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplatePath, [](Engine::Node& root) {
        UI::Box frame(root);
        frame.Fill();
        frame.Dim();
        UI::Box panel = frame.AddChild("Panel");
        panel.Center({900, 700});
        panel.Panel();
        panel.AddChild("Title").Top(120, 60, 40).Label("advert_title", UI::Theme::kTitle);
        panel.AddChild("Countdown").Center({800, 200}).Label("advert_seconds", UI::Theme::kTitle);
        panel.AddChild("Close").At(UI::Anchor::Bottom, {400, UI::Theme::kButtonHeight}, {0, 60}).Button("close");
        root.AddComponent<AdvertOverlay>();
    });
}

// Storing the callback is what starts the countdown, since Update does nothing while `_finish` is
// empty.
void AdvertOverlay::Play(std::function<void(Engine::AdMediationSdk::Show)> finish) {
    _finish = std::move(finish);
    Get<UI::SceneButton>(kClose).SetOnClick([this] { Finish(); });
    MarkDirty();
}

// Counts down by frame time: from 3, six frames of 0.5 s reach 0 and set the reward. After that,
// or once Finish has taken the callback, it returns at once.
void AdvertOverlay::Update() {
    if (_rewarded || !_finish) return;
    _left -= node().scene().deltaTime();
    if (_left <= 0) {
        _left = 0;
        _rewarded = true;
    }
    MarkDirty();
}

void AdvertOverlay::Redraw() {
    auto& countdown = Get<UI::Label>(kCountdown);
    if (_rewarded) {
        countdown.SetKey("advert_reward");
        return;
    }
    // Rounding up shows 3 for 2.3 s left and 1 for 0.2 s. A 0 is never shown, because reaching
    // zero switches to the reward text. The label is set only when the whole number changes,
    // though Update asks for a redraw each frame; the initial -1 lets the first one through.
    const int seconds = static_cast<int>(std::ceil(_left));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    countdown.SetKey("advert_seconds", {std::to_string(seconds)});
}

// The callback is moved out before it is called, so a second click, or a call back into this view,
// finds it empty and cannot answer twice.
void AdvertOverlay::Finish() {
    auto finish = std::exchange(_finish, {});
    if (finish) finish(_rewarded ? Engine::AdMediationSdk::Show::Watched : Engine::AdMediationSdk::Show::Closed);
    node().Destroy();
}

void PurchaseConfirm::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplatePath, [](Engine::Node& root) {
        UI::Box frame(root);
        frame.Fill();
        frame.Dim();
        UI::Box panel = frame.AddChild("Panel");
        panel.Center({900, 640});
        panel.Panel();
        panel.AddChild("Title").Top(120, 60, 40).Label("purchase_confirm_title", UI::Theme::kTitle);
        panel.AddChild("Product").Center({800, 160}).Text("");
        panel.AddChild("Buy")
            .At(UI::Anchor::BottomRight, {360, UI::Theme::kButtonHeight}, {60, 60})
            .Button("purchase_confirm_buy");
        panel.AddChild("Cancel")
            .At(UI::Anchor::BottomLeft, {360, UI::Theme::kButtonHeight}, {60, 60})
            .Button("no", UI::ButtonStyle::Secondary);
        root.AddComponent<PurchaseConfirm>();
    });
}

// The buttons are bound here and not in the template, since they need this instance and its
// callback.
void PurchaseConfirm::Ask(const std::string& productId, std::function<void(bool)> done) {
    _done = std::move(done);
    Get<UI::Label>(kProduct).SetText(productId);
    Get<UI::SceneButton>(kBuy).SetOnClick([this] { Answer(true); });
    Get<UI::SceneButton>(kCancel).SetOnClick([this] { Answer(false); });
}

// Empties `_done` before calling it, so Buy and Cancel pressed in quick succession give one
// answer, the first.
void PurchaseConfirm::Answer(bool yes) {
    auto done = std::exchange(_done, {});
    if (done) done(yes);
    node().Destroy();
}

// Templates are registered before the hooks are set, because a hook instantiates them by path.
void UseDesktopSdkViews(Engine::Scene& scene, Engine::Node& parent, Engine::AdMediationSdk& ads,
                        Engine::InAppStoreSdk& store) {
    AdvertOverlay::Register(scene.templates());
    PurchaseConfirm::Register(scene.templates());
    UI::Ref<Engine::Node> where(&parent);
    ads.SetPlayer([&scene, where](const std::string&, std::function<void(Engine::AdMediationSdk::Show)> finish) {
        // The view is built from the queue, not inside the SDK's call. The parent may be destroyed
        // in between, so the reference is resolved only when the task runs.
        Engine::MainThreadQueue::Main().Post([&scene, where, finish = std::move(finish)] {
            Engine::Node* target = where.get();
            // Without a parent the SDK still gets an answer, so its show does not stay open.
            if (target == nullptr) return finish(Engine::AdMediationSdk::Show::FailToDisplay);
            auto& overlay = scene.templates().Instantiate<AdvertOverlay>(AdvertOverlay::kTemplatePath, target);
            OnTop(overlay.node());
            overlay.Play(finish);
        });
    });
    store.SetConfirm([&scene, where](const std::string& productId, std::function<void(bool)> done) {
        Engine::MainThreadQueue::Main().Post([&scene, where, productId, done = std::move(done)] {
            Engine::Node* target = where.get();
            // With nowhere to ask, the purchase counts as declined.
            if (target == nullptr) return done(false);
            auto& confirm = scene.templates().Instantiate<PurchaseConfirm>(PurchaseConfirm::kTemplatePath, target);
            OnTop(confirm.node());
            confirm.Ask(productId, done);
        });
    });
}

}  // namespace Game
