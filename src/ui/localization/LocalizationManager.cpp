// Dictionaries, formatting and plural forms of the text service.
#include "ui/localization/LocalizationManager.h"

#include "platform/core/Files.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "ui/resources/AppResources.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Services {
namespace {

// Answers text look-ups from two dictionaries: a downloaded one, used while the language it was
// installed for is current, then the built-in one parsed from the app's resources. A language
// change loads the built-in texts first, then moves the texts version, raises the change event and
// saves the setting. The version counter is shared by all instances, so replacing the registered
// instance also tells labels to read again. Failed loads, broken formats and failed saves are
// logged and do not stop the caller.
constexpr std::string_view kLanguageSetting = "current_language";

// Static because the manager keeps a reference to its resources, so they must outlive the call
// that makes the fallback.
const MemoryAppResources& NoResources() {
    static const MemoryAppResources kNone;
    return kNone;
}

}  // namespace

// The order differs from the enum's values (Russian is 0 there), so turn an entry into a Language
// with ParseLanguage, not by its index.
const std::vector<std::string> LocalizationManager::AllLanguages{"English", "Russian"};
LocalizationManager* LocalizationManager::_instance = nullptr;

LocalizationManager::LocalizationManager(const IAppResources& resources, Engine::Settings* settings)
    : _resources(resources), _settings(settings) {
    currentLanguage = Language::English;
    StoreLanguage();
    // Forced because currentLanguage is already English: without it the early return would leave
    // the dictionary empty.
    ChangeCurrentLanguage(Language::English, true);
    _instance = this;
    ++_textsVersion;
}

LocalizationManager::~LocalizationManager() {
    // An instance that was already superseded must not unregister its successor. When instance()
    // replaces an old fallback, the new one registers itself before the old one is destroyed.
    if (_instance == this) _instance = nullptr;
    ++_textsVersion;
}

LocalizationManager& LocalizationManager::instance() {
    // Made on first use only when the root controller has not built one; it lives until the process ends.
    static std::unique_ptr<LocalizationManager> fallback;
    if (!_instance) {
        fallback = std::make_unique<LocalizationManager>(NoResources(), nullptr);
        fallback->remoteDictionaryLanguage = fallback->currentLanguage;
    }
    return *_instance;
}

bool LocalizationManager::HasInstance() {
    return _instance != nullptr;
}

std::string LocalizationManager::Get(std::string_view key, const std::vector<std::string>& args) const {
    if (key.empty()) return {};
    const std::string name(key);
    const std::string* text = nullptr;
    // The downloaded texts are kept across a language change but ignored until their language is
    // current again.
    if (_remoteDictionary && remoteDictionaryLanguage == currentLanguage) {
        auto it = _remoteDictionary->find(name);
        if (it != _remoteDictionary->end()) text = &it->second;
    }
    // The fallback works key by key, so a partial download still shows built-in texts for the keys
    // it lacks.
    if (!text) {
        auto it = dictionary.find(name);
        if (it != dictionary.end()) text = &it->second;
    }
    if (!text) {
        Engine::Log::Warning(
            fmt::format("Key '{0}' wasn't found in {1}", name, LanguageName(currentLanguage)));
        return name;
    }
    // Without arguments the text skips formatting, so braces in it come out exactly as written.
    if (args.empty()) return *text;
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const auto& arg : args) store.push_back(arg);
    try {
        // Arguments are all strings here: "{0} of {1}" with "3" and "10" gives "3 of 10", while a
        // numeric specifier such as "{0:d}" throws and ends in the catch below.
        return fmt::vformat(*text, store);
    } catch (const fmt::format_error& e) {
        // Downloaded texts are outside input: a broken one is shown as it stands.
        Engine::Log::Error(fmt::format("Text of key '{0}' cannot be formatted: {1}", name, e.what()));
        return *text;
    }
}

void LocalizationManager::ChangeCurrentLanguage(Language language, bool force) {
    if (!force && language == currentLanguage) return;
    Engine::Log::Info(fmt::format("Change current language to '{0}'", LanguageName(language)));
    currentLanguage = language;
    if (!LoadBuiltIn(language)) {
        currentLanguage = Language::English;
        if (!LoadBuiltIn(Language::English)) {
            Engine::Log::Error("The built-in English dictionary cannot be loaded");
            // Drops the texts of the previous language, so keys show as themselves instead of in
            // the wrong language.
            dictionary.clear();
        }
    }
    ++_textsVersion;
    if (OnLangChange.Count() > 0) OnLangChange.Invoke();
    // Saves currentLanguage, not the argument: after a fallback English is stored, and if a
    // handler switched the language again, its choice is.
    StoreLanguage();
}

