// Real-money purchases over the in-app store stand-in: the lock and its time-out, the payment-start record,
// the grant on success only, the reports after the grant, and late and failed answers.
#include <gtest/gtest.h>

#include <regex>

#include "StoreFixture.h"

namespace {

using namespace StoreTest;

// Buys through the fixture's flow against a scripted store: QueueAnswers chooses how each purchase
// ends and ReleaseHeld delivers an answer that was held back. Answers travel through the
// main-thread queue, so a grant shows up only after Pump has run some frames. The fixture's
// lockLog and reports journals fix the order of side effects, and captured counters show whether
// the grant callback ran. One test builds a second flow over the same services to replace its
// report callbacks.
TEST_F(StoreFixture, SuccessLocksRecordsGrantsThenReportsInOrder) {
    int granted = 0;
    flow->ProcessPurchase(
        "hard.small", 0.99f, [&] { ++granted; }, "hard");
    EXPECT_TRUE(flow->IsLocked());
    EXPECT_EQ(lockLog, (std::vector<std::string>{"lock <processing_purchase>"}));
    EXPECT_EQ(granted, 0) << "nothing before the store answers";
    Pump();
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(flow->IsLocked());
    EXPECT_EQ(lockLog.back(), "unlock");
    // The comparison is on the whole list, so order counts. The social amount is 0.7 of the 0.99
    // passed in (0.99 × 0.7 = 0.693), while the other two use the store's own price, which
    // StoreWorld sets to 1.99 USD.
    EXPECT_EQ(
        reports,
        (std::vector<std::string>{
            "social 0.693 USD hard.small",
            R"(analytics payment_succeed {"inapp_id":"hard.small","currency":"USD","price":"1.99","inapp_type":"hard","ab_group":"b"})",
            "flush",
            "attribution af_purchase af_currency=USD af_revenue=1.99 af_quantity=1 "
            "af_content_id=hard.small"}));
    const auto started = RecordsNamed("pay_start");
    ASSERT_EQ(started.size(), 1u);
    const std::string text = started[0].data.dump();
    EXPECT_NE(text.find("hard.small"), std::string::npos) << text;
    // Looks for a lower-case 8-4-4-4-12 hex identifier anywhere in the record's text, so the field
    // that holds it may be renamed freely.
    EXPECT_TRUE(
        std::regex_search(text, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << text;
}

TEST_F(StoreFixture, FailureUnlocksLogsAndNeverGrants) {
    sdk.QueueAnswers({Engine::InAppStoreSdk::Answer::Fail}, "UserCancelled");
    int granted = 0;
    flow->ProcessPurchase(
        "hard.small", 0.99f, [&] { ++granted; }, "hard");
    Pump();
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(flow->IsLocked());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(log.Contains("UserCancelled"));
    EXPECT_EQ(RecordsNamed("pay_start").size(), 1u) << "no record beyond the payment start";
}

TEST_F(StoreFixture, LockTimesOutAndALateAnswerIsStillGranted) {
    // Hold keeps the answer back until ReleaseHeld, which leaves only the clock to end the lock.
    sdk.QueueAnswers({Engine::InAppStoreSdk::Answer::Hold});
    int granted = 0;
    flow->ProcessPurchase(
        "hard.big", 9.99f, [&] { ++granted; }, "hard");
    clock->Advance(14);
    Pump(1);
    EXPECT_TRUE(flow->IsLocked());
    // 14 + 1.5 = 15.5 s, just past the limit; the check at 14 s proves that the lock does not end
    // early.
    clock->Advance(1.5);
    Pump(1);
    EXPECT_FALSE(flow->IsLocked()) << "15 s without an answer unlock the screen";
    EXPECT_EQ(granted, 0);
    sdk.ReleaseHeld(0, true);
    Pump();
    EXPECT_EQ(granted, 1) << "the answer that comes later still grants";
}

TEST_F(StoreFixture, TwoPurchasesAreAnsweredInStartOrderEachWithItsGrant) {
    sdk.QueueAnswers({Engine::InAppStoreSdk::Answer::Hold, Engine::InAppStoreSdk::Answer::Hold});
    std::vector<std::string> order;
    flow->ProcessPurchase(
        "hard.small", 0.99f, [&] { order.push_back("small"); }, "hard");
    // Starts while the first answer is still held, so a pending purchase must not refuse or
    // replace another.
    flow->ProcessPurchase(
        "hard.big", 9.99f, [&] { order.push_back("big"); }, "hard");
    sdk.ReleaseHeld(0, true);
    // Index 0 again: the first release took its entry off the held list, so this one answers
    // "hard.big".
    sdk.ReleaseHeld(0, true);
    Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"small", "big"}));
}

TEST_F(StoreFixture, ThrowingReportsNeverStopTheGrantNorEachOther) {
    socialReady = false;
    // The empty callbacks must be tolerated too: this flow has no lock display, text lookup or
    // group.
    Managers::PurchaseFlow throwing(Managers::PurchaseFlow::Services{
        scheduler,
        stateManager,
        *content,
        purchaseManager.get(),
        &network,
        {},
        {},
        {},
        Managers::PurchaseReports{
            {},
            {},
            [](const std::string&, const nlohmann::ordered_json&) {
                // The attribution report comes after this one, so its entry in the journal proves
                // that the exception was contained.
                throw std::runtime_error("analytics down");
            },
            {},
            [this](const std::string& name, const auto&) { reports.push_back(name); }}});
    int granted = 0;
    throwing.ProcessPurchase(
        "hard.small", 0.99f, [&] { ++granted; }, "hard");
    Pump();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(reports, (std::vector<std::string>{"af_purchase"})) << "no social report while it is not ready";
    EXPECT_TRUE(log.Contains("analytics down"));
}

TEST_F(StoreFixture, AnswerAfterTheFlowIsGoneDoesNothing) {
    sdk.QueueAnswers({Engine::InAppStoreSdk::Answer::Hold});
    int granted = 0;
    flow->ProcessPurchase(
        "hard.small", 0.99f, [&] { ++granted; }, "hard");
    // The held answer outlives the flow. Delivering it must neither touch the destroyed object nor
    // run the grant.
    flow.reset();
    sdk.ReleaseHeld(0, true);
    Pump();
    EXPECT_EQ(granted, 0);
}

}  // namespace
