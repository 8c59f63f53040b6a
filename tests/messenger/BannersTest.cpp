// The new-message and energy banners: when they show, how they slide and wait, and where a tap leads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "messenger/views/MessengerBanners.h"
#include "platform/scene/RectTransform.h"
#include "ui/kit/Label.h"

namespace MessengerTest {
namespace {

// Checks the messenger's banners by feeding them messages and energy updates, running time and
// reading their position, texts and the recorded taps and sounds. Open must come before Bind,
// because the banners are built on the fixture's engine. Bind gives them a host whose callbacks
// read the flags below or record into the lists, so a test steers the surroundings by setting a
// field. A banner at 250 is waiting out of view, and one at -180 has slid in.
class Banners : public ViewsFixture {
protected:
    void Bind() {
        UI::MessengerBannersHost host;
        host.notifications = &scene.CreateNode("Notifications", canvas);
        // The callbacks read the fields at the time of the call, so a flag changed after Bind
        // takes effect on a banner already waiting.
        host.isChatScreen = [this] { return chatScreen; };
        host.openedChatGroup = [this] { return openedGroup; };
        host.automateTrendPopupOpen = [this] { return automateOpen; };
        host.tutorialPopupOpen = [this] { return tutorialOpen; };
        // Moves the resting place down: -150 - 30 = -180.
        host.topOffset = [] { return 30.0f; };
        host.openMessenger = [this](const std::string& group) { opened.push_back(group); };
        host.playFx = [this](const std::string& name) { sounds.push_back(name); };
        banners = std::make_unique<UI::MessengerBanners>(*engine, host);
    }
    const Data::ChatThread& Thread(int id) { return *engine->Thread(id); }
    void Message(int threadId, std::size_t index) {
        const Data::ChatThread& thread = Thread(threadId);
        // The index is not checked against the thread's messages, so it must exist in the sample
        // content.
        banners->OnMessageReceived(thread.Messages[index], thread, content->GetAllGirls(true, false));
    }
    float Y(UI::MessageNotificationView& banner) { return banner.rectTransform().anchoredPosition.y; }

