/** @file Enums.h Every enumeration of the content and save files, with the member names written in JSON. */
#pragma once

#include <array>
#include <string_view>

#include "model/json/JsonFwd.h"

// Members are in value order from 0; files hold the member name, never the number.

namespace Data {
/** Rarity of cards, chat items and a trend's economy in a season. */
enum class Rareness { Common, Rare, Epic };

/** A currency: soft money, martinis (premium soft) or hard currency. */
enum class CurrencyType { dollars, martini, hard };

/** What a reward or offer item grants. */
enum class ObjectType {
    // The values do not line up with CurrencyType: Dollars is 2 here but dollars is 0 there, and
    // HardCurrency is 4 against hard at 2. Converting between the two needs an explicit mapping,
    // not a cast.
    Girl,
    Trend,
    Dollars,
    Martini,
    HardCurrency,
    Chest,
    ChatItem,
    Energy,
    PhotoSlots,
    Booster,
    SkipTime
};

/** The kind of goal of a quest. */
enum class QuestType {
    // Being first, None has the value 0, so a value-initialized QuestType is None and not a real
    // goal.
    None,
    StartTrend,
    FindTrend,
    AutomateTrend,
    EarnDollarsFromStart,
    ReachFollowersAtAll,
    // The spelling of this member and the next is repeated in the name table below and is the text
    // the files carry. Respelling it there changes what content has to say; respelling it only
    // here breaks just the C++ uses.
    ReachFollewersForTrend,
    ReachFollewersForTrends,
    UpgradeGirl,
    UpgradeTrend,
    EarnMoneyFromNow,
    SpendMoneyFromNow,
    GetFollowerBonuses,
    GetCards,
    CollectMoneyNTimes
};

/** A quest's progress as the tutorial sees it. */
enum class QuestStatus { began, ended, claimedReward, onFirstStart };

/** The test a content condition makes. */
enum class ConditionType {
    AlreadyHave,
    DoesNotHave,
    // Paired with LowerThan as the comparing tests; CompareObjectType lists the quantities such a
    // test can look at.
    GeatherThan,
    LowerThan,
    TrendStarted,
    AllTrendsMaxLevel,
    NotAllTrendsMaxLevel,
    EventEndedSeasonsBefore,
    EventEndedTimeBefore
};

/** The quantity a comparing condition looks at. */
enum class CompareObjectType {
    // A third set of currency names: Dollars, Martinis and Hards here, against Dollars, Martini
    // and HardCurrency in ObjectType. A name valid for one enumeration is therefore not always
    // valid for the other.
    Season,
    Dollars,
    Martinis,
    Hards,
    GirlLevel,
    TrendLevel,
    QuestsComplete,
    BoughtOffer,
    BoughtNewGirlsOffer,
    Time
};

/** The look of a safe. */
enum class ChestType { bronseSafe, caseSafe, metalSafe, goldSafe };

/** The kind of a girl. */
enum class GirlType { Blogger, Admin };

/** How a trend's girl is placed in its trend block. */
enum class GirlPosition { Big, Small };

/** The kind of a hard-currency sale. */
enum class SaleOfferType { Discount50Percent, MultiplyX2 };

/** What one tutorial action does. */
enum class ActionType {
    message,
    highlightButton,
    showQuestInfo,
    unblock,
    makeItemFree,
    dismissTopPopup,
    scrollTo
};

/** A button the tutorial can highlight or a tab it can open. */
enum class ButtonType {
    // The value 0, so a value-initialized ButtonType points at no button.
    none,
    startTrend,
    completeQuest,
    collectMoney,
    buyFollowers,
    completeSeason,
    automateTrend,
    girlsList,
    trendsList,
    upgradeTrend,
    store,
    gatcha,
    photosList,
    chats,
    buySlots,
    upgradeGirl,
    girlInList,
    automateTrendPopup,
    messageNotification,
    home,
    claimGatcha,
    maxFollowers,
    eventRewards,
    eventRatingButton,
    boostersButton,
    eventProgress,
    currenciesBar
};
}  // namespace Data

