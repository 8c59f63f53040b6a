// Origins decide where credentials may go: scheme, host and port, default ports filled in.
#include "platform/net/Url.h"

#include <gtest/gtest.h>

TEST(Url, OriginOfHttpAddresses) {
    struct Case {
        const char* url;
        std::optional<std::string> origin;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8787/api/v1/", "http://127.0.0.1:8787"},
        {"HTTP://Example.COM/a?b=c", "http://example.com:80"},
        {"https://example.com/", "https://example.com:443"},
        {"https://example.com:443/x", "https://example.com:443"},
        {"ftp://example.com/", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"/relative/path", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Optionals are compared, so a refused address must give nullopt; an empty string would
        // fail.
        EXPECT_EQ(Engine::UrlOrigin(c.url), c.origin);
    }
}

TEST(Url, SameOriginComparesSchemeHostAndPort) {
    EXPECT_TRUE(Engine::SameOrigin("http://a.test/api/v1/", "http://A.test:80/content/x.json"));
    EXPECT_FALSE(Engine::SameOrigin("http://a.test/", "https://a.test/"));
    EXPECT_FALSE(Engine::SameOrigin("http://a.test:8787/", "http://a.test:8788/"));
    // Hosts must match whole; a shared beginning is not enough.
    EXPECT_FALSE(Engine::SameOrigin("http://a.test/", "http://a.test.evil.example/"));
    // Identical strings without an origin still do not match.
    EXPECT_FALSE(Engine::SameOrigin("not a url", "not a url"));
}
