// The in-app store wrapper: products, localised prices and purchases with their completions.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/content/InAppProduct.h"
#include "platform/sdk/InAppStoreSdk.h"

namespace Services {

/// Registers the content's products with the store and runs purchases. Grants nothing itself: the
/// caller's completion does. Main thread only (the store answers there).
///
/// A store answer goes to the first waiting purchase of the same product id. A purchase while the store is
/// not initialised fails at once. A paid purchase that no waiting purchase claims (one left unfinished by an
/// earlier run) is logged and left unconfirmed, so the store delivers it again instead of taking the
/// player's money for nothing.
class PurchaseManager final : public Engine::IStoreListener {
public:
    /// The purchased product (none on failure) and the store's failure reason (none on success).
    using Completion = std::function<void(const Engine::StoreProduct* product, std::optional<std::string> reason)>;

    static constexpr const char* kNotInitialised = "The store is not initialised";

    /// Registers every product whose id is not empty as a consumable and starts the store. `store` must
    /// outlive the manager.
    PurchaseManager(Engine::InAppStoreSdk& store, const std::vector<Data::InAppProduct>& products);
    ~PurchaseManager() override;
    PurchaseManager(const PurchaseManager&) = delete;
    PurchaseManager& operator=(const PurchaseManager&) = delete;

    /// The store's record of the product (its localised price); none while the store is not initialised or
    /// knows no such product.
    const Engine::StoreProduct* FetchProduct(const std::string& productId) const;
    /// Starts the purchase of `productId`; `completion` runs once with the store's answer.
    void Purchase(const std::string& productId, Completion completion);
    bool IsInitialized() const { return _initialized; }
    size_t WaitingCount() const { return _completions.size(); }

    // The store's notifications.
    void OnInitialized(std::vector<Engine::StoreProduct> products) override;
    void OnInitializeFailed(const std::string& error) override;
    Engine::PurchaseProcessingResult ProcessPurchase(const Engine::StoreProduct& product) override;
    void OnPurchaseFailed(const Engine::StoreProduct& product, const std::string& reason) override;

private:
    /// The first waiting completion of that product, removed from the list; empty when none waits.
    Completion TakeCompletion(const std::string& productId);

    Engine::InAppStoreSdk& _store;
    bool _initialized = false;
    std::vector<Engine::StoreProduct> _products;
    std::deque<std::pair<std::string, Completion>> _completions;  // oldest first
};

}  // namespace Services
