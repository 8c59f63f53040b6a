// Purchases through the main screen's buttons and the shop: hard-currency packs from the top bar (one the
// store declines, one it answers after the lock's time-out), an offer from the offers bar, a booster and a
// time skip from the shop; the save file and the backend's records hold what was bought.
#include <algorithm>

#include "Harness.h"
#include "Progress.h"
#include "model/store/DataManager.h"
#include "progression/TutorialManager.h"
#include "store/OffersBar.h"
#include "store/views/OfferPopups.h"
#include "store/views/OffersBarView.h"
#include "store/views/StorePopups.h"
#include "ui/popups/RewardPopup.h"

namespace E2E {
namespace {

constexpr const char* kAddHards = "Canvas/Main/TopBar/Hards/Add";
constexpr const char* kShopTab = "Canvas/Main/TabBar/Shop";
constexpr const char* kLock = "Canvas/LockScreen";
constexpr const char* kGreetingContinue = "Canvas/Popups/TutorialMessage/Content/Continue";

class Purchases : public E2ETest {
protected:
    /** Claims the reward popup on top, once its claim button takes taps. */
    static void ClaimReward(Device& device) {
        auto* reward = device.Popups().FindOpen<UI::RewardPopup>();
        ASSERT_NE(reward, nullptr);
        device.Play(1.1);
        ASSERT_NE(reward->ClaimButton(), nullptr);
        ASSERT_TRUE(device.Tap(reward->ClaimButton()->node()));
        device.Play(0.6);
    }
    static bool Locked(Device& device) {
        const Engine::Node* lock = device.scene.Find(kLock);
        return lock != nullptr && lock->activeInHierarchy();
    }
    /** Drags the shop's list, as a player does, until the node at `path` takes taps; false when it never
     * does. */
    static bool ScrollTo(Device& device, const UI::StorePopup& shop, const std::string& path) {
        const Engine::Node* viewport = shop.FindNode("Content/Scroll/Viewport");
        if (viewport == nullptr) return false;
        for (int drag = 0; drag < 30 && !TakesTaps(device, path); ++drag) {
            const Engine::Node* node = device.scene.Find(path);
            if (node == nullptr) return false;
            const auto area = viewport->transform().GetWorldCorners();
            const auto cell = node->transform().GetWorldCorners();
            const Engine::Vector2 centre = (area[0] + area[2]) * 0.5f;
            const float below = (area[0].y + area[2].y) * 0.5f - (cell[0].y + cell[2].y) * 0.5f;
            const float step = std::clamp(below, -200.0f, 200.0f);  // a cell below the middle: drag up
            device.scene.input().Drag(centre, {centre.x, centre.y + step}, 8);
            device.Play(0.8);
        }
        return TakesTaps(device, path);
    }
    size_t Records(const std::string& name) const { return backend.RecordsNamed(name).size(); }
};

TEST_F(Purchases, PacksAnOfferABoosterAndATimeSkipWithAFailedAndALateStoreAnswer) {
    auto device = Boot();
    ASSERT_TRUE(device->RunUntilPlaying());
    Game::GameManager& game = device->Game();
    Data::GameState& state = device->State();
    // A player past the tutorial with three trends earning.
    PastTheTutorial(*device);
    BuildUpThreeTrends(*device);
    game.UpdateTrends();
    ASSERT_TRUE(device->Settle());
    // The offers greet her with a girl's message and their popup; she closes it for now.
    while (TakesTaps(*device, kGreetingContinue)) ASSERT_TRUE(device->Tap(kGreetingContinue));
    device->Play(0.6);
    if (auto* greeted = device->Popups().FindOpen<UI::OfferPopupView>()) {
        ASSERT_TRUE(device->Tap(greeted->closeButton()->node()));
    }
    device->Play(0.6);
    ASSERT_EQ(device->Popups().Top(), nullptr);
    const Data::BigInt hard = state.hardCurrency;

    // The offer from its badge in the offers bar, bought: every item granted, one reward popup each.
    auto* bar = device->scene.Find("Canvas/Main/Home/OffersBar")->GetComponentInChildren<UI::OffersBarView>();
    ASSERT_NE(bar, nullptr);
    Engine::Node* badge = bar->Badge(Managers::OfferBadgeKind::SeasonGirl);
    ASSERT_NE(badge, nullptr) << "the season's girl on offer";
    ASSERT_TRUE(device->Tap(badge->Path()));
    device->Play(0.6);
    auto* offer = device->Popups().FindOpen<UI::OfferPopupView>();
    ASSERT_NE(offer, nullptr);
    const auto martinis = state.martinis;
    ASSERT_TRUE(device->Tap(offer->buyButton()->node()));
    device->Play(0.5);
    EXPECT_GT(state.martinis, martinis) << "her offer's extra martinis";
    int rewards = 0;
    while (device->Popups().FindOpen<UI::RewardPopup>() != nullptr && rewards < 5) {
        ClaimReward(*device);
        ++rewards;
    }
    EXPECT_GE(rewards, 2) << "her cards and the extras each show";
    while (auto* open = device->Popups().FindOpen<UI::OfferPopupView>()) {
        ASSERT_TRUE(device->Tap(open->closeButton()->node()));
    }
    device->Play(0.6);

    // The packs from the top bar. The store declines the first purchase: nothing is granted, the lock goes
    // and the packs stay open.
    ASSERT_TRUE(device->Tap(kAddHards));
    device->Play(0.6);
    auto* packs = device->Popups().FindOpen<UI::BuyHardsPopup>();
    ASSERT_NE(packs, nullptr);
    ASSERT_GE(packs->Cells().size(), 2u);
    const std::string tiny = packs->Cells()[0]->node().Path() + "/" + std::string(UI::HardOfferView::kBuy);
    const std::string small = packs->Cells()[1]->node().Path() + "/" + std::string(UI::HardOfferView::kBuy);
    device->store.QueueAnswers({Engine::InAppStoreSdk::Answer::Fail}, "UserCancelled");
    ASSERT_TRUE(device->Tap(tiny));
    device->Play(0.5);
    EXPECT_EQ(state.hardCurrency, hard);
    EXPECT_FALSE(Locked(*device));
    EXPECT_TRUE(TakesTaps(*device, tiny)) << "the packs stay open";

    // Bought: 100 hard currency, with its reward popup over the packs.
    ASSERT_TRUE(device->Tap(tiny));
    device->Play(0.5);
    EXPECT_EQ(state.hardCurrency, hard + 100);
    ClaimReward(*device);

    // The store answers late: the lock takes every tap meanwhile and goes after 15 s; the answer, when it
    // comes, still grants the pack.
    device->store.QueueAnswers({Engine::InAppStoreSdk::Answer::Hold});
    ASSERT_TRUE(device->Tap(small));
    device->Play(0.5);
    EXPECT_TRUE(Locked(*device));
    EXPECT_FALSE(TakesTaps(*device, small)) << "no second purchase under the lock";
    device->Play(15);
    EXPECT_FALSE(Locked(*device));
    EXPECT_EQ(state.hardCurrency, hard + 100);
    ASSERT_EQ(device->store.HeldCount(), 1u);
    device->store.ReleaseHeld(0, true);
    device->Play(0.5);
    EXPECT_EQ(state.hardCurrency, hard + 650);
    ClaimReward(*device);
    ASSERT_TRUE(device->Tap(packs->node().Path() + "/" + std::string(UI::BuyHardsPopup::kClose)));
    device->Play(0.6);
    EXPECT_EQ(device->Popups().FindOpen<UI::BuyHardsPopup>(), nullptr);

    // The shop tab: a booster of x2 for an hour, then four hours skipped, each paid in hard currency.
    ASSERT_TRUE(device->Tap(kShopTab));
    device->Play(0.6);
    auto* shop = device->Popups().FindOpen<UI::StorePopup>();
    ASSERT_NE(shop, nullptr);
    const std::string list = shop->node().Path() + "/" + std::string(UI::StorePopup::kScrollLayout);
    const std::string booster = list + "/Section:boosters/Booster:871/Skip";
    ASSERT_TRUE(ScrollTo(*device, *shop, booster));
    ASSERT_TRUE(device->Tap(booster));
    device->Play(0.5);
    EXPECT_EQ(game.StateManager->BoostMoneyMultiplyer(), 2);
    EXPECT_EQ(state.hardCurrency, hard + 650 - 20);

    const Data::BigInt dollars = state.seasonState.dollars;
    const std::string skip = list + "/Section:skip_time/skip_4_hours/Skip";
    ASSERT_TRUE(ScrollTo(*device, *shop, skip));
    ASSERT_TRUE(device->Tap(skip));
    device->Play(0.6);
    auto* confirm = device->Popups().FindOpen<UI::SkipTimePopup>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(device->Tap(confirm->node().Path() + "/" + std::string(UI::SkipTimePopup::kSkip)));
    device->Play(0.6);
    EXPECT_EQ(state.hardCurrency, hard + 650 - 20 - 60);
    EXPECT_GT(state.seasonState.dollars, dollars) << "four hours of income";
    while (device->Popups().FindOpen<UI::RewardPopup>() != nullptr) ClaimReward(*device);

    // The save file holds the balance, the boost and the offer's grant; the backend heard of every payment
    // start, the two packs and the offer's items, the booster and the skip.
    device->Play(2.5);
    ASSERT_TRUE(device->Settle());
    const auto saved = device->SaveFile();
    ASSERT_TRUE(saved.ok && saved.state) << saved.error;
    EXPECT_EQ(saved.state->hardCurrency, state.hardCurrency);
    EXPECT_EQ(saved.state->seasonState.dollars, state.seasonState.dollars);
    EXPECT_EQ(saved.state->martinis, state.martinis);
    ASSERT_TRUE(saved.state->multiplierIncome.has_value());
    EXPECT_FALSE(saved.state->multiplierIncome->empty());

    EXPECT_EQ(Records("pay_start"), 4u) << "the offer, the declined, the bought and the late pack";
    size_t packRewards = 0, offerRewards = 0;
    for (const auto& record : backend.RecordsNamed("get_reward")) {
        const auto& data = record["data"];
        if (data.value("source", "") == "offer") {
            ++packRewards;
            EXPECT_EQ(data.value("reward_name", ""), "hard");
        }
        if (data.value("source", "") == "season_girl") {
            ++offerRewards;
            if (data.value("reward_name", "") == "girl") {
                const auto* girl = saved.state->GetGirlById(data["reward_id"].get<int>());
                ASSERT_NE(girl, nullptr);
                EXPECT_GE(girl->DuplicatesCount, data["quantity"].get<uint32_t>()) << "her cards are saved";
            }
        }
    }
    EXPECT_EQ(packRewards, 2u) << "the declined pack records nothing";
    EXPECT_GE(offerRewards, 2u);
    const auto boosters = backend.RecordsNamed("get_booster");
    ASSERT_EQ(boosters.size(), 1u);
    EXPECT_EQ(boosters[0]["data"]["s_hard"], 20);
    EXPECT_EQ(Records("use_booster"), 1u);
    const auto rewinds = backend.RecordsNamed("rewind");
    ASSERT_EQ(rewinds.size(), 1u);
    EXPECT_EQ(rewinds[0]["data"]["time"], 240);
    EXPECT_EQ(rewinds[0]["data"]["s_hard"], 60);
    const auto spent = backend.RecordsNamed("spend_hard");
    ASSERT_EQ(spent.size(), 1u) << "the skip; the booster has its own record";
    EXPECT_EQ(spent[0]["data"]["source"], "skip_time");
}

}  // namespace
}  // namespace E2E
