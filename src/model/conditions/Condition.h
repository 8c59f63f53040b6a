/** @file Condition.h Content conditions: single comparisons and or-lists, evaluated against the player state.
 */
#pragma once

#include <string>
#include <vector>

#include "model/content/Enums.h"
#include "model/json/JsonFwd.h"

namespace Data {

class DataManager;
struct GameState;

/**
 * A content condition, referred to by its id from offers, chests, chat threads, events and quests.
 * Ids are unique across "conditions.json" and "orConditions.json".
 */
class IConditionable {
public:
    int Id = 0;

    virtual ~IConditionable() = default;

    /** An English text describing the condition, for inspecting content; no game screen shows it. */
    virtual std::string Description(const DataManager& dataManager) const;
    /** Whether the condition holds now. forEvent: the caller evaluates for the running event. */
    virtual bool IsFulfilled(const GameState& state, const DataManager& dataManager, bool forEvent) const;

protected:
    IConditionable() = default;
    IConditionable(const IConditionable&) = default;
    IConditionable& operator=(const IConditionable&) = default;

    friend class OrConditionList;
    /**
     * The two operations inside an or-list: `visiting` holds the ids of the or-lists being evaluated, so a
     * cycle in content ends instead of recursing until the stack overflows.
     */
    virtual std::string DescriptionWithin(const DataManager& dataManager,
                                          std::vector<int>& visiting) const = 0;
    virtual bool IsFulfilledWithin(const GameState& state, const DataManager& dataManager, bool forEvent,
                                   std::vector<int>& visiting) const = 0;
};

/** A single comparison of the player's progress ("conditions.json" is a JSON array of these). */
class Condition final : public IConditionable {
public:
    Data::ConditionType Type = Data::ConditionType::AlreadyHave;
    Data::CompareObjectType CompareObjectType = Data::CompareObjectType::Season;
    int ObjectId = 0;      // the girl, trend, offer or event the condition names
    int CompareValue = 0;  // the bound of a comparison; seasons or seconds for the ended-event tests

    static const Json::FieldList<Condition>& JsonFields();

protected:
    std::string DescriptionWithin(const DataManager& dataManager, std::vector<int>& visiting) const override;
    bool IsFulfilledWithin(const GameState& state, const DataManager& dataManager, bool forEvent,
                           std::vector<int>& visiting) const override;
};

/**
 * Holds when at least one of the conditions it names holds ("orConditions.json", optional). An entry may name
 * another or-list; an or-list met again while it is being evaluated counts as not fulfilled and adds no text.
 */
class OrConditionList final : public IConditionable {
public:
    std::vector<int> IncludedConditions;  // condition ids, resolved with DataManager::Condition

    static const Json::FieldList<OrConditionList>& JsonFields();

protected:
    std::string DescriptionWithin(const DataManager& dataManager, std::vector<int>& visiting) const override;
    bool IsFulfilledWithin(const GameState& state, const DataManager& dataManager, bool forEvent,
                           std::vector<int>& visiting) const override;
};

}  // namespace Data
