// Reading backend answers.
#include "backend/Response.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Network {

Response Response::Deserialize(std::string_view jsonResponse) {
    const auto json = nlohmann::json::parse(jsonResponse, nullptr, false);
    if (json.is_discarded()) throw std::runtime_error("The answer is not JSON");
    if (!json.is_object()) throw std::runtime_error("The answer is not a JSON object");
    Response response;
    if (const auto it = json.find("auth_token"); it != json.end() && !it->is_null()) {
        response.token = it->is_string() ? it->get<std::string>() : it->dump();
    }
    response.rawJson = std::string(jsonResponse);
    return response;
}

}  // namespace Network
