/*
 * Carries a real-money purchase from the input lock to the grant and its reports. ProcessPurchase
 * locks the screen, records the start and hands the store a callback; that callback either logs a
 * failure and unlocks, or goes on to OnSuccess. The lock and its time-out share one timer handle,
 * where 0 means that no timer is pending. Callbacks that can arrive later are wrapped by the
 * lifetime guard, because they use this object.
 */
#include "store/PurchaseFlow.h"

#include <exception>
#include <sstream>

#include <fmt/format.h>

#include "backend/NetworkAPI.h"
#include "backend/PurchaseManager.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"

namespace Managers {

namespace {

/** Runs one report; a throw is logged and the next report still runs. */
template <class F>
void Guarded(const char* what, F&& fn) {
    // An exception derived from std::exception is logged with its message; anything else thrown
    // leaves just the label. Neither leaves this function, so the caller goes on to its next step.
    try {
        fn();
    } catch (const std::exception& error) {
        Engine::Log::Error(fmt::format("{} failed: {}", what, error.what()));
    } catch (...) {
        Engine::Log::Error(fmt::format("{} failed", what));
    }
}

}  // namespace

PurchaseFlow::PurchaseFlow(Services services) : _services(std::move(services)) {}

PurchaseFlow::~PurchaseFlow() {
    if (_lockTimer != 0) _services.scheduler.Cancel(_lockTimer);
}

std::pair<std::string, std::string> PurchaseFlow::SplitPrice(const std::string& localizedPrice) {
    // Extraction splits on whitespace: "0.99 USD" gives "0.99" and "USD". A text of one word
    // leaves the currency empty, and an empty text leaves both empty.
    std::istringstream words(localizedPrice);
    std::string amount;
    std::string currency;
    words >> amount >> currency;
    return {amount, currency};
}

void PurchaseFlow::ShowLockScreenView(bool isShowed) {
    // Drop the pending time-out before any change of state. Otherwise the timer of an earlier lock
    // could fire during a later one and hide it too soon.
    if (_lockTimer != 0) {
        _services.scheduler.Cancel(_lockTimer);
        _lockTimer = 0;
    }
    _locked = isShowed;
    if (isShowed) {
        _lockTimer = _services.scheduler.Invoke(kLockSeconds, _lifetime.Guard([this] {
            // This timer has already fired, so its handle is cleared first; the call below then
            // has nothing to cancel.
            _lockTimer = 0;
            ShowLockScreenView(false);
        }));
    }
    if (_services.lockScreen) {
        _services.lockScreen(isShowed,
                             isShowed && _services.localize ? _services.localize("processing_purchase") : "");
    }
}

void PurchaseFlow::ProcessPurchase(const std::string& productId, float price,
                                   std::function<void()> onSuccessPurchase, const std::string& inAppType) {
    const std::string key = Engine::Guid::New();
    ShowLockScreenView(true);
    const StateManager& stateManager = _services.stateManager;
    const Data::GameState& state = stateManager.State();
    // Without an event state the id is 0, and the readable index is still looked up with it.
    const int eventId = state.eventState ? state.eventState->EventId : 0;
    const int eventIndex = _services.dataManager.EventReadableIndex(eventId);
    if (_services.network != nullptr) {
        // The record carries the price after the revenue share: a price of 10 is sent as 7.
        _services.network->LogPurchaseStart(price * kRevenueShare, productId, key, stateManager.inEvent,
                                            eventIndex, state.GetResourcesState(false));
    }
    if (_services.purchaseManager == nullptr) {
        Engine::Log::Error(fmt::format("Purchase of {} failed: no in-app store", productId));
        // No store callback will come on this path, so the lock is released here instead of
        // waiting 15 seconds for its time-out.
        ShowLockScreenView(false);
        return;
    }
    // The product id, price, type and grant are captured by value, since the answer may arrive
    // after this call has returned and its reference parameters are gone. A null product means
    // failure.
    _services.purchaseManager->Purchase(
        productId,
        _lifetime.Guard([this, productId, price, inAppType, grant = std::move(onSuccessPurchase)](
                            const Engine::StoreProduct* product, std::optional<std::string> reason) {
            if (product == nullptr) {
                Engine::Log::Error(
                    fmt::format("Purchase of {} failed: {}", productId, reason.value_or("Unknown")));
                ShowLockScreenView(false);
                return;
            }
            // The id and the price text come from the store's product, while the numeric price is
            // the one the caller passed in.
            OnSuccess(product->id, product->localizedPriceString, price, inAppType, grant);
        }));
}

void PurchaseFlow::OnSuccess(const std::string& productId, const std::string& localizedPrice, float price,
                             const std::string& inAppType, const std::function<void()>& grant) {
    // Unlocking also cancels the time-out, so it cannot fire after the purchase is settled.
    ShowLockScreenView(false);
    // The grant comes before the reports: a report that fails must never cost the player what was paid.
    Guarded("Purchase grant", [&] {
        if (grant) grant();
    });
    const auto [amount, currency] = SplitPrice(localizedPrice);
    const PurchaseReports& reports = _services.reports;
    Guarded("Social purchase report", [&] {
        // Both hooks must be set and the SDK must report itself initialised. The amount is the
        // caller's price times 0.7, unlike the two reports below, which send the store's amount
        // and currency as text.
        if (reports.socialPurchase && reports.socialInitialised && reports.socialInitialised()) {
            reports.socialPurchase(price * kRevenueShare, "USD", productId);
        }
    });
    Guarded("Analytics purchase report", [&] {
        if (!reports.analytics) return;
        nlohmann::ordered_json parameters;
        parameters["inapp_id"] = productId;
        parameters["currency"] = currency;
        parameters["price"] = amount;
        parameters["inapp_type"] = inAppType;
        parameters["ab_group"] = _services.playerGroup ? _services.playerGroup() : std::string();
        reports.analytics("payment_succeed", parameters);
        // The flush follows the event so that the payment is already in the buffer when it is
        // sent.
        if (reports.analyticsFlush) reports.analyticsFlush();
    });
    Guarded("Attribution purchase report", [&] {
        if (!reports.attribution) return;
        reports.attribution("af_purchase", {{"af_currency", currency},
                                            {"af_revenue", amount},
                                            {"af_quantity", "1"},
                                            {"af_content_id", productId}});
    });
}

}  // namespace Managers
