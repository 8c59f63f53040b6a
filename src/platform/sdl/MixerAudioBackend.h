// The SDL_mixer audio backend: every voice (music tracks and effects alike) on a mixer channel.
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/Audio.h"

namespace Engine {

// Plays clips on SDL_mixer channels, so several music tracks can sound at once and each fades through its
// own channel volume (the single music stream would allow one). Channels grow from kFirstChannels up to
// kMaxChannels as voices pile up. Pitch is not applied (SDL_mixer cannot resample per channel); voices end
// when their clip does. Clips without data of this backend (MakeSilentClip) play silently, on the frame
// clock, so callers see the same isPlaying either way. Main thread only.
class MixerAudioBackend final : public IAudioBackend {
public:
    static constexpr int kFirstChannels = 32;
    static constexpr int kMaxChannels = 256;

    // Opens the default audio device. Throws std::runtime_error with SDL's reason when none opens.
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    AudioClipPtr LoadClip(std::string name, std::span<const uint8_t> bytes) override;
    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsAlive(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void PauseAll(bool paused) override;
    void Advance(float deltaSeconds) override;

    // The mixer volume (0..128) of a voice's channel, or -1 when it has none; for tests.
    int ChannelVolume(VoiceId voice) const;
    int channels() const { return _channels; }

private:
    struct Voice {
        int channel = -1;    // -1: played silently (a clip without mixer data)
        VoiceId silent = 0;  // the voice on _silent
        float length = 0;
        bool loop = false;
        bool paused = false;
        double time = 0;
    };
    struct Shared;  // what clip deleters may still reach after the backend is gone

    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice);
    bool ChannelIsOurs(VoiceId id, const Voice& voice) const;
    // A channel that plays nothing (growing the channels when all are busy), or -1.
    int FreeChannel();

    std::shared_ptr<Shared> _shared;
    SilentAudioBackend _silent;
    std::unordered_map<VoiceId, Voice> _voices;
    std::vector<VoiceId> _channelOwner;  // channel -> voice
    VoiceId _next = 1;
    int _channels = 0;
    int _frequency = 0;
    int _bytesPerFrame = 0;
    bool _allPaused = false;
};

// The backend for the desktop build: SDL_mixer on the default device, or, when no device opens, a silent
// backend (logged once as a warning); the game carries on either way.
std::unique_ptr<IAudioBackend> OpenDesktopAudio();

}  // namespace Engine
