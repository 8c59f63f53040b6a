// Skeleton stand-in: data from JSON, the animation state machine, the drawn graphic.
#include "platform/scene/Skeleton.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/JsonDepth.h"
#include "platform/scene/Scene.h"

namespace Engine {

// --- SkeletonData ---

SkeletonData SkeletonData::FromJson(std::string_view json, std::string_view sourceName) {
    // The constructor-style copy gives every message below an owned source prefix, because
    // sourceName is only a view.
    const std::string source(sourceName);
    // Builds the exception without throwing it, so each call site reads "throw fail(...)". An
    // empty pointer stands for the whole document.
    auto fail = [&](const std::string& pointer, const std::string& problem) {
        return std::invalid_argument(source + ": " + pointer + ": " + problem);
    };
    // Runs on the raw text before parsing, so input nested too deeply is rejected before any
    // document tree is built.
    if (const auto tooDeep = CheckJsonDepth(json)) throw fail(tooDeep->pointer, tooDeep->problem);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        throw fail("", std::string("malformed JSON: ") + e.what());
    }
    if (!doc.is_object()) throw fail("", "expected an object");
    SkeletonData data;
    data.name = source;
    for (const char* key : {"width", "height"}) {
        const auto it = doc.find(key);
        // The negated comparison rejects zero and negatives. The type test comes first because
        // get<double>() would throw a json type error on a string, not the promised
        // invalid_argument.
        if (it == doc.end() || !it->is_number() || !(it->get<double>() > 0)) {
            throw fail(std::string("/") + key, "expected a positive number");
        }
        (std::string(key) == "width" ? data.width : data.height) = it->get<float>();
    }
    const auto animations = doc.find("animations");
    if (animations == doc.end() || !animations->is_object()) throw fail("/animations", "expected an object");
    // nlohmann::json keeps object keys sorted by default, so the vector ends up in name order, not
    // in the order of the asset text.
    for (const auto& [name, value] : animations->items()) {
        const std::string pointer = "/animations/" + name;
        if (!value.is_object()) throw fail(pointer, "expected an object");
        const auto duration = value.find("duration");
        if (duration == value.end() || !duration->is_number() || !(duration->get<double>() > 0)) {
            throw fail(pointer + "/duration", "expected a positive number of seconds");
        }
        data.animations.push_back({name, duration->get<float>()});
    }
    return data;
}

// Linear search by exact name. The pointer refers into the animations vector, and track entries
// hold on to it, so the vector must not change while an AnimationState plays from this data.
const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const auto& animation : animations) {
        if (animation.name == animationName) return &animation;
    }
    return nullptr;
}

// --- AnimationState ---

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    // Checked once here, so the other methods and data() can dereference _data without testing it.
    if (!_data) throw std::invalid_argument("AnimationState: no skeleton data");
}

// Turns the nullptr of FindAnimation into an exception. The reference stays valid as long as
// _data, which this state shares ownership of.
const SkeletonAnimation& AnimationState::Find(std::string_view animationName) const {
    const SkeletonAnimation* animation = _data->FindAnimation(animationName);
    if (animation == nullptr)
        throw std::invalid_argument("Animation not found: " + std::string(animationName));
    return *animation;
}

// Grows the track list on demand: asking for track 3 on an empty state creates tracks 0 to 3, the
// first three idle. Indices 0 to 64 are accepted. Growing can move the tracks, so a Track
// reference must not be kept across a call that may land here.
AnimationState::Track& AnimationState::TrackAt(int track) {
    if (track < 0 || track > 64)
        throw std::invalid_argument("AnimationState: bad track " + std::to_string(track));
    if (size_t(track) >= _tracks.size()) _tracks.resize(size_t(track) + 1);
    return _tracks[size_t(track)];
}

