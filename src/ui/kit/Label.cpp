// Localised labels that follow the language.
#include "ui/kit/Label.h"

#include "platform/scene/Node.h"
#include "ui/localization/LocalizationManager.h"

namespace UI {

// The subscription is left out because its callback captures the original's `this`. _readAt and
// _read start afresh too, so the copy does its own reading.
Label::Label(const Label& other)
    : Engine::Component(other), _key(other._key), _args(other._args), _localised(other._localised) {}

Engine::Text& Label::textComponent() const {
    return node().GetOrAddComponent<Engine::Text>();
}

const std::string& Label::text() const {
    return textComponent().text;
}

void Label::Awake() {
    Listen();
    if (_localised) Refresh();
}

void Label::Listen() {
    // Does not create the service just to listen; a later SetKey tries again.
    if (_languageChange.Connected() || !Services::LocalizationManager::HasInstance()) return;
    _languageChange = Services::LocalizationManager::instance().OnLangChange.Subscribe([this] { Refresh(); });
}

void Label::SetKey(std::string key, std::vector<std::string> args) {
    // The shown text is compared as well, so a string written straight to the Text component is
    // replaced even when key and arguments match.
    if (_localised && _readAt == Services::LocalizationManager::TextsVersion() && key == _key && args == _args &&
        textComponent().text == _read) {
        return;
    }
    _key = std::move(key);
    _args = std::move(args);
    _localised = true;
    Refresh();
    // Comes after Refresh, whose lookup may have created the service to subscribe to.
    Listen();
}

void Label::SetText(std::string text) {
    _key.clear();
    _args.clear();
    _localised = false;
    textComponent().text = std::move(text);
}

void Label::Refresh() {
    if (!_localised) return;
    _read = _key.empty() ? std::string() : Services::LocalizationManager::instance().Get(_key, _args);
    _readAt = Services::LocalizationManager::TextsVersion();  // read after the lookup, which may make the instance
    textComponent().text = _read;
}

}  // namespace UI
