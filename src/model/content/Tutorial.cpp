/** @file Tutorial.cpp JSON mappings of the tutorial script. */
#include "model/content/Tutorial.h"

#include "model/json/Json.h"

namespace Data {

// Gives the JSON keys of the tutorial's steps and of the actions inside them. The two tables meet
// in the Actions member of a step, whose elements are described by the table of TutorialAction.
const Json::FieldList<TutorialAction>& TutorialAction::JsonFields() {
    using R = TutorialAction;
    static const auto fields = Json::FieldList<R>()
                                   .Add("Type", &R::Type)
                                   .Add("message", &R::message)
                                   .Add("GirlId", &R::GirlId)
                                   .Add("ButtonToHighlight", &R::ButtonToHighlight)
                                   .Add("ObjectId", &R::ObjectId)
                                   .Add("LastImportantAction", &R::LastImportantAction);
    return fields;
}

// Actions is a vector, so the order of the entries in the JSON array is the order of the script.
// Key case matters when editing: a step uses "Id", while an action has "message" in lower case
// beside "Type".
const Json::FieldList<TutorialStep>& TutorialStep::JsonFields() {
    using R = TutorialStep;
    static const auto fields = Json::FieldList<R>()
                                   .Add("Id", &R::Id)
                                   .Add("QuestId", &R::QuestId)
                                   .Add("QuestStatus", &R::QuestStatus)
                                   .Add("Actions", &R::Actions)
                                   .Add("IsImportant", &R::IsImportant);
    return fields;
}

}  // namespace Data
