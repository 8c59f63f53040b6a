/** @file MessengerState.h The messenger's saved progress: energy, chat groups and threads, items, photos. */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/DateTime.h"
#include "model/json/JsonFwd.h"
#include "model/state/StoreState.h"

namespace Data {

class DataManager;
struct ChatThread;
struct GameState;

/** One delivered message and the answer chosen. */
struct MessageState {
    int MessageId = 0;
    int SelectedAnswerId = 0;  // 0: not answered
    DateTime ReceiveDate;
    DateTime AnswerDate;

    static const Json::FieldList<MessageState>& JsonFields();
};

/** One thread of a chat group. */
struct ChatState {
    int ChatId = 0;
    std::vector<MessageState> Messages;  // in delivery order
    bool IsEnded = false;
    bool IsStarted = false;
    int StartSeason = 0;  // season in which the thread started; 0 = not set

    ChatState() = default;
    /** A thread not started: no messages, not ended. */
    explicit ChatState(int chatId) : ChatId(chatId) {}

    static const Json::FieldList<ChatState>& JsonFields();
};

/** One chat group: the threads that share a set of recipients. */
struct ChatsGroupState {
    std::string GroupId;           // the group id of its threads (ChatThread::GroupId)
    std::vector<ChatState> Chats;  // in the order opened
    DateTime LastUpdateDate;
    int NewMessagesCount = 0;  // unread deliveries
    bool IsTyping = false;     // messages of the group are queued

    /**
     * Whether the group is open to the player now. `threads` is the content's thread list
     * (DataManager::AllChats); without one the group is not active.
     */
    bool IsActive(const GameState& state, const std::vector<ChatThread>* threads,
                  const DataManager& dataManager) const;

    static const Json::FieldList<ChatsGroupState>& JsonFields();
};

/** Chat items of one kind held. */
struct ItemState {
    int ItemId = 0;
    int Amount = 0;

    static const Json::FieldList<ItemState>& JsonFields();
};

/** One received photo. */
struct PhotoState {
    int PhotoId = 0;
    bool IsFavorite = false;
    DateTime ReceiveDate;
    bool IsLocked = false;

    static const Json::FieldList<PhotoState>& JsonFields();
};

/** The messenger's progress; made by the chat engine, absent in a new game. */
struct MessengerState {
    int Energy = 0;
    std::vector<ChatsGroupState> ChatGroups;
    std::vector<ItemState> Equipment;  // chat items held
    DateTime LastEnergyChangeDate;     // base of the energy regeneration
    int MemorySlotsCount = 0;
    std::vector<PhotoState> Photos;                                 // in the order received
    std::optional<std::vector<OfferCooldownCache>> EnergyAdsCache;  // absent until first used
    std::optional<std::vector<OfferCooldownCache>> MemoryAdsCache;  // absent until first used

    static const Json::FieldList<MessengerState>& JsonFields();
};

}  // namespace Data
