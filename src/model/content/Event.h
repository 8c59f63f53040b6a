/** @file Event.h A timed event ("events.json"): its own season, trends, girls, quests, store, milestones and
 * rating. */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/BigInt.h"
#include "model/OptionalList.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Enums.h"
#include "model/content/Offers.h"
#include "model/content/Quest.h"
#include "model/content/Reward.h"
#include "model/content/Season.h"
#include "model/content/StoreSettings.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** One currency milestone of an event. */
struct EventStep {
    BigInt CurrencyGoal = 0;  // event currency earned since the event's start that completes the step
    std::vector<Reward> Rewards;
    int GirlId = 0;           // no rule reads it
    std::string GirlMessage;  // no rule reads it (text key)

    static const Json::FieldList<EventStep>& JsonFields();
};

/** How one simulated rival of the event rating earns. */
struct BotSettings {
    int Id = 0;
    BigInt StartSpeed = 0;   // income per second at the start
    BigInt MaxSpeed = 0;     // highest income per second
    float MinSpeedStep = 0;  // bounds of the step by which the speed rises
    float MaxSpeedStep = 0;
    int SpeedUpDuration = 0;  // seconds between two rises

    static const Json::FieldList<BotSettings>& JsonFields();
};

/** The simulated rivals of the event rating. */
struct Bots {
    std::vector<std::string> Names;  // names given to the rivals
    std::vector<Data::BotSettings> Settings;

    /** The first settings entry with that id, or none. */
    const Data::BotSettings* BotSettings(int botId) const;

    static const Json::FieldList<Bots>& JsonFields();
};

/** One reward of a rating league. */
struct RatingReward {
    ObjectType Type = ObjectType::Girl;
    int ObjectId = 0;
    BigInt Amount = 0;

    static const Json::FieldList<RatingReward>& JsonFields();
};

/** The places of the rating that fall in one league, and what they win. */
struct RatingLeague {
    ::League League = ::League::Gold;
    int MinPlace = 0;
    int MaxPlace = 0;
    std::vector<RatingReward> Rewards;

    static const Json::FieldList<RatingLeague>& JsonFields();
};

/** A timed event. The sprite getters of its pictures belong to the resource loader. */
struct Event {
    int Id = 0;
    std::string Name;          // also used in the names of its girl and trend copies
    int Duration = 0;          // seconds
    std::string CurrencyName;  // text key
    std::string CurrencyIcon;
    std::string SoftName;  // text key
    std::string SoftIcon;
    std::string GachaBackground;    // background of the safe-opening popup during the event
    std::string LoadingBackground;  // carried in the file; no rule reads it
    std::string CoverPrefab;
    std::string AccentColor;  // colour texts of the event's screens
    std::string DarkColor;
    std::string LightColor;
    std::string BackgroundsColor;
    std::string EventIcon;
    std::vector<int> ConditionsToStart;   // all must hold for the event to start
    std::optional<std::vector<int>> ConditionsForPromo;  // for showing its promotion; absent by default
    std::string PromoSubtitle;
    std::string PromoIconText;
    Season SeasonSettings;         // its own season: start currency, trends, quest lines, chests
    std::vector<EventStep> Steps;  // currency milestones, goals rising
    std::vector<BaseTrend> Trends;
    std::vector<BaseGirl> Girls;
    std::optional<std::vector<Quest>> Quests;  // absent by default
    StoreSettings Store;
    std::vector<SpecialOffer> SpecialOffers;
    std::vector<std::string> Bundles;  // asset bundles loaded at start-up
    std::optional<std::string> MainBundle;  // bundle of its own pictures; absent: "base"
    std::string PromoTitle;
    std::string PromoPicture;
    std::string PromoEventRewardSubtitle;
    std::string PromoEventRewardSubtitleColor;
    std::string DefaultBoosterIcon;
    std::string QuestSpendSoftIcon;
    std::string QuestGetSoftIcon;
    std::string GrandPrixIcon;
    std::string GrandPrixTitle;
    std::string ExitFromEventTitle;
    std::string ExitFromEventPicture;
    Data::Bots Bots;
    std::vector<RatingLeague> RatingLeagues;

    static const Json::FieldList<Event>& JsonFields();
};

}  // namespace Data
