// The popup stack: orders, hiding and re-showing, tutorial overlays, motions, input during an exit, and
// deferred destruction.
#include "ui/popups/PopupManager.h"

#include "platform/core/Log.h"
#include "platform/scene/Canvas.h"
#include "ui/popups/PopupFrame.h"
#include "ui/widgets/SceneButton.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace UI {
namespace {

struct TestPopupData : BasePopupInitialisingData {
    std::function<void()> onClose;
    std::function<void()> onClaim;
};

// Counts how often the manager calls its hooks and connects two buttons to the callbacks in the
// record.
class TestPopup : public BasePopupView {
public:
    static constexpr std::string_view kClose = "Content/Close";
    static constexpr std::string_view kClaim = "Content/Claim";
    int setups = 0;
    int exits = 0;

    void Setup(const BasePopupInitialisingData& data) override {
        ++setups;
        // A record of another type gives null here. Setup then leaves the buttons unbound and
        // returns, after it has been counted.
        const auto* record = As<TestPopupData>(data);
        if (record == nullptr) return;
        // The bare variant has no buttons, so both lookups may return null.
        if (auto* close = Find<SceneButton>(kClose)) close->SetOnClick(record->onClose);
        if (auto* claim = Find<SceneButton>(kClaim)) claim->SetOnClick(record->onClaim);
    }
    void Exit() override {
        ++exits;
        ++exitsTotal;
        BasePopupView::Exit();
    }
    // Shared by all instances, because an instance's own counter is gone once the popup has been
    // freed. It also carries over between tests, so a test that reads it has to reset it first.
    static inline int exitsTotal = 0;
};

// The defaults describe an ordinary popup that hides others and can be hidden by them; each
// binding in the fixture names just the flags that differ.
struct Flags {
    bool hidesWhenOtherPopupPushed = true;
    bool hidesOtherPopups = true;
    bool isTutorial = false;
    bool bare = false;  // no panel, no dim
};

class PopupManagerTest : public TestSupport::UiFixture {
protected:
    PopupManagerTest() {
        Bind(PopupType::GirlsList, {});
        Bind(PopupType::TrendsList, {.hidesOtherPopups = false});
        Bind(PopupType::StartTrend, {.hidesWhenOtherPopupPushed = false});
        Bind(PopupType::TutorialMessage, {.hidesWhenOtherPopupPushed = false, .hidesOtherPopups = false,
                                          .isTutorial = true});
        Bind(PopupType::TutorialHighlight, {.hidesWhenOtherPopupPushed = false, .hidesOtherPopups = false,
                                            .isTutorial = true});
        Bind(PopupType::OpenSafe, {});
        Bind(PopupType::AcceptGDPR, {});
        Bind(PopupType::Reward, {.bare = true});
    }

    void Bind(PopupType type, Flags flags) {
        // The builder runs later, at each presentation, so flags is captured by value and not by
        // reference to the parameter.
        popupManager->PrefabsManager.Register(
            scene.templates(), type, "Test/" + PopupTypeName(type), [flags](Engine::Node& root) {
                if (flags.bare) {
                    Box(root).Fill();
                } else {
                    Box panel = PopupFrame(root, {800, 600});
                    panel.AddChild("Close").At(Anchor::TopRight, {120, 120}, {20, 20}).Button("no");
                    panel.AddChild("Claim").At(Anchor::Bottom, {400, 140}, {0, 40}).Button("yes");
                }
                auto& popup = root.AddComponent<TestPopup>();
                // The flags are set while the template is being built, so the manager finds them
                // in place when it puts the popup on the stack.
                popup.hidesWhenOtherPopupPushed = flags.hidesWhenOtherPopupPushed;
                popup.hidesOtherPopups = flags.hidesOtherPopups;
                popup.isTutorial = flags.isTutorial;
            });
    }

