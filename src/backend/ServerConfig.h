// The configured backend and asset-bundle addresses, and the settings that hold them and the SDK keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/sdk/IdentityService.h"

namespace Engine {
class Settings;
}

namespace Network {

/// Addresses and SDK keys are stored settings whose defaults point at the local development backend
/// (trendsetters-devserver on 127.0.0.1:8787); nothing secret is compiled in beyond these local values.
struct BackendSettings {
    static constexpr std::string_view kServerUrlKey = "backend_url";
    static constexpr std::string_view kBundlesUrlKey = "bundles_url";
    static constexpr std::string_view kIdentityApiKeyKey = "identity_api_key";
    static constexpr std::string_view kAttributionDevKeyKey = "attribution_dev_key";
    static constexpr std::string_view kAppStoreIdKey = "app_store_id";

    static constexpr std::string_view kDefaultServerUrl = "http://127.0.0.1:8787/api/v1/";
    static constexpr std::string_view kDefaultBundlesUrl = "http://127.0.0.1:8787/bundles";
    static constexpr std::string_view kDefaultIdentityApiKey = Engine::IdentityService::kLocalDevelopmentKey;
    static constexpr std::string_view kDefaultAttributionDevKey =
        "LocalDevelopmentKey001";  // 22 letters and digits
    static constexpr std::string_view kDefaultAppStoreId = "com.trendsetters.game";

    std::string serverUrl{kDefaultServerUrl};    // base address of the REST API, ends in "/api/v1/"
    std::string bundlesUrl{kDefaultBundlesUrl};  // base address of the asset bundles, without a trailing "/"
    std::string identityApiKey{kDefaultIdentityApiKey};
    std::string attributionDevKey{kDefaultAttributionDevKey};
    std::string appStoreId{kDefaultAppStoreId};

    /// The values stored in `settings`, each falling back to its default when absent or empty. A server
    /// address without its trailing "/" gets one.
    static BackendSettings Load(const Engine::Settings& settings);
};

/// The addresses the rest of the game reads. Configure once at start-up, on the main thread.
class ServerConfig {
public:
    static void Configure(const BackendSettings& settings);

    /// The bundle base address followed by "/{0}/{1}", for the platform name and the app version.
    static std::string BundlesUrl();
    /// The REST API's base address.
    static std::string ApiUrl();

private:
    static BackendSettings& Current();
};

}  // namespace Network
