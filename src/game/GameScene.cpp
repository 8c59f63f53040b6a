// The controller's scene: canvas, popup stack and loading screen, and the seams start-up sees them through.
#include "game/GameScene.h"

#include <utility>

#include "game/views/ListPopups.h"
#include "game/views/MainScreenView.h"
#include "ui/cards/CardsPull.h"
#include "ui/rewards/RewardsPresenter.h"
#include "messenger/views/MessengerViews.h"
#include "game/views/UpgradeTrendPopup.h"
#include "platform/scene/Canvas.h"
#include "progression/EndSeasonView.h"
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
// Wraps live UI objects behind the narrow interfaces that start-up and the advert service call,
// and assembles the node tree those objects live in. PopupStackSeams turns plain requests into
// typed popups on the shared PopupManager, and LoadingScreenSeam forwards to the loading screen
// but sends its retry prompt through PopupStackSeams. GameScene::Build must run first, because it
// makes the canvas, the main node and the popup stack and registers the view templates. The Add
// methods then hang the loading screen, home screen and season views on those nodes, and the last
// two write what they build into GameContext.
constexpr int kConsentSortingOrder = 999999;
// Lower than the consent order, so when both popups are up the consent popup sorts above the
// update prompt.
constexpr int kUpdateAppSortingOrder = 9999;

// Anchors at opposite corners with a zero size delta make the area take its parent's full size:
// under a 1080 by 1920 parent it is 1080 by 1920, and it follows the parent when that is resized.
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
    // Removes whatever is on top of the stack, not a particular popup, so a caller has to know
    // that its own popup is the topmost one.
    if (auto* popups = _popups.get()) popups->DismissTop();
}

// Returns a handle for DismissConsent, or 0 when no popup was shown. A caller can therefore treat
// 0 as "nothing to dismiss".
uint64_t PopupStackSeams::PresentConsent(std::function<void()> onYes) {
    auto* popups = _popups.get();
    if (popups == nullptr) return 0;
    UI::BasePopupView* popup = popups->PresentPopup(
        UI::PopupType::AcceptGDPR, UI::SimpleYesNoPopupInitialisingData(std::move(onYes)), _parent.get(),
        kConsentSortingOrder);
    if (popup == nullptr) return 0;
    // The counter is raised before use, so the first consent gets 1, the second 2, and 0 stays
    // free to mean failure. Handles are not reused after a dismissal. The map holds a checked
    // reference, so a popup closed by other means reads back as null instead of dangling.
    _kept[++_next] = popup;
    return _next;
}

// Closes one consent popup wherever it sits in the stack. An unknown handle, 0, or one already
// dismissed finds no entry and does nothing, so repeated calls are harmless.
void PopupStackSeams::DismissConsent(uint64_t id) {
    const auto found = _kept.find(id);
    if (found == _kept.end()) return;
    // The pointer is taken out before the erase, which destroys the reference it is read from. It
    // is null when the popup has already gone, and then only the map entry is dropped.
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
    // This popup gets its sorting after it is created, whereas PresentConsent passes an order to
    // PresentPopup. An existing canvas on the node is reused rather than doubled.
    auto& canvas = popup->node().GetOrAddComponent<Engine::Canvas>();
    // Lets the popup's nested canvas use its own layer and order; without the override it would
    // sort with its parent canvas and the two values below would have no effect.
    canvas.overrideSorting = true;
    canvas.sortingLayerName = "Overlay";
    canvas.sortingOrder = kUpdateAppSortingOrder;
}

// The callback handed to the popup captures this object, so the seams must outlive a retry popup
// that is still open.
void PopupStackSeams::PresentRetry(const std::string& text, std::function<void()> onRetry) {
    auto* popups = _popups.get();
    if (popups == nullptr) return;
    popups->PresentPopup(UI::PopupType::DownloadData,
                         UI::DownloadDataPopupInitialisingData(text, [this, onRetry = std::move(onRetry)] {
                             // The popup goes first because `onRetry` may itself present another
                             // one, for instance when the new attempt fails at once. Dismissing
                             // afterwards would then take away that new popup and leave this one
                             // standing.
                             DismissTop();
                             if (onRetry) onRetry();
                         }));
}

