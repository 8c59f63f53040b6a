// The sound service: effects and music by asset name, a clip cache, mute toggles stored in the settings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/content/SoundData.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Math.h"
#include "platform/scene/Node.h"
#include "platform/scene/Tween.h"

namespace Engine {
class Settings;
}

namespace Services {

/// A sound that ships with the app (not part of any content file).
struct InitialSoundData {
    std::string Key;                 // asset name
    Engine::AudioClipPtr AudioClip;  // the clip
};

/// Plays effects and music by asset name on audio sources of its own node. Clips come from the sounds set up
/// with the app, else from the configured sound entries (loaded from their bundle); found clips are cached.
/// A scene component; main thread only.
class SoundsManager final : public Engine::Component {
public:
    /// Set when the component is created.
    static SoundsManager* sharedInstance;
    /// Set by Init; names the same service.
    static SoundsManager* SharedInstance;

    /// Clips longer than this are music for Stop (seconds).
    static constexpr float kStopMinLength = 3.0f;
    /// Fade-in time of music (seconds).
    static constexpr float kMusicFadeSeconds = 1.0f;

    SoundsManager();
    ~SoundsManager() override;

    /// Stores the app's sounds and starts with empty sources and an empty clip cache.
    void Init(std::vector<InitialSoundData> initialSounds);
    /// The configured sound entries (none: only the app's sounds play).
    void InitWithConfigs(std::optional<std::vector<Data::SoundData>> sounds);

    /// Plays an effect; the source that plays, or nullptr when no clip has that name. With `cache` the
    /// source is kept and restarted by later calls for the same clip.
    Engine::AudioSource* PlayFX(std::string_view name, bool doLoop = false, bool cache = false);
    /// Plays music, fading in from 0 to half volume over 1 s; restarts the piece when it already has a
    /// source. `permanent` keeps a non-looping source after it ends.
    Engine::AudioSource* PlayMusic(std::string_view name, bool doLoop = false, bool permanent = false);
    /// The clip of a name (the app's sounds are not added to the cache by this call), or nullptr.
    Engine::AudioClipPtr GetClip(std::string_view name);

    /// Stops the music source of a cached clip longer than 3 s.
    void Stop(std::string_view name);
    void Stop(const Engine::AudioClipPtr& clip);
    /// Pauses the music source of a cached clip.
    void Pause(std::string_view name);
    void Pause(const Engine::AudioClipPtr& clip);
    /// Plays the music source of a cached clip again when it is not playing.
    void Resume(std::string_view name);
    void Resume(const Engine::AudioClipPtr& clip);
    /// Pauses and resumes the whole audio output.
    void StopAll();
    void ResumeAll();
    /// Removes and destroys every music source of the clip.
    void RemoveSource(std::string_view name);
    void RemoveSource(const Engine::AudioClipPtr& clip);
    void OnChangeVolumeSFX(float volume);
    void OnChangeVolumeMusic(float volume);
    /// Mutes every effect (music) source exactly when its toggle is off.
    void OnMuteSFX();
    void OnMuteMusic();

    Engine::AudioSource* PlayFXClip(const Engine::AudioClipPtr& clip, bool mute, float volume, bool doLoop,
                                    bool cache);
    Engine::AudioSource* PlayMusicClip(const Engine::AudioClipPtr& clip, bool mute, float volume, bool doLoop,
                                       bool cache, bool permanent);
    /// Makes a source for the clip and starts it. Without `permanent` it gets a node of its own
    /// ("Audio: " + clip name) at `point` under the service's node; a sound that neither loops nor is kept
    /// is destroyed after the clip's length.
    Engine::AudioSource* Play(const Engine::AudioClipPtr& clip, Engine::Vector2 point, bool mute,
                              float volume, float pitch, bool doLoop, bool cache, bool permanent);
    Engine::AudioSource* Play(const Engine::AudioClipPtr& clip, Engine::Vector2 point, bool mute,
                              float volume, bool doLoop, bool cache, bool permanent) {
        return Play(clip, point, mute, volume, 1.0f, doLoop, cache, permanent);
    }

    /// The two toggles, stored as 1 (on) or 0 (off) under "is_music" and "is_sfx"; on until first stored.
    /// They read and write the settings installed with UseSettings (on, and not stored, without them).
    static bool IsMusic();
    static void SetIsMusic(bool on);
    static bool IsSfx();
    static void SetIsSfx(bool on);
    static void UseSettings(Engine::Settings* settings);

    // --- for tests and the settings popup ---
    std::vector<Engine::AudioSource*> KeptEffects() const { return Alive(sfx); }
    std::vector<Engine::AudioSource*> MusicSources() const { return Alive(music); }
    std::vector<Engine::AudioSource*> TemporaryEffects() const { return Alive(_temporaryEffects); }
    bool IsCached(std::string_view name) const { return clips.contains(std::string(name)); }

protected:
    void OnDestroy() override;

private:
    // A source with its id: temporary sources end themselves, so a pointer is used only while its id lives.
    struct SourceRef {
        uint32_t id;
        Engine::AudioSource* source;
    };

    std::vector<Engine::AudioSource*> Alive(const std::vector<SourceRef>& list) const;
    Engine::AudioClipPtr FindClip(std::string_view name, bool addInitialToCache);
    Engine::AudioSource* MusicSourceOf(const Engine::AudioClipPtr& clip);
    void PruneDead();
    void Fade(Engine::AudioSource& source, float target);

    std::optional<std::vector<Data::SoundData>> _sounds;
    std::vector<InitialSoundData> _initialSounds;
    std::unordered_map<std::string, Engine::AudioClipPtr> clips;
    std::vector<SourceRef> sfx;
    std::vector<SourceRef> music;
    std::vector<SourceRef> _temporaryEffects;                     // effects that are not kept, until they end
    std::unordered_map<uint32_t, Engine::Tween> _fades;           // by source id

    static Engine::Settings* _settings;
};

}  // namespace Services
