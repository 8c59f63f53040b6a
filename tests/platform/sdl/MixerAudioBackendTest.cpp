// The SDL_mixer backend on SDL's dummy audio driver, and the silent fallback.
#include "platform/sdl/MixerAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace Engine {
namespace {

// A mono 16-bit PCM WAV of silence.
std::vector<uint8_t> Wav(float seconds, int rate = 22050) {
    // The product is truncated to whole samples of two bytes: 1.5 s at 22050 Hz gives 33075
    // samples and 66150 data bytes.
    uint32_t samples = uint32_t(seconds * float(rate));
    uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> out;
    // Copies raw memory, so u32 and u16 rely on a little-endian host to produce the byte order
    // RIFF uses.
    auto put = [&](const void* p, size_t n) {
        out.insert(out.end(), (const uint8_t*)p, (const uint8_t*)p + n);
    };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk, 8
    // for the data chunk's header, then the samples.
    u32(36 + dataBytes);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(rate));
    // Bytes per second, followed by bytes per frame and bits per sample. All three depend on the
    // mono 16-bit layout and have to change together with it.
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    put("data", 4);
    u32(dataBytes);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

TEST(MixerAudioBackend, DecodesClipsWithTheirLengthAndRejectsOtherData) {
    MixerAudioBackend backend;
    AudioClipPtr clip = backend.LoadClip("music_theme_1", Wav(1.5f));
    EXPECT_EQ(clip->name, "music_theme_1");
    EXPECT_NEAR(clip->length, 1.5f, 0.01f);
    std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
    try {
        backend.LoadClip("broken", junk);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        // Only this part of the message is fixed; the backend may put more detail around it.
        EXPECT_NE(std::string(e.what()).find("sound \"broken\" cannot be decoded"), std::string::npos);
    }
}

TEST(MixerAudioBackend, PlaysSeveralTracksAtOnceEachWithItsOwnVolume) {
    MixerAudioBackend backend;
    AudioClipPtr theme = backend.LoadClip("music_theme_1", Wav(30));
    AudioClipPtr ambient = backend.LoadClip("ambient", Wav(30));
    auto a = backend.Play(*theme, 0.5f, 1, true);
    auto b = backend.Play(*ambient, 0.25f, 1, true);
    // Voice id 0 means that nothing was started, so both ids are checked before they are used.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(backend.IsAlive(a));
    EXPECT_TRUE(backend.IsAlive(b));
    // Mixer volumes run from 0 to 128, so 0.5 becomes 64 and 0.25 becomes 32.
    EXPECT_EQ(backend.ChannelVolume(a), 64);
    EXPECT_EQ(backend.ChannelVolume(b), 32);

    // A fade is a volume change per frame on one track only.
    backend.SetVolume(a, 0);
    EXPECT_EQ(backend.ChannelVolume(a), 0);
    EXPECT_EQ(backend.ChannelVolume(b), 32);
    backend.SetVolume(b, 7.0f);  // clamped
    EXPECT_EQ(backend.ChannelVolume(b), 128);

    backend.Pause(a);
    EXPECT_TRUE(backend.IsAlive(a));  // paused voices are still alive
    // Voice time follows Advance rather than real playback, so the test never has to wait. The
    // paused voice stays at 0 while the other moves on by 1.
    backend.Advance(1);
    EXPECT_FLOAT_EQ(backend.Time(a), 0);
    EXPECT_FLOAT_EQ(backend.Time(b), 1);
    backend.Resume(a);
    backend.Stop(b);
    EXPECT_FALSE(backend.IsAlive(b));
    EXPECT_TRUE(backend.IsAlive(a));
    // Stopping again, or a voice that never was, is harmless.
    backend.Stop(b);
    backend.Stop(12345);
    EXPECT_FALSE(backend.IsAlive(12345));
}

TEST(MixerAudioBackend, PauseAllKeepsVoicesPausedOneByOnePaused) {
    MixerAudioBackend backend;
    AudioClipPtr clip = backend.LoadClip("loop", Wav(30));
    auto kept = backend.Play(*clip, 1, 1, true);
    auto paused = backend.Play(*clip, 1, 1, true);
    // One voice has its own pause and the other is held only by PauseAll. Lifting the global pause
    // must not lift the individual one, so only the second Advance counts, and only for the voice
    // named kept.
    backend.Pause(paused);
    backend.PauseAll(true);
    backend.Advance(0.5f);
    EXPECT_FLOAT_EQ(backend.Time(kept), 0);
    backend.PauseAll(false);
    backend.Advance(0.5f);
    EXPECT_FLOAT_EQ(backend.Time(kept), 0.5f);
    EXPECT_FLOAT_EQ(backend.Time(paused), 0);
}

TEST(MixerAudioBackend, GrowsChannelsWhenManyVoicesPlay) {
    MixerAudioBackend backend;
    AudioClipPtr clip = backend.LoadClip("tap", Wav(30));
    std::vector<IAudioBackend::VoiceId> voices;
    // Five voices more than the starting channels force the pool to grow while earlier voices
    // play. The clip is long and loops, so no voice ends and frees its channel.
    for (int i = 0; i < MixerAudioBackend::kFirstChannels + 5; ++i)
        voices.push_back(backend.Play(*clip, 1, 1, true));
    EXPECT_GT(backend.channels(), MixerAudioBackend::kFirstChannels);
    for (auto v : voices) EXPECT_TRUE(backend.IsAlive(v));
    // Past the last channel there is no voice, not a voice that steals another.
    for (int i = int(voices.size()); i < MixerAudioBackend::kMaxChannels; ++i)
        backend.Play(*clip, 1, 1, true);
    EXPECT_EQ(backend.Play(*clip, 1, 1, true), 0u);
    EXPECT_TRUE(backend.IsAlive(voices.front()));
}

TEST(MixerAudioBackend, ClipsWithoutSoundDataPlaySilentlyOnTheFrameClock) {
    MixerAudioBackend backend;
    AudioClipPtr clip = MakeSilentClip("button_press", 0.5f);
    auto voice = backend.Play(*clip, 1, 1, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend.IsAlive(voice));
    // A clip without sound data has a voice but no mixer channel, which shows as volume -1.
    EXPECT_EQ(backend.ChannelVolume(voice), -1);
    backend.Advance(0.3f);
    EXPECT_TRUE(backend.IsAlive(voice));
    // The two steps add up to 0.6, past the clip's length of 0.5. As the voice does not loop, it
    // ends here.
    backend.Advance(0.3f);
    EXPECT_FALSE(backend.IsAlive(voice));
}

TEST(MixerAudioBackend, ClipsOutliveTheBackend) {
    // Declared outside the block so that this reference is still held when the backend, with a
    // looping voice on the clip, is destroyed.
    AudioClipPtr clip;
    {
        MixerAudioBackend backend;
        clip = backend.LoadClip("left_over", Wav(0.2f));
        backend.Play(*clip, 1, 1, true);
    }
    clip.reset();  // frees the chunk after the device closed: no crash
    SUCCEED();
}

TEST(OpenDesktopAudio, FallsBackToSilenceWhenNoDeviceOpens) {
    // The environment belongs to the whole process and this replaces the dummy driver set for the
    // test binary. It is put back right after the open, before any check, so that a failure cannot
    // leave later tests without a device.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    std::unique_ptr<IAudioBackend> backend = OpenDesktopAudio();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(backend.get()), nullptr);
    EXPECT_TRUE(log.Contains("the game plays without sound"));
    // It carries on: clips load and play on the frame clock.
    AudioClipPtr clip = MakeSilentClip("reward", 1);
    EXPECT_NE(backend->Play(*clip, 1, 1, false), 0u);

    // Opening again after the failed attempt must give the real backend, so the failure may not
    // leave anything behind that blocks it.
    std::unique_ptr<IAudioBackend> real = OpenDesktopAudio();
    EXPECT_NE(dynamic_cast<MixerAudioBackend*>(real.get()), nullptr);
}

}  // namespace
}  // namespace Engine
