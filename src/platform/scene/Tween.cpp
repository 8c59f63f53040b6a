// Tween playback: eases, delays, loops, callbacks, sequences, and the manager that runs them.
#include "platform/scene/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/TweenCore.h"

namespace Engine {

// Plays values, delays and timelines against a clock. TweenManager::Update advances the playing
// tweens in its list, Goto turns a time into a loop index and a time within that loop, and ApplyAt
// eases this into a value or, for a sequence, into a position that PlayTo hands on to the items.
// Callbacks run in the middle of these steps and may end the tween or its owner, so Goto checks
// for that after them. A tween nested in a sequence leaves the manager's list and is driven by the
// sequence alone.
float Evaluate(Ease ease, float t) {
    constexpr float kPi = 3.14159265358979f;
    // Also keeps the square roots of the Circ eases from getting a negative argument.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5. For t = 0.75 the second gives 1 - 0.5 * 0.5 / 2 = 0.875.
            return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    }
    return t;
}

namespace detail {

namespace {
constexpr double kEpsilon = 1e-6;  // one microsecond: frame times that add up to a duration end it
}

// An endless tween inside a sequence counts as one loop, because the sequence needs a finite span;
// Goto makes the same choice for loopCount.
double TweenCore::FullDuration() const {
    if (loops < 0 && !nested) return std::numeric_limits<double>::infinity();
    return delay + duration * std::max(1, loops);
}

bool TweenCore::TargetAlive() const {
    return manager == nullptr || manager->IsAlive(targetId);
}

void TweenCore::ApplyAt(int loopIndex, double localTime, bool /*forwards*/) {
    // A zero duration goes straight to the end value instead of dividing by zero.
    const double s = duration > 0 ? localTime / duration : 1;
    // Odd Yoyo loops run back: a quarter of the way into loop 1, the ease is evaluated at 0.75.
    const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    const float eased = Evaluate(ease, float(backwards ? 1 - s : s));
    Apply(eased, loopType == LoopType::Incremental ? loopIndex : 0);
}

// Moves to an absolute time, delay included, and returns false once the tween has ended. The value
// is applied first, then come onUpdate, onStepComplete and onComplete, in that order.
bool TweenCore::Goto(double time) {
    if (!StillLive()) return false;
    time = std::max(0.0, time);
    const bool forwards = time >= elapsed;
    elapsed = time;
    if (time < delay - kEpsilon) {
        if (!forwards && started) {
            // Stepping back into the delay resets the loop state. Rewind also zeroes elapsed, so
            // it is set again afterwards.
            Rewind();
            elapsed = time;
        }
        return true;
    }
    if (!TargetAlive()) {
        // Gone with its owner: nothing of it runs any more (inside a sequence it is skipped).
        Die();
        return nested;
    }
    if (!started) {
        started = true;
        Startup();
        if (onStart) onStart();
        if (!StillLive()) return false;
    }
    const double play = std::max(0.0, time - delay);
    const int loopCount = loops < 0 ? (nested ? 1 : -1) : std::max(1, loops);
    const bool endless = loopCount < 0;
    // With delay 1, duration 2 and 3 loops, time 4.5 gives play 3.5, hence loop 1 at local time
    // 1.5. Time 7 gives play 6, the end, which is shown as loop 2 at local time 2 and not as the
    // start of a loop 3.
    const bool atEnd = !endless && play >= duration * loopCount - kEpsilon;
    int loopIndex = 0;
    double local = 0;
    if (atEnd) {
        loopIndex = loopCount - 1;
        local = duration;
    } else if (duration > 0) {
        loopIndex = int(std::floor((play + kEpsilon) / duration));
        local = std::max(0.0, play - loopIndex * duration);
    }
    const int previousCompleted = completedLoops;
    const int nowCompleted = atEnd ? loopCount : loopIndex;
    ApplyAt(loopIndex, local, forwards);
    if (!StillLive()) return false;
    if (onUpdate) onUpdate();
    if (!StillLive()) return false;
    if (forwards) {
        // One long step reports each loop it passed: from 0.5 to 2.5 with duration 1,
        // onStepComplete runs twice. Meanwhile completedLoops still holds the count from before
        // the step.
        for (int k = previousCompleted; k < nowCompleted; ++k) {
            if (onStepComplete) onStepComplete();
            if (!StillLive()) return false;
        }
    }
    completedLoops = nowCompleted;
    if (!atEnd) {
        complete = false;
    } else if (forwards && !complete) {
        complete = true;
        if (onComplete) onComplete();
        if (!StillLive()) return false;
        // A nested tween stays active after completing, since its sequence may loop or play
        // backwards over it.
        if (autoKill && !nested) {
            Kill(false);
            return false;
        }
    }
    return true;
}

// Ends the tween and then runs onKill, unless the owner is gone, in which case no callback runs.
// An endless tween is never completed first, as it has no end to go to.
void TweenCore::Kill(bool completeFirst) {
    if (!active) return;
    if (!TargetAlive()) return Die();
    if (completeFirst && loops >= 0 && !complete) {
        const bool keep = autoKill;
        autoKill = false;  // completing must not kill it before OnKill below
        Goto(FullDuration());
        autoKill = keep;
        if (!StillLive()) return;
    }
    Die();
    if (onKill) {
        // Runs a copy, so that a callback which replaces onKill or drops the last reference to
        // this tween does not destroy the function being run.
        const auto callback = onKill;
        callback();
    }
}

// Ends the tween without any callback, and with it everything nested in a sequence, at any depth.
void TweenCore::Die() {
    active = false;
    if (auto* sequence = dynamic_cast<SequenceCore*>(this)) {
        for (auto& item : sequence->items) {
            if (item.tween) item.tween->Die();
        }
    }
}

// Not a pure query: finding the owner gone also ends the tween.
bool TweenCore::StillLive() {
    if (!active) return false;
    if (TargetAlive()) return true;
    Die();
    return false;
}

// Resets the clock only. The animated value stays until the next Goto, and started stays set, so
// Startup and onStart are not repeated.
void TweenCore::Rewind() {
    elapsed = 0;
    complete = false;
    completedLoops = 0;
}

// --- SequenceCore ---

void SequenceCore::Nest(const std::shared_ptr<TweenCore>& tween, double start) {
    if (tween.get() == this) throw std::invalid_argument("Sequence: a sequence cannot contain itself");
    if (tween->nested) throw std::invalid_argument("Sequence: the tween is already in a sequence");
    // Must be set before FullDuration is read below, or an endless tween would give the sequence
    // an infinite duration.
    tween->nested = true;
    // Taken off the manager's list, or both the manager and the sequence would advance it.
    if (tween->manager != nullptr) tween->manager->Remove(tween.get());
    tween->manager = manager;
    Item item;
    item.tween = tween;
    item.start = start;
    item.span = tween->FullDuration();
    items.push_back(std::move(item));
    lastStart = start;
    duration = std::max(duration, start + items.back().span);
}

void SequenceCore::RecomputeDuration() {
    double end = 0;
    for (const Item& item : items) end = std::max(end, item.start + item.span);
    // Never shrinks the duration: an interval is not an item, so a gap at the end would be lost if
    // only items counted.
    duration = std::max(duration, end);
}

// Moves the items to a position on the timeline. Forwards they run in the order they were added;
// backwards the order is reversed, only started tweens move and callbacks stay silent.
void SequenceCore::PlayTo(double position) {
    const bool forwards = position >= lastPosition;
    if (forwards) {
        // Every item's callbacks may end the sequence or its owner: nothing after that runs.
        for (size_t i = 0; i < items.size() && StillLive(); ++i) {
            Item& item = items[i];
            if (item.tween) {
                // A long step is cut to the item's span so that it lands on its end: start 1, span
                // 2 and position 5 give Goto(2).
                if (position >= item.start - 1e-9)
                    item.tween->Goto(std::min(position - item.start, item.span));
            } else if (item.callback && lastPosition < item.start && item.start <= position + 1e-9) {
                const auto callback = item.callback;
                callback();
            }
        }
    } else {
        for (size_t i = items.size(); i-- > 0 && StillLive();) {
            Item& item = items[i];
            if (item.tween && item.tween->started) {
                item.tween->Goto(std::clamp(position - item.start, 0.0, item.span));
            }
        }
    }
    lastPosition = position;
}

void SequenceCore::RewindItems() {
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i].tween && items[i].tween->started) items[i].tween->Rewind();
    }
}

