// Audio sources on the silent backend: play, stop, pause, mute, loops, pause-all, fades, WAV lengths.
#include "SceneTestUtil.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Tweens.h"

using namespace Engine;

namespace {

// Builds a PCM WAV in memory: a 44-byte header followed by `frames` frames of zero samples. The
// length a reader should find is frames / sampleRate.
std::vector<uint8_t> Wav(uint32_t sampleRate, uint16_t channels, uint16_t bits, uint32_t frames) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        // WAV numbers are little-endian, so the lowest byte goes first.
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    // A frame holds one sample per channel: 2 channels of 16 bits make 4 bytes, so 33075 frames
    // take 132300 bytes.
    const uint32_t blockAlign = channels * bits / 8, dataSize = frames * blockAlign;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(channels);
    u32(sampleRate);
    u32(sampleRate * blockAlign);
    u16(uint16_t(blockAlign));
    u16(bits);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataSize);
    out.resize(out.size() + dataSize, 0);
    return out;
}

class AudioTest : public SceneTest::SceneFixture {
protected:
    // The cast is unchecked, so the fixture's scene must run on a SilentAudioBackend.
    SilentAudioBackend& silent() { return static_cast<SilentAudioBackend&>(scene.audio().backend()); }
    AudioSource& Source(float lengthSeconds, bool loop = false) {
        auto& source = scene.CreateNode("Audio").AddComponent<AudioSource>();
        source.clip = MakeSilentClip("clip", lengthSeconds);
        source.loop = loop;
        return source;
    }
};

}  // namespace

TEST_F(AudioTest, SilentBackendReadsWavLengthsAndRefusesOtherData) {
    // 22050 * 3 / 2 is 33075 frames, which at 22050 per second last 1.5 s.
    const auto wav = Wav(22050, 2, 16, 22050 * 3 / 2);
    EXPECT_NEAR(WavLengthSeconds(wav), 1.5f, 1e-4);
    const AudioClipPtr clip = silent().LoadClip("button_press", wav);
    EXPECT_EQ(clip->name, "button_press");
    EXPECT_NEAR(clip->length, 1.5f, 1e-4);
    const std::vector<uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0};
    // Foreign data gives a negative length, which no real clip can have, while LoadClip throws
    // instead.
    EXPECT_LT(WavLengthSeconds(ogg), 0);
    EXPECT_THROW(silent().LoadClip("music", ogg), std::invalid_argument);
}

TEST_F(AudioTest, OneShotEndsAfterItsLengthAndPlayRestarts) {
    AudioSource& source = Source(1.0f);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    RunFor(0.6);
    EXPECT_NEAR(source.time(), 0.6f, 0.02);
    source.Play();  // from the start again
    EXPECT_NEAR(source.time(), 0, 1e-6);
    // 0.6 s before the restart and 0.9 s after it add up to 1.5 s, so a Play that merely went on
    // would have ended by now. The next 0.2 s pass the end at 1 s.
    RunFor(0.9);
    EXPECT_TRUE(source.isPlaying());
    RunFor(0.2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(silent().AliveCount(), 0);

    // At pitch 2 the 1 s clip is over after 0.5 s, just before the check at 0.55 s.
    source.SetPitch(2);
    source.Play();
    RunFor(0.55);
    EXPECT_FALSE(source.isPlaying()) << "twice as fast";
}

TEST_F(AudioTest, PauseStopMuteAndLoops) {
    AudioSource& music = Source(2.0f, true);
    music.SetVolume(0.5f);
    music.Play();
    // Five seconds are two and a half rounds of the 2 s clip.
    RunFor(5);
    EXPECT_TRUE(music.isPlaying()) << "loops never end";
    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    const float at = music.time();
    RunFor(1);
    EXPECT_FLOAT_EQ(music.time(), at);
    music.UnPause();
    EXPECT_TRUE(music.isPlaying());
    music.SetMute(true);
    EXPECT_TRUE(music.isPlaying()) << "a muted source keeps playing";
    // Muting brings the backend's volume to 0 but must not overwrite the source's own 0.5, which
    // comes back below.
    EXPECT_EQ(silent().VolumeOf(1), 0.0f);
    music.SetMute(false);
    EXPECT_FLOAT_EQ(silent().VolumeOf(1), 0.5f);
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    music.UnPause();
    EXPECT_FALSE(music.isPlaying()) << "unpausing a stopped source does not start it";

    AudioSource& noClip = scene.CreateNode("Empty").AddComponent<AudioSource>();
    noClip.Play();
    EXPECT_FALSE(noClip.isPlaying());
}

TEST_F(AudioTest, SeveralTracksPauseAllFadeAndStopWithTheirNode) {
    AudioSource& theme = Source(30, true);
    AudioSource& ambient = Source(30, true);
    AudioSource& effect = Source(0.5f);
    theme.Play();
    ambient.Play();
    effect.Play();
    EXPECT_EQ(silent().AliveCount(), 3);

    scene.audio().SetPaused(true);
    // The effect lasts 0.5 s, so one second would have ended it had its time run on. After the
    // pause is lifted, 0.6 s are enough.
    RunFor(1);
    EXPECT_TRUE(effect.isPlaying()) << "the whole output waits";
    scene.audio().SetPaused(false);
    RunFor(0.6);
    EXPECT_FALSE(effect.isPlaying());

    theme.SetVolume(0);
    // With a linear ease the fade from 0 to 0.5 is at exactly half, 0.25, after half of its
    // second.
    Tweens::Fade(theme, 0.5f, 1).SetEase(Ease::Linear);
    RunFor(0.5);
    EXPECT_NEAR(theme.volume(), 0.25f, 0.01);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(theme.volume(), 0.5f);

    // The effect has ended, so two sources are left. Destroying one node and switching off the
    // other must stop them at once, as no frame runs before the counts.
    ambient.node().Destroy();
    EXPECT_EQ(silent().AliveCount(), 1);
    theme.node().SetActive(false);
    EXPECT_EQ(silent().AliveCount(), 0) << "a source stops when its node is switched off";
}
