// A tolerant walk over the content JSON that collects picture, template and sound references.
#include "ContentScan.h"

#include "ui/bundles/BundleNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace Assets {
namespace {

using Json = nlohmann::json;

// Keys match exactly and by case, which is why both "Icon" and "icon" are listed. A string field
// under another key is not taken as a picture, apart from the photos.json paths in Field, which
// also changes the kind of "Icon" for two files.
const std::map<std::string, ArtKind> kPictureKeys{
    {"smallImage", ArtKind::Avatar},
    {"offerFg", ArtKind::Portrait},
    {"ForegroundImage", ArtKind::Portrait},
    {"offerBg", ArtKind::Background},
    {"BackgroundImage", ArtKind::Background},
    {"Cover", ArtKind::Background},
    {"GachaBackground", ArtKind::Background},
    {"LoadingBackground", ArtKind::Background},
    {"PromoPicture", ArtKind::Background},
    {"ExitFromEventPicture", ArtKind::Background},
    {"Icon", ArtKind::Icon},
    {"icon", ArtKind::Icon},
    {"CardImage", ArtKind::Icon},
    {"upgradedSprite", ArtKind::Icon},
    {"SeasonIcon", ArtKind::Icon},
    {"SeasonIconSmall", ArtKind::Icon},
    {"EventIcon", ArtKind::Icon},
    {"DefaultBoosterIcon", ArtKind::Icon},
    {"QuestSpendSoftIcon", ArtKind::Icon},
    {"QuestGetSoftIcon", ArtKind::Icon},
    {"GrandPrixIcon", ArtKind::Icon},
    {"CurrencyIcon", ArtKind::Currency},
    {"SoftIcon", ArtKind::Currency},
};
// Event pictures that are loaded from the default bundle rather than the event's own.
const std::vector<std::string> kDefaultBundleEventKeys{"GrandPrixIcon", "CurrencyIcon", "PromoPicture", "EventIcon",
                                                       "LoadingBackground"};

// Handed down the walk by value: a bundle, atlas or label found on an object reaches everything
// nested in it, but not its siblings or its parent.
struct Context {
    std::string file;
    std::string bundle = "base";
    std::string atlas;
    std::string label;
    bool isEvent = false;
};

// Turns "gold_chest" into "Gold chest". The cast to unsigned char is needed because toupper is
// undefined for negative char values, which UTF-8 bytes can be.
std::string Humanise(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// Cuts at the first dot after the last slash, so "Girls/anna.small.png" gives "anna". A name
// without a dot is kept whole, because substr accepts npos as a length.
std::string StemOf(const std::string& path) {
    std::string file =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    return file.substr(0, file.find('.'));
}

class Scanner {
public:
    // Holds a reference to the result, so the ContentUses must outlive the scanner. The dictionary
    // is moved in and owned.
    Scanner(ContentUses& uses, Json names) : _uses(uses), _names(std::move(names)) {}

    // Works depth first and reads an object's bundle, atlas and name before its other fields. The
    // order matters because this JSON type iterates its keys sorted: "Icon" comes before
    // "MainBundle" and would otherwise be filed under the inherited bundle.
    void Walk(const Json& value, Context context) {
        if (value.is_array()) {
            for (const auto& item : value) Walk(item, context);
            return;
        }
        // Plain values carry no key at this point, so strings inside an array yield nothing here;
        // the "Bundles" list is read separately below.
        if (!value.is_object()) return;
        // With several of these keys on one object the last in this list decides the context,
        // while each of them is registered. An invalid name also enters the context, and Usable
        // then drops the fields that depend on it.
        for (const char* key : {"bundle", "Bundle", "MainBundle"}) {
            if (auto it = value.find(key);
                it != value.end() && it->is_string() && !it->get<std::string>().empty()) {
                context.bundle = it->get<std::string>();
                Bundle(context.bundle, context.file);
            }
        }
        // Unlike the bundle, an empty string is accepted here and switches off an inherited atlas.
        for (const char* key : {"Atlas", "AtlasName"}) {
            if (auto it = value.find(key); it != value.end() && it->is_string())
                context.atlas = it->get<std::string>();
        }
        for (const char* key : {"name", "Name"}) {
            if (auto it = value.find(key); it != value.end() && it->is_string()) {
                // Names are mostly text keys: show their English text.
                const std::string name = it->get<std::string>();
                // A name found in the dictionary gives its text. Otherwise a name without an
                // underscore is shown as it stands, and one with an underscore is taken for an
                // untranslated key, which leaves the inherited label in place.
                if (auto text = _names.find(name); text != _names.end() && text->is_string()) {
                    context.label = text->get<std::string>();
                } else if (!name.empty() && name.find('_') == std::string::npos) {
                    context.label = name;
                }
            }
        }
        // Both keys must be present. The test also makes the lookup of "Bundles" below valid,
        // since operator[] on a const object requires the key to exist.
        const bool event = value.contains("Bundles") && value.contains("MainBundle");
        if (event) {
            context.isEvent = true;
            for (const auto& name : value["Bundles"]) {
                if (name.is_string()) Bundle(name.get<std::string>(), context.file);
            }
        }
        for (const auto& [key, item] : value.items()) {
            if (item.is_string()) {
                Field(key, item.get<std::string>(), context, event);
            } else if (item.is_structured()) {
                Context inner = context;
                inner.isEvent = false;
                // Nested values inherit bundle, atlas and label, but the local event flag is not
                // handed on: an "EventIcon" one level further down uses the inherited bundle, not
                // "base".
                Walk(item, inner);
            }
        }
    }

    void Sounds(const Json& value, const std::string& file) {
        if (!value.is_array()) return;
        for (const auto& entry : value) {
            if (!entry.is_object()) continue;
            SoundUse use{entry.value("Key", ""), entry.value("Bundle", ""), entry.value("Path", "")};
            if (use.key.empty() || use.path.empty()) continue;
            // Tested before the bundle is registered, so a bad entry gives a single warning and a
            // bad path does not bring in its bundle.
            if (!Services::IsValidBundleName(use.bundle) || !Services::IsValidAssetPath(use.path)) {
                Warn(file + ": sound '" + use.key + "' has an invalid bundle or path; skipped");
                continue;
            }
            // Must come before the push, which moves the strings out of the entry.
            Bundle(use.bundle, file);
            _uses.sounds.push_back(std::move(use));
        }
    }

private:
    void Warn(std::string text) { _uses.warnings.push_back(std::move(text)); }

    // Keeps the names unique and in the order they are first met. An invalid name is reported at
    // each place that uses it.
    void Bundle(const std::string& name, const std::string& file) {
        if (!Services::IsValidBundleName(name)) {
            Warn(file + ": bundle name '" + name + "' is not valid; skipped");
            return;
        }
        if (std::find(_uses.bundles.begin(), _uses.bundles.end(), name) == _uses.bundles.end()) {
            _uses.bundles.push_back(name);
        }
    }

    // An empty path means the field is unset, so it is passed over without a warning.
    bool Usable(const Context& context, const std::string& path) {
        if (path.empty()) return false;
        if (!Services::IsValidBundleName(context.bundle)) return false;  // warned when the bundle was seen
        if (!Services::IsValidAssetPath(path)) {
            Warn(context.file + ": asset path '" + path + "' is not valid; skipped");
            return false;
        }
        return true;
    }

    void Field(const std::string& key, const std::string& path, const Context& context, bool event) {
        // The nearest name above the field serves as the label, and the file's stem stands in when
        // there is none.
        const std::string label = context.label.empty() ? Humanise(StemOf(path)) : context.label;
        if (key == "prefab" || key == "Prefab" || key == "CoverPrefab") {
            if (!Usable(context, path)) return;
            // Only the spelling of the key tells the templates apart: "prefab" is a girl, "Prefab"
            // a trend and "CoverPrefab" an event cover.
            const auto kind = key == "prefab"   ? TemplateUse::Kind::Girl
                              : key == "Prefab" ? TemplateUse::Kind::Trend
                                                : TemplateUse::Kind::Cover;
            _uses.templates.push_back({kind, context.bundle, path, label});
            return;
        }
        ArtKind kind;
        // These two keys count as pictures in photos.json alone; elsewhere they are missing from
        // the table and are ignored.
        if (context.file == "photos.json" && (key == "Path" || key == "ThumbnailPath")) {
            kind = key == "Path" ? ArtKind::Photo : ArtKind::Avatar;
        } else if (auto it = kPictureKeys.find(key); it != kPictureKeys.end()) {
            kind = it->second;
            if (context.file == "chests.json" && key == "Icon") kind = ArtKind::Chest;
            if (context.file == "chatThreads.json" && key == "Icon") kind = ArtKind::Avatar;
        } else {
            // Leaving before Usable matters: ordinary text fields also arrive here and would
            // otherwise be reported as invalid asset paths.
            return;
        }
        if (!Usable(context, path)) return;
        std::string bundle = context.bundle;
        // Applies only to fields directly on the event object. Usable has already tested the
        // event's own bundle, so these pictures are dropped too when that name is invalid.
        if (event && std::find(kDefaultBundleEventKeys.begin(), kDefaultBundleEventKeys.end(), key) !=
                         kDefaultBundleEventKeys.end()) {
            bundle = "base";
        }
        std::string shown = label;
        // Icons are labelled by their own file, so several icons of one object differ:
        // "UI/soft_coin.png" shows "Soft coin" whatever the object is called.
        if (kind == ArtKind::Currency || kind == ArtKind::Icon) shown = Humanise(StemOf(path));
        _uses.pictures.push_back({bundle, path, "", kind, shown});
        // A picture with an atlas is recorded twice, once loose and once as a sprite, so it can be
        // loaded either way. With an invalid atlas name only the loose entry remains.
        if (!context.atlas.empty() && Services::IsValidAssetPath(context.atlas)) {
            _uses.pictures.push_back({bundle, path, context.atlas, kind, shown});
        }
    }

    ContentUses& _uses;
    Json _names;  // the English dictionary, for the labels
};

}  // namespace

ContentUses ScanContent(const std::filesystem::path& folder) {
    ContentUses uses;
    Json names = Json::object();
    if (std::ifstream in(folder / "English.json", std::ios::binary); in) {
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, bad input gives a discarded value, which is not an object either,
        // so the next test covers both cases. Labels then fall back to plain names and file stems.
        names = Json::parse(text.str(), nullptr, false);
        if (!names.is_object()) names = Json::object();
    }
    Scanner scanner(uses, std::move(names));
    // The order has an effect: the packer keeps the first picture under a key, so when two files
    // name the same path in one bundle, the earlier file sets its kind and label.
    const std::vector<std::string> files{
        "seasons.json",   "girls.json",        "trends.json",        "quests.json",      "store.json",
        "chests.json",    "conditions.json",   "specialOffers.json", "chatThreads.json", "photos.json",
        "chatItems.json", "chatSettings.json", "tutorial.json",      "events.json"};
    for (const auto& name : files) {
        std::ifstream in(folder / name, std::ios::binary);
        if (!in) continue;
        std::stringstream text;
        text << in.rdbuf();
        const Json json = Json::parse(text.str(), nullptr, false);
        if (json.is_discarded()) {
            uses.warnings.push_back(name + ": not valid JSON; skipped");
            continue;
        }
        Context context;
        // Each file starts from a fresh context in bundle "base". The file name is used in
        // warnings and also selects the special cases in Field.
        context.file = name;
        scanner.Walk(json, context);
    }
    std::ifstream sounds(folder / "sounds.json", std::ios::binary);
    if (sounds) {
        std::stringstream text;
        text << sounds.rdbuf();
        const Json json = Json::parse(text.str(), nullptr, false);
        if (!json.is_discarded()) scanner.Sounds(json, "sounds.json");
    }
    return uses;
}

}  // namespace Assets
