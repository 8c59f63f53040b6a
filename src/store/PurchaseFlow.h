/** @file PurchaseFlow.h Every real-money purchase: the input lock, the payment-start record, the in-app store
 * and, on its success, the grant and the payment reports. */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Lifetime.h"
#include "platform/core/Scheduler.h"
#include "store/OfferServices.h"

namespace Data {
class DataManager;
}
namespace Network {
class NetworkAPI;
}
namespace Services {
class PurchaseManager;
}

namespace Managers {

class StateManager;

/** The platform SDKs a paid purchase is reported to; an unset hook is skipped. */
struct PurchaseReports {
    std::function<bool()> socialInitialised;
    /** The social SDK's purchase log: amount, currency, and the "product" parameter. */
    std::function<void(float amount, const std::string& currency, const std::string& productId)>
        socialPurchase;
    std::function<void(const std::string& eventName, const nlohmann::ordered_json& parameters)> analytics;
    /** Asks the event-analytics SDK to send its buffered events at once. */
    std::function<void()> analyticsFlush;
    /** The campaign-attribution SDK's in-app event with its text values, in order. */
    std::function<void(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>&)>
        attribution;
};

/**
 * The root controller's purchase operation. A purchase shows the input lock (hidden by the store's answer
 * or after kLockSeconds, whichever comes first), sends "pay_start" and buys through the in-app store wrapper.
 * On success the grant runs first, so what the player paid for is applied (and saved by the grant) before
 * anything that could fail; the three SDK reports follow, each guarded on its own. A late answer after the
 * lock timed out is still granted. Answers after this object is gone do nothing. Main thread only.
 */
class PurchaseFlow final : public IOfferPurchases {
public:
    static constexpr double kLockSeconds = 15;
    static constexpr float kRevenueShare = 0.7f;

    struct Services {
        Engine::Scheduler& scheduler;
        StateManager& stateManager;
        const Data::DataManager& dataManager;
        ::Services::PurchaseManager* purchaseManager;  // none: every purchase fails
        Network::NetworkAPI* network;                  // none: no record
        /** Shows (with its text) or hides the full-screen input lock. */
        std::function<void(bool shown, const std::string& text)> lockScreen;
        std::function<std::string(const std::string& key)> localize;
        std::function<std::string()> playerGroup;
        PurchaseReports reports;
    };

    explicit PurchaseFlow(Services services);
    ~PurchaseFlow() override;
    PurchaseFlow(const PurchaseFlow&) = delete;
    PurchaseFlow& operator=(const PurchaseFlow&) = delete;

    void ProcessPurchase(const std::string& productId, float price, std::function<void()> onSuccessPurchase,
                         const std::string& inAppType) override;

    /** Shows or hides the lock; showing (re)starts its time-out. */
    void ShowLockScreenView(bool isShowed);
    bool IsLocked() const { return _locked; }

    /** The store's localised price text ("0.99 USD") split into its amount and ISO currency code. */
    static std::pair<std::string, std::string> SplitPrice(const std::string& localizedPrice);

private:
    void OnSuccess(const std::string& productId, const std::string& localizedPrice, float price,
                   const std::string& inAppType, const std::function<void()>& grant);

    Services _services;
    bool _locked = false;
    Engine::Scheduler::Handle _lockTimer = 0;  // the lock's time-out (lockScreenTween)
    Engine::Lifetime _lifetime;
};

}  // namespace Managers