    bool chatScreen = false;
    std::optional<std::string> openedGroup;
    bool automateOpen = false;
    bool tutorialOpen = false;
    std::vector<std::string> opened;
    std::vector<std::string> sounds;
    // A member of the derived class, so it is destroyed before the fixture's engine and scene that
    // it uses.
    std::unique_ptr<UI::MessengerBanners> banners;
};

TEST_F(Banners, NewMessageSlidesInHoldsFourSecondsAndGoesBackToThePool) {
    Open();
    Bind();
    Message(1003, 0);
    ASSERT_EQ(banners->Shown().size(), 1U);
    // Stays valid after the banner is hidden, because the pool keeps the view; the address is
    // compared again below.
    UI::MessageNotificationView& banner = *banners->Shown()[0];
    EXPECT_EQ(sounds, std::vector<std::string>{"chat_notification"});
    EXPECT_EQ(banner.NameLabel().text(), "Lily");
    EXPECT_EQ(banner.MessageTitle().key(), "msg_1003_1");
    EXPECT_FLOAT_EQ(Y(banner), 250);
    RunFor(0.35);
    EXPECT_FLOAT_EQ(Y(banner), -180);  // -150 below the safe area's top offset
    // 0.35 + 3.8 = 4.15 s after the message the banner still holds; the next 0.7 s cover the rest
    // of the hold and the slide out.
    RunFor(3.8);
    EXPECT_FLOAT_EQ(Y(banner), -180);
    RunFor(0.7);
    EXPECT_TRUE(banners->Shown().empty());

    // The next message reuses the banner.
    Message(1001, 0);
    ASSERT_EQ(banners->Shown().size(), 1U);
    EXPECT_EQ(banners->Shown()[0], &banner);
    EXPECT_EQ(banner.NameLabel().text(), "Virginia");
}

TEST_F(Banners, NoBannerForTheChatOpenInTheMessengerButForAnother) {
    Open();
    Bind();
    // The group that thread 1003 belongs to.
    openedGroup = "101";
    Message(1003, 0);
    EXPECT_TRUE(banners->Shown().empty());
    // A message held back this way makes no sound either.
    EXPECT_TRUE(sounds.empty());
    Message(1001, 0);
    EXPECT_EQ(banners->Shown().size(), 1U);
}

TEST_F(Banners, AGroupChatBannerShowsTheGirlWhoWrote) {
    Open();
    Bind();
    // A copy, so the engine's own thread keeps its message. Only the recipient differs, which
    // shows that the name is taken from the message.
    Data::Message message = Thread(1012).Messages[0];
    message.RecipientId = 102;
    banners->OnMessageReceived(message, Thread(1012), content->GetAllGirls(true, false));
    ASSERT_EQ(banners->Shown().size(), 1U);
    EXPECT_EQ(banners->Shown()[0]->NameLabel().text(), "Olivia");
}

TEST_F(Banners, ABannerWaitsWhileAnAutomatePopupIsOpenAndATapOpensTheMessenger) {
    Open();
    Bind();
    automateOpen = true;
    Message(1003, 0);
    UI::MessageNotificationView& banner = *banners->Shown()[0];
    // Three seconds of waiting do not count towards the hold: the banner slides in only after the
    // popup has closed.
    RunFor(3);
    EXPECT_FLOAT_EQ(Y(banner), 250);
    automateOpen = false;
    RunFor(0.6);
    EXPECT_FLOAT_EQ(Y(banner), -180);

    banner.ViewButton().Press();
    EXPECT_EQ(opened, std::vector<std::string>{"101"});
    // Much shorter than the hold, so it was the tap that sent the banner away.
    RunFor(0.35);
    EXPECT_TRUE(banners->Shown().empty());
}

TEST_F(Banners, EnergyBannerOnlyInTheNewSystemWhenAConversationCanGoOnAwayFromTheChat) {
    struct Case {
        const char* name;
        bool newSystem;
        bool delivered;
        bool onChatScreen;
        bool shown;
    };
    // Each of the last three cases changes one condition of the first, so a failure points at that
    // condition.
    const std::vector<Case> cases{
        {"can go on", true, true, false, true},
        {"old chat system", false, true, false, false},
        {"nothing to answer yet", true, false, false, false},
        {"on the chat screen", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open([&](Data::ContentFiles& files) { files.chatSettings.NewChatSystem = c.newSystem; });
        Bind();
        engine->SetRewardPopupQuery([] { return false; });
        // Time for the messages to be delivered; without it there is no conversation to go on
        // with.
        if (c.delivered) RunFor(9);
        chatScreen = c.onChatScreen;
        tutorialOpen = true;  // the energy banner waits for the tutorial's popups
        banners->OnEnergyUpdated(*state, *content, content->GetAllGirls(true, false));
        EXPECT_EQ(banners->Shown().size(), c.shown ? 1U : 0U);
        if (c.shown) {
            UI::MessageNotificationView& banner = *banners->Shown()[0];
            // Lily's thread costs 1 to go on, the tutorial girl's 2.
            EXPECT_EQ(banner.NameLabel().text(), "Lily");
            EXPECT_EQ(banner.MessageTitle().text(), "Your energy is back: let's keep talking!");
            RunFor(1);
            // One second is more than a slide in takes, so the banner is really being held by the
            // tutorial flag.
            EXPECT_FLOAT_EQ(Y(banner), 250);
            tutorialOpen = false;
            // Leaves room for the slide in, the whole hold and the slide out.
            RunFor(8.5);
            EXPECT_TRUE(banners->Shown().empty());
        }
        tutorialOpen = false;
        // The banners refer to this round's engine, so they go before the next Open sets up the
        // fixture again.
        banners.reset();
    }
}

TEST_F(Banners, TappingTheEnergyBannerOpensItsGroup) {
    Open();
    Bind();
    engine->SetRewardPopupQuery([] { return false; });
    RunFor(9);
    banners->OnEnergyUpdated(*state, *content, content->GetAllGirls(true, false));
    ASSERT_EQ(banners->Shown().size(), 1U);
    // No popup flag is set in this test, so the banner has slid in by now and can be tapped.
    RunFor(1);
    banners->Shown()[0]->ViewButton().Press();
    EXPECT_EQ(opened, std::vector<std::string>{"101"});
    // Half a second is too short for the hold to run out, so the banner left because of the tap.
    RunFor(0.5);
    EXPECT_TRUE(banners->Shown().empty());
}

}  // namespace
}  // namespace MessengerTest
