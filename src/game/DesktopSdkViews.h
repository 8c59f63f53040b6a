// The desktop's faces of the advert and in-app store stand-ins: a short "video" and a purchase confirmation.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/InAppStoreSdk.h"
#include "ui/kit/View.h"

namespace Engine {
class Node;
class Scene;
class TemplateRegistry;
}  // namespace Engine

namespace Game {

/// A full-screen stand-in for an advert: it counts `kSeconds` down, then grants the reward; Close ends it at
/// any time (without the reward before the count is over). It answers once, then goes.
class AdvertOverlay final : public UI::View {
public:
    static constexpr const char* kTemplatePath = "Sdk/AdvertOverlay";
    static constexpr std::string_view kCountdown = "Panel/Countdown";
    static constexpr std::string_view kClose = "Panel/Close";
    static constexpr float kSeconds = 3;

    void Play(std::function<void(Engine::AdMediationSdk::Show)> finish);
    bool Rewarded() const { return _rewarded; }

    static void Register(Engine::TemplateRegistry& templates);

protected:
    void Update() override;
    void Redraw() override;

private:
    void Finish();

    std::function<void(Engine::AdMediationSdk::Show)> _finish;
    float _left = kSeconds;
    int _shownSeconds = -1;
    bool _rewarded = false;
};

/// The store's purchase question: the product and its price, Buy or Cancel. Answers once, then goes.
class PurchaseConfirm final : public UI::View {
public:
    static constexpr const char* kTemplatePath = "Sdk/PurchaseConfirm";
    static constexpr std::string_view kProduct = "Panel/Product";
    static constexpr std::string_view kBuy = "Panel/Buy";
    static constexpr std::string_view kCancel = "Panel/Cancel";

    void Ask(const std::string& productId, std::function<void(bool)> done);

    static void Register(Engine::TemplateRegistry& templates);

private:
    void Answer(bool yes);
    std::function<void(bool)> _done;
};

/// Hands the stand-ins' shows and purchases to these views on `scene`'s canvas `parent` (the desktop).
/// Both SDKs and the scene must outlive the hook; the views die with the scene.
void UseDesktopSdkViews(Engine::Scene& scene, Engine::Node& parent, Engine::AdMediationSdk& ads,
                        Engine::InAppStoreSdk& store);

}  // namespace Game
