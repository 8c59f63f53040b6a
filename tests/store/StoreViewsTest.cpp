// The shop window's sections in season and event, its scroll targets and cells, and the store's popups with
// their named buttons.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "platform/scene/ScrollRect.h"
#include "store/views/StorePopups.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Label.h"
#include "ui/unit/UiFixture.h"
#include "ui/widgets/SmallWidgets.h"

namespace {

using namespace StoreTest;
using UI::PopupType;
using UI::StoreSectionType;

// Popups presented here go to the fixture's real manager, while those the store opens itself are
// recorded in world.popups. A test that wants to see the latter must present the recorded data a
// second time.
class StoreViewsTest : public UI::TestSupport::UiFixture {
protected:
    StoreViewsTest() {
        UI::RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
        UI::RegisterStorePopups(scene.templates(), popupManager->PrefabsManager);
        world.game.season.GoldChestId = 403;
        world.game.season.GoldChestPrice = 300;
        world.game.season.FreeChestId = 403;
    }
    // Apart from the constructor, so that a test can still change the game's data before the world
    // starts. The special offer begins at this moment.
    void Start() {
        world.Start();
        world.state.seasonState.specialOffers =
            std::vector<Data::SpecialOfferState>{{950, Data::DateTime::Now()}};
    }
    // A refused popup and one of another class both end up null and throw, since a function that
    // returns a reference can't use ASSERT. The one frame lets the new views update before they
    // are read.
    template <class P, class D>
    P& Present(PopupType type, const D& record) {
        auto* popup = dynamic_cast<P*>(popupManager->PresentPopup(type, record));
        if (popup == nullptr) throw std::logic_error("not presented");
        Frames(1);
        return *popup;
    }
    // The data is asked for at the call, so state that should show in the shop has to be set
    // before it.
    UI::StorePopup& Shop(StoreSectionType scrollTo = StoreSectionType::None) {
        UI::StorePopupInitialisingData data = world.store->StoreData();
        data.ScrollTo = scrollTo;
        return Present<UI::StorePopup>(PopupType::Shop, data);
    }
    // The path is relative to the scroll's layout node, the parent of all sections.
    template <class T>
    T& Cell(UI::StorePopup& shop, const std::string& path) {
        return shop.Get<T>(std::string(UI::StorePopup::kScrollLayout) + "/" + path);
    }