void SequenceCore::Rewind() {
    RewindItems();
    appliedLoop = 0;
    // Below any start, so that a callback at position 0 fires again on the next pass.
    lastPosition = -1;
    TweenCore::Rewind();
}

void SequenceCore::ApplyAt(int loopIndex, double localTime, bool forwards) {
    // The ease and Yoyo of a sequence bend its whole timeline: with duration 4 and a linear ease,
    // local time 1 in odd Yoyo loop 1 is position 3.
    auto positionFor = [&](int loop, double t) {
        const double s = duration > 0 ? t / duration : 1;
        const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
        return duration * double(Evaluate(ease, float(backwards ? 1 - s : s)));
    };
    // Going back to an earlier loop starts over from loop 0, and the loop below plays forward from
    // there to the wanted one.
    if (!forwards && loopIndex < appliedLoop) {
        RewindItems();
        appliedLoop = 0;
        lastPosition = -1;
    }
    // Play out every loop passed since the last step, so their callbacks and completions all happen.
    while (appliedLoop < loopIndex && StillLive()) {
        PlayTo(positionFor(appliedLoop, duration));
        ++appliedLoop;
        // A Yoyo loop continues from where the last one ended, so its items keep their state; the
        // other loop types begin again from the start.
        if (loopType != LoopType::Yoyo) {
            RewindItems();
            lastPosition = -1;
        }
    }
    if (StillLive()) PlayTo(positionFor(loopIndex, localTime));
}

}  // namespace detail

