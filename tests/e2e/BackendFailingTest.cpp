// The backend failing while the game is played: connections refused, error answers, an outdated-client answer.
// Play goes on, each record is tried by the queue's rule (at most 5 tries, min(tries, 10) s after the previous
// send, a 412 dropped at once) and the update popup shows once.
#include "Harness.h"
#include "messenger/views/EnergyViews.h"
#include "model/service/StateManager.h"
#include "platform/core/Log.h"
#include "ui/popups/SimpleYesNoPopup.h"

namespace E2E {
namespace {

class BackendFailing : public E2ETest {
protected:
    /** 10 energy for 15 hard currency from the energy offers, tapped: the records "spend_hard" and then
     * "buy_energy" join the request queue. */
    void BuyEnergy(Device& device) {
        device.Game().OpenBuyEnergyPopup();
        device.Play(0.6);
        auto* offers = device.Popups().FindOpen<UI::BuyEnergyPopup>();
        ASSERT_NE(offers, nullptr);
        ASSERT_GE(offers->Cards().size(), 2u);
        ASSERT_TRUE(device.Tap(offers->Cards()[1]->BuyButton().node()));
    }
    /** How often a record of that name was sent. */
    int Sends(const std::string& name) const {
        int sends = 0;
        for (const auto& line : log.Snapshot()) {
            sends += line.text.starts_with(">>> post log/") &&
                             line.text.find("\"name\":\"" + name + "\"") != std::string::npos
                         ? 1
                         : 0;
        }
        return sends;
    }
    size_t Received(const std::string& name) const { return backend.RecordsNamed(name).size(); }

    Engine::LogCapture log;
};

TEST_F(BackendFailing, PlayGoesOnRecordsAreTriedByTheRuleAndTheUpdatePopupShowsOnce) {
    auto device = Boot();
    ASSERT_TRUE(device->RunUntilPlaying());
    device->Game().StateManager->IncreaseHard(Data::BigInt(100));
    ASSERT_TRUE(device->Settle());
    log.Clear();

    // Refused: the first record is sent at 0, 1, 3, 6 and 10 s and then dropped; the next one goes out at once.
    backend.Stop();
    BuyEnergy(*device);
    const int energy = device->State().MessengerState->Energy;
    device->Play(9.5);
    EXPECT_EQ(Sends("spend_hard"), 4);
    EXPECT_EQ(Sends("buy_energy"), 0) << "one request at a time";
    device->Play(1.0);
    EXPECT_EQ(Sends("spend_hard"), 5);
    EXPECT_EQ(Sends("buy_energy"), 1);
    // Play went on meanwhile, and the purchase is in the save file.
    EXPECT_EQ(device->State().hardCurrency, Data::BigInt(85));
    device->Game().Saving().WaitIdle();
    auto saved = device->SaveFile();
    ASSERT_TRUE(saved.ok && saved.state) << saved.error;
    EXPECT_EQ(saved.state->MessengerState->Energy, energy);
    EXPECT_EQ(saved.state->hardCurrency, Data::BigInt(85));
    // The backend is back before the second record's next try.
    backend.Start();
    device->Play(1.5);
    EXPECT_EQ(Sends("buy_energy"), 2);
    EXPECT_EQ(Received("spend_hard"), 0u) << "dropped after its fifth try";
    EXPECT_EQ(Received("buy_energy"), 1u);

    // Error answers are failed tries too: two 500s, then the record arrives on its third send, 3 s later.
    ASSERT_TRUE(device->Settle());
    log.Clear();
    backend.Server().FailNextRequests(500, 2);
    BuyEnergy(*device);
    device->Play(2.5);
    EXPECT_EQ(Sends("spend_hard"), 2);
    EXPECT_EQ(Received("spend_hard"), 0u);
    device->Play(1.0);
    EXPECT_EQ(Sends("spend_hard"), 3);
    ASSERT_TRUE(device->Settle());
    EXPECT_EQ(Received("spend_hard"), 1u);
    EXPECT_EQ(Received("buy_energy"), 2u);
    EXPECT_EQ(backend.Server().FailedRequests(), 2);

    // Outdated client: the record is dropped at once, the update popup shows; a second 412 shows no second one.
    log.Clear();
    backend.Server().FailNextRequests(412, 1);
    BuyEnergy(*device);
    device->Play(0.5);
    ASSERT_TRUE(device->Settle());
    EXPECT_EQ(Sends("spend_hard"), 1) << "never retried";
    EXPECT_EQ(Received("spend_hard"), 1u);
    EXPECT_EQ(Received("buy_energy"), 3u) << "the queue goes on";
    ASSERT_TRUE(device->Game()._isAppUpdatePresented);
    auto* update = device->Popups().FindOpen<UI::SimpleYesNoPopup>();
    ASSERT_NE(update, nullptr);
    device->Popups().DismissSpecific(update, false);
    device->Play(0.6);
    backend.Server().FailNextRequests(412, 1);
    BuyEnergy(*device);
    ASSERT_TRUE(device->Settle());
    device->Play(0.6);
    EXPECT_EQ(device->Popups().FindOpen<UI::SimpleYesNoPopup>(), nullptr) << "the update popup shows once a run";
    EXPECT_EQ(Received("buy_energy"), 4u);

    // The game played on through it all: the save file and, after a pause, the profile hold the last state.
    EXPECT_EQ(device->State().hardCurrency, Data::BigInt(40));
    device->scheduler.SetPaused(true);  // the player leaves the app for a moment
    device->scheduler.SetPaused(false);
    ASSERT_TRUE(device->Settle());
    saved = device->SaveFile();
    ASSERT_TRUE(saved.ok && saved.state) << saved.error;
    EXPECT_EQ(saved.state->hardCurrency, Data::BigInt(40));
    const nlohmann::json profile = backend.Profile(device->Game()._playerId);
    ASSERT_TRUE(profile.is_object());
    EXPECT_EQ(profile["hardCurrency"], "40");
}

}  // namespace
}  // namespace E2E
