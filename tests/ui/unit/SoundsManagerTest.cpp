// The sound service on the silent backend: toggles, kept sources, music fades, stop rules, clip cache.
#include "ui/sound/SoundsManager.h"

#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include "BundleFixture.h"

namespace Services {
namespace {

// Plays short silent clips on a simulated clock and checks the sources the service creates, keeps,
// mutes, fades and removes. The three configured clips differ in length on purpose of the tests:
// 0.2 s ends quickly, 2 s is below the stop limit and 16 s is above it. The on/off switches are
// static and live in a settings file in the temporary folder, while sources and cached clips
// belong to the service instance. Tests advance the scheduler to let clips end and fades progress,
// then look at the same source pointers again.
class SoundsManagerTest : public ::testing::Test, public TestSupport::BundleFixture {
protected:
    SoundsManagerTest() : settings(folder.Path() / "settings.json") {
        SoundsManager::UseSettings(&settings);
        sounds = &scene.CreateNode("Sounds").AddComponent<SoundsManager>();
        sounds->Init({{"button_press", Engine::MakeSilentClip("button_press", 0.2f)},
                      {"music_theme_1", Engine::MakeSilentClip("music_theme_1", 16.0f)},
                      {"jingle", Engine::MakeSilentClip("jingle", 2.0f)}});
    }
    // The service holds a static pointer to this fixture's settings, so it is cleared before they
    // are destroyed.
    ~SoundsManagerTest() override { SoundsManager::UseSettings(nullptr); }