    TestPopup* Present(PopupType type, std::optional<int> order = std::nullopt) {
        // The static cast holds for kinds bound in the constructor, as Bind puts a TestPopup on
        // every root. A null result for an unbound kind stays null.
        return static_cast<TestPopup*>(popupManager->PresentPopup(type, data, nullptr, order));
    }
    static int Order(const BasePopupView* popup) { return popup->node().GetComponent<Engine::Canvas>()->sortingOrder; }
    static bool Shown(const BasePopupView* popup) { return popup->node().activeSelf(); }
    std::vector<BasePopupView*> Stack() const { return popupManager->popups(); }
    void Tap(const BasePopupView* popup, std::string_view button) {
        // Goes through the scene's input, unlike a direct Press on the button, so anything that
        // blocks or covers the button takes effect.
        scene.input().ClickNode(*popup->node().Find(button));
    }

    // Callbacks have to be filled in before Present, because Setup binds them to the buttons at
    // that moment.
    TestPopupData data;
};

TEST_F(PopupManagerTest, SortingOrdersFollowTheStackTheKindAndTheCaller) {
    TestPopup* first = Present(PopupType::GirlsList);
    TestPopup* second = Present(PopupType::GirlsList);
    TestPopup* unstacked = Present(PopupType::StartTrend);
    TestPopup* highlight = Present(PopupType::TutorialHighlight);
    TestPopup* safe = Present(PopupType::OpenSafe);
    TestPopup* message = Present(PopupType::TutorialMessage);
    TestPopup* consent = Present(PopupType::AcceptGDPR, 999999);
    // The two ordinary popups take 12 and 13 from their place in the stack. The next four do not
    // continue that count: StartTrend gets 10 with two popups beneath it, and the highlight gets
    // 12 with three. The consent popup keeps the order passed by the caller.
    EXPECT_EQ(Order(first), 12);
    EXPECT_EQ(Order(second), 13);
    EXPECT_EQ(Order(unstacked), 10);
    EXPECT_EQ(Order(highlight), 12);
    EXPECT_EQ(Order(safe), 9999);
    EXPECT_EQ(Order(message), 50);
    EXPECT_EQ(Order(consent), 999999);
    EXPECT_TRUE(consent->node().GetComponent<Engine::Canvas>()->overrideSorting);
    EXPECT_NE(consent->node().GetComponent<Engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(Stack().size(), 7u);
    EXPECT_EQ(popupManager->Top(), consent);
    EXPECT_TRUE(Played("tutorial_girl"));
}

TEST_F(PopupManagerTest, HidingAndReshowingFollowTheFlags) {
    TestPopup* bottom = Present(PopupType::GirlsList);
    TestPopup* overlay = Present(PopupType::TrendsList);  // hides nobody
    RunFor(0.5);
    EXPECT_TRUE(Shown(bottom));
    TestPopup* top = Present(PopupType::GirlsList);
    // The id is read while the popup is alive, for the check at the end of the test, when top no
    // longer points to a live object.
    const uint32_t topId = top->id();
    RunFor(0.5);
    EXPECT_FALSE(Shown(bottom));
    EXPECT_FALSE(Shown(overlay));
    EXPECT_TRUE(Shown(top));
    EXPECT_EQ(Stack().size(), 3u);  // hidden popups stay on the stack

    popupManager->DismissTop();
    EXPECT_EQ(Stack().size(), 2u);  // off the stack at once
    EXPECT_TRUE(Shown(overlay));    // the new top shows again at once, jumping in
    Engine::RectTransform* panel = overlay->ContentView();
    // The motion starts with the panel one popup height below its resting place and the dim fully
    // transparent. Half a second later both have reached their final values.
    EXPECT_NEAR(panel->localPosition().y, overlay->startLocalPosition.y - overlay->rectTransform().height(), 1e-3);
    EXPECT_FLOAT_EQ(overlay->Dimm()->color.a, 0);
    RunFor(0.5);
    EXPECT_NEAR(panel->localPosition().y, overlay->startLocalPosition.y, 1e-3);
    EXPECT_NEAR(overlay->Dimm()->color.a, PopupManager::kDimAlpha, 1e-4);
    EXPECT_FALSE(Shown(bottom));  // only the new top is re-shown
    EXPECT_FALSE(scene.IsAlive(topId));
}

TEST_F(PopupManagerTest, TutorialOverlaysOutliveDismissTopAndDismissAll) {
    const uint32_t popupId = Present(PopupType::GirlsList)->id();
    TestPopup* message = Present(PopupType::TutorialMessage);
    // The message is on top of the stack, yet the ordinary popup beneath it is the one dismissed:
    // DismissTop looks past tutorial overlays.
    popupManager->DismissTop();
    EXPECT_EQ(Stack(), std::vector<BasePopupView*>{message});
    popupManager->DismissTop();  // only overlays left: nothing changes
    EXPECT_EQ(Stack(), std::vector<BasePopupView*>{message});
    RunFor(0.5);
    EXPECT_FALSE(scene.IsAlive(popupId));

    Present(PopupType::GirlsList);
    TestPopup* highlight = Present(PopupType::TutorialHighlight);
    Present(PopupType::StartTrend);
    // Removes the ordinary popup and StartTrend from around the highlight; the two overlays remain
    // in their original order.
    popupManager->DismissAll();
    EXPECT_EQ(Stack(), (std::vector<BasePopupView*>{message, highlight}));
    EXPECT_TRUE(Shown(highlight));

    // Naming the popup directly is what removes an overlay here.
    popupManager->DismissSpecific(message, true);
    popupManager->DismissSpecific(highlight, true);
    EXPECT_TRUE(Stack().empty());
    // With nothing on the stack, and with a null popup, both calls must return without effect.
    popupManager->DismissTop();  // empty stack
    popupManager->DismissSpecific(nullptr, true);
}

TEST_F(PopupManagerTest, ExitRunsForDismissTopAndDismissAllButNotForDismissSpecific) {
    TestPopup::exitsTotal = 0;
    TestPopup* animated = Present(PopupType::GirlsList);
    const uint32_t animatedId = animated->id();
    popupManager->DismissTop();
    // The popup is off the stack but still alive during its exit motion, so its own counter can be
    // read here. After the motion only the shared total can be used.
    EXPECT_EQ(animated->exits, 0);  // not before its motion ends
    // Waits slightly longer than the motion, so the result does not depend on which frame it
    // finishes in.
    RunFor(popupManager->duration + 0.05);
    EXPECT_FALSE(scene.IsAlive(animatedId));
    EXPECT_EQ(TestPopup::exitsTotal, 1);

    const uint32_t allId = Present(PopupType::GirlsList)->id();
    popupManager->DismissAll();
    // DismissAll plays no exit motion: Exit has run and the node is gone as soon as the call
    // returns.
    EXPECT_EQ(TestPopup::exitsTotal, 2);
    EXPECT_FALSE(scene.IsAlive(allId));  // not inside a callback: freed at once
    TestPopup* specific = Present(PopupType::GirlsList);
    const uint32_t specificId = specific->id();
    popupManager->DismissSpecific(specific, false);
    // The total is still 2, which shows that this popup was freed without a call to Exit.
    EXPECT_EQ(TestPopup::exitsTotal, 2);
    EXPECT_FALSE(scene.IsAlive(specificId));
}

TEST_F(PopupManagerTest, AnExitingPopupTakesNoInputAndShieldsThePopupBelow) {
    int closes = 0;
    int claims = 0;
    // Closing dismisses whatever is on top, so a second accepted tap would take the lower popup
    // off the stack as well.
    data.onClose = [&] {
        ++closes;
        popupManager->DismissTop();
    };
    data.onClaim = [&] { ++claims; };
    // Both popups are presented with the same record and have the same layout. A tap that fell
    // through to the lower one would therefore raise the same counters and be noticed.
    TestPopup* below = Present(PopupType::GirlsList);
    TestPopup* top = Present(PopupType::GirlsList);
    const uint32_t topId = top->id();
    // Lets the entry motion finish before the first tap.
    RunFor(0.5);
    Tap(top, TestPopup::kClose);
    EXPECT_EQ(closes, 1);
    RunFor(0.1);  // mid-exit: still drawn
    ASSERT_TRUE(scene.IsAlive(top->id()));
    EXPECT_TRUE(top->exiting());
    // Neither tap may act on the leaving popup or reach the one below, so the counters stay at 1
    // and 0 and the stack still holds the lower popup.
    Tap(top, TestPopup::kClose);
    Tap(top, TestPopup::kClaim);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(Stack(), std::vector<BasePopupView*>{below});
    RunFor(0.5);
    EXPECT_FALSE(scene.IsAlive(topId));
    Tap(below, TestPopup::kClaim);
    EXPECT_EQ(claims, 1);  // input is back for the popup below
}

TEST_F(PopupManagerTest, APopupClosedFromItsOwnButtonIsHiddenAtOnceAndFreedAtTheEndOfTheFrame) {
    // Declared before the callback, which captures it by reference, because the popup does not
    // exist until Present returns.
    TestPopup* popup = nullptr;
    bool seenAfterClose = false;
    data.onClaim = [&] {
        popupManager->DismissSpecific(popup, true);
        // Still in memory inside its own callback, but already off the stack and off screen.
        seenAfterClose = scene.IsAlive(popup->id()) && !popup->node().activeSelf();
    };
    popup = Present(PopupType::GirlsList);
    const uint32_t popupId = popup->id();
    Frames(1);
    // Press calls the handler directly, so the dismissal happens while the button's own code is
    // still running. Freeing the popup right there would destroy the objects in use.
    popup->Get<SceneButton>(TestPopup::kClaim).Press();
    EXPECT_TRUE(seenAfterClose);
    EXPECT_TRUE(Stack().empty());
    Frames(1);
    EXPECT_FALSE(scene.IsAlive(popupId));
}

TEST_F(PopupManagerTest, MotionsAndSoundsNeedAPanel) {
    TestPopup* bare = Present(PopupType::Reward);
    const uint32_t bareId = bare->id();
    // Checked before the framed popup below is presented, as that one does play the sound.
    EXPECT_FALSE(Played("show_popup"));
    EXPECT_TRUE(Shown(bare));
    popupManager->DismissTop();  // no motion: closed at once
    EXPECT_FALSE(scene.IsAlive(bareId));
    TestPopup* framed = Present(PopupType::GirlsList);
    EXPECT_TRUE(Played("show_popup"));
    // Setup ran once, and the manager has handed the popup its text service and its sounds.
    EXPECT_EQ(framed->setups, 1);
    EXPECT_EQ(framed->locales, &texts);
    EXPECT_EQ(framed->soundsManager, sounds);
}

TEST_F(PopupManagerTest, AnUnregisteredKindLogsAnErrorAndPresentsNothing) {
    Engine::LogCapture log;
    // The fixture binds no template for Shop, so the call logs an error, returns null and leaves
    // the stack unchanged.
    EXPECT_EQ(popupManager->PresentPopup(PopupType::Shop, data), nullptr);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Popup Shop has no view template"));
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupManagerTest, AWrongRecordIsAnErrorNotACrash) {
    Engine::LogCapture log;
    // Shares just the base record with the type the popup expects, so the conversion in Setup
    // fails and writes the message that is looked for below.
    struct OtherData : BasePopupInitialisingData {};
    TestPopup* popup = static_cast<TestPopup*>(popupManager->PresentPopup(PopupType::GirlsList, OtherData{}));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Contains("needs"));
    popup->Get<SceneButton>(TestPopup::kClose).Press();  // nothing bound, nothing happens
}

// Needs no popup manager, so it builds its own scene. The scheduler is declared before the scene
// that refers to it and is thus destroyed after it.
TEST(PrefabsManager, TheFirstBindingOfAKindWinsAndNewResourcesGetALargeId) {
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Scene scene(scheduler);
    PrefabsManager catalogue;
    catalogue.Register(scene.templates(), PopupType::Reward, "A", [](Engine::Node&) {});
    catalogue.Register(scene.templates(), PopupType::Reward, "B", [](Engine::Node&) {});
    // The second registration of the same kind is ignored, and a kind without a registration is
    // reported as null.
    EXPECT_EQ(catalogue.Find(PopupType::Reward)->prefab, "A");
    EXPECT_EQ(catalogue.Find(PopupType::Shop), nullptr);
    const ResourceInfo& added = catalogue.AddNewResource();
    EXPECT_EQ(added.Type, ResourceType::Image);
    EXPECT_GE(added.Id, 100000);
    // Only the added resource is counted: the popup binding made above is not part of this list.
    EXPECT_EQ(catalogue.resources.size(), 1u);
}

}  // namespace
}  // namespace UI
