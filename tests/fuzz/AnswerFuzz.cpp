// Backend answers: reading and the masked traffic log line; no credential of a read answer is logged.
#include "FuzzSupport.h"
#include "backend/Response.h"
#include "backend/TrafficLog.h"

#include <stdexcept>

namespace {
std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const std::string logged = Network::LoggedBody(text);
    Fuzz::Require(logged.size() <= Network::kMaxLoggedBodyBytes * 2 + 64, "logged bodies stay short");
    try {
        const Network::Response response = Network::Response::Deserialize(text, "session/");
        // Every place the token stands as a member value is masked, so the log shows it fewer times.
        if (response.token.size() >= 8 && size <= Network::kMaxLoggedBodyBytes) {
            const std::string quoted = "\"" + response.token + "\"";
            Fuzz::Require(
                text.find(quoted) == std::string::npos || Count(logged, quoted) < Count(text, quoted),
                "the token is masked");
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
