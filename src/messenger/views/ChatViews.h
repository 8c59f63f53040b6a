/** @file ChatViews.h The chat view of one chat group: the girl's and the player's bubbles, photo bubbles, the four
 * kinds of answer button, the text that says why the next chat is not open yet, and the typing indicator. */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "messenger/MessengerManager.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chat.h"
#include "model/state/MessengerState.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Math.h"
#include "platform/scene/Tween.h"
#include "ui/kit/View.h"
#include "ui/pool/IObjectsPull.h"
#include "ui/widgets/SceneButton.h"

namespace Data {
class DataManager;
struct Chest;
struct ChatsGroupState;
struct ChatState;
struct GameState;
struct MessageState;
struct MessengerState;
struct PhotoState;
}  // namespace Data
namespace Engine {
class Image;
}
namespace Managers {
class StateManager;
}

namespace UI {

class Label;

/** Template paths of the chat view and its parts. */
namespace ChatViewPaths {
inline constexpr const char* kChatView = "Messenger/ChatView";
inline constexpr const char* kOtherMessageContainer = "Messenger/OtherMessageContainer";
inline constexpr const char* kOtherMessageView = "Messenger/OtherMessageView";
inline constexpr const char* kSelfMessageContainer = "Messenger/SelfMessageContainer";
inline constexpr const char* kSelfMessageView = "Messenger/SelfMessageView";
inline constexpr const char* kPhotoMessage = "Messenger/PhotoMessage";
inline constexpr const char* kChatBlockedView = "Messenger/ChatBlockedView";
inline constexpr const char* kTypingIndicator = "Messenger/TypingIndicator";
inline constexpr const char* kAnswerWithEnergy = "Messenger/AnswerWithEnergy";
inline constexpr const char* kAnswerWithGatcha = "Messenger/AnswerWithGatcha";
inline constexpr const char* kAnswerWithOneItem = "Messenger/AnswerWithOneItem";
inline constexpr const char* kAnswerWithMultipleItems = "Messenger/AnswerWithMultipleItems";
}  // namespace ChatViewPaths

/** True when the message carries a photo (and not a chest). */
bool CarriesPhoto(const Data::Message& message);
/** The message's state in the chat, or nullptr. */
const Data::MessageState* FindMessageState(const Data::ChatState& chat, int messageId);
/** The player's photo state of that photo, or nullptr. */
const Data::PhotoState* FindPhotoState(const Data::MessengerState* messenger, int photoId);
/** The catalogue photo of that id, or nullptr. */
const Data::Photo* FindPhoto(const std::vector<Data::Photo>& allPhotos, int photoId);
/** The localised chat name: the thread's name when it has one, else its first girl's name. */
std::string ChatName(const Data::ChatThread& thread, const Data::DataManager& dataManager);

/** The text explaining why the chat after this one is not open yet (see ChatBlockedView). */
std::string ChatBlockedText(const Data::ChatThread& thread, const Data::ChatState& chatState,
                            const Data::GameState& commonState, const Data::DataManager& dataManager);

/** The girl's message: its text, who wrote it (in group chats) and when it came. */
class OtherMessageView : public View {
public:
    static constexpr std::string_view kTitle = "Bubble/Title";
    static constexpr std::string_view kDate = "Bubble/Date";
    static constexpr std::string_view kAuthorTitle = "AuthorTitle";
    static constexpr float kTopPadding = 50;
    static constexpr float kTopPaddingWithAuthor = 100;

    void Setup(const Data::Message& message, const Data::MessageState* state, int index, int count);
    /** A text as it is (the tutorial's messages). */
    void Setup(const std::string& text);
    void SetAuthor(const std::string& authorName);
    Label& title() const;
    Label* authorTitle() const;
    float topPadding() const;

private:
    void SetTopPadding(float top);
};

/** The player's answer. */
class SelfMessageView : public View {
public:
    static constexpr std::string_view kTitle = "Bubble/Title";
    static constexpr std::string_view kDate = "Bubble/Date";

    void Setup(const std::string& text, const Data::MessageState& state);
    Label& title() const;
};

/** A photo in the chat: tapping opens it; locked ones show a lock until bought. */
class PhotoMessage : public View {
public:
    static constexpr std::string_view kImage = "Image";
    static constexpr std::string_view kLockedImage = "Image/LockedImage";

    /** `photoState` may be none; it is looked up again at every fixed step by the photo's id. */
    void Setup(const Data::Photo& photo, const Data::PhotoState* photoState, Managers::StateManager& stateManager,
               std::function<void()> onOpen);
    SceneButton& imageButton() const { return Get<SceneButton>(kImage); }
    bool lockShown() const;
    int photoId() const { return _photoId; }

protected:
    void FixedUpdate() override;

private:
    Managers::StateManager* _stateManager = nullptr;
    int _photoId = 0;
    bool _hasState = false;
};

/** Why the next chat is not open yet. */
class ChatBlockedView : public View {
public:
    static constexpr std::string_view kChatBlockedTitle = "ChatBlockedTitle";

