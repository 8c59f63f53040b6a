// The backend's clock.
#include "backend/Epoch.h"

#include "platform/core/Clock.h"

namespace Network {

int64_t Epoch::Current() {
    return Engine::Clock::Installed().UnixSeconds();
}

}  // namespace Network
