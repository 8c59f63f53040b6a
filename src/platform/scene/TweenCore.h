// Internal: the state behind Tween handles, and the value tweeners the shortcuts build on.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Tween.h"

namespace Engine::detail {

struct TweenCore {
    virtual ~TweenCore() = default;

    TweenManager* manager = nullptr;
    uint32_t targetId = 0;  // the owner: the node or component the tween moves or belongs to
    double duration = 0;  // one loop
    double delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool relative = false;
    bool autoKill = true;

    bool active = true;   // not killed
    bool playing = true;  // not paused
    bool complete = false;
    bool started = false;  // start values captured
    bool nested = false;   // inside a sequence
    double elapsed = 0;    // time since the start, delay included
    int completedLoops = 0;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Delay plus all loops (endless loops count once inside a sequence, infinity otherwise).
    double FullDuration() const;
    // Moves to `time` (delay included): captures start values when first reached, applies the value,
    // runs the callbacks of what was passed (forwards only). Returns false when the tween was killed.
    bool Goto(double time);
    void Advance(double deltaSeconds) { Goto(elapsed + deltaSeconds); }
    // An explicit kill: OnKill runs (unless the owner is gone: then the tween dies silently).
    void Kill(bool complete);
    // Ends the tween (and a sequence's items) without calling anything: it died with its owner.
    void Die();
    // Still running after a callback: false when it was killed, or its owner went (then it dies silently).
    bool StillLive();
    // Back to the start values (nothing is called).
    virtual void Rewind();
    bool TargetAlive() const;

protected:
    // Captures start values.
    virtual void Startup() {}
    // Applies loop `loopIndex` at `localTime` (0..duration).
    virtual void ApplyAt(int loopIndex, double localTime, bool forwards);
    // Value tweeners: the eased fraction and the number of completed increments.
    virtual void Apply(float eased, int increments) {
        (void)eased;
        (void)increments;
    }
};

template <class T>
T LerpValue(const T& a, const T& b, float t);
template <>
inline float LerpValue(const float& a, const float& b, float t) {
    return a + (b - a) * t;
}
template <>
inline Vector2 LerpValue(const Vector2& a, const Vector2& b, float t) {
    return Vector2::Lerp(a, b, t);
}
template <>
inline Color LerpValue(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}

// A value moved from its start (read when the tween starts) to an end value.
template <class T>
struct ValueTweener : TweenCore {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endValue{};
    T start{};
    T target{};

    void Startup() override {
        start = getter();
        target = relative ? Add(start, endValue) : endValue;
    }
    void Apply(float eased, int increments) override {
        // Incremental loops carry on from where the last one ended.
        const T base = increments == 0 ? start : LerpValue(start, target, float(increments));
        const T goal = increments == 0 ? target : LerpValue(start, target, float(increments + 1));
        setter(LerpValue(base, goal, eased));
    }
    void Rewind() override {
        if (started && TargetAlive()) setter(start);
        TweenCore::Rewind();
    }

private:
    static T Add(const T& a, const T& b);
};

template <>
inline float ValueTweener<float>::Add(const float& a, const float& b) {
    return a + b;
}
template <>
inline Vector2 ValueTweener<Vector2>::Add(const Vector2& a, const Vector2& b) {
    return a + b;
}
template <>
inline Color ValueTweener<Color>::Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A sequence's timeline.
struct SequenceCore : TweenCore {
    struct Item {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double start = 0;
        double span = 0;
    };
    std::vector<Item> items;
    // Puts `tween` into this sequence at `start`. Throws std::invalid_argument for a tween that is already
    // in a sequence, or this sequence itself.
    void Nest(const std::shared_ptr<TweenCore>& tween, double start);
    double lastStart = 0;  // where the last appended item started (for Join)
    int appliedLoop = 0;
    double lastPosition = -1;  // timeline position applied in appliedLoop; -1 before the start

    SequenceCore() { ease = Ease::Linear; }
    void Rewind() override;
    void RecomputeDuration();

protected:
    void ApplyAt(int loopIndex, double localTime, bool forwards) override;

private:
    void PlayTo(double position);
    void RewindItems();
};

}  // namespace Engine::detail
