// The offer popups and the offers bar view: every template builds, texts and reward cards per variant, and
// their named buttons answer through the records.
#include <gtest/gtest.h>

#include "OffersFixture.h"
#include "store/OfferGrants.h"
#include "store/views/OfferActions.h"
#include "store/views/OfferPopups.h"
#include "store/views/OffersBarView.h"
#include "ui/kit/Label.h"
#include "ui/unit/UiFixture.h"

namespace {

using namespace OffersTest;
using Managers::GirlOfferType;
using Managers::OfferBadgeKind;

// The UI scene comes from the base class, so the offers world is a member here and not a second
// base. The popups get their callbacks through the records, and those only raise the two counters:
// a press changes nothing in the world.
class OfferViewsTest : public UI::TestSupport::UiFixture {
protected:
    // Templates are registered before any test presents a popup, since popups and the bar are
    // instantiated from them.
    OfferViewsTest() {
        UI::RegisterOfferPopups(scene.templates(), popupManager->PrefabsManager);
        UI::RegisterOffersBar(scene.templates());
        world.Start();
    }

    // Gives null both when nothing was presented and when the popup is of another class, so one
    // null check in a test covers both.
    template <class P, class D>
    P* Present(UI::PopupType type, const D& record) {
        return dynamic_cast<P*>(popupManager->PresentPopup(type, record));
    }
    UI::GirlOfferPopupInitialisingData GirlRecord(GirlOfferType type) {
        UI::GirlOfferPopupInitialisingData record;
        record.StateManager = &world.stateManager;
        record.DataManager = world.content.get();
        record.Type = type;
        // The season offer is filled in whatever the type is; the type decides which offer the
        // popup shows, so the new-girl and automate tests also show that it is ignored there.
        if (const auto* offer = world.content->StoreSettings().SeasonGirlOffer(901))
            record.GirlOffer = *offer;
        // The price text contains the product id, so a buy label reveals which store offer the
        // popup looked up.
        record.PurchaseManager = [](const std::string& id) { return "$ " + id; };
        record.OnBuy = [this] { ++bought; };
        record.OnClose = [this] { ++closed; };
        return record;
    }

    OffersWorld world;
    int bought = 0;
    int closed = 0;
};

// A build that only logs a problem would otherwise go unnoticed, so the log is captured from
// before the first template and any warning or error in it fails the test.
TEST_F(OfferViewsTest, EveryTemplateBuildsWithKnownTexts) {
    Engine::LogCapture log;
    for (const char* path :
         {UI::OfferPopupTemplates::kGirlOffer, UI::OfferPopupTemplates::kTrendOffer,
          UI::OfferPopupTemplates::kChainOffer, UI::OfferPopupTemplates::kAdvOffer, UI::kOffersBarTemplate}) {
        SCOPED_TRACE(path);
        Engine::Node& built = scene.templates().Instantiate(path, canvas);
        // One frame lets the new nodes run before they are destroyed, so that what they log while
        // running is caught too.
        Frames(1);
        built.Destroy();
    }
    for (const auto& line : log.Snapshot()) {
        EXPECT_TRUE(line.level != Engine::LogLevel::Error && line.level != Engine::LogLevel::Warning)
            << line.text;
    }
}

TEST_F(OfferViewsTest, NewGirlOfferShowsTheEpicTitleAndItsRewardsAndAnswersThroughItsButtons) {
    world.Store().GirlToBuyOffer = 3;
    auto* popup = Present<UI::GirlOfferPopup>(UI::PopupType::GirlOffer, GirlRecord(GirlOfferType::NewGirl));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TextOf(UI::GirlOfferPopup::kTitle), texts.Get("offer_new_epic_girl_title"));
    EXPECT_EQ(popup->TextOf(UI::GirlOfferPopup::kNewGirlTitle), texts.Get("offer_new_epic_girl_title"));
    EXPECT_EQ(popup->TextOf(std::string(UI::GirlOfferPopup::kBuy) + "/Label"), "$ girl.epic");
    // The cards list only the extras; the girl herself is shown by the popup and is not among
    // them, whereas the grant counts her as a reward of her own.
    EXPECT_EQ(popup->RewardCards(), (std::vector<std::string>{"Martini 0 x100", "Hard 0 x50"}));
    EXPECT_TRUE(popup->GetNode(UI::GirlOfferPopup::kEventBadge).activeSelf()) << "no event yet";
    EXPECT_FALSE(popup->GetNode(UI::GirlOfferPopup::kAutomateTitle).activeSelf());
    popup->buyButton()->Press();
    popup->closeButton()->Press();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(closed, 1);

