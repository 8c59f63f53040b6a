/** @file AuthResponse.h The body of the backend's sign-in answer. */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/content/ContentDescriptor.h"
#include "model/json/JsonFwd.h"
#include "model/state/GameState.h"

namespace Data {

/** The sign-in answer: the player's id and group, the server's copy of the state and the content releases. */
struct AuthResponse {
    int id = 0;                        // the player's id
    std::string abGroup;               // key "ab_group": the player's A/B group
    std::optional<GameState> state;    // key "data": the server's copy of the player state; null when none
    std::vector<Content> contentList;  // key "content": the content releases; the first is used

    static const Json::FieldList<AuthResponse>& JsonFields();
};

}  // namespace Data
