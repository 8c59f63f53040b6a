// Audio sources, the silent backend and WAV lengths.
#include "platform/scene/Audio.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/scene/Scene.h"

namespace Engine {

// Measures WAV files by walking their chunks, and simulates playback on a clock that moves only
// when Advance is called. AudioSystem chooses the backend in use, falling back to its own silent
// one, and hands its pause state to whichever it installs. An AudioSource holds just a voice id
// and passes its calls through the scene's AudioSystem to the current backend. Id 0 means no
// voice, so sources check for it before they call.
float WavLengthSeconds(std::span<const uint8_t> bytes) {
    auto u32 = [&](size_t at) {
        return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) | (uint32_t(bytes[at + 2]) << 16) |
               (uint32_t(bytes[at + 3]) << 24);
    };
    auto u16 = [&](size_t at) { return uint16_t(bytes[at] | (bytes[at + 1] << 8)); };
    auto tag = [&](size_t at, const char* name) {
        return bytes[at] == name[0] && bytes[at + 1] == name[1] && bytes[at + 2] == name[2] &&
               bytes[at + 3] == name[3];
    };
    if (bytes.size() < 12 || !tag(0, "RIFF") || !tag(8, "WAVE")) return -1;
    uint32_t byteRate = 0;
    // Each pass needs a whole 8-byte chunk header; a file that ends before its data chunk falls
    // out of the loop and returns -1.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        if (tag(at, "fmt ")) {
            // The 16 bytes checked here cover every field read below, the byte rate at offset 8
            // included.
            if (size < 16 || body + 16 > bytes.size()) return -1;
            const uint16_t format = u16(body);
            if (format != 1 && format != 3 && format != 0xFFFE) return -1;  // PCM, float, extensible
            byteRate = u32(body + 8);
        } else if (tag(at, "data")) {
            // The fmt chunk must come before the data; this also keeps the division below from
            // dividing by zero.
            if (byteRate == 0) return -1;
            // A data chunk that claims more bytes than the file holds counts only those present.
            const size_t available = std::min<size_t>(size, bytes.size() - body);
            // At 176400 bytes per second, 352800 bytes of data give 2 seconds.
            return float(double(available) / double(byteRate));
        }
        // A chunk of 5 bytes takes 6 in the file, so the odd bit is added to reach the next
        // header.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return -1;
}

AudioClipPtr MakeSilentClip(std::string name, float lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = std::max(0.0f, lengthSeconds);
    return clip;
}

// --- SilentAudioBackend ---

AudioClipPtr SilentAudioBackend::LoadClip(std::string name, std::span<const uint8_t> bytes) {
    const float length = WavLengthSeconds(bytes);
    // Only a negative length means failure; a WAV with an empty data chunk loads with length 0.
    if (length < 0) throw std::invalid_argument("Audio clip '" + name + "': not a PCM WAV file");
    return MakeSilentClip(std::move(name), length);
}

IAudioBackend::VoiceId SilentAudioBackend::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    const VoiceId id = _next++;
    // A pitch of zero or below becomes 1, as a non-looping voice would otherwise never reach its
    // end.
    _voices[id] = Voice{clip.length, pitch > 0 ? pitch : 1, loop, false, volume, 0};
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    // Unknown ids are ignored here and in the calls below, so a source may still use the id of a
    // voice that has ended.
    _voices.erase(voice);
}

void SilentAudioBackend::Pause(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = true;
}

void SilentAudioBackend::Resume(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = false;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.volume = volume;
}

bool SilentAudioBackend::IsAlive(VoiceId voice) const {
    return _voices.contains(voice);
}

float SilentAudioBackend::Time(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return 0;
    const Voice& v = it->second;
    // Time runs on across loops: 5 seconds into a 2-second clip reads as 1. The length test avoids
    // fmod by zero.
    if (v.loop && v.length > 0) return float(std::fmod(v.time, double(v.length)));
    return float(std::min(v.time, double(v.length)));
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() ? it->second.volume : 0;
}

void SilentAudioBackend::Advance(float deltaSeconds) {
    if (_allPaused || deltaSeconds <= 0) return;
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        // Time counts in clip seconds, so a 3-second clip at pitch 2 ends after 1.5 seconds of
        // frames.
        if (!v.paused) v.time += double(deltaSeconds) * v.pitch;
        // The small tolerance keeps rounding in the summed frame times from holding a voice for
        // one more frame.
        if (!v.loop && v.time >= double(v.length) - 1e-6) {
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
}

// --- AudioSystem ---

AudioSystem::AudioSystem() : _silent(std::make_unique<SilentAudioBackend>()), _backend(_silent.get()) {}

void AudioSystem::SetBackend(IAudioBackend* backend) {
    _backend = backend != nullptr ? backend : _silent.get();
    // The new backend takes over the current pause state, so a swap during a pause does not start
    // the sound.
    _backend->PauseAll(_paused);
}

void AudioSystem::SetPaused(bool paused) {
    _paused = paused;
    _backend->PauseAll(paused);
}

// --- AudioSource ---

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      _volume(other._volume),
      _mute(other._mute),
      _pitch(other._pitch) {}

void AudioSource::ApplyVolume() {
    // Muting sends 0 but leaves _volume alone, so unmuting brings the old level back.
    if (_voice != 0) scene().audio().backend().SetVolume(_voice, _mute ? 0 : _volume);
}

void AudioSource::SetVolume(float value) {
    _volume = std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool value) {
    _mute = value;
    ApplyVolume();
}

void AudioSource::SetPitch(float value) {
    _pitch = value > 0 ? value : 1;
}

void AudioSource::Play() {
    // Stopping first keeps a source to one voice and clears its pause flag, even when there is no
    // clip to start.
    Stop();
    if (!clip || node().destroyed()) return;
    // The result may be 0 when no voice is free; the source then simply counts as not playing.
    _voice = scene().audio().backend().Play(*clip, _mute ? 0 : _volume, _pitch, loop);
}

void AudioSource::Stop() {
    if (_voice != 0) scene().audio().backend().Stop(_voice);
    _voice = 0;
    _paused = false;
}

void AudioSource::Pause() {
    if (_voice == 0 || _paused) return;
    scene().audio().backend().Pause(_voice);
    _paused = true;
}

void AudioSource::UnPause() {
    if (_voice == 0 || !_paused) return;
    scene().audio().backend().Resume(_voice);
    _paused = false;
}

bool AudioSource::isPlaying() const {
    // _voice stays set after a clip ends by itself, so the backend has to be asked.
    return _voice != 0 && !_paused && scene().audio().backend().IsAlive(_voice);
}

float AudioSource::time() const {
    return _voice != 0 ? scene().audio().backend().Time(_voice) : 0;
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Engine
