/** @file Chest.cpp JSON mappings, copies and look-ups of chests. */
#include "model/content/Chest.h"

#include <fmt/format.h>

#include "model/conditions/Condition.h"
#include "model/content/RandomId.h"
#include "model/json/Json.h"
#include "model/store/DataManager.h"

namespace Data {

namespace {

// Copies chests, describes their rewards in words and maps the records to JSON. A chest holds
// groups and a group holds rewards; copying and describing follow that nesting, each level calling
// the one below. Groups and rewards name their condition by id, and both resolve it through one
// shared search that returns null when no entry matches, which callers read as unconditional.
// Descriptions also look up girls, trends and chat items in the content store and fall back to a
// fixed word when an id is unknown.
const IConditionable* FindCondition(std::span<const IConditionable* const> conditions, int id) {
    for (const IConditionable* condition : conditions) {
        if (condition != nullptr && condition->Id == id) return condition;
    }
    return nullptr;
}

// The optional beginning of a description: the condition's own text and ", ".
std::string ConditionPrefix(const IConditionable* condition, bool includeCondition,
                            const DataManager& store) {
    // Returns an empty text, so callers can start their own text with the result in either case.
    if (!includeCondition) return {};
    // A condition that was not found still gives a prefix, "No condition, ", so the reader sees
    // that nothing restricts the reward.
    return (condition != nullptr ? condition->Description(store) : std::string("No condition")) + ", ";
}

}  // namespace

const IConditionable* ChestReward::Condition(std::span<const IConditionable* const> conditions) const {
    return FindCondition(conditions, ConditionId);
}

ChestReward ChestReward::Copy() const {
    // A plain member-wise copy is enough, as the struct declares no pointers or shared data of its
    // own. It takes the inherited Weight along too.
    return *this;
}

// Builds the text in three parts: the optional condition, the amount with the kind of object, and
// the weight.
std::string ChestReward::Description(bool includeCondition, const DataManager& store) const {
    std::string text = ConditionPrefix(Condition(store.AllConditions()), includeCondition, store);
    // Puts the amounts before the given words: 10, 20 and "dollars" become "from 10 to 20
    // dollars".
    const auto range = [this](const std::string& what) {
        return fmt::format("from {} to {} {}", MinCount, MaxCount, what);
    };
    switch (ObjectType) {
        case Data::ObjectType::Girl:
            // With AnyExisting the girl is not known yet, so ObjectId is not looked up and the
            // text stays general.
            if (AnyExisting) {
                text += range("cards of any existing girl");
            } else {
                // The look-up gives null for an unknown id; the text then says "cards of Unknown"
                // instead of failing.
                const BaseGirl* girl = store.Girl(ObjectId);
                text += range("cards of " + (girl != nullptr ? girl->name : std::string("Unknown")));
            }
            break;
        case Data::ObjectType::Trend:
            if (AnyExisting) {
                text += range("cards of any existing trend");
            } else {
                const BaseTrend* trend = store.Trend(ObjectId);
                text += range("cards of " + (trend != nullptr ? trend->Name : std::string("Unknown")));
            }
            break;
        case Data::ObjectType::Dollars:
            text += range("dollars");
            break;
        case Data::ObjectType::Martini:
            text += range("martinis");
            break;
        case Data::ObjectType::HardCurrency:
            text += range("hard");
            break;
        case Data::ObjectType::ChatItem: {
            const Data::ChatItem* item = store.ChatItem(ObjectId);
            text += range("of " + (item != nullptr ? item->Name : std::string("Unknown item")));
            break;
        }
        case Data::ObjectType::Energy:
            text += range("energy");
            break;
        default:  // other kinds have no text of their own
            break;
    }
    // Added for each kind. A kind without words of its own, such as a chest, gives just " Weight:
    // 5" for a weight of 5.
    return text + fmt::format(" Weight: {}", Weight);
}

const Json::FieldList<ChestReward>& ChestReward::JsonFields() {
    using R = ChestReward;
    static const auto fields = Json::FieldList<R>()
                                   .Add("ConditionId", &R::ConditionId)
                                   .Add("MinCount", &R::MinCount)
                                   .Add("MaxCount", &R::MaxCount)
                                   .Add("ObjectType", &R::ObjectType)
                                   .Add("AnyExisting", &R::AnyExisting)
                                   .Add("GirlRareness", &R::GirlRareness)
                                   .Add("ObjectId", &R::ObjectId)
                                   .Add("Weight", &IWeighted::Weight);
    return fields;
}

const IConditionable* ChestRewardGroup::Condition(std::span<const IConditionable* const> conditions) const {
    return FindCondition(conditions, ConditionId);
}

std::string ChestRewardGroup::Description(bool includeCondition, const DataManager& store) const {
    std::string text = ConditionPrefix(Condition(store.AllConditions()), includeCondition, store);
    // Two rewards in a group drawing two give "max. 2 (from 10 to 20 dollars Weight: 5; from 1 to
    // 3 martinis Weight: 1)". A group without rewards gives "max. 2 ()".
    text += fmt::format("max. {} (", MaxRewardsCount);
    for (std::size_t i = 0; i < ChestRewards.size(); ++i) {
        if (i > 0) text += "; ";
        // Passes false, so the rewards' own conditions are left out even when the group's
        // condition is shown.
        text += ChestRewards[i].Description(false, store);
    }
    return text + ")";
}

ChestRewardGroup ChestRewardGroup::Copy() const {
    // Starts from an empty group, so the rewards can be appended without clearing first.
    ChestRewardGroup copy;
    copy.MaxRewardsCount = MaxRewardsCount;
    copy.ConditionId = ConditionId;
    for (const ChestReward& reward : ChestRewards) copy.ChestRewards.push_back(reward.Copy());
    return copy;
}

const Json::FieldList<ChestRewardGroup>& ChestRewardGroup::JsonFields() {
    using R = ChestRewardGroup;
    static const auto fields = Json::FieldList<R>()
                                   .Add("ConditionId", &R::ConditionId)
                                   .Add("MaxRewardsCount", &R::MaxRewardsCount)
                                   .Add("ChestRewards", &R::ChestRewards);
    return fields;
}

// Looks at the reward kind alone: a reward counts even if its condition fails or its weight is 0.
// Stops at the first match.
bool Chest::ContainsEnergyReward() const {
    for (const ChestRewardGroup& group : RewardGroups) {
        for (const ChestReward& reward : group.ChestRewards) {
            if (reward.ObjectType == Data::ObjectType::Energy) return true;
        }
    }
    return false;
}

Chest Chest::Copy() const {
    Chest copy;
    // The copy needs an id of its own, because rewards and seasons refer to chests by id.
    copy.Id = NewRandomContentId();
    copy.Name = Name;
    copy.ShowRewardsWindow = ShowRewardsWindow;
    copy.Icon = Icon;
    copy.AccentColor = AccentColor;
    for (const ChestRewardGroup& group : RewardGroups) copy.RewardGroups.push_back(group.Copy());
    return copy;
}

const Json::FieldList<Chest>& Chest::JsonFields() {
    using R = Chest;
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("Name", &R::Name)
                                   .Add("RewardGroups", &R::RewardGroups)
                                   .Add("ShowRewardsWindow", &R::ShowRewardsWindow)
                                   .Add("Icon", &R::Icon)
                                   .Add("AccentColor", &R::AccentColor)
                                   .Add("Type", &R::Type)
                                   .Add("PlayAppearAnimation", &R::PlayAppearAnimation)
                                   .Add("BackgroundImage", &R::BackgroundImage)
                                   .Add("WatchAdToGet", &R::WatchAdToGet);
    return fields;
}

}  // namespace Data
