// The app's seams to the platform that views reach: opening a web or store address.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace UI::Application {

/// Opens `url` in the system browser or store through the installed opener. Only http and https addresses
/// are handed on: an address is configuration, and anything else (a file, a custom scheme) is refused and
/// logged. Returns whether it was handed on.
bool OpenURL(std::string_view url);

/// Installs the platform's opener (the desktop app: the system browser); nullptr restores the default,
/// which only logs. Tests install one that records.
void SetUrlOpener(std::function<void(const std::string&)> opener);

/// True for an absolute http or https address without spaces or control characters.
bool IsWebAddress(std::string_view url);

}  // namespace UI::Application
