/** @file ControllerBindingsTest.cpp What the controller binds of its subsystems' hooks, through the real
 * controller: the tutorial's view of the reward and "go on" popups, the purchase lock and the purchase reports,
 * and the safe's backdrop during an event. */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>
#include <memory>
#include <thread>

#include "SeasonFixture.h"
#include "backend/PurchaseManager.h"
#include "game/EventActions.h"
#include "game/SeasonStart.h"
#include "messenger/views/EnergyViews.h"
#include "model/content/Chest.h"
#include "model/content/Event.h"
#include "platform/sdk/InAppStoreSdk.h"
#include "platform/core/Promise.h"
#include "progression/EventViews.h"
#include "progression/TutorialManager.h"
#include "progression/TutorialPopups.h"
#include "store/views/OpenSafePopup.h"
#include "store/views/StorePopups.h"
#include "ui/bundles/BundleCache.h"
#include "ui/bundles/BundleFile.h"
#include "ui/bundles/BundlesManager.h"
#include "ui/popups/RewardPopup.h"
#include "ui/unit/BundleFixture.h"
#include "ui/widgets/SmallWidgets.h"

namespace {

using SeasonTest::SeasonFixture;

// ---------------------------------------------------------------- tutorial

class TutorialBindingTest : public SeasonFixture {
protected:
    // Clears the tutorial and the popups after the season has started, then lets a second pass, so
    // that a message found later comes from the step a test plays and not from the start of the
    // season.
    void SetUp() override {
        StartNewSeason();
        manager->TutorialManager->Clear();
        Popups().DismissAll();
        scheduler.RunFor(1);
    }
    // Null while no tutorial message is open, which is how the tests tell a held-back message from
    // a shown one.
    UI::TutorialMessageView* Message() const {
        return gameScene.popups.get()->FindOpen<UI::TutorialMessageView>();
    }
    // Opens a reward of five martinis on the controller's own lists and state. The callback
    // dismisses the top popup, so pressing the claim button closes the reward just as a claim in
    // the game would.
    void PresentReward() {
        Data::OfferReward martinis;
        martinis.Type = Data::ObjectType::Martini;
        martinis.Amount = 5;
        Popups().PresentPopup(UI::PopupType::Reward,
                              UI::RewardPopupInitialisingData(martinis, 5, [this] { Popups().DismissTop(); },
                                                              manager->_allGirls, manager->_allTrends,
                                                              manager->_allChatItems, &*manager->_state, data.get(),
                                                              manager->StateManager));
    }
    /** The first message step of the first season's tutorial, played again. */
    void PlayFirstMessageStep() {
        // The caches are dropped before the step's own quest id and status are fed back in, so
        // that progress recorded there does not hold the step back.
        const Data::TutorialStep& step = manager->_tutorialSteps.front();
        manager->_state->tutorialCaches.reset();
        manager->TutorialManager->ProcessQuest(step.QuestId, step.QuestStatus);
    }
};

TEST_F(TutorialBindingTest, AMessageWaitsWhileARewardPopupIsOpen) {
    PresentReward();
    ASSERT_NE(Popups().FindOpen<UI::RewardPopup>(), nullptr);
    // The step is triggered while the reward is already open. Three seconds then give a message
    // ample time to appear, so its absence means that it is waiting and not merely slow.
    PlayFirstMessageStep();
    scheduler.RunFor(3);
    EXPECT_EQ(Message(), nullptr) << "the reward popup is never covered";

    // The step is not played again after the claim: the message that shows up is the one that was
    // held back.
    Popups().FindOpen<UI::RewardPopup>()->Get<UI::SceneButton>(UI::RewardPopup::kClaim).Press();
    scheduler.RunFor(3);
    EXPECT_NE(Message(), nullptr) << "shown once the reward is claimed";
}

// The opposite of the reward case: this popup does not hold the message back but is itself closed
// by it. The wait is the same three seconds.
TEST_F(TutorialBindingTest, AMessageClosesTheContinueConversationOffer) {
    Popups().PresentPopup(UI::PopupType::ContinueConversation, UI::ContinueConversationPopupData(10, {}, {}));
    scheduler.RunFrames(2);
    ASSERT_NE(Popups().FindOpen<UI::ContinueConversationPopup>(), nullptr);
    PlayFirstMessageStep();
    scheduler.RunFor(3);
    ASSERT_NE(Message(), nullptr) << "no reward popup: nothing to wait for";
    EXPECT_EQ(Popups().FindOpen<UI::ContinueConversationPopup>(), nullptr);
}

// ---------------------------------------------------------------- purchases

class PurchaseBindingTest : public SeasonFixture {
protected:
    PurchaseBindingTest() : SeasonFixture(true) {}
    // The order matters: the price is edited before UseContent, the purchase manager is ready and
    // bound before the packs popup opens, and the first pack's button and product id are kept
    // last. A failed ASSERT here makes GoogleTest skip the test body, so no test runs with a null
    // button.
    void SetUp() override {
        files.store.HardOffers.front().BasePrice = "1.99";  // a price the purchase reads as a number
        UseContent();
        manager->TutorialManager = nullptr;  // its messages would take the taps
        StartNewSeason();
        purchases =
            std::make_unique<Services::PurchaseManager>(store, manager->_storeSettings.GetAllInAppProducts());
        scheduler.RunFrames(1);  // the store's initialisation answers through the main-thread queue
        ASSERT_TRUE(purchases->IsInitialized());
        manager->PurchaseManager = purchases.get();
        manager->DisplayBuyHardsPopup();
        scheduler.RunFor(1);
        auto* packs = Popups().FindOpen<UI::BuyHardsPopup>();
        ASSERT_NE(packs, nullptr);
        ASSERT_FALSE(packs->Cells().empty());
        buy = &packs->Cells().front()->Get<UI::SceneButton>(UI::HardOfferView::kBuy);
        productId = manager->_storeSettings.HardOffers.front().ProductId;
    }
    // The controller holds a plain pointer to the purchase manager. This fixture's members are
    // destroyed before those of its base, so the pointer is cleared while its target still exists.
    void TearDown() override { manager->PurchaseManager = nullptr; }

