// The controller's messenger actions against a scripted advert, the popup stack and the records they send.
#include "game/MessengerActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/GameContext.h"
#include "messenger/ViewsFixture.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/ChatPopup.h"
#include "messenger/views/EnergyViews.h"

namespace MessengerTest {
namespace {

class MessengerActionsTest : public ViewsFixture {
protected:
    /** The sample content's new game with 100 hard currency, its chats refreshed, and the actions bound. */
    void Begin(bool newChatSystem = true, const std::function<void(Data::ContentFiles&)>& edit = {}) {
        // The chat system flag is set before the caller's edit runs, so an edit can still override
        // it.
        Open([&](Data::ContentFiles& files) {
            files.chatSettings.NewChatSystem = newChatSystem;
            if (edit) edit(files);
        });
        state->hardCurrency = 100;
        // Player moves a game in only when the context holds none. Tests that call Begin in a loop
        // rely on this reset; without it the second round would go on with the state of the first.
        context._state.reset();
        context._chatSettings = content->ChatSettings();
        context.StateManager = &stateManager;
        context.DataManager = content.get();
        context.MessengerManager = engine.get();
        context.NetworkAPI = &network;
        Game::MessengerActionsServices services;
        services.popups = popupManager;
        services.placement = [](Game::MessengerAdvert kind) {
            return std::string(kind == Game::MessengerAdvert::FreeEnergy       ? "freeEnergy_group_a"
                               : kind == Game::MessengerAdvert::FreeMemorySlot ? "freeMemorySlot_group_a"
                                                                               : "doubleChatRewards_group_a");
        };
        // The advert ends inside the call, with the value advertWatched has at that moment. A test
        // can therefore change the flag between two purchases and get a different outcome for
        // each.
        services.showRewardedAd = [this](Game::MessengerAdvert, std::function<void(bool)> done) {
            ++adverts;
            done(advertWatched);
        };
        services.displayBuyHardsPopup = [this] { ++shopOpened; };
        // The list is kept for the checks and the purchase counts as made at once, so whatever the
        // action does on success has run by the time it returns.
        services.buyMissingObjects = [this](std::vector<std::pair<int, Data::BigInt>> objects, std::function<void()> onBuy) {
            missingObjects = std::move(objects);
            onBuy();
        };
        services.processChatChest = [this](const Data::Chest& chest, Engine::Node*) { chestsOpened.push_back(chest.Id); };
        services.setGiftsPosition = [this](Engine::Node* target) { giftsPosition = target; };
        services.selectChatTab = [this] { ++chatTabSelected; };
        actions = std::make_unique<Game::MessengerActions>(context, services);
    }
    /** The state lives in the context the actions read: move the fixture's game into it. */
    Data::GameState& Player() {
        // Later calls just return the same game. After the first one the fixture's own state is
        // moved from, so tests must work on the returned reference.
        if (!context._state) {
            context._state = std::move(*state);
            // Both managers are set up after the move, so that they get the game in the context
            // and not the emptied one. Otherwise the actions and the managers would work on
            // different games.
            stateManager.Setup(*context._state, content->AllQuests(), quests, *content, [] {});
            engine->Setup(content->AllChats(), content->AllChatItems(), content->Season(), *context._state, *content,
                          stateManager, content->GetAllGirls(true, false), content->GetAllTrends(true, false),
                          content->ChatSettings(), &network, [] {}, [] {}, {});
        }
        return *context._state;
    }
    std::vector<nlohmann::json> Records(const std::string& name) {
        // Sending goes through the scheduler, so 20 frames run before the list is read. Reading
        // takes nothing away: the same name can be asked for again and gives the earlier records
        // too, in the order they were sent.
        scheduler.RunFrames(20);
        return http.RecordsNamed(name);
    }
    const Data::EnergyOffer& EnergyOffer(int index) { return content->ChatSettings().EnergyOffers.at(static_cast<std::size_t>(index)); }

