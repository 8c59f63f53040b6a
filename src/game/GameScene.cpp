// The controller's scene: canvas, popup stack and loading screen, and the seams start-up sees them through.
#include "game/GameScene.h"

#include <utility>

#include "game/views/ListPopups.h"
#include "messenger/views/MessengerViews.h"
#include "game/views/UpgradeTrendPopup.h"
#include "platform/scene/Canvas.h"
#include "progression/ProgressionViews.h"
#include "store/views/OfferPopups.h"
#include "store/views/OffersBarView.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "progression/StartSeasonView.h"
#include "store/views/BuyMissingObjectsPopup.h"
#include "store/views/OpenSafePopup.h"
#include "store/views/StorePopups.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Box.h"
#include "ui/kit/Design.h"
#include "ui/kit/Label.h"
#include "ui/kit/ScrollList.h"
#include "ui/popups/DownloadDataPopup.h"
#include "ui/popups/PopupType.h"
#include "ui/popups/SimpleYesNoPopup.h"
#include "ui/popups/WaitingPopup.h"

namespace Game {

namespace {
constexpr int kConsentSortingOrder = 999999;
constexpr int kUpdateAppSortingOrder = 9999;

void Stretch(Engine::RectTransform& area) {
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.sizeDelta = {0, 0};
}
}  // namespace

PopupStackSeams::PopupStackSeams(UI::PopupManager& popups, Engine::Node* popupParent)
    : _popups(&popups), _parent(popupParent) {}

void PopupStackSeams::PresentWaiting(const std::string& subtitleText, std::function<void()> onClose) {
    if (auto* popups = _popups.get()) {
        popups->PresentPopup(UI::PopupType::Waiting, UI::WaitingPopupInitialisingData(std::move(onClose), subtitleText));
    }
}

void PopupStackSeams::DismissTop() {
    if (auto* popups = _popups.get()) popups->DismissTop();
}

uint64_t PopupStackSeams::PresentConsent(std::function<void()> onYes) {
    auto* popups = _popups.get();
    if (popups == nullptr) return 0;
    UI::BasePopupView* popup = popups->PresentPopup(
        UI::PopupType::AcceptGDPR, UI::SimpleYesNoPopupInitialisingData(std::move(onYes)), _parent.get(),
        kConsentSortingOrder);
    if (popup == nullptr) return 0;
    _kept[++_next] = popup;
    return _next;
}

void PopupStackSeams::DismissConsent(uint64_t id) {
    const auto found = _kept.find(id);
    if (found == _kept.end()) return;
    UI::BasePopupView* popup = found->second.get();
    _kept.erase(found);
    if (auto* popups = _popups.get(); popups != nullptr && popup != nullptr) popups->DismissSpecific(popup, false);
}

void PopupStackSeams::PresentUpdateApp(std::function<void()> onYes) {
    auto* popups = _popups.get();
    if (popups == nullptr) return;
    UI::BasePopupView* popup =
        popups->PresentPopup(UI::PopupType::UpdateApp, UI::SimpleYesNoPopupInitialisingData(std::move(onYes)));
    if (popup == nullptr) return;
    auto& canvas = popup->node().GetOrAddComponent<Engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayerName = "Overlay";
    canvas.sortingOrder = kUpdateAppSortingOrder;
}

void PopupStackSeams::PresentRetry(const std::string& text, std::function<void()> onRetry) {
    auto* popups = _popups.get();
    if (popups == nullptr) return;
    popups->PresentPopup(UI::PopupType::DownloadData,
                         UI::DownloadDataPopupInitialisingData(text, [this, onRetry = std::move(onRetry)] {
                             DismissTop();
                             if (onRetry) onRetry();
                         }));
}

LoadingScreenSeam::LoadingScreenSeam(UI::LoadingScreen& screen, PopupStackSeams& popups,
                                     std::function<std::string(std::string_view)> localize)
    : _screen(&screen), _popups(popups), _localize(std::move(localize)) {}

void LoadingScreenSeam::Show() {
    if (auto* screen = _screen.get()) screen->node().SetActive(true);
}

void LoadingScreenSeam::Hide() {
    if (auto* screen = _screen.get()) screen->node().SetActive(false);
}

void LoadingScreenSeam::SetProgress(float progress) {
    if (auto* screen = _screen.get()) screen->SetProgress(progress);
}

void LoadingScreenSeam::SetLoadingText(const std::string& text) {
    if (auto* screen = _screen.get()) screen->SetLoadingText(text);
}

void LoadingScreenSeam::SetWaitTitleHidden(bool isHidden) {
    if (auto* screen = _screen.get()) screen->SetWaitTitleHidden(isHidden);
}

void LoadingScreenSeam::SetBackground(const Engine::Sprite* sprite) {
    if (auto* screen = _screen.get(); screen != nullptr && sprite != nullptr) screen->SetLoadingScreen(sprite);
}

void LoadingScreenSeam::ShowRetry(std::function<void()> onRetry) {
    const std::string text = _localize ? _localize("content_download_failed") : "content_download_failed";
    _popups.PresentRetry(text, std::move(onRetry));
}

GameScene GameScene::Build(Engine::Scene& scene) {
    GameScene built;
    Engine::Node& canvas = UI::CreateScreenCanvas(scene, "Canvas");
    built.canvas = &canvas;
    built.controller = &scene.CreateNode("GameManager");
    // Children draw in order: the main screen joins first, then the loading screen, then the popups, whose
    // own canvases sort above it (the consent and retry popups show over the loading screen).
    built.mainScreen = &scene.CreateNode("Main", &canvas);
    Stretch(built.mainScreen.get()->transform());
    Engine::Node& popupsNode = scene.CreateNode("Popups", &canvas);
    auto& popups = popupsNode.AddComponent<UI::PopupManager>();
    Stretch(popups.rectTransform());
    UI::RegisterViewTemplates(scene.templates(), popups.PrefabsManager);
    UI::RegisterMessengerViews(scene.templates(), popups.PrefabsManager);
    UI::RegisterProgressionViews(scene.templates(), popups.PrefabsManager);
    UI::RegisterOfferPopups(scene.templates(), popups.PrefabsManager);
    UI::RegisterOffersBar(scene.templates());
    UI::RegisterSafeViews(scene.templates(), popups.PrefabsManager);
    UI::RegisterBuyMissingObjectsPopup(scene.templates(), popups.PrefabsManager);
    UI::RegisterUpgradeTrendPopup(scene.templates(), popups.PrefabsManager);
    UI::RegisterListPopups(scene.templates(), popups.PrefabsManager);
    UI::RegisterStorePopups(scene.templates(), popups.PrefabsManager);
    built.popups = &popups;
    return built;
}

void GameScene::AddLoadingScreen(Engine::Scene& scene) {
    auto& loading = scene.templates().Instantiate<UI::LoadingScreen>(UI::ViewPaths::kLoadingScreen, canvas.get());
    loading.node().SetSiblingIndex(1);
    loadingScreen = &loading;
}

void GameScene::AddHomeScreen(GameContext& context, std::function<void()> onBuyingMode) {
    Engine::Node* main = mainScreen.get();
    if (main == nullptr) return;
    UI::Box home = UI::Box(*main).AddChild("Home");
    home.Fill();
    home.Image(UI::Theme::kBackground);
    UI::Box top = home.AddChild("TopBar");
    top.Top(170, 0, 0);
    top.Image(UI::Theme::kPanelHeader);
    UI::Box dollars = top.AddChild("Dollars");
    dollars.At(UI::Anchor::Left, {90, 90}, {40, 0});
    dollars.Image(UI::Theme::kPrimary);
    dollars.AddChild("Sign").Fill().Text("$", UI::Theme::kButtonText);
    UI::Box count = top.AddChild("DollarsCount");
    count.At(UI::Anchor::Left, {420, 90}, {150, 0});
    UI::Label& countLabel = count.Text("0", UI::Theme::kOnDark);
    UI::Box hards = top.AddChild("HardCount");
    hards.At(UI::Anchor::Left, {200, 90}, {580, 0});
    UI::Label& hardLabel = hards.Text("0", UI::Theme::kOnDark);
    UI::Box mode = top.AddChild("BuyingMode");
    mode.At(UI::Anchor::Right, {220, 100}, {30, 0});
    UI::SceneButton& modeButton = mode.Button("", UI::ButtonStyle::Secondary);
    modeButton.SetOnClick([onBuyingMode = std::move(onBuyingMode)] {
        if (onBuyingMode) onBuyingMode();
    });
    UI::Box list = home.AddChild("Trends");
    list.Fill(Engine::Border{0, 0, 0, 180});
    UI::ScrollList& scroll = list.ScrollList(UI::ScrollList::Axis::Vertical, 24, Engine::Padding{40, 40, 20, 40});
    context.content = &scroll.content();
    context.DollarsPosition = &dollars.node();
    context.dollarsCountText = &countLabel;
    context.hardCurrencyCountTitle = &hardLabel;
    context.followersBuyingModeButton = &modeButton;
    context.followersBuyingModeButtonText = mode.node().FindChild("Label")->GetComponent<UI::Label>();
}

void GameScene::AddSeasonIntro(Engine::Scene& scene, GameContext& context) {
    Engine::Node* main = mainScreen.get();
    if (main == nullptr) return;
    auto& intro = scene.templates().Instantiate<UI::StartSeasonView>(UI::StartSeasonView::kTemplate, main);
    intro.node().SetActive(false);
    context.StartSeasonView = &intro.node();
}

}  // namespace Game
