// The shop's safes and card offers reach the controller: a bought safe opens, and a card offer sells copy after
// copy from its popup at a rising price.
#include <gtest/gtest.h>

#include "SeasonFixture.h"
#include "game/GameScene.h"
#include "ui/popups/PopupType.h"
#include "ui/popups/PrefabsManager.h"
#include "store/views/BuyCardOfferPopup.h"
#include "store/views/OpenSafePopup.h"
#include "store/views/StorePopups.h"
#include "ui/widgets/SceneButton.h"

namespace SeasonTest {
namespace {

// Each test edits manager->_state first, then opens the shop and presses its buttons, and reads
// the result back from the state or from the popups that are open.
class ShopPurchasesTest : public SeasonFixture {
protected:
    // Gives the shop two frames to appear before looking for it. It returns a reference, so a
    // missing popup has to throw; gtest's ASSERT macros only work in functions that return void.
    UI::StorePopup& OpenShop() {
        manager->OpenStore();
        scheduler.RunFrames(2);
        auto* shop = Popups().FindOpen<UI::StorePopup>();
        if (shop == nullptr) throw std::logic_error("the shop did not open");
        return *shop;
    }
    // The path is relative to the scroll layout: "Safe:gold/Buy" is looked up as kScrollLayout +
    // "/Safe:gold/Buy".
    static UI::SceneButton& Cell(UI::StorePopup& shop, const std::string& path) {
        return shop.Get<UI::SceneButton>(std::string(UI::StorePopup::kScrollLayout) + "/" + path);
    }
};

TEST_F(ShopPurchasesTest, AGoldSafeOpensOnlyWhenItsPriceIsThere) {
    StartNewSeason();
    manager->_state->isStoreLocked = false;
    const Data::BigInt price = manager->_seasons.front().GoldChestPrice;
    // The refused case has to run first. Both passes share one manager and nothing here closes the
    // safe's popup, so one opened by an affordable pass could still be found in the refused one.
    for (const bool affordable : {false, true}) {
        SCOPED_TRACE(affordable);
        // Tests both sides of the limit: one unit short must be refused, and exactly the price
        // must be enough.
        manager->_state->hardCurrency = affordable ? price : price - 1;
        UI::StorePopup& shop = OpenShop();
        Cell(shop, "Safe:gold/Buy").Press();
        scheduler.RunFrames(1);
        EXPECT_EQ(Popups().FindOpen<UI::OpenSafePopup>() != nullptr, affordable);
    }
}

TEST_F(ShopPurchasesTest, ACardOfferSellsOneCopyPerTapAtARisingPriceAndKeepsItsPopupOpen) {
    StartNewSeason();
    manager->_state->isStoreLocked = false;
    Data::BaseTrendState& owned = manager->_state->trends.front();
    // The level has to be set before UpdateCardOffersIfNeeded, because the offers are expected to
    // include a trend the player owns.
    owned.Level = 1;
    manager->UpdateCardOffersIfNeeded();
    const Data::StoreState& store = *manager->_state->StoreState;
    ASSERT_FALSE(store.CardOffers.empty()) << "an owned trend is offered";
    // Kept by value to build the name of the offer's cell; an id of 201 would give
    // "CardOffers/Layout/Card 201".
    const int cardId = store.CardOffers.front().CardId;
    // Has to cover at least two copies, since both presses below are expected to sell.
    manager->_state->martinis = 100000;
    UI::StorePopup& shop = OpenShop();

    Cell(shop, "CardOffers/Layout/Card " + std::to_string(cardId)).Press();
    scheduler.RunFrames(1);
    auto* popup = Popups().FindOpen<UI::BuyCardOfferPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->card(), nullptr) << "the offered card is shown";
    // Copied before the purchases so that it can be compared with the text after them.
    const std::string firstPrice = popup->priceText();

