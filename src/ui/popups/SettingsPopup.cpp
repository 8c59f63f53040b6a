// The settings popup.
#include "ui/popups/SettingsPopup.h"

#include "model/service/StateManager.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Dropdown.h"
#include "platform/scene/InputField.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Text.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupFrame.h"
#include "ui/popups/PopupType.h"
#include "ui/sound/SoundsManager.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {
using Language = Services::LocalizationManager::Language;

// Prefers the manager handed to the popup and falls back to the shared instance, so the result is
// always usable. The const is cast away because changing the language needs a mutable object; the
// given manager must therefore not be an object that was itself defined const.
Services::LocalizationManager& Texts(const Services::LocalizationManager* given) {
    return given != nullptr ? *const_cast<Services::LocalizationManager*>(given)
                            : Services::LocalizationManager::instance();
}
}  // namespace

// The substitute is for display only. It is never written to the state, and the edit field is
// filled from Nickname() instead, so a player without a name starts with an empty field.
std::string ShownNickname(const std::string& nickname) { return nickname.empty() ? "Player" : nickname; }

// Copies what the handlers need out of the record, fills the language list, wires the buttons and
// then shows the current values. The handlers capture this and read the members at click time, so
// the record itself is not needed after Setup.
void SettingsPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<SettingsPopupInitialisingData>(data);
    if (record == nullptr) return;
    _onClose = record->OnClose;
    _stateManager = record->StateManager;
    _forceEdit = record->ForceEdit;

    auto& dropdown = Get<Engine::Dropdown>(kLanguage);
    // Cleared first so that setting the popup up again does not list the languages twice.
    dropdown.options.clear();
    // The entries keep the order of AllLanguages, and OnLanguageChanged relies on it when it turns
    // an index into a language.
    for (const std::string& name : Services::LocalizationManager::AllLanguages) dropdown.options.push_back({name});
    Get<SceneButton>(kClose).SetOnClick([this] {
        if (_onClose) _onClose();
    });
    Get<SceneButton>(kMusic).SetOnClick([this] { OnMusicClick(); });
    Get<SceneButton>(kSounds).SetOnClick([this] { OnSoundsClick(); });
    Get<SceneButton>(kFeedback).SetOnClick([this] { OnFeedbackClick(); });
    // The current language's entry, chosen without counting as a change.
    const std::string_view current = Services::LocalizationManager::LanguageName(Texts(locales).GetCurrentLanguage());
    for (size_t i = 0; i < dropdown.options.size(); ++i) {
        if (dropdown.options[i].text == current) dropdown.SetValueWithoutNotify(static_cast<int>(i));
    }
    // The options were replaced and the value was set silently, so the caption is brought up to
    // date by hand.
    dropdown.RefreshShownValue();
    // The handler is attached after the initial choice, so opening the popup neither plays the
    // press sound nor changes the language.
    dropdown.onValueChanged.Set([this](int index) { OnLanguageChanged(index); });
    GetNode(kFeedback).SetActive(false);
    InitSounds();
    ShowName();

    Get<SceneButton>(kEditName).SetOnClick([this] {
        ShowEditing(true);
        auto& input = Get<Engine::InputField>(kNameInput);
        input.SetText(Nickname());
        input.ActivateInputField();
    });
    Get<SceneButton>(kConfirmEdit).SetOnClick([this] {
        // Stored as typed; the labels show it with rich text off, so markup in a name stays plain text.
        if (_stateManager != nullptr && _stateManager->IsBound()) {
            _stateManager->State().nickname = Get<Engine::InputField>(kNameInput).text();
        }
        // The label is read back from the state and not from the input. Without a bound state
        // nothing was stored, and the row shows "Player" again.
        ShowName();
        ShowEditing(false);
        // When the popup was opened only to edit the name, finishing the edit also closes it.
        // Cancel below does the same, but leaves the stored name alone.
        if (_forceEdit && _onClose) _onClose();
    });
    Get<SceneButton>(kCancelEdit).SetOnClick([this] {
        ShowEditing(false);
        if (_forceEdit && _onClose) _onClose();
    });
    ShowEditing(false);
    // Opens the editor at once with the stored name and the input focused, just as a click on the
    // edit button would.
    if (_forceEdit) {
        ShowEditing(true);
        auto& input = Get<Engine::InputField>(kNameInput);
        input.SetText(Nickname());
        input.ActivateInputField();
    }
}

