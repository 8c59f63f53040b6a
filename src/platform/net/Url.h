/** @file Url.h Small address helpers shared by the HTTP client and its callers. */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// "scheme://host:port" of an absolute http or https address, lower-cased, with the scheme's default port
/// filled in ("http://example.com/a" gives "http://example.com:80"); none for anything else or a malformed
/// address.
std::optional<std::string> UrlOrigin(std::string_view url);

/// True when both addresses are http(s) and share scheme, host and port.
bool SameOrigin(std::string_view a, std::string_view b);

/// True when a request to `from` may follow a redirect to `to`: `to` is http(s), and an https address never
/// leads down to plain http.
bool RedirectAllowed(std::string_view from, std::string_view to);

}  // namespace Engine