TrackEntry& AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    // The name is looked up before the track is touched, so an unknown animation leaves whatever
    // is playing undisturbed.
    const SkeletonAnimation& animation = Find(animationName);
    Track& t = TrackAt(track);
    // Events are collected first and raised only once the track holds its new entry, because a
    // handler may call back into this state and must find it consistent.
    std::vector<Pending> events;
    if (t.current) events.push_back({EventKind::End, t.current});
    // Queued entries get End although they never had a Start, so handlers cannot assume the two
    // come in pairs.
    for (auto& queued : t.queue) events.push_back({EventKind::End, queued});
    t.queue.clear();
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = track;
    entry->animation = &animation;
    entry->loop = loop;
    t.current = entry;
    events.push_back({EventKind::Start, entry});
    Dispatch(events);
    return *entry;
}

TrackEntry& AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    const SkeletonAnimation& animation = Find(animationName);
    Track& t = TrackAt(track);
    // With nothing playing there is no previous entry to measure from, so the delay is ignored and
    // the entry starts now.
    if (!t.current) return SetAnimation(track, animationName, loop);
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = track;
    entry->animation = &animation;
    entry->loop = loop;
    // The delay is measured from the entry directly ahead, which is the last queued one if there
    // is a queue. Such an entry has not run yet, so its trackTime is still 0.
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    if (delay <= 0) {
        // After the previous entry completes: its current loop when looping.
        const float duration = last.animationEnd();
        if (duration > 0) {
            if (last.loop) {
                // Picks the end of the loop in progress. With a duration of 2 and a trackTime of
                // 3, floor(1.5) is 1, so the entry starts at 4; a delay of -0.5 makes that 3.5.
                delay += duration * (1 + std::floor(last.trackTime / duration));
            } else {
                // If the entry has already run past its end, its present time is used, so the next
                // one starts at the following update and not at a time gone by.
                delay += std::max(duration, last.trackTime);
            }
        } else {
            delay += last.trackTime;
        }
        // A negative delay larger than the wait, such as -3 against a duration of 2, means the
        // very start of the previous entry.
        delay = std::max(0.0f, delay);
    }
    entry->delay = delay;
    t.queue.push_back(entry);
    return *entry;
}

// Ends every track, the current entry before its queue. The list is emptied before the events go
// out, so a handler that starts a new animation is not wiped by this call.
void AnimationState::ClearTracks() {
    std::vector<Pending> events;
    for (Track& t : _tracks) {
        if (t.current) events.push_back({EventKind::End, t.current});
        for (auto& queued : t.queue) events.push_back({EventKind::End, queued});
    }
    _tracks.clear();
    Dispatch(events);
}

// Empties one track but keeps its slot, so the other indices do not shift. An index that does not
// exist is ignored, unlike in SetAnimation, which throws for a bad one.
void AnimationState::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= _tracks.size()) return;
    Track& t = _tracks[size_t(track)];
    std::vector<Pending> events;
    if (t.current) events.push_back({EventKind::End, t.current});
    for (auto& queued : t.queue) events.push_back({EventKind::End, queued});
    t.current.reset();
    t.queue.clear();
    Dispatch(events);
}

// The pointer is not owning: it lasts only while the entry is kept, so fetch it again after
// anything that may replace or clear the track.
TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= _tracks.size()) return nullptr;
    return _tracks[size_t(track)].current.get();
}

// Looping entries count as complete after their first loop, since trackTime keeps growing and is
// not wrapped back to 0.
bool AnimationState::IsEveryTrackEntryComplete() const {
    for (const Track& t : _tracks) {
        if (!t.queue.empty()) return false;
        if (t.current && !t.current->IsComplete()) return false;
    }
    return true;
}

