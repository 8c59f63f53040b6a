// Opening addresses through the platform.
#include "ui/app/Application.h"

#include "platform/core/Log.h"

namespace UI::Application {

namespace {
// Checks an address and hands it to one process-wide callback, held in a function-local static so
// that it is constructed on first use; with no callback set, the address is only logged.
std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}
}  // namespace

bool IsWebAddress(std::string_view url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    if (!scheme || url.size() <= (url.starts_with("https://") ? 8u : 7u)) return false;
    for (const char c : url) {
        // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and
        // count as control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Engine::Log::Error("Refusing to open an address that is not http or https: \"" + std::string(url) + "\"");
        return false;
    }
    const std::string address(url);
    if (Opener()) {
        Opener()(address);
    } else {
        Engine::Log::Info("Open URL: " + address);
    }
    return true;
}

void SetUrlOpener(std::function<void(const std::string&)> opener) {
    Opener() = std::move(opener);
}

}  // namespace UI::Application