    void Setup(const Data::ChatThread& thread, const Data::ChatState& chatState, const Data::GameState& commonState,
               const Data::DataManager& dataManager);
    /** Shows a text worked out before (ChatBlockedText). */
    void Setup(const std::string& text);
    Label& ChatBlockedTitle() const;
};

/** Three dots growing in turn while the girl writes. */
class TypingIndicator : public View {
public:
    static constexpr std::string_view kDotsContainer = "DotsContainer";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Sequence _sequence;
};

/** An answer paid in energy: red when the energy is short. */
class AnswerWithEnergy : public View {
public:
    static constexpr std::string_view kAnswerTitle = "AnswerTitle";
    static constexpr std::string_view kEnergyCostTitle = "Energy/EnergyCostTitle";
    static constexpr std::string_view kEnergyBg = "Energy";
    static constexpr Engine::Color kShortColor = Engine::Color::FromRgba32(0xFF4040FF);

    void Setup(const Data::Answer& answer, const Data::MessengerState& messengerState,
               Managers::MessengerManager& messengerManager, std::function<void()> onSelected);
    SceneButton& button() const { return Get<SceneButton>(""); }
    Label& AnswerTitle() const;
    Label& EnergyCostTitle() const;
    Engine::Image& energyBg() const;
    int answerId() const { return _answerId; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void Recolour(int energy);

    Managers::MessengerManager* _messengerManager = nullptr;
    int _answerId = 0;
    int _energyCost = 0;
    Engine::Color _defaultEnergyCostTitleColor = Engine::Color::White();
};

/** An answer that opens a chest. */
class AnswerWithGatcha : public View {
public:
    static constexpr std::string_view kAnswerTitle = "AnswerTitle";
    static constexpr std::string_view kChestImage = "ChestImage";

    void Setup(const Data::Answer& answer, const Data::Chest* chest, std::function<void()> onSelected);
    SceneButton& button() const { return Get<SceneButton>(""); }
    Engine::Node& chestImage() const { return GetNode(kChestImage); }
    int answerId() const { return _answerId; }

private:
    int _answerId = 0;
};

/** An answer paid with one kind of chat item. */
class AnswerWithOneItem : public View {
public:
    static constexpr std::string_view kAnswerTitle = "AnswerTitle";
    static constexpr std::string_view kItemView = "ItemView";

    void Setup(const Data::Answer& answer, const Data::MessengerState& messengerState,
               const std::vector<Data::ChatItem>& allItems, std::function<void()> onSelected);
    SceneButton& button() const { return Get<SceneButton>(""); }
    int answerId() const { return _answerId; }

private:
    int _answerId = 0;
};

/** An answer paid with several chat items (or with nothing at all). */
class AnswerWithMultipleItems : public IObjectsPull {
public:
    static constexpr std::string_view kAnswerTitle = "AnswerTitle";
    static constexpr std::string_view kItemsLayout = "ItemsLayout";

    void Setup(const Data::Answer& answer, const Data::MessengerState& messengerState,
               const std::vector<Data::ChatItem>& allItems, std::function<void()> onSelected);
    SceneButton& button() const { return Get<SceneButton>(""); }
    int answerId() const { return _answerId; }
    /** The item views shown now. */
    size_t itemCount() const { return usedCount(); }

private:
    int _answerId = 0;
};

/** What a message container needs to draw one message of a chat. */
struct MessageContext {
    Managers::MessengerManager* messengerManager = nullptr;
    Managers::StateManager* stateManager = nullptr;
    const Data::MessengerState* messengerState = nullptr;
    const std::vector<Data::ChatItem>* allItems = nullptr;
    const std::vector<Data::Photo>* allPhotos = nullptr;
    const Data::DataManager* dataManager = nullptr;
    std::optional<int> energy;  // the energy that hides answers the player cannot pay; none: the state service's
};

/** The girl's message with what follows it: its answer buttons (and the no-energy block), or its photo. */
class OtherMessageContainer : public IObjectsPull {
public:
    /** Answer id and the node a reward flies from. */
    using OnAnswer = std::function<void(int answerId, Engine::Node& from)>;

    /** `onAnswerSelected` none: no buttons are drawn (ended chats). */
    void Setup(const Data::Message& message, const Data::MessageState* state, int messageIndex, int messagesCount,
               const MessageContext& context, OnAnswer onAnswerSelected,
               std::function<void(const Data::Photo&)> onOpenPhoto, std::function<void()> onBuyEnergy,
               std::function<void()> onReload);
    void SetAuthor(const std::string& authorName);

