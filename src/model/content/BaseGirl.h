/** @file BaseGirl.h A girl's definition ("girls.json" and each event's own girls). */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/content/Enums.h"
#include "model/content/Levelup.h"
#include "model/json/JsonFwd.h"

namespace Data {

struct BaseGirlState;

/** A girl: her cards, levels and pictures. */
struct BaseGirl {
    int id = 0;
    std::string name;                      // display name (text key)
    std::string prefab;                    // name of her animated view template
    std::vector<Levelup> levelups;         // her levels; level L is element L - 1
    Rareness rareness = Rareness::Common;  // rarity of her cards
    std::string smallImage;                // small picture (avatar)
    std::string offerFg;                   // foreground picture of her offer
    std::string offerBg;                   // background picture of her offer
    bool affectsAllTrends = false;  // her level multiplies every trend, not only the trends that list her
    std::string lockTitle;          // text shown while she is not owned (text key)
    GirlType type = GirlType::Blogger;
    std::optional<std::string> bundle;  // asset bundle of her pictures and view template; absent: "base"

    /** A random id, the name followed by " (copy)", and every other field (levels by Levelup::Copy). */
    BaseGirl Copy() const;

    // Level look-ups; defined with the other level and income formulas in model/formulas/.
    /** None without levels or at level 0; the last level at and past the highest; else element Level - 1. */
    const Levelup* CurrentLevel(const BaseGirlState& state) const;
    /** None at and past the highest level; else element Level (the level reached next). */
    const Levelup* NextLevel(const BaseGirlState& state) const;

    static const Json::FieldList<BaseGirl>& JsonFields();
};

}  // namespace Data
