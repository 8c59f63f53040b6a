// The veil a purchase raises over the screen until the store answers or its time-out.
#include <gtest/gtest.h>

#include "SeasonFixture.h"
#include "store/PurchaseFlow.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SmallWidgets.h"

namespace SeasonTest {
namespace {

// Raises the veil directly through the flow and lets the scheduler's time run with no store
// answer. The lock node and the flow's own locked flag must both clear, since either one left set
// would keep purchases or the screen blocked.
TEST_F(SeasonFixture, APurchaseVeilsTheScreenUntilItsTimeOut) {
    StartNewSeason();
    Engine::Node* lock = manager->lockScreenView.get();
    ASSERT_NE(lock, nullptr) << "the home screen has a lock view";
    EXPECT_FALSE(lock->activeInHierarchy());
    Managers::PurchaseFlow* flow = manager->Shop().Purchases();
    ASSERT_NE(flow, nullptr);

    flow->ShowLockScreenView(true);
    scheduler.RunFrames(1);
    EXPECT_TRUE(lock->activeInHierarchy());
    const auto* text = lock->Find(UI::LockScreenView::kLoaderText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<UI::Label>()->text(),
              manager->LocalizationManager->Get("processing_purchase"));

    // No answer is given in this time, so only the time-out can lift the veil, and it must come
    // within 15.5 seconds.
    scheduler.RunFor(15.5);
    EXPECT_FALSE(flow->IsLocked());
    EXPECT_FALSE(lock->activeInHierarchy());
}

}  // namespace
}  // namespace SeasonTest
