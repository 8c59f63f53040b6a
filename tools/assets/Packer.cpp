// Bundle contents: pictures, atlases, templates, skeletons, sounds, the manifest and the app's resources.
#include "Packer.h"

#include "Synth.h"
#include "ui/bundles/BundleLists.h"
#include "ui/bundles/BundleNames.h"
#include "ui/bundles/Sha256.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <tuple>

namespace Assets {
namespace {

using Services::AssetType;
using Services::BundleWriter;
using OrderedJson = nlohmann::ordered_json;

// Builds the full key under which an asset is stored: "UI/Icons/hard" becomes
// "Assets/Bundles/UI/Icons/hard". Skeletons get their keys here too.
std::string Picture(const std::string& path) {
    return "Assets/Bundles/" + path;
}

// Drops the folders and everything from the first dot: "UI/Icons/time_skip.png" gives "time_skip".
std::string StemOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return file.substr(0, file.find('.'));
}

// Gathers the contents of all bundles before any is built. Its add methods keep the first asset
// under a key and ignore later ones, so the order of calls in Pack decides which one wins. Sprites
// are only noted at first, and PackAtlases has to run after the last of them and before the
// bundles are built.
class Builder {
public:
    Builder(TextRenderer& text) : _text(text) {}

    // Creates the writer on first use, so merely asking for a name is enough to make that bundle
    // exist. The reference stays valid when more bundles are added, because std::map does not move
    // its elements.
    BundleWriter& Bundle(const std::string& name) {
        auto it = _bundles.find(name);
        if (it == _bundles.end()) it = _bundles.emplace(name, BundleWriter(name)).first;
        return it->second;
    }

    // Kind, label and seed together identify a picture, so one that several bundles need is drawn
    // and encoded once. The returned reference points into the cache and lives as long as the
    // builder.
    const std::string& Png(ArtKind kind, const std::string& label, const std::string& seed) {
        const std::string key = std::to_string(static_cast<int>(kind)) + "|" + label + "|" + seed;
        auto it = _pngs.find(key);
        if (it != _pngs.end()) return it->second;
        Canvas canvas = DrawArt(kind, label, seed, _text);
        // The contact sheet shows a few pictures of every kind.
        if (++_previewKinds[static_cast<int>(kind)] <= 4) _previews.push_back(canvas);
        return _pngs.emplace(key, EncodePng(canvas)).first->second;
    }

    void AddPicture(const std::string& bundle, const std::string& key, ArtKind kind, const std::string& label,
                    const std::string& seed) {
        BundleWriter& writer = Bundle(bundle);
        // Tested before Png is called, so a repeated key costs no drawing.
        if (writer.Has(key)) return;
        writer.Add(key, AssetType::Picture, Png(kind, label, seed));
    }

    void AddAtlasSprite(const PictureUse& use) {
        // Creates the atlas entry when its first sprite arrives.
        auto& sprites = _atlases[{use.bundle, use.atlas}];
        // Folders are dropped, so "A/coin.png" and "B/coin.png" are the same sprite within one
        // atlas.
        const std::string name = StemOf(use.path);
        for (const auto& sprite : sprites) {
            if (sprite.name == name) return;  // the first picture of a name wins
        }
        sprites.push_back({name, use.kind, use.label, use.path});
    }

    // The ordered JSON type writes keys in the order they were set, which keeps the bytes equal
    // from run to run for equal input.
    void AddJson(const std::string& bundle, const std::string& key, AssetType type, const OrderedJson& json) {
        BundleWriter& writer = Bundle(bundle);
        if (!writer.Has(key)) writer.Add(key, type, json.dump(1, '\t'));
    }

