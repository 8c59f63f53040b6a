// The root controller's main screen: its collaborator, the buttons of the wiring table and its pools.
#include "game/GameManager.h"
#include "game/GameTick.h"
#include "game/SeasonStart.h"
#include "game/StoreActions.h"
#include "game/TrendActions.h"
#include "game/views/TrendPopups.h"
#include "messenger/views/ChatPopup.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "progression/TutorialPopups.h"
#include "store/OffersService.h"
#include "store/StoreService.h"
#include "store/views/OffersBarView.h"
#include "ui/cards/CardsPull.h"
#include "ui/popups/PopupManager.h"
#include "ui/rewards/RewardsPresenter.h"
#include "ui/sound/SoundsManager.h"

namespace Game {

// Fills the screen's hooks, builds the screen, then installs bindings on the tick, the context and
// the season start. The game tick and season start must already exist, because both are
// dereferenced here. The hooks capture the controller and look services up when called, so the
// advert service or the shop may appear later without any rebinding.
void GameManager::CreateMainScreen() {
    MainScreenServices services;
    services.updateTrends = [this] { UpdateTrends(); };
    services.findAdapter = [this](int trendId) -> const TrendAdapter* { return _trendActions->Find(trendId); };
    // With no advert service the callback still gets false, so a caller waiting for the outcome
    // can go on. Only this branch tests the callback for being empty; otherwise it is handed to
    // the advert service as it came.
    services.showRewardedAd = [this](AdsType type, std::function<void(bool)> done) {
        if (AdsManager == nullptr) {
            Engine::Log::Info("No advert service: the advert is not shown");
            if (done) done(false);
            return;
        }
        AdsManager->Show(type, _playerGroup, std::move(done));
    };
    // Goes through the tick's binding, read at call time, which is why it can be set up here
    // before that binding is assigned below. It passes true for the new chat system, the current
    // time and 0 energy recovered. If nothing is bound, neither callback runs.
    services.presentEarnedMoney = [this](const Data::BigInt& earned, std::function<void()> onClose,
                                         std::function<void()> onDouble) {
        const auto& present = _gameTick->Services().presentEarnedMoney;
        if (!present) {
            Engine::Log::Warning("No earned-money popup to show the money earned away");
            return;
        }
        present(true, Data::DateTime::Now(), earned, 0, std::move(onClose), std::move(onDouble));
    };
    services.processChestReward = [this](const Data::ChestReward& reward, uint64_t count) {
        ProcessChestRewardVoid(reward, count, {}, nullptr);
    };
    services.upgradeGirl = [this](int girlId) { UpgradeGirlWithId(girlId); };
    services.upgradeTrend = [this](int trendId) { UpgradeTrend(trendId); };
    services.buyMemorySlots = [this](const Data::MemorySlotsOffer& offer, std::function<void(bool)> done) {
        BuyMemorySlots(offer, std::move(done));
    };
    services.buyPhoto = [this](const Data::Photo& photo) { BuyPhoto(photo); };
    services.startNextSeason = [this] { StartNextSeason(); };
    services.save = [this](bool forced) { SaveCurrentState(forced); };
    // The hooks are moved into the screen, so a hook assigned to the local after this point would
    // not reach it.
    _mainScreen = std::make_unique<MainScreen>(*this, _platform.settings, std::move(services));
    // The tick's time-away popups and the home screen's (which goes through the tick's binding) are the shop's.
    _gameTick->Services().presentEarnedMoney = [this](bool newChatSystem, const Data::DateTime& lastTime,
                                                      const Data::BigInt& earned, int energyRecovered,
                                                      std::function<void()> onClose, std::function<void()> onDouble) {
        // Fetched on each call rather than captured, because the store service can still be
        // missing when the screen is created.
        Managers::StoreService* store = _storeActions != nullptr ? _storeActions->Store() : nullptr;
        if (store == nullptr) {
            Engine::Log::Warning("The shop is not ready: the money earned away is not shown");
            return;
        }
        store->ShowEarnMoneyPopup(newChatSystem ? UI::PopupType::EarnedMoney2 : UI::PopupType::EarnedMoney, lastTime,
                                  earned, energyRecovered, std::move(onClose), std::move(onDouble));
    };
    // Routed through OpenStoreAt rather than straight to OpenStore, so a replacement set in
    // openStore also catches this request.
    OpenStoreGatcha = [this] { OpenStoreAt(StoreShortcut::Safes); };
    _seasonStart->Services().updateRewardsPresenter = [this] {
        UI::RewardsPresenter* presenter = RewardsPresenter.get();
        // The state manager can exist before it has a state, so IsBound is tested as well as the
        // pointer; until then the presenter is left as it is.
        if (presenter != nullptr && StateManager != nullptr && StateManager->IsBound()) presenter->UpdateState(*StateManager);
    };
}

// This and the forwards below need CreateMainScreen to have run, since they dereference the screen
// directly.
void GameManager::SelectTabButton(UI::SceneButton* button) { _mainScreen->SelectTabButton(button); }
void GameManager::OpenHome() { _mainScreen->OpenHome(); }
void GameManager::OpenGirlsList() { _mainScreen->OpenGirlsList(); }
void GameManager::OpenTrendsList() { _mainScreen->OpenTrendsList(); }
void GameManager::OpenPhotosAlbum() { _mainScreen->OpenPhotosAlbum(); }
// The state argument is not used: the screen's own UpdateBalance takes none, so passing a
// different state does not change what is shown.
void GameManager::UpdateBalance(const Data::GameState&) { _mainScreen->UpdateBalance(); }
void GameManager::ChangeFollowersBuyingMode() { _mainScreen->ChangeFollowersBuyingMode(); }

// A replacement in openStore takes over completely; otherwise the shortcut is mapped to a shop
// section. For example, wiring row 18 passes FreeSafe, which opens the shop at FreeGatcha. The
// switch has no default, so a new shortcut needs its own case or it opens nothing.
void GameManager::OpenStoreAt(StoreShortcut where) {
    if (openStore) {
        openStore(where);
        return;
    }
    switch (where) {
        case StoreShortcut::Top: OpenStore(); break;
        case StoreShortcut::TimeSkips: OpenStore(UI::StoreSectionType::SkipTime); break;
        case StoreShortcut::Martinis: OpenStore(UI::StoreSectionType::Martini); break;
        case StoreShortcut::Safes: OpenStore(UI::StoreSectionType::Gatcha); break;
        case StoreShortcut::FreeSafe: OpenStore(UI::StoreSectionType::FreeGatcha); break;
        case StoreShortcut::HardCurrency: OpenStore(UI::StoreSectionType::Hard); break;
    }
}

void GameManager::ShowBuyHards() {
    if (displayBuyHardsPopup) {
        displayBuyHardsPopup();
    } else {
        DisplayBuyHardsPopup();
    }
}

// Binds one wiring row per call; a number without a case, such as 3 or 10, does nothing. The
// actions reach the main screen only when clicked, so the screen has to exist by the first click,
// not at binding.
void GameManager::BindMainScreenButtons(int row) {
    const auto bind = [](UI::Ref<UI::SceneButton>& ref, std::function<void()> action) {
        if (UI::SceneButton* button = ref.get()) button->SetOnClick(std::move(action));
    };
    switch (row) {
        case 1: bind(followersBuyingModeButton, [this] { ChangeFollowersBuyingMode(); }); break;
        case 2:
            bind(HomeButton, [this] { OpenHome(); });
            // The home screen is the tab shown at start.
            if (UI::SceneButton* home = HomeButton.get()) home->SetInteractable(false);
            break;
        case 4: bind(GirlsListButton, [this] { OpenGirlsList(); }); break;
        case 5: bind(TrendsListButton, [this] { OpenTrendsList(); }); break;
        case 6: bind(ShopButton, [this] { OpenStoreAt(StoreShortcut::Top); }); break;
        case 7: bind(ChatButton, [this] { OpenMessenger(""); }); break;
        case 8: bind(PhotosListButton, [this] { OpenPhotosAlbum(); }); break;
        case 9: bind(EndSeasonButton, [this] { StartNextSeason(); }); break;
        case 11: {
            bind(SettingsButton, [this] { _mainScreen->OnSettingsButton(); });
            Engine::Node* menu = debugMenu.get();
            // The settings button is already bound by now, so a scene without the developer menu
            // loses only the panel's buttons.
            if (menu == nullptr) break;
            // The developer panel's buttons act only where the developer setting lets the panel show.
            const std::pair<const char*, std::function<void()>> actions[] = {
                {"Panel/DoubleHard", [this] { _mainScreen->IncreaseHardDebug(); }},
                {"Panel/ClearEvents", [this] { _mainScreen->ClearAllEventsDebug(); }},
                {"Panel/EndEvent", [this] { _mainScreen->EndCurrentEventDebug(); }},
                {"Panel/NextSeason", [this] { _mainScreen->EndCurrentContractDebug(); }},
                {"Panel/Minus10Hours", [this] { _mainScreen->Minus10HoursToNextEvent(); }},
                {"Panel/Settings", [this] {
                     _mainScreen->ToggleDebugMenu();
                     _mainScreen->OpenSettings(false, {});
                 }},
            };
            for (const auto& [path, action] : actions) {
                Engine::Node* node = menu->Find(path);
                auto* button = node != nullptr ? node->GetComponent<UI::SceneButton>() : nullptr;
                if (button == nullptr) continue;
                // The action is copied into the handler because the table is local and gone by the
                // time of a click. The setting is read at each click, so changing it takes effect
                // without binding again.
                button->SetOnClick([this, action = action] {
                    if (_mainScreen->DebugMenuEnabled()) action();
                });
            }
            break;
        }
        case 15: bind(AddDollarsButton, [this] { OpenStoreAt(StoreShortcut::TimeSkips); }); break;
        case 16: bind(AddHardsButton, [this] { ShowBuyHards(); }); break;
        case 17: bind(AddMartinisButton, [this] { OpenStoreAt(StoreShortcut::Martinis); }); break;
        case 18: bind(GatchaButton, [this] { OpenStoreAt(StoreShortcut::FreeSafe); }); break;
        case 19: bind(SaleOfferButton, [this] { OpenStoreAt(StoreShortcut::HardCurrency); }); break;
        case 20: bind(EventRatingButton, [this] { OpenRating(); }); break;
        default: break;
    }
}

// The notifications node is read once, here, while the callbacks query the popup stack at each
// call. A parent that appears later therefore needs a fresh host.
UI::MessengerBannersHost GameManager::MessengerBannersHost() {
    UI::MessengerBannersHost host;
    host.notifications = NotificationsTransform.get();
    // Without a parent the host goes back with its callbacks unset, so callers must check
    // notifications first.
    if (host.notifications == nullptr) return host;
    host.isChatScreen = [this] { return _actualScreen == MainScreenType::Chat; };
    // Gives none when there is no popup stack or no open chat popup; otherwise it passes on the
    // popup's own group value.
    host.openedChatGroup = [this]() -> std::optional<std::string> {
        auto* chat = PopupManager != nullptr ? PopupManager->FindOpen<UI::ChatPopup>() : nullptr;
        return chat != nullptr ? chat->OpenedChatGroupId : std::nullopt;
    };
    host.automateTrendPopupOpen = [this] {
        return PopupManager != nullptr && PopupManager->FindOpen<UI::AutomateTrendPopup>() != nullptr;
    };
    host.tutorialPopupOpen = [this] {
        return PopupManager != nullptr && (PopupManager->FindOpen<UI::TutorialMessageView>() != nullptr ||
                                           PopupManager->FindOpen<UI::TutorialHighlighterPopup>() != nullptr ||
                                           PopupManager->FindOpen<UI::TutorialQuestHighlighterPopup>() != nullptr);
    };
    host.topOffset = [] { return 0.0f; };
    host.openMessenger = [this](const std::string& groupId) { OpenMessenger(groupId); };
    host.playFx = [this](const std::string& name) {
        if (SoundsManager != nullptr) SoundsManager->PlayFX(name);
    };
    return host;
}

// Each of the three parts is skipped on its own when its view is absent, so a partial scene still
// gets the rest.
void GameManager::PrepareMainScreenPools() {
    if (UI::CardsPull* pool = CardsPull.get()) {
        // The factories are assigned before Populate so that they are in place when the pool
        // fills.
        pool->factories = ViewFactories;
        pool->Populate();
        // Hands over a pointer to the girls list, or null when there is no content store.
        pool->Setup(DataManager != nullptr ? &DataManager->GetAllGirls(true, false) : nullptr);
    }
    Engine::Node* bar = OffersBar.get();
    // The context's OffersBar node is the outer one; the view sits on its child of the same name.
    Engine::Node* strip = bar != nullptr ? bar->FindChild("OffersBar") : nullptr;
    auto* offers = strip != nullptr ? strip->GetComponent<UI::OffersBarView>() : nullptr;
    // Bind takes the state and content by reference, so all the services must exist; if one is
    // missing the bar stays unbound.
    if (offers != nullptr && OffersService != nullptr && StateManager != nullptr && DataManager != nullptr) {
        offers->Bind(OffersService->offersBar(), *StateManager, *DataManager);
    }
    if (UI::RewardsPresenter* presenter = RewardsPresenter.get()) {
        // Setup comes before Populate here, the reverse of the card pool above.
        presenter->Setup(DataManager);
        presenter->Populate();
    }
}

}  // namespace Game
