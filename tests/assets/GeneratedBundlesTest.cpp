// Whole-output checks of the generated bundles: every bundle the game loads exists and matches the manifest,
// and every picture, template and sound the content names is found where the game looks for it.
#include "ContentScan.h"
#include "Synth.h"

#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Scene.h"
#include "ui/bundles/BundleLists.h"
#include "ui/bundles/BundlesManager.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/bundles/Sha256.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/resources/AppResources.h"

#include <gtest/gtest.h>

namespace {

// Checks the built assets as a whole, reading them from the build folder and comparing them with
// the content in the source folder. The bundle tests start from the manifest packed in the
// platform bundle: one compares names and file hashes, the other puts the bundles into a manager's
// cache and loads what the content scan found. The remaining tests open the packed app resources
// and check their dictionaries and sounds. The asset build must have run before these tests, since
// they generate no bundles themselves.
const std::filesystem::path kAssets = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "assets";
const std::filesystem::path kContent = std::filesystem::path(TRENDSETTERS_SOURCE_DIR) / "content";
const std::filesystem::path kBundles = kAssets / "bundles" / "android" / "0.1.0";

// Throws instead of returning an empty text, so an absent file fails the test with its path rather
// than with a confusing parse or hash error later.
std::string ReadFile(const std::filesystem::path& file) {
    auto text = Engine::Files::ReadText(file);
    if (!text) throw std::runtime_error("missing " + file.string());
    return *text;
}

// The manifest is itself an asset, inside the bundle file "android" that lies in the folder of the
// same name. Both steps throw on a missing piece, so callers get a parsed manifest or no result.
Services::BundleManifest PlatformManifest() {
    const auto platform = Services::BundleFile::Parse(ReadFile(kBundles / "android"));
    const auto* entry = platform.Find(Services::BundleLists::kManifestAsset);
    if (!entry) throw std::runtime_error("the platform bundle has no manifest");
    return Services::BundleManifest::Parse(platform.Bytes(*entry));
}

// Turns any request into a test failure. The completion isn't called, so a caller that waits for
// an answer gets none.
class NoHttp final : public Engine::IHttpClient {
public:
    void Send(Engine::HttpRequest, Completion) override { ADD_FAILURE() << "no request expected"; }
};

TEST(GeneratedBundles, EveryBundleTheGameLoadsIsListedWithItsFileHash) {
    const auto manifest = PlatformManifest();
    // The names come from three sources: the streaming list, the background list and the bundles
    // named by the content. A name found in more than one is simply checked again.
    std::vector<std::string> names = Services::BundleLists::kStreaming;
    names.insert(names.end(), Services::BundleLists::kBackground.begin(),
                 Services::BundleLists::kBackground.end());
    const auto uses = Assets::ScanContent(kContent);
    names.insert(names.end(), uses.bundles.begin(), uses.bundles.end());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const std::string* hash = manifest.Hash(name);
        // Fatal, because the hash is dereferenced below; the other checks let the loop go on to
        // report further mismatches.
        ASSERT_NE(hash, nullptr);
        const std::string bytes = ReadFile(kBundles / name);
        // The hash covers the raw file bytes, while the name is read from inside the parsed file.
        // A bundle saved under the wrong file name fails the second check even if its hash is
        // right.
        EXPECT_EQ(Services::Sha256Hex(bytes), *hash);
        EXPECT_EQ(Services::BundleFile::Parse(bytes).Name(), name);
    }
    // The loose manifest.json must equal the manifest packed in the platform bundle; updating just
    // one of them fails here.
    EXPECT_EQ(Services::BundleManifest::Parse(ReadFile(kAssets / "manifest.json")), manifest);
    // The streamed message is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(uses.warnings.empty()) << uses.warnings.front();
}

