// The in-app store stand-in.
#include "platform/sdk/InAppStoreSdk.h"

#include <algorithm>
#include <utility>

#include "platform/core/Guid.h"
#include "platform/core/MainThreadQueue.h"

namespace Engine {

struct InAppStoreSdk::Shared {
    mutable std::mutex mutex;
    IStoreListener* listener = nullptr;  // touched on the main thread only
    bool initialized = false;
    Init init = Init::Ready;
    std::vector<std::string> products;
    std::map<std::string, std::string> prices;
    std::deque<Answer> answers;
    std::string failureReason = "PaymentDeclined";
    std::deque<std::string> held;                    // product ids of held purchases, oldest first
    std::vector<StoreProduct> unconfirmed;           // delivered, not confirmed
    int confirmed = 0;
    Confirm confirm;

    StoreProduct Product(const std::string& id) const {
        const auto price = prices.find(id);
        return {id, price != prices.end() ? price->second : "0.99 USD", {}};
    }
};

InAppStoreSdk::InAppStoreSdk(MainThreadQueue& mainQueue)
    : _mainQueue(mainQueue), _shared(std::make_shared<Shared>()) {}

InAppStoreSdk::~InAppStoreSdk() = default;

void InAppStoreSdk::SetListener(IStoreListener* listener) {
    std::lock_guard lock(_shared->mutex);
    _shared->listener = listener;
}

void InAppStoreSdk::Initialize(std::vector<std::string> productIds, IStoreListener* listener) {
    Init init;
    {
        std::lock_guard lock(_shared->mutex);
        _shared->listener = listener;
        _shared->products = std::move(productIds);
        init = _shared->init;
    }
    if (init == Init::Never) return;
    _mainQueue.Post([weak = std::weak_ptr<Shared>(_shared), init] {
        auto shared = weak.lock();
        if (!shared) return;
        std::vector<StoreProduct> products;
        std::vector<StoreProduct> redeliver;
        IStoreListener* target;
        {
            std::lock_guard lock(shared->mutex);
            target = shared->listener;
            if (init == Init::Ready) {
                shared->initialized = true;
                for (const auto& id : shared->products) products.push_back(shared->Product(id));
                redeliver = shared->unconfirmed;
            }
        }
        if (target == nullptr) return;
        if (init == Init::Fail) {
            target->OnInitializeFailed("PurchasingUnavailable");
            return;
        }
        target->OnInitialized(std::move(products));
        for (const auto& purchase : redeliver) {
            IStoreListener* current;
            {
                std::lock_guard lock(shared->mutex);
                current = shared->listener;
            }
            if (current == nullptr) return;
            if (current->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) {
                std::lock_guard lock(shared->mutex);
                auto& list = shared->unconfirmed;
                const auto found = std::find_if(list.begin(), list.end(), [&](const StoreProduct& p) {
                    return p.transactionId == purchase.transactionId;
                });
                if (found != list.end()) {
                    list.erase(found);
                    ++shared->confirmed;
                }
            }
        }
    });
}

void InAppStoreSdk::InitiatePurchase(const std::string& productId) {
    Answer answer = Answer::Success;
    std::string reason;
    Confirm confirm;
    {
        std::lock_guard lock(_shared->mutex);
        const bool known = std::find(_shared->products.begin(), _shared->products.end(), productId) !=
                           _shared->products.end();
        if (!_shared->initialized || !known) {
            answer = Answer::Fail;
            reason = _shared->initialized ? "ProductUnavailable" : "PurchasingUnavailable";
        } else if (!_shared->answers.empty()) {
            answer = _shared->answers.front();
            _shared->answers.pop_front();
            reason = _shared->failureReason;
        } else {
            confirm = _shared->confirm;
        }
        if (answer == Answer::Hold) {
            _shared->held.push_back(productId);
            return;
        }
    }
    if (confirm) {
        confirm(productId, [this, productId, weak = std::weak_ptr<Shared>(_shared)](bool yes) {
            if (weak.expired()) return;
            Deliver(productId, yes, "UserCancelled");
        });
        return;
    }
    Deliver(productId, answer == Answer::Success, reason);
}

void InAppStoreSdk::ReleaseHeld(size_t index, bool success, std::string failureReason) {
    std::string productId;
    {
        std::lock_guard lock(_shared->mutex);
        if (index >= _shared->held.size()) return;
        productId = _shared->held[index];
        _shared->held.erase(_shared->held.begin() + static_cast<std::ptrdiff_t>(index));
    }
    Deliver(productId, success, failureReason);
}

void InAppStoreSdk::Deliver(const std::string& productId, bool success, const std::string& reason) {
    _mainQueue.Post([weak = std::weak_ptr<Shared>(_shared), productId, success, reason] {
        auto shared = weak.lock();
        if (!shared) return;
        StoreProduct product;
        IStoreListener* listener;
        {
            std::lock_guard lock(shared->mutex);
            listener = shared->listener;
            product = shared->Product(productId);
            if (success) {
                product.transactionId = Guid::New();
                shared->unconfirmed.push_back(product);
            }
        }
        if (listener == nullptr) return;
        if (!success) {
            listener->OnPurchaseFailed(product, reason);
            return;
        }
        if (listener->ProcessPurchase(product) == PurchaseProcessingResult::Complete) {
            std::lock_guard lock(shared->mutex);
            auto& list = shared->unconfirmed;
            const auto found = std::find_if(list.begin(), list.end(), [&](const StoreProduct& p) {
                return p.transactionId == product.transactionId;
            });
            if (found != list.end()) {
                list.erase(found);
                ++shared->confirmed;
            }
        }
    });
}

void InAppStoreSdk::ConfirmPendingPurchase(const StoreProduct& product) {
    std::lock_guard lock(_shared->mutex);
    auto& list = _shared->unconfirmed;
    const auto found = std::find_if(list.begin(), list.end(), [&](const StoreProduct& p) {
        return p.transactionId == product.transactionId;
    });
    if (found == list.end()) return;
    list.erase(found);
    ++_shared->confirmed;
}

void InAppStoreSdk::ScriptInitialization(Init init) {
    std::lock_guard lock(_shared->mutex);
    _shared->init = init;
}

void InAppStoreSdk::QueueAnswers(std::vector<Answer> answers, std::string failureReason) {
    std::lock_guard lock(_shared->mutex);
    _shared->answers.insert(_shared->answers.end(), answers.begin(), answers.end());
    _shared->failureReason = std::move(failureReason);
}

size_t InAppStoreSdk::HeldCount() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->held.size();
}

void InAppStoreSdk::AddUnconfirmedPurchase(const std::string& productId) {
    std::lock_guard lock(_shared->mutex);
    StoreProduct product = _shared->Product(productId);
    product.transactionId = Guid::New();
    _shared->unconfirmed.push_back(std::move(product));
}

void InAppStoreSdk::SetPrice(const std::string& productId, std::string localizedPrice) {
    std::lock_guard lock(_shared->mutex);
    _shared->prices[productId] = std::move(localizedPrice);
}

void InAppStoreSdk::SetConfirm(Confirm confirm) {
    std::lock_guard lock(_shared->mutex);
    _shared->confirm = std::move(confirm);
}

std::vector<std::string> InAppStoreSdk::RegisteredProducts() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->products;
}

std::vector<std::string> InAppStoreSdk::UnconfirmedPurchases() const {
    std::lock_guard lock(_shared->mutex);
    std::vector<std::string> ids;
    for (const auto& product : _shared->unconfirmed) ids.push_back(product.id);
    return ids;
}

int InAppStoreSdk::ConfirmedCount() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->confirmed;
}

}  // namespace Engine
