// The settings popup: music and sound toggles, the language list and the player's nickname.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Graphic.h"
#include "platform/scene/Templates.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PrefabsManager.h"

namespace Managers {
// Lets the player switch music and sounds, choose the language and edit the nickname. The caller
// fills a SettingsPopupInitialisingData and Setup copies its callback, state service and edit flag
// into the popup, where the click handlers use them later. Sound settings live in the sound
// service and the nickname in the game state; the popup keeps only copies of the two toggles for
// display.
class StateManager;
}

namespace UI {

// Input for one opening of the popup. The state service is borrowed, and the popup also works with
// a null or unbound one, but then shows no stored name and saves none.
class SettingsPopupInitialisingData : public BasePopupInitialisingData {
public:
    SettingsPopupInitialisingData(std::function<void()> onClose, Managers::StateManager* stateManager,
                                  bool forceEdit = false)
        : OnClose(std::move(onClose)), StateManager(stateManager), ForceEdit(forceEdit) {}

    std::function<void()> OnClose;
    Managers::StateManager* StateManager = nullptr;
    bool ForceEdit = false;  // open straight into name editing
};

/// What the name row shows for a nickname: the name, or "Player" while there is none.
std::string ShownNickname(const std::string& nickname);

// Setup has to run before the buttons do anything, as it attaches their handlers.
class SettingsPopup : public BasePopupView {
public:
    // These paths are relative to the popup and must match the node names made by the template.
    static constexpr std::string_view kClose = "Content/Close";
    static constexpr std::string_view kSounds = "Content/Sounds";
    static constexpr std::string_view kMusic = "Content/Music";
    static constexpr std::string_view kSoundsImage = "Content/Sounds/Toggle";
    static constexpr std::string_view kMusicImage = "Content/Music/Toggle";
    static constexpr std::string_view kFeedback = "Content/Feedback";
    static constexpr std::string_view kLanguage = "Content/Language";
    static constexpr std::string_view kCurrentName = "Content/CurrentName";
    static constexpr std::string_view kNameTitle = "Content/CurrentName/Name";
    static constexpr std::string_view kEditName = "Content/CurrentName/Edit";
    static constexpr std::string_view kEditingName = "Content/EditingName";
    static constexpr std::string_view kNameInput = "Content/EditingName/Input";
    static constexpr std::string_view kConfirmEdit = "Content/EditingName/Confirm";
    static constexpr std::string_view kCancelEdit = "Content/EditingName/Cancel";

    // The toggle pictures; the template gives them.
    const Engine::Sprite* soundsOn = nullptr;
    const Engine::Sprite* soundsOff = nullptr;
    const Engine::Sprite* musicOn = nullptr;
    const Engine::Sprite* musicOff = nullptr;
    Engine::Color onColor = Engine::Color::White();
    Engine::Color offColor = Engine::Color::White();

    void Setup(const BasePopupInitialisingData& data) override;

    void OnMusicClick();
    void OnSoundsClick();
    void OnLanguageChanged(int index);
    void OnFeedbackClick() {}
    /// Both toggle images from the sound service's toggles.
    void InitSounds();

    // These setters change the picture and the local flag, not the sound service.
    void SetIsMusic(bool on);
    void SetIsSounds(bool on);
    // Reports what the popup last displayed, which can differ from the service if the setting was
    // changed elsewhere since.
    bool IsMusic() const { return _music; }
    bool IsSounds() const { return _sounds; }

private:
    void ShowEditing(bool editing);
    void ShowName();
    std::string Nickname() const;
    void PlayPress();

    // A copy, so that closing works after the record is gone; it may be empty.
    std::function<void()> _onClose;
    Managers::StateManager* _stateManager = nullptr;
    bool _forceEdit = false;
    // Starting values only; InitSounds replaces both during Setup.
    bool _music = true;
    bool _sounds = true;
};

namespace ViewPaths {
inline constexpr const char* kSettingsPopup = "Popups/Settings";
}

// Ties the settings popup type to its path and its builder in the catalogue.
void RegisterSettingsPopup(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
