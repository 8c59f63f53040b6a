/** @file MessengerManager.h The chat engine: which threads each chat group offers, timed delivery of their
 * messages, answers paid in energy or chat items, energy regeneration, the inventory, photos and memory slots.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chat.h"
#include "model/content/ChatSettings.h"
#include "model/state/MessengerState.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"

namespace Data {
class DataManager;
struct Chest;
struct GameState;
struct Season;
}  // namespace Data

namespace Network {
class NetworkAPI;
}

namespace Managers {

class StateManager;

/** Raised with a chat group's id after a delivery into it, or after its messages were read. */
class OnChatUpdatedEvent : public Engine::Event<const std::string&> {};
/** Raised with the player's new energy. */
class OnEnergyUpdatedEvent : public Engine::Event<int> {};
/** Raised after chat items were granted (not when an answer uses them up). */
class OnItemsCountChangedEvent : public Engine::Event<> {};
/** Raised after memory slots were added. */
class OnPhotosUpdatedEvent : public Engine::Event<> {};
/** Raised with the delivered message and its thread, before OnChatUpdated. */
class OnMessageReceivedEvent : public Engine::Event<const Data::Message&, const Data::ChatThread&> {};

/** The answer the player tapped. */
struct AnswerWrapper {
    std::string GroupId;
    int ChatId = 0;  // thread id
    int MessageId = 0;
    int AnswerId = 0;

    AnswerWrapper() = default;
    AnswerWrapper(std::string groupId, int chatId, int messageId, int answerId)
        : GroupId(std::move(groupId)), ChatId(chatId), MessageId(messageId), AnswerId(answerId) {}
};

/**
 * The threads each chat group offers now (its ended threads and its current one), in the order the groups
 * were first offered; threads in content order. The pointers are into the engine's thread list: valid until
 * the next Setup, never to be kept across frames.
 */
class GroupedThreadsMap {
public:
    using Threads = std::vector<const Data::ChatThread*>;
    using Entry = std::pair<std::string, Threads>;

    /** The group's threads, or nullptr when the group is not offered. */
    const Threads* Find(std::string_view groupId) const;
    bool Contains(std::string_view groupId) const { return Find(groupId) != nullptr; }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

private:
    friend class MessengerManager;
    void Clear();
    void Add(const std::string& groupId, const Data::ChatThread& thread);

    std::vector<Entry> _entries;
    std::unordered_map<std::string_view, std::size_t> _index;
};

/**
 * The chat engine, one for the whole run of the app. Threads are grouped into chat groups by their GroupId
 * and played one after another in content order. UpdateChats queues each group's undelivered messages up to
 * the first unanswered question; the delivery loop on the scheduler delivers one every 4 s while no reward
 * popup shows. Everything works on GameState.MessengerState and asks for a save through the callback given
 * to Setup after each change. Main thread only.
 *
 * ChatSettings.NewChatSystem chooses the rule set: the old system opens threads by season and conditions,
 * the new one by owning the thread's girl.
 */
class MessengerManager {
public:
    /** The missing-items action: girl id (1 for an event thread), thread id, the answer's requirements, the
     * missing items with the amounts missing. */
    using BuyMissingChatItems =
        std::function<void(int girlId, int threadId, const std::vector<Data::ItemRequirement>& requirements,
                           const std::vector<Data::ItemRequirement>& missing)>;

    /** Starts the delivery loop on `scheduler`, which must outlive the engine. Until Setup the loop only
     * polls. */
    explicit MessengerManager(Engine::Scheduler& scheduler);
    ~MessengerManager();
    MessengerManager(const MessengerManager&) = delete;
    MessengerManager& operator=(const MessengerManager&) = delete;

    /**
     * Binds the engine and runs UpdateChats. The lists are copied; the state, content store and state service
     * are borrowed until the next Setup. `networkApi` may be none (nothing is logged then).
     */
    void Setup(std::vector<Data::ChatThread> allThreads, std::vector<Data::ChatItem> allItems,
               const Data::Season* currentSeason, Data::GameState& state, const Data::DataManager& dataManager,
               StateManager& stateManager, std::vector<Data::BaseGirl> allGirls,
               std::vector<Data::BaseTrend> allTrends, const Data::ChatSettings& chatSettings,
               Network::NetworkAPI* networkApi, std::function<void()> onSaveData,
               std::function<void()> openBuyEnergy, BuyMissingChatItems buyMissingChatItems);
    /** True once Setup has run. */
    bool IsBound() const { return _state != nullptr; }

    /**
     * The query the delivery loop asks before each wait: whether a reward popup is open. While none is set
     * the loop holds, as it does while a reward popup shows.
     */
    void SetRewardPopupQuery(std::function<bool()> isRewardPopupOpen);

    /** ChatSettings.MaxEnergy of the content store: the cap of regeneration. 0 before Setup. */
    int maxEnergy() const;
    /** ChatSettings.EnergyRecoveryTime of the content store: seconds per regenerated point. 0 before Setup.
     */
    float energyRecoveryTime() const;
    /** The chat settings given to Setup. */
    const Data::ChatSettings& ChatSettings() const { return _chatSettings; }
    /** Every thread given to Setup, in content order. */
    const std::vector<Data::ChatThread>& AllThreads() const { return _allThreads; }
    /** The bound player's messenger state, or nullptr before Setup and in a game without one yet. */
    const Data::MessengerState* messengerState() const;
    /** The first thread with that id, or nullptr. */
    const Data::ChatThread* Thread(int threadId) const;

    /**
     * Brings the chat groups up to date: makes the MessengerState of a new game, rebuilds GroupedThreads,
     * adds missing group and chat states, queues deliverable messages and saves. Does nothing before Setup.
     */
    void UpdateChats();

