// The in-app store wrapper over the scripted store: registration, prices, answers by product, redelivery.
#include "backend/PurchaseManager.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/InAppStoreSdk.h"

namespace {

using Answer = Engine::InAppStoreSdk::Answer;

// Takes the ids by value so that each string can be moved into its product.
std::vector<Data::InAppProduct> Products(std::vector<std::string> ids) {
    std::vector<Data::InAppProduct> products;
    for (auto& id : ids) products.emplace_back(std::move(id));
    return products;
}

/// One answer a completion received: the product id (empty on failure) and the reason.
struct Outcome {
    std::string purchase;  // which purchase the completion belonged to
    std::string product;
    // Empty on success; a failure carries its text here.
    std::optional<std::string> reason;
};

struct StoreFixture {
    // The store hands its answers over through the process-wide main queue, so after a scripted
    // answer the outcomes stay as they were until Settle() drains it.
    Engine::InAppStoreSdk store{Engine::MainThreadQueue::Main()};
    std::vector<Outcome> outcomes;

    Services::PurchaseManager::Completion Record(std::string purchase) {
        // Keeps a pointer to the fixture, which therefore has to outlive any manager still holding
        // the completion; the tests declare the fixture first. The product's id is copied, so the
        // outcome does not depend on the product pointer after the call.
        return [this, purchase](const Engine::StoreProduct* product, std::optional<std::string> reason) {
            outcomes.push_back({purchase, product != nullptr ? product->id : "", std::move(reason)});
        };
    }
    static void Settle() { Engine::MainThreadQueue::Main().Drain(); }
};

}  // namespace

TEST(PurchaseManager, RegistersTheNamedProductsAndGivesTheirPricesOnceInitialised) {
    StoreFixture f;
    f.store.SetPrice("gems_1", "1.99 EUR");
    // The blank id in the middle is skipped: three products go in and two are registered, in their
    // given order.
    Services::PurchaseManager purchases(f.store, Products({"gems_1", "", "offer_7"}));
    EXPECT_EQ(f.store.RegisteredProducts(), (std::vector<std::string>{"gems_1", "offer_7"}));
    EXPECT_EQ(purchases.FetchProduct("gems_1"), nullptr) << "not initialised yet";
    f.Settle();
    ASSERT_NE(purchases.FetchProduct("gems_1"), nullptr);
    EXPECT_EQ(purchases.FetchProduct("gems_1")->localizedPriceString, "1.99 EUR");
    EXPECT_EQ(purchases.FetchProduct("nothing"), nullptr);
}

TEST(PurchaseManager, APurchaseBeforeTheStoreIsReadyFailsAtOnce) {
    // A store that never answers and one that reports a failure must look the same to the buyer.
    for (auto init : {Engine::InAppStoreSdk::Init::Never, Engine::InAppStoreSdk::Init::Fail}) {
        StoreFixture f;
        f.store.ScriptInitialization(init);
        Services::PurchaseManager purchases(f.store, Products({"gems_1"}));
        f.Settle();
        purchases.Purchase("gems_1", f.Record("a"));
        // No Settle() after the purchase: the completion has already run inside Purchase(), and
        // nothing is left waiting that could call it again.
        ASSERT_EQ(f.outcomes.size(), 1u);
        EXPECT_EQ(f.outcomes[0].product, "");
        EXPECT_EQ(f.outcomes[0].reason, std::string(Services::PurchaseManager::kNotInitialised));
        EXPECT_EQ(purchases.WaitingCount(), 0u);
    }
}

TEST(PurchaseManager, SuccessAndFailureReachTheirCompletionOnce) {
    StoreFixture f;
    Services::PurchaseManager purchases(f.store, Products({"gems_1"}));
    f.Settle();
    // Answers are used up in the order of the purchases: "a" succeeds, "b" fails with the given
    // reason.
    f.store.QueueAnswers({Answer::Success, Answer::Fail}, "PaymentDeclined");
    purchases.Purchase("gems_1", f.Record("a"));
    purchases.Purchase("gems_1", f.Record("b"));
    f.Settle();
    ASSERT_EQ(f.outcomes.size(), 2u);
    EXPECT_EQ(f.outcomes[0].purchase, "a");
    EXPECT_EQ(f.outcomes[0].product, "gems_1");
    EXPECT_FALSE(f.outcomes[0].reason.has_value());
    EXPECT_EQ(f.outcomes[1].purchase, "b");
    EXPECT_EQ(f.outcomes[1].reason, "PaymentDeclined");
    // The successful purchase is confirmed and the declined one is not, so one confirmation for
    // two purchases.
    EXPECT_EQ(f.store.ConfirmedCount(), 1);
    EXPECT_TRUE(f.store.UnconfirmedPurchases().empty());
}

TEST(PurchaseManager, LateAndOutOfOrderAnswersGoToThePurchaseOfTheSameProduct) {
    StoreFixture f;
    Services::PurchaseManager purchases(f.store, Products({"gems_1", "offer_7"}));
    f.Settle();
    // All three answers are held back, which lets the test choose their order. Two of the
    // purchases are for the same product.
    f.store.QueueAnswers({Answer::Hold, Answer::Hold, Answer::Hold});
    purchases.Purchase("gems_1", f.Record("first gems"));
    purchases.Purchase("offer_7", f.Record("offer"));
    purchases.Purchase("gems_1", f.Record("second gems"));
    f.Settle();
    EXPECT_TRUE(f.outcomes.empty());

    // The index counts the answers still held. From gems, offer, gems, releasing 1 takes the
    // offer; then 0 is the first gems purchase, and once that is gone 0 is the second. Answers for
    // one product go to its purchases in the order they were made.
    f.store.ReleaseHeld(1, true);  // the offer answers first
    f.store.ReleaseHeld(0, false, "UserCancelled");
    f.store.ReleaseHeld(0, true);
    f.Settle();
    ASSERT_EQ(f.outcomes.size(), 3u);
    EXPECT_EQ(f.outcomes[0].purchase, "offer");
    EXPECT_EQ(f.outcomes[0].product, "offer_7");
    EXPECT_EQ(f.outcomes[1].purchase, "first gems");
    EXPECT_EQ(f.outcomes[1].reason, "UserCancelled");
    EXPECT_EQ(f.outcomes[2].purchase, "second gems");
    EXPECT_EQ(f.outcomes[2].product, "gems_1");
}

TEST(PurchaseManager, APaidPurchaseNobodyWaitsForStaysUnconfirmedForTheNextRun) {
    Engine::LogCapture log;
    StoreFixture f;
    // Stands for a purchase paid in an earlier run: the store delivers it although this manager
    // was never asked to buy anything.
    f.store.AddUnconfirmedPurchase("gems_1");
    {
        Services::PurchaseManager purchases(f.store, Products({"gems_1"}));
        f.Settle();
        EXPECT_TRUE(log.Contains("purchase of gems_1 has no waiting completion"));
    }
    // Checked after the manager is gone. Confirming a purchase that no completion has handled
    // would take it off the store's list, and the next run would not get it again.
    EXPECT_EQ(f.store.UnconfirmedPurchases(), std::vector<std::string>{"gems_1"});
    EXPECT_EQ(f.store.ConfirmedCount(), 0);

    // Without this the line from the first manager would satisfy the check on the second one.
    log.Clear();
    Services::PurchaseManager nextRun(f.store, Products({"gems_1"}));
    f.Settle();
    EXPECT_TRUE(log.Contains("has no waiting completion")) << "delivered again";
    EXPECT_TRUE(f.outcomes.empty());
}
