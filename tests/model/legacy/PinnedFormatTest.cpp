// The older format's property names, order and kinds, pinned from the format's own description (not from
// the code): a writer that renames, reorders or changes the kind of a property fails here.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/json/Json.h"
#include "model/legacy/Formats.h"

using Data::Json::Value;

namespace {

// One record's properties as "name:kind", in the order its writer writes them. Kinds: int, u32, u64 and
// enumint (an int taken as an enumeration) are JSON integers; float a number; bool; text; date; enum (a
// member name); decimal and short (big integers as text); intbig (an int into a big integer); list; record.
struct Pinned {
    std::string record;
    // Split on whitespace, so where the list is broken over several literals each piece but the
    // last must end with a space; without it two properties would join into one word.
    std::string properties;
};

// Checks the JSON type alone, so kinds that share one cannot be told apart here: a u32 property
// turned into u64 still passes, while one turned into text fails. A kind missing from the chain is
// reported as a failure instead of passing unnoticed.
bool HasKind(const Value& value, const std::string& kind) {
    if (kind == "int" || kind == "u32" || kind == "u64" || kind == "enumint" || kind == "intbig")
        return value.is_number_integer();
    // Accepts integers too, so a float property whose default is written as 0 passes just like
    // 0.0.
    if (kind == "float") return value.is_number();
    if (kind == "bool") return value.is_boolean();
    if (kind == "text") return value.is_string() || value.is_null();  // null reads as the empty text
    if (kind == "date" || kind == "enum" || kind == "decimal" || kind == "short") return value.is_string();
    // Null passes here and for records below, because a default record may hold an unset list or
    // record; a null therefore does not prove which of the two kinds the property has.
    if (kind == "list") return value.is_array() || value.is_null();
    if (kind == "record") return value.is_object() || value.is_null();
    ADD_FAILURE() << "unknown kind " << kind;
    return false;
}

// Compares names and order as one list first, then each kind by name. The two checks are
// independent, so a reordered record reports one order failure while its kinds are still tested.
void ExpectPinned(const Pinned& pinned, const Value& written) {
    SCOPED_TRACE(pinned.record);
    // Ends only this call: the loops in the tests go on with the next record. Without it, the
    // look-ups by key below would run on a value that has no keys.
    ASSERT_TRUE(written.is_object());
    std::vector<std::pair<std::string, std::string>> expected;
    std::istringstream words(pinned.properties);
    for (std::string word; words >> word;) {
        // For "level:u32" the colon is at 5, giving "level" and "u32". A word without a colon
        // gives npos, and npos + 1 wraps to 0, so the whole word becomes both name and kind and
        // ends as an unknown kind if the record has that property.
        const size_t colon = word.find(':');
        expected.emplace_back(word.substr(0, colon), word.substr(colon + 1));
    }
    std::vector<std::string> names;
    // Relies on Value iterating in the order the properties were inserted. The pinned lists are
    // not alphabetical, so a JSON type that sorts its keys would fail the comparison even with a
    // correct writer.
    for (auto it = written.begin(); it != written.end(); ++it) names.push_back(it.key());
    std::vector<std::string> expectedNames;
    for (const auto& [name, kind] : expected) expectedNames.push_back(name);
    // Equality of the whole lists also catches a property the writer adds, which the loop over the
    // expected names below would miss.
    EXPECT_EQ(names, expectedNames);
    for (const auto& [name, kind] : expected) {
        // A missing name has already failed the comparison above; skipping it keeps at() from
        // being asked for an absent key.
        if (!written.contains(name)) continue;
        EXPECT_TRUE(HasKind(written.at(name), kind)) << name << " should be " << kind << ", is " << written.at(name).dump();
    }
}

template <class R>
Value WrittenDefault() {
    // Only the top-level properties of the result are checked, so a record nested in another one
    // is pinned by a row of its own, as SeasonState is beside GameState.
    return Data::Legacy::Write(R{});
}

}  // namespace

// Names are compared letter for letter, so spellings such as lastIcome are part of the format as
// pinned here; tidying one in the writer fails its row.
TEST(OlderFormatPinned, StateRecordsKeepTheirPropertyNamesOrderAndKinds) {
    // The rows are all written before the first check, so an exception thrown by one writer ends
    // the test with no record compared.
    const std::vector<std::pair<Pinned, Value>> cases{
        {{"GameState",
          "currentSeason:u32 martinis:u64 seasonState:record trends:list girls:list hardCurrency:decimal "
          "storeState:record messengerState:record isChatLocked:bool isTrendsListLocked:bool "
          "isGirlsListLocked:bool isAlbumsLocked:bool isStoreLocked:bool moneyMultiplierEnd:date "
          "commonMoneyMultiplier:int boughtOffers:list followersBuyingMode:enum"},
         WrittenDefault<Data::GameState>()},
        {{"SeasonState",
          "dollars:decimal dollarsFromStart:decimal seasonStartDate:date trends:list quests:list quests2:list "
          "quests3:list actualQuests:list specialOffers:list displayedSeasonGirlOfferIds:list"},
         WrittenDefault<Data::SeasonState>()},
        {{"TrendSeasonState",
          "trendId:int activationDate:date isActivated:bool isAutomated:bool followersCount:u64 lastIcome:date"},
         WrittenDefault<Data::TrendSeasonState>()},
        {{"QuestState", "questId:int isComplete:bool counter:short cachedGoal:short"},
         WrittenDefault<Data::QuestState>()},
        {{"BaseTrendState", "trendId:int level:u32 duplicatesCount:u32"}, WrittenDefault<Data::BaseTrendState>()},
        {{"BaseGirlState", "girlId:int level:u32 duplicatesCount:u32"}, WrittenDefault<Data::BaseGirlState>()},
        {{"StoreState",
          "cardOffers:list cardOffersStartDate:date freeChestOpenedDate:date startedSeasonGirlOffer:date "
          "seasonGirlOfferId:int"},
         WrittenDefault<Data::StoreState>()},
        {{"CardOfferState", "cardId:int alreadyBought:u32"}, WrittenDefault<Data::CardOfferState>()},
        {{"ChatsGroupState", "groupId:text chats:list lastUpdateDate:date newMessagesCount:int"},
         WrittenDefault<Data::ChatsGroupState>()},
        {{"ChatState", "chatId:int messages:list isEnded:bool isStarted:bool startSeason:int"},
         WrittenDefault<Data::ChatState>()},
        {{"MessageState", "messageId:int selectedAnswerId:int receiveDate:date answerDate:date"},
         WrittenDefault<Data::MessageState>()},
        {{"ItemState", "itemId:int amount:int"}, WrittenDefault<Data::ItemState>()},
        {{"PhotoState", "photoId:int isFavorite:bool receiveDate:date isLocked:bool"},
         WrittenDefault<Data::PhotoState>()},
    };
    for (const auto& [pinned, written] : cases) ExpectPinned(pinned, written);
}

