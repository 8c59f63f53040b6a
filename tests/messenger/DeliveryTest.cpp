// The delivery loop: one message every 4 s, held while a reward popup shows, with its events, saves and
// photos.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MessengerFixture.h"
#include "platform/core/Log.h"

namespace MessengerTest {
namespace {

class Delivery : public MessengerFixture {
protected:
    // Each entry ends with the number of saves made so far, so comparing strings checks the order
    // of events and also whether a save came before or after them.
    void Listen() {
        received = engine->OnMessageReceived.Subscribe(
            [this](const Data::Message& message, const Data::ChatThread& thread) {
                events.push_back("received " + std::to_string(message.Id) + " of " + std::to_string(thread.Id) +
                                 " after " + std::to_string(saves) + " saves");
            });
        updated = engine->OnChatUpdated.Subscribe([this](const std::string& group) {
            events.push_back("updated " + group + " after " + std::to_string(saves) + " saves");
        });
    }
    // Drops the chest that SelectAnswer returns; a test that needs the chest calls the engine
    // directly.
    void Answer(const std::string& group, int chat, int message, int answer) {
        engine->SelectAnswer(Managers::AnswerWrapper(group, chat, message, answer));
    }

    std::vector<std::string> events;
    Engine::Subscription received;
    Engine::Subscription updated;
};

TEST_F(Delivery, OneMessageEveryFourSecondsWithItsEventsThenASave) {
    Build(true);
    Start();
    Listen();
    const Data::DateTime queuedAt = Data::DateTime::Now();
    // Zeroed after Start, so saves made while starting up do not count and the number in each
    // event belongs to the delivery.
    saves = 0;

    // The run stops just short of the 4 s wait and then just past it, at 4.1 s, which pins the
    // interval from both sides.
    scheduler.RunFor(3.9, 0.05);
    EXPECT_TRUE(events.empty());
    scheduler.RunFor(0.2, 0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"received 100101 of 1001 after 0 saves",
                                                "updated 729481471 after 0 saves"}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(DeliveredIds("729481471", 1001), std::vector<int>{100101});
    // The receive date is when the message was queued, not when it showed.
    EXPECT_EQ(Chat("729481471", 1001).Messages[0].ReceiveDate, queuedAt);
    EXPECT_EQ(Group("729481471").NewMessagesCount, 1);
    EXPECT_FALSE(Group("729481471").IsTyping);
    // Group 101 still types because its message 100301 is waiting in the queue; 729481471 has
    // stopped because its next message needs an answer.
    EXPECT_TRUE(Group("101").IsTyping);

    // The total is now 7.9 s, then 8.2 s: the second message needs its own 4 s wait after the
    // first.
    scheduler.RunFor(3.8, 0.05);
    EXPECT_EQ(events.size(), 2U);
    scheduler.RunFor(0.3, 0.05);
    EXPECT_EQ(events.size(), 4U);
    EXPECT_EQ(events[2], "received 100301 of 1003 after 1 saves");
    EXPECT_TRUE(engine->QueuedMessages().empty());
}

TEST_F(Delivery, HeldWhileARewardPopupShowsAndCheckedAgainEveryTenthOfASecond) {
    Build(true);
    rewardPopupOpen = true;
    Start();
    Listen();
    scheduler.RunFor(30, 0.05);
    EXPECT_TRUE(events.empty());

    rewardPopupOpen = false;
    // Time spent held does not count towards the wait. Even after 30 s with the popup open, a new
    // wait of 4 s starts once it has closed.
    scheduler.RunFor(3.9, 0.05);
    EXPECT_TRUE(events.empty());
    // The total of 4.15 s leaves room for the 4 s wait plus up to a tenth of a second before the
    // loop notices that the popup has closed.
    scheduler.RunFor(0.25, 0.05);
    EXPECT_EQ(events.size(), 2U);

    // A popup that opens during the wait does not hold back the message already waited for.
    scheduler.RunFor(2, 0.05);
    rewardPopupOpen = true;
    scheduler.RunFor(2.1, 0.05);
    EXPECT_EQ(events.size(), 4U);
    // The popup is still open here, so the refresh may queue messages but none may show: 10 s
    // would be enough for two deliveries, yet the count stays at four.
    Unlock(106448660);
    engine->UpdateChats();
    scheduler.RunFor(10, 0.05);
    EXPECT_EQ(events.size(), 4U);
}

TEST_F(Delivery, AnswersMoveTheThreadOnAndTheLastMessageOpensTheNextThread) {
    Build(true);
    // Thread 1002 waits for season 2, so without this line the end of the test would find no next
    // thread to open.
    state->currentSeason = 2;
    Start();
    DeliverAll();
    Answer("729481471", 1001, 100101, 1);
    // The next message is queued by the answer itself, before any time passes.
    EXPECT_EQ(Queued(), std::vector<int>{100102});
    DeliverAll();
    Answer("729481471", 1001, 100102, 1);
    DeliverAll();
    const Data::Chest* chest = engine->SelectAnswer(Managers::AnswerWrapper("729481471", 1001, 100103, 1));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->Id, 406);
    EXPECT_EQ(Queued(), std::vector<int>{100104});