    // Needs two passes: the first draws the sprites and finds their places, the second copies
    // them, because the sheet's height is known only when the last shelf is filled.
    void PackAtlases() {
        for (const auto& [where, sprites] : _atlases) {
            const auto& [bundle, atlas] = where;
            // Shelf packing in a sheet 1024 pixels wide.
            constexpr int kSheetWidth = 1024;
            // x and y are the next free corner, and shelf is the tallest sprite of the current row
            // so far.
            int x = 0, y = 0, shelf = 0;
            std::vector<std::tuple<int, int, Canvas>> placed;
            for (const auto& sprite : sprites) {
                Canvas canvas = DrawArt(sprite.kind, sprite.label, sprite.seed, _text);
                // Starts a new row when the sprite would cross the right edge. With sprites 256
                // wide, x runs 0, 258, 516, 774; the fourth would end at 1030, so it moves to x 0,
                // below the tallest of the first three plus 2 pixels.
                if (x + canvas.Width() > kSheetWidth) {
                    x = 0;
                    y += shelf + 2;
                    shelf = 0;
                }
                placed.emplace_back(x, y, std::move(canvas));
                // The canvas has just been moved into the list, so its size must be read from
                // there and not from the local variable.
                const Canvas& c = std::get<2>(placed.back());
                // The gap of 2 pixels keeps neighbouring sprites from touching.
                x += c.Width() + 2;
                shelf = std::max(shelf, c.Height());
            }
            Canvas sheet(kSheetWidth, std::max(1, y + shelf));
            OrderedJson json;
            const std::string texture = "Atlases/" + atlas + ".png";
            json["texture"] = texture;
            json["sprites"] = OrderedJson::array();
            // Both lists were filled in the same order, so one index finds a sprite and its place.
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                const auto& [px, py, canvas] = placed[i];
                sheet.Blit(canvas, px, py);
                json["sprites"].push_back({{"name", sprites[i].name},
                                           {"x", px},
                                           {"y", py},
                                           {"width", canvas.Width()},
                                           {"height", canvas.Height()},
                                           {"pivotX", 0.5},
                                           {"pivotY", 0.5}});
            }
            BundleWriter& writer = Bundle(bundle);
            // Sheet and description go into the same bundle. The description is stored under the
            // bare atlas name and points to the sheet by its texture key.
            if (!writer.Has(texture)) writer.Add(texture, AssetType::Picture, EncodePng(sheet));
            if (!writer.Has(atlas)) writer.Add(atlas, AssetType::SpriteAtlas, json.dump(1, '\t'));
        }
    }

    std::map<std::string, BundleWriter>& Bundles() { return _bundles; }
    std::vector<Canvas>& Previews() { return _previews; }

private:
    // What is needed to draw the sprite later; the seed is the path the content gave.
    struct AtlasSprite {
        std::string name;
        ArtKind kind;
        std::string label;
        std::string seed;
    };

    TextRenderer& _text;
    std::map<std::string, BundleWriter> _bundles;
    std::map<std::string, std::string> _pngs;
    // Keyed by bundle and atlas name, so the same atlas name in two bundles gives two separate
    // sheets.
    std::map<std::pair<std::string, std::string>, std::vector<AtlasSprite>> _atlases;
    std::map<int, int> _previewKinds;  // pictures kept per kind
    std::vector<Canvas> _previews;
};

// The skeleton stand-in's data for a girl: the animations her view template names.
OrderedJson GirlSkeleton() {
    OrderedJson animations;
    // These names must agree with the animation lists that Pack writes into the "GirlView"
    // parameters; a name changed on one side only would refer to an animation the skeleton lacks.
    const std::vector<std::pair<const char*, double>> list{
        {"idle_1", 2.4},      {"idle_2", 3.0}, {"idle_small", 2.4}, {"money", 0.9},
        {"money_small", 0.9}, {"auto_1", 1.6}, {"auto_small", 1.6}, {"ui_idle", 2.8}};
    for (const auto& [name, duration] : list) animations[name] = {{"duration", duration}};
    return {{"width", 360}, {"height", 480}, {"animations", animations}};
}