    int MessageId = 0;
    OtherMessageView& messageView() const;
    /** The answer buttons, the photo bubble and the no-energy block drawn under the message, in order. */
    std::vector<Engine::Node*> Extras() const;

private:
    Ref<OtherMessageView> _messageView;
};

/** The player's answer to a message. */
class SelfMessageConainer : public IObjectsPull {
public:
    void Setup(const Data::Message& message, const Data::MessageState* state);
    int MessageId = 0;
    SelfMessageView* messageView() const { return _messageView.get(); }

private:
    Ref<SelfMessageView> _messageView;
};

/**
 * One chat group as a list: its ended chats in full, the chat in progress up to its first unanswered question
 * with that question's answer buttons, why the next chat is not open yet, and the typing indicator. Rebuilt
 * from the state at every Setup; it changes no state itself.
 *
 * Long chats stay cheap: Setup works out the rows and their heights (each measured once per text and width,
 * then kept), and only the rows in view, plus a margin, are real views from the pools, placed by a running
 * offset and given back as they scroll out.
 */
class ChatView : public IObjectsPull {
public:
    static constexpr std::string_view kLayout = "Viewport/Content";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kMargin = 600;  // design units drawn beyond each edge of the view

    using OnAnswerSelected = std::function<void(const Managers::AnswerWrapper& answer, Engine::Node& from)>;
    using OnOpenPhotos = std::function<void(const std::vector<Data::Photo>& photos, int startIndex)>;

    /** `chats` are the group's threads (pointers used during the call only); `allTrends` is not used. */
    void Setup(const std::vector<const Data::ChatThread*>& chats, const Data::ChatsGroupState& groupState,
               const Data::GameState& commonState, const std::vector<Data::ChatItem>& allItems,
               const std::vector<Data::BaseGirl>& allGirls, const std::vector<Data::BaseTrend>& allTrends,
               const std::vector<Data::Photo>& allPhotos, Managers::StateManager& stateManager,
               Managers::MessengerManager& messengerManager, const Data::DataManager& dataManager,
               OnAnswerSelected onAnswerSelected, OnOpenPhotos onOpenPhotos, std::function<void()> onBuyEnergy,
               std::function<void()> onReload);

    Engine::Node& Layout() const { return GetNode(kLayout); }
    /**
     * What the list holds, in order, one word each: "other:<message id>", "self:<message id>", "blocked",
     * "typing" (and "energy:<answer id>", "chest:<answer id>", "item:<answer id>", "items:<answer id>",
     * "photo:<photo id>", "noenergy" after the message they belong to). Rows out of view are in it too.
     */
    std::vector<std::string> Sequence() const;
    /** The same words read from the views on screen now, top to bottom: a stretch of Sequence(). */
    std::vector<std::string> ShownSequence() const;
    const std::string& groupId() const { return _groupId; }
    /** Rows in the list, and rows that are views now. */
    size_t rowCount() const { return _rows.size(); }
    size_t shownRowCount() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Row {
        enum class Kind { Other, Self, Blocked, Typing };
        Kind kind = Kind::Other;
        int chatId = 0;
        int number = 0;  // the message's number in its chat, from 1
        int count = 0;   // messages in the chat
        Data::Message message;
        std::optional<Data::MessageState> state;
        bool withAnswers = false;  // a chat in progress: its question shows its buttons
        std::string author;        // the girl's name key in group chats
        std::string text;          // what decides the height: the shown texts
        std::vector<std::string> words;
        float top = 0;
        float height = 0;
        Ref<Engine::Component> view;
    };

    void TakeOverLayout();
    float RowWidth() const;
    void PlaceRows();
    float Measure(Row& row);
    Engine::Component& Materialise(Row& row);
    void Position(Engine::Component& view, const Row& row) const;
    void UpdateWindow(bool force);

    std::string _groupId;
    float _drawnHeight = 0;  // the list's height after the last set-up
    Engine::Padding _padding;
    float _spacing = 0;

    // What the rows need to be drawn frames after Setup: copies, and the services.
    std::vector<Row> _rows;
    Data::MessengerState _messenger;  // the player's energy, items and photos at Setup
    std::vector<Data::ChatItem> _items;
    std::vector<Data::Photo> _photos;
    MessageContext _context;
    std::function<void(int chatId, int messageId, int answerId, Engine::Node& from)> _onAnswer;
    std::function<void(const Data::Photo&)> _onOpenPhoto;
    std::function<void()> _onBuyEnergy;
    std::function<void()> _onReload;

    std::unordered_map<std::string, float> _heights;  // measured row heights by width, words and texts
    float _rowsWidth = -1;                             // the width the rows were placed for
    float _windowScroll = 0;
    float _windowHeight = -1;
};

}  // namespace UI
