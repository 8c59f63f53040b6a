/** @file RewardsFixture.h The controller's grants and level-ups over the sample content, the presentation
 * fixture, a seeded random source and captured backend records. */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameContext.h"
#include "game/Rewards.h"
#include "game/Upgrades.h"
#include "game/views/UpgradeTrendPopup.h"
#include "messenger/ViewsFixture.h"
#include "platform/core/Random.h"
#include "store/views/BuyMissingObjectsPopup.h"
#include "store/views/OpenSafePopup.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Box.h"
#include "ui/rewards/RewardsPresenter.h"

namespace RewardsTest {

// Tests call Begin first: the constructor registers view templates, while rewards and upgrades
// stay null until Begin builds them. The services handed over there are lambdas that write into
// the counters and lists at the bottom, so a test drives a controller and then reads those
// members.
class RewardsFixture : public MessengerTest::ViewsFixture {
protected:
    RewardsFixture() {
        UI::RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
        UI::RegisterSafeViews(scene.templates(), popupManager->PrefabsManager);
        UI::RegisterBuyMissingObjectsPopup(scene.templates(), popupManager->PrefabsManager);
        UI::RegisterUpgradeTrendPopup(scene.templates(), popupManager->PrefabsManager);
    }

    /** A new game of the sample content with 100 hard currency and 100 martinis, the services bound. */
    void Begin(const std::function<void(Data::ContentFiles&)>& edit = {}) {
        Open(edit);
        state->hardCurrency = 100;
        state->martinis = 100;
        // The balances go into *state before the move, since *state is moved-from afterwards. The
        // managers below are set up on *context._state, the object Game() returns; binding them to
        // *state would leave them on a different object from the one the tests read.
        context._state = std::move(*state);
        stateManager.Setup(*context._state, content->AllQuests(), quests, *content, [] {});
        engine->Setup(content->AllChats(), content->AllChatItems(), content->Season(), *context._state, *content,
                      stateManager, content->GetAllGirls(true, false), content->GetAllTrends(true, false),
                      content->ChatSettings(), &network, [] {}, [] {}, {});
        context._seasons = content->Seasons();
        context._currentSeason = content->Seasons().front();
        context._chatSettings = content->ChatSettings();
        context.StateManager = &stateManager;
        context.DataManager = content.get();
        context.MessengerManager = engine.get();
        context.NetworkAPI = &network;
        context.SoundsManager = sounds;

        Game::RewardsServices services;
        services.popups = popupManager;
        // Reads the member at each call, so AddPresenter may run after Begin; until then the
        // controller gets null.
        services.presenter = [this] { return presenter; };
        // The advert ends inside this call, with the outcome advertWatched holds at that moment,
        // so a test can check the result right after ProcessChest.
        services.showSafeAdvert = [this](const std::string& placement, std::function<void(bool)> done) {
            placements.push_back(placement);
            done(advertWatched);
        };
        services.displayBuyHardsPopup = [this] { ++shopOpened; };
        services.saveState = [this] { ++saves; };
        services.updateTrends = [this] { ++refreshes; };
        rewards = std::make_unique<Game::Rewards>(context, scheduler, services);

        Game::UpgradesServices upgradeServices;
        upgradeServices.popups = popupManager;
        // Shares shopOpened with the reward services, as updateTrends shares refreshes, so these
        // counts do not tell which controller asked.
        upgradeServices.displayBuyHardsPopup = [this] { ++shopOpened; };
        upgradeServices.updateTrends = [this] { ++refreshes; };
        // This callback and the next two append to one list, which lets a test check their order,
        // as in "home", "scroll 201", "x2 on 201".
        upgradeServices.openHome = [this] { navigation.push_back("home"); };
        upgradeServices.scrollToTrend = [this](int id) { navigation.push_back("scroll " + std::to_string(id)); };
        upgradeServices.showIncomeMultiplier = [this](int id, const Data::BigInt& multiplier) {
            navigation.push_back("x" + Data::ToString(multiplier) + " on " + std::to_string(id));
        };
        upgradeServices.isTutorialMessageOpen = [this] { return tutorialOpen; };
        upgradeServices.isAutomateTrendPopupOpen = [this] { return automateOpen; };
        upgrades = std::make_unique<Game::Upgrades>(context, scheduler, upgradeServices);
    }

    // Needs Begin to have run, because it dereferences the state moved in there.
    Data::GameState& Game() { return *context._state; }
    // Runs 30 frames before reading so that records waiting on the scheduler can go out. A call
    // therefore moves the scheduler on, and records of earlier steps stay in the result.
    std::vector<nlohmann::json> Records(const std::string& name) {
        scheduler.RunFrames(30);
        return http.RecordsNamed(name);
    }
    /** The flying rewards of the main screen, two of each kind prepared. */
    void AddPresenter() {
        presenter = &scene.templates().Instantiate<UI::RewardsPresenter>(UI::RewardPaths::kPresenter, canvas);
        presenter->MoneyPosition = &Box(*canvas).AddChild("Money").At(UI::Anchor::TopLeft, {100, 100}).node();
        presenter->Populate();
        Frames(1);
    }
    using Box = UI::Box;

    // Keeps draws made through the installed random source the same from run to run, which matters
    // where a group has several candidates.
    Engine::ScopedRandom random{20261229};
    MessengerTest::RecordingHttp http;
    // Built from scheduler and http, so http has to be declared above it.
    Network::NetworkAPI network{scheduler, http, [] {
                                    Network::NetworkAPI::Options options;
                                    options.serverUrl = "http://127.0.0.1:9/api/v1/";
                                    options.clientVersion = "1.0";
                                    return options;
                                }()};
    // Declared before the two controllers built on it, so it is destroyed after them.
    Game::GameContext context;
    std::unique_ptr<Game::Rewards> rewards;
    std::unique_ptr<Game::Upgrades> upgrades;
    UI::RewardsPresenter* presenter = nullptr;
    bool advertWatched = true;
    bool tutorialOpen = false;
    bool automateOpen = false;
    int shopOpened = 0;
    int saves = 0;
    int refreshes = 0;
    std::vector<std::string> placements;
    std::vector<std::string> navigation;
};

}  // namespace RewardsTest
