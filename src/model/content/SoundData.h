/** @file SoundData.h One entry of "sounds.json" (kept with the content; the sound service ships its own
 * list). */
#pragma once

#include <optional>
#include <string>

#include "model/json/JsonFwd.h"

namespace Data {

struct SoundData {
    std::string Key;     // the sound's name
    std::string Path;    // asset path of the sound
    std::optional<std::string> Bundle;  // asset bundle of the sound; absent: "base"

    static const Json::FieldList<SoundData>& JsonFields();
};

}  // namespace Data