// The screen is held by a checked reference, but `popups` is kept as a plain reference and must
// outlive this object.
LoadingScreenSeam::LoadingScreenSeam(UI::LoadingScreen& screen, PopupStackSeams& popups,
                                     std::function<std::string(std::string_view)> localize)
    : _screen(&screen), _popups(popups), _localize(std::move(localize)) {}

// Showing and hiding only switch the node's active flag. The screen is neither created nor
// destroyed here, and the calls do nothing once it is gone.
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
    // A null sprite is ignored, so the screen keeps the background it already has.
    if (auto* screen = _screen.get(); screen != nullptr && sprite != nullptr) screen->SetLoadingScreen(sprite);
}

void LoadingScreenSeam::ShowRetry(std::function<void()> onRetry) {
    // Without a localiser the key itself becomes the popup's text, so the prompt still appears.
    const std::string text = _localize ? _localize("content_download_failed") : "content_download_failed";
    // Does not touch `_screen`: the prompt can be shown even when the loading screen has been
    // destroyed.
    _popups.PresentRetry(text, std::move(onRetry));
}

GameScene GameScene::Build(Engine::Scene& scene) {
    GameScene built;
    Engine::Node& canvas = UI::CreateScreenCanvas(scene, "Canvas");
    built.canvas = &canvas;
    // Created without a parent, so the controller's object stands beside the canvas rather than
    // under it.
    built.controller = &scene.CreateNode("GameManager");
    // Children draw in order: the main screen joins first, then the loading screen, then the popups, whose
    // own canvases sort above it (the consent and retry popups show over the loading screen).
    built.mainScreen = &scene.CreateNode("Main", &canvas);
    Stretch(built.mainScreen.get()->transform());
    Engine::Node& popupsNode = scene.CreateNode("Popups", &canvas);
    auto& popups = popupsNode.AddComponent<UI::PopupManager>();
    Stretch(popups.rectTransform());
    // The registrations fill the scene's templates and the popup manager's prefabs before anything
    // is presented or instantiated. A new popup view needs its registration in this block too.
    UI::RegisterViewTemplates(scene.templates(), popups.PrefabsManager);
    UI::RegisterMessengerViews(scene.templates(), popups.PrefabsManager);
    UI::RegisterProgressionViews(scene.templates(), popups.PrefabsManager);
    UI::RegisterOfferPopups(scene.templates(), popups.PrefabsManager);
    // Takes no PrefabsManager, unlike its neighbours: the bar is not presented as a popup, and
    // AddHomeScreen instantiates it directly from the scene's templates.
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
    // Build leaves Main at index 0 and Popups at 1, and the new screen joins after them. Moving it
    // to 1 pushes Popups to 2, which gives the order Main, loading, Popups. Another canvas child
    // added earlier in Build would change the index needed here.
    loading.node().SetSiblingIndex(1);
    loadingScreen = &loading;
}

