// The text service: localised texts by key, plural forms, the current language and its change callback.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "model/BigInt.h"
#include "platform/core/Event.h"

namespace Engine {
class Settings;
}

namespace Services {

class IAppResources;

/// Gives every screen its texts: the downloaded dictionary of the current language wins over the built-in
/// one (the app's text resource "Locales/<language name>"). One shared instance for the app's life; the
/// language is English at every start. Main thread only.
class LocalizationManager {
public:
    enum class Language { Russian = 0, English = 1 };
    using Dictionary = std::unordered_map<std::string, std::string>;

    /// Language names in the order of the settings popup's list.
    static const std::vector<std::string> AllLanguages;

    /// Chooses English, loads its built-in dictionary, stores "current_language" and registers itself as
    /// the shared instance. `settings` may be null (nothing is stored). Both must outlive the service.
    LocalizationManager(const IAppResources& resources, Engine::Settings* settings);
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    /// The shared instance. When none is registered one is made with no built-in texts and no stored
    /// settings (every key then shows as itself); the root controller normally constructs it first.
    static LocalizationManager& instance();
    static bool HasInstance();
    /// Moves on whenever a looked-up text may read differently: a dictionary loaded or installed, the
    /// language changed, the shared instance made or gone. Labels read their key again only when it moved.
    static uint64_t TextsVersion() { return _textsVersion; }

    /// The text of `key` in the current language, formatted with `args` ("{0}", "{1}", ...) when any are
    /// given; the key itself (and a warning) when no dictionary has it; the empty text for the empty key.
    /// A text that does not format with its arguments is logged and shown unformatted.
    std::string Get(std::string_view key, const std::vector<std::string>& args = {}) const;
    /// Get with arguments of any printable type (numbers, texts, big integers).
    template <class First, class... Rest>
    std::string Get(std::string_view key, const First& first, const Rest&... rest) const {
        return Get(key, std::vector<std::string>{ToArgument(first), ToArgument(rest)...});
    }

    /// Switches the language (nothing happens for the current one unless `force`), loads its built-in
    /// dictionary (English when that fails), raises OnLangChange and stores "current_language".
    void ChangeCurrentLanguage(Language language, bool force = false);
    Language GetCurrentLanguage() const { return currentLanguage; }

    /// Installs the downloaded dictionary for the current language.
    void SetDictionary(Dictionary dictionary);
    /// Installs a downloaded dictionary asked for while `language` was current. An answer that arrives
    /// after the player chose another language is dropped: it never replaces a newer choice's texts.
    /// Returns whether it was installed.
    bool SetDictionary(Dictionary dictionary, Language language);

    /// The count's decimal text, a blank and the text of the plural key prefix + "_1", "_2" or "_5".
    std::string Plural(std::string_view prefix, int count) const;
    std::string Plural(std::string_view prefix, const Data::BigInt& count) const;
    /// The plural suffix of a count: "_1", "_2" or "_5".
    static std::string_view PluralSuffix(const Data::BigInt& count);

    /// "English" or "Russian".
    static std::string_view LanguageName(Language language);
    /// The language of a name, or none.
    static std::optional<Language> ParseLanguage(std::string_view name);

    /// Reads a flat JSON object of texts; none when the text is not such an object. Non-text values are
    /// left out.
    static std::optional<Dictionary> ParseDictionary(std::string_view json);

    /// Raised after every language change.
    Engine::Event<> OnLangChange;

private:
    static std::string ToArgument(const std::string& v) { return v; }
    static std::string ToArgument(std::string_view v) { return std::string(v); }
    static std::string ToArgument(const char* v) { return v; }
    static std::string ToArgument(const Data::BigInt& v) { return Data::ToString(v); }
    template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
    static std::string ToArgument(T v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v ? "True" : "False";
        } else if constexpr (std::is_floating_point_v<T>) {
            return FormatNumber(static_cast<double>(v));
        } else {
            return std::to_string(v);
        }
    }
    static std::string FormatNumber(double v);

    bool LoadBuiltIn(Language language);
    void StoreLanguage() const;

    const IAppResources& _resources;
    Engine::Settings* _settings;

    Dictionary dictionary;
    Language currentLanguage = Language::English;
    std::optional<Dictionary> _remoteDictionary;
    Language remoteDictionaryLanguage = Language::English;

    static LocalizationManager* _instance;
    static inline uint64_t _textsVersion = 1;
};

}  // namespace Services
