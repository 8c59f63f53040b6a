// Opening an address in the desktop's browser.
#pragma once

#include <string>

namespace Engine {

// Hands `url` to the system's browser (SDL_OpenURL); false, with an error logged, when that fails. Callers
// check the address first (the app's open-URL seam lets only http and https through).
bool OpenInBrowser(const std::string& url);

}  // namespace Engine