    /** A real tap: whatever is on top at the button's place receives it. */
    void TapBuy() {
        scene.input().ClickNode(buy->node());
        scheduler.RunFrames(1);
    }
    // A lock screen that does not exist yet counts as unlocked. The check covers the parents too,
    // so a lock under a hidden parent does not count as covering the screen.
    bool Locked() const {
        Engine::Node* lock = manager->lockScreenView.get();
        return lock != nullptr && lock->activeInHierarchy();
    }
    // Polls in real time, because running the scheduler does not hurry an SDK that gets ready on
    // its own. 500 polls of 2 ms give it about a second before the assertion fails.
    void WaitForSocialSdk() {
        for (int i = 0; i < 500 && !social.IsInitialized(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(social.IsInitialized());
    }

    // Declared before purchases, which is built on it, so that it is destroyed after it.
    Engine::InAppStoreSdk store{Engine::MainThreadQueue::Main()};
    std::unique_ptr<Services::PurchaseManager> purchases;
    // Not owned: it points into the first cell of the packs popup and is valid only while that
    // popup stays open.
    UI::SceneButton* buy = nullptr;
    std::string productId;
};

TEST_F(PurchaseBindingTest, TheLockCoversAPendingPurchaseAndGoesWithItsAnswer) {
    ASSERT_FALSE(Locked());
    // Taken once before both rounds, so the final check covers the paid and the declined purchase
    // together.
    const Data::BigInt hards = manager->_state->hardCurrency;
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success ? "paid" : "declined");
        // Hold keeps the purchase pending until ReleaseHeld, which gives the test time to look at
        // the lock and to tap a second time.
        store.QueueAnswers({Engine::InAppStoreSdk::Answer::Hold});
        TapBuy();
        ASSERT_TRUE(Locked());
        EXPECT_EQ(manager->lockScreenView.get()->GetComponent<UI::LockScreenView>()->Get<UI::Label>(
                      UI::LockScreenView::kLoaderText).text(),
                  manager->LocalizationManager->Get("processing_purchase"));
        TapBuy();
        EXPECT_EQ(store.HeldCount(), 1u) << "the second tap lands on the lock";
        EXPECT_EQ(purchases->WaitingCount(), 1u);

        // Index 0 is the one held purchase. Its answer travels through the main-thread queue, so
        // frames must run before the lock can go.
        store.ReleaseHeld(0, success);
        scheduler.RunFrames(2);
        EXPECT_FALSE(Locked());
        EXPECT_EQ(purchases->WaitingCount(), 0u);
        // Taps go to whatever is on top, so a reward left open would take the next round's tap in
        // place of the buy button. A declined round opens none, hence the condition.
        if (Popups().FindOpen<UI::RewardPopup>() != nullptr) {
            Popups().DismissTop();  // the pack's reward, back to the packs
            scheduler.RunFor(1);
        }
    }
    // With a balance of 10 and a pack of 50, the two rounds must end at 60: 110 would mean that
    // the declined one paid too.
    EXPECT_EQ(manager->_state->hardCurrency, hards + manager->_storeSettings.HardOffers.front().Count)
        << "one pack for the paid purchase, none for the declined one";
}

TEST_F(PurchaseBindingTest, APaidPurchaseIsReportedToTheSocialAnalyticsAndAttributionSdks) {
    WaitForSocialSdk();
    store.SetPrice(productId, "1.99 EUR");
    // One queued answer serves one purchase: the first tap uses up this failure, and the second
    // tap, with nothing queued, is paid.
    store.QueueAnswers({Engine::InAppStoreSdk::Answer::Fail});
    TapBuy();
    EXPECT_TRUE(social.Purchases().empty()) << "nothing for a declined purchase";
    EXPECT_TRUE(attribution.InAppEvents().empty());

    TapBuy();
    const std::vector<Engine::SocialSdk::Purchase> logged = social.Purchases();
    ASSERT_EQ(logged.size(), 1u);
    const Engine::SocialSdk::Purchase& paid = logged.front();
    // The social report is in dollars and carries 70% of the price, 1.99 * 0.7 = 1.393, while the
    // two reports below carry the full store price. The float comparison allows for rounding in
    // the product.
    EXPECT_EQ(paid.currency, "USD");
    EXPECT_FLOAT_EQ(paid.amount, 1.99f * 0.7f);
    EXPECT_EQ(paid.parameters, (std::map<std::string, std::string>{{"product", productId}}));

    // Looked up by name, since the list can hold other events recorded along the way.
    const auto succeeded = std::find_if(analytics.begin(), analytics.end(),
                                        [](const auto& event) { return event.first == "payment_succeed"; });
    ASSERT_NE(succeeded, analytics.end());
    EXPECT_EQ(succeeded->second["inapp_id"], productId);
    // The store's text "1.99 EUR" arrives split into a currency and a number.
    EXPECT_EQ(succeeded->second["currency"], "EUR");
    EXPECT_EQ(succeeded->second["price"], "1.99");

    const auto sent = attribution.InAppEvents();
    ASSERT_EQ(sent.size(), 1u);
    const auto& [name, values] = sent.front();
    EXPECT_EQ(name, "af_purchase");
    // Compared as a list of pairs, so the order of the values is checked as well as their content.
    EXPECT_EQ(values, (std::vector<std::pair<std::string, std::string>>{
                          {"af_currency", "EUR"}, {"af_revenue", "1.99"}, {"af_quantity", "1"},
                          {"af_content_id", productId}}));
}

// ---------------------------------------------------------------- safes

class SafeBackdropTest : public SeasonFixture {
protected:
    SafeBackdropTest() : cache(folder / "Bundles") {}
    // The shared pointer does not own the manager. This body runs before the members are
    // destroyed, so the pointer never outlives bundles and the next test starts without one.
    ~SafeBackdropTest() override { Services::BundlesManager::SharedInstance = nullptr; }

