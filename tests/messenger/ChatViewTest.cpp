// The chat view headless: the child sequence it builds for each state of a group, under both chat systems, the
// text of the blocked view, the answer buttons and their callbacks, photos, and the fade on a change of group.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/ChatViews.h"
#include "messenger/views/EnergyViews.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ScrollRect.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"

namespace MessengerTest {
namespace {

using Strings = std::vector<std::string>;

class ChatViewTest : public ViewsFixture {
protected:
    void OpenSystem(bool newChatSystem, const std::function<void(Data::ContentFiles&)>& edit = {}) {
        Open([&](Data::ContentFiles& files) {
            files.chatSettings.NewChatSystem = newChatSystem;
            if (edit) edit(files);
        });
        view = &Make<UI::ChatView>(UI::ChatViewPaths::kChatView);
        view->rectTransform().sizeDelta = {1080, 1400};
    }
    const Data::ChatThread& Thread(int id) const {
        for (const auto& thread : content->AllChats()) {
            if (thread.Id == id) return thread;
        }
        throw std::logic_error("no thread " + std::to_string(id));
    }
    static Data::MessageState Delivered(int id, int answer = 0) {
        Data::MessageState state;
        state.MessageId = id;
        state.SelectedAnswerId = answer;
        return state;
    }
    static Data::ChatState Chat(int id, std::vector<Data::MessageState> messages, bool ended, bool started = true) {
        Data::ChatState chat;
        chat.ChatId = id;
        chat.Messages = std::move(messages);
        chat.IsEnded = ended;
        chat.IsStarted = started;
        return chat;
    }
    // Draws `group` (stored in the player state so that look-ups by group find it) over the given threads.
    Strings Draw(Data::ChatsGroupState group, const std::vector<int>& threadIds) {
        auto& groups = Messenger().ChatGroups;
        std::erase_if(groups, [&](const Data::ChatsGroupState& g) { return g.GroupId == group.GroupId; });
        groups.push_back(std::move(group));
        std::vector<const Data::ChatThread*> threads;
        for (int id : threadIds) threads.push_back(&Thread(id));
        view->Setup(threads, groups.back(), *state, content->AllChatItems(), content->GetAllGirls(true, false),
                    content->GetAllTrends(true, false), content->AllPhotos(), stateManager, *engine, *content,
                    [this](const Managers::AnswerWrapper& answer, Engine::Node& from) {
                        answers.push_back(answer);
                        origins.push_back(from.name);
                    },
                    [this](const std::vector<Data::Photo>& photos, int start) {
                        gallery = photos;
                        galleryStart = start;
                    },
                    [this] { ++energyOffers; }, [this] { ++reloads; });
        ExpectShownIsAStretchOfTheList();
        return view->Sequence();
    }
    // The views on screen read as a stretch of the whole list, each row right under the one before it.
    void ExpectShownIsAStretchOfTheList() const {
        const Strings all = view->Sequence();
        const Strings shown = view->ShownSequence();
        EXPECT_EQ(shown.empty(), all.empty());
        if (!shown.empty()) {
            EXPECT_NE(std::search(all.begin(), all.end(), shown.begin(), shown.end()), all.end())
                << "shown " << shown.size() << " of " << all.size();
        }
        std::vector<const Engine::RectTransform*> rows;
        for (const auto& child : view->Layout().children()) {
            if (child->activeSelf()) rows.push_back(&child->transform());
        }
        std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->anchoredPosition.y > b->anchoredPosition.y; });
        for (size_t i = 1; i < rows.size(); ++i) {
            const float bottom = -rows[i - 1]->anchoredPosition.y + rows[i - 1]->rect().height;
            EXPECT_NEAR(-rows[i]->anchoredPosition.y - bottom, kSpacing, 0.5f) << "row " << i;
        }
    }
    static constexpr float kSpacing = 18;  // between the rows of the chat view's template
    std::string BlockedText() const {
        for (const auto& child : view->Layout().children()) {
            if (child->activeSelf()) {
                if (auto* blocked = child->GetComponent<UI::ChatBlockedView>()) return blocked->ChatBlockedTitle().text();
            }
        }
        return "<none>";
    }
    template <class T>
    std::vector<T*> Shown() const {
        std::vector<T*> found;
        for (T* item : view->node().GetComponentsInChildren<T>()) {
            if (item->node().activeInHierarchy()) found.push_back(item);
        }
        return found;
    }
    static std::string Text(std::string_view key) { return Services::LocalizationManager::instance().Get(key); }
    static Data::ChatsGroupState Group(std::string id, std::vector<Data::ChatState> chats, bool typing = false) {
        Data::ChatsGroupState group;
        group.GroupId = std::move(id);
        group.Chats = std::move(chats);
        group.IsTyping = typing;
        return group;
    }

