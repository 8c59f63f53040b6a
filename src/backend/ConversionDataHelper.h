// The campaign string of the install ("ref_link" of the sign-in), from the attribution SDK's conversion data.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Promise.h"
#include "platform/core/Scheduler.h"
#include "platform/sdk/AttributionSdk.h"

namespace Network {

/// The attribution providers: the SDK's, and a stub that the game never creates.
enum class ConversionProvider { Attribution, Stub };

/// Static, like the SDK it wraps: Init once at sign-in, then GetReflink.
class ConversionDataHelper {
public:
    /// What the SDK provider needs; all of it must outlive the provider.
    struct SdkContext {
        Engine::AttributionSdk* sdk = nullptr;
        Engine::Scheduler* scheduler = nullptr;
        std::string devKey;      // setting "attribution_dev_key"
        std::string appStoreId;  // setting "app_store_id"
    };

    class BaseConversionProvider {
    public:
        virtual ~BaseConversionProvider() = default;
        virtual void Init() {}
        /// Completes with the campaign string; this base completes at once with the empty text.
        virtual Engine::Promise<std::string> GetReflink(double wait);
        virtual std::string GetProviderId() const = 0;
        virtual std::string GetUserUniqueId() const { return {}; }
    };

    /// Receives the SDK's notifications (main thread).
    class ConversionDataListener final : public Engine::IConversionListener {
    public:
        static constexpr const char* kName = "ConversionDataListener";

        void onConversionDataSuccess(const std::string& conversionData) override;
        void onConversionDataFail(const std::string& error) override;
        void onAppOpenAttribution(const std::string& attributionData) override;
        void onAppOpenAttributionFailure(const std::string& error) override;
        /// The value for `key`, or the empty text when there is no data or no such key.
        std::string dataForKey(const std::string& key) const;

        std::unique_ptr<Engine::AttributionSdk::ConversionData>
            conversionDataDictionary;  // none until data came
        bool didReceiveConversationData = false;
        bool didFailGettingConversationData = false;
    };

    class SdkConversionProvider final : public BaseConversionProvider {
    public:
        explicit SdkConversionProvider(SdkContext context);
        void Init() override;
        /// Asks for the conversion data and polls every 0.1 s for at most `wait` seconds of scheduler time.
        Engine::Promise<std::string> GetReflink(double wait) override;
        std::string GetProviderId() const override { return "attribution"; }
        std::string GetUserUniqueId() const override;

        std::shared_ptr<ConversionDataListener> callbackGo;

    private:
        SdkContext _context;
    };

    class StubConversionProvider final : public BaseConversionProvider {
    public:
        std::string GetProviderId() const override { return "stub"; }
    };

    /// For Attribution, makes the SDK provider and starts it; Stub makes nothing (as in the game).
    static void Init(ConversionProvider providerType, SdkContext context);
    /// The empty text without a provider, else the provider's campaign string.
    static Engine::Promise<std::string> GetReflink(double wait);
    /// The campaign string of conversion data: "Non-organic" gives the campaign and its three sub-parameters
    /// (each percent-encoded), "Organic" the organic string, any other status "unrecognised".
    static std::string ReflinkFrom(const ConversionDataListener& listener);
    /// Forgets the provider (tests, and before a second Init).
    static void Reset();

    static std::unique_ptr<BaseConversionProvider> provider;
};

}  // namespace Network
