// Tween shortcuts on scene objects.
#include "platform/scene/Tweens.h"

#include <cmath>
#include <stdexcept>

#include "platform/scene/Audio.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TweenCore.h"

namespace Engine::Tweens {

namespace {

// Builds a ValueTweener and registers it with the target's scene, then returns a handle to the
// same core. The getter isn't called here: ValueTweener::Startup calls it when the tween starts,
// so changes made to the property before then count towards the start value. Callers name T
// explicitly because a lambda can't be deduced as a std::function.
template <class T>
Tween Make(Component& target, std::function<T()> getter, std::function<void(T)> setter, T end,
           float duration) {
    auto core = std::make_shared<detail::ValueTweener<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = end;
    // Negative durations become 0. The argument order also turns NaN into 0, since std::max
    // returns its first argument when the comparison is false.
    core->duration = std::max(0.0f, duration);
    // The lambdas hold a plain reference to the component, so the tween must be tied to that
    // component's id. TweenManager::IsAlive counts id 0 as alive, so an unset id would lose that
    // tie.
    core->targetId = target.id();
    target.scene().tweens().Add(core);
    return Tween(core);
}

// Hops along the way: the end point is reached exactly; each hop rises and falls with a quadratic ease.
struct JumpTweener : detail::TweenCore {
    std::function<Vector2()> getter;
    std::function<void(Vector2)> setter;
    // endValue is what the caller passed; target is the absolute landing point that Startup works
    // out from it.
    Vector2 endValue, start, target;
    float power = 0;
    int jumps = 1;

    void Startup() override {
        start = getter();
        target = relative ? start + endValue : endValue;
    }
    // Adds a hop height to a straight move from start to target. Each hop is two halves, even ones
    // rising and odd ones falling. With jumps 2, power 30 and eased 0.375, scaled is 1.5, so half
    // is 1 (falling) and s is 0.5; OutQuad(0.5) is 0.75 and y gains 22.5.
    void Apply(float eased, int /*increments*/) override {
        Vector2 p = Vector2::Lerp(start, target, eased);
        const int halves = 2 * jumps;
        const float scaled = eased * float(halves);
        // At eased 1 the floor would give an index one past the last half, which counts as a new
        // rise. The cap keeps the last falling half with s at 1, so the height ends at 0 and the
        // move lands on target.
        const int half = std::min(halves - 1, int(std::floor(scaled)));
        const float s = std::clamp(scaled - float(half), 0.0f, 1.0f);
        const float height = half % 2 == 0 ? Evaluate(Ease::OutQuad, s) : Evaluate(Ease::OutQuad, 1 - s);
        p.y += power * height;
        setter(p);
    }
    // Before Startup has run, start holds no captured position, so nothing may be written back.
    // The owner check comes first because the setter refers to the component.
    void Rewind() override {
        if (started && TargetAlive()) setter(start);
        TweenCore::Rewind();
    }
};

// Constant speed along the sampled spline from the start position through the waypoints.
struct PathTweener : detail::TweenCore {
    std::function<Vector2()> getter;
    std::function<void(Vector2)> setter;
    std::vector<Vector2> waypoints;
    int resolution = 10;
    std::vector<Vector2> samples;
    std::vector<float> lengths;  // cumulative, per sample