// Gives an empty string for three cases alike: no state service, an unbound one, and a nickname
// that was never set. ShownNickname turns that into "Player" for the label.
std::string SettingsPopup::Nickname() const {
    if (_stateManager == nullptr || !_stateManager->IsBound()) return {};
    return _stateManager->State().nickname.value_or("");
}

void SettingsPopup::ShowName() { Get<Label>(kNameTitle).SetText(ShownNickname(Nickname())); }

// The two rows occupy the same spot in the template, so exactly one of them is active at a time.
void SettingsPopup::ShowEditing(bool editing) {
    GetNode(kEditingName).SetActive(editing);
    GetNode(kCurrentName).SetActive(!editing);
}

void SettingsPopup::PlayPress() {
    Services::SoundsManager* sounds = soundsManager != nullptr ? soundsManager : Services::SoundsManager::sharedInstance;
    if (sounds != nullptr) sounds->PlayFX("button_press", false, true);
}

// Updates only the popup's own flag and picture. The setting itself is changed by the service
// function of the same name, which OnMusicClick calls separately.
void SettingsPopup::SetIsMusic(bool on) {
    _music = on;
    auto& image = Get<Engine::Image>(kMusicImage);
    image.sprite = on ? musicOn : musicOff;
    image.color = on ? onColor : offColor;
}

void SettingsPopup::SetIsSounds(bool on) {
    _sounds = on;
    auto& image = Get<Engine::Image>(kSoundsImage);
    image.sprite = on ? soundsOn : soundsOff;
    image.color = on ? onColor : offColor;
}

void SettingsPopup::InitSounds() {
    SetIsMusic(Services::SoundsManager::IsMusic());
    SetIsSounds(Services::SoundsManager::IsSfx());
}

// The new value is the opposite of the service's flag, not of the popup's copy, so a change made
// elsewhere is respected. The flag is stored before OnMuteMusic, which receives no argument. With
// no sound manager the setting is still saved.
void SettingsPopup::OnMusicClick() {
    const bool on = !Services::SoundsManager::IsMusic();
    SetIsMusic(on);
    Services::SoundsManager::SetIsMusic(on);
    Services::SoundsManager* sounds = soundsManager != nullptr ? soundsManager : Services::SoundsManager::sharedInstance;
    if (sounds != nullptr) sounds->OnMuteMusic();
}

// Follows the same steps as the music toggle, using the effects flag and OnMuteSFX.
void SettingsPopup::OnSoundsClick() {
    const bool on = !Services::SoundsManager::IsSfx();
    SetIsSounds(on);
    Services::SoundsManager::SetIsSfx(on);
    Services::SoundsManager* sounds = soundsManager != nullptr ? soundsManager : Services::SoundsManager::sharedInstance;
    if (sounds != nullptr) sounds->OnMuteSFX();
}

// Index 1 selects Russian and any other index English, so 0 gives English and so would 2.
// Reordering or extending AllLanguages requires a change here as well.
void SettingsPopup::OnLanguageChanged(int index) {
    PlayPress();
    Texts(locales).ChangeCurrentLanguage(index == 1 ? Language::Russian : Language::English, false);
}

// ---------------------------------------------------------------- template

