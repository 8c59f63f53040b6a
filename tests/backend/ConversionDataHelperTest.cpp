// The campaign string from the attribution stand-in's conversion data, polled on the ManualClock.
#include "backend/ConversionDataHelper.h"

#include <gtest/gtest.h>

#include "backend/BackendFixture.h"

using Network::ConversionDataHelper;
using Network::ConversionProvider;

namespace {

// ConversionDataHelper keeps its provider as static state, so each test starts with a fresh Init
// and ends with a Reset. Init is handed the addresses of `sdk` and `scheduler`, and the destructor
// body runs before members are destroyed, so Reset happens while both still exist.
class ConversionDataHelperTest : public ::testing::Test {
protected:
    ConversionDataHelperTest() {
        ConversionDataHelper::Init(ConversionProvider::Attribution,
                                   {&sdk, &scheduler, "LocalDevelopmentKey001", "com.trendsetters.game"});
    }
    ~ConversionDataHelperTest() override { ConversionDataHelper::Reset(); }

    // The downcast is unchecked: call this while the attribution provider is installed, not after
    // Init with Stub, which leaves `provider` null.
    ConversionDataHelper::ConversionDataListener& Listener() {
        return *static_cast<ConversionDataHelper::SdkConversionProvider&>(*ConversionDataHelper::provider)
                    .callbackGo;
    }
    // Waits (real time, clock still) for the SDK's worker to answer, then lets one poll run.
    std::string Reflink() {
        // The request comes first so that its polling is under way. FrameUntil leaves the clock
        // still, and the 0.2 s afterwards let a poll see the answer.
        auto reflink = ConversionDataHelper::GetReflink(10);
        EXPECT_TRUE(
            TestSupport::FrameUntil(scheduler, [&] { return Listener().didReceiveConversationData; }));
        scheduler.RunFor(0.2);
        EXPECT_TRUE(reflink.IsResolved());
        return reflink.IsResolved() ? reflink.Value() : "<pending>";
    }

    Engine::LogCapture log;
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::AttributionSdk sdk;
};

}  // namespace

TEST_F(ConversionDataHelperTest, InitStartsTheSdkWithItsKeys) {
    EXPECT_TRUE(sdk.IsStarted());
    EXPECT_EQ(sdk.DevKey(), "LocalDevelopmentKey001");
    EXPECT_EQ(sdk.AppId(), "com.trendsetters.game");
    EXPECT_EQ(ConversionDataHelper::provider->GetProviderId(), "attribution");
    EXPECT_EQ(ConversionDataHelper::provider->GetUserUniqueId(), sdk.GetDeviceId());
}

TEST_F(ConversionDataHelperTest, CampaignStringOfEachStatus) {
    struct Case {
        const char* what;
        Engine::AttributionSdk::ConversionData data;
        std::string reflink;
    };
    // Campaign, af_sub1, af_sub2 and af_sub3 fill utm_campaign, utm_medium, utm_source and
    // utm_content in that order; a missing field keeps its key with an empty value. Escaping stops
    // a value from adding parameters: "a b&utm_medium=x" becomes "a%20b%26utm_medium%3Dx".
    const Case cases[] = {
        {"organic (the default)", {{"af_status", "Organic"}}, "utm_campaign=google-play&utm_medium=organic"},
        {"non-organic without af_sub3",
         {{"af_status", "Non-organic"}, {"campaign", "spring"}, {"af_sub1", "s1"}, {"af_sub2", "s2"}},
         "utm_campaign=spring&utm_medium=s1&utm_source=s2&utm_content="},
        {"non-organic values are escaped",
         {{"af_status", "Non-organic"},
          {"campaign", "a b&utm_medium=x"},
          {"af_sub1", "ü"},
          {"af_sub3", "1=2"}},
         "utm_campaign=a%20b%26utm_medium%3Dx&utm_medium=%C3%BC&utm_source=&utm_content=1%3D2"},
        {"another status", {{"af_status", "Unknown"}}, "utm_campaign=unrecognised&utm_medium=unrecognised"},
        {"no status", {{"campaign", "x"}}, "utm_campaign=unrecognised&utm_medium=unrecognised"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Init runs again for each case because Reflink waits for the listener's received flag,
        // and one left set by the previous case would end that wait at once.
        ConversionDataHelper::Init(ConversionProvider::Attribution, {&sdk, &scheduler, "k", "app"});
        sdk.SetConversionData(c.data);
        EXPECT_EQ(Reflink(), c.reflink);
    }
}

TEST_F(ConversionDataHelperTest, FailureGivesTheEmptyText) {
    sdk.FailConversionData("no attribution");
    // Reflink also checks that didReceiveConversationData becomes true, so a failure has to count
    // as an answer; the second flag tells it apart from real data.
    EXPECT_EQ(Reflink(), "");
    EXPECT_TRUE(Listener().didFailGettingConversationData);
}

TEST_F(ConversionDataHelperTest, NoAnswerGivesTheEmptyTextAfterAboutTenSeconds) {
    sdk.WithholdConversionData();
    auto reflink = ConversionDataHelper::GetReflink(10);
    // The Reflink helper can't be used here, since it waits for an answer that is being withheld.
    // The result must still be pending at 9.8 s and be there by 11.3 s.
    scheduler.RunFor(9.8, 0.05);
    EXPECT_TRUE(reflink.IsPending());
    scheduler.RunFor(1.5, 0.05);
    ASSERT_TRUE(reflink.IsResolved());
    EXPECT_EQ(reflink.Value(), "");
}

TEST_F(ConversionDataHelperTest, WithoutProviderTheTextIsEmptyAtOnce) {
    ConversionDataHelper::Reset();
    ConversionDataHelper::Init(ConversionProvider::Stub, {});
    EXPECT_EQ(ConversionDataHelper::provider, nullptr);
    // No frame runs between the call and the check, so the promise has to be resolved when
    // GetReflink returns.
    auto reflink = ConversionDataHelper::GetReflink(10);
    ASSERT_TRUE(reflink.IsResolved());
    EXPECT_EQ(reflink.Value(), "");
}