// Letter case counts: the records here mix id with Id and name with Name, and StartGirlsIds stands
// beside startDollars, so a writer cannot apply one naming rule to all of them.
TEST(OlderFormatPinned, ContentRecordsKeepTheirPropertyNamesOrderAndKinds) {
    const std::vector<std::pair<Pinned, Value>> cases{
        {{"Season",
          "id:int name:text startDollars:decimal baseFollowerCostCoefficient:float StartGirlsIds:list "
          "StartTrensIds:list GoldChestId:int GoldChestPrice:decimal SilverChestId:int SilverChestPrice:decimal "
          "FreeChestId:int quests:list questsToComplete:int trends:list specialOffers:list "
          "defaultFollowersLevelChest:int endSeasonChest:int"},
         WrittenDefault<Data::Season>()},
        {{"TrendSeason",
          "trendId:int ActivationCost:decimal GirlIdToActivate:int GirlLevelToAutomate:int AutomationCost:decimal "
          "GirlPosition:enum seasonRareness:enum canBeAutomated:bool"},
         WrittenDefault<Data::TrendSeason>()},
        {{"TrendSeasonFollowersLevelup",
          "followersCount:u32 moneyMultiplier:intbig speedMultiplier:int overrideReward:bool rewardsDrop:int "
          "possibleRewards:list"},
         WrittenDefault<Data::TrendSeasonFollowersLevelup>()},
        {{"BaseGirl",
          "id:int name:text prefab:text levelups:list smallImage:text type:enumint rareness:enumint "
          "affectsAllTrends:bool lockTitle:text"},
         WrittenDefault<Data::BaseGirl>()},
        {{"BaseTrend",
          "id:int Name:text GirlIds:list levelups:list Prefab:text BackgroundImage:text Icon:text "
          "rareTrendSettings:list"},
         WrittenDefault<Data::BaseTrend>()},
        {{"Levelup",
          "index:int neededCount:u64 moneyMultiplier:short speedMultiplier:short rewardsDrop:int currencyType:enum "
          "levelupCost:short possibleRewards:list upgradedSprite:text coefficientModifier:float"},
         WrittenDefault<Data::Levelup>()},
        {{"RareTrendSettings", "baseIncome:short baseFollowerCost:short baseCooldown:u64 followerLevels:list"},
         WrittenDefault<Data::RareTrendSettings>()},
        {{"FollowerLevel", "coefficient:float followersCount:u32"}, WrittenDefault<Data::FollowerLevel>()},
        {{"Reward", "minCount:u32 maxCount:u32 type:enum objectId:int"}, WrittenDefault<Data::Reward>()},
        {{"OfferReward", "type:enum objectId:int amount:decimal"}, WrittenDefault<Data::OfferReward>()},
        {{"SpecialOffer",
          "id:int displayOnMain:bool baseCost:text duration:int startConditionId:int rewards:list productId:text "
          "icon:text name:text"},
         WrittenDefault<Data::SpecialOffer>()},
        {{"RatingLeague", "league:enum minPlace:int maxPlace:int rewards:list"}, WrittenDefault<Data::RatingLeague>()},
        {{"RatingReward", "type:enum objectId:int amount:decimal"}, WrittenDefault<Data::RatingReward>()},
        {{"ChatThread", "Id:int Season:int Recipients:list Messages:list UnlockConditions:list Name:text Icon:text"},
         WrittenDefault<Data::ChatThread>()},
        {{"Message", "Id:int RecipientId:int Text:text AttachmentId:int Answers:list"}, WrittenDefault<Data::Message>()},
        {{"Answer", "Id:int EnergyCost:int ItemRequirements:list Text:text AnswerText:text"},
         WrittenDefault<Data::Answer>()},
        {{"ItemRequirement", "ItemId:int Amount:int"}, WrittenDefault<Data::ItemRequirement>()},
        {{"ChatItem", "Id:int Name:text Icon:text Rareness:enum"}, WrittenDefault<Data::ChatItem>()},
        {{"Photo", "Id:int Description:text Path:text AtlasName:text Bundle:text"}, WrittenDefault<Data::Photo>()},
        {{"ChatSettings",
          "maxEnergy:int commonItemPrice:decimal rareItemPrice:decimal epicItemPrice:decimal "
          "energyRecoveryTime:float energyOffers:list defaultMemorySlotsCount:int memorySlotsOffers:list"},
         WrittenDefault<Data::ChatSettings>()},
    };
    for (const auto& [pinned, written] : cases) ExpectPinned(pinned, written);
}