// Returns the file's own text and parses it only as a check. A missing or malformed file becomes
// "{}", so the entry in the app's resources still exists and still holds a JSON object.
std::string ReadDictionary(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "warning: " << file << " is missing; its built-in dictionary is empty\n";
        return "{}";
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        std::cerr << "warning: " << file << " is not a JSON object; its built-in dictionary is empty\n";
        return "{}";
    }
    return text.str();
}

}  // namespace

const std::vector<std::pair<std::string, ArtKind>>& BaseUiPictures() {
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static const std::vector<std::pair<std::string, ArtKind>> kPictures{
        {"UI/Icons/dollars", ArtKind::Currency},
        {"UI/Icons/martini", ArtKind::Currency},
        {"UI/Icons/hard", ArtKind::Currency},
        {"UI/Icons/energy", ArtKind::Currency},
        {"UI/Icons/booster", ArtKind::Icon},
        {"UI/Icons/time_skip", ArtKind::Icon},
        {"UI/Icons/memory_slots", ArtKind::Icon},
        {"UI/Chests/default", ArtKind::Chest},
        {"UI/Backgrounds/loading", ArtKind::Background},
        {"UI/Backgrounds/main", ArtKind::Background},
        {"UI/Backgrounds/popup", ArtKind::Background},
    };
    return kPictures;
}

