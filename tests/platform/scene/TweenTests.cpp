// Tweens: end values and end times of every kind, eases, delays, loops, sequences, kills.
#include <functional>

#include "SceneTestUtil.h"
#include "platform/core/Log.h"
#include "platform/scene/Audio.h"
#include "platform/scene/Text.h"
#include "platform/scene/Tweens.h"

using namespace Engine;

namespace {

// A canvas with one 50 px box at (100, 100), rebuilt for each test. The members refer to each
// other and are initialised in declaration order, so canvas has to stay before box and box before
// rt.
class TweenTest : public SceneTest::SceneFixture {
protected:
    Node& canvas = MakeCanvas();
    Node& box = MakeBox(canvas, "Box", {100, 100}, {50, 50});
    RectTransform& rt = box.transform();
};

}  // namespace

// Runs one 0.5 s tween per row against the same few targets. A row starts from whatever the
// earlier rows left behind, so only end values are checked here, not the way there.
TEST_F(TweenTest, EveryKindEndsOnItsEndValueAtItsEndTime) {
    Image& image = box.AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillAmount = 0;
    Text& text = scene.CreateNode("Label", &box).AddComponent<Text>();
    CanvasGroup& group = box.AddComponent<CanvasGroup>();
    AudioSource& source = box.AddComponent<AudioSource>();
    float number = 0;

    struct Case {
        const char* name;
        // A function and not a finished tween: the tween must be created inside the loop. Built
        // together with the table, all of them would run at once and several would fight over the
        // same position.
        std::function<Tween()> make;
        std::function<void()> expectEnd;
    };
    const std::vector<Case> cases = {
        {"move",
         [&] {
             return Tweens::Move(rt, {300, 400}, 0.5f);
         },
         [&] {
             EXPECT_VEC_NEAR(rt.position(), {300, 400});
         }},
        {"local move",
         [&] {
             return Tweens::LocalMove(rt, {10, 20}, 0.5f);
         },
         [&] {
             EXPECT_VEC_NEAR(rt.localPosition(), {10, 20});
         }},
        {"anchored",
         [&] {
             return Tweens::AnchorPos(rt, {-5, 7}, 0.5f);
         },
         [&] {
             EXPECT_VEC_NEAR(rt.anchoredPosition, {-5, 7});
         }},
        {"local jump",
         [&] {
             return Tweens::LocalJump(rt, {0, -300}, 700, 2, 0.5f);
         },
         [&] {
             EXPECT_VEC_NEAR(rt.localPosition(), {0, -300});
         }},
        {"jump",
         [&] {
             return Tweens::Jump(rt, {50, 60}, 100, 3, 0.5f);
         },
         [&] {
             EXPECT_VEC_NEAR(rt.position(), {50, 60});
         }},
        {"scale", [&] { return Tweens::Scale(rt, 1.15f, 0.5f); },
         [&] { EXPECT_FLOAT_EQ(rt.localScale, 1.15f); }},
        {"rotate", [&] { return Tweens::Rotate(rt, 45, 0.5f); },
         [&] { EXPECT_FLOAT_EQ(rt.localRotation, 45); }},
        {"size",
         [&] {
             return Tweens::SizeDelta(rt, {250, 80}, 0.5f);
         },
         [&] {
             EXPECT_VEC_NEAR(rt.sizeDelta, {250, 80});
         }},
        {"path",
         [&] {
             return Tweens::Path(rt, {{200, 300}, {400, 100}}, 0.5f, 15);
         },
         [&] {
             EXPECT_VEC_NEAR(rt.position(), {400, 100});
         }},
        {"image fade", [&] { return Tweens::Fade(image, 0.6f, 0.5f); },
         [&] { EXPECT_FLOAT_EQ(image.color.a, 0.6f); }},
        {"text fade", [&] { return Tweens::Fade(text, 0, 0.5f); }, [&] { EXPECT_FLOAT_EQ(text.color.a, 0); }},
        {"group fade", [&] { return Tweens::Fade(group, 0.25f, 0.5f); },
         [&] { EXPECT_FLOAT_EQ(group.alpha, 0.25f); }},
        {"volume fade", [&] { return Tweens::Fade(source, 0.5f, 0.5f); },
         [&] { EXPECT_FLOAT_EQ(source.volume(), 0.5f); }},
        {"colour",
         [&] {
             return Tweens::ColorTo(image, {1, 0.25f, 0.25f, 1}, 0.5f);
         },
         [&] {
             EXPECT_EQ(image.color, (Color{1, 0.25f, 0.25f, 1}));
         }},
        {"fill", [&] { return Tweens::FillAmount(image, 0.3f, 0.5f); },
         [&] { EXPECT_FLOAT_EQ(image.fillAmount, 0.3f); }},
        {"number", [&] { return Tweens::Float(box, 0, 42, 0.5f, [&](float v) { number = v; }); },
         [&] { EXPECT_FLOAT_EQ(number, 42); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool completed = false;
        Tween tween = c.make().OnComplete([&] { completed = true; });
        // At 60 frames a second the tween takes 30 frames. Looking after 29 and again after 30
        // pins the end to a single frame.
        Frames(29);  // 0.483 s
        EXPECT_FALSE(completed);
        EXPECT_TRUE(tween.IsPlaying());
        Frames(1);  // 0.5 s
        EXPECT_TRUE(completed);
        // Completing also kills a tween unless auto-kill is switched off, as DelayedCallAndRestart
        // does.
        EXPECT_FALSE(tween.IsActive()) << "killed once complete";
        c.expectEnd();
    }
}

TEST_F(TweenTest, EasesAndTheDefault) {
    struct Case {
        Ease ease;
        float half;
    };
    // The value at half time tells the curves apart, as all of them run from 0 to 1. OutQuad gives
    // 1 - 0.5 * 0.5 = 0.75, InCirc gives 1 - sqrt(1 - 0.25) = 0.134. InOutQuad and Linear share
    // 0.5 there.
    const Case cases[] = {{Ease::Linear, 0.5f},    {Ease::InSine, 0.29289322f}, {Ease::OutQuad, 0.75f},
                          {Ease::InQuad, 0.25f},   {Ease::InCirc, 0.13397460f}, {Ease::OutSine, 0.70710678f},
                          {Ease::InOutQuad, 0.5f}, {Ease::OutCirc, 0.8660254f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1);
    }
    float value = 0;
    Tweens::Float(box, 0, 1, 1, [&](float v) { value = v; });
    // Half way through the second, a linear tween would be at 0.5; 0.75 identifies the default
    // ease.
    RunFor(0.5);
    EXPECT_NEAR(value, 0.75f, 1e-4) << "OutQuad by default";
    // The first tween is only half done and keeps writing to its own variable, so the linear one
    // needs another.
    float linear = 0;
    Tweens::Float(box, 0, 1, 1, [&](float v) { linear = v; }).SetEase(Ease::Linear);
    RunFor(0.25);
    EXPECT_NEAR(linear, 0.25f, 1e-4);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValue) {
    bool started = false;
    // The delay comes on top of the duration: the move starts at 0.25 s and ends at 0.75 s.
    Tween tween = Tweens::Move(rt, {200, 100}, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear).OnStart([&] {
        started = true;
    });
    RunFor(0.2);
    EXPECT_FALSE(started);
    rt.SetPosition({0, 100});  // moved during the delay: the tween starts from here
    RunFor(0.3);
    EXPECT_TRUE(started);
    // 0.5 s have passed, 0.25 of them moving, so the box is half way from 0 to 200, at 100. A
    // start value taken when the tween was created would put it at 150. The tolerance is half a
    // pixel.
    EXPECT_NEAR(rt.position().x, 200 * (0.25f / 0.5f), 0.5) << "from the value at its start";
    RunFor(0.25);
    EXPECT_VEC_NEAR(rt.position(), {200, 100});
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    int steps = 0;
    bool completed = false;
    Tweens::Scale(rt, 2, 1)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { completed = true; });
    // Each loop lasts 1 s and takes the scale from 1 to 2, so 1.5 s is the middle of the second
    // loop.
    RunFor(1.5);
    EXPECT_NEAR(rt.localScale, 1.5f, 1e-4) << "second loop half way, from the start again";
    EXPECT_EQ(steps, 1);
    RunFor(1.5);
    // The end of the last loop counts as a step too, in addition to the completion.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(completed);
    // With Restart the value jumps back only between loops; after the last one it stays at the end
    // value.
    EXPECT_FLOAT_EQ(rt.localScale, 2);

    // Yoyo: there and back.
    rt.localScale = 1;
    // Two loops make one trip out and one back, so the tween finishes on its start value and not
    // on 3. The checks fall on the turning points, where the default ease makes no difference.
    Tween yoyo = Tweens::Scale(rt, 3, 0.5f).SetLoops(2, LoopType::Yoyo);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(rt.localScale, 3);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(rt.localScale, 1);
    EXPECT_FALSE(yoyo.IsActive());

    // Endless incremental spin: -1 degree every 0.003 s, each turn adding to the last.
    Tween spin = Tweens::RotateBy(rt, -1, 0.003f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // 0.3 / 0.003 = 100 turns of -1 degree. One frame of 1/60 s spans more than five turns, so
    // several loops have to be counted within a frame and the remainder carried into the next.
    RunFor(0.3);
    EXPECT_NEAR(rt.localRotation, -100, 0.02);
    EXPECT_TRUE(spin.IsPlaying());
    // An endless tween has no total length, and -1 says so.
    EXPECT_EQ(spin.Duration(), -1);
    spin.Complete();  // no effect on endless loops
    EXPECT_TRUE(spin.IsPlaying());
    spin.Kill();
    // Left running, the spin would add about 33 degrees in this time, far beyond the tolerance.
    RunFor(0.1);
    EXPECT_NEAR(rt.localRotation, -100, 0.02);
}

TEST_F(TweenTest, SequenceAppendsJoinsInsertsWaitsAndCallsBack) {
    Image& image = box.AddComponent<Image>();
    std::vector<std::string> log;
    Sequence s = Tweens::CreateSequence(box);
    s.Append(Tweens::Move(rt, {300, 100}, 1).SetEase(Ease::Linear))  // 0 .. 1
        .Append(
            Tweens::Move(rt, {300, 300}, 0.5f).SetEase(Ease::Linear))  // 1 .. 1.5, from where the first ended
        .Join(Tweens::Fade(image, 0, 0.5f))                            // 1 .. 1.5
        .Insert(0.25f, Tweens::Scale(rt, 2, 0.25f))                    // 0.25 .. 0.5
        .AppendInterval(0.5f)                                          // 1.5 .. 2
        .AppendCallback([&] { log.push_back("callback"); })            // 2
        .InsertCallback(0, [&] { log.push_back("start"); })
        .OnComplete([&] { log.push_back("complete"); });
    // 1 s, 0.5 s and the 0.5 s interval add up to 2. The joined fade and the inserted scale lie
    // within that span and add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // One frame has already run, so it is taken off here to arrive at 0.5 s, where the inserted
    // scale has just ended and the first move is half way from 100 to 300.
    RunFor(0.5 - 1.0 / 60);
    EXPECT_FLOAT_EQ(rt.localScale, 2);
    EXPECT_NEAR(rt.position().x, 200, 0.01);
    RunFor(0.75);  // 1.25
    EXPECT_VEC_NEAR(rt.position(), {300, 200}, 0.01f);
    // The fade was joined without an ease of its own, so it follows the default curve while the
    // moves beside it are linear: half way, alpha is 1 - 0.75 = 0.25.
    EXPECT_NEAR(image.color.a, 1 - Evaluate(kDefaultEase, 0.5f), 1e-3);
    RunFor(0.5);  // 1.75: waiting
    EXPECT_VEC_NEAR(rt.position(), {300, 300});
    // Still only "start": the appended callback waits for the interval to pass.
    EXPECT_EQ(log.size(), 1u);
    RunFor(0.25);  // 2.0
    // The callback and the completion fall on the same moment, 2 s; the callback comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "callback", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayItsTimelineAndCallbacksEvenInOneLongStep) {
    int calls = 0, steps = 0;
    rt.localScale = 1;
    Sequence s = Tweens::CreateSequence(box);
    // One loop is 0.4 s long: 0.2 s shrinking, 0.2 s growing back, then the callback at its very
    // end.
    s.Append(Tweens::Scale(rt, 0.5f, 0.2f)).Append(Tweens::Scale(rt, 1, 0.2f)).AppendCallback([&] {
        ++calls;
    });
    s.SetLoops(3).OnStepComplete([&] { ++steps; });
    // One frame of 0.1 s, half way through the shrinking: the default ease gives 1 - 0.5 * 0.75 =
    // 0.625.
    scheduler.RunFrames(1, 0.1);
    EXPECT_GT(rt.localScale, 0.5f);
    EXPECT_LT(rt.localScale, 1);
    // All three loops need 1.2 s, which this frame passes by far. The callback and the step
    // notification must still come once per loop instead of being merged or skipped, and the scale
    // must end at 1.
    scheduler.RunFrames(1, 5.0);  // one stalled frame spanning every loop
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(rt.localScale, 1);
    EXPECT_FALSE(s.IsActive());

    // Endless: the dots of a typing indicator pulse on.
    int pulses = 0;
    Sequence endless = Tweens::CreateSequence(box);
    endless.Append(Tweens::Scale(rt, 0.5f, 0.2f)).AppendCallback([&] { ++pulses; }).SetLoops(-1);
    RunFor(1.0);
    // A loop takes 0.2 s, so five callbacks fit in 1 s, the fifth right at the end.
    EXPECT_EQ(pulses, 5);
    // Nothing else would end this sequence, and its callback writes to a local variable of the
    // test.
    endless.Kill();
}

TEST_F(TweenTest, KillStopsOrCompletesAndDestroyedTargetsEndTheirTweens) {
    bool completed = false, killed = false;
    Tween t =
        Tweens::Move(rt, {500, 500}, 1).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    RunFor(0.5);
    const Vector2 halfway = rt.position();
    // A plain kill leaves the box where it is and reports only the kill. The further second below
    // would be enough for a surviving tween to reach its end.
    t.Kill();
    RunFor(1);
    EXPECT_VEC_NEAR(rt.position(), halfway);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    t.Kill();  // a dead handle does nothing

    Tween u = Tweens::Scale(rt, 3, 1).OnComplete([&] { completed = true; });
    // Killing with completion jumps to the end value at once, without a frame in between, and does
    // call OnComplete. The flag was still false because the first tween never completed.
    u.Kill(true);
    EXPECT_FLOAT_EQ(rt.localScale, 3);
    EXPECT_TRUE(completed);

    Tweens::Scale(rt, 5, 1);
    Tweens::Rotate(rt, 90, 1);
    EXPECT_TRUE(scene.tweens().IsTweening(rt.id()));
    // The result is the number of tweens ended on this target, here the scale and the rotation.
    EXPECT_EQ(Tweens::Kill(rt), 2);
    EXPECT_FALSE(scene.tweens().IsTweening(rt.id()));

    // A tween whose target goes is dropped without touching it; so is a sequence's item.
    Node& doomed = MakeBox(canvas, "Doomed", {0, 0}, {10, 10});
    Tween orphan = Tweens::Move(doomed.transform(), {100, 100}, 1);
    Sequence s = Tweens::CreateSequence(box);
    bool sequenceDone = false;
    // The sequence belongs to the box while its items act on the doomed node. At 0.5 s the
    // callback destroys that node, with the separate move half done and the last scale yet to
    // start. The sequence still plays to its end at 1 s.
    s.Append(Tweens::Scale(doomed.transform(), 2, 0.5f))
        .AppendCallback([&] { doomed.Destroy(); })
        .Append(Tweens::Scale(doomed.transform(), 0, 0.5f))
        .OnComplete([&] { sequenceDone = true; });
    RunFor(2);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_TRUE(sequenceDone);
    // Neither the dropped tween nor the finished sequence may stay behind in the scene's list.
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, JumpHopsAboveTheLineAndPathFollowsTheCurve) {
    rt.SetLocalPosition({0, 0});
    float highest = -1e9f;
    // Two hops of 50 px in 1 s: each takes 0.5 s, with the tops at 0.25 s and 0.75 s and a landing
    // at 0.5 s. The update callback records the greatest height seen on the way.
    Tween jump = Tweens::LocalJump(rt, {100, 0}, 50, 2, 1).SetEase(Ease::Linear).OnUpdate([&] {
        highest = std::max(highest, rt.localPosition().y);
    });
    RunFor(0.25);
    EXPECT_NEAR(rt.localPosition().y, 50, 0.5) << "top of the first hop at a quarter";
    RunFor(0.25);
    EXPECT_NEAR(rt.localPosition().y, 0, 0.5) << "down between the hops";
    RunFor(0.5);
    EXPECT_VEC_NEAR(rt.localPosition(), {100, 0});
    EXPECT_NEAR(highest, 50, 0.5);

    const auto samples = Tweens::CatmullRomSamples({{0, 0}, {100, 100}, {200, 0}}, 15);
    // 15 steps for each of the two segments plus the starting point make 31 samples. Sample 15
    // therefore falls exactly on the middle point and sample 30 on the last.
    ASSERT_EQ(samples.size(), 31u);
    EXPECT_VEC_NEAR(samples[15], {100, 100});
    EXPECT_VEC_NEAR(samples.back(), {200, 0});
    EXPECT_GT(samples[8].y, samples[8].x * 0.9f) << "bends through the middle point";
    // A path without points is refused when it is created, before any frame runs.
    EXPECT_THROW(Tweens::Path(rt, {}, 1), std::invalid_argument);
}

TEST_F(TweenTest, DelayedCallAndRestart) {
    int calls = 0;
    Tweens::DelayedCall(box, 0.85f, [&] { ++calls; });
    // Checked on both sides of the 0.85 s: 0.84 is too early, 0.86 is past it.
    RunFor(0.84);
    EXPECT_EQ(calls, 0);
    RunFor(0.02);
    EXPECT_EQ(calls, 1);

    rt.localScale = 1;
    // Without auto-kill the completed tween stays active, so that the handle can still restart it.
    Tween t = Tweens::Scale(rt, 2, 0.5f).SetAutoKill(false);
    RunFor(0.5);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    t.Restart();
    // Restarting puts the start value back immediately, before the next frame runs.
    EXPECT_FLOAT_EQ(rt.localScale, 1);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(rt.localScale, 2);
}

TEST_F(TweenTest, AThrowingCallbackEndsOnlyItsOwnTween) {
    LogCapture log;
    Tweens::DelayedCall(box, 0.1f, [] { throw std::runtime_error("bad callback"); });
    Tween other = Tweens::Scale(rt, 2, 0.5f);
    RunFor(0.5);
    // The exception is caught and logged instead of leaving the frame loop, so the other tween
    // carries on to its end value.
    EXPECT_TRUE(log.Contains("bad callback"));
    EXPECT_FLOAT_EQ(rt.localScale, 2);
    // The tween whose callback threw is gone from the list as well; it does not stay to throw
    // again.
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
}