bool LocalizationManager::LoadBuiltIn(Language language) {
    const std::string name = fmt::format("Locales/{0}", LanguageName(language));
    auto text = _resources.LoadText(name);
    if (!text) return false;
    auto parsed = ParseDictionary(*text);
    if (!parsed) {
        Engine::Log::Error(fmt::format("The built-in dictionary {0} is not a JSON object of texts", name));
        return false;
    }
    // Replaced only after a successful parse, so a failed load leaves the earlier texts for the
    // caller to deal with.
    dictionary = std::move(*parsed);
    ++_textsVersion;
    return true;
}

void LocalizationManager::StoreLanguage() const {
    if (!_settings) return;
    _settings->SetString(kLanguageSetting, LanguageName(currentLanguage));
    try {
        _settings->Save();
    } catch (const Engine::FileError& e) {
        Engine::Log::Error(e.what());
    }
}

// Labels the texts with whatever language is current now; for an answer that may arrive late, use
// the overload that takes the requested language.
void LocalizationManager::SetDictionary(Dictionary dictionaryToSet) {
    _remoteDictionary = std::move(dictionaryToSet);
    remoteDictionaryLanguage = currentLanguage;
    ++_textsVersion;
}

bool LocalizationManager::SetDictionary(Dictionary dictionaryToSet, Language language) {
    if (language != currentLanguage) {
        Engine::Log::Info(fmt::format("Dictionary of {0} arrived after a change to {1}; dropped",
                                      LanguageName(language), LanguageName(currentLanguage)));
        return false;
    }
    _remoteDictionary = std::move(dictionaryToSet);
    remoteDictionaryLanguage = language;
    ++_textsVersion;
    return true;
}

// The last two digits decide: 21 gives "_1", 104 gives "_2", 12 and 100 give "_5", and -3 counts
// as 3.
std::string_view LocalizationManager::PluralSuffix(const Data::BigInt& count) {
    const Data::BigInt magnitude = count < 0 ? Data::BigInt(-count) : count;
    const int a = static_cast<int>(magnitude % 100);
    const int b = a % 10;
    // Must come before the last-digit tests, or 11 would get "_1" and 12 "_2".
    if (a > 10 && a < 20) return "_5";
    if (b >= 2 && b <= 4) return "_2";
    if (b == 1) return "_1";
    return "_5";
}

std::string LocalizationManager::Plural(std::string_view prefix, int count) const {
    return Plural(prefix, Data::BigInt(count));
}

// For prefix "apple" and count 3 this is "3 " plus the text of "apple_2"; the count is not passed
// to the text as an argument.
std::string LocalizationManager::Plural(std::string_view prefix, const Data::BigInt& count) const {
    return Data::ToString(count) + " " + Get(std::string(prefix) + std::string(PluralSuffix(count)));
}

std::string_view LocalizationManager::LanguageName(Language language) {
    return language == Language::Russian ? "Russian" : "English";
}

std::optional<LocalizationManager::Language> LocalizationManager::ParseLanguage(std::string_view name) {
    if (name == "English") return Language::English;
    if (name == "Russian") return Language::Russian;
    return std::nullopt;
}

std::optional<LocalizationManager::Dictionary> LocalizationManager::ParseDictionary(std::string_view json) {
    if (Engine::CheckJsonDepth(json)) return std::nullopt;
    // With exceptions switched off, malformed input comes back as a discarded value, which the
    // next line turns into none.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    Dictionary result;
    result.reserve(root.size());
    for (const auto& [key, value] : root.items()) {
        // {"a": "x", "b": 5} yields just "a"; one wrong value does not reject the whole
        // dictionary.
        if (value.is_string()) result.emplace(key, value.get<std::string>());
    }
    return result;
}

std::string LocalizationManager::FormatNumber(double v) {
    return fmt::format("{}", v);
}

}  // namespace Services
