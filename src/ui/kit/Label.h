// A text label that shows a localised text and stays right after a language change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Text.h"

namespace UI {

/// Sits beside an Engine::Text and owns what it shows: a text key with its arguments, re-read from the
/// text service at every language change, or a literal (numbers, names) that no language changes. Write
/// texts through it, never through Text::text, or they go stale when the player switches language.
class Label final : public Engine::Component {
public:
    Label() = default;
    Label(const Label& other);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Label>(*this); }

    /// Shows the localised text of `key` formatted with `args` ("{0}", ...), now and after every language
    /// change. The empty key shows the empty text. Setting what the label already shows reads nothing again
    /// (views set their keys at every redraw).
    void SetKey(std::string key, std::vector<std::string> args = {});
    /// Shows `text` as it is.
    void SetText(std::string text);

    const std::string& key() const { return _key; }
    /// What the label shows now.
    const std::string& text() const;
    Engine::Text& textComponent() const;

    /// Reads the text again (the language changed, or the text service appeared).
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override { _languageChange.Reset(); }

private:
    void Listen();

    std::string _key;
    std::vector<std::string> _args;
    bool _localised = false;
    uint64_t _readAt = 0;  // the texts' version when the key was last read; 0: never
    std::string _read;     // what that reading showed
    Engine::Subscription _languageChange;
};

}  // namespace UI