    // As a member it is built after the base fixture and before the constructor's body, which
    // already writes to its game data.
    StoreWorld world;
};

TEST_F(StoreViewsTest, EveryTemplateBuildsWithoutComplaint) {
    Start();
    // The capture begins after Start, so messages from starting the world don't count.
    Engine::LogCapture log;
    for (const std::string& path : scene.templates().Paths()) {
        // rfind with position 0 can match at the very start alone, which makes it a prefix test:
        // templates outside Store/ and Popups/ are passed over.
        if (path.rfind("Store/", 0) != 0 && path.rfind("Popups/", 0) != 0) continue;
        SCOPED_TRACE(path);
        Engine::Node& built = scene.templates().Instantiate(path, canvas);
        // The frame gives the new view an update, so complaints from there are caught as well as
        // those from building.
        Frames(1);
        built.Destroy();
    }
    for (const auto& line : log.Snapshot()) {
        EXPECT_TRUE(line.level != Engine::LogLevel::Error && line.level != Engine::LogLevel::Warning)
            << line.text;
    }
}

TEST_F(StoreViewsTest, SeasonShopListsEverySectionInOrder) {
    Start();
    world.state.StoreState->CardOffers = {Data::CardOfferState(10)};
    UI::StorePopup& shop = Shop();
    // The whole list is compared, so a new, missing or moved section fails here. The card offers
    // appear because the state was given one above.
    EXPECT_EQ(shop.Sections(),
              (std::vector<std::string>{"SpecialOffer:950", "CardOffers", "Title:safes_title", "Safe:gold",
                                        "Safe:free", "Title:skip_time_section_title", "Section:skip_time",
                                        "Title:multiplier_income_title", "Section:boosters",
                                        "Title:martinit_offers_section_title", "Section:martini",
                                        "Title:hard_offers_section_title", "Section:hard", "PlayerId"}));
    EXPECT_EQ(Cell<UI::Label>(shop, "PlayerId/Title").text(), "your id: 4711");
    auto& skip = Cell<UI::SkipOfferView>(shop, "Section:skip_time/skip_1_hour");
    EXPECT_TRUE(skip.IsShown(UI::SkipOfferView::kViewAd)) << "only the hour skip may be for an advert";
    EXPECT_FALSE(
        Cell<UI::SkipOfferView>(shop, "Section:skip_time/skip_4_hours").IsShown(UI::SkipOfferView::kViewAd));
    auto& title = Cell<UI::SectionTitle>(shop, "Title:hard_offers_section_title");
    // No sale is set in this test, so the title stays without its badge.
    EXPECT_FALSE(title.IsShown(UI::SectionTitle::kBadge));
}

TEST_F(StoreViewsTest, SectionsFollowTheirPresenceRules) {
    world.game.store.DisableTimeSkip = true;
    Start();
    // The offer's window is one hour, 3600 seconds; a start 3601 seconds back puts it one second
    // past its end.
    world.state.seasonState.specialOffers->front().StartDate = Data::DateTime::Now().AddSeconds(-3601);
    // Sale 41 is what brings both the -50% badge and the extra hard.sale cell checked below.
    world.state.StoreState->SaleOfferId = 41;
    UI::StorePopup& shop = Shop(StoreSectionType::SkipTime);
    const auto sections = shop.Sections();
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "SpecialOffer:950"), 0) << "its window has closed";
    // Card offers were never put into the state, so their section must be left out, not shown
    // empty.
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "CardOffers"), 0);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "Section:skip_time"), 0);
    // The same node is expected for both, so a request for the skips still scrolls somewhere.
    EXPECT_EQ(shop.ScrollTarget(StoreSectionType::SkipTime), shop.ScrollTarget(StoreSectionType::Gatcha))
        << "the safes title stands in for the missing skips";
    auto& title = Cell<UI::SectionTitle>(shop, "Title:hard_offers_section_title");
    EXPECT_TRUE(title.IsShown(UI::SectionTitle::kBadge));
    EXPECT_EQ(title.TextOf(UI::SectionTitle::kBadgeTitle), "-50%");
    EXPECT_NE(shop.FindNode(std::string(UI::StorePopup::kScrollLayout) + "/Section:hard/Hard:hard.sale"),
              nullptr);
}

TEST_F(StoreViewsTest, EventShopSellsTheEventsSoftCurrencyWithoutBoosters) {
    Start();
    // Set before the event is entered, to show that entering it does not drop the sale.
    world.state.StoreState->SaleOfferId = 42;
    world.EnterEvent();
    UI::StorePopup& shop = Shop();
    const auto sections = shop.Sections();
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "Section:boosters"), 0);
    // The title's key comes from the event's own content, so the test holds whatever the event
    // calls its currency.
    const std::string softTitle = "Title:" + world.content->Events().front().SoftName;
    EXPECT_EQ(std::count(sections.begin(), sections.end(), softTitle), 1);
    EXPECT_EQ(shop.Get<UI::SectionTitle>(std::string(UI::StorePopup::kScrollLayout) +
                                         "/Title:hard_offers_section_title")
                  .TextOf(UI::SectionTitle::kBadgeTitle),
              "x2")
        << "the season's sale stays on during an event";
}

