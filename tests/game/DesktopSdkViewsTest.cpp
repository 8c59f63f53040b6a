// The desktop faces of the advert and store stand-ins: the countdown, the reward and the purchase answer.
#include "game/DesktopSdkViews.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/MainThreadQueue.h"
#include "ui/kit/Label.h"
#include "ui/unit/UiFixture.h"
#include "ui/widgets/SceneButton.h"

namespace {

class DesktopSdkViewsTest : public UI::TestSupport::UiFixture {
protected:
    DesktopSdkViewsTest() { Game::UseDesktopSdkViews(scene, *canvas, ads, store); }

    // Searches the canvas's direct children and returns the first live match. Destroyed nodes can
    // still be listed for a while, so they are passed over; otherwise a closed view would be found
    // again.
    template <class T>
    T* Open() const {
        for (const auto& child : canvas->children()) {
            if (auto* view = child->GetComponent<T>(); view != nullptr && !child->destroyed()) return view;
        }
        return nullptr;
    }
    // The flush lets the load finish on the worker before the advert is asked for, and the frame
    // afterwards gives the overlay time to appear.
    void ShowAdvert() {
        ads.LoadRewardedAd("unit");
        ads.Flush();
        ads.ShowRewardedAd("unit", "placement");
        Frames(1);
    }

    Engine::AdMediationSdk ads;
    Engine::InAppStoreSdk store{Engine::MainThreadQueue::Main()};
};

// Keeps the answers in the order they arrive. Complete ends a paid purchase at once, so nothing is
// left pending for the next round.
struct Recorder final : Engine::IStoreListener {
    std::vector<std::string> answers;
    void OnInitialized(std::vector<Engine::StoreProduct>) override {}
    void OnInitializeFailed(const std::string&) override {}
    Engine::PurchaseProcessingResult ProcessPurchase(const Engine::StoreProduct& product) override {
        answers.push_back("paid " + product.id);
        return Engine::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const Engine::StoreProduct& product, const std::string& reason) override {
        answers.push_back("failed " + product.id + " " + reason);
    }
};

}  // namespace

TEST_F(DesktopSdkViewsTest, TheAdvertRewardsOnlyAfterItsCountdown) {
    std::vector<std::string> events;  // written on the SDK's worker, read after Flush
    Engine::RewardedAdListener listener;
    listener.onRewardReceived = [&](const std::string&) { events.push_back("reward"); };
    listener.onHidden = [&](const std::string&) { events.push_back("hidden"); };
    ads.SetRewardedListener(listener);

    ShowAdvert();
    Game::AdvertOverlay* overlay = Open<Game::AdvertOverlay>();
    ASSERT_NE(overlay, nullptr);
    RunFor(1);
    EXPECT_EQ(overlay->Get<UI::Label>(Game::AdvertOverlay::kCountdown).text(), "2 s left");
    overlay->Get<UI::SceneButton>(Game::AdvertOverlay::kClose).Press();
    Frames(1);
    ads.Flush();
    EXPECT_EQ(events, std::vector<std::string>{"hidden"}) << "closed early: no reward";
    EXPECT_EQ(Open<Game::AdvertOverlay>(), nullptr);

    // Emptied so that the second round is checked on its own events.
    events.clear();
    ShowAdvert();
    overlay = Open<Game::AdvertOverlay>();
    ASSERT_NE(overlay, nullptr);
    // The extra 0.2 s carries the clock past the end of the countdown and not just up to it.
    RunFor(Game::AdvertOverlay::kSeconds + 0.2);
    EXPECT_TRUE(overlay->Rewarded());
    overlay->Get<UI::SceneButton>(Game::AdvertOverlay::kClose).Press();
    Frames(1);
    ads.Flush();
    // The order counts too: the reward is reported before the advert is reported hidden.
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "hidden"}));
}

TEST_F(DesktopSdkViewsTest, ThePurchaseQuestionAnswersTheStore) {
    Recorder recorder;
    store.Initialize({"gems_1"}, &recorder);
    // The store answers through the main-thread queue, so a frame has to pass before a purchase is
    // started.
    Frames(1);
    for (const bool buy : {true, false}) {
        store.InitiatePurchase("gems_1");
        Frames(1);
        Game::PurchaseConfirm* confirm = Open<Game::PurchaseConfirm>();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->Get<UI::Label>(Game::PurchaseConfirm::kProduct).text(), "gems_1");
        confirm->Get<UI::SceneButton>(buy ? Game::PurchaseConfirm::kBuy : Game::PurchaseConfirm::kCancel).Press();
        // Lets the answer reach the recorder and the question go away, so that the next round's
        // lookup finds its own.
        Frames(2);
    }
    EXPECT_EQ(recorder.answers, (std::vector<std::string>{"paid gems_1", "failed gems_1 UserCancelled"}));
    // The recorder is local while the store belongs to the fixture and outlives it, so the store
    // must let go of it here.
    store.SetListener(nullptr);
}
