// Backend addresses and SDK keys from the stored settings.
#include "backend/ServerConfig.h"

#include "platform/core/Settings.h"

namespace Network {

BackendSettings BackendSettings::Load(const Engine::Settings& settings) {
    BackendSettings loaded;
    auto read = [&](std::string_view key, std::string& field) {
        const std::string value = settings.GetString(key);
        // An empty stored value keeps the default already in the field.
        if (!value.empty()) field = value;
    };
    read(kServerUrlKey, loaded.serverUrl);
    read(kBundlesUrlKey, loaded.bundlesUrl);
    read(kIdentityApiKeyKey, loaded.identityApiKey);
    read(kAttributionDevKeyKey, loaded.attributionDevKey);
    read(kAppStoreIdKey, loaded.appStoreId);
    // Calling back() needs a non-empty string, which holds because the default is not empty and
    // read skips empty values. "base/v1" becomes "base/v1/".
    if (loaded.serverUrl.back() != '/') loaded.serverUrl += '/';
    while (!loaded.bundlesUrl.empty() && loaded.bundlesUrl.back() == '/') loaded.bundlesUrl.pop_back();
    return loaded;
}

BackendSettings& ServerConfig::Current() {
    // Built on first use, so addresses read before Configure are the defaults.
    static BackendSettings settings;
    return settings;
}

void ServerConfig::Configure(const BackendSettings& settings) {
    Current() = settings;
}

std::string ServerConfig::BundlesUrl() {
    // The placeholders stay as literal text for the caller to fill.
    return Current().bundlesUrl + "/{0}/{1}";
}

std::string ServerConfig::ApiUrl() {
    return Current().serverUrl;
}

}  // namespace Network
