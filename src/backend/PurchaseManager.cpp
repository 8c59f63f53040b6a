// The in-app store wrapper: products, localised prices and purchases with their completions.
#include "backend/PurchaseManager.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace Services {

// Initialize is called in the body, after the members are built, so a store that answers from
// inside that call finds the product list and the completion queue ready.
PurchaseManager::PurchaseManager(Engine::InAppStoreSdk& store, const std::vector<Data::InAppProduct>& products)
    : _store(store) {
    std::vector<std::string> ids;
    for (const auto& product : products) {
        if (!product.ProductId.empty()) ids.push_back(product.ProductId);
    }
    _store.Initialize(std::move(ids), this);
}

// Detaches the listener so the store keeps no pointer to a destroyed object. Completions still
// waiting are destroyed without being called.
PurchaseManager::~PurchaseManager() { _store.SetListener(nullptr); }

// The pointer refers into _products, so it is good only until OnInitialized replaces that list or
// the manager is destroyed.
const Engine::StoreProduct* PurchaseManager::FetchProduct(const std::string& productId) const {
    if (!_initialized) return nullptr;
    for (const auto& product : _products) {
        if (product.id == productId) return &product;
    }
    return nullptr;
}

void PurchaseManager::Purchase(const std::string& productId, Completion completion) {
    if (!_initialized) {
        if (completion) completion(nullptr, std::string(kNotInitialised));
        return;
    }
    // Queued before the store is asked: if the store answered within InitiatePurchase,
    // ProcessPurchase would otherwise find no completion and return Pending.
    _completions.emplace_back(productId, std::move(completion));
    _store.InitiatePurchase(productId);
}

void PurchaseManager::OnInitialized(std::vector<Engine::StoreProduct> products) {
    _products = std::move(products);
    _initialized = true;
}

void PurchaseManager::OnInitializeFailed(const std::string& error) {
    // _initialized stays false, so later purchases fail at once with kNotInitialised.
    Engine::Log::Warning(fmt::format("In-app store failed to initialise: {}", error));
}

Engine::PurchaseProcessingResult PurchaseManager::ProcessPurchase(const Engine::StoreProduct& product) {
    Completion completion = TakeCompletion(product.id);
    if (!completion) {
        Engine::Log::Warning(
            fmt::format("In-app store: purchase of {} has no waiting completion; left for later", product.id));
        return Engine::PurchaseProcessingResult::Pending;
    }
    _store.ConfirmPendingPurchase(product);
    completion(&product, std::nullopt);
    return Engine::PurchaseProcessingResult::Complete;
}

void PurchaseManager::OnPurchaseFailed(const Engine::StoreProduct& product, const std::string& reason) {
    // The entry leaves the queue before its completion runs, so a completion that retries the same
    // product adds a fresh entry and cannot be matched twice.
    Completion completion = TakeCompletion(product.id);
    if (completion) completion(nullptr, reason);
}

// With A, B, A waiting, taking A removes the first entry and leaves B, A.
PurchaseManager::Completion PurchaseManager::TakeCompletion(const std::string& productId) {
    for (auto it = _completions.begin(); it != _completions.end(); ++it) {
        if (it->first != productId) continue;
        Completion completion = std::move(it->second);
        _completions.erase(it);
        // A purchase made without a completion yields a do-nothing function, so an empty result
        // always means that no purchase was waiting.
        return completion ? completion : Completion([](const Engine::StoreProduct*, std::optional<std::string>) {});
    }
    return {};
}

}  // namespace Services