    // The badge depends on the list of ended events. It is read when a popup is presented, so a
    // second popup is needed to see the change.
    world.state.endedEvents = std::vector<int>{kEventId};
    popup = Present<UI::GirlOfferPopup>(UI::PopupType::GirlOffer, GirlRecord(GirlOfferType::NewGirl));
    EXPECT_FALSE(popup->GetNode(UI::GirlOfferPopup::kEventBadge).activeSelf()) << "an event has ended";
}

// Store offer 35 is found through the event, so its product id on the buy label shows that the
// popup looks in the event's store while an event is on.
TEST_F(OfferViewsTest, AutomateOfferShowsTheStoreOfferOfTheEventsStore) {
    world.EnterEvent();
    // The last value, 4, is chosen low: the x label shows it unchanged, while the martini card
    // shows 10.
    world.Store().AutomateOffer = Data::AutomateOffer{35, 5, 2, 4};
    auto* popup = Present<UI::GirlOfferPopup>(UI::PopupType::GirlOffer, GirlRecord(GirlOfferType::Automate));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TextOf(std::string(UI::GirlOfferPopup::kBuy) + "/Label"), "$ event.automate");
    EXPECT_EQ(popup->TextOf(UI::GirlOfferPopup::kXValue), "x4");
    EXPECT_EQ(popup->TextOf(UI::GirlOfferPopup::kCardCounter), "x2");
    EXPECT_EQ(popup->RewardCards(), std::vector<std::string>{"Martini 0 x10"}) << "at least the minimum";
}

TEST_F(OfferViewsTest, TrendOfferAsAGirlOfferAndAsATrendOffer) {
    UI::TrendOfferInitialisingData record;
    record.StateManager = &world.stateManager;
    record.DataManager = world.content.get();
    record.Offer = world.content->StoreSettings().TrendOffers.front();
    // A girl is put first because the two popups treat her differently. The girl popup moves her
    // five cards to its counter and leaves only the dollars as a card; the trend popup shows both
    // rewards as cards.
    record.Offer.Rewards = {Item(Data::ObjectType::Girl, 1, 5), Item(Data::ObjectType::Dollars, 0, 1000)};
    record.OnBuy = [this] { ++bought; };
    auto* asGirl = Present<UI::GirlOfferPopup>(UI::PopupType::GirlOffer, record);
    ASSERT_NE(asGirl, nullptr);
    EXPECT_EQ(asGirl->TextOf(UI::GirlOfferPopup::kCardCounter), "x5");
    EXPECT_EQ(asGirl->RewardCards(), std::vector<std::string>{"Dollars 0 x1000"});
    EXPECT_TRUE(asGirl->GetNode(UI::GirlOfferPopup::kSimpleTitle).activeSelf());
    auto* asTrend = Present<UI::TrendOfferPopup>(UI::PopupType::TrendOffer, record);
    ASSERT_NE(asTrend, nullptr);
    EXPECT_EQ(asTrend->RewardCards(), (std::vector<std::string>{"Girl 1 x5", "Dollars 0 x1000"}));
    asTrend->buyButton()->Press();
    // Only the trend popup's button was pressed, so one press means one call although both popups
    // share the record.
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(popupManager->popups().size(), 2u) << "popups presented one after another stack";
}

