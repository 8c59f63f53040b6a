// Conversion data to campaign string, polled on the scheduler.
#include "backend/ConversionDataHelper.h"

#include <fmt/format.h>

#include "model/StringUtils.h"
#include "platform/core/Log.h"

namespace Network {

// Turns the attribution SDK's install data into the utm-style campaign string used at sign-in.
// Init creates the provider and starts the SDK with a listener; the listener's callbacks only
// record what came, and GetReflink polls that record until data, a failure or the end of the wait.
// ReflinkFrom then maps the recorded state to the string, so a time-out and a failure both end as
// an empty string, not a rejected promise. Init has to come before GetReflink, which otherwise
// resolves at once with the empty string.
std::unique_ptr<ConversionDataHelper::BaseConversionProvider> ConversionDataHelper::provider;

namespace {

constexpr double kPollSeconds = 0.1;
constexpr double kWaitEpsilon = 1e-6;  // 10 - 100 * 0.1 is not quite 0 in doubles

// Encoding keeps a value from breaking the string it goes into: a campaign named "a&b" becomes
// "a%26b" instead of starting a new parameter. A missing key gives an empty value.
std::string Encoded(const ConversionDataHelper::ConversionDataListener& listener, const std::string& key) {
    return Data::StringUtils::PercentEncode(listener.dataForKey(key));
}

}  // namespace

Engine::Promise<std::string> ConversionDataHelper::BaseConversionProvider::GetReflink(double /*wait*/) {
    return Engine::Resolved(std::string());
}

void ConversionDataHelper::ConversionDataListener::onConversionDataSuccess(
    const std::string& conversionData) {
    Engine::Log::Info("Conversion data: " + conversionData);
    didReceiveConversationData = true;
    conversionDataDictionary = std::make_unique<Engine::AttributionSdk::ConversionData>(
        Engine::AttributionSdk::CallbackStringToDictionary(conversionData));
}

void ConversionDataHelper::ConversionDataListener::onConversionDataFail(const std::string& error) {
    Engine::Log::Info("Conversion data failed: " + error);
    // Failure sets both flags: the first ends the polling, the second makes ReflinkFrom return the
    // empty string.
    didReceiveConversationData = true;
    didFailGettingConversationData = true;
}

void ConversionDataHelper::ConversionDataListener::onAppOpenAttribution(const std::string& attributionData) {
    Engine::Log::Info("App open attribution: " + attributionData);
}

void ConversionDataHelper::ConversionDataListener::onAppOpenAttributionFailure(const std::string& error) {
    Engine::Log::Info("App open attribution failed: " + error);
}

std::string ConversionDataHelper::ConversionDataListener::dataForKey(const std::string& key) const {
    if (!conversionDataDictionary) return {};
    const auto it = conversionDataDictionary->find(key);
    return it == conversionDataDictionary->end() ? std::string() : it->second;
}

ConversionDataHelper::SdkConversionProvider::SdkConversionProvider(SdkContext context)
    : _context(std::move(context)) {}

void ConversionDataHelper::SdkConversionProvider::Init() {
    // The listener must exist before InitSdk registers it, and GetReflink later asks for the data
    // under the same kName.
    callbackGo = std::make_shared<ConversionDataListener>();
    Engine::AttributionSdk& sdk = *_context.sdk;
    sdk.InitSdk(_context.devKey, _context.appStoreId, ConversionDataListener::kName, callbackGo);
    sdk.SetIsDebug(true);
    sdk.StartSdk();
}

std::string ConversionDataHelper::SdkConversionProvider::GetUserUniqueId() const {
    return _context.sdk ? _context.sdk->GetDeviceId() : std::string();
}

Engine::Promise<std::string> ConversionDataHelper::SdkConversionProvider::GetReflink(double wait) {
    _context.sdk->GetConversionData(ConversionDataListener::kName);
    Engine::Promise<std::string> result;
    struct Poll {
        std::shared_ptr<ConversionDataListener> listener;
        Engine::Scheduler* scheduler;
        Engine::Promise<std::string> result;
        double wait;
        void Step(const std::shared_ptr<Poll>& self) {
            // The first check runs at once, without a delay. A wait of 0.2 with no data goes 0.2,
            // 0.1, about 0, so it ends after two delayed polls.
            if (!listener->didReceiveConversationData && wait > kWaitEpsilon) {
                wait -= kPollSeconds;
                // The captured self is what keeps the Poll alive between steps; it is freed once
                // no further step is scheduled.
                scheduler->Invoke(kPollSeconds, [self] { self->Step(self); });
                return;
            }
            result.Resolve(ReflinkFrom(*listener));
        }
    };
    // Poll holds its own listener and promise and no pointer to the provider, so a Reset during
    // the wait does not pull them away.
    auto poll = std::make_shared<Poll>(Poll{callbackGo, _context.scheduler, result, wait});
    poll->Step(poll);
    return result;
}

std::string ConversionDataHelper::ReflinkFrom(const ConversionDataListener& listener) {
    if (!listener.didReceiveConversationData || listener.didFailGettingConversationData ||
        !listener.conversionDataDictionary) {
        return {};
    }
    const std::string status = listener.dataForKey("af_status");
    if (status == "Non-organic") {
        // Campaign "spring" with sub-parameters "cpc", "ads" and "v2" gives
        // utm_campaign=spring&utm_medium=cpc&utm_source=ads&utm_content=v2.
        return fmt::format("utm_campaign={0}&utm_medium={1}&utm_source={2}&utm_content={3}",
                           Encoded(listener, "campaign"), Encoded(listener, "af_sub1"),
                           Encoded(listener, "af_sub2"), Encoded(listener, "af_sub3"));
    }
    if (status == "Organic") return std::string("utm_campaign=") + "google-play" + "&utm_medium=organic";
    // Data without an af_status key also ends here, because dataForKey returns the empty text for
    // it.
    return "utm_campaign=unrecognised&utm_medium=unrecognised";
}

void ConversionDataHelper::Init(ConversionProvider providerType, SdkContext context) {
    if (providerType == ConversionProvider::Attribution) {
        provider = std::make_unique<SdkConversionProvider>(std::move(context));
    }
    if (provider) provider->Init();
}

Engine::Promise<std::string> ConversionDataHelper::GetReflink(double wait) {
    if (!provider) return Engine::Resolved(std::string());
    return provider->GetReflink(wait);
}

void ConversionDataHelper::Reset() {
    provider.reset();
}

}  // namespace Network