void AnimationState::Update(float deltaSeconds) {
    // Negative steps become 0, and a zero or negative timeScale stops the whole state at the check
    // below. Time does not run backwards.
    const double dt = double(std::max(0.0f, deltaSeconds)) * timeScale;
    if (dt <= 0) return;
    constexpr double kEpsilon = 1e-6;
    std::vector<Pending> events;
    for (Track& t : _tracks) {
        // Each track spends its own copy of the step, in unscaled seconds; the entry's timeScale
        // converts it to track time further down.
        double remaining = dt;
        // Boundary by boundary, so one long step still reports every loop and starts every queued entry.
        for (int guard = 0; guard < 100000 && remaining > 0 && t.current; ++guard) {
            TrackEntry& current = *t.current;
            const double scale = current.timeScale > 0 ? current.timeScale : 0;
            // A paused entry also holds up its queue, because queued delays are measured in this
            // entry's track time.
            if (scale <= 0) break;
            const double time = current.trackTime;
            const double duration = current.animationEnd();
            double completeAt = std::numeric_limits<double>::infinity();
            if (duration > 0) {
                if (current.loop) {
                    // The next multiple of the duration after the current time. The epsilon keeps
                    // a time rounded just below a boundary from reporting that loop twice: at 2.0
                    // with a duration of 2 the result is 4.
                    completeAt = duration * (std::floor((time + kEpsilon) / duration) + 1);
                } else if (time < duration - kEpsilon) {
                    completeAt = duration;
                }
            }
            const double nextAt =
                t.queue.empty() ? std::numeric_limits<double>::infinity() : t.queue.front()->delay;
            // A start time already passed is raised to the present, so the queued entry starts
            // immediately and time does not jump back.
            const double boundary = std::min(completeAt, std::max(nextAt, time));
            const double advance = remaining * scale;
            // No boundary within reach: spend the rest of the step and finish the track. With a
            // duration of 2, a time of 1.5 and a step of 5, the boundaries 2, 4 and 6 raise three
            // Completes and this line then ends at 6.5.
            if (time + advance < boundary - kEpsilon) {
                current.trackTime = float(time + advance);
                break;
            }
            const double used = std::max(0.0, boundary - time);
            current.trackTime = float(boundary);
            // Converts the track time used back to unscaled seconds, so what is left can go to the
            // next entry at that entry's own speed.
            remaining -= used / scale;
            if (remaining < kEpsilon) remaining = 0;
            // Tested before the queue, so when a completion and a queued start coincide the order
            // is Complete, End, Start.
            if (std::fabs(boundary - completeAt) <= kEpsilon)
                events.push_back({EventKind::Complete, t.current});
            if (!t.queue.empty() && boundary >= nextAt - kEpsilon) {
                events.push_back({EventKind::End, t.current});
                t.current = t.queue.front();
                t.queue.erase(t.queue.begin());
                t.current->trackTime = 0;
                events.push_back({EventKind::Start, t.current});
            }
        }
    }
    // Raised after all tracks have advanced, since a handler that clears or adds tracks would
    // invalidate the loop over _tracks.
    Dispatch(events);
}

// Invokes the handlers in list order. Each caller passes its own local list, so a handler that
// calls SetAnimation gets its new events raised at once, nested, before the rest of this list.
void AnimationState::Dispatch(std::vector<Pending>& events) {
    // Entries stay alive through the dispatch even when a handler clears the tracks.
    for (Pending& event : events) {
        switch (event.kind) {
            case EventKind::Start:
                Start.Invoke(*event.entry);
                break;
            case EventKind::Complete:
                Complete.Invoke(*event.entry);
                break;
            case EventKind::End:
                End.Invoke(*event.entry);
                break;
        }
    }
}

// --- SkeletonGraphic ---

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Graphic(other),
      sprite(other.sprite),
      freeze(other.freeze),
      timeScale(other.timeScale),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      _data(other._data) {
    // The copy shares the immutable data but gets an empty state of its own: playing entries,
    // event handlers and _time do not carry over.
    if (_data) _state = std::make_unique<AnimationState>(_data);
}

// Builds a new state, so earlier entries vanish without an End and handlers must be subscribed
// again on the new state.
void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    if (!data) throw std::invalid_argument("SkeletonGraphic: no skeleton data");
    _data = std::move(data);
    _state = std::make_unique<AnimationState>(_data);
}

