/** @file ContentFiles.h Strict loading of every content file of a folder into one plain aggregate. */
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/conditions/Condition.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chat.h"
#include "model/content/ChatSettings.h"
#include "model/content/Chest.h"
#include "model/content/Event.h"
#include "model/content/Offers.h"
#include "model/content/Quest.h"
#include "model/content/Season.h"
#include "model/content/SoundData.h"
#include "model/content/StoreSettings.h"
#include "model/content/Tutorial.h"
#include "model/json/Json.h"

namespace Data {

/** The content files, in the fixed order in which the game downloads and loads them. */
inline constexpr std::array<std::string_view, 16> kContentFileNames{
    "seasons.json",     "girls.json",  "trends.json",     "quests.json",
    "store.json",       "chests.json", "conditions.json", "specialOffers.json",
    "chatThreads.json", "photos.json", "chatItems.json",  "chatSettings.json",
    "tutorial.json",    "sounds.json", "events.json",     "orConditions.json"};

/** The files that may be missing: their lists are then empty. "sounds.json" is stored but never read. */
inline constexpr std::array<std::string_view, 3> kOptionalContentFileNames{"sounds.json", "events.json",
                                                                           "orConditions.json"};

/** A text dictionary: a flat JSON object from text key to text ("English.json", "Russian.json"). */
using Dictionary = std::map<std::string, std::string>;

/** Everything the content files hold, one member per file. The content store is built from it. */
struct ContentFiles {
    std::vector<Season> seasons;                // "seasons.json", in season order
    std::vector<BaseGirl> girls;                // "girls.json"
    std::vector<BaseTrend> trends;              // "trends.json"
    std::vector<Quest> quests;                  // "quests.json"
    StoreSettings store;                        // "store.json"
    std::vector<Chest> chests;                  // "chests.json"
    std::vector<Condition> conditions;          // "conditions.json"
    std::vector<SpecialOffer> specialOffers;    // "specialOffers.json"
    std::vector<ChatThread> chatThreads;        // "chatThreads.json"
    std::vector<Photo> photos;                  // "photos.json"
    std::vector<ChatItem> chatItems;            // "chatItems.json"
    ChatSettings chatSettings;                  // "chatSettings.json"
    std::vector<TutorialStep> tutorial;         // "tutorial.json"
    std::vector<SoundData> sounds;              // "sounds.json"; empty when missing
    std::vector<Event> events;                  // "events.json"; empty when missing
    std::vector<OrConditionList> orConditions;  // "orConditions.json"; empty when missing
};

/** The text of one file as a source gives it. */
struct ContentText {
    enum class Status { Found, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;     // the file's bytes when Found
    std::string problem;  // why, when Unreadable
};

/** Gives the text of a content file by its name ("seasons.json"). */
using ContentSource = std::function<ContentText(std::string_view fileName)>;

/** The outcome of loading: every file read strictly, every problem of every file collected. */
struct ContentLoad {
    ContentFiles files;               // complete only when errors is empty
    std::vector<std::string> errors;  // "file:/pointer: problem", file by file in load order
    std::vector<std::string> notes;   // accepted but suspicious (unknown keys, unreadable big integers)

    bool Ok() const { return errors.empty(); }
};

/** Reads the 16 content files from `source`; a missing required file is an error, a missing optional one
 * empty. */
ContentLoad LoadContent(const ContentSource& source);

/** Reads the 16 content files of a folder. */
ContentLoad LoadContentFolder(const std::filesystem::path& folder);

/** Reads a dictionary file strictly: an object whose every value is a string. */
Json::ReadResult<Dictionary> ReadDictionaryFile(const std::filesystem::path& path);

}  // namespace Data
