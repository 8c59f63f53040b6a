/** @file ContentDescriptor.h The content descriptor of the sign-in answer: where a content release lives. */
#pragma once

#include <optional>
#include <string>

#include "model/json/JsonFwd.h"

namespace Data {

/** One content release; the sign-in answer lists them under "content" and the first is used. */
struct Content {
    std::optional<int> id;  // identifier of the release
    std::string label;
    std::string url;               // folder of the content files on the backend; file names are appended
    int version = 0;               // compared with the stored "content-version"
    std::string minClientVersion;  // key "min_client_version": lowest client version for this content
    std::string abGroup;           // key "ab_group": A/B group of the release

    static const Json::FieldList<Content>& JsonFields();
};

}  // namespace Data