    // Samples the curve once and stores the running distance to each sample; lengths stays the
    // same size as samples and begins at 0. Samples at (0,0), (4,0) and (4,6) give lengths 0, 4,
    // 10.
    void Startup() override {
        std::vector<Vector2> points{getter()};
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        samples = CatmullRomSamples(points, resolution);
        lengths.assign(samples.size(), 0);
        for (size_t i = 1; i < samples.size(); ++i) {
            lengths[i] = lengths[i - 1] + Vector2::Distance(samples[i - 1], samples[i]);
        }
    }
    // Turns the eased fraction into a distance and finds the segment that holds it, so unevenly
    // spaced samples don't change the speed. With lengths 0, 4, 10 and eased 0.7, distance is 7, i
    // is 2, the segment is 6 long and t is 0.5.
    void Apply(float eased, int /*increments*/) override {
        if (samples.empty()) return;
        const float total = lengths.back();
        // The end uses the last sample itself, free of rounding. A path of zero length, such as
        // waypoints all equal to the start, stays on its first sample; this also covers a single
        // sample, so the lookup below has at least two.
        if (eased >= 1 || total <= 0) {
            setter(eased >= 1 ? samples.back() : samples.front());
            return;
        }
        const float distance = eased * total;
        const auto it = std::upper_bound(lengths.begin(), lengths.end(), distance);
        // Keeps both i - 1 and i valid, including when upper_bound finds no greater length and
        // returns the end.
        const size_t i = std::clamp<size_t>(size_t(it - lengths.begin()), 1, samples.size() - 1);
        const float segment = lengths[i] - lengths[i - 1];
        const float t = segment > 0 ? (distance - lengths[i - 1]) / segment : 0;
        setter(Vector2::Lerp(samples[i - 1], samples[i], t));
    }
    void Rewind() override {
        // The first sample is the captured start position, because CatmullRomSamples puts the
        // first point in unchanged.
        if (started && TargetAlive() && !samples.empty()) setter(samples.front());
        TweenCore::Rewind();
    }
};

Tween Jumping(RectTransform& target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
              Vector2 end, float power, int jumps, float duration) {
    auto core = std::make_shared<JumpTweener>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = end;
    core->power = power;
    // At least one hop, so Apply has at least one rising and one falling half.
    core->jumps = std::max(1, jumps);
    core->duration = std::max(0.0f, duration);
    core->targetId = target.id();
    target.scene().tweens().Add(core);
    return Tween(core);
}

}  // namespace

Tween Move(RectTransform& target, Vector2 endWorld, float duration) {
    return Make<Vector2>(
        target, [&target] { return target.position(); }, [&target](Vector2 v) { target.SetPosition(v); },
        endWorld, duration);
}

Tween LocalMove(RectTransform& target, Vector2 endLocal, float duration) {
    return Make<Vector2>(
        target, [&target] { return target.localPosition(); },
        [&target](Vector2 v) { target.SetLocalPosition(v); }, endLocal, duration);
}

Tween AnchorPos(RectTransform& target, Vector2 endAnchored, float duration) {
    return Make<Vector2>(
        target, [&target] { return target.anchoredPosition; },
        [&target](Vector2 v) { target.anchoredPosition = v; }, endAnchored, duration);
}

Tween Jump(RectTransform& target, Vector2 endWorld, float power, int jumps, float duration) {
    return Jumping(
        target, [&target] { return target.position(); }, [&target](Vector2 v) { target.SetPosition(v); },
        endWorld, power, jumps, duration);
}

Tween LocalJump(RectTransform& target, Vector2 endLocal, float power, int jumps, float duration) {
    return Jumping(
        target, [&target] { return target.localPosition(); },
        [&target](Vector2 v) { target.SetLocalPosition(v); }, endLocal, power, jumps, duration);
}

Tween Scale(RectTransform& target, float endScale, float duration) {
    return Make<float>(
        target, [&target] { return target.localScale; }, [&target](float v) { target.localScale = v; },
        endScale, duration);
}

// Degrees are interpolated as plain numbers with no wrapping: from 350 to 10 turns back through
// 180 rather than 20 forwards.
Tween Rotate(RectTransform& target, float endDegrees, float duration) {
    return Make<float>(
        target, [&target] { return target.localRotation; }, [&target](float v) { target.localRotation = v; },
        endDegrees, duration);
}

// Setting relative after the tween is registered works because the target is computed in Startup.
// From 30 with a delta of 90 it ends at 120; a second Incremental loop runs from 120 to 210.
Tween RotateBy(RectTransform& target, float deltaDegrees, float duration) {
    return Rotate(target, deltaDegrees, duration).SetRelative();
}

Tween SizeDelta(RectTransform& target, Vector2 endSize, float duration) {
    return Make<Vector2>(
        target, [&target] { return target.sizeDelta; }, [&target](Vector2 v) { target.sizeDelta = v; },
        endSize, duration);
}

Tween Path(RectTransform& target, std::vector<Vector2> waypoints, float duration, int resolution,
           bool local) {
    // Both checks come before the core is registered, so a rejected call leaves no tween behind.
    if (waypoints.empty()) throw std::invalid_argument("Tweens::Path: no waypoints");
    if (resolution < 1) throw std::invalid_argument("Tweens::Path: resolution must be at least 1");
    auto core = std::make_shared<PathTweener>();
    // Getter and setter are chosen together, so the start position and the waypoints share one
    // coordinate space.
    if (local) {
        core->getter = [&target] { return target.localPosition(); };
        core->setter = [&target](Vector2 v) { target.SetLocalPosition(v); };
    } else {
        core->getter = [&target] { return target.position(); };
        core->setter = [&target](Vector2 v) { target.SetPosition(v); };
    }
    core->waypoints = std::move(waypoints);
    core->resolution = resolution;
    core->duration = std::max(0.0f, duration);
    core->targetId = target.id();
    target.scene().tweens().Add(core);
    return Tween(core);
}

Tween Fade(Graphic& target, float endAlpha, float duration) {
    return Make<float>(
        target, [&target] { return target.color.a; }, [&target](float v) { target.color.a = v; }, endAlpha,
        duration);
}

Tween Fade(CanvasGroup& target, float endAlpha, float duration) {
    return Make<float>(
        target, [&target] { return target.alpha; }, [&target](float v) { target.alpha = v; }, endAlpha,
        duration);
}

Tween Fade(AudioSource& target, float endVolume, float duration) {
    return Make<float>(
        target, [&target] { return target.volume(); }, [&target](float v) { target.SetVolume(v); }, endVolume,
        duration);
}

// Writes all four channels, alpha included, so a Fade running on the same graphic competes with it
// for alpha.
Tween ColorTo(Graphic& target, Color endColor, float duration) {
    return Make<Color>(
        target, [&target] { return target.color; }, [&target](Color v) { target.color = v; }, endColor,
        duration);
}

Tween FillAmount(Image& target, float endFill, float duration) {
    // The clamp applies to each write, not to the end value. A relative tween of 0.5 from 0.75
    // aims at 1.25, so the fill reaches 1 at eased 0.5 and stays there until the tween ends.
    return Make<float>(
        target, [&target] { return target.fillAmount; },
        [&target](float v) { target.fillAmount = std::clamp(v, 0.0f, 1.0f); }, endFill, duration);
}

Sequence CreateSequence(const Node& owner) {
    return owner.scene().tweens().CreateSequence(owner.id());
}
Sequence CreateSequence(const Component& owner) {
    return owner.scene().tweens().CreateSequence(owner.id());
}

// The start is the given number rather than one read from an object; the owner only decides how
// long the tween may live.
Tween Float(const Node& owner, float from, float to, float duration, std::function<void(float)> onUpdate) {
    return owner.scene().tweens().Float(from, to, duration, std::move(onUpdate), owner.id());
}
Tween Float(const Component& owner, float from, float to, float duration,
            std::function<void(float)> onUpdate) {
    return owner.scene().tweens().Float(from, to, duration, std::move(onUpdate), owner.id());
}

Tween DelayedCall(const Node& owner, float delaySeconds, std::function<void()> callback) {
    return owner.scene().tweens().DelayedCall(delaySeconds, std::move(callback), owner.id());
}
Tween DelayedCall(const Component& owner, float delaySeconds, std::function<void()> callback) {
    return owner.scene().tweens().DelayedCall(delaySeconds, std::move(callback), owner.id());
}

// Matches the component's own id, so tweens created through the Node overloads, which register the
// node's id, are not selected by it.
int Kill(const Component& target, bool complete) {
    return target.scene().tweens().Kill(target.id(), complete);
}

// Returns 1 + (n - 1) * resolution samples for n points: 3 points at resolution 10 give 21. No
// points give an empty result, and one point gives just itself.
std::vector<Vector2> CatmullRomSamples(const std::vector<Vector2>& points, int resolution) {
    std::vector<Vector2> samples;
    if (points.empty()) return samples;
    samples.push_back(points.front());
    const int n = int(points.size());
    resolution = std::max(1, resolution);
    for (int i = 0; i + 1 < n; ++i) {
        const Vector2 p1 = points[size_t(i)], p2 = points[size_t(i + 1)];
        // Mirrored end points give the curve natural tangents at its ends.
        const Vector2 p0 = i > 0 ? points[size_t(i - 1)] : p1 * 2 - p2;
        const Vector2 p3 = i + 2 < n ? points[size_t(i + 2)] : p2 * 2 - p1;
        // Starts at 1 because t = 0 is the point already pushed, by the previous segment or before
        // the loop; starting at 0 would duplicate it.
        for (int k = 1; k <= resolution; ++k) {
            const float t = float(k) / float(resolution);
            const float t2 = t * t, t3 = t2 * t;
            if (k == resolution) {
                samples.push_back(p2);  // exact, so the path ends on its waypoint
                continue;
            }
            // Uniform Catmull-Rom: the curve passes through p1 and p2, and its slope at p1 is half
            // of p2 - p0. With only two points the mirrored neighbours cancel the t2 and t3 terms,
            // leaving an evenly sampled straight line.
            samples.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                               (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                              0.5f);
        }
    }
    return samples;
}

}  // namespace Engine::Tweens
