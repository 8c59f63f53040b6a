// Backend answers: reading and the masked traffic log line; no credential of a read answer is logged.
#include "FuzzSupport.h"
#include "backend/Response.h"
#include "backend/TrafficLog.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const std::string logged = Network::LoggedBody(text);
    Fuzz::Require(logged.size() <= Network::kMaxLoggedBodyBytes * 2 + 64, "logged bodies stay short");
    try {
        const Network::Response response = Network::Response::Deserialize(text, "session/");
        if (response.token.size() >= 8 && size <= Network::kMaxLoggedBodyBytes) {
            Fuzz::Require(logged.find("\"" + response.token + "\"") == std::string::npos,
                          "the token is masked");
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