    /** The saved state of that group, or nullptr. */
    Data::ChatsGroupState* ChatsGroupState(std::string_view groupId);
    const Data::ChatsGroupState* ChatsGroupState(std::string_view groupId) const;
    /** The message with that id in the first offered thread of the group holding it; nullptr when the group
     * is not offered or none of its threads has it. */
    const Data::Message* GetMessage(std::string_view groupId, int messageId) const;
    /** Clears the group's unread count (when it has a state), raises OnChatUpdated and saves. */
    void SetMessagesRead(const std::string& groupId);

    /**
     * Applies the chosen answer: charges its energy or chat items (or runs the short-of-energy or
     * missing-items action and stops), records it, ends the thread after its last message, grants an attached
     * photo and refreshes the chats. Returns the attached chest of a chest message for the caller to open,
     * else nullptr. An answer to a chat, message, thread or answer that does not exist, or to a message
     * already answered or not yet delivered, returns nullptr and changes nothing.
     */
    const Data::Chest* SelectAnswer(const AnswerWrapper& answer);

    /** Adds `count` of a chat item (the entry is made when absent), saves, raises OnItemsCountChanged. */
    void IncreaseItemsCount(int itemId, int count);
    /** Adds energy without cap and restarts the regeneration clock; saves; raises OnEnergyUpdated. */
    void IncreaseEnergy(int count);
    /** Adds the offer's slots, unlocks the first photos up to the slot count, raises OnPhotosUpdated, saves.
     */
    void IncreaseMemorySlots(const Data::MemorySlotsOffer& offer);
    /** The same with a count (beyond the 32-bit range it stops at the range's maximum). */
    void IncreaseMemorySlots(uint64_t count);
    /** Unlocks the owned photo, or adds it unlocked when not owned; saves. */
    void UnlockPhoto(int photoId);
    /** Adds every catalogue photo not owned, unlocked. Saves and raises nothing. */
    void UnlockAllPhotos();
    /** Regenerates energy as if `seconds` more had passed since the last change; the clock restarts now. */
    void SkipSeconds(int seconds);
    /**
     * Regenerates whole recovery periods passed since the last change, up to MaxEnergy; the clock restarts
     * now and the remainder is lost. Returns the new energy after a gain, else 0.
     */
    int RecoverEnergyIfNeeded();

    /** Ids waiting for delivery, in delivery order. */
    const std::deque<int>& QueuedMessages() const { return _processingMessagesQueue; }

    GroupedThreadsMap GroupedThreads;  // rebuilt by every UpdateChats
    OnChatUpdatedEvent OnChatUpdated;
    OnEnergyUpdatedEvent OnEnergyUpdated;
    OnItemsCountChangedEvent OnItemsCountChanged;
    OnPhotosUpdatedEvent OnPhotosUpdated;
    OnMessageReceivedEvent OnMessageReceived;
    int lastEnergyIncome = 0;  // energy gained by the last regeneration

    /** Seconds between two deliveries. */
    static constexpr double kDeliverySeconds = 4.0;
    /** Seconds between checks while a reward popup shows. */
    static constexpr double kHoldPollSeconds = 0.1;
    /** Delivering this message opens the chat and album sections. */
    static constexpr int kSectionsUnlockMessageId = 17221;

private:
    struct QueuedMessage {
        std::string groupId;
        int chatId = 0;
        Data::MessageState state;
    };

    Engine::Routine ProcessMessage();
    void DeliverNext();
    Data::MessengerState* Messenger();
    Data::MessengerState& MakeMessengerStateIfNeeded();
    void Save();
    bool ConditionsUnmet(const Data::ChatThread& thread) const;
    bool EventRunningOrEnded(int eventId) const;
    void CollectAvailableGirls();
    void CollectCandidates(std::vector<const Data::ChatThread*>& candidates) const;
    void QueueGroup(Data::ChatsGroupState& group);
    /** Grants a photo of the catalogue (skipped with a content warning when not in it, or when owned). */
    void GrantPhoto(const Data::ChatThread& thread, int photoId);
    void Regenerate(double elapsedSeconds, bool fromClock);
    void WarnOnce(const std::string& text);

    Engine::Scheduler& _scheduler;
    std::vector<Data::ChatThread> _allThreads;
    std::vector<Data::ChatItem> _allItems;
    std::vector<Data::BaseGirl> _allGirls;
    std::vector<Data::BaseTrend> _allTrends;
    const Data::DataManager* _dataManager = nullptr;
    const Data::Season* _currentSeason = nullptr;
    Data::GameState* _state = nullptr;
    Network::NetworkAPI* _networkApi = nullptr;
    StateManager* _stateManager = nullptr;
    Data::ChatSettings _chatSettings;
    std::function<void()> _onSaveData;
    std::function<void()> _openBuyEnergy;
    BuyMissingChatItems _buyMissingChatItems;
    std::function<bool()> _isRewardPopupOpen;

    // Built at Setup from the content, which never changes afterwards.
    std::vector<std::pair<std::string, std::vector<std::size_t>>> _threadGroups;  // content order
    std::unordered_map<int, std::size_t> _threadIndex;                            // thread id -> index
    std::unordered_set<int> _catalogueGirls;

    std::unordered_set<int> _availableGirls;  // recomputed by every UpdateChats
    std::deque<int> _processingMessagesQueue;
    std::map<int, QueuedMessage> _messageStatesCache;  // keyed by message id: unique across threads
    std::set<std::string> _warned;
    Engine::Scheduler::Handle _messagesProcessor = 0;  // the delivery loop; runs for the engine's life
};

}  // namespace Managers