    Engine::Settings settings;
    SoundsManager* sounds = nullptr;
};

TEST_F(SoundsManagerTest, TogglesAreStoredAsOneAndZero) {
    EXPECT_TRUE(SoundsManager::IsMusic());  // on before anything is stored
    SoundsManager::SetIsMusic(false);
    SoundsManager::SetIsSfx(true);
    EXPECT_EQ(settings.GetInt("is_music", -1), 0);
    EXPECT_EQ(settings.GetInt("is_sfx", -1), 1);
    EXPECT_FALSE(SoundsManager::IsMusic());
    // A second Settings object reads the file anew, which proves that the value was written out
    // and isn't just held in memory.
    EXPECT_EQ(Engine::Settings(settings.File()).GetInt("is_music", -1), 0);  // saved to the file
}

TEST_F(SoundsManagerTest, EffectsPlayMutedWhileSwitchedOffAndUnmuteTogether) {
    SoundsManager::SetIsSfx(false);
    // The last argument asks for a kept source, the one before it for looping. One of each is used
    // because the service must find both kinds when the switch changes.
    Engine::AudioSource* kept = sounds->PlayFX("button_press", false, true);
    Engine::AudioSource* looping = sounds->PlayFX("jingle", true, false);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(looping, nullptr);
    EXPECT_TRUE(kept->isPlaying());
    EXPECT_TRUE(kept->mute());
    EXPECT_TRUE(looping->mute());
    SoundsManager::SetIsSfx(true);
    // SetIsSfx is static and takes no service, so the instance is told separately to bring its
    // existing sources into line with the switch.
    sounds->OnMuteSFX();
    EXPECT_FALSE(kept->mute());
    EXPECT_FALSE(looping->mute());
}

TEST_F(SoundsManagerTest, KeptEffectIsMadeOnceAndRestarted) {
    Engine::AudioSource* first = sounds->PlayFX("button_press", false, true);
    // Stops halfway through the 0.2 s clip, so a time of 0 afterwards can come only from a
    // restart.
    scheduler.RunFor(0.1);
    Engine::AudioSource* second = sounds->PlayFX("button_press", false, true);
    EXPECT_EQ(first, second);
    EXPECT_EQ(sounds->KeptEffects().size(), 1u);
    EXPECT_NEAR(second->time(), 0.0f, 1e-3);
    scheduler.RunFor(1.0);
    EXPECT_EQ(sounds->KeptEffects().size(), 1u);  // kept sources outlive their clip
}

TEST_F(SoundsManagerTest, TemporaryEffectDisappearsAfterItsClip) {
    Engine::AudioSource* source = sounds->PlayFX("button_press");
    ASSERT_NE(source, nullptr);
    EXPECT_NE(sounds->node().FindChild("Audio: button_press"), nullptr);
    // 0.3 s is past the end of the 0.2 s clip, so both the child node and the list entry must be
    // gone.
    scheduler.RunFor(0.3);
    EXPECT_EQ(sounds->node().FindChild("Audio: button_press"), nullptr);
    EXPECT_TRUE(sounds->TemporaryEffects().empty());
}

TEST_F(SoundsManagerTest, MusicFadesInAndRestartsOnTheSameSource) {
    Engine::AudioSource* music = sounds->PlayMusic("music_theme_1", true);
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    scheduler.RunFor(0.5, 0.05);
    // The fade climbs to 0.5 in about one second, so half a second gives 0.25. The tolerance of
    // 0.03 leaves room for one 0.05 s step, worth 0.025.
    EXPECT_NEAR(music->volume(), 0.25f, 0.03f);
    scheduler.RunFor(0.6, 0.05);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    // Asking for music that is already playing reuses its source and starts the fade again from 0
    // instead of adding a second source.
    Engine::AudioSource* again = sounds->PlayMusic("music_theme_1", true);
    EXPECT_EQ(again, music);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    scheduler.RunFor(1.1, 0.05);
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    EXPECT_EQ(sounds->MusicSources().size(), 1u);
}

TEST_F(SoundsManagerTest, StopActsOnlyOnMusicLongerThanThreeSeconds) {
    Engine::AudioSource* theme = sounds->PlayMusic("music_theme_1", true);
    Engine::AudioSource* jingle = sounds->PlayMusic("jingle", true);
    Engine::AudioSource* effect = sounds->PlayFX("button_press", true, true);
    // Three calls that must change nothing: music of 2 s, an effect, and a name without a source.
    // The 16 s theme below is the one that stops.
    sounds->Stop("jingle");
    sounds->Stop("button_press");
    sounds->Stop("never_played");
    EXPECT_TRUE(jingle->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
    sounds->Stop("music_theme_1");
    EXPECT_FALSE(theme->isPlaying());
}

TEST_F(SoundsManagerTest, AppSoundsWinOverConfiguredOnesAndBundleClipsAreCached) {
    Publish({});
    auto manager = NewManager();
    BundleWriter bundle("sounds");
    bundle.Add("Sounds/coin.wav", AssetType::AudioClip, TestSupport::SilentWav(0.4));
    bundle.Add("Sounds/other.wav", AssetType::AudioClip, TestSupport::SilentWav(1.0));
    manager->CacheBundle(std::make_shared<AssetBundle>(BundleFile::Parse(bundle.Build()),
                                                       AssetDecoder(scene.textures(), scene.audio())));
    // The service reaches bundles through this shared pointer, so it is set before any bundle clip
    // is asked for.
    BundlesManager::SharedInstance = manager.get();

    // Each row gives a sound name, the path in the bundle and the bundle's name. The second
    // clashes with a clip passed to Init, and the third names a path the bundle doesn't contain.
    sounds->InitWithConfigs(std::vector<Data::SoundData>{{"coin", "Sounds/coin.wav", "sounds"},
                                                         {"button_press", "Sounds/other.wav", "sounds"},
                                                         {"missing", "Sounds/none.wav", "sounds"}});
    // The lengths tell the clips apart: 0.2 s from Init, 1.0 s from the bundle.
    EXPECT_FLOAT_EQ(sounds->GetClip("button_press")->length, 0.2f);  // the app's clip, not the bundle's
    EXPECT_FALSE(sounds->IsCached("button_press"));                  // GetClip does not cache the app's clips
    sounds->PlayFX("button_press");
    EXPECT_TRUE(sounds->IsCached("button_press"));
    Engine::AudioSource* coin = sounds->PlayFX("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_NEAR(coin->clip->length, 0.4f, 1e-3);
    EXPECT_TRUE(sounds->IsCached("coin"));
    // A configured sound whose clip can't be found gives null rather than a silent source, so
    // callers have to check the result.
    EXPECT_EQ(sounds->PlayFX("missing"), nullptr);
    // Having no configuration at all is accepted, and an unknown name still gives null.
    sounds->InitWithConfigs(std::nullopt);
    EXPECT_EQ(sounds->PlayFX("unknown"), nullptr);
}

}  // namespace
}  // namespace Services
