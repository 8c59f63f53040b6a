/** @file Chat.cpp JSON mappings of the messenger content and the chat group id. */
#include "model/content/Chat.h"

#include <algorithm>

#include "model/json/Json.h"

namespace Data {

// Maps the messenger records to their JSON keys and derives a thread's group id from its
// recipients. The records nest, a thread holding messages, a message holding answers and an answer
// holding item requirements, and each type has a field table of its own. The group id is the one
// computed value; it is kept in a mutable member that the thread's table leaves out, so it never
// becomes part of the JSON.
const std::string& ChatThread::GroupId() const {
    // An empty string marks the id as not yet built. Recipients must be final before the first
    // call, because a later change does not reach the kept text.
    if (_cachedGid.empty()) {
        // Sorts a copy, because the order of Recipients has a meaning of its own: its first entry
        // is the thread's girl.
        std::vector<int> ids = Recipients;
        // Sorting numbers rather than texts puts 3 before 12. Recipients {12, 3, 7} and {7, 12, 3}
        // both give "3-7-12", so threads with the same girls share one group.
        std::sort(ids.begin(), ids.end());
        for (int id : ids) {
            // The separator goes before each id but the first. It also keeps different groups
            // apart: 1 and 23 give "1-23", 12 and 3 give "3-12".
            if (!_cachedGid.empty()) _cachedGid += '-';
            _cachedGid += std::to_string(id);
        }
    }
    return _cachedGid;
}

const Json::FieldList<ItemRequirement>& ItemRequirement::JsonFields() {
    using R = ItemRequirement;
    static const auto fields = Json::FieldList<R>().Add("ItemId", &R::ItemId).Add("Amount", &R::Amount);
    return fields;
}

const Json::FieldList<Answer>& Answer::JsonFields() {
    using R = Answer;
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("EnergyCost", &R::EnergyCost)
                                   .Add("ItemRequirements", &R::ItemRequirements)
                                   .Add("Text", &R::Text)
                                   .Add("AnswerText", &R::AnswerText);
    return fields;
}

const Json::FieldList<Message>& Message::JsonFields() {
    using R = Message;
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("RecipientId", &R::RecipientId)
                                   .Add("RewardAttached", &R::RewardAttached)
                                   .Add("Text", &R::Text)
                                   .Add("AttachmentId", &R::AttachmentId)
                                   .Add("Answers", &R::Answers);
    return fields;
}

const Json::FieldList<ChatThread>& ChatThread::JsonFields() {
    using R = ChatThread;
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("Season", &R::Season)
                                   .Add("DynamicSeason", &R::DynamicSeason)
                                   .Add("Recipients", &R::Recipients)
                                   .Add("Messages", &R::Messages)
                                   .Add("UnlockConditions", &R::UnlockConditions)
                                   .Add("Name", &R::Name)
                                   .Add("Icon", &R::Icon)
                                   .Add("IsEvent", &R::IsEvent)
                                   .Add("EventId", &R::EventId);
    return fields;
}

const Json::FieldList<ChatItem>& ChatItem::JsonFields() {
    using R = ChatItem;
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("Name", &R::Name)
                                   .Add("Icon", &R::Icon)
                                   .Add("Rareness", &R::Rareness);
    return fields;
}

const Json::FieldList<Photo>& Photo::JsonFields() {
    using R = Photo;
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("Description", &R::Description)
                                   .Add("Path", &R::Path)
                                   .Add("ThumbnailPath", &R::ThumbnailPath)
                                   .Add("AtlasName", &R::AtlasName)
                                   .Add("Bundle", &R::Bundle)
                                   .Add("Price", &R::Price);
    return fields;
}

}  // namespace Data
