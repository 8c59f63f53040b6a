// Every registered view template builds; the system popups answer through their records.
#include "ui/popups/AcceptGDPRPopup.h"
#include "ui/popups/DownloadDataPopup.h"
#include "ui/popups/RatePopup.h"
#include "ui/popups/SimpleYesNoPopup.h"
#include "ui/popups/SystemPopups.h"
#include "ui/popups/WaitingPopup.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "ui/ViewTemplates.h"
#include "ui/app/Application.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "UiFixture.h"

namespace UI {
namespace {

// Each test presents a popup through the fixture's PopupManager with a record whose callbacks only
// count, presses buttons found by child name, then checks the counters, the stored settings and
// the addresses opened. Two hooks are process-wide rather than per popup: the application's URL
// opener and the settings RatePopup uses. The constructor points both at members of this fixture
// and the destructor takes them away again. Time comes from the fixture's clock, so waiting two
// days is one call.
class SystemPopupsTest : public TestSupport::UiFixture {
protected:
    // The base fixture and the members below are complete before this body runs, so the scene, the
    // popup manager, the settings and the list captured here already exist. Templates must be
    // registered before a test presents its first popup.
    SystemPopupsTest() {
        RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
        Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        RatePopup::UseSettings(&settings);
    }
    // A destructor body runs before the members are destroyed, so both hooks let go of the list
    // and the settings while these are still alive. Otherwise they would dangle into the next
    // test.
    ~SystemPopupsTest() override {
        Application::SetUrlOpener(nullptr);
        RatePopup::UseSettings(nullptr);
    }

    // Gives null both when nothing was presented and when the popup is of another class, so
    // callers assert on the result before using it.
    template <class T>
    T* Present(PopupType type, const BasePopupInitialisingData& data) {
        return dynamic_cast<T*>(popupManager->PresentPopup(type, data));
    }

    // Must stay above the settings: their file path is built from this folder, and reverse
    // destruction ends the settings before the folder is deleted.
    Services::TestSupport::TempFolder folder;
    Engine::Settings settings{folder.Path() / "settings.json"};
    // Addresses in the order they were passed to the opener; nothing leaves the test process.
    std::vector<std::string> opened;
};

TEST_F(SystemPopupsTest, EveryRegisteredTemplateBuildsWithEveryNamedChildAndKnownText) {
    // Started before the first build, so lines logged while building and during the frames are
    // both kept for the check at the end.
    Engine::LogCapture log;
    const auto paths = scene.templates().Paths();
    // With no templates the loop below would check nothing and still pass.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Engine::Node* built = nullptr;
        ASSERT_NO_THROW(built = &scene.templates().Instantiate(path, canvas));
        Frames(1);  // late updates redraw views: a view reading a missing child throws and is logged
        built->Destroy();
    }
    // The second pass starts from the popup records instead: each must name a registered template,
    // and the view must sit on the root node itself, not on a child.
    for (const PopupPrefab& record : popupManager->PrefabsManager.Popups) {
        SCOPED_TRACE(PopupTypeName(record.type));
        EXPECT_TRUE(scene.templates().Has(record.prefab));
        Engine::Node& root = scene.templates().Instantiate(record.prefab, canvas);
        EXPECT_NE(root.GetComponent<BasePopupView>(), nullptr);
        root.Destroy();
    }
    for (const Engine::LogLine& line : log.Lines()) {
        // An error is a template fault; a warning a text key missing from the dictionary.
        EXPECT_EQ(line.level, Engine::LogLevel::Info) << line.text;
    }
}

TEST_F(SystemPopupsTest, YesAndNoCallTheirCallbacksAndAMissingNoButtonIsFine) {
    int yes = 0, no = 0;
    // A static cast keeps null as null, so the assertion after it still catches a popup that was
    // not presented.
    auto* question = static_cast<SimpleYesNoPopup*>(popupManager->PresentPopup(
        PopupType::CloseEvent, SimpleYesNoPopupInitialisingData([&] { ++yes; }, [&] { ++no; })));
    ASSERT_NE(question, nullptr);
    question->yesButton()->Press();
    // Pressed on the same popup after Yes, so the first answer must leave the object usable.
    question->noButton()->Press();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);

