// A chat played in the real game: messages delivered over time, answered with energy, a chat item and for a
// chest, and a photo opened; the save file and the backend's records hold the outcome.
#include "Harness.h"
#include "messenger/MessengerManager.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/ChatPopup.h"
#include "messenger/views/ChatViews.h"
#include "messenger/views/PhotoViews.h"
#include "model/service/StateManager.h"
#include "store/views/OpenSafePopup.h"

namespace E2E {
namespace {

class Chat : public E2ETest {
protected:
    /** The messenger open at `groupId`'s tab, tapped as a player does. */
    bool OpenTab(Device& device, UI::ChatPopup& popup, const std::string& groupId) {
        device.Play(0.05);  // tabs rebuilt by a delivery are laid out at the end of its frame
        for (UI::ChatTab* tab : popup.Tabs()) {
            if (tab->groupId() == groupId) return device.Tap(tab->node());
        }
        ADD_FAILURE() << "no tab " << groupId;
        return false;
    }
    /** Waits (one delivery every 4 s) for the girl to write up to an answer of kind T, then taps it. */
    template <class T>
    bool Answer(Device& device, UI::ChatPopup& popup) {
        for (int i = 0; i < 60; ++i) {
            // The list settles where the new message put it first: its rows are recycled as it scrolls.
            device.Play(0.1);
            for (T* button : popup.chatView().node().GetComponentsInChildren<T>()) return device.Tap(button->node());
            device.Play(1);
        }
        ADD_FAILURE() << "no answer of the asked kind came";
        return false;
    }
};

int Answered(const Data::GameState& state, const std::string& groupId) {
    int answered = 0;
    for (const auto& group : state.MessengerState->ChatGroups) {
        if (group.GroupId != groupId) continue;
        for (const auto& chat : group.Chats) {
            for (const auto& message : chat.Messages) answered += message.SelectedAnswerId != 0 ? 1 : 0;
        }
    }
    return answered;
}

TEST_F(Chat, AnsweredWithEnergyAnItemAndForAChestWithAPhotoOpened) {
    auto device = Boot();
    ASSERT_TRUE(device->RunUntilPlaying());
    Game::GameManager& game = device->Game();
    // The girls of the first chats are owned, and the player keeps one chat item and some energy.
    for (int girl : {729481471, 101, 102, 103}) game.StateManager->IncreaseGirlDuplicates(girl, 1);
    game.MessengerManager->UpdateChats();
    game.MessengerManager->IncreaseItemsCount(1201, 1);
    game.MessengerManager->IncreaseEnergy(12);
    const int energyBefore = device->State().MessengerState->Energy;

    game.OpenMessenger("");
    device->Play(0.6);
    auto* popup = device->Popups().FindOpen<UI::ChatPopup>();
    ASSERT_NE(popup, nullptr);

    ASSERT_TRUE(OpenTab(*device, *popup, "101"));
    ASSERT_TRUE(Answer<UI::AnswerWithEnergy>(*device, *popup));
    EXPECT_LT(device->State().MessengerState->Energy, energyBefore) << "energy paid the answer";
    ASSERT_TRUE(Answer<UI::AnswerWithOneItem>(*device, *popup));
    int items = 0;
    for (const auto& item : device->State().MessengerState->Equipment) items += item.ItemId == 1201 ? item.Amount : 0;
    EXPECT_EQ(items, 0) << "the item paid the answer";

    // Her photo opens in the gallery after the sensitive-content notice.
    auto bubbles = popup->chatView().node().GetComponentsInChildren<UI::PhotoMessage>();
    ASSERT_FALSE(bubbles.empty());
    ASSERT_TRUE(device->Tap(bubbles.front()->imageButton().node()));
    device->Play(0.5);
    auto* notice = device->Popups().FindOpen<UI::SensitiveContentPopup>();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(device->Tap(notice->acceptButton().node()));
    device->Play(0.5);
    auto* gallery = device->Popups().FindOpen<UI::PhotoGalleryPopup>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(device->Tap(gallery->CloseButton().node()));
    device->Play(0.6);
    EXPECT_EQ(device->Popups().FindOpen<UI::PhotoGalleryPopup>(), nullptr);

    // The tutorial girl's chat ends its first part with a chest, opened in the safe popup.
    ASSERT_TRUE(OpenTab(*device, *popup, "729481471"));
    ASSERT_TRUE(Answer<UI::AnswerWithEnergy>(*device, *popup));
    ASSERT_TRUE(Answer<UI::AnswerWithEnergy>(*device, *popup));
    ASSERT_TRUE(Answer<UI::AnswerWithGatcha>(*device, *popup));
    device->Play(0.6);
    auto* safe = device->Popups().FindOpen<UI::OpenSafePopup>();
    ASSERT_NE(safe, nullptr) << "the chat chest opens";
    ASSERT_TRUE(device->Tap(safe->doorButton()->node()));
    device->Play(4);
    ASSERT_TRUE(device->Tap(safe->ClaimButton()->node()));
    device->Play(0.6);
    EXPECT_EQ(device->Popups().FindOpen<UI::OpenSafePopup>(), nullptr);

    // The save file holds the answers, the paid item, the photo and the chest's reward.
    device->Play(2.5);
    ASSERT_TRUE(device->Settle());
    const auto saved = device->SaveFile();
    ASSERT_TRUE(saved.ok && saved.state) << saved.error;
    ASSERT_TRUE(saved.state->MessengerState.has_value());
    EXPECT_GE(Answered(*saved.state, "101"), 2);
    EXPECT_GE(Answered(*saved.state, "729481471"), 3);
    bool photo = false;
    for (const auto& received : saved.state->MessengerState->Photos) photo |= received.PhotoId != 0;
    EXPECT_TRUE(photo);
    EXPECT_EQ(saved.state->MessengerState->Energy, device->State().MessengerState->Energy);

    // The backend heard of the photo and of the chest's reward, drawn from chest 406.
    EXPECT_FALSE(backend.RecordsNamed("get_photo").empty());
    const auto gacha = backend.RecordsNamed("get_gacha");
    ASSERT_EQ(gacha.size(), 1u);
    EXPECT_EQ(gacha[0]["data"]["gacha_id"], 406);
    EXPECT_EQ(gacha[0]["data"]["is_free"], true);
}

}  // namespace
}  // namespace E2E
