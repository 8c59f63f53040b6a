// The settings popup: the two toggles stored and applied, the language list, and the nickname row.
#include "ui/popups/SettingsPopup.h"

#include <gtest/gtest.h>

#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Settings.h"
#include "platform/scene/Dropdown.h"
#include "platform/scene/InputField.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

#include "TempFolder.h"
#include "UiFixture.h"

namespace UI {
namespace {

// Opens the settings popup through the popup manager, presses its buttons and checks three things
// after each step: what the popup shows, what is stored, and what the sound, text and state
// services do. Toggles go to a settings file in a temporary folder, which the sound service
// reaches through a static pointer, while the nickname goes to a game state held by the fixture.
// The quest manager here ignores its calls, since the state manager needs one but no test looks at
// quests. Close requests from the popup are counted in the fixture.
class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

// Member order matters: the settings file path comes from the folder, so the folder must be built
// first and destroyed last.
class SettingsPopupTest : public TestSupport::UiFixture {
protected:
    SettingsPopupTest() : settings(folder.Path() / "settings.json") {
        Services::SoundsManager::UseSettings(&settings);
        RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
        states.Setup(state, {}, quests, content, [] {});
    }
    // The static pointer refers to a member that is destroyed right after this body, so it has to
    // be cleared here.
    ~SettingsPopupTest() override { Services::SoundsManager::UseSettings(nullptr); }

    SettingsPopup& Open(bool forceEdit) {
        auto* popup = popupManager->PresentPopup(
            PopupType::Settings, SettingsPopupInitialisingData([this] { ++closed; }, &states, forceEdit));
        EXPECT_NE(popup, nullptr);
        return *dynamic_cast<SettingsPopup*>(popup);
    }
    static void Type(SettingsPopup& popup, const std::string& text) {
        // Changes just the text in the field. Nothing reaches the game state until the confirm
        // button is pressed.
        popup.Get<Engine::InputField>(SettingsPopup::kNameInput).SetText(text);
    }
    static bool Editing(const SettingsPopup& popup) {
        // Both rows are checked, so showing the two together, or neither, doesn't count as
        // editing.
        return popup.GetNode(SettingsPopup::kEditingName).activeSelf() &&
               !popup.GetNode(SettingsPopup::kCurrentName).activeSelf();
    }
    static std::string Shown(const SettingsPopup& popup) { return popup.Get<Label>(SettingsPopup::kNameTitle).text(); }