TEST_F(StoreViewsTest, ScrollTargetsAndTheDelayedScroll) {
    Start();
    UI::StorePopup& shop = Shop(StoreSectionType::Hard);
    EXPECT_EQ(shop.ScrollTarget(StoreSectionType::Hard)->name, "Section:hard");
    EXPECT_EQ(shop.ScrollTarget(StoreSectionType::Martini)->name, "Section:martini");
    EXPECT_EQ(shop.ScrollTarget(StoreSectionType::SkipTime)->name, "Section:skip_time");
    EXPECT_EQ(shop.ScrollTarget(StoreSectionType::Gatcha)->name, "Title:safes_title");
    EXPECT_EQ(shop.ScrollTarget(StoreSectionType::FreeGatcha)->name, "Safe:free");
    // None has no target and gives null, which callers must allow for.
    EXPECT_EQ(shop.ScrollTarget(StoreSectionType::None), nullptr);
    auto& scroll = shop.Get<Engine::ScrollRect>(UI::StorePopup::kScroll);
    // The scroll is delayed, so after the single frame in Present this is still the starting
    // position.
    const float before = scroll.normalizedPosition().y;
    RunFor(0.5);
    // The normalized position falls as the content scrolls down, so a smaller y means further down
    // the list.
    EXPECT_LT(scroll.normalizedPosition().y, before) << "moved down to the packs";
}

TEST_F(StoreViewsTest, CellsAnswerThroughTheShopService) {
    Start();
    world.state.hardCurrency = 100;
    UI::StorePopup& shop = Shop();
    Cell<UI::SceneButton>(shop, "Section:martini/Martini:200/Buy").Press();
    EXPECT_EQ(world.state.martinis, 200u);
    Cell<UI::SceneButton>(shop, "Section:skip_time/skip_4_hours/Skip").Press();
    // The skip button merely opens a confirmation. Nobody confirms it here, so its 35 is not
    // charged in the sum below.
    EXPECT_EQ(world.popups.Types().back(), PopupType::SkipTime);
    Cell<UI::SceneButton>(shop, "Section:boosters/Booster:81/Skip").Press();
    EXPECT_EQ(world.stateManager.BoostMoneyMultiplyer(), 3);
    Cell<UI::SceneButton>(shop, "Safe:gold/Buy").Press();
    Cell<UI::SceneButton>(shop, "Safe:free/Open").Press();
    // The list is exact, so an extra call or another order fails. Both safes open chest 403 and
    // differ in price and the free flag; the gold safe's 300 is passed to the host and not taken
    // from the balance here.
    EXPECT_EQ(world.host.Take(),
              (std::vector<std::string>{"update", "popup Martini 0 x200", "chest 403 price=300 free=false",
                                        "chest 403 price=0 free=true"}));
    Cell<UI::SceneButton>(shop, "Section:hard/Hard:hard.small/Buy").Press();
    world.Pump();
    // Martinis cost 20 and the booster 30, so 100 - 50 + 100 leaves 150.
    EXPECT_EQ(world.state.hardCurrency, 100 - 20 - 30 + 100);

    auto& special = Cell<UI::SpecialOfferCell>(shop, "SpecialOffer:950");
    EXPECT_TRUE(special.IsShown(UI::SpecialOfferCell::kCooldown));
    EXPECT_FALSE(special.IsShown(UI::SpecialOfferCell::kBadge)) << "no badge key";
    Frames(1);
    // The offer has its full hour left: 3600 seconds reads as 01, 00 and 00, with zero parts kept,
    // unlike in the cooldown text.
    EXPECT_EQ(special.TextOf(UI::SpecialOfferCell::kCooldownTitle),
              fmt::format("01{} 00{} 00{}", texts.Get("hours_short"), texts.Get("minutes_short"),
                          texts.Get("seconds_short")));
}