    UI::ChatView* view = nullptr;
    std::vector<Managers::AnswerWrapper> answers;
    std::vector<std::string> origins;
    std::vector<Data::Photo> gallery;
    int galleryStart = -1;
    int energyOffers = 0;
    int reloads = 0;
};

TEST_F(ChatViewTest, AnEndedChatInFullThenTheNextChatWaitingForItsSeason) {
    OpenSystem(false);
    state->currentSeason = 1;
    const Strings drawn = Draw(Group("729481471", {Chat(1001,
                                                        {Delivered(100101, 1), Delivered(100102, 2),
                                                         Delivered(100103, 1), Delivered(100104)},
                                                        true),
                                                   Chat(1002, {}, false, false)}),
                               {1001, 1002, 1013});
    // The chest message shows no photo bubble; the blocked view stands for the second chat; nobody types.
    EXPECT_EQ(drawn, (Strings{"other:100101", "self:100101", "other:100102", "self:100102", "other:100103",
                              "self:100103", "other:100104", "blocked"}));
    const std::string name = Text("chat_virginia_autumn_name");
    std::string expected = Text("chat_blocked_till_season");
    expected.replace(expected.find("%season%"), 8, "2");
    expected.replace(expected.find("%girl_name%"), 11, name);
    EXPECT_EQ(BlockedText(), expected);
}

TEST_F(ChatViewTest, TheChatInProgressStopsAtItsQuestionWithItsButtonsAndTheTypingIndicatorLast) {
    OpenSystem(false);
    const Strings drawn =
        Draw(Group("101", {Chat(1003, {Delivered(100301, 2), Delivered(100302), Delivered(100303)}, false)}, true),
             {1003});
    // Old system: every answer shows, paid in items or energy, whatever the energy.
    EXPECT_EQ(drawn, (Strings{"other:100301", "self:100301", "other:100302", "photo:1301", "other:100303", "item:1",
                              "energy:2", "typing"}));

    // Tapping an answer reports the group, chat, message and answer, flying from the button.
    auto energy = Shown<UI::AnswerWithEnergy>();
    ASSERT_EQ(energy.size(), 1u);
    energy.front()->button().Press();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].GroupId, "101");
    EXPECT_EQ(answers[0].ChatId, 1003);
    EXPECT_EQ(answers[0].MessageId, 100303);
    EXPECT_EQ(answers[0].AnswerId, 2);

    // A photo tap opens the group's settled photos at the tapped one.
    Shown<UI::PhotoMessage>().front()->imageButton().Press();
    ASSERT_EQ(gallery.size(), 1u);
    EXPECT_EQ(gallery[0].Id, 1301);
    EXPECT_EQ(galleryStart, 0);
}

TEST_F(ChatViewTest, ChestAnswersFlyFromTheChestAndChestMessagesAddNoPhoto) {
    OpenSystem(false);
    Messenger().Photos.push_back({1301, false, {}, false});
    const Strings drawn = Draw(Group("729481471", {Chat(1001,
                                                        {Delivered(100101, 1), Delivered(100102, 1),
                                                         Delivered(100103)},
                                                        false)}),
                               {1001});
    EXPECT_EQ(drawn, (Strings{"other:100101", "self:100101", "other:100102", "self:100102", "other:100103",
                              "chest:1"}));
    Shown<UI::AnswerWithGatcha>().front()->button().Press();
    ASSERT_EQ(origins.size(), 1u);
    EXPECT_EQ(origins[0], "ChestImage");
}

TEST_F(ChatViewTest, NewSystemHidesAnswersThePlayerCannotPayAndAsksForTheCheapest) {
    auto twoAndFive = [](Data::ContentFiles& files) {
        for (auto& thread : files.chatThreads) {
            if (thread.Id != 1006) continue;
            thread.Messages[0].Answers[0].EnergyCost = 2;
            thread.Messages[0].Answers[1].EnergyCost = 5;
        }
    };
    struct Case {
        int energy;
        Strings sequence;
        int askedFor;
    };
    for (const Case& c : {Case{3, {"other:100601", "energy:1", "typing"}, 0},
                          Case{1, {"other:100601", "noenergy", "typing"}, 2}}) {
        SCOPED_TRACE(c.energy);
        OpenSystem(true, twoAndFive);
        Messenger().Energy = c.energy;
        EXPECT_EQ(Draw(Group("103", {Chat(1006, {Delivered(100601)}, false)}, true), {1006}), c.sequence);
        if (c.askedFor > 0) {
            auto blocks = Shown<UI::NoEnergyBlock>();
            ASSERT_EQ(blocks.size(), 1u);
            EXPECT_NE(blocks[0]->title().text().find(std::to_string(c.askedFor)), std::string::npos);
        }
    }
}