TEST(GeneratedBundles, EverythingTheContentNamesIsFoundWhereTheGameLooks) {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Scene scene(scheduler);
    Services::BundleCache cache(std::filesystem::temp_directory_path() / "ts-assets-unused");
    NoHttp http;
    Services::BundlesManager manager(scheduler, http, cache,
                                     Services::AssetDecoder(scene.textures(), scene.audio()),
                                     {"http://unused/{0}/{1}", "0.1.0", {}});
    const auto manifest = PlatformManifest();
    // Caches the bundles listed in the manifest before the first load, so that lookups are
    // answered from memory and NoHttp stays silent.
    for (const auto& [name, hash] : manifest.Entries()) {
        manager.CacheBundle(
            std::make_shared<Services::AssetBundle>(Services::BundleFile::Parse(ReadFile(kBundles / name)),
                                                    Services::AssetDecoder(scene.textures(), scene.audio())));
    }
    Services::BundlesManager::SharedInstance = &manager;

    const auto uses = Assets::ScanContent(kContent);
    // An empty scan would make the loops below pass without checking anything.
    ASSERT_FALSE(uses.pictures.empty());
    // Capturing starts after the setup, so the final check concerns the log lines of the lookups
    // alone.
    Engine::LogCapture log;
    for (const auto& use : uses.pictures) {
        SCOPED_TRACE(use.bundle + " " + use.path + " " + use.atlas);
        // An empty atlas name in the scan means no atlas, which Load takes as nullopt rather than
        // as an empty name.
        const Engine::Sprite* sprite = Services::ResourcesManager::Load<Engine::Sprite>(
            use.path, use.bundle,
            use.atlas.empty() ? std::nullopt : std::optional<std::string_view>(use.atlas));
        EXPECT_NE(sprite, nullptr);
    }
    for (const auto& use : uses.templates) {
        SCOPED_TRACE(use.bundle + " " + use.path);
        auto view = Services::ResourcesManager::Load<Services::ViewTemplateAsset>(use.path, use.bundle);
        ASSERT_NE(view, nullptr);
        // These templates name further assets in their parameters: a skeleton, five lists of
        // animations and a picture. Each has to be found too, in the template's own bundle.
        if (view->factory == "GirlView") {
            auto skeleton = Services::ResourcesManager::Load<Engine::SkeletonData>(
                view->params["skeleton"].get<std::string>(), use.bundle);
            ASSERT_NE(skeleton, nullptr);
            for (const char* list : {"idle", "idleSmall", "getMoney", "automated", "interfaceIdle"}) {
                std::string names = view->params[list].get<std::string>();
                // Splits at commas and cuts each entry at its first '['. For "walk[2],run" the
                // first comma is at 7, giving "walk"; the next start is 8, no comma follows, so
                // the end is the size, 11, giving "run"; start becomes 12 and the loop stops. The
                // <= also looks up an empty name for an empty list or after a trailing comma,
                // which then has to exist in the skeleton.
                for (std::size_t start = 0; start <= names.size();) {
                    std::size_t end = std::min(names.find(',', start), names.size());
                    std::string animation = names.substr(start, end - start);
                    animation = animation.substr(0, animation.find('['));
                    EXPECT_NE(skeleton->FindAnimation(animation), nullptr) << animation;
                    start = end + 1;
                }
            }
            EXPECT_NE(Services::ResourcesManager::Load<Engine::Sprite>(
                          view->params["picture"].get<std::string>(), use.bundle),
                      nullptr);
        }
    }
    for (const auto& use : uses.sounds) {
        SCOPED_TRACE(use.key);
        EXPECT_NE(Services::ResourcesManager::Load<Engine::AudioClip>(use.path, use.bundle), nullptr);
    }
    // Goes beyond the sounds the content names: the effect and music names known to the generator
    // must also be in the "sounds" bundle, under "Sounds/" and with ".wav".
    std::vector<std::string> soundNames = Assets::EffectNames();
    soundNames.insert(soundNames.end(), Assets::MusicNames().begin(), Assets::MusicNames().end());
    for (const auto& name : soundNames) {
        EXPECT_NE(manager.GetAsset<Engine::AudioClip>("sounds", "Sounds/" + name + ".wav"), nullptr) << name;
    }
    // A lookup can succeed and still log a complaint, so a silent log is required as well.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    Services::BundlesManager::SharedInstance = nullptr;
}

// Takes the resources through the steps a user of them would need: load by name, parse or decode,
// then check the result. The fatal checks guard the optionals that are dereferenced right after
// them.
TEST(GeneratedBundles, AppResourcesHoldBothDictionariesAndEverySound) {
    const auto resources = Services::PackedAppResources::Open(kAssets / "app" / "app.bundle");
    for (const char* name : {"Locales/English", "Locales/Russian"}) {
        SCOPED_TRACE(name);
        auto text = resources->LoadText(name);
        ASSERT_TRUE(text.has_value());
        auto dictionary = Services::LocalizationManager::ParseDictionary(*text);
        ASSERT_TRUE(dictionary.has_value());
        EXPECT_FALSE(dictionary->empty());
    }
    Engine::SilentAudioBackend audio;
    std::vector<std::string> names = Assets::EffectNames();
    names.insert(names.end(), Assets::MusicNames().begin(), Assets::MusicNames().end());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto bytes = resources->LoadAudio(name);
        ASSERT_TRUE(bytes.has_value());
        const std::vector<uint8_t> data(bytes->begin(), bytes->end());
        auto clip = audio.LoadClip(name, data);
        EXPECT_GT(clip->length, 0.05f);
        // Music is long enough to count as music for Stop (over 3 s); effects are short.
        if (name == "music_theme_1" || name == "ambient") {
            EXPECT_GT(clip->length, 8.0f);
        } else {
            EXPECT_LT(clip->length, 3.0f);
        }
        // Byte equality with a fresh synthesis also catches a packed sound left over from before a
        // change to the generator.
        EXPECT_EQ(*bytes, Assets::SynthesiseWav(name));  // the generator is deterministic
    }
}

TEST(GeneratedBundles, BuiltInDictionariesServeTheLocalisationService) {
    const auto resources = Services::PackedAppResources::Open(kAssets / "app" / "app.bundle");
    Services::LocalizationManager texts(*resources, nullptr);
    const auto english = Services::LocalizationManager::ParseDictionary(ReadFile(kContent / "English.json"));
    // Guards the begin() below, which must not be dereferenced on an empty dictionary.
    ASSERT_TRUE(english && !english->empty());
    const auto& [key, value] = *english->begin();
    // Read before the language is changed, so the value comes from the starting language. The
    // expected text is from the source English.json, so this ties the packed dictionary to its
    // source through one entry.
    EXPECT_EQ(texts.Get(key), value);
    texts.ChangeCurrentLanguage(Services::LocalizationManager::Language::Russian);
    EXPECT_EQ(texts.GetCurrentLanguage(), Services::LocalizationManager::Language::Russian);
}

}  // namespace