TEST_F(StoreViewsTest, BoughtSpecialOfferLeavesTheList) {
    Start();
    world.game.specialOffers.front().ProductId = "hard.small";
    UI::StorePopupInitialisingData data = world.store->StoreData();
    data.AllOffers.front().ProductId = "hard.small";
    data.AllOffers.front().BaseCost = "1.99";
    auto& shop = Present<UI::StorePopup>(PopupType::Shop, data);
    Cell<UI::SceneButton>(shop, "SpecialOffer:950/Buy").Press();
    // The pump brings the purchase's answer and the frame lets the shop refresh. Reading the
    // sections before both could still find the offer.
    world.Pump();
    Frames(1);
    const auto sections = shop.Sections();
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "SpecialOffer:950"), 0);
    // The offer's id is also kept in the state, not just taken off the screen.
    EXPECT_TRUE(Managers::Contains(world.state.boughtOffers, 950));
}

TEST_F(StoreViewsTest, PacksPopupShowsOldAmountsAndPrices) {
    Start();
    // The store's call lands in the recorder; the next step takes its data and shows the popup for
    // real.
    world.store->DisplayBuyHardsPopup();
    auto& popup = Present<UI::BuyHardsPopup>(PopupType::BuyHards,
                                             world.popups.Last().As<UI::BuyHardsPopupInitialisingData>());
    const auto cells = popup.Cells();
    // An ASSERT, because the checks below index both cells.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_TRUE(cells[0]->IsShown(UI::HardOfferView::kValue));
    EXPECT_FALSE(cells[0]->IsShown(UI::HardOfferView::kPriceWithOld));
    // The second pack shows an old amount beside the new one, and amounts are shortened: 1000
    // reads 1K while 500 stays as it is.
    EXPECT_TRUE(cells[1]->IsShown(UI::HardOfferView::kValueWithOld));
    EXPECT_EQ(cells[1]->TextOf(UI::HardOfferView::kOldValue), "500");
    EXPECT_EQ(cells[1]->TextOf(UI::HardOfferView::kNewValue), "1K");
    EXPECT_TRUE(cells[1]->IsShown(UI::HardOfferView::kPriceWithOld));
    EXPECT_EQ(popup.Get<UI::Label>(std::string(UI::BuyHardsPopup::kPlayerId) + "/Title").text(),
              "your id: 4711");
    popup.Get<UI::SceneButton>(UI::BuyHardsPopup::kClose).Press();
    // Closing goes through the callback in the record, so it is the recorder that counts it and
    // not the fixture's manager.
    EXPECT_EQ(world.popups.dismissed, 1);
}

TEST_F(StoreViewsTest, BoostersPopupHeaderAndCells) {
    Start();
    world.store->OpenBuyBoostersPopup();
    auto record = world.popups.Last().As<UI::BuyMultiplyIncomePopupData>();
    auto& popup = Present<UI::BuyMultiplyIncomePopup>(PopupType::BuyBooster, record);
    // No booster runs yet, so the header shows a text in place of a multiplier.
    EXPECT_EQ(popup.Get<UI::Label>(UI::BuyMultiplyIncomePopup::kMultiply).text(), texts.Get("no_boost"));
    const auto cells = popup.Cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(cells[0]->IsShown(UI::MultiplyIncomeOfferView::kAdv));
    EXPECT_TRUE(cells[1]->IsShown(UI::MultiplyIncomeOfferView::kSkip));
    EXPECT_EQ(cells[1]->TextOf(UI::MultiplyIncomeOfferView::kCounter),
              texts.Get("income_booster_title") + " 1" + texts.Get("hours_short"));
    // The saved reward matches the second cell: 3600 seconds is the 1h on its counter. The lambda
    // is called on the spot to fill in the reward's fields.
    world.state.StoreState->SavedRewards = std::vector<Data::Reward>{[] {
        Data::Reward reward;
        reward.type = Data::ObjectType::Booster;
        reward.value = 3;
        reward.time = 3600;
        return reward;
    }()};
    // The state changed after the cell was built, so the cell is told to choose its button again.
    cells[1]->ButtonUpdate();
    EXPECT_TRUE(cells[1]->IsShown(UI::MultiplyIncomeOfferView::kOpenSaved));
    EXPECT_EQ(cells[1]->TextOf(UI::MultiplyIncomeOfferView::kSavedTitle),
              texts.Get("saved_reward_count") + " 1");
    cells[1]->Get<UI::SceneButton>(UI::MultiplyIncomeOfferView::kOpenSaved).Press();
    EXPECT_EQ(world.stateManager.BoostMoneyMultiplyer(), 3);
    EXPECT_EQ(world.popups.dismissed, 1) << "a used saved booster closes the popup";
    // One second off a 3600 second boost brings it under an hour, where the timer shows minutes
    // and seconds instead of hours and minutes. The short run then lets the header refresh.
    world.clock->Advance(1);
    RunFor(0.1);
    EXPECT_EQ(popup.Get<UI::Label>(UI::BuyMultiplyIncomePopup::kMultiply).text(), "x3");
    // The time left is read back from the state manager, cut to whole seconds, so frames that pass
    // don't upset the test. With 3599 seconds left the label would read 59 minutes and 59 seconds.
    const auto left =
        std::chrono::duration_cast<std::chrono::seconds>(*world.stateManager.BoostTimeout()).count();
    EXPECT_EQ(popup.Get<UI::Label>(UI::BuyMultiplyIncomePopup::kTimer).text(),
              fmt::format("{:02}{}{:02}{}", left / 60, texts.Get("minutes_short"), left % 60,
                          texts.Get("seconds_short")));
}

