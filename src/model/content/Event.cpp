/** @file Event.cpp JSON mappings of events, their milestones and their rating. */
#include "model/content/Event.h"

#include "model/json/Json.h"

namespace Data {

// Ties the event records to their JSON keys and looks up a rival's settings by id. The JsonFields
// functions build their field lists on the first call and return the same list from then on, so no
// setup call is needed before them. A list holds key names and member pointers, not values, so one
// list serves every object of its type. The lookup works on whatever Settings holds at the time:
// it scans from the front, and with ids 1, 2, 2 a search for 2 yields the second element.
const Data::BotSettings* Bots::BotSettings(int botId) const {
    // The loop variable must stay a reference. With a copy, the address returned below would point
    // at a local that dies with the loop.
    for (const Data::BotSettings& settings : Settings) {
        // The pointer leads into the Settings vector itself, so it stays usable only while this
        // Bots object lives and the vector is not reallocated or reassigned. Callers must not
        // delete it.
        if (settings.Id == botId) return &settings;
    }
    // Reached for an unknown id and for an empty list alike, so callers have to test for null
    // before reading a speed.
    return nullptr;
}

const Json::FieldList<EventStep>& EventStep::JsonFields() {
    using R = EventStep;
    // Declaring the variable with auto stores the list by value, so it does not depend on the
    // temporary that starts the chain. The language guarantees that this initialisation runs once
    // even when threads race to the first call.
    static const auto fields = Json::FieldList<R>()
                                   .Add("CurrencyGoal", &R::CurrencyGoal)
                                   .Add("Rewards", &R::Rewards)
                                   .Add("GirlId", &R::GirlId)
                                   .Add("GirlMessage", &R::GirlMessage);
    return fields;
}

const Json::FieldList<BotSettings>& BotSettings::JsonFields() {
    using R = BotSettings;
    // The quoted keys are independent of the C++ names: renaming a member leaves the JSON format
    // alone, while editing a string changes it.
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("StartSpeed", &R::StartSpeed)
                                   .Add("MaxSpeed", &R::MaxSpeed)
                                   .Add("MinSpeedStep", &R::MinSpeedStep)
                                   .Add("MaxSpeedStep", &R::MaxSpeedStep)
                                   .Add("SpeedUpDuration", &R::SpeedUpDuration);
    return fields;
}

const Json::FieldList<Bots>& Bots::JsonFields() {
    using R = Bots;
    // Settings is a vector of BotSettings, whose keys are listed separately above; a new rival
    // setting belongs in that list, not here.
    static const auto fields = Json::FieldList<R>().Add("Names", &R::Names).Add("Settings", &R::Settings);
    return fields;
}

const Json::FieldList<RatingReward>& RatingReward::JsonFields() {
    using R = RatingReward;
    // Type and ObjectId belong together, as the id alone does not tell what kind of object is
    // meant. Amount is a BigInt, so it is not bound by the range of int.
    static const auto fields =
        Json::FieldList<R>().Add("Type", &R::Type).Add("ObjectId", &R::ObjectId).Add("Amount", &R::Amount);
    return fields;
}

const Json::FieldList<RatingLeague>& RatingLeague::JsonFields() {
    using R = RatingLeague;
    // R::League here names the data member, not the global enum of the same name, which the struct
    // has to write as ::League.
    static const auto fields = Json::FieldList<R>()
                                   .Add("League", &R::League)
                                   .Add("MinPlace", &R::MinPlace)
                                   .Add("MaxPlace", &R::MaxPlace)
                                   .Add("Rewards", &R::Rewards);
    return fields;
}

const Json::FieldList<Event>& Event::JsonFields() {
    using R = Event;
    // A member added to Event stays out of the mapping until it gets its own Add call here.
    // ConditionsForPromo, Quests and MainBundle are std::optional, so code reading them must allow
    // for no value; an engaged but empty list is a different state from an absent one.
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("Name", &R::Name)
                                   .Add("Duration", &R::Duration)
                                   .Add("CurrencyName", &R::CurrencyName)
                                   .Add("CurrencyIcon", &R::CurrencyIcon)
                                   .Add("SoftName", &R::SoftName)
                                   .Add("SoftIcon", &R::SoftIcon)
                                   .Add("GachaBackground", &R::GachaBackground)
                                   .Add("LoadingBackground", &R::LoadingBackground)
                                   .Add("CoverPrefab", &R::CoverPrefab)
                                   .Add("AccentColor", &R::AccentColor)
                                   .Add("DarkColor", &R::DarkColor)
                                   .Add("LightColor", &R::LightColor)
                                   .Add("BackgroundsColor", &R::BackgroundsColor)
                                   .Add("EventIcon", &R::EventIcon)
                                   .Add("ConditionsToStart", &R::ConditionsToStart)
                                   .Add("ConditionsForPromo", &R::ConditionsForPromo)
                                   .Add("PromoSubtitle", &R::PromoSubtitle)
                                   .Add("PromoIconText", &R::PromoIconText)
                                   .Add("SeasonSettings", &R::SeasonSettings)
                                   .Add("Steps", &R::Steps)
                                   .Add("Trends", &R::Trends)
                                   .Add("Girls", &R::Girls)
                                   .Add("Quests", &R::Quests)
                                   .Add("Store", &R::Store)
                                   .Add("SpecialOffers", &R::SpecialOffers)
                                   .Add("Bundles", &R::Bundles)
                                   .Add("MainBundle", &R::MainBundle)
                                   .Add("PromoTitle", &R::PromoTitle)
                                   .Add("PromoPicture", &R::PromoPicture)
                                   .Add("PromoEventRewardSubtitle", &R::PromoEventRewardSubtitle)
                                   .Add("PromoEventRewardSubtitleColor", &R::PromoEventRewardSubtitleColor)
                                   .Add("DefaultBoosterIcon", &R::DefaultBoosterIcon)
                                   .Add("QuestSpendSoftIcon", &R::QuestSpendSoftIcon)
                                   .Add("QuestGetSoftIcon", &R::QuestGetSoftIcon)
                                   .Add("GrandPrixIcon", &R::GrandPrixIcon)
                                   .Add("GrandPrixTitle", &R::GrandPrixTitle)
                                   .Add("ExitFromEventTitle", &R::ExitFromEventTitle)
                                   .Add("ExitFromEventPicture", &R::ExitFromEventPicture)
                                   .Add("Bots", &R::Bots)
                                   .Add("RatingLeagues", &R::RatingLeagues);
    return fields;
}

}  // namespace Data