    /** The event's main bundle with its gacha backdrop, loaded. */
    void LoadEventBundle(const Data::Event& event) {
        Services::BundlesManager::Config config{"http://bundles.test/{0}/{1}", "1.0", folder / "streaming"};
        bundles = std::make_unique<Services::BundlesManager>(
            scheduler, http, cache, Services::AssetDecoder(scene.textures(), scene.audio()), config);
        Services::BundleWriter writer(event.MainBundle.value_or(""));
        // The picture is stored under its full asset path, while the test later asks for it by the
        // bare background name, so the lookup has to match the two.
        writer.Add("Assets/Bundles/" + event.GachaBackground, Services::AssetType::Picture,
                   Services::TestSupport::TinyPng(16, 16));
        // The bundle is built in memory, parsed and put straight into the manager, so no download
        // has to be answered.
        bundles->CacheBundle(std::make_shared<Services::AssetBundle>(
            Services::BundleFile::Parse(writer.Build()), Services::AssetDecoder(scene.textures(), scene.audio())));
        // The fixture hands the manager to the game code through this pointer and in no other way.
        Services::BundlesManager::SharedInstance = bundles.get();
    }
    // Takes the first chest that shows its rewards window and needs no advert, so that opening it
    // leads straight to the popup. Throws if the content has none, which GoogleTest reports as a
    // failure.
    const Data::Chest& WindowedChest() const {
        for (const Data::Chest& chest : manager->_allChests)
            if (chest.ShowRewardsWindow && !chest.WatchAdToGet) return chest;
        throw std::logic_error("no safe with a reward window");
    }
    // Opens a safe, notes its backdrop and closes everything again, so that the next call finds a
    // fresh popup. Null when no popup opened. The sprite is meant for comparison by address, as
    // the popup is gone by then.
    const Engine::Sprite* OpenedBackdrop() {
        manager->ProcessChest(WindowedChest(), 0, {}, false, nullptr, false);
        scheduler.RunFrames(1);
        auto* safe = Popups().FindOpen<UI::OpenSafePopup>();
        if (safe == nullptr) return nullptr;
        const Engine::Sprite* sprite = safe->Get<Engine::Image>(UI::OpenSafePopup::kBackground).sprite;
        Popups().DismissAll();
        scheduler.RunFor(1);
        return sprite;
    }

