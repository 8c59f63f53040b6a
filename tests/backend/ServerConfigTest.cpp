// Backend addresses and SDK keys come from the stored settings, with local defaults.
#include "backend/ServerConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

using Network::BackendSettings;
using Network::ServerConfig;

namespace {

// The clock's tick count in the name keeps a test from picking up settings stored by an earlier
// run.
std::filesystem::path SettingsFile() {
    return std::filesystem::temp_directory_path() /
           ("trendsetters-settings-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".json");
}

}  // namespace

TEST(ServerConfig, DefaultsPointAtTheLocalDevelopmentBackend) {
    Engine::LogCapture log;
    Engine::Settings settings(SettingsFile());
    const auto loaded = BackendSettings::Load(settings);
    // The API address ends with a slash and the bundles address does not; the accessors below
    // build on that.
    EXPECT_EQ(loaded.serverUrl, "http://127.0.0.1:8787/api/v1/");
    EXPECT_EQ(loaded.bundlesUrl, "http://127.0.0.1:8787/bundles");
    EXPECT_EQ(loaded.identityApiKey, Engine::IdentityService::kLocalDevelopmentKey);
    EXPECT_EQ(loaded.attributionDevKey.size(), 22u);
    // Configure() sets state shared by the whole process, which the static accessors then read.
    ServerConfig::Configure(loaded);
    // The two placeholders are appended to the base and stay unfilled here.
    EXPECT_EQ(ServerConfig::BundlesUrl(), "http://127.0.0.1:8787/bundles/{0}/{1}");
    EXPECT_EQ(ServerConfig::ApiUrl(), "http://127.0.0.1:8787/api/v1/");
}

TEST(ServerConfig, StoredSettingsWin) {
    Engine::LogCapture log;
    Engine::Settings settings(SettingsFile());
    // Stored without a closing slash and loaded with one. The bundles address goes the other way
    // and loses its slash, so appending "/{0}/{1}" leaves no double slash.
    settings.SetString(BackendSettings::kServerUrlKey, "https://api.example.test/api/v1");
    settings.SetString(BackendSettings::kBundlesUrlKey, "https://cdn.example.test/b/");
    settings.SetString(BackendSettings::kIdentityApiKeyKey, "k");
    settings.SetString(BackendSettings::kAttributionDevKeyKey, "");  // empty: the default stays
    const auto loaded = BackendSettings::Load(settings);
    EXPECT_EQ(loaded.serverUrl, "https://api.example.test/api/v1/");
    EXPECT_EQ(loaded.bundlesUrl, "https://cdn.example.test/b");
    EXPECT_EQ(loaded.identityApiKey, "k");
    EXPECT_EQ(loaded.attributionDevKey, BackendSettings::kDefaultAttributionDevKey);
    ServerConfig::Configure(loaded);
    EXPECT_EQ(ServerConfig::BundlesUrl(), "https://cdn.example.test/b/{0}/{1}");
    // Puts the defaults back, so that later tests in this process don't see the example hosts.
    ServerConfig::Configure(BackendSettings{});
}
