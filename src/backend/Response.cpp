// Reading backend answers.
#include "backend/Response.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "platform/core/JsonDepth.h"

namespace Network {

Response Response::Deserialize(std::string_view jsonResponse, std::string_view source) {
    Engine::RequireJsonDepth(jsonResponse, source);
    const auto json = nlohmann::json::parse(jsonResponse, nullptr, false);
    if (json.is_discarded()) throw std::runtime_error("The answer is not JSON");
    if (!json.is_object()) throw std::runtime_error("The answer is not a JSON object");
    Response response;
    if (const auto it = json.find("auth_token"); it != json.end() && !it->is_null()) {
        // A token of any other kind is no credential: never turn it into one by writing it out.
        if (!it->is_string()) {
            throw std::runtime_error(std::string(source) + ":/auth_token: the access token is not a string");
        }
        response.token = it->get<std::string>();
    }
    response.rawJson = std::string(jsonResponse);
    return response;
}

}  // namespace Network
