/** @file RandomId.cpp The random id that content copies get. */
#include "model/content/RandomId.h"

#include "platform/core/Random.h"

namespace Data {

int NewRandomContentId() {
    return Engine::Random::Installed().Range(0, 2147483647);
}

}  // namespace Data