// --- Tween handle ---

bool Tween::IsActive() const {
    return _core && _core->active && _core->TargetAlive();
}
bool Tween::IsPlaying() const {
    return IsActive() && _core->playing && !_core->complete;
}
bool Tween::IsComplete() const {
    return _core && _core->complete;
}

// Leaves out the delay, and returns -1 for an endless tween when loops are included.
float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0;
    if (!includeLoops) return float(_core->duration);
    if (_core->loops < 0) return -1;
    return float(_core->duration * std::max(1, _core->loops));
}

float Tween::Elapsed(bool includeLoops) const {
    if (!_core) return 0;
    const double play = std::max(0.0, _core->elapsed - _core->delay);
    if (includeLoops || _core->duration <= 0) return float(play);
    // Needed because fmod would give 0 at the end: 6 seconds played of a 2 second loop.
    if (_core->complete) return float(_core->duration);
    return float(std::fmod(play, _core->duration));
}

int Tween::CompletedLoops() const {
    return _core ? _core->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (_core) _core->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core) {
        // Any negative count means endless, and 0 is taken as one loop.
        _core->loops = loops < 0 ? -1 : std::max(1, loops);
        _core->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (_core) _core->relative = relative;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (_core) _core->autoKill = autoKill;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    if (_core) _core->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_core) _core->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (_core) _core->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) _core->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (_core) _core->onKill = std::move(callback);
    return *this;
}
Tween& Tween::Pause() {
    if (_core) _core->playing = false;
    return *this;
}
Tween& Tween::Play() {
    if (_core) _core->playing = true;
    return *this;
}

void Tween::Kill(bool complete) {
    if (_core && !_core->nested) _core->Kill(complete);
}

// Goes through Goto, so the usual callbacks and autoKill apply, even while paused.
void Tween::Complete() {
    if (!_core || _core->nested || !_core->active || _core->loops < 0) return;
    _core->Goto(_core->FullDuration());
}

// Waits out the delay again. A killed tween cannot restart, so replaying one that has completed
// needs autoKill off.
void Tween::Restart() {
    if (!_core || _core->nested || !_core->active) return;
    _core->Rewind();
    _core->playing = true;
}

// --- Sequence handle ---

namespace {
// Gives nullptr for an empty handle or an ended sequence, which turns the building calls below
// into no-ops. The cast relies on the core being a SequenceCore, as CreateSequence makes it.
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    return core && core->active ? static_cast<detail::SequenceCore*>(core.get()) : nullptr;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = AsSequence(_core); s != nullptr && tween.IsActive()) s->Nest(tween.core(), s->duration);
    return *this;
}

// Starts together with the item added last: after Append of 1 second and 2 seconds, a joined tween
// starts at 1.
Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = AsSequence(_core); s != nullptr && tween.IsActive()) s->Nest(tween.core(), s->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
    if (auto* s = AsSequence(_core); s != nullptr && tween.IsActive())
        s->Nest(tween.core(), std::max(0.0f, atPosition));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = AsSequence(_core)) {
        // A Join after an interval therefore starts where the gap begins, while an Append starts
        // after it.
        s->lastStart = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* s = AsSequence(_core)) return InsertCallback(float(s->duration), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (auto* s = AsSequence(_core); s != nullptr && callback) {
        detail::SequenceCore::Item item;
        item.callback = std::move(callback);
        item.start = std::max(0.0f, atPosition);
        s->items.push_back(std::move(item));
        s->lastStart = s->items.back().start;
        s->duration = std::max(s->duration, s->items.back().start);
    }
    return *this;
}

// Ends the nested tweens without their onKill. The sequence itself stays active and can be filled
// again.
void Sequence::Clear() {
    if (auto* s = AsSequence(_core)) {
        for (auto& item : s->items) {
            if (item.tween) item.tween->Die();
        }
        s->items.clear();
        s->duration = 0;
        s->lastStart = 0;
        s->Rewind();
    }
}

// --- TweenManager ---

TweenManager::TweenManager(std::function<bool(uint32_t)> isAlive) : _isAlive(std::move(isAlive)) {}

TweenManager::~TweenManager() {
    Clear();
}