    const uint64_t before = manager->_state->martinis;
    // No frame runs between the two presses or before the checks, so each press has to complete
    // its own sale at once for AlreadyBought to reach 2.
    popup->BuyButton()->Press();
    popup->BuyButton()->Press();
    const Data::CardOfferState& offer = manager->_state->StoreState->CardOffers.front();
    EXPECT_EQ(offer.AlreadyBought, 2u);
    EXPECT_LT(manager->_state->martinis, before);
    // Compares the pointer with the one found before the purchases, so it expects the same popup
    // and not merely one of the same type.
    EXPECT_EQ(Popups().FindOpen<UI::BuyCardOfferPopup>(), popup) << "the popup stays open between copies";
    EXPECT_NE(popup->priceText(), firstPrice) << "the price shown is the next copy's";

    popup->CloseButton()->Press();
    // Closing is not expected to be immediate; the frames let it finish before the popup is looked
    // for again.
    scheduler.RunFrames(60);
    EXPECT_EQ(Popups().FindOpen<UI::BuyCardOfferPopup>(), nullptr);
}

TEST_F(ShopPurchasesTest, TheShopsCloseButtonLeavesForTheHomeScreen) {
    StartNewSeason();
    manager->_state->isStoreLocked = false;
    UI::StorePopup& shop = OpenShop();
    // Pins the starting screen, so the Home check below proves a change.
    EXPECT_EQ(manager->_actualScreen, Game::MainScreenType::Store);
    shop.Get<UI::SceneButton>(UI::StorePopup::kClose).Press();
    scheduler.RunFrames(60);
    EXPECT_EQ(manager->_actualScreen, Game::MainScreenType::Home);
    EXPECT_EQ(Popups().FindOpen<UI::StorePopup>(), nullptr);
    EXPECT_FALSE(manager->HomeButton.get()->interactable()) << "the home tab is the current one";
    EXPECT_TRUE(manager->ShopButton.get()->interactable()) << "the shop opens again from its tab";
}

TEST_F(ShopPurchasesTest, ACardOfferTooDearBuysNothing) {
    StartNewSeason();
    manager->_state->trends.front().Level = 1;
    manager->UpdateCardOffersIfNeeded();
    ASSERT_FALSE(manager->_state->StoreState->CardOffers.empty());
    manager->_state->martinis = 0;
    // Opens the offer's popup directly, without the shop, which is why this test leaves
    // isStoreLocked alone. No frame is run, so the popup must be open when the call returns.
    manager->OpenCardOffer(manager->_state->StoreState->CardOffers.front());
    auto* popup = Popups().FindOpen<UI::BuyCardOfferPopup>();
    ASSERT_NE(popup, nullptr);
    popup->BuyButton()->Press();
    EXPECT_EQ(manager->_state->StoreState->CardOffers.front().AlreadyBought, 0u);
}

}  // namespace
}  // namespace SeasonTest

namespace SeasonTest {
namespace {

// The two kinds no screen of the game presents; the README names them.
bool Unused(UI::PopupType type) {
    return type == UI::PopupType::BuySpecialOffer || type == UI::PopupType::BuyMissingChatItems;
}

using PopupKindsTest = SeasonFixture;

// Follows two links for each kind: from the type to its catalogue entry, then from the entry's
// prefab to a template in the scene. A missing entry ends the test because it is dereferenced
// next, while a missing template is reported and the loop goes on.
TEST_F(PopupKindsTest, TheGameHasATemplateForEveryKindItPresents) {
    const UI::PrefabsManager& catalogue = Popups().PrefabsManager;
    // Relies on the enum's values running from 0 to kPopupTypeCount - 1 without gaps.
    for (int value = 0; value < UI::kPopupTypeCount; ++value) {
        const auto type = static_cast<UI::PopupType>(value);
        if (Unused(type)) continue;
        const UI::PopupPrefab* prefab = catalogue.Find(type);
        ASSERT_NE(prefab, nullptr) << UI::PopupTypeName(type);
        EXPECT_TRUE(scene.templates().Has(prefab->prefab)) << UI::PopupTypeName(type);
    }
}

}  // namespace
}  // namespace SeasonTest
