/** @file BaseGirl.cpp JSON mapping and copy of a girl. */
#include "model/content/BaseGirl.h"

#include "model/content/RandomId.h"
#include "model/json/Json.h"

namespace Data {

// Duplicates a girl's definition and supplies the table that maps it to and from JSON. A field
// added to the struct is copied automatically by Copy, but reaches JSON only once it is also in
// the table.
BaseGirl BaseGirl::Copy() const {
    BaseGirl copy = *this;
    // References by the old id keep leading to the original girl.
    copy.id = NewRandomContentId();
    copy.name = name + " (copy)";
    // The assignment above already copied the levels; without clearing, the list would hold them
    // twice. Order is kept, since a level's position is its number.
    copy.levelups.clear();
    for (const Levelup& level : levelups) copy.levelups.push_back(level.Copy());
    return copy;
}

const Json::FieldList<BaseGirl>& BaseGirl::JsonFields() {
    static const auto fields = Json::FieldList<BaseGirl>()
                                   .Add("id", &BaseGirl::id)
                                   .Add("name", &BaseGirl::name)
                                   .Add("prefab", &BaseGirl::prefab)
                                   .Add("levelups", &BaseGirl::levelups)
                                   .Add("rareness", &BaseGirl::rareness)
                                   .Add("smallImage", &BaseGirl::smallImage)
                                   .Add("offerFg", &BaseGirl::offerFg)
                                   .Add("offerBg", &BaseGirl::offerBg)
                                   .Add("affectsAllTrends", &BaseGirl::affectsAllTrends)
                                   .Add("lockTitle", &BaseGirl::lockTitle)
                                   .Add("type", &BaseGirl::type)
                                   .Add("bundle", &BaseGirl::bundle);
    return fields;
}

}  // namespace Data