// Tweens added during an update wait in _added, so they first advance in the next update and the
// list being walked does not grow.
void TweenManager::Add(const std::shared_ptr<detail::TweenCore>& core) {
    core->manager = this;
    (_updating ? _added : _tweens).push_back(core);
}

// During an update the entry is only emptied, because erasing it would shift the indices Update is
// walking.
void TweenManager::Remove(const detail::TweenCore* core) {
    for (auto* list : {&_tweens, &_added}) {
        for (auto& t : *list) {
            if (t.get() == core) t.reset();  // compacted after the update
        }
    }
    if (!_updating) std::erase(_tweens, nullptr);
    std::erase(_added, nullptr);
}

void TweenManager::Update(float deltaSeconds) {
    const double dt = std::max(0.0f, deltaSeconds);
    _updating = true;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        const std::shared_ptr<detail::TweenCore> tween = _tweens[i];  // keep it alive through its callbacks
        if (!tween || !tween->active) continue;
        if (!tween->TargetAlive()) {
            tween->Die();  // paused or not, a tween goes with its owner
            continue;
        }
        // A completed tween with autoKill off stays in the list, idle, until it is restarted or
        // killed.
        if (!tween->playing || tween->complete) continue;
        try {
            tween->Advance(dt);
        } catch (const std::exception& e) {
            // A failing callback ends its tween; the others play on.
            Log::Error(std::string("Exception in a tween callback: ") + e.what());
            tween->Die();
        }
    }
    _updating = false;
    std::erase_if(_tweens, [](const auto& t) { return !t || !t->active; });
    for (auto& t : _added) {
        if (t) _tweens.push_back(std::move(t));
    }
    _added.clear();
}

namespace {
void RequireOwner(uint32_t ownerId, const char* what) {
    if (ownerId == 0) throw std::invalid_argument(std::string(what) + ": a tween needs an owner");
}
}  // namespace

Sequence TweenManager::CreateSequence(uint32_t ownerId) {
    RequireOwner(ownerId, "CreateSequence");
    auto core = std::make_shared<detail::SequenceCore>();
    core->targetId = ownerId;
    Add(core);
    return Sequence(core);
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                       float duration, uint32_t ownerId) {
    RequireOwner(ownerId, "To");
    auto core = std::make_shared<detail::ValueTweener<float>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = endValue;
    core->duration = std::max(0.0f, duration);
    core->targetId = ownerId;
    Add(core);
    return Tween(core);
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> onUpdate,
                          uint32_t ownerId) {
    auto value = std::make_shared<float>(from);
    return To([from] { return from; },
              [value, onUpdate = std::move(onUpdate)](float v) {
                  *value = v;
                  if (onUpdate) onUpdate(v);
              },
              to, duration, ownerId);
}

// The whole wait is the delay, and the callback is stored as onComplete, so calling OnComplete on
// the returned handle replaces it.
Tween TweenManager::DelayedCall(float delaySeconds, std::function<void()> callback, uint32_t ownerId) {
    RequireOwner(ownerId, "DelayedCall");
    auto core = std::make_shared<detail::TweenCore>();
    core->targetId = ownerId;
    core->delay = std::max(0.0f, delaySeconds);
    core->onComplete = std::move(callback);
    Add(core);
    return Tween(core);
}

int TweenManager::Kill(uint32_t targetId, bool complete) {
    int count = 0;
    for (auto* list : {&_tweens, &_added}) {
        // Walks a copy, since callbacks run by Kill may add or remove tweens. Nested tweens are
        // not in these lists and are neither matched nor counted.
        const auto snapshot = *list;
        for (const auto& t : snapshot) {
            if (t && t->active && t->targetId == targetId) {
                t->Kill(complete);
                ++count;
            }
        }
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    for (auto* list : {&_tweens, &_added}) {
        const auto snapshot = *list;
        for (const auto& t : snapshot) {
            if (t && t->active) {
                t->Kill(complete);
                ++count;
            }
        }
    }
    return count;
}

void TweenManager::Clear() {
    for (auto* list : {&_tweens, &_added}) {
        for (auto& t : *list) {
            if (t) t->Die();
        }
    }
    // During an update the ended tweens stay in place, and Update erases them when it finishes.
    if (!_updating) _tweens.clear();
    _added.clear();
}

// Includes paused tweens and completed ones that were kept; IsTweening leaves both out.
int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto* list : {&_tweens, &_added}) {
        for (const auto& t : *list) count += t && t->active && t->TargetAlive() ? 1 : 0;
    }
    return count;
}

bool TweenManager::IsTweening(uint32_t targetId) const {
    for (const auto* list : {&_tweens, &_added}) {
        for (const auto& t : *list) {
            if (t && t->active && t->playing && !t->complete && t->targetId == targetId && IsAlive(targetId))
                return true;
        }
    }
    return false;
}

}  // namespace Engine
