// The backend's clock: Unix seconds in UTC.
#pragma once

#include <cstdint>

namespace Network {

/// The current time in whole Unix seconds, UTC, from the installed Engine::Clock. 64 bits, so it does not
/// wrap in 2038; until then the values are the 32-bit ones.
struct Epoch {
    static int64_t Current();
};

}  // namespace Network
