// Skeleton stand-in: the JSON asset, completion events per loop, queued animations, freezing.
#include "SceneTestUtil.h"
#include "platform/scene/Skeleton.h"

using namespace Engine;

namespace {

// Plays animations on track 0 and checks which events fire after how much time. Girl parses this
// JSON into read-only SkeletonData, and the expected times are worked out from the durations here,
// so changing one shifts the tests. Three tests step an AnimationState by hand through Update; the
// last lets a SkeletonGraphic advance its own state from frame time. Handlers capture locals by
// reference, and each subscription is held in a local while events are expected.
constexpr const char* kGirl = R"({
  "width": 400, "height": 800,
  "animations": {"idle_1": {"duration": 1.0}, "idle_2": {"duration": 0.5}, "dance": {"duration": 0.25},
                 "action_4_in": {"duration": 0.8}}
})";

// Parses afresh on each call, so tests share no data object. The second argument is the name that
// FromJson puts in front of its error messages.
std::shared_ptr<const SkeletonData> Girl() {
    return std::make_shared<const SkeletonData>(SkeletonData::FromJson(kGirl, "girl_1.json"));
}

class SkeletonTest : public SceneTest::SceneFixture {};

}  // namespace

TEST_F(SkeletonTest, DataReadsSizeAndAnimationsAndNamesBadInput) {
    const auto data = Girl();
    EXPECT_FLOAT_EQ(data->width, 400);
    EXPECT_FLOAT_EQ(data->height, 800);
    ASSERT_NE(data->FindAnimation("idle_2"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("idle_2")->duration, 0.5f);
    EXPECT_EQ(data->FindAnimation("walk"), nullptr);

    struct Case {
        const char* json;
        const char* message;
    };
    // Messages read file, JSON pointer, complaint. Malformed text has no place to point at, so its
    // pointer is empty and two colons follow each other.
    const Case cases[] = {
        {"{", "girl.json: : malformed JSON"},
        {R"({"height": 1, "animations": {}})", "girl.json: /width: expected a positive number"},
        {R"({"width": 1, "height": 0, "animations": {}})", "girl.json: /height: expected a positive number"},
        {R"({"width": 1, "height": 1})", "girl.json: /animations: expected an object"},
        {R"({"width": 1, "height": 1, "animations": {"a": {"duration": -1}}})",
         "girl.json: /animations/a/duration: expected a positive number of seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            SkeletonData::FromJson(c.json, "girl.json");
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            // rfind from position 0 can match just at the start, so this is a prefix check, and
            // more text may follow the expected part.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST_F(SkeletonTest, LoopingEntryCompletesOncePerLoopEvenInALongStep) {
    AnimationState state(Girl());
    std::vector<std::pair<std::string, bool>> completions;
    auto sub = state.Complete.Subscribe([&](TrackEntry& e) {
        completions.push_back({e.animation->name, e.loop});
    });
    TrackEntry& entry = state.SetAnimation(0, "idle_1", true);
    state.Update(0.9f);
    EXPECT_TRUE(completions.empty());
    EXPECT_FALSE(entry.IsComplete());
    // 0.9 + 0.2 = 1.1 passes the loop's end at 1.0 once.
    state.Update(0.2f);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_TRUE(completions[0].second);
    EXPECT_TRUE(entry.IsComplete()) << "a looping entry is complete after its first loop";
    state.Update(3.0f);  // 1.1 → 4.1: loops end at 2, 3 and 4
    EXPECT_EQ(completions.size(), 4u);
    EXPECT_THROW(state.SetAnimation(0, "walk", true), std::invalid_argument);
    try {
        state.AddAnimation(0, "walk", false, 0);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Animation not found: walk");
    }
}

TEST_F(SkeletonTest, QueuedEntriesFollowOneAnotherAndTheListRepeats) {
    // The girl's idle list "idle_1,idle_2": set the first, queue the second; when the last completes and
    // nothing is queued, start the list again.
    AnimationState state(Girl());
    std::vector<std::string> played;
    auto start = state.Start.Subscribe([&](TrackEntry& e) { played.push_back(e.animation->name); });
    auto complete = state.Complete.Subscribe([&](TrackEntry&) {
        // When idle_1 completes, idle_2 is still queued and this is false; without the check the
        // list would restart there and idle_2 would not get its turn.
        if (state.IsEveryTrackEntryComplete()) {
            state.SetAnimation(0, "idle_1", false);
            state.AddAnimation(0, "idle_2", false, 0);
        }
    });
    state.SetAnimation(0, "idle_1", false);
    state.AddAnimation(0, "idle_2", false, 0);
    EXPECT_FALSE(state.IsEveryTrackEntryComplete());
    // Entries start at 0, 1, 1.5, 2.5 and 3 s; the fifth is the third round, opened by the handler
    // at the very end.
    for (int i = 0; i < 30; ++i) state.Update(0.1f);  // 3 s = two rounds of 1.5 s
    EXPECT_EQ(played, (std::vector<std::string>{"idle_1", "idle_2", "idle_1", "idle_2", "idle_1"}));
}

TEST_F(SkeletonTest, DelaysAndClearing) {
    AnimationState state(Girl());
    int completions = 0;
    auto sub = state.Complete.Subscribe([&](TrackEntry&) { ++completions; });
    state.SetAnimation(0, "dance", true);
    state.Update(0.1f);
    TrackEntry& next = state.AddAnimation(0, "idle_2", false, 0);
    EXPECT_FLOAT_EQ(next.delay, 0.25f) << "after the current loop of a looping entry";
    // 0.1 + 0.2 = 0.3 is past the switch at 0.25, and the 0.05 left over is passed on to idle_2,
    // so no time is lost at the change.
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "idle_2");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.05f, 1e-4);
    TrackEntry& later = state.AddAnimation(0, "idle_1", false, 0.1f);
    EXPECT_FLOAT_EQ(later.delay, 0.1f) << "a positive delay counts from the previous entry's start";
    // idle_2 reaches 0.15, past the delay of 0.1, and is replaced before its 0.5 s are up. It
    // gives no completion, so the final count of 1 is the single loop of dance.
    state.Update(0.1f);
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "idle_1");
    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_TRUE(state.IsEveryTrackEntryComplete());
    state.Update(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(SkeletonTest, GraphicAdvancesOnFrameTimeUnlessFrozenAndDrawsItsPicture) {
    Node& canvas = MakeCanvas();
    Node& girl = MakeBox(canvas, "Girl", {270, 480}, {200, 400});
    auto& graphic = girl.AddComponent<SkeletonGraphic>();
    graphic.SetSkeletonData(Girl());
    int completions = 0;
    auto sub = graphic.state().Complete.Subscribe([&](TrackEntry&) { ++completions; });
    graphic.state().SetAnimation(0, "idle_2", true);
    RunFor(1.0);
    EXPECT_EQ(completions, 2);
    graphic.freeze = true;
    RunFor(1.0);
    EXPECT_EQ(completions, 2);
    graphic.freeze = false;
    // Frozen time is not made up: 0.5 s more gives one loop, where catching up would have given
    // three.
    RunFor(0.5);
    EXPECT_EQ(completions, 3);

    const TextureId texture = scene.textures().CreateRaw("girl", 2, 4, std::vector<uint8_t>(32, 255));
    graphic.sprite = &scene.textures().CreateSprite("girl", texture);
    graphic.material = Material::Greyscale;
    DrawList list;
    scene.BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, texture);
    EXPECT_EQ(list.commands[0].material, Material::Greyscale);
    // Fitted into 200 x 400 keeping 1:2, standing on the bottom edge (y 680 in window pixels).
    const DrawVertex& bottomLeft = list.vertices[0];
    // World y points up and window y down: the box's bottom at 480 - 200 = 280 becomes 960 - 280 =
    // 680, and its top at 680 becomes 280.
    EXPECT_NEAR(bottomLeft.position.y, 680, 2);
    EXPECT_NEAR(list.vertices[1].position.y, 280, 8);
}