PackOutput Pack(const ContentUses& uses, const std::filesystem::path& contentFolder, TextRenderer& text) {
    Builder builder(text);
    // Opens every listed bundle up front, so one that receives no asset is still written and
    // appears in the manifest.
    for (const auto* list :
         {&Services::BundleLists::kStreaming, &Services::BundleLists::kBackground, &uses.bundles}) {
        for (const auto& name : *list) builder.Bundle(name);
    }

    // Runs before the content's pictures, so on an equal key in "base" the fixed picture stays.
    // The path serves as the seed and its stem as the label.
    for (const auto& [path, kind] : BaseUiPictures()) {
        builder.AddPicture("base", Picture(path), kind, StemOf(path), path);
    }
    for (const auto& use : uses.pictures) {
        // A girl looks the same in every picture of her: her pictures take their colours from her name.
        const bool person = use.kind == ArtKind::Portrait || use.kind == ArtKind::Avatar;
        if (use.atlas.empty()) {
            builder.AddPicture(use.bundle, Picture(use.path), use.kind, use.label,
                               person ? use.label : use.path);
        } else {
            builder.AddAtlasSprite(use);
        }
    }
    // Must wait until the loop above has noted every sprite, since each atlas is laid out and
    // added once.
    builder.PackAtlases();

    for (const auto& use : uses.templates) {
        const std::string key = Services::BundleAssetKey(AssetType::ViewTemplate, use.path);
        OrderedJson params;
        std::string factory;
        // Each case sets the factory and its parameters and adds the assets those parameters name.
        // The suffixes must match in both places: for "Girls/Anna" the parameter says
        // "Girls/Anna_skeleton", and the asset is stored under that path with the
        // "Assets/Bundles/" prefix.
        switch (use.kind) {
            case TemplateUse::Kind::Girl:
                factory = "GirlView";
                params = {{"bundle", use.bundle},
                          {"skeleton", use.path + "_skeleton"},
                          {"picture", use.path + "_figure"},
                          {"interfaceIdle", "ui_idle"},
                          {"idle", "idle_1,idle_2"},
                          {"idleSmall", "idle_small"},
                          {"getMoney", "money,idle_1"},
                          {"getMoneySmall", "money_small,idle_small"},
                          {"automated", "auto_1[2],idle_1"},
                          {"automatedSmall", "auto_small"}};
                builder.AddJson(use.bundle, Picture(use.path + "_skeleton"), AssetType::Skeleton,
                                GirlSkeleton());
                // Seeded with the label, as her portraits and avatars are, so the figure shares
                // their colours. The trend and cover pictures below are seeded with the path
                // instead.
                builder.AddPicture(use.bundle, Picture(use.path + "_figure"), ArtKind::Portrait, use.label,
                                   use.label);
                break;
            case TemplateUse::Kind::Trend:
                factory = "TrendView";
                params = {{"bundle", use.bundle}, {"background", use.path + "_background"}, {"label", use.label}};
                builder.AddPicture(use.bundle, Picture(use.path + "_background"), ArtKind::Background,
                                   use.label, use.path);
                break;
            case TemplateUse::Kind::Cover:
                factory = "EventCover";
                params = {{"bundle", use.bundle}, {"picture", use.path + "_picture"}, {"label", use.label}};
                builder.AddPicture(use.bundle, Picture(use.path + "_picture"), ArtKind::Background, use.label,
                                   use.path);
                break;
        }
        // Content may name the same template more than once; the first description is kept, with
        // the label it had there.
        builder.AddJson(use.bundle, key, AssetType::ViewTemplate, {{"factory", factory}, {"params", params}});
    }

    // Every sound the game plays, in the "sounds" bundle, plus whatever "sounds.json" points at.
    std::vector<std::string> soundNames = EffectNames();
    soundNames.insert(soundNames.end(), MusicNames().begin(), MusicNames().end());
    std::map<std::string, std::string> wavs;
    // Each sound is synthesised once, and the bytes serve the "sounds" bundle, the content's own
    // entries and the app's resources.
    for (const auto& name : soundNames) wavs[name] = SynthesiseWav(name);
    for (const auto& name : soundNames) {
        BundleWriter& sounds = builder.Bundle("sounds");
        const std::string key = "Sounds/" + name + ".wav";
        if (!sounds.Has(key)) sounds.Add(key, AssetType::AudioClip, wavs[name]);
    }
    for (const auto& use : uses.sounds) {
        BundleWriter& writer = builder.Bundle(use.bundle);
        // Two entries may point at one path; the first fills it.
        if (writer.Has(use.path)) continue;
        // A key that matches a generated sound reuses its bytes, and another key is synthesised
        // from its own name.
        auto it = wavs.find(use.key);
        writer.Add(use.path, AssetType::AudioClip, it != wavs.end() ? it->second : SynthesiseWav(use.key));
    }

    PackOutput out;
    for (auto& [name, writer] : builder.Bundles()) {
        // The platform bundle is made separately below, so a bundle of that name from the lists or
        // the content must not be built here and take its place.
        if (name == Services::BundleLists::kPlatform) continue;
        std::string file = writer.Build();
        // The hash must be taken before the next line moves the bytes away.
        out.manifest.Set(name, Services::Sha256Hex(file));
        out.bundles.emplace(name, std::move(file));
    }
    // Comes last because it carries the hashes of all the other bundles. It has no entry in the
    // manifest itself, since its bytes depend on that manifest.
    BundleWriter platform{std::string(Services::BundleLists::kPlatform)};
    platform.Add(std::string(Services::BundleLists::kManifestAsset), AssetType::Manifest,
                 out.manifest.Dump());
    out.bundles.emplace(std::string(Services::BundleLists::kPlatform), platform.Build());

    // Returned apart from the bundles, so it gets no manifest entry and main writes it to a folder
    // of its own.
    BundleWriter app("app");
    app.Add("Locales/English", AssetType::Text, ReadDictionary(contentFolder / "English.json"));
    app.Add("Locales/Russian", AssetType::Text, ReadDictionary(contentFolder / "Russian.json"));
    // The keys here have no ".wav" ending, unlike those in the "sounds" bundle.
    for (const auto& name : soundNames) app.Add("Sounds/" + name, AssetType::AudioClip, wavs[name]);
    out.appResources = app.Build();
    // The builder is no longer needed, so the canvases are moved rather than copied.
    out.previews = std::move(builder.Previews());
    return out;
}

}  // namespace Assets
