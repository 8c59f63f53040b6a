// Opening addresses in the browser.
#include "platform/sdl/Browser.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace Engine {

bool OpenInBrowser(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("cannot open \"" + url + "\" in the browser: " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
