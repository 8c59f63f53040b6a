// The random draw behind WeightedRandomization::Choose.
#include "model/WeightedRandomization.h"

#include "platform/core/Random.h"

namespace Data {

std::uint64_t WeightedRandomization::DrawBelow(std::uint64_t total) {
    return Engine::Random::Installed().Next(total);
}

}  // namespace Data