TEST_F(ChatViewTest, BlockedTextsOfAChatThatHasNotBegun) {
    // New system, a started chat with nothing delivered and nobody typing: the girl's lock title while she is
    // not owned, else that she writes soon.
    OpenSystem(true);
    const int girlId = Thread(1005).Recipients.front();
    state->GetGirlById(girlId)->Level = 0;
    state->GetGirlById(girlId)->DuplicatesCount = 0;
    EXPECT_EQ(Draw(Group("102", {Chat(1005, {}, false)}), {1005}), (Strings{"blocked"}));
    EXPECT_EQ(BlockedText(), Text(content->Girl(girlId)->lockTitle));
    state->GetGirlById(girlId)->Level = 1;
    Draw(Group("102", {Chat(1005, {}, false)}), {1005});
    std::string soon = Text("chat_coming_soon");
    soon.replace(soon.find("%girl_name%"), 11, Text(Thread(1005).Name));
    EXPECT_EQ(BlockedText(), soon);

    // An event chat not started while its group holds fewer than 5 chats: its own milestone.
    OpenSystem(false);
    EXPECT_EQ(Draw(Group("9102", {Chat(1022, {}, false, false)}), {1022}), (Strings{"blocked"}));
    std::string milestone = Text("event_chat_blocked_till_milestone");
    milestone.replace(milestone.find("%milestone%"), 11, std::to_string(Thread(1022).Season));
    milestone.replace(milestone.find("%chat_name%"), 11, Text(Thread(1022).Name));
    EXPECT_EQ(BlockedText(), milestone);

    // Old system, an open chat of the current season with nothing delivered yet: drawn as an empty chat.
    EXPECT_EQ(Draw(Group("102", {Chat(1005, {}, false)}), {1005}), (Strings{}));
    // An ended last chat with nothing later to come: the old system's other reason.
    state->currentSeason = 3;
    Draw(Group("103", {Chat(1006, {Delivered(100601, 1), Delivered(100602)}, true)}), {1006});
    std::string other = Text("chat_blocked_other_reason");
    other.replace(other.find("%girl_name%"), 11, Text(Thread(1006).Name));
    EXPECT_EQ(BlockedText(), other);
}

TEST_F(ChatViewTest, ItemAnswersShowTheirRequirementsAndAPlainAnswerShowsNone) {
    OpenSystem(false, [](Data::ContentFiles& files) {
        for (auto& thread : files.chatThreads) {
            if (thread.Id != 1006) continue;
            thread.Messages[0].Answers[0].EnergyCost = 0;  // no cost, no requirement, no chest
            thread.Messages[0].Answers[1].EnergyCost = 0;
            thread.Messages[0].Answers[1].ItemRequirements = {{1201, 1}, {1202, 4}};
        }
    });
    Messenger().Equipment = {{1202, 6}};
    EXPECT_EQ(Draw(Group("103", {Chat(1006, {Delivered(100601)}, false)}), {1006}),
              (Strings{"other:100601", "items:1", "items:2"}));
    auto buttons = Shown<UI::AnswerWithMultipleItems>();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->itemCount(), 0u);
    EXPECT_EQ(buttons[1]->itemCount(), 2u);
    auto items = buttons[1]->node().GetComponentsInChildren<UI::ItemView>();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->ProgressTitle().text(), "6/4");
}

TEST_F(ChatViewTest, GroupChatsNameTheAuthorAndLongTextsWrapWithoutBeingCut) {
    const std::string longText = std::string(40, 'w') + " " + "\xF0\x9F\x98\x8D " + std::string(300, 'x');
    OpenSystem(false);
    Draw(Group("101-102", {Chat(1012, {Delivered(101201, 1), Delivered(101202)}, false)}), {1012});
    auto containers = Shown<UI::OtherMessageContainer>();
    ASSERT_EQ(containers.size(), 2u);
    UI::OtherMessageView& first = containers[0]->messageView();
    ASSERT_NE(first.authorTitle(), nullptr);
    EXPECT_TRUE(first.authorTitle()->node().activeSelf());
    EXPECT_EQ(first.topPadding(), UI::OtherMessageView::kTopPaddingWithAuthor);

    // A bubble as wide as the row allows, as tall as its wrapped lines.
    UI::OtherMessageView& second = containers[1]->messageView();
    second.title().SetText(longText);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->Layout().transform());
    const Engine::Text& text = second.title().textComponent();
    const auto& layout = text.layout();
    EXPECT_GT(layout.lineCount, 3);
    EXPECT_LE(layout.size.y, text.rectTransform().rect().height + 1);
    EXPECT_LE(layout.size.x, text.rectTransform().rect().width + 1);
    bool emoji = false;
    std::string shown;
    for (const auto& run : layout.runs) {
        emoji = emoji || run.emoji;
        shown += run.text;
    }
    EXPECT_TRUE(emoji);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 'x'), 300);  // every character laid out
}