    // Declared before the network that is built on it, so it is constructed first and destroyed
    // last.
    RecordingHttp http;
    Network::NetworkAPI network{scheduler, http, [] {
                                    Network::NetworkAPI::Options options;
                                    options.serverUrl = "http://127.0.0.1:9/api/v1/";
                                    options.clientVersion = "1.0";
                                    return options;
                                }()};
    Game::GameContext context;
    // Declared after the context and the network it works with, so it is destroyed before them.
    std::unique_ptr<Game::MessengerActions> actions;
    bool advertWatched = true;
    int adverts = 0;
    int shopOpened = 0;
    std::vector<std::pair<int, Data::BigInt>> missingObjects;
    std::vector<int> chestsOpened;
    Engine::Node* giftsPosition = nullptr;
    int chatTabSelected = 0;
};

TEST_F(MessengerActionsTest, OpenMessengerPresentsItOnceAndOpensTheAskedGroup) {
    Begin();
    // Called for its effect: until the first Player call the context holds no game for the actions
    // to read.
    Data::GameState& game = Player();
    (void)game;
    // Some other popup has to be open beforehand, or the check that OpenMessenger dismisses the
    // rest would prove nothing.
    popupManager->PresentPopup(UI::PopupType::SensitiveContent, UI::SensitiveContentPopupInitialisingData({}, {}));
    actions->OpenMessenger("");
    UI::ChatPopup* popup = actions->OpenedMessenger();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(context._actualScreen, Game::MainScreenType::Chat);
    EXPECT_EQ(popupManager->FindOpen<UI::SensitiveContentPopup>(), nullptr);  // the others are dismissed first
    EXPECT_EQ(chatTabSelected, 1);
    EXPECT_EQ(giftsPosition, &popup->ItemsListButton().node());

    // Open already: only the screen changes, or the asked group opens in the same popup.
    context._actualScreen = Game::MainScreenType::Home;
    // The screen was set back to Home just above, so the return to Chat must come from this call.
    // The tab count staying at 1 shows that the full opening path did not run a second time.
    actions->OpenMessenger("");
    EXPECT_EQ(actions->OpenedMessenger(), popup);
    EXPECT_EQ(context._actualScreen, Game::MainScreenType::Chat);
    EXPECT_EQ(chatTabSelected, 1);
    const std::string other = popup->Tabs().back()->groupId();
    actions->OpenMessenger(other);
    EXPECT_EQ(actions->OpenedMessenger(), popup);
    EXPECT_EQ(actions->OpenedChatGroup(), std::optional<std::string>(other));

    // Gone: the gifts fly nowhere, and the next call presents a new one.
    popupManager->DismissAll();
    // Two frames let the dismissal finish before the checks. After it the gifts target must be
    // null again, since the button it pointed to belonged to the closed popup.
    Frames(2);
    EXPECT_EQ(actions->OpenedMessenger(), nullptr);
    EXPECT_EQ(giftsPosition, nullptr);
    EXPECT_EQ(actions->OpenedChatGroup(), std::nullopt);
    actions->OpenMessenger("");
    EXPECT_NE(actions->OpenedMessenger(), nullptr);
}

TEST_F(MessengerActionsTest, EnergyForHardCurrencyChargesGrantsLogsAndClosesTheOffers) {
    Begin();
    Data::GameState& game = Player();
    const int energy = game.MessengerState->Energy;
    actions->OpenBuyEnergyPopup();
    auto* popup = popupManager->FindOpen<UI::BuyEnergyPopup>();
    ASSERT_NE(popup, nullptr);
    // Pressing the card goes the whole way from button to action: 100 - 15 leaves 85, and the
    // popup closes by itself after the purchase.
    popup->Cards()[1]->BuyButton().Press();  // 10 energy for 15
    EXPECT_EQ(game.hardCurrency, 85);
    EXPECT_EQ(game.MessengerState->Energy, energy + 10);
    EXPECT_EQ(popupManager->FindOpen<UI::BuyEnergyPopup>(), nullptr);
    const auto spent = Records("spend_hard");
    ASSERT_EQ(spent.size(), 1U);
    EXPECT_EQ(spent[0]["data"]["source"], "buy_energy");
    EXPECT_EQ(spent[0]["data"]["rewardName"], "energy");
    EXPECT_EQ(spent[0]["data"]["quantity"], 10);
    // One purchase leaves two records, spend_hard for the currency and buy_energy for the offer.
    // The is_free flag tells this purchase from one paid with an advert.
    const auto bought = Records("buy_energy");
    ASSERT_EQ(bought.size(), 1U);
    EXPECT_EQ(bought[0]["data"]["is_free"], false);
    EXPECT_EQ(bought[0]["data"]["s_hard"], 15);
}

TEST_F(MessengerActionsTest, ShortOfHardCurrencyOpensTheShopAndChargesNothing) {
    Begin();
    Data::GameState& game = Player();
    // 10 is below all three prices tried here, 15 for the energy, 20 for the slots and 25 for the
    // photo, so each call must end in the shop and the count reaches 3.
    game.hardCurrency = 10;
    const int energy = game.MessengerState->Energy;
    actions->BuyEnergyOffer(EnergyOffer(1));
    // When the currency falls short the outcome callback must not run at all, not even with false.
    // This differs from an unwatched advert, which does report false.
    actions->BuyMemorySlots(content->ChatSettings().MemorySlotsOffers[1], [](bool) { ADD_FAILURE(); });
    actions->BuyPhoto(*std::find_if(content->AllPhotos().begin(), content->AllPhotos().end(),
                                    [](const Data::Photo& p) { return p.Price == 25; }));
    EXPECT_EQ(shopOpened, 3);
    EXPECT_EQ(game.hardCurrency, 10);
    EXPECT_EQ(game.MessengerState->Energy, energy);
    EXPECT_TRUE(Records("spend_hard").empty());
}

TEST_F(MessengerActionsTest, EnergyForAnAdvertKeepsOneCooldownPerOfferAndNothingWhenNotWatched) {
    Begin();
    Data::GameState& game = Player();
    const int energy = game.MessengerState->Energy;
    actions->BuyEnergyOffer(EnergyOffer(0));
    ASSERT_TRUE(game.MessengerState->EnergyAdsCache);
    ASSERT_EQ(game.MessengerState->EnergyAdsCache->size(), 1U);
    const Data::DateTime first = game.MessengerState->EnergyAdsCache->front().OfferBoughtDate;
    // Time has to pass between the two purchases, or the second date could not be greater than the
    // first. The second purchase must replace the date in the existing entry and not add another
    // one.
    clock->Advance(60);
    actions->BuyEnergyOffer(EnergyOffer(0));
    ASSERT_EQ(game.MessengerState->EnergyAdsCache->size(), 1U);
    EXPECT_GT(game.MessengerState->EnergyAdsCache->front().OfferBoughtDate, first);
    // Two watched adverts give 5 energy each, hence 10 in all, and the hard currency stays at 100.
    EXPECT_EQ(game.MessengerState->Energy, energy + 10);
    EXPECT_EQ(game.hardCurrency, 100);

    advertWatched = false;
    actions->BuyEnergyOffer(EnergyOffer(0));
    EXPECT_EQ(game.MessengerState->Energy, energy + 10);
    // ad_start is sent for all three tries, before the outcome is known, while ad_finish follows
    // only the two adverts watched to the end. The third try must not leave a buy_energy record
    // either.
    EXPECT_EQ(Records("ad_start").size(), 3U);
    EXPECT_EQ(Records("ad_finish").size(), 2U);
    const auto bought = Records("buy_energy");
    ASSERT_EQ(bought.size(), 2U);
    EXPECT_EQ(bought[0]["data"]["is_free"], true);
    EXPECT_EQ(Records("ad_start")[0]["data"]["placement"], "freeEnergy_group_a");
}

TEST_F(MessengerActionsTest, APhotoIsBoughtOnceForItsPrice) {
    Begin();
    Data::GameState& game = Player();
    // Exactly the price, so this also checks that an equal balance is enough and does not open the
    // shop.
    game.hardCurrency = 25;
    Data::PhotoState locked;
    locked.PhotoId = 1302;
    locked.IsLocked = true;
    // The purchase unlocks an entry the player already has. The check on index 0 below counts on
    // the new game starting without photos.
    game.MessengerState->Photos.push_back(locked);
    const Data::Photo& photo = *std::find_if(content->AllPhotos().begin(), content->AllPhotos().end(),
                                             [](const Data::Photo& p) { return p.Id == 1302; });
    actions->BuyPhoto(photo);
    EXPECT_EQ(game.hardCurrency, 0);
    EXPECT_FALSE(game.MessengerState->Photos[0].IsLocked);
    // With 50 in hand a second charge would be affordable and would show as 25 left. An unchanged
    // balance thus proves that an unlocked photo is skipped, not that the money ran out.
    game.hardCurrency = 50;
    actions->BuyPhoto(photo);  // a second tap
    EXPECT_EQ(game.hardCurrency, 50);
    EXPECT_EQ(shopOpened, 0);
    EXPECT_EQ(Records("spend_hard").size(), 1U);
    const auto unlocked = Records("get_photo");
    ASSERT_EQ(unlocked.size(), 1U);
    EXPECT_EQ(unlocked[0]["data"]["price"], 25);
    EXPECT_EQ(Records("spend_hard")[0]["data"]["g_hard"], 25);
}

TEST_F(MessengerActionsTest, MemorySlotsByAdvertOrHardCurrencyReportTheirOutcome) {
    Begin(false);
    Data::GameState& game = Player();
    const int slots = game.MessengerState->MemorySlotsCount;
    std::vector<bool> outcomes;
    auto report = [&](bool done) { outcomes.push_back(done); };
    const auto& offers = content->ChatSettings().MemorySlotsOffers;
    actions->BuyMemorySlots(offers[1], report);  // 5 slots for 20
    advertWatched = false;
    actions->BuyMemorySlots(offers[0], report);
    advertWatched = true;
    actions->BuyMemorySlots(offers[0], report);
    // The unwatched advert in the middle still reports, with false, so the caller hears about each
    // of the three tries.
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false, true}));
    // 5 bought slots and 1 from the watched advert make 6. Only the first purchase costs anything,
    // so 100 - 20 leaves 80.
    EXPECT_EQ(game.MessengerState->MemorySlotsCount, slots + 6);
    EXPECT_EQ(game.hardCurrency, 80);
    ASSERT_TRUE(game.MessengerState->MemoryAdsCache);
    EXPECT_EQ(game.MessengerState->MemoryAdsCache->front().OfferCount, 1);
    const auto resized = Records("gallery_resize");
    // The refused advert changes nothing and so writes no resize record, which leaves two for
    // three tries.
    ASSERT_EQ(resized.size(), 2U);
    EXPECT_EQ(resized[0]["data"]["is_free"], false);
    EXPECT_EQ(resized[1]["data"]["is_free"], true);
    EXPECT_EQ(Records("spend_hard")[0]["data"]["source"], "photos_album");
}

