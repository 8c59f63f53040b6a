/** @file PurchaseLockShotTest.cpp The purchase lock on the desktop app, drawn offscreen: the hard-currency packs,
 * then the same screen while a purchase waits for the store, veiled by the lock with its loader and text. The
 * pictures stay in test-output/play for a look. */
#include "DesktopGame.h"

#include "platform/sdk/InAppStoreSdk.h"
#include "ui/kit/Design.h"
#include "backend/PurchaseManager.h"
#include "ui/widgets/SmallWidgets.h"

namespace {

using namespace Shots;

int Sum(Engine::PixelImage::Rgba pixel) { return int(pixel.r) + int(pixel.g) + int(pixel.b); }

TEST(PurchaseLockShots, ThePendingPurchaseVeilsTheShopWithTheLock) {
    const fs::path script = WriteScript(
        "purchase-lock.json", nlohmann::json::array({{{"wait", 1.5}}, {{"screenshot", "lock-before.png"}},
                                                     {{"wait", 1.0}}, {{"screenshot", "lock-pending.png"}}}));
    // The store and its purchase service outlive the controller that uses them.
    Engine::InAppStoreSdk store(Engine::MainThreadQueue::Main());
    std::optional<Services::PurchaseManager> purchases;
    DesktopGame game(script, "lock-data");
    Game::GameManager& manager = *game.manager;
    purchases.emplace(store, manager._storeSettings.GetAllInAppProducts());
    manager.PurchaseManager = &*purchases;
    store.QueueAnswers({Engine::InAppStoreSdk::Answer::Hold});
    const std::string productId = manager._storeSettings.HardOffers.front().ProductId;
    game.app.scheduler().Invoke(0.3, [&] { manager.DisplayBuyHardsPopup(); });
    game.app.scheduler().Invoke(2.0, [&] { manager.ProcessPurchase(productId, 0.99f, {}, "hard"); });

    ASSERT_EQ(game.Run(), 0);
    manager.PurchaseManager = nullptr;
    ASSERT_EQ(game.app.player()->screenshots().size(), 2u);
    const Engine::PixelImage before = Read(Folder() / "lock-before.png");
    const Engine::PixelImage pending = Read(Folder() / "lock-pending.png");
    ASSERT_GT(before.width, 0);
    ASSERT_GT(pending.width, 0);
    EXPECT_TRUE(NotBlank(before));
    EXPECT_TRUE(NotBlank(pending));

    ASSERT_NE(manager.lockScreenView.get(), nullptr);
    Engine::Node& lock = *manager.lockScreenView.get();
    ASSERT_TRUE(lock.activeInHierarchy()) << "the store has not answered";
    const float scale = game.scale();
    // The veil darkens the whole screen, the packs popup included (an empty part of its panel, beside the cells).
    const Engine::Vector2 panel = Centre(lock.transform()) + Engine::Vector2{320 * scale, -240 * scale};
    for (const Engine::Vector2 place : {Engine::Vector2{20 * scale, 20 * scale}, panel}) {
        EXPECT_LT(Sum(At(pending, place)) + 20, Sum(At(before, place)));
    }
    // Its text sits where its rect puts it: some of its pixels are lighter than the veil around it.
    const auto& text = lock.GetComponent<UI::LockScreenView>()->GetNode(UI::LockScreenView::kLoaderText).transform();
    const auto corners = text.GetWorldCorners();
    const Engine::Rect area = Engine::Rect::MinMax(corners[0], corners[2]);
    int lighter = 0;
    const int veil = Sum(At(pending, {area.xMin() + 2, area.yMin() + 2}));
    for (int i = 0; i < 400; ++i) {
        const Engine::Vector2 place{area.xMin() + area.width * float(i) / 400, area.center().y};
        if (Sum(At(pending, place)) > veil + 120) ++lighter;
    }
    EXPECT_GT(lighter, 5) << "the lock's text shows";
}

}  // namespace
