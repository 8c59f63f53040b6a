// Random GUIDs in their standard text form.
#pragma once

#include <string>

namespace Engine {

struct Guid {
    // A new random (version 4) GUID as 36 characters: lower-case hex in groups 8-4-4-4-12 joined by "-".
    // Drawn from Random::Installed(), so a seeded test gets the same GUIDs every run.
    static std::string New();
};

}  // namespace Engine