// Finds each widget by its path in the built view and stores it in `context`, so that the
// controller never searches the tree itself. Does nothing if Build's main node no longer exists.
void GameScene::AddHomeScreen(GameContext& context, std::function<void()> onBuyingMode) {
    Engine::Node* main = mainScreen.get();
    if (main == nullptr) return;
    UI::MainScreenView& view = UI::MainScreenView::Build(*main);
    using V = UI::MainScreenView;
    const auto button = [&view](std::string_view path) { return &view.Get<UI::SceneButton>(path); };
    const auto label = [&view](std::string_view path) { return &view.Get<UI::Label>(path); };
    const auto image = [&view](std::string_view path) { return &view.Get<Engine::Image>(path); };
    context.topBar = &view.GetNode(V::kTopBar);
    context.content = &view.Get<UI::ScrollList>(V::kTrendList).content();
    context.DollarsPosition = &view.GetNode(V::kDollarsIcon);
    context.currencyIcon = image(V::kDollarsIcon);
    // Keeps the sprite the icon was built with, read before other code can swap it, so the normal
    // currency picture can be restored later. The soft currency icon is treated the same way.
    context.defaultCurrencyIcon = image(V::kDollarsIcon)->sprite;
    context.softIcon = image(V::kMartinisIcon);
    context.defaultSoftIcon = image(V::kMartinisIcon)->sprite;
    context.dollarsCountText = label(V::kDollarsCount);
    context.martiniCountTitle = label(V::kMartinisCount);
    context.hardCurrencyCountTitle = label(V::kHardsCount);
    context.AddDollarsButton = button(V::kAddDollars);
    context.AddMartinisButton = button(V::kAddMartinis);
    context.AddHardsButton = button(V::kAddHards);
    context.followersBuyingModeButton = button(V::kBuyingMode);
    context.followersBuyingModeButtonText = label(V::kBuyingModeText);
    context.switchModesButton = &view.GetNode(V::kSwitchModes);
    context.SettingsButton = button(V::kSettings);
    context.GatchaButton = button(V::kGatcha);
    context.SaleOfferButton = button(V::kSale);
    context.SaleOfferTitle = label(V::kSaleTitle);
    context.SaleOfferTimer = label(V::kSaleTimer);
    context.userIdTitle = label(V::kUserId);
    context.comingSoonTitle = label(V::kComingSoon);
    context.EndSeasonButton = button(V::kEndSeason);
    Engine::Node& offersBar = view.GetNode(V::kOffersBar);
    offersBar.scene().templates().Instantiate(UI::kOffersBarTemplate, &offersBar);
    // The context receives the host node, not the bar instantiated under it.
    context.OffersBar = &offersBar;
    context.BasePopupsTransform = &view.GetNode(V::kWindows);
    context.NotificationsTransform = &view.GetNode(V::kNotifications);
    context.ShopButton = button(V::kShopTab);
    context.TrendsListButton = button(V::kTrendsTab);
    context.GirlsListButton = button(V::kGirlsTab);
    context.HomeButton = button(V::kHomeTab);
    context.ChatButton = button(V::kChatTab);
    context.PhotosListButton = button(V::kPhotosTab);
    context.EventRatingButton = button(V::kRatingTab);
    context.girlsUpgradeIndicator = image(V::kGirlsIndicator);
    context.trendsUpgradeIndicator = image(V::kTrendsIndicator);
    context.chatsIndicator = image(V::kChatIndicator);
    context.lockedSprite = view.lockedSprite;
    context.unlockedSprite = view.unlockedSprite;
    context.debugMenu = &view.GetNode(V::kDebugMenu);
    // The flying rewards and the girl cards' pool live with the screen, under both bars.
    Engine::Node& rewards = view.GetNode(V::kRewards);
    auto& presenter = rewards.scene().templates().Instantiate<UI::RewardsPresenter>(UI::RewardPaths::kPresenter, &rewards);
    // The targets are the same nodes the player sees in the top bar and tab bar, so each flying
    // reward has a visible icon or tab to end at.
    presenter.MoneyPosition = &view.GetNode(V::kDollarsIcon);
    presenter.MartiniPosition = &view.GetNode(V::kMartinisIcon);
    presenter.HardPosition = &view.GetNode(V::kHardsIcon);
    presenter.GirlsPosition = &view.GetNode(V::kGirlsTab);
    presenter.TrendsPosition = &view.GetNode(V::kTrendsTab);
    presenter.ChatPosition = &view.GetNode(V::kChatTab);
    context.RewardsPresenter = &presenter;
    context.CardsPull = &UI::Box(rewards).AddChild("CardsPool").Fill().Add<UI::CardsPull>();
    // The controller's wiring binds the switch at its initialisation; a caller may bind it sooner.
    if (onBuyingMode) button(V::kBuyingMode)->SetOnClick(std::move(onBuyingMode));
}

// Both views are created under the main node as later children, so calling this after
// AddHomeScreen places them over the home views. The context gets their nodes, which are switched
// on when a season starts or ends.
void GameScene::AddSeasonIntro(Engine::Scene& scene, GameContext& context) {
    Engine::Node* main = mainScreen.get();
    if (main == nullptr) return;
    auto& intro = scene.templates().Instantiate<UI::StartSeasonView>(UI::StartSeasonView::kTemplate, main);
    intro.node().SetActive(false);
    context.StartSeasonView = &intro.node();
    auto& end = scene.templates().Instantiate<UI::EndSeasonView>(UI::EndSeasonView::kTemplate, main);
    end.node().SetActive(false);
    context.EndSeasonView = &end.node();
}

}  // namespace Game
