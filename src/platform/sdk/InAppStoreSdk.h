// Stand-in for the in-app store SDK: product catalogue, purchases and their confirmation, scriptable.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class MainThreadQueue;

/// One product as the store knows it.
struct StoreProduct {
    std::string id;
    std::string localizedPriceString;  // the price as the store shows it ("0.99 USD")
    std::string transactionId;         // of a purchase being delivered; empty otherwise
};

/// What the listener tells the store about a delivered purchase.
enum class PurchaseProcessingResult { Complete, Pending };

/// Receives the store's notifications, always on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(std::vector<StoreProduct> products) = 0;
    virtual void OnInitializeFailed(const std::string& error) = 0;
    /// A paid purchase. Complete confirms it; Pending leaves it to be delivered again at the next start.
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const std::string& reason) = 0;
};

/// Nothing is charged: how initialisation and each purchase answer comes from a script (by default the
/// store initialises and every purchase succeeds). Answers reach the listener through the main-thread
/// queue. Unconfirmed purchases are delivered again after the next Initialize, as a real store does.
/// Thread-safe.
class InAppStoreSdk {
public:
    enum class Init { Ready, Fail, Never };
    enum class Answer { Success, Fail, Hold };
    /// Asks the player to confirm a purchase (the desktop's dialog); calls `done` with the choice.
    using Confirm = std::function<void(const std::string& productId, std::function<void(bool)> done)>;

    explicit InAppStoreSdk(MainThreadQueue& mainQueue);
    ~InAppStoreSdk();
    InAppStoreSdk(const InAppStoreSdk&) = delete;
    InAppStoreSdk& operator=(const InAppStoreSdk&) = delete;

    /// Registers the consumable products and starts; `listener` is not owned (clear it with
    /// SetListener(nullptr) before it goes).
    void Initialize(std::vector<std::string> productIds, IStoreListener* listener);
    void SetListener(IStoreListener* listener);
    /// Starts a purchase; the answer follows through the listener.
    void InitiatePurchase(const std::string& productId);
    /// Confirms a delivered purchase as finished.
    void ConfirmPendingPurchase(const StoreProduct& product);

    // --- script ---
    void ScriptInitialization(Init init);
    /// Appends how the next purchases answer; after the script runs out every purchase succeeds.
    void QueueAnswers(std::vector<Answer> answers, std::string failureReason = "PaymentDeclined");
    /// Answers the held purchase at `index` (0 = the oldest still held) with success or failure.
    void ReleaseHeld(size_t index, bool success, std::string failureReason = "PaymentDeclined");
    size_t HeldCount() const;
    /// A paid purchase left unconfirmed by an earlier run; delivered after the next Initialize.
    void AddUnconfirmedPurchase(const std::string& productId);
    void SetPrice(const std::string& productId, std::string localizedPrice);
    void SetConfirm(Confirm confirm);

    std::vector<std::string> RegisteredProducts() const;
    /// Purchases delivered and not yet confirmed, by product id.
    std::vector<std::string> UnconfirmedPurchases() const;
    int ConfirmedCount() const;

private:
    struct Shared;
    void Deliver(const std::string& productId, bool success, const std::string& reason);

    MainThreadQueue& _mainQueue;
    std::shared_ptr<Shared> _shared;
};

}  // namespace Engine
