/** @file SoundData.cpp JSON mappings of sound entries and content descriptors. */
#include "model/content/SoundData.h"

#include "model/content/ContentDescriptor.h"
#include "model/json/Json.h"

namespace Data {

// Lists the JSON keys of a sound entry and of a content descriptor, two unrelated types that share
// no data. Each table is built once, on the first call, and returned by reference.
const Json::FieldList<SoundData>& SoundData::JsonFields() {
    static const auto fields = Json::FieldList<SoundData>()
                                   .Add("Key", &SoundData::Key)
                                   .Add("Path", &SoundData::Path)
                                   .Add("Bundle", &SoundData::Bundle);
    return fields;
}

// Two keys differ from their members: "min_client_version" fills minClientVersion and "ab_group"
// fills abGroup. The remaining keys match the member names exactly.
const Json::FieldList<Content>& Content::JsonFields() {
    static const auto fields = Json::FieldList<Content>()
                                   .Add("id", &Content::id)
                                   .Add("label", &Content::label)
                                   .Add("url", &Content::url)
                                   .Add("version", &Content::version)
                                   .Add("min_client_version", &Content::minClientVersion)
                                   .Add("ab_group", &Content::abGroup);
    return fields;
}

}  // namespace Data