TEST_F(ChatViewTest, ALongChatHasViewsOnlyForTheRowsInViewAndRecyclesThemWhileScrolling) {
    constexpr int kDelivered = 300;
    // Lily's chat: its first three messages (a question, a photo, a question) over and over; 300 delivered,
    // all answered but the last, and one more to come.
    OpenSystem(false, [](Data::ContentFiles& files) {
        for (auto& thread : files.chatThreads) {
            if (thread.Id != 1003) continue;
            const std::vector<Data::Message> kinds(thread.Messages.begin(), thread.Messages.begin() + 3);
            thread.Messages.clear();
            for (int m = 0; m <= kDelivered; ++m) {
                thread.Messages.push_back(kinds[static_cast<size_t>(m) % kinds.size()]);
                thread.Messages.back().Id = 500000 + m;
            }
        }
    });
    std::vector<Data::MessageState> delivered;
    for (int m = 0; m < kDelivered; ++m) {
        const Data::Message& message = Thread(1003).Messages[static_cast<size_t>(m)];
        delivered.push_back(Delivered(message.Id, message.HasAnswers() && m + 1 < kDelivered ? message.Answers[0].Id : 0));
    }
    const Strings all = Draw(Group("101", {Chat(1003, delivered, false)}, true), {1003});
    // Every row is in the list, in view or not: each message, each answer given but the last, the photos.
    auto starting = [&](std::string_view prefix) {
        return std::count_if(all.begin(), all.end(), [&](const std::string& word) { return word.starts_with(prefix); });
    };
    EXPECT_EQ(starting("other:"), kDelivered);
    EXPECT_EQ(starting("self:"), kDelivered * 2 / 3 - 1);
    EXPECT_EQ(all.back(), "typing");
    EXPECT_EQ(std::count(all.begin(), all.end(), "photo:1301"), kDelivered / 3);
    EXPECT_LT(view->shownRowCount(), 40u);
    // Scrolled to the newest: the last question with its buttons, and the typing indicator.
    const Strings newest = view->ShownSequence();
    ASSERT_FALSE(newest.empty());
    EXPECT_TRUE(std::equal(newest.rbegin(), newest.rend(), all.rbegin()));
    EXPECT_EQ(Shown<UI::AnswerWithEnergy>().size(), 1u);

    // To the top: the first rows are views now, from the same few pooled entries.
    auto& scroll = *view->node().GetComponent<Engine::ScrollRect>();
    const size_t pooled = view->node().GetComponentsInChildren<UI::OtherMessageContainer>(true).size();
    scroll.SetVerticalNormalizedPosition(1);
    RunFor(0.05);
    const Strings top = view->ShownSequence();
    ASSERT_FALSE(top.empty());
    EXPECT_TRUE(std::equal(top.begin(), top.end(), all.begin()));
    ExpectShownIsAStretchOfTheList();
    EXPECT_LT(view->shownRowCount(), 40u);
    EXPECT_LE(view->node().GetComponentsInChildren<UI::OtherMessageContainer>(true).size(), pooled + 10);

    // A redraw of the same length keeps the place; the answer and the next message show the chat's end.
    Draw(Group("101", {Chat(1003, delivered, false)}, true), {1003});
    EXPECT_EQ(view->ShownSequence().front(), all.front());
    delivered.back().SelectedAnswerId = Thread(1003).Messages[kDelivered - 1].Answers[0].Id;
    delivered.push_back(Delivered(500000 + kDelivered));
    Draw(Group("101", {Chat(1003, delivered, false)}, true), {1003});
    const Strings shown = view->ShownSequence();
    EXPECT_EQ(shown.back(), "typing");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "self:" + std::to_string(500000 + kDelivered - 1)), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "other:" + std::to_string(500000 + kDelivered)), shown.end());
}

TEST_F(ChatViewTest, OnlyAChangeOfGroupFadesTheListIn) {
    OpenSystem(false);
    auto& fade = *view->Layout().GetComponent<Engine::CanvasGroup>();
    Draw(Group("101", {Chat(1003, {Delivered(100301)}, false)}), {1003});
    EXPECT_EQ(fade.alpha, 0.0f);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(fade.alpha, 1.0f);
    Draw(Group("101", {Chat(1003, {Delivered(100301)}, false)}), {1003});
    EXPECT_FLOAT_EQ(fade.alpha, 1.0f);
    Draw(Group("102", {Chat(1005, {Delivered(100501)}, false)}), {1005});
    EXPECT_EQ(fade.alpha, 0.0f);
}

}  // namespace
}  // namespace MessengerTest
