/** @file Chat.h Messenger content: chat threads ("chatThreads.json"), chat items ("chatItems.json"), photos
 * ("photos.json"). */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/content/Enums.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** A chat item an answer costs. */
struct ItemRequirement {
    int ItemId = 0;  // a chat item
    int Amount = 0;

    static const Json::FieldList<ItemRequirement>& JsonFields();
};

/** One of the player's choices after a message. It costs energy when EnergyCost is not 0, else chat items. */
struct Answer {
    int Id = 0;
    int EnergyCost = 0;
    std::vector<ItemRequirement> ItemRequirements;
    std::string Text;        // the choice as offered (text key)
    std::string AnswerText;  // the player's message once chosen (text key)

    static const Json::FieldList<Answer>& JsonFields();
};

/** One message of a thread. It carries a chest when RewardAttached, else a photo when AttachmentId is not 0.
 */
struct Message {
    int Id = 0;           // unique across all threads
    int RecipientId = 0;  // the girl who writes it
    bool RewardAttached = false;
    std::string Text;      // text key
    int AttachmentId = 0;  // the photo, or the chest when RewardAttached
    std::vector<Answer> Answers;

    /** True when the message has at least one answer. */
    bool HasAnswers() const { return !Answers.empty(); }

    static const Json::FieldList<Message>& JsonFields();
};

/** One scripted thread. Every thread of a chat group has the same recipients. */
struct ChatThread {
    int Id = 0;
    int Season = 0;               // season in which it belongs (old chat system)
    bool DynamicSeason = false;   // its season is the one its chat state was started in
    std::vector<int> Recipients;  // the girls in the thread; the first is the thread's girl
    std::vector<Message> Messages;
    std::vector<int> UnlockConditions;  // conditions before it opens (old chat system)
    std::string Name;
    std::string Icon;
    bool IsEvent = false;
    int EventId = 0;

    /**
     * The recipient ids in ascending order, in decimal, joined with "-" ("3-7-12"). Computed on first use and
     * kept (an empty result is computed again); content is only read on the main thread.
     */
    const std::string& GroupId() const;

    static const Json::FieldList<ChatThread>& JsonFields();

private:
    mutable std::string _cachedGid;  // not stored
};

/** A chat item of the inventory. */
struct ChatItem {
    int Id = 0;
    std::string Name;  // text key
    std::string Icon;
    Data::Rareness Rareness = Data::Rareness::Common;

    static const Json::FieldList<ChatItem>& JsonFields();
};

/** A photo of the album. */
struct Photo {
    int Id = 0;
    std::string Description;    // text key
    std::string Path;           // picture
    std::string ThumbnailPath;  // small picture
    std::optional<std::string> AtlasName;  // picture atlas, or none
    std::optional<std::string> Bundle;     // absent: "base"
    int Price = 0;  // hard currency to unlock it; above 0: sold locked (new chat system)

    static const Json::FieldList<Photo>& JsonFields();
};

}  // namespace Data