TEST_F(OfferViewsTest, AdvertAndChainOffers) {
    int claimed = 0;
    UI::AdvOfferPopupInitialisingData advert;
    // The same record is presented twice with different rewards, so only the reward can account
    // for the difference in cards.
    advert.DataManager = world.content.get();
    advert.StateManager = &world.stateManager;
    advert.Offer = Data::AdvOffer{21, 3600, Item(Data::ObjectType::Chest, 403, 1)};
    advert.OnClaim = [&] { ++claimed; };
    auto* chest = Present<UI::AdvOfferPopup>(UI::PopupType::AdvOffer, advert);
    EXPECT_EQ(chest->RewardCards(), std::vector<std::string>{"Chest 403 x1"});
    chest->claimButton()->Press();
    EXPECT_EQ(claimed, 1);
    advert.Offer.Reward = Item(Data::ObjectType::Energy, 0, 5);
    // An energy reward still gets its popup but has no reward card, unlike the chest above.
    EXPECT_TRUE(Present<UI::AdvOfferPopup>(UI::PopupType::AdvOffer, advert)->RewardCards().empty());

    UI::ChainOfferPopupData chain;
    chain.Offer = world.content->StoreSettings().ChainOffers.front();
    chain.DataManager = world.content.get();
    chain.StateManager = &world.stateManager;
    chain.OnBuy = [this] { ++bought; };
    auto* popup = Present<UI::ChainOfferPopup>(UI::PopupType::BuyChainOffer, chain);
    EXPECT_EQ(popup->RewardCards(), std::vector<std::string>{"Hard 0 x80"});
    popup->buyButton()->Press();
    EXPECT_EQ(bought, 1);
}

TEST_F(OfferViewsTest, OffersBarViewDrawsTheModelsBadgesAndCountsDown) {
    Managers::OffersBar bar;
    std::vector<std::string> taps;
    Managers::OfferCallbacks callbacks;
    callbacks.showAdvOfferPopup = [&](const Data::AdvOffer& offer) {
        taps.push_back(std::to_string(offer.Id));
    };
    Engine::Node& node = scene.templates().Instantiate(UI::kOffersBarTemplate, canvas);
    auto& view = *node.GetComponent<UI::OffersBarView>();
    // The view is bound while the bar is still empty, so the badges found later must come from the
    // Setup that follows.
    view.Bind(bar, world.stateManager, *world.content);
    world.Store().GirlToBuyOffer = 4;
    world.Store().AdvOffer = Data::AdvOfferState{22, Data::DateTime::Now(), false};
    bar.Setup(*world.content, world.stateManager, callbacks, false);
    // The badges are looked up after a frame, once the view has had a chance to draw the model.
    Frames(1);
    ASSERT_NE(view.Badge(OfferBadgeKind::NewGirl), nullptr);
    ASSERT_NE(view.Badge(OfferBadgeKind::Adv), nullptr);
    // No chain offer was started, so the view has no node for it and answers null.
    EXPECT_EQ(view.Badge(OfferBadgeKind::Chain), nullptr);
    // The tap goes through the model's badge to the callback given to Setup, which receives the
    // whole advert offer.
    EXPECT_TRUE(view.Tap(OfferBadgeKind::Adv));
    EXPECT_EQ(taps, std::vector<std::string>{"22"});
    world.clock->Advance(600);
    RunFor(0.1);  // 1199.9 s left: whole seconds shown
    auto* title =
        view.Badge(OfferBadgeKind::Adv)->FindChild(UI::OffersBarView::kTitle)->GetComponent<UI::Label>();
    // Advert offer 22 runs for 1800 s. After 600 s on the clock and 0.1 s of frames the rest is
    // cut down to 1199 s, which is 19 min 59 s; rounding up would show 20m 00s.
    EXPECT_EQ(title->text(), "19m 59s");

    // With the advert gone from the state, the rebuild has to remove its badge and keep the
    // new-girl one.
    world.Store().AdvOffer.reset();
    bar.Setup(*world.content, world.stateManager, callbacks, true);
    Frames(1);
    EXPECT_EQ(view.Badge(OfferBadgeKind::Adv), nullptr);
    EXPECT_NE(view.Badge(OfferBadgeKind::NewGirl), nullptr);
}

}  // namespace