TEST_F(MessengerActionsTest, MissingChatItemsArePricedByRarenessInTheRecords) {
    Begin();
    Player();
    actions->BuyMissingItems(101, 1003, {{1203, 2}}, {{1203, 2}, {1201, 1}});
    // The purchase gets both entries of the last argument, not the single one in the list before
    // it.
    ASSERT_EQ(missingObjects.size(), 2U);
    EXPECT_EQ(missingObjects[0], (std::pair<int, Data::BigInt>{1203, 2}));
    const auto gifts = Records("get_thread_gift");
    ASSERT_EQ(gifts.size(), 2U);
    // The amount is the count times the price for the rareness: 2 x 15 = 30 here, and 1 x 5 = 5
    // for the second item. Each item gets a record of its own.
    EXPECT_EQ(gifts[0]["data"]["s_hard"], 30);  // Rare, 15 each
    EXPECT_EQ(gifts[0]["data"]["gift_name"], "Teddy bear");
    EXPECT_EQ(gifts[1]["data"]["s_hard"], 5);
    EXPECT_EQ(gifts[1]["data"]["is_novice_event"], false);
}

TEST_F(MessengerActionsTest, ChatChestsAreDoubledForAnAdvertOnlyInTheOldSystem) {
    struct Case {
        const char* name;
        bool newSystem;
        const char* press;  // "" when no popup shows
        bool watched;
        // How many times chest 406 must reach processChatChest. A doubled chest is the same chest
        // processed twice, and an unwatched advert still leaves the player the single one.
        std::size_t opened;
    };
    const std::vector<Case> cases{
        {"new system opens at once", true, "", true, 1},
        {"collect", false, "collect", true, 1},
        {"double, watched", false, "double", true, 2},
        {"double, not watched", false, "double", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(c.newSystem);
        Player();
        // The fixture lives through all the cases, so what the previous one collected has to be
        // cleared.
        chestsOpened.clear();
        advertWatched = c.watched;
        actions->OpenChatChest(*content->Chest(406), nullptr);
        auto* popup = popupManager->FindOpen<UI::DoubleChatRewardsPopup>();
        if (std::string(c.press).empty()) {
            EXPECT_EQ(popup, nullptr);
        } else {
            ASSERT_NE(popup, nullptr);
            // The chest must wait for the player's answer; opening it along with the popup would
            // grant it before the choice is made.
            EXPECT_TRUE(chestsOpened.empty());
            (std::string(c.press) == "collect" ? popup->collectButton() : popup->doubleButton()).Press();
            EXPECT_EQ(popupManager->FindOpen<UI::DoubleChatRewardsPopup>(), nullptr);
        }
        // The parentheses matter: they build c.opened copies of 406, so 2 gives {406, 406}.
        EXPECT_EQ(chestsOpened, std::vector<int>(c.opened, 406));
        // A popup left open would be found by FindOpen in the next case.
        popupManager->DismissAll();
        Frames(1);
    }
}

TEST_F(MessengerActionsTest, TheShortOfEnergyActionFollowsTheChatSystem) {
    for (const bool newSystem : {true, false}) {
        Begin(newSystem);
        Player();
        actions->OpenEnergyOffers();
        // Exactly one of the two popups may open: GetEnergyPopup in the new system, BuyEnergyPopup
        // in the old. OpenBuyEnergyPopup, by contrast, shows the latter in the new system too when
        // it is called directly.
        EXPECT_EQ(popupManager->FindOpen<UI::GetEnergyPopup>() != nullptr, newSystem);
        EXPECT_EQ(popupManager->FindOpen<UI::BuyEnergyPopup>() != nullptr, !newSystem);
        popupManager->DismissAll();
        Frames(1);
    }
}

}  // namespace
}  // namespace MessengerTest