    Services::TestSupport::TempFolder folder;
    Engine::Settings settings;
    Data::GameState state;
    Data::DataManager content{{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt};
    NoQuests quests;
    Managers::StateManager states;
    int closed = 0;
};

TEST_F(SettingsPopupTest, TwoClicksOnEachToggleReturnImageStoredValueAndMute) {
    // Music is started before the popup opens so that the toggle can be seen acting on a source
    // that is already playing.
    auto* music = sounds->PlayMusic("show_popup", true);
    ASSERT_NE(music, nullptr);
    SettingsPopup& popup = Open(false);
    EXPECT_TRUE(popup.IsMusic());
    EXPECT_TRUE(popup.IsSounds());
    EXPECT_FALSE(popup.GetNode(SettingsPopup::kFeedback).activeSelf());

    popup.Get<SceneButton>(SettingsPopup::kMusic).Press();
    EXPECT_FALSE(popup.IsMusic());
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(settings.GetInt("is_music", -1), 0);
    EXPECT_TRUE(music->mute());
    popup.Get<SceneButton>(SettingsPopup::kMusic).Press();
    EXPECT_TRUE(popup.IsMusic());
    EXPECT_EQ(settings.GetInt("is_music", -1), 1);
    EXPECT_FALSE(music->mute());

    popup.Get<SceneButton>(SettingsPopup::kSounds).Press();
    EXPECT_FALSE(popup.IsSounds());
    EXPECT_EQ(settings.GetInt("is_sfx", -1), 0);
    // Stored toggles are what the next start shows.
    popupManager->DismissAll();
    Frames(2);
    // A new popup has to read its toggles from the settings: music was switched off and on again,
    // sounds were left off.
    SettingsPopup& again = Open(false);
    EXPECT_TRUE(again.IsMusic());
    EXPECT_FALSE(again.IsSounds());
}

TEST_F(SettingsPopupTest, StoredTogglesMuteTheSoundsOfTheNextStart) {
    SettingsPopup& popup = Open(false);
    popup.Get<SceneButton>(SettingsPopup::kMusic).Press();
    popup.Get<SceneButton>(SettingsPopup::kSounds).Press();
    // The next start: a new sound service over the same stored settings.
    auto& next = scene.CreateNode("NextStart").AddComponent<Services::SoundsManager>();
    next.Init({{"show_popup", Engine::MakeSilentClip("show_popup", 0.2f)},
               {"button_press", Engine::MakeSilentClip("button_press", 0.2f)}});
    Engine::AudioSource* music = next.PlayMusic("show_popup", true);
    // A switched-off sound still returns a source; it plays muted instead of being skipped, so it
    // can be unmuted later.
    Engine::AudioSource* effect = next.PlayFX("button_press");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(effect->mute());
}

TEST_F(SettingsPopupTest, TheLanguageListChoosesRussianAndReLocalisesOpenViews) {
    SettingsPopup& popup = Open(false);
    auto& list = popup.Get<Engine::Dropdown>(SettingsPopup::kLanguage);
    ASSERT_EQ(list.options.size(), 2u);
    EXPECT_EQ(list.options[0].text, "English");
    EXPECT_EQ(list.options[list.value()].text, "English");
    // Kept to prove that the title of the popup already on screen changes, without closing and
    // reopening it.
    const std::string title = popup.Get<Label>("Content/Title").text();

    list.SetValue(0);  // the current language: only the button sound
    EXPECT_EQ(texts.GetCurrentLanguage(), Services::LocalizationManager::Language::English);
    list.SetValue(1);
    EXPECT_EQ(texts.GetCurrentLanguage(), Services::LocalizationManager::Language::Russian);
    EXPECT_TRUE(Played("button_press"));
    EXPECT_NE(popup.Get<Label>("Content/Title").text(), title);
    // Comparing with the text service as well makes sure the new title is the translation and not
    // just some different text.
    EXPECT_EQ(popup.Get<Label>("Content/Title").text(), texts.Get("settings_title"));
}

TEST_F(SettingsPopupTest, NameEditingWithAndWithoutForceEdit) {
    {  // Without ForceEdit the buttons only switch the row.
        SettingsPopup& popup = Open(false);
        EXPECT_FALSE(Editing(popup));
        // A fresh state has no nickname, and the row shows "Player" in its place; the stored name
        // stays empty.
        EXPECT_EQ(Shown(popup), "Player");
        popup.Get<SceneButton>(SettingsPopup::kEditName).Press();
        EXPECT_TRUE(Editing(popup));
        Type(popup, "Mia");
        popup.Get<SceneButton>(SettingsPopup::kConfirmEdit).Press();
        EXPECT_FALSE(Editing(popup));
        EXPECT_EQ(state.nickname, "Mia");
        EXPECT_EQ(Shown(popup), "Mia");
        popup.Get<SceneButton>(SettingsPopup::kEditName).Press();
        // Reopening the row fills the field with the stored name, so an edit starts from the
        // current one.
        EXPECT_EQ(popup.Get<Engine::InputField>(SettingsPopup::kNameInput).text(), "Mia");
        Type(popup, "Other");
        popup.Get<SceneButton>(SettingsPopup::kCancelEdit).Press();
        EXPECT_FALSE(Editing(popup));
        // "Other" was typed but cancelled, so neither the state nor the close count changes.
        EXPECT_EQ(state.nickname, "Mia");
        EXPECT_EQ(closed, 0);
        // The popup must be gone before the next block opens its own. State and close count carry
        // on: the next blocks start with "Mia" and expect closed to reach 1, then 2.
        popupManager->DismissAll();
        Frames(2);
    }
    {  // ForceEdit: cancelling closes and keeps the name.
        SettingsPopup& popup = Open(true);
        EXPECT_TRUE(Editing(popup));
        popup.Get<SceneButton>(SettingsPopup::kCancelEdit).Press();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(state.nickname, "Mia");
        popupManager->DismissAll();
        Frames(2);
    }
    {  // ForceEdit: an empty name is stored as empty, shows "Player" and closes.
        SettingsPopup& popup = Open(true);
        Type(popup, "");
        popup.Get<SceneButton>(SettingsPopup::kConfirmEdit).Press();
        EXPECT_EQ(closed, 2);
        // "Player" is a display fallback only; storing it would turn the placeholder into a real
        // name.
        EXPECT_EQ(state.nickname, "");
        EXPECT_EQ(Shown(popup), "Player");
    }
}

TEST_F(SettingsPopupTest, ANameWithMarkupIsStoredAsTypedAndShownAsPlainText) {
    SettingsPopup& popup = Open(false);
    popup.Get<SceneButton>(SettingsPopup::kEditName).Press();
    // The bold tag is left open on purpose of the check: the text must survive unchanged, whether
    // or not its markup is well formed.
    const std::string typed = "<color=#FF0000>Boss</color><b>!";
    Type(popup, typed);
    popup.Get<SceneButton>(SettingsPopup::kConfirmEdit).Press();
    EXPECT_EQ(state.nickname, typed);
    const Engine::Text& shown = popup.Get<Label>(SettingsPopup::kNameTitle).textComponent();
    EXPECT_EQ(shown.text, typed);
    // With rich text off the tags are drawn as ordinary characters. The input field needs the same
    // setting, since it shows the name while it is edited.
    EXPECT_FALSE(shown.supportRichText);
    EXPECT_FALSE(popup.Get<Engine::InputField>(SettingsPopup::kNameInput).textComponent->supportRichText);
}

}  // namespace
}  // namespace UI