namespace Game {
/** How many followers one tap buys. */
enum class FollowersBuyingMode { One, Max };
}  // namespace Game

/** A league of the event rating. */
enum class League { Gold, Bronze, Silver, Other };

namespace Data::Json {

// Each specialization below ties one enumeration to its JSON spelling. It has to be visible before
// any code instantiates EnumNames for that type, which is why the tables sit in the same header as
// the enumerations.
template <>
struct EnumNames<Data::Rareness> {
    // The plain type name, without its namespace; the specializations below keep to this as well.
    static constexpr std::string_view kTypeName = "Rareness";
    // Position is the link between value and name: entry 0 is Common, entry 2 is Epic. Inserting
    // or moving a member means the same change here, at the same index. The written size guards
    // one side only: a surplus name does not compile, but a forgotten one leaves an empty
    // string_view at the end.
    static constexpr std::array<std::string_view, 3> kNames{"Common", "Rare", "Epic"};
};

template <>
struct EnumNames<Data::CurrencyType> {
    static constexpr std::string_view kTypeName = "CurrencyType";
    // Lower case, unlike "Dollars" and "Martini" of ObjectType, so the two sets of strings are not
    // interchangeable.
    static constexpr std::array<std::string_view, 3> kNames{"dollars", "martini", "hard"};
};

template <>
struct EnumNames<Data::ObjectType> {
    static constexpr std::string_view kTypeName = "ObjectType";
    // The rows are only layout; the index runs on across them, so "HardCurrency" is entry 4 and
    // "SkipTime" entry 10, the same as the values of the members.
    static constexpr std::array<std::string_view, 11> kNames{"Girl",         "Trend",   "Dollars",  "Martini",
                                                             "HardCurrency", "Chest",   "ChatItem", "Energy",
                                                             "PhotoSlots",   "Booster", "SkipTime"};
};

template <>
struct EnumNames<Data::QuestType> {
    static constexpr std::string_view kTypeName = "QuestType";
    // Fifteen names for the values 0 to 14. "ReachFollewersForTrend" (6) and
    // "ReachFollewersForTrends" (7) differ by one final letter, so a swap of the two would compile
    // and silently exchange the goals.
    static constexpr std::array<std::string_view, 15> kNames{"None",
                                                             "StartTrend",
                                                             "FindTrend",
                                                             "AutomateTrend",
                                                             "EarnDollarsFromStart",
                                                             "ReachFollowersAtAll",
                                                             "ReachFollewersForTrend",
                                                             "ReachFollewersForTrends",
                                                             "UpgradeGirl",
                                                             "UpgradeTrend",
                                                             "EarnMoneyFromNow",
                                                             "SpendMoneyFromNow",
                                                             "GetFollowerBonuses",
                                                             "GetCards",
                                                             "CollectMoneyNTimes"};
};

template <>
struct EnumNames<Data::QuestStatus> {
    static constexpr std::string_view kTypeName = "QuestStatus";
    // "onFirstStart" comes last with the value 3, after "claimedReward" at 2, so the numeric order
    // is not the order of a quest's progress from start to end.
    static constexpr std::array<std::string_view, 4> kNames{"began", "ended", "claimedReward",
                                                            "onFirstStart"};
};

template <>
struct EnumNames<Data::ConditionType> {
    static constexpr std::string_view kTypeName = "ConditionType";
    // "GeatherThan" is entry 2 and must keep this spelling for as long as the content files use
    // it. Entries 5 and 6 are opposites, told apart only by the leading "Not".
    static constexpr std::array<std::string_view, 9> kNames{
        "AlreadyHave",         "DoesNotHave",       "GeatherThan",          "LowerThan",
        "TrendStarted",        "AllTrendsMaxLevel", "NotAllTrendsMaxLevel", "EventEndedSeasonsBefore",
        "EventEndedTimeBefore"};
};

template <>
struct EnumNames<Data::CompareObjectType> {
    static constexpr std::string_view kTypeName = "CompareObjectType";
    // Ten names for the values 0 to 9. "BoughtOffer" (7) and "BoughtNewGirlsOffer" (8) are
    // separate quantities, not two spellings of one.
    static constexpr std::array<std::string_view, 10> kNames{"Season",
                                                             "Dollars",
                                                             "Martinis",
                                                             "Hards",
                                                             "GirlLevel",
                                                             "TrendLevel",
                                                             "QuestsComplete",
                                                             "BoughtOffer",
                                                             "BoughtNewGirlsOffer",
                                                             "Time"};
};

template <>
struct EnumNames<Data::ChestType> {
    static constexpr std::string_view kTypeName = "ChestType";
    // "bronseSafe" is written with an s, and content has to spell it the same way.
    static constexpr std::array<std::string_view, 4> kNames{"bronseSafe", "caseSafe", "metalSafe",
                                                            "goldSafe"};
};

template <>
struct EnumNames<Data::GirlType> {
    static constexpr std::string_view kTypeName = "GirlType";
    // With just two entries, a swap would still compile and turn every Blogger read from content
    // into an Admin.
    static constexpr std::array<std::string_view, 2> kNames{"Blogger", "Admin"};
};

template <>
struct EnumNames<Data::GirlPosition> {
    static constexpr std::string_view kTypeName = "GirlPosition";
    static constexpr std::array<std::string_view, 2> kNames{"Big", "Small"};
};

template <>
struct EnumNames<Data::SaleOfferType> {
    static constexpr std::string_view kTypeName = "SaleOfferType";
    // The strings are identifiers, not amounts: the digits in "Discount50Percent" and "MultiplyX2"
    // are part of the name, and nothing in this table derives a number from them.
    static constexpr std::array<std::string_view, 2> kNames{"Discount50Percent", "MultiplyX2"};
};

template <>
struct EnumNames<Data::ActionType> {
    static constexpr std::string_view kTypeName = "ActionType";
    // Read row by row: "unblock" opens the second row as entry 3 and "scrollTo" is entry 6, in
    // step with ActionType.
    static constexpr std::array<std::string_view, 7> kNames{"message", "highlightButton", "showQuestInfo",
                                                            "unblock", "makeItemFree",    "dismissTopPopup",
                                                            "scrollTo"};
};

template <>
struct EnumNames<Data::ButtonType> {
    static constexpr std::string_view kTypeName = "ButtonType";
    // The longest table, 27 names for the values 0 to 26. A new button is simplest to append after
    // "currenciesBar": raise the size to 28 and every existing index stays put. Put in the middle,
    // it would shift all later entries, which then have to match the enumeration again.
    static constexpr std::array<std::string_view, 27> kNames{"none",
                                                             "startTrend",
                                                             "completeQuest",
                                                             "collectMoney",
                                                             "buyFollowers",
                                                             "completeSeason",
                                                             "automateTrend",
                                                             "girlsList",
                                                             "trendsList",
                                                             "upgradeTrend",
                                                             "store",
                                                             "gatcha",
                                                             "photosList",
                                                             "chats",
                                                             "buySlots",
                                                             "upgradeGirl",
                                                             "girlInList",
                                                             "automateTrendPopup",
                                                             "messageNotification",
                                                             "home",
                                                             "claimGatcha",
                                                             "maxFollowers",
                                                             "eventRewards",
                                                             "eventRatingButton",
                                                             "boostersButton",
                                                             "eventProgress",
                                                             "currenciesBar"};
};

// The enumeration lives in namespace Game, but its specialization belongs here, since EnumNames is
// a template of Data::Json.
template <>
struct EnumNames<Game::FollowersBuyingMode> {
    static constexpr std::string_view kTypeName = "FollowersBuyingMode";
    static constexpr std::array<std::string_view, 2> kNames{"One", "Max"};
};

// The leading :: names the League at global scope, outside both Data and Game, whatever else might
// be called League in the enclosing namespaces.
template <>
struct EnumNames<::League> {
    static constexpr std::string_view kTypeName = "League";
    // Bronze is 1 and Silver is 2, so the values do not rank the leagues; comparing them with <
    // would put Bronze between Gold and Silver.
    static constexpr std::array<std::string_view, 4> kNames{"Gold", "Bronze", "Silver", "Other"};
};

}  // namespace Data::Json
