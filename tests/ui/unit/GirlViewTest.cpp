// The animated girl: her lists, the counted loop of the automated list and what each completion does.
#include "ui/girl/GirlView.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace UI {
namespace {

// Drives a girl's animation view on a stub skeleton whose clips all last one second, so a run of
// whole seconds counts completions. The fixture gives one node a skeleton graphic and the view,
// fills the view's comma-separated clip lists and runs a frame before each test. The tests then
// start a list, advance time and read back the clip on track 0, the state field and the loop
// counters. A number in brackets after a name is a count of completions to let pass, not part of
// the name.
class GirlViewTest : public TestSupport::UiFixture {
protected:
    GirlViewTest() {
        auto data = std::make_shared<Engine::SkeletonData>(Engine::SkeletonData::FromJson(
            R"({"width": 400, "height": 800, "animations": {"a": {"duration": 1}, "b": {"duration": 1},
                "walk": {"duration": 1}, "dance": {"duration": 1}, "wave": {"duration": 1},
                "money": {"duration": 1}, "hello": {"duration": 1}, "dance[x]": {"duration": 1}}})",
            "girl"));
        Engine::Node& node = scene.CreateNode("Girl", canvas);
        node.AddComponent<Engine::SkeletonGraphic>().SetSkeletonData(data);
        girl = &node.AddComponent<GirlView>();
        girl->idleSmall = "a,b";
        girl->getMoneySmall = "money";
        girl->automatedSmall = "walk,dance[2],wave";
        girl->interfaceIdle = "hello";
        Frames(1);
    }

    // Gives an empty string when track 0 has no entry or no animation, so a comparison fails
    // cleanly instead of dereferencing null.
    std::string Current() const {
        const Engine::TrackEntry* entry = girl->girlGraphic()->state().GetCurrent(0);
        return entry != nullptr && entry->animation != nullptr ? entry->animation->name : "";
    }

    GirlView* girl = nullptr;
};

TEST_F(GirlViewTest, IdleRepeatsAndCollectingReturnsToIdle) {
    girl->PlayIdle(false);
    EXPECT_EQ(Current(), "a");
    // The extra 0.05 s puts the clock just past the boundary, and later runs of whole seconds keep
    // that margin.
    RunFor(1.05);
    EXPECT_EQ(Current(), "b");
    RunFor(1.0);
    EXPECT_EQ(Current(), "a");  // the list starts again

    girl->PlayCollectingMoney();
    EXPECT_EQ(girl->state, GirlAnimationState::getMoney);
    EXPECT_EQ(Current(), "money");
    girl->PlayIdle(false);       // a redraw does not cut collecting short
    girl->PlayInterfaceIdle(false);
    EXPECT_EQ(Current(), "money");
    EXPECT_EQ(girl->state, GirlAnimationState::getMoney);
    // The one-second collecting clip ends here, and idle begins again from the first name of its
    // list.
    RunFor(1.05);
    EXPECT_EQ(girl->state, GirlAnimationState::idle);
    EXPECT_EQ(Current(), "a");
}

TEST_F(GirlViewTest, TheCountedLoopLetsItsCompletionsPassThenPlaysTheRest) {
    girl->PlayAutomated(false);
    EXPECT_EQ(Current(), "walk");
    ASSERT_EQ(girl->uncompletedAnimations(), std::vector<std::string>{"wave"});
    EXPECT_EQ(girl->loopsToProcess(), 2);
    // Worked through: "walk" ends at 1 s, "dance" completes at 2 s and 3 s and is let pass, and
    // its completion at 4 s moves on to "wave". A count of 2 therefore plays the clip three times.
    RunFor(1.05);
    EXPECT_EQ(Current(), "dance");
    RunFor(2.0);  // two loops let pass
    EXPECT_EQ(Current(), "dance");
    EXPECT_EQ(girl->loopsToProcess(), 0);
    RunFor(1.0);
    EXPECT_EQ(Current(), "wave");
    RunFor(1.0);
    EXPECT_EQ(Current(), "walk");  // the whole list again
    EXPECT_EQ(girl->loopsToProcess(), 2);
}

TEST_F(GirlViewTest, BracketsWithoutDigitsAreAPlainNameAndStopFreezes) {
    // The list is replaced after the first frame, so PlayAutomated has to read the field when it
    // is called.
    girl->automatedSmall = "dance[x]";
    girl->PlayAutomated(true);
    EXPECT_EQ(Current(), "dance[x]");
    EXPECT_TRUE(girl->uncompletedAnimations().empty());

    girl->StopAllAnimations();
    EXPECT_EQ(girl->state, GirlAnimationState::none);
    EXPECT_TRUE(girl->girlGraphic()->freeze);
    girl->SetVisibilityState(VisibilityState::gray);
    EXPECT_EQ(girl->girlGraphic()->material, Engine::Material::Greyscale);
    girl->SetVisibilityState(VisibilityState::active);
    EXPECT_EQ(girl->girlGraphic()->material, Engine::Material::Normal);
}

}  // namespace
}  // namespace UI
