// The player's resource snapshot as the backend records carry it.
#pragma once

#include <nlohmann/json.hpp>

namespace Data {
struct ResourcesState;
}

namespace Network {

/// The snapshot attached to every record and to the sign-in: made from GameState::GetResourcesState (or
/// DefaultResourcesState) or from its JSON object; implicit, so callers pass what they hold.
struct Resources {
    Resources(nlohmann::ordered_json snapshot)
        : json(std::move(snapshot)) {}                // NOLINT(google-explicit-constructor)
    Resources(const Data::ResourcesState& snapshot);  // NOLINT(google-explicit-constructor)

    nlohmann::ordered_json json;  // keys in sending order
};

}  // namespace Network
