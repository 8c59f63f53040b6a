/** @file Url.cpp Address helpers over libcurl's URL parser. */
#include "platform/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Engine {

namespace {

// Reduces an address to one canonical origin string through libcurl's URL parser, so that origins
// can be compared as plain text. The same-origin test and the redirect rule both build on that
// string, and an address that gives none fails as a redirect target and matches nothing. Parser
// handles free themselves on each return path.
struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned flags) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || value == nullptr) return std::nullopt;
    // The text is copied first because the buffer belongs to libcurl and is freed on the next
    // line.
    std::string text(value);
    curl_free(value);
    return text;
}

}  // namespace

std::optional<std::string> UrlOrigin(std::string_view url) {
    std::unique_ptr<CURLU, CurlUrlDeleter> handle(curl_url());
    if (!handle) return std::nullopt;
    const std::string text(url);
    if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
    auto scheme = Part(handle.get(), CURLUPART_SCHEME, 0);
    auto host = Part(handle.get(), CURLUPART_HOST, 0);
    auto port = Part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port) return std::nullopt;
    const std::string lowerScheme = Lower(*scheme);
    if (lowerScheme != "http" && lowerScheme != "https") return std::nullopt;
    return lowerScheme + "://" + Lower(*host) + ":" + *port;
}

bool SameOrigin(std::string_view a, std::string_view b) {
    const auto originA = UrlOrigin(a);
    // Two empty optionals compare equal, so originA is tested first; otherwise two malformed
    // addresses would match.
    return originA && originA == UrlOrigin(b);
}

bool RedirectAllowed(std::string_view from, std::string_view to) {
    const auto target = UrlOrigin(to);
    if (!target) return false;
    const auto source = UrlOrigin(from);
    return !(source && source->starts_with("https:") && target->starts_with("http:"));
}

}  // namespace Engine