    Services::BundleCache cache;
    std::unique_ptr<Services::BundlesManager> bundles;
};

TEST_F(SafeBackdropTest, ASafeOpenedInAnEventShowsTheEventsBackdrop) {
    manager->TutorialManager = nullptr;
    StartNewSeason();
    const Data::Event& event = manager->_events->front();
    ASSERT_FALSE(event.GachaBackground.empty());
    ASSERT_TRUE(event.MainBundle);
    LoadEventBundle(event);
    // Taken with the event's bundle already loaded but before the switch, so a difference
    // afterwards comes from being in the event and not from the picture having become available.
    const Engine::Sprite* seasonBackdrop = OpenedBackdrop();

    auto& button = scene.templates().Instantiate<UI::SwitchToEventButton>(UI::SwitchToEventButton::kTemplate,
                                                                          gameScene.mainScreen.get());
    manager->switchModesButton = &button.node();
    Engine::Promise<void> loaded;
    // The loader returns a copy of the promise. Resolving the outer one settles that copy too, so
    // the test decides when the load ends.
    manager->Events().SetLoadBundles([loaded](std::vector<std::string>) { return loaded; });
    manager->Events().Events().RequestSwitch(event);
    loaded.Resolve();
    scheduler.RunFrames(1);
    ASSERT_TRUE(manager->StateManager->inEvent);
    // Fetched from the same manager the popup draws from, so equal pointers mean the same loaded
    // picture.
    const Engine::Sprite* expected =
        bundles->GetAsset<Engine::Sprite>(event.MainBundle.value_or(""), event.GachaBackground);
    ASSERT_NE(expected, nullptr);
    EXPECT_NE(seasonBackdrop, expected) << "outside the event the popup keeps its own";
    EXPECT_EQ(OpenedBackdrop(), expected);
}

}  // namespace