    // Subscribing this late makes the delivery of 100104 the first recorded event.
    Listen();
    saves = 0;
    scheduler.RunFor(4.2, 0.05);
    // Delivering the thread's last message ends it and queues the next thread of the group in the same step.
    EXPECT_TRUE(Chat("729481471", 1001).IsEnded);
    EXPECT_EQ(DeliveredIds("729481471", 1001), (std::vector<int>{100101, 100102, 100103, 100104}));
    // The 4.2 s run has room for one delivery, so 100201 is still queued and not yet delivered.
    EXPECT_EQ(Queued(), std::vector<int>{100201});
    EXPECT_TRUE(Chat("729481471", 1002).IsStarted);
    ASSERT_EQ(engine->GroupedThreads.Find("729481471")->size(), 2U);
    EXPECT_EQ(events.front(), "received 100104 of 1001 after 1 saves");  // the refresh saved first
}

TEST_F(Delivery, PhotosOfPlainMessagesAreGrantedAndLocked_ByPriceOrBySlots) {
    for (const bool newSystem : {false, true}) {
        SCOPED_TRACE(newSystem ? "new system" : "old system");
        Build(newSystem);
        Start();
        // With one slot, photo 1301 fits and 1302 does not, which gives the same locks as the
        // price does under the new system.
        if (!newSystem) Messenger().MemorySlotsCount = 1;
        Messenger().Energy = 20;
        DeliverAll();
        Answer("101", 1003, 100301, 1);
        DeliverAll();
        Answer("101", 1003, 100303, 2);
        DeliverAll();
        ASSERT_EQ(Messenger().Photos.size(), 2U);
        EXPECT_EQ(Messenger().Photos[0].PhotoId, 1301);
        EXPECT_FALSE(Messenger().Photos[0].IsLocked);
        EXPECT_EQ(Messenger().Photos[1].PhotoId, 1302);
        // New system: 1302 has a price. Old system: the second photo does not fit one memory slot.
        EXPECT_TRUE(Messenger().Photos[1].IsLocked);
        EXPECT_TRUE(Chat("101", 1003).IsEnded);
    }
    // The request log spans both rounds of the loop: two photos under each of two systems make
    // four records, and the first is 1301 from the old system's round.
    scheduler.RunFrames(3);
    const auto records = http.RecordsNamed("get_photo");
    ASSERT_EQ(records.size(), 4U);
    EXPECT_EQ(records[0]["data"]["girl_id"], 101);
    EXPECT_EQ(records[0]["data"]["photo_id"], 1301);
}

TEST_F(Delivery, MessageThatOpensTheSectionsClearsTheChatAndAlbumLocks) {
    // The id is changed in the content before the build, so the first message delivered is the one
    // that opens the sections. The store lock must survive it.
    Build(true, [](Data::ContentFiles& files) { files.chatThreads[0].Messages[0].Id = 17221; });
    Start();
    ASSERT_TRUE(state->isChatLocked);
    DeliverAll();
    EXPECT_FALSE(state->isChatLocked);
    EXPECT_FALSE(state->isAlbumsLocked);
    EXPECT_TRUE(state->isStoreLocked);
}

TEST_F(Delivery, ADeliveredMessageIsNeverQueuedOrAppendedAgain) {
    Build(true);
    Start();
    DeliverAll();
    // A delivered state without a receive date, as an older save may hold.
    Chat("729481471", 1001).Messages[0].ReceiveDate = Data::DateTime();
    // A missing receive date must not make a delivered message look undelivered, or the refresh
    // would queue 100101 a second time.
    engine->UpdateChats();
    EXPECT_TRUE(engine->QueuedMessages().empty());
    DeliverAll();
    EXPECT_EQ(DeliveredIds("729481471", 1001), std::vector<int>{100101});
}

TEST_F(Delivery, AfterARestartUndeliveredMessagesAreQueuedAgain) {
    Build(true);
    Start();
    scheduler.RunFor(4.2, 0.05);  // 100101 delivered, 100301 still waiting
    // The second manager shares the player state but not the first one's queue, so it has to work
    // out from the delivered messages that 100301 is still due.
    Managers::MessengerManager restarted(scheduler);
    restarted.SetRewardPopupQuery([] { return false; });
    restarted.Setup(content->AllChats(), content->AllChatItems(), content->Season(), *state, *content,
                    stateManager, content->GetAllGirls(true, false), content->GetAllTrends(true, false),
                    content->ChatSettings(), nullptr, [] {}, [] {}, {});
    EXPECT_EQ(std::vector<int>(restarted.QueuedMessages().begin(), restarted.QueuedMessages().end()),
              std::vector<int>{100301});
}

TEST_F(Delivery, PhotoMissingFromTheCatalogueIsSkippedWithAContentWarning) {
    Build(true, [](Data::ContentFiles& files) {
        // Thread 1003 still refers to photo 1301 after this; only the catalogue entry is gone.
        std::erase_if(files.photos, [](const Data::Photo& photo) { return photo.Id == 1301; });
    });
    Start();
    DeliverAll();
    // Capturing starts before the answer that leads to 100302, the message carrying the photo.
    Engine::LogCapture log;
    Answer("101", 1003, 100301, 1);
    DeliverAll();
    EXPECT_TRUE(Messenger().Photos.empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                        "Content: photo 1301 of chat thread 1003 is not in the photo catalogue"));
    // The missing photo costs only the photo: 100302 is still delivered and the thread goes on to
    // 100303.
    EXPECT_EQ(DeliveredIds("101", 1003), (std::vector<int>{100301, 100302, 100303}));
}

}  // namespace
}  // namespace MessengerTest
