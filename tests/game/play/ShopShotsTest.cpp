/** @file ShopShotsTest.cpp Scripted play of the shop on the desktop app, drawn offscreen: the shop opened from
 * the tab bar, a card offer's popup opened from its row and a copy bought there. The pictures stay in
 * test-output/play for a look. */
#include "DesktopGame.h"

#include "store/views/BuyCardOfferPopup.h"
#include "ui/popups/PopupManager.h"

namespace {

using namespace Shots;

TEST(ShopShots, TheShopAndACardOfferBoughtFromItsPopup) {
    // One owned trend and no owned girl: the draw offers exactly that trend.
    const int offered = 201;
    const std::string card = "Canvas/Main/Windows/Shop/Content/Scroll/Viewport/Content/CardOffers/Layout/Card " +
                             std::to_string(offered);
    const fs::path script = WriteScript("shop.json", nlohmann::json::array({
                                                         {{"wait", 0.6}},
                                                         {{"tap", "Canvas/Main/TabBar/Shop"}},
                                                         {{"wait", 0.8}},
                                                         {{"screenshot", "shop.png"}},
                                                         {{"tap", card}},
                                                         {{"wait", 0.8}},
                                                         {{"screenshot", "card-offer.png"}},
                                                         {{"tap", "Canvas/Popups/BuyCardOffer/Content/Buy"}},
                                                         {{"wait", 0.4}},
                                                         {{"screenshot", "card-offer-bought.png"}},
                                                     }));
    DesktopGame game(script, "shop-data");
    Data::GameState& state = game.state();
    state.isStoreLocked = false;
    for (auto& trend : state.trends) trend.Level = trend.DuplicatesCount = trend.trendId == offered ? 1 : 0;
    for (auto& girl : state.girls) girl.Level = girl.DuplicatesCount = 0;
    state.martinis = 5000;
    game.manager->UpdateCardOffersIfNeeded();
    ASSERT_EQ(state.StoreState->CardOffers.size(), 1u);
    game.manager->UpdateBalance(state);

    ASSERT_EQ(game.Run(), 0);
    ASSERT_EQ(game.app.player()->screenshots().size(), 3u);
    EXPECT_EQ(state.StoreState->CardOffers.front().AlreadyBought, 1u) << "the tap on buy bought one copy";
    EXPECT_LT(state.martinis, 5000u);

    auto* popup = game.scene.popups.get()->FindOpen<UI::BuyCardOfferPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->card(), nullptr);
    const Engine::Rect cardRect = WorldRect(popup->card()->transform());
    for (const char* name : {"shop.png", "card-offer.png", "card-offer-bought.png"}) {
        SCOPED_TRACE(name);
        const Engine::PixelImage shot = Read(Folder() / name);
        ASSERT_GT(shot.width, 0);
        EXPECT_TRUE(NotBlank(shot));
    }
    // The card is drawn inside the popup's panel, where its rect transform puts it.
    const Engine::PixelImage bought = Read(Folder() / "card-offer-bought.png");
    const Engine::Rect panel = WorldRect(popup->GetNode("Content").transform());
    EXPECT_TRUE(panel.Contains(cardRect.center()));
    EXPECT_GT(Brightness(At(bought, {panel.xMin() + 8 * game.scale(), panel.center().y})), 150) << "the panel";
}

}  // namespace
