/** @file MessengerState.cpp JSON mappings of the messenger's records. */
#include "model/state/MessengerState.h"

#include "model/json/Json.h"

namespace Data {

// The list built here pairs each JSON key with a pointer to the member that holds its value, so
// one table describes the record's stored form. The key is a plain string: renaming the member
// does not change the save, while changing the string means values stored under the old key no
// longer match. SelectedAnswerId is what tells an unanswered message (0) from an answered one;
// AnswerDate has no such marker.
const Json::FieldList<MessageState>& MessageState::JsonFields() {
    // Built on the first call only, and thread-safely, as a function-local static. The chained Add
    // calls finish before `fields` is initialised, so no caller sees a partly filled list.
    static const auto fields = Json::FieldList<MessageState>()
                                   .Add("MessageId", &MessageState::MessageId)
                                   .Add("SelectedAnswerId", &MessageState::SelectedAnswerId)
                                   .Add("ReceiveDate", &MessageState::ReceiveDate)
                                   .Add("AnswerDate", &MessageState::AnswerDate);
    return fields;
}

// Each thread carries its delivered messages inside it, described by MessageState::JsonFields. No
// sequence number is stored: the position in Messages is the only record of delivery order.
const Json::FieldList<ChatState>& ChatState::JsonFields() {
    static const auto fields = Json::FieldList<ChatState>()
                                   .Add("ChatId", &ChatState::ChatId)
                                   .Add("Messages", &ChatState::Messages)
                                   .Add("IsEnded", &ChatState::IsEnded)
                                   .Add("IsStarted", &ChatState::IsStarted)
                                   .Add("StartSeason", &ChatState::StartSeason);
    return fields;
}

// GroupId is the text key that ties a saved group to the content's threads, so it must keep
// matching ChatThread::GroupId. IsActive has no key because it is worked out from the game state
// and content on demand.
const Json::FieldList<ChatsGroupState>& ChatsGroupState::JsonFields() {
    static const auto fields = Json::FieldList<ChatsGroupState>()
                                   .Add("GroupId", &ChatsGroupState::GroupId)
                                   .Add("Chats", &ChatsGroupState::Chats)
                                   .Add("LastUpdateDate", &ChatsGroupState::LastUpdateDate)
                                   .Add("NewMessagesCount", &ChatsGroupState::NewMessagesCount)
                                   .Add("IsTyping", &ChatsGroupState::IsTyping);
    return fields;
}

const Json::FieldList<ItemState>& ItemState::JsonFields() {
    static const auto fields =
        Json::FieldList<ItemState>().Add("ItemId", &ItemState::ItemId).Add("Amount", &ItemState::Amount);
    return fields;
}

const Json::FieldList<PhotoState>& PhotoState::JsonFields() {
    static const auto fields = Json::FieldList<PhotoState>()
                                   .Add("PhotoId", &PhotoState::PhotoId)
                                   .Add("IsFavorite", &PhotoState::IsFavorite)
                                   .Add("ReceiveDate", &PhotoState::ReceiveDate)
                                   .Add("IsLocked", &PhotoState::IsLocked);
    return fields;
}

// Root of the messenger's records: groups hold threads, and threads hold messages. Energy and
// LastEnergyChangeDate belong together, since regeneration is counted from that date. Both advert
// caches use OfferCooldownCache from the store records, so changing that record's keys changes
// this part of the save too.
const Json::FieldList<MessengerState>& MessengerState::JsonFields() {
    static const auto fields = Json::FieldList<MessengerState>()
                                   .Add("Energy", &MessengerState::Energy)
                                   .Add("ChatGroups", &MessengerState::ChatGroups)
                                   .Add("Equipment", &MessengerState::Equipment)
                                   .Add("LastEnergyChangeDate", &MessengerState::LastEnergyChangeDate)
                                   .Add("MemorySlotsCount", &MessengerState::MemorySlotsCount)
                                   .Add("Photos", &MessengerState::Photos)
                                   .Add("EnergyAdsCache", &MessengerState::EnergyAdsCache)
                                   .Add("MemoryAdsCache", &MessengerState::MemoryAdsCache);
    return fields;
}

}  // namespace Data
