// Every registered view template builds; the system popups answer through their records.
#include "ui/popups/SimpleYesNoPopup.h"
#include "ui/popups/SystemPopups.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace UI {
namespace {

class SystemPopupsTest : public TestSupport::UiFixture {
protected:
    SystemPopupsTest() { RegisterSystemPopups(scene.templates(), popupManager->PrefabsManager); }
};

TEST_F(SystemPopupsTest, EveryRegisteredTemplateBuildsWithEveryNamedChildAndKnownText) {
    Engine::LogCapture log;
    const auto paths = scene.templates().Paths();
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Engine::Node* built = nullptr;
        ASSERT_NO_THROW(built = &scene.templates().Instantiate(path, canvas));
        Frames(1);  // late updates redraw views: a view reading a missing child throws and is logged
        built->Destroy();
    }
    for (const PopupPrefab& record : popupManager->PrefabsManager.Popups) {
        SCOPED_TRACE(PopupTypeName(record.type));
        EXPECT_TRUE(scene.templates().Has(record.prefab));
        Engine::Node& root = scene.templates().Instantiate(record.prefab, canvas);
        EXPECT_NE(root.GetComponent<BasePopupView>(), nullptr);
        root.Destroy();
    }
    EXPECT_FALSE(log.Has(Engine::LogLevel::Error, "")) << "errors while building templates";
    EXPECT_FALSE(log.Has(Engine::LogLevel::Warning, "")) << "a text key is missing from the dictionary";
}

TEST_F(SystemPopupsTest, YesAndNoCallTheirCallbacksAndAMissingNoButtonIsFine) {
    int yes = 0, no = 0;
    auto* question = static_cast<SimpleYesNoPopup*>(popupManager->PresentPopup(
        PopupType::CloseEvent, SimpleYesNoPopupInitialisingData([&] { ++yes; }, [&] { ++no; })));
    ASSERT_NE(question, nullptr);
    question->yesButton()->Press();
    question->noButton()->Press();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);

    auto* consent = static_cast<SimpleYesNoPopup*>(popupManager->PresentPopup(
        PopupType::AcceptGDPR, SimpleYesNoPopupInitialisingData([&] { ++yes; }), nullptr, 999999));
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ(consent->noButton(), nullptr);
    consent->yesButton()->Press();
    EXPECT_EQ(yes, 2);

    auto* update = static_cast<SimpleYesNoPopup*>(
        popupManager->PresentPopup(PopupType::UpdateApp, SimpleYesNoPopupInitialisingData({}, {})));
    update->yesButton()->Press();  // an absent callback does nothing
    update->noButton()->Press();
    EXPECT_EQ(yes + no, 3);
}

}  // namespace
}  // namespace UI