TEST_F(StoreViewsTest, SkipTimeAndEarnMoneyPopups) {
    Start();
    // Both popups below share the closed counter, so the 1 expected at the end is the sum over the
    // two.
    int skipped = 0, closed = 0, doubled = 0;
    UI::SkipTimePopupInitialisingData skip(
        "skip_1_hour", 9000, 0, 10, false, true, &world.stateManager, world.content.get(), [&] { ++closed; },
        [&] { ++skipped; });
    auto& skipPopup = Present<UI::SkipTimePopup>(PopupType::SkipTime, skip);
    // This record offers a saved skip, so that button takes the place of the paid one.
    EXPECT_TRUE(skipPopup.GetNode(UI::SkipTimePopup::kUseSaved).activeSelf());
    EXPECT_FALSE(skipPopup.GetNode(UI::SkipTimePopup::kSkip).activeSelf());
    // FindNode gives null for a missing node, which makes it fit to check that the energy card was
    // not built at all.
    EXPECT_EQ(skipPopup.FindNode(std::string(UI::SkipTimePopup::kCards) + "/Energy"), nullptr);
    skipPopup.Get<UI::SceneButton>(UI::SkipTimePopup::kUseSaved).Press();
    EXPECT_EQ(skipped, 1);

    // Away for 2 x 86400 + 30 = 172830 seconds: hours and minutes are zero and drop out, which
    // leaves "2d : 30s" with English-style units.
    UI::EarnMoneyPopupInitialisingData away(
        Data::DateTime::Now().AddSeconds(-(2 * 86400 + 30)), 777, 0, &world.stateManager, world.content.get(),
        [&] { ++closed; }, [&] { ++doubled; });
    auto& awayPopup = Present<UI::EarnMoneyPopup>(PopupType::EarnedMoney, away);
    EXPECT_EQ(awayPopup.Get<UI::Label>(UI::EarnMoneyPopup::kTime).text(),
              fmt::format("2{} : 30{}", texts.Get("days_short"), texts.Get("seconds_short")));
    // Doubling and the plain close are separate callbacks: pressing both must raise each counter
    // once, so doubling alone does not report a close.
    awayPopup.Get<UI::SceneButton>(UI::EarnMoneyPopup::kDouble).Press();
    awayPopup.Get<UI::SceneButton>(UI::EarnMoneyPopup::kDecent).Press();
    EXPECT_EQ(doubled, 1);
    EXPECT_EQ(closed, 1);

}

}  // namespace
