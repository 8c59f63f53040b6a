// Clip look-up, sources, fades and toggles of the sound service.
#include "ui/sound/SoundsManager.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Settings.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tweens.h"
#include "ui/bundles/ResourcesManager.h"

#include <algorithm>

namespace Services {
namespace {

// Turns an asset name or a clip into a playing audio source and tracks that source as a kept
// effect, a temporary effect or music. FindClip resolves names, Play builds and starts the source,
// and the PlayFX and PlayMusic family records it by id. A source can be destroyed while it is
// still listed, so the lists are pruned or filtered before their pointers are used. The name
// versions of Stop, Pause and Resume look only in the clip cache, so they do nothing for a name
// whose clip is not cached yet.
constexpr std::string_view kMusicSetting = "is_music";
constexpr std::string_view kSfxSetting = "is_sfx";

}  // namespace

SoundsManager* SoundsManager::sharedInstance = nullptr;
SoundsManager* SoundsManager::SharedInstance = nullptr;
Engine::Settings* SoundsManager::_settings = nullptr;

SoundsManager::SoundsManager() {
    sharedInstance = this;
}

// Each pointer is cleared only while it still names this object, so destroying an older service
// does not unregister a newer one.
SoundsManager::~SoundsManager() {
    if (sharedInstance == this) sharedInstance = nullptr;
    if (SharedInstance == this) SharedInstance = nullptr;
}

void SoundsManager::OnDestroy() {
    if (sharedInstance == this) sharedInstance = nullptr;
    if (SharedInstance == this) SharedInstance = nullptr;
}

void SoundsManager::Init(std::vector<InitialSoundData> initialSounds) {
    _initialSounds = std::move(initialSounds);
    music.clear();
    sfx.clear();
    clips.clear();
    SharedInstance = this;
}

void SoundsManager::InitWithConfigs(std::optional<std::vector<Data::SoundData>> sounds) {
    _sounds = std::move(sounds);
}

// --- toggles ---

void SoundsManager::UseSettings(Engine::Settings* settings) {
    _settings = settings;
}

// The value is set before the save, and a FileError is logged instead of passed on, so a failed
// write does not interrupt the caller.
static void StoreToggle(Engine::Settings* settings, std::string_view key, bool on) {
    if (!settings) return;
    settings->SetInt(key, on ? 1 : 0);
    try {
        settings->Save();
    } catch (const Engine::FileError& e) {
        Engine::Log::Error(e.what());
    }
}

bool SoundsManager::IsMusic() {
    return !_settings || _settings->GetInt(kMusicSetting, 1) != 0;
}
void SoundsManager::SetIsMusic(bool on) {
    StoreToggle(_settings, kMusicSetting, on);
}
bool SoundsManager::IsSfx() {
    return !_settings || _settings->GetInt(kSfxSetting, 1) != 0;
}
void SoundsManager::SetIsSfx(bool on) {
    StoreToggle(_settings, kSfxSetting, on);
}

// --- clips ---

Engine::AudioClipPtr SoundsManager::FindClip(std::string_view name, bool addInitialToCache) {
    // The order is cache, app sounds, configured entries, and the first entry with the name
    // decides. An app sound with a null clip therefore returns nullptr without trying a configured
    // entry of the same name.
    const std::string key(name);
    if (auto it = clips.find(key); it != clips.end()) return it->second;
    for (const auto& initial : _initialSounds) {
        if (initial.Key != name) continue;
        if (initial.AudioClip && addInitialToCache) clips.emplace(key, initial.AudioClip);
        return initial.AudioClip;
    }
    if (!_sounds) return nullptr;
    for (const auto& entry : *_sounds) {
        if (entry.Key != name) continue;
        Engine::AudioClipPtr clip = ResourcesManager::Load<Engine::AudioClip>(entry.Path, entry.Bundle);
        // A failed load is not cached, so the next request for the name tries the bundle again.
        if (clip) clips.emplace(key, clip);
        return clip;
    }
    return nullptr;
}

Engine::AudioClipPtr SoundsManager::GetClip(std::string_view name) {
    // An app sound stays out of the cache here, but a configured clip is still cached, because
    // FindClip has just loaded it.
    return FindClip(name, false);
}

// Filters into a new vector and leaves the list as it is, which lets the const getters use it.
std::vector<Engine::AudioSource*> SoundsManager::Alive(const std::vector<SourceRef>& list) const {
    std::vector<Engine::AudioSource*> alive;
    for (const auto& ref : list) {
        if (scene().IsAlive(ref.id) && !ref.source->destroyed()) alive.push_back(ref.source);
    }
    return alive;
}

void SoundsManager::PruneDead() {
    // The id is tested first because the pointer may dangle once its id is dead; the short-circuit
    // keeps destroyed() from being read through it.
    auto dead = [this](const SourceRef& ref) { return !scene().IsAlive(ref.id) || ref.source->destroyed(); };
    for (auto* list : {&sfx, &music, &_temporaryEffects}) {
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    }
}

Engine::AudioSource* SoundsManager::MusicSourceOf(const Engine::AudioClipPtr& clip) {
    PruneDead();
    for (const auto& ref : music) {
        if (ref.source->clip == clip) return ref.source;
    }
    return nullptr;
}

// --- playing ---

Engine::AudioSource* SoundsManager::PlayFX(std::string_view name, bool doLoop, bool cache) {
    Engine::AudioClipPtr clip = FindClip(name, true);
    if (!clip) return nullptr;
    // With the toggle off the effect still gets a source, only muted, so OnMuteSFX can make it
    // audible while it runs.
    return PlayFXClip(clip, !IsSfx(), 1.0f, doLoop, cache);
}

Engine::AudioSource* SoundsManager::PlayFXClip(const Engine::AudioClipPtr& clip, bool mute, float volume,
                                               bool doLoop, bool cache) {
    if (!clip) return nullptr;
    PruneDead();
    // Every uncached call makes a source of its own, so the same effect can overlap itself.
    if (!cache) {
        Engine::AudioSource* source =
            Play(clip, node().transform().position(), mute, volume, 1.0f, doLoop, false, false);
        _temporaryEffects.push_back({source->id(), source});
        return source;
    }
    // A kept source is restarted with the settings it has; mute, volume and doLoop shape only a
    // newly made one.
    for (const auto& ref : sfx) {
        if (ref.source->clip == clip) {
            ref.source->Play();
            return ref.source;
        }
    }
    Engine::AudioSource* source =
        Play(clip, node().transform().position(), mute, volume, 1.0f, doLoop, true, false);
    sfx.push_back({source->id(), source});
    return source;
}

Engine::AudioSource* SoundsManager::PlayMusic(std::string_view name, bool doLoop, bool permanent) {
    Engine::AudioClipPtr clip = FindClip(name, true);
    if (!clip) return nullptr;
    // The caller's permanent goes in as cache and the last argument is false. Music started by
    // name thus gets its own node, and permanent only spares a non-looping piece from the timed
    // removal in Play.
    return PlayMusicClip(clip, !IsMusic(), 1.0f, doLoop, permanent, false);
}

Engine::AudioSource* SoundsManager::PlayMusicClip(const Engine::AudioClipPtr& clip, bool mute, float volume,
                                                  bool doLoop, bool cache, bool permanent) {
    if (!clip) return nullptr;
    // Music plays at half the given volume: 1.0 gives a target of 0.5.
    const float target = volume / 2;
    Engine::AudioSource* source = MusicSourceOf(clip);
    if (source) {
        source->Play();
    } else {
        source = Play(clip, node().transform().position(), mute, target, 1.0f, doLoop, cache, permanent);
        music.push_back({source->id(), source});
    }
    // Needed on both paths: a new source was made at the target volume and a reused one may be at
    // any level, while the fade has to rise from 0.
    source->SetVolume(0);
    Fade(*source, target);
    return source;
}

void SoundsManager::Fade(Engine::AudioSource& source, float target) {
    // A source has at most one fade; the old one is killed first, or two tweens would drive the
    // same volume.
    if (auto it = _fades.find(source.id()); it != _fades.end()) {
        it->second.Kill();
        _fades.erase(it);
    }
    // Drops the entries of finished fades of other sources, so the map does not grow with every
    // piece played.
    for (auto it = _fades.begin(); it != _fades.end();) {
        it = it->second.IsActive() ? std::next(it) : _fades.erase(it);
    }
    Engine::Tween fade = Engine::Tweens::Fade(source, target, kMusicFadeSeconds);
    fade.SetEase(Engine::Ease::Linear);
    _fades.emplace(source.id(), std::move(fade));
}

Engine::AudioSource* SoundsManager::Play(const Engine::AudioClipPtr& clip, Engine::Vector2 point, bool mute,
                                         float volume, float pitch, bool doLoop, bool cache, bool permanent) {
    // A permanent source sits on the service's own node and ignores point; any other gets a child
    // node. This choice decides below, and in RemoveSource, whether the component or its whole
    // node is destroyed.
    Engine::Node* host = &node();
    if (!permanent) {
        host = &scene().CreateNode("Audio: " + clip->name, &node());
        host->transform().SetPosition(point);
    }
    auto& source = host->AddComponent<Engine::AudioSource>();
    source.clip = clip;
    source.SetVolume(volume);
    source.SetMute(mute);
    source.SetPitch(pitch);
    source.loop = doLoop;
    source.Play();
    if (!doLoop && !cache) {
        // The id watched is that of the object to be destroyed, the component or the node. If it
        // is gone before the clip's length has passed, the callback returns without touching the
        // raw pointers.
        const uint32_t targetId = permanent ? source.id() : host->id();
        Engine::Component* component = &source;
        Engine::Node* ownNode = host;
        Engine::Scene* ownScene = &scene();
        scene().scheduler().Invoke(clip->length, lifetime().Guard([ownScene, targetId, permanent, component,
                                                                   ownNode] {
            if (!ownScene->IsAlive(targetId)) return;
            if (permanent) {
                component->Destroy();
            } else {
                ownNode->Destroy();
            }
        }));
    }
    return &source;
}

// --- control by name or clip ---

void SoundsManager::Stop(std::string_view name) {
    // Searches the cache directly instead of calling FindClip, so stopping a sound never loads a
    // bundle.
    if (auto it = clips.find(std::string(name)); it != clips.end()) Stop(it->second);
}

void SoundsManager::Stop(const Engine::AudioClipPtr& clip) {
    // The limit itself is excluded: a clip of exactly 3 s is left alone, one of 3.5 s is stopped.
    if (!clip || clip->length <= kStopMinLength) return;
    if (Engine::AudioSource* source = MusicSourceOf(clip)) source->Stop();
}

void SoundsManager::Pause(std::string_view name) {
    if (auto it = clips.find(std::string(name)); it != clips.end()) Pause(it->second);
}

void SoundsManager::Pause(const Engine::AudioClipPtr& clip) {
    if (Engine::AudioSource* source = MusicSourceOf(clip)) source->Pause();
}

void SoundsManager::Resume(std::string_view name) {
    if (auto it = clips.find(std::string(name)); it != clips.end()) Resume(it->second);
}

void SoundsManager::Resume(const Engine::AudioClipPtr& clip) {
    Engine::AudioSource* source = MusicSourceOf(clip);
    // A piece that is already playing is left alone, so a repeated Resume does not call Play on it
    // again.
    if (source && !source->isPlaying()) source->Play();
}

void SoundsManager::StopAll() {
    // Acts on the scene's audio as a whole; the source lists and each source's own state are not
    // touched here.
    scene().audio().SetPaused(true);
}
void SoundsManager::ResumeAll() {
    scene().audio().SetPaused(false);
}

void SoundsManager::RemoveSource(std::string_view name) {
    RemoveSource(GetClip(name));
}

void SoundsManager::RemoveSource(const Engine::AudioClipPtr& clip) {
    if (!clip) return;
    PruneDead();
    for (auto it = music.begin(); it != music.end();) {
        if (it->source->clip != clip) {
            ++it;
            continue;
        }
        // The pointer is copied out before erase invalidates the iterator, and the entry leaves
        // the list before its source is destroyed.
        Engine::AudioSource* source = it->source;
        it = music.erase(it);
        // Destroying the node of a source that sits on the service's node would take the service
        // with it, so there only the component goes.
        if (&source->node() == &node()) {
            source->Destroy();
        } else {
            source->node().Destroy();
        }
    }
}

void SoundsManager::OnChangeVolumeSFX(float volume) {
    PruneDead();
    for (auto* list : {&sfx, &_temporaryEffects}) {
        for (const auto& ref : *list) ref.source->SetVolume(volume);
    }
}

void SoundsManager::OnChangeVolumeMusic(float volume) {
    PruneDead();
    for (const auto& ref : music) ref.source->SetVolume(volume);
}

void SoundsManager::OnMuteSFX() {
    PruneDead();
    // The state is read from the stored toggle, so SetIsSfx has to come before this call for a
    // change to be heard.
    const bool mute = !IsSfx();
    for (auto* list : {&sfx, &_temporaryEffects}) {
        for (const auto& ref : *list) ref.source->SetMute(mute);
    }
}

void SoundsManager::OnMuteMusic() {
    PruneDead();
    const bool mute = !IsMusic();
    for (const auto& ref : music) ref.source->SetMute(mute);
}

}  // namespace Services
