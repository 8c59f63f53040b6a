// SDL_mixer voices on channels.
#include "platform/sdl/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/Log.h"
#include "platform/sdl/GameWindow.h"

namespace Engine {

// Decodes sound bytes into mixer chunks and plays each voice on a channel of its own, with a voice
// id standing between caller and channel. Play takes a channel from FreeChannel, writes the id
// into _channelOwner and records a Voice. Later calls look the voice up with Find and touch its
// channel only if ChannelIsOurs agrees, because the channel of a finished clip goes to newer
// voices. Clips whose data is not in this chunk set go to _silent and keep channel -1. Advance has
// to be called regularly: it moves the play times and drops ended voices.
struct MixerAudioBackend::Shared {
    std::unordered_set<const void*> chunks;  // the Mix_Chunk of every live clip this backend decoded
};

namespace {

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. NaN is caught first because clamp lets it
// through and lround has no defined result for it; infinities also end up silent.
int MixerVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioBackend::MixerAudioBackend() : _shared(std::make_shared<Shared>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("cannot start SDL audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; without OGG support only OGG clips fail to load
    // The destructor does not run when a constructor throws, so this failure path undoes the
    // earlier steps itself, after copying the error text.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open an audio device: " + reason);
    }
    Uint16 format = 0;
    int outputChannels = 0;
    // The device may run at another rate or layout than requested, and clip lengths depend on the
    // real one. 16-bit stereo gives 16 / 8 * 2 = 4 bytes per frame; the minimum of 1 keeps
    // LoadClip from dividing by zero.
    Mix_QuerySpec(&_frequency, &format, &outputChannels);
    _bytesPerFrame = std::max(1, int(SDL_AUDIO_BITSIZE(format) / 8) * outputChannels);
    _channels = Mix_AllocateChannels(kFirstChannels);
    _channelOwner.assign(size_t(_channels), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops before the device closes, and SDL_mixer goes before the audio subsystem.
    // QuitSdlWhenUnused comes last because it checks which subsystems are still running.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    QuitSdlWhenUnused();
}

AudioClipPtr MixerAudioBackend::LoadClip(std::string name, std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<int>::max()))
        throw std::invalid_argument("sound \"" + name + "\" cannot be decoded: no data or too much");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here, not by the mixer: it leaks the stream of data whose format it does not recognise.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    // Copied before the stream is closed, since a later SDL call may replace the error text.
    std::string reason = chunk ? "" : Mix_GetError();
    if (rw) SDL_RWclose(rw);
    if (chunk == nullptr) throw std::invalid_argument("sound \"" + name + "\" cannot be decoded: " + reason);
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // The decoded chunk is already in the device format, so bytes / bytes per frame / rate gives
    // seconds: 176400 / 4 / 44100 = 1.
    clip->length = _frequency > 0 ? float(double(chunk->alen) / _bytesPerFrame / _frequency) : 0;
    // Play casts clip data to Mix_Chunk only for pointers in this set. The deleter removes the
    // entry before freeing, so a reused address cannot pass for a live chunk.
    _shared->chunks.insert(chunk);
    // Clips may outlive the backend (held by sources in a scene torn down later): the deleter only frees.
    std::weak_ptr<Shared> shared = _shared;
    clip->data = std::shared_ptr<void>(chunk, [shared](void* p) {
        if (auto alive = shared.lock()) alive->chunks.erase(p);
        Mix_FreeChunk(static_cast<Mix_Chunk*>(p));
    });
    return clip;
}

int MixerAudioBackend::FreeChannel() {
    // Pick the channel ourselves, so its volume is set before the first sample plays.
    for (;;) {
        // A paused channel still counts as playing, so a paused voice keeps its channel.
        for (int channel = 0; channel < _channels; ++channel) {
            if (Mix_Playing(channel)) continue;
            return channel;
        }
        if (_channels >= kMaxChannels) return -1;
        // Doubles from 32 to 64, 128 and 256; with all 256 busy the caller gets -1 and Play
        // returns 0.
        _channels = Mix_AllocateChannels(std::min(kMaxChannels, _channels * 2));
        _channelOwner.resize(size_t(_channels), 0);
    }
}

IAudioBackend::VoiceId MixerAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    Voice voice;
    voice.length = clip.length;
    voice.loop = loop;
    if (clip.data && _shared->chunks.contains(clip.data.get())) {
        int channel = FreeChannel();
        if (channel < 0) return 0;
        Mix_Volume(channel, MixerVolume(volume));
        if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip.data.get()), loop ? -1 : 0) < 0) {
            Log::Warning("sound \"" + clip.name + "\" cannot play: " + Mix_GetError());
            return 0;
        }
        // The voice's own paused flag stays false, so PauseAll(false) will start it.
        if (_allPaused) Mix_Pause(channel);
        voice.channel = channel;
    } else {
        voice.silent = _silent.Play(clip, volume, pitch, loop);
        if (voice.silent == 0) return 0;
    }
    // Ids count up from 1, which leaves 0 to mean both "no voice" and "channel without owner".
    VoiceId id = _next++;
    if (voice.channel >= 0) _channelOwner[size_t(voice.channel)] = id;
    _voices.emplace(id, voice);
    return id;
}

const MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

MixerAudioBackend::Voice* MixerAudioBackend::Find(VoiceId voice) {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

// If voice 5 ended on channel 3 and voice 9 now plays there, the owner entry is 9, so a late Stop
// or SetVolume for 5 leaves 9 alone.
bool MixerAudioBackend::ChannelIsOurs(VoiceId id, const Voice& voice) const {
    return voice.channel >= 0 && voice.channel < _channels && _channelOwner[size_t(voice.channel)] == id;
}

void MixerAudioBackend::Stop(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    if (voice->channel < 0) {
        _silent.Stop(voice->silent);
    } else if (ChannelIsOurs(id, *voice)) {
        Mix_HaltChannel(voice->channel);
        _channelOwner[size_t(voice->channel)] = 0;
    }
    _voices.erase(id);
}

void MixerAudioBackend::Pause(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    voice->paused = true;
    if (voice->channel < 0) {
        _silent.Pause(voice->silent);
    } else if (ChannelIsOurs(id, *voice)) {
        Mix_Pause(voice->channel);
    }
}

void MixerAudioBackend::Resume(VoiceId id) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    voice->paused = false;
    if (voice->channel < 0) {
        _silent.Resume(voice->silent);
    } else if (ChannelIsOurs(id, *voice) && !_allPaused) {
        // During a global pause only the flag changes; PauseAll(false) then resumes the channel.
        Mix_Resume(voice->channel);
    }
}

void MixerAudioBackend::SetVolume(VoiceId id, float volume) {
    Voice* voice = Find(id);
    if (voice == nullptr) return;
    if (voice->channel < 0) {
        _silent.SetVolume(voice->silent, volume);
    } else if (ChannelIsOurs(id, *voice)) {
        Mix_Volume(voice->channel, MixerVolume(volume));
    }
}

bool MixerAudioBackend::IsAlive(VoiceId id) const {
    const Voice* voice = Find(id);
    if (voice == nullptr) return false;
    if (voice->channel < 0) return _silent.IsAlive(voice->silent);
    return ChannelIsOurs(id, *voice) && Mix_Playing(voice->channel) != 0;
}

float MixerAudioBackend::Time(VoiceId id) const {
    const Voice* voice = Find(id);
    if (voice == nullptr) return 0;
    if (voice->channel < 0) return _silent.Time(voice->silent);
    if (voice->length <= 0) return 0;
    // With a 2 second clip and 5 seconds played, a looping voice reports 1 and any other reports
    // 2.
    if (voice->loop) return float(std::fmod(voice->time, double(voice->length)));
    return float(std::min(voice->time, double(voice->length)));
}

void MixerAudioBackend::PauseAll(bool paused) {
    _allPaused = paused;
    _silent.PauseAll(paused);
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    // Channels are resumed one by one, so voices paused individually stay paused.
    for (auto& [id, voice] : _voices)
        if (!voice.paused && ChannelIsOurs(id, voice)) Mix_Resume(voice.channel);
}

void MixerAudioBackend::Advance(float deltaSeconds) {
    _silent.Advance(deltaSeconds);
    for (auto it = _voices.begin(); it != _voices.end();) {
        // Ended voices and those whose channel was taken over both leave here; the owner entry is
        // cleared only if it still names this voice.
        if (!IsAlive(it->first)) {
            if (ChannelIsOurs(it->first, it->second)) _channelOwner[size_t(it->second.channel)] = 0;
            it = _voices.erase(it);
            continue;
        }
        if (!it->second.paused && !_allPaused) it->second.time += deltaSeconds;
        ++it;
    }
}

int MixerAudioBackend::ChannelVolume(VoiceId id) const {
    const Voice* voice = Find(id);
    if (voice == nullptr || !ChannelIsOurs(id, *voice)) return -1;
    // A volume of -1 makes Mix_Volume report the current value without changing it.
    return Mix_Volume(voice->channel, -1);
}

std::unique_ptr<IAudioBackend> OpenDesktopAudio() {
    try {
        return std::make_unique<MixerAudioBackend>();
    } catch (const std::exception& e) {
        Log::Warning(std::string(e.what()) + "; the game plays without sound");
        return std::make_unique<SilentAudioBackend>();
    }
}

}  // namespace Engine