namespace {

// Lays out the rows and adds the component last. Child names are the ones the path constants in
// SettingsPopup look for, so renaming a node here breaks the matching lookup in Setup.
void BuildSettingsPopup(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 1250});
    panel.AddChild("Title").Top(110, 50, 40).Label("settings_title", Theme::kTitle);
    panel.AddChild("Close").At(Anchor::TopRight, {90, 90}, {20, 20}).Button("close_sign", ButtonStyle::Secondary);

    // Makes one switch row. The whole row is the button, while its "Toggle" child is the image
    // that SetIsMusic or SetIsSounds repaints. Rows are 130 high, so 200 and 360 leave a gap of 30
    // between them.
    auto toggle = [&panel](const char* name, const char* key, float y) {
        Box row = panel.AddChild(name).At(Anchor::Top, {760, 130}, {0, y});
        row.Image(Theme::kAccent);
        row.Add<SceneButton>();
        row.AddChild("Caption").Fill({40, 0, 220, 0}).Label(key, Theme::kBody).textComponent().alignment =
            Engine::TextAnchor::MiddleLeft;
        row.AddChild("Toggle").At(Anchor::Right, {160, 80}, {30, 0}).Image(Theme::kPrimary);
    };
    toggle("Music", "settings_music", 200);
    toggle("Sounds", "settings_sounds", 360);

    // The language list: the caption shows the choice; the list opens above every popup.
    Box language = panel.AddChild("Language").At(Anchor::Top, {760, 130}, {0, 520});
    language.Image(Theme::kAccent);
    Label& caption = language.AddChild("Caption").Fill({40, 0, 40, 0}).Text("", Theme::kBody);
    Box list = language.AddChild("Template").At(Anchor::Top, {760, 280}, {0, 130});
    list.Image(Theme::kPanel);
    Box item = list.AddChild("Item").Top(130, 10, 10);
    item.Image(Theme::kAccent);
    item.AddChild("Text").Fill().Text("", Theme::kBody);
    // The list is only a pattern for the dropdown and stays hidden until it is opened.
    list.node().SetActive(false);
    auto& dropdown = language.Add<Engine::Dropdown>();
    // The dropdown is told which nodes to use through plain pointers, both into its own subtree.
    dropdown.captionText = &caption.textComponent();
    dropdown.listTemplate = &list.node();

    panel.AddChild("Feedback").At(Anchor::Bottom, {360, Theme::kButtonHeight}, {0, 60}).Button("settings_feedback");

    Box current = panel.AddChild("CurrentName").At(Anchor::Top, {760, 150}, {0, 720});
    Label& name = current.AddChild("Name").Fill({0, 0, 260, 0}).Text("", Theme::kBody);
    name.textComponent().supportRichText = false;
    current.AddChild("Edit").At(Anchor::Right, {240, 120}).Button("settings_edit_name", ButtonStyle::Secondary);
    // A smaller caption than the big buttons': "Изменить" fits the narrow button.
    ApplyStyle(current.node().Find("Edit/Label")->GetComponent<Label>()->textComponent(),
               TextStyle{36, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});

    // Placed at the same offset of 720 as the current name row, which it replaces while editing.
    Box editing = panel.AddChild("EditingName").At(Anchor::Top, {760, 300}, {0, 720});
    Box field = editing.AddChild("Input").Top(130);
    field.Image(Theme::kAccent);
    Label& typed = field.AddChild("Text").Fill({30, 0, 30, 0}).Text("", Theme::kBody);
    typed.textComponent().supportRichText = false;
    auto& input = field.Add<Engine::InputField>();
    input.textComponent = &typed.textComponent();
    editing.AddChild("Confirm").At(Anchor::BottomRight, {360, 130}).Button("settings_confirm_name");
    editing.AddChild("Cancel").At(Anchor::BottomLeft, {360, 130}).Button("settings_cancel_name", ButtonStyle::Secondary);
    editing.node().SetActive(false);

    auto& popup = root.AddComponent<SettingsPopup>();
    // Both colours default to white in the class, so without these two values the colour would not
    // tell on from off.
    popup.onColor = Theme::kPrimary;
    popup.offColor = Engine::Color::FromRgba32(0xB9B1C4FF);
}

}  // namespace

void RegisterSettingsPopup(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    catalogue.Register(templates, PopupType::Settings, ViewPaths::kSettingsPopup, BuildSettingsPopup);
}

}  // namespace UI
