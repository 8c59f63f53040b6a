// Audio: clips, sources on nodes, the backend seam (SDL_mixer in the window) and a silent backend.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/Node.h"

namespace Engine {

// A sound: its name and length, and the backend's decoded data (opaque here).
struct AudioClip {
    std::string name;
    float length = 0;            // seconds
    std::shared_ptr<void> data;  // owned by the backend's decoder (a Mix_Chunk for SDL); null when silent
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Plays clips on voices. Many voices play at once (music tracks and effects alike: mixer channels, not the
// single music stream). Main thread only.
class IAudioBackend {
public:
    using VoiceId = uint32_t;  // 0 = none
    virtual ~IAudioBackend() = default;

    // Decodes a sound file (WAV; the SDL backend also OGG). Throws std::invalid_argument for data it cannot
    // read, naming `name`.
    virtual AudioClipPtr LoadClip(std::string name, std::span<const uint8_t> bytes) = 0;
    // Starts `clip` from its beginning; 0 when no voice is free.
    virtual VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Volume 0..1 (a muted source sets 0 and keeps playing).
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Playing or paused, not yet finished.
    virtual bool IsAlive(VoiceId voice) const = 0;
    // Seconds played of the voice's current loop.
    virtual float Time(VoiceId voice) const = 0;
    // Pauses or resumes the whole output.
    virtual void PauseAll(bool paused) = 0;
    // Called once per frame with the frame time (the silent backend's clock).
    virtual void Advance(float deltaSeconds) { (void)deltaSeconds; }
};

// The backend where no device opens (tests, headless runs): plays nothing but keeps time on the frame
// clock, so a voice ends after its clip's length / pitch, loops never end, paused voices keep their place.
class SilentAudioBackend final : public IAudioBackend {
public:
    // Reads the length from a PCM WAV header; throws std::invalid_argument for other data.
    AudioClipPtr LoadClip(std::string name, std::span<const uint8_t> bytes) override;
    VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsAlive(VoiceId voice) const override;
    float Time(VoiceId voice) const override;
    void PauseAll(bool paused) override { _allPaused = paused; }
    void Advance(float deltaSeconds) override;

    // For tests: the volume a voice was last given, and how many voices are alive.
    float VolumeOf(VoiceId voice) const;
    int AliveCount() const { return int(_voices.size()); }
    bool allPaused() const { return _allPaused; }

private:
    struct Voice {
        float length;
        float pitch;
        bool loop;
        bool paused = false;
        float volume;
        double time = 0;
    };
    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _next = 1;
    bool _allPaused = false;
};

// A clip made from its length alone (tests, placeholder sounds).
AudioClipPtr MakeSilentClip(std::string name, float lengthSeconds);
// Length in seconds of a PCM WAV file, or a negative number when `bytes` is not one.
float WavLengthSeconds(std::span<const uint8_t> bytes);

// The scene's audio: its backend and the pause of all output.
class AudioSystem {
public:
    // Starts with a SilentAudioBackend of its own.
    AudioSystem();
    // Installs a backend (not owned; it must outlive its use); nullptr goes back to the silent one.
    void SetBackend(IAudioBackend* backend);
    IAudioBackend& backend() const { return *_backend; }
    // Pauses or resumes every sound (AudioListener.pause).
    void SetPaused(bool paused);
    bool paused() const { return _paused; }

private:
    std::unique_ptr<SilentAudioBackend> _silent;
    IAudioBackend* _backend;
    bool _paused = false;
};

// Plays one clip on its node. Play starts from the beginning (also when already playing); a muted source
// keeps playing silently; isPlaying is false once a non-looping clip has ended, after Stop and while paused.
class AudioSource final : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

    float volume() const { return _volume; }
    void SetVolume(float value);  // clamped to 0..1
    bool mute() const { return _mute; }
    void SetMute(bool value);
    float pitch() const { return _pitch; }
    void SetPitch(float value);  // takes effect at the next Play

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into the clip (0 when not playing).
    float time() const;

protected:
    void OnDisable() override;
    void OnDestroy() override { Stop(); }

private:
    void ApplyVolume();
    float _volume = 1;
    bool _mute = false;
    float _pitch = 1;
    bool _paused = false;
    IAudioBackend::VoiceId _voice = 0;
};

}  // namespace Engine