    auto* consent = static_cast<SimpleYesNoPopup*>(popupManager->PresentPopup(
        PopupType::AcceptGDPR, SimpleYesNoPopupInitialisingData([&] { ++yes; }), nullptr, 999999));
    ASSERT_NE(consent, nullptr);
    // This template has no such button, and the accessor reports that with null instead of
    // throwing.
    EXPECT_EQ(consent->noButton(), nullptr);
    consent->yesButton()->Press();
    EXPECT_EQ(yes, 2);

    auto* update = static_cast<SimpleYesNoPopup*>(
        popupManager->PresentPopup(PopupType::UpdateApp, SimpleYesNoPopupInitialisingData({}, {})));
    update->yesButton()->Press();  // an absent callback does nothing
    update->noButton()->Press();
    // Yes stands at 2 and No at 1 from the presses above, so a sum of 3 shows that the last two
    // presses reached no earlier callback.
    EXPECT_EQ(yes + no, 3);
}

TEST_F(SystemPopupsTest, RatePromptAsksAgainTwoDaysAfterCloseAndNeverAfterAnAnswer) {
    // Fixing the clock makes the stored times below exact sums.
    clock->Set(std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)));
    EXPECT_TRUE(RatePopup::IsNeededShow());  // nothing stored yet
    int closes = 0, opens = 0;
    RatePopupInitialisingData record([&] { ++closes; }, [&] { ++opens; });
    auto* rate = Present<RatePopup>(PopupType::RatePopup, record);
    ASSERT_NE(rate, nullptr);
    // Closing only postpones the prompt: it stores now plus 172800 seconds, here 1'700'172'800.
    rate->Get<SceneButton>(RatePopup::kClose).Press();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(settings.GetLong("app_next_rate"), 1'700'000'000 + 172800);
    EXPECT_FALSE(RatePopup::IsNeededShow());
    // Checks both sides of the limit: 172799 seconds after closing is one second too early, and
    // two more give 172801, one second past it.
    clock->Advance(172799);
    EXPECT_FALSE(RatePopup::IsNeededShow());
    clock->Advance(2);
    EXPECT_TRUE(RatePopup::IsNeededShow());
    // A second Settings object reads the file afresh, so the value cannot come from the first
    // one's memory.
    EXPECT_EQ(Engine::Settings(settings.File()).GetLong("app_next_rate"), 1'700'000'000 + 172800);  // kept on disk

    // No runs the same callback as Close, which is why the count goes to 2.
    rate->Get<SceneButton>(RatePopup::kNo).Press();
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(RatePopup::IsNeededShow());
    // Twenty days pass, ten times the delay, so a refusal stored as a mere postponement would show
    // up here.
    clock->Advance(10 * 172800);
    EXPECT_FALSE(RatePopup::IsNeededShow());  // "no" stops it for good

    // Yes runs the second callback of the record and also opens the page itself; the caller does
    // not have to.
    rate->Get<SceneButton>(RatePopup::kYes).Press();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(opened, std::vector<std::string>{RatePopup::GetPageUrl()});
    EXPECT_EQ(settings.GetInt("app_rated"), 1);
}

TEST_F(SystemPopupsTest, RatePromptTimesPast2038AndOlder32BitValues) {
    // Stored through the int setter but compared as a long later, so the reader has to accept
    // either width. The value lies before the clock set next, so the prompt is due.
    settings.SetInt("app_next_rate", 2'000'000'000);  // written by an older version
    clock->Set(std::chrono::system_clock::time_point(std::chrono::seconds(2'100'000'000)));  // past 2038
    EXPECT_TRUE(RatePopup::IsNeededShow());
    auto* rate = Present<RatePopup>(PopupType::RatePopup, RatePopupInitialisingData({}, {}));
    // Closing from code, without the button, stores the delay too: 2'100'000'000 + 172800 =
    // 2'100'172'800.
    rate->Close();
    EXPECT_EQ(settings.GetLong("app_next_rate"), int64_t{2'100'000'000} + 172800);
    EXPECT_FALSE(RatePopup::IsNeededShow());
    clock->Advance(172801);
    EXPECT_TRUE(RatePopup::IsNeededShow());
}

TEST_F(SystemPopupsTest, APromptWithoutARecordStillStoresItsAnswer) {
    clock->Set(std::chrono::system_clock::time_point(std::chrono::seconds(1000)));
    // The record is of another popup's type, so it carries no rate callbacks; the close press must
    // still store 1000 + 172800 = 173800.
    auto* rate = Present<RatePopup>(PopupType::RatePopup, SimpleYesNoPopupInitialisingData({}));
    ASSERT_NE(rate, nullptr);
    rate->Get<SceneButton>(RatePopup::kClose).Press();
    EXPECT_EQ(settings.GetLong("app_next_rate"), 1000 + 172800);
}

TEST_F(SystemPopupsTest, WaitingPopupShowsItsTextAndOnlyTheCallerClosesIt) {
    int closes = 0;
    auto* waiting = Present<WaitingPopup>(
        PopupType::Waiting, WaitingPopupInitialisingData([&] { ++closes; }, texts.Get("wait_video_message")));
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->Get<Label>(WaitingPopup::kSubtitle).text(), "The video is loading, one moment...");
    Frames(1);
    // Goes through scene input, not a direct press, so the button must really be reachable by the
    // pointer.
    scene.input().ClickNode(waiting->GetNode(WaitingPopup::kClose));
    EXPECT_EQ(closes, 1);
    // The callback has run, yet the popup is still on top of the stack: taking it down is left to
    // whoever presented it.
    EXPECT_EQ(popupManager->Top(), waiting);  // it never closes itself
}

TEST_F(SystemPopupsTest, ConsentOpensThePrivacyPageAndRefusesOtherAddresses) {
    int accepted = 0;
    auto* consent = Present<SimpleYesNoPopup>(PopupType::AcceptGDPR,
                                              SimpleYesNoPopupInitialisingData([&] { ++accepted; }));
    ASSERT_NE(consent, nullptr);
    Frames(1);
    // The link handling is a second component on the same node as the yes/no view, so it is
    // fetched from the node.
    auto* link = consent->node().GetComponent<AcceptGDPRPopup>();
    ASSERT_NE(link, nullptr);
    consent->Get<SceneButton>(AcceptGDPRPopup::kPrivacyButton).Press();
    EXPECT_EQ(opened, std::vector<std::string>{link->PrivacyURL});
    // Reading the privacy page must not count as consent.
    EXPECT_EQ(accepted, 0);

    Engine::LogCapture log;
    // The address is checked at each press, so a value changed after the popup was built is
    // refused as well. The list of opened addresses stays at one entry and the refusal is logged.
    link->PrivacyURL = "file:///etc/passwd";
    consent->Get<SceneButton>(AcceptGDPRPopup::kPrivacyButton).Press();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error,
                        "Refusing to open an address that is not http or https: \"file:///etc/passwd\""));
    // In turn: nothing at all, a scheme without a host, a scheme other than http or https, a space
    // inside the host, and a trailing line break.
    for (const char* bad : {"", "https://", "javascript:alert(1)", "https://a b", "http://x\n"}) {
        EXPECT_FALSE(Application::IsWebAddress(bad)) << bad;
    }
}

TEST_F(SystemPopupsTest, DownloadPopupShowsTheSizeAndAccepts) {
    int accepts = 0;
    // The size arrives as finished text and is shown unchanged; the view does no unit formatting.
    auto* download = Present<DownloadDataPopup>(PopupType::DownloadData,
                                                DownloadDataPopupInitialisingData("12 MB", [&] { ++accepts; }));
    ASSERT_NE(download, nullptr);
    EXPECT_EQ(download->Get<Label>(DownloadDataPopup::kSizeTitle).text(), "12 MB");
    download->Get<SceneButton>(DownloadDataPopup::kAccept).Press();
    EXPECT_EQ(accepts, 1);
}

}  // namespace
}  // namespace UI
