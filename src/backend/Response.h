// A backend answer: the access token it may carry and its whole text.
#pragma once

#include <string>
#include <string_view>

namespace Network {

struct Response {
    std::string token;    // from the answer's "auth_token", empty when it has none
    std::string rawJson;  // the answer exactly as received

    /// Reads an answer; `source` names it in errors ("session/"). Throws std::runtime_error when the text is
    /// not a JSON object (an empty text included), nests deeper than Engine::kMaxJsonDepth, or holds an
    /// "auth_token" that is neither a string nor null.
    static Response Deserialize(std::string_view jsonResponse, std::string_view source = "answer");
};

}  // namespace Network
