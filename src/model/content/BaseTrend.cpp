/** @file BaseTrend.cpp JSON mappings and copies of trends and their economy. */
#include "model/content/BaseTrend.h"

#include "model/content/RandomId.h"
#include "model/json/Json.h"

namespace Data {

// Duplicates trends with their economy and maps each record to its JSON keys. Copying runs from
// the outside in: a trend copies its levels and its settings per rarity, and each settings entry
// copies its follower steps, so a copy shares no list with its source. Just the trend gets a new
// id, since the nested records carry none. The key strings in the field tables are the names found
// in the content files, so a member can be renamed freely while a changed string no longer matches
// existing files.
FollowerLevel FollowerLevel::Copy() const {
    FollowerLevel copy;
    // Members are assigned one by one, so a member added to the struct keeps its default value in
    // copies until it gets a line here.
    copy.FollowersCount = FollowersCount;
    copy.Coefficient = Coefficient;
    copy.CachedPrice = CachedPrice;
    copy.CachedFollowersCount = CachedFollowersCount;
    copy.CachedCoefficient = CachedCoefficient;
    return copy;
}

const Json::FieldList<FollowerLevel>& FollowerLevel::JsonFields() {
    static const auto fields = Json::FieldList<FollowerLevel>()
                                   .Add("Coefficient", &FollowerLevel::Coefficient)
                                   .Add("FollowersCount", &FollowerLevel::FollowersCount)
                                   .Add("CachedCoefficient", &FollowerLevel::CachedCoefficient)
                                   .Add("CachedFollowersCount", &FollowerLevel::CachedFollowersCount)
                                   .Add("CachedPrice", &FollowerLevel::CachedPrice);
    return fields;
}

// std::in_place makes the follower list present but empty, whereas the default constructor leaves
// it absent.
RareTrendSettings::RareTrendSettings(Data::Rareness rareness)
    : Rareness(rareness), BaseCooldown(1), FollowerLevels(std::in_place) {}

RareTrendSettings RareTrendSettings::Copy() const {
    RareTrendSettings copy(Rareness);
    copy.BaseIncome = BaseIncome;
    copy.BaseFollowerCost = BaseFollowerCost;
    copy.BaseCooldown = BaseCooldown;
    // The constructor has just created an empty list. Without this reset, a source with no list
    // would give a copy with an empty one.
    copy.FollowerLevels.reset();
    if (FollowerLevels) {
        copy.FollowerLevels.emplace();
        for (const FollowerLevel& level : *FollowerLevels) copy.FollowerLevels->push_back(level.Copy());
    }
    return copy;
}

const Json::FieldList<RareTrendSettings>& RareTrendSettings::JsonFields() {
    static const auto fields = Json::FieldList<RareTrendSettings>()
                                   .Add("Rareness", &RareTrendSettings::Rareness)
                                   .Add("BaseIncome", &RareTrendSettings::BaseIncome)
                                   .Add("BaseFollowerCost", &RareTrendSettings::BaseFollowerCost)
                                   .Add("BaseCooldown", &RareTrendSettings::BaseCooldown)
                                   .Add("FollowerLevels", &RareTrendSettings::FollowerLevels);
    return fields;
}

BaseTrend BaseTrend::Copy() const {
    // Takes over all members at once, so a new member of BaseTrend needs no line here unless it
    // needs special treatment.
    BaseTrend copy = *this;
    copy.id = NewRandomContentId();
    copy.Name = Name + " (copy)";
    if (levelups) {
        // The list already holds the source's levels from the whole-object copy. emplace replaces
        // it with an empty one; otherwise three levels would become six.
        copy.levelups.emplace();
        for (const Data::Levelup& level : *levelups) copy.levelups->push_back(level.Copy());
    }
    // Emptied for the same reason as the levels: the loop below appends.
    copy.RareTrendSettings.clear();
    for (const Data::RareTrendSettings& settings : RareTrendSettings)
        copy.RareTrendSettings.push_back(settings.Copy());
    return copy;
}

const Json::FieldList<BaseTrend>& BaseTrend::JsonFields() {
    static const auto fields = Json::FieldList<BaseTrend>()
                                   .Add("id", &BaseTrend::id)
                                   .Add("Name", &BaseTrend::Name)
                                   .Add("GirlIds", &BaseTrend::GirlIds)
                                   .Add("levelups", &BaseTrend::levelups)
                                   .Add("Prefab", &BaseTrend::Prefab)
                                   .Add("BackgroundImage", &BaseTrend::BackgroundImage)
                                   .Add("Icon", &BaseTrend::Icon)
                                   .Add("CardImage", &BaseTrend::CardImage)
                                   .Add("Bundle", &BaseTrend::Bundle)
                                   .Add("Atlas", &BaseTrend::Atlas)
                                   .Add("RareTrendSettings", &BaseTrend::RareTrendSettings)
                                   .Add("TrendLockedTitle", &BaseTrend::TrendLockedTitle);
    return fields;
}

}  // namespace Data
