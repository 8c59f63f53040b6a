/** @file Tutorial.h The tutorial script ("tutorial.json"): steps keyed to quest states, each a list of
 * actions. */
#pragma once

#include <string>
#include <vector>

#include "model/content/Enums.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** One scripted action of the tutorial. */
struct TutorialAction {
    ActionType Type = ActionType::message;
    std::string message;  // text key of a message
    int GirlId = 0;       // the girl who speaks
    ButtonType ButtonToHighlight = ButtonType::none;
    int ObjectId = 0;  // the trend, girl or other object the action is about
    bool LastImportantAction = false;

    static const Json::FieldList<TutorialAction>& JsonFields();
};

/** The actions that run when a quest reaches a status. */
struct TutorialStep {
    int Id = 0;
    int QuestId = 0;
    Data::QuestStatus QuestStatus = Data::QuestStatus::began;
    std::vector<TutorialAction> Actions;  // run in order
    bool IsImportant = false;

    static const Json::FieldList<TutorialStep>& JsonFields();
};

}  // namespace Data
