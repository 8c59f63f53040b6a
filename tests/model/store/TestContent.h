/** @file TestContent.h Small hand-made content for the model tests: lists to fill, then a content store. */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/store/DataManager.h"

namespace TestContent {

/** Every list the content store is built from; fill what a test needs. */
struct Lists {
    std::vector<Data::Season> seasons;
    std::vector<Data::BaseTrend> trends;
    std::vector<Data::BaseGirl> girls;
    std::vector<Data::Quest> quests;
    Data::StoreSettings storeSettings;
    std::vector<Data::Chest> chests;
    std::vector<Data::Condition> conditions;
    std::vector<Data::SpecialOffer> specialOffers;
    std::vector<Data::ChatThread> chatThreads;
    std::vector<Data::ChatItem> chatItems;
    std::vector<Data::Photo> photos;
    Data::ChatSettings chatSettings;
    std::vector<Data::TutorialStep> tutorialSteps;
    // Unset differs from an empty list: it stands for content that lacks this part altogether.
    std::optional<std::vector<Data::Event>> events;
    std::optional<std::vector<Data::OrConditionList>> orConditions;

    // Copies the lists, so a test may build several stores from one `Lists`, and changing the
    // lists afterwards does not touch a store already built.
    Data::DataManager Build() const {
        // Arguments go by position, so their order must follow the constructor. The fixed
        // `std::nullopt` is the place of the sounds, which tests cannot fill from here.
        return Data::DataManager(seasons, trends, girls, quests, storeSettings, chests, conditions,
                                 specialOffers, chatThreads, chatItems, photos, chatSettings, tutorialSteps,
                                 std::nullopt, events, orConditions);
    }
};

/** A trend with `levels` level records and one economy of `rareness`. */
inline Data::BaseTrend Trend(int id, std::string name, int levels = 3,
                             Data::Rareness rareness = Data::Rareness::Common) {
    Data::BaseTrend trend;
    trend.id = id;
    trend.Name = std::move(name);
    // Indexes run from 0 to `levels` - 1, so the default of 3 gives 0, 1 and 2. With 0 the loop
    // does not run and `levelups` keeps its default value.
    for (int i = 0; i < levels; ++i) {
        Data::Levelup level;
        level.index = i;
        Data::MadeList(trend.levelups).push_back(level);
    }
    // One economy is added, for the rareness asked for; a test that needs others has to append
    // them itself.
    Data::RareTrendSettings economy(rareness);
    trend.RareTrendSettings.push_back(economy);
    return trend;
}

/** A girl with `levels` level records. */
inline Data::BaseGirl Girl(int id, std::string name, int levels = 3) {
    Data::BaseGirl girl;
    girl.id = id;
    girl.name = std::move(name);
    for (int i = 0; i < levels; ++i) {
        Data::Levelup level;
        level.index = i;
        // Only the index is set, so the other level values are the defaults of `Levelup`.
        girl.levelups.push_back(level);
    }
    return girl;
}

// `trendId` is not checked against any list; a test has to add the matching trend itself.
inline Data::TrendSeason SeasonTrend(int trendId, Data::Rareness rareness = Data::Rareness::Common) {
    Data::TrendSeason trend;
    trend.trendId = trendId;
    trend.SeasonRareness = rareness;
    return trend;
}

// Only `id` and `type` have no default, enough for look-up tests; the comparison values matter
// once a condition is evaluated.
inline Data::Condition MakeCondition(int id, Data::ConditionType type,
                                     Data::CompareObjectType compare = Data::CompareObjectType::Season,
                                     int objectId = 0, int compareValue = 0) {
    Data::Condition condition;
    condition.Id = id;
    condition.Type = type;
    condition.CompareObjectType = compare;
    condition.ObjectId = objectId;
    condition.CompareValue = compareValue;
    return condition;
}

// `included` holds condition ids, not records, so the order in which conditions are made does not
// matter.
inline Data::OrConditionList MakeOrList(int id, std::vector<int> included) {
    Data::OrConditionList list;
    list.Id = id;
    list.IncludedConditions = std::move(included);
    return list;
}

}  // namespace TestContent
