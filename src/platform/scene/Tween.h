// Tweens: values moved over frame time with eases, delays, loops and callbacks; sequences of tweens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Easing curves, t and result in 0..1. Tweens default to OutQuad (fast start, gentle stop: what moving UI
// reads best with); sequences default to Linear so the eases of the tweens inside them show unchanged.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCirc,
    OutCirc,
    InOutCirc,
};
inline constexpr Ease kDefaultEase = Ease::OutQuad;
float Evaluate(Ease ease, float t);

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop runs backwards
    Incremental,  // each loop starts where the last ended (an endless rotation)
};

namespace detail {
struct TweenCore;
}
class TweenManager;

// A handle to a tween (or, through Sequence, a sequence). Copies name the same tween. Every operation on an
// empty handle or a killed tween does nothing, so a view may keep a handle after the tween ended.
// Tweens advance in the frame's tween phase (after Update) by the scheduler's frame time, so they are exact
// under a ManualClock: a tween of duration d created between frames ends in the first frame at which the
// frame times since then add up to d (1 µs tolerance), with its end value set exactly.
class Tween {
public:
    Tween() = default;

    // Not killed (a completed tween is killed unless SetAutoKill(false)).
    bool IsActive() const;
    // Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }
    // One loop without the delay, or all loops (-1 for endless).
    float Duration(bool includeLoops = true) const;
    // Time played (delay not counted), over all loops or within the current one.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: the number of times to play (1 = once; -1 = endlessly).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is taken relative to the start value.
    Tween& SetRelative(bool relative = true);
    // Keep the tween after it completes (for Restart); default false.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);  // end of each loop
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    Tween& Pause();
    Tween& Play();

    // Stops the tween where it is (with `complete`, jumps to its end first, OnComplete included). OnKill
    // runs (a tween that dies with its owner runs nothing, OnKill included).
    void Kill(bool complete = false);
    // Jumps to the end and completes (no effect on endless loops).
    void Complete();
    // Back to the start values, then plays again (needs SetAutoKill(false) once complete).
    void Restart();

    // Internal.
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
    const std::shared_ptr<detail::TweenCore>& core() const { return _core; }

protected:
    std::shared_ptr<detail::TweenCore> _core;
};

// A timeline of tweens, intervals and callbacks played as one tween. A tween put into a sequence belongs to
// it from then on (it no longer plays on its own). Tweens capture their start values when the timeline first
// reaches them, so appended moves chain from where the previous one ended.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything so far.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended (or joined) item.
    Sequence& Join(const Tween& tween);
    // At an absolute position (seconds from the sequence's start).
    Sequence& Insert(float atPosition, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);
    // Removes every item (they are killed) and resets the sequence to empty.
    void Clear();

    Sequence& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetAutoKill(bool autoKill) {
        Tween::SetAutoKill(autoKill);
        return *this;
    }
    Sequence& OnStart(std::function<void()> callback) {
        Tween::OnStart(std::move(callback));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> callback) {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& OnStepComplete(std::function<void()> c) {
        Tween::OnStepComplete(std::move(c));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& OnKill(std::function<void()> callback) {
        Tween::OnKill(std::move(callback));
        return *this;
    }

    // Internal.
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

// Runs the tweens of one scene. Every tween, sequence and delayed call has an owner (the id of the node or
// component it moves or belongs to). When the owner is destroyed the tween dies with it and runs none of its
// callbacks, OnKill included (a tween inside a sequence is skipped; a sequence dies with its own owner, its
// items' callbacks with it), so no callback reaches a freed object.
class TweenManager {
public:
    // `isAlive` tells whether an object id still exists (and is not being destroyed).
    explicit TweenManager(std::function<bool(uint32_t)> isAlive);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every playing tween by `deltaSeconds` (>= 0). Tweens made during the update first advance in
    // the next one. A tween whose callback throws is logged and killed (without OnKill).
    void Update(float deltaSeconds);

    // The creators throw std::invalid_argument for an owner id of 0.
    Sequence CreateSequence(uint32_t ownerId);
    // A tween of a value through a getter and a setter.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration,
             uint32_t ownerId);
    // A number from `from` to `to`, handed to `onUpdate` every frame (and at the end).
    Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate, uint32_t ownerId);
    // Calls `callback` after `delaySeconds` of frame time.
    Tween DelayedCall(float delaySeconds, std::function<void()> callback, uint32_t ownerId);

    // Kills every tween on `targetId`; returns how many. With `complete` they jump to their end first.
    int Kill(uint32_t targetId, bool complete = false);
    int KillAll(bool complete = false);
    // Kills everything without running any callback.
    void Clear();
    // Active top-level tweens (sequences count once).
    int ActiveCount() const;
    bool IsTweening(uint32_t targetId) const;

    // Internal: registers a new top-level tween; takes one out (it went into a sequence).
    void Add(const std::shared_ptr<detail::TweenCore>& core);
    void Remove(const detail::TweenCore* core);
    bool IsAlive(uint32_t id) const { return id == 0 || _isAlive(id); }

private:
    std::function<bool(uint32_t)> _isAlive;
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    std::vector<std::shared_ptr<detail::TweenCore>> _added;
    bool _updating = false;
};

}  // namespace Engine