// Hands out a mutable state from a const method, as the pointer's constness does not extend to
// what it points to.
AnimationState& SkeletonGraphic::state() const {
    if (!_state) throw std::logic_error("SkeletonGraphic on '" + node().name + "' has no skeleton data");
    return *_state;
}

void SkeletonGraphic::Awake() {
    // An animation already put on track 0 before Awake wins over the starting one. A starting name
    // missing from the data throws from SetAnimation.
    if (_state && !startingAnimation.empty() && _state->GetCurrent(0) == nullptr) {
        _state->SetAnimation(0, startingAnimation, startingLoop);
    }
}

void SkeletonGraphic::Update() {
    if (freeze) return;
    // Three speeds multiply: this graphic's, the state's and the entry's.
    const float dt = scene().deltaTime() * timeScale;
    // Advances even without a state, because Draw falls back on it for the idle motion.
    _time += dt;
    if (_state) _state->Update(dt);
}

void SkeletonGraphic::Draw(DrawContext& context) const {
    if (sprite == nullptr) return;
    Color c = color * tint;
    c.a *= context.alpha();
    if (c.a <= 0) return;
    const Rect& r = context.frame().rect;
    const Vector2 spriteSize = sprite->rect.size();
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return;
    // Fit, keep the aspect, stand on the bottom edge.
    const float scale = std::min(r.width / spriteSize.x, r.height / spriteSize.y);
    const Vector2 size = spriteSize * scale;
    const Vector2 foot{r.center().x, r.yMin()};
    // Breathing and a slight sway, one cycle per loop of the current animation.
    float phase = _time / 3.0f;
    if (_state) {
        if (const TrackEntry* entry = _state->GetCurrent(0); entry != nullptr && entry->animationEnd() > 0) {
            // Grows past 1 as loops pass. The sway below runs at half this rate and needs the
            // uncut value to stay continuous from one loop to the next.
            phase = entry->trackTime / entry->animationEnd();
        }
    }
    constexpr float kTwoPi = 6.28318530718f;
    // At a phase of 0.25 the sine is 1, so the picture is 1.2% taller and 0.6% narrower.
    const float breathe = 0.012f * std::sin(kTwoPi * phase);
    // At most 0.8 degrees to either side, converted to radians; a full swing takes two loops.
    const float sway = 0.8f * std::sin(kTwoPi * phase * 0.5f) * 3.14159265f / 180.0f;
    const float cs = std::cos(sway), sn = std::sin(sway);
    // Scales an offset from the foot point and then rotates it about that point, so the middle of
    // the bottom edge stays still while the rest moves.
    auto place = [&](Vector2 offset) {
        const Vector2 scaled{offset.x * (1 - breathe * 0.5f), offset.y * (1 + breathe)};
        return Vector2{foot.x + scaled.x * cs - scaled.y * sn, foot.y + scaled.x * sn + scaled.y * cs};
    };
    const float hw = size.x * 0.5f;
    // Bottom left, top left, top right, bottom right. The texture coordinates passed to AddQuad
    // follow the same order.
    const std::array<Vector2, 4> corners = {place({-hw, 0}), place({-hw, size.y}), place({hw, size.y}),
                                            place({hw, 0})};
    const Vector2 tex = sprite->textureSize;
    const float u0 = sprite->rect.x / tex.x, u1 = sprite->rect.xMax() / tex.x;
    // The sprite rectangle counts y downwards from the texture's top, so its smaller y belongs to
    // the upper corners.
    const float vTop = sprite->rect.y / tex.y, vBottom = sprite->rect.yMax() / tex.y;
    context.AddQuad(sprite->texture, material, corners,
                    {Vector2{u0, vBottom}, Vector2{u0, vTop}, Vector2{u1, vTop}, Vector2{u1, vBottom}}, c);
}

}  // namespace Engine