namespace {

using namespace OffersTest;

// Joins the real popup manager, actions and grants, but the grants talk to the journal. A
// dismissal by the actions therefore closes a real popup, while one by the grants only leaves a
// line in the journal.
class OfferActionsTest : public UI::TestSupport::UiFixture {
protected:
    OfferActionsTest() {
        UI::RegisterOfferPopups(scene.templates(), popupManager->PrefabsManager);
        world.Start();
        grantsService = std::make_unique<Managers::OfferGrants>(
            Managers::OfferGrants::Services{world.stateManager, *world.content, &world.network, journal,
                                            journal, journal, &journal, journal});
        // The price function returns the product id itself, so labels can be compared with ids.
        actionsService = std::make_unique<Managers::OfferActions>(*popupManager, *grantsService,
                                                                  world.stateManager, *world.content,
                                                                  [](const std::string& id) { return id; });
    }

    OffersWorld world;
    Journal journal;
    std::unique_ptr<Managers::OfferGrants> grantsService;
    // Declared after the grants it was built on, so it is destroyed before them.
    std::unique_ptr<Managers::OfferActions> actionsService;
    Managers::OfferActions& actions() { return *actionsService; }
};

TEST_F(OfferActionsTest, GirlOfferBuyDismissesThePopupThenPurchases) {
    world.Store().SeasonGirlOfferId = 901;
    actions().ShowGirlOfferPopup(Managers::GirlOfferType::StoreOffer);
    ASSERT_EQ(popupManager->popups().size(), 1u);
    auto* popup = dynamic_cast<UI::GirlOfferPopup*>(popupManager->popups().back());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TextOf(std::string(UI::GirlOfferPopup::kBuy) + "/Label"), "season.girl");
    popup->buyButton()->Press();
    // The girl popup closes at the press, before the store has answered. It has left the manager
    // by now, so the pointer above is not used again.
    EXPECT_TRUE(popupManager->popups().empty());
    ASSERT_EQ(journal.purchases.size(), 1u);
    EXPECT_EQ(journal.purchases[0].inAppType, "girl_offer");
}

TEST_F(OfferActionsTest, ChainOfferStaysOpenDuringThePurchaseAndTrendOffersPickTheirPopup) {
    const Data::ChainOffer chain = world.content->StoreSettings().ChainOffers.front();
    actions().ShowChainOfferPopup(chain);
    dynamic_cast<UI::OfferPopupView*>(popupManager->popups().back())->buyButton()->Press();
    // Unlike a girl offer, the chain popup waits for the outcome of the purchase.
    EXPECT_EQ(popupManager->popups().size(), 1u);
    journal.purchases.back().onSuccess();
    EXPECT_EQ(journal.entries.front(), "purchase chain.one");
    // The grants dismiss the popup at success. That call goes to the journal, so the real popup
    // stays in the manager and the later ones stack on top of it, which is why the checks below
    // look at back().
    EXPECT_EQ(journal.entries[1], "dismiss");

    Data::TrendOffer offer = world.content->StoreSettings().TrendOffers.front();
    actions().ShowTrendOfferPopup(offer);
    EXPECT_NE(dynamic_cast<UI::TrendOfferPopup*>(popupManager->popups().back()), nullptr);
    // Changed on a local copy, so the content's own offer keeps its popup.
    offer.DisplayAsGirlOffer = true;
    actions().ShowTrendOfferPopup(offer);
    EXPECT_NE(dynamic_cast<UI::GirlOfferPopup*>(popupManager->popups().back()), nullptr);
}

TEST_F(OfferActionsTest, AdvertOfferPopupShowsTheScaledDollarsAndClaimsThem) {
    // The content holds this reward as seconds of income, 600 s at 12 dollars per second. The
    // popup must show the scaled amount, and the claim must pay the same one without scaling it
    // again.
    actions().ShowAdvOfferPopup(world.content->StoreSettings().AdvOffers[1]);
    auto* popup = dynamic_cast<UI::AdvOfferPopup*>(popupManager->popups().back());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->RewardCards(), std::vector<std::string>{"Dollars 0 x7200"});
    popup->claimButton()->Press();
    ASSERT_TRUE(journal.advert);
    journal.advert(true);
    EXPECT_EQ(world.state.seasonState.dollars, Data::BigInt(7200));
}

}  // namespace
