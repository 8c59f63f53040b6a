// Callback lifetimes in the scene: tweens, sequences and delayed calls die with their owner, guarded
// continuations with their component, listeners with their subscription; teardown survives hooks that
// destroy nodes.
#include <memory>
#include <string>
#include <vector>

#include "SceneTestUtil.h"
#include "platform/core/Promise.h"
#include "platform/scene/Button.h"
#include "platform/scene/Dropdown.h"
#include "platform/scene/Text.h"
#include "platform/scene/Tweens.h"

using namespace Engine;

namespace {

// A view whose callbacks read its own fields, so a callback after it was freed shows under ASan.
class Popup : public Component {
public:
    explicit Popup(std::vector<std::string>& log) : _log(log) {}
    void Note(const std::string& what) { _log.push_back(node().name + ": " + what); }

private:
    std::vector<std::string>& _log;
};

class LifetimeTest : public SceneTest::SceneFixture {
protected:
    Node& canvas = MakeCanvas();

    Popup& MakePopup(const std::string& name) {
        Node& node = MakeBox(canvas, name, {270, 480}, {300, 300});
        node.AddComponent<Image>();
        return node.AddComponent<Popup>(journal);
    }
    // Everything a popup may leave running: a sequence with items and callbacks of every kind, a number
    // tween, a delayed call, a shortcut with OnKill, a scheduler call and a promise continuation.
    void StartEverything(Popup& popup, Promise<int>& answer) {
        Popup* p = &popup;
        Tweens::CreateSequence(popup)
            .Append(Tweens::Scale(popup.rectTransform(), 2, 0.5f))
            .AppendCallback([p] { p->Note("append"); })
            .Insert(0.8f, Tweens::Fade(*popup.node().GetComponent<Image>(), 0, 0.2f).OnKill([p] {
                p->Note("inner kill");
            }))
            .InsertCallback(0.9f, [p] { p->Note("insert"); })
            .OnUpdate([p] { p->rectTransform().localRotation += 0; })
            .OnComplete([p] { p->Note("complete"); })
            .OnKill([p] { p->Note("kill"); });
        Tweens::Float(popup, 0, 1, 1, [p](float) { p->Note("float"); }).OnKill([p] { p->Note("float kill"); });
        Tweens::DelayedCall(popup.node(), 0.7f, [p] { p->Note("delayed"); });
        Tweens::Move(popup.rectTransform(), {0, 0}, 1).OnKill([p] { p->Note("move kill"); });
        scheduler.Invoke(0.6, popup.lifetime().Guard([p] { p->Note("scheduled"); }));
        answer.Then(popup.lifetime().Guard([p](int) { p->Note("answer"); }));
    }
};

}  // namespace

TEST_F(LifetimeTest, APopupDestroyedMidSequenceRunsNoneOfItsCallbacks) {
    Popup& popup = MakePopup("Popup");
    Promise<int> answer;
    StartEverything(popup, answer);
    RunFor(0.25);
    journal.clear();  // the float tween has reported so far
    popup.node().Destroy();
    answer.Resolve(1);
    RunFor(2);
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);

    // The same popup kept alive runs every callback (the test above is not vacuous).
    Popup& kept = MakePopup("Kept");
    Promise<int> keptAnswer;
    StartEverything(kept, keptAnswer);
    keptAnswer.Resolve(1);
    RunFor(2);
    for (const char* what : {"append", "insert", "complete", "delayed", "scheduled", "answer", "float"}) {
        EXPECT_NE(std::find(journal.begin(), journal.end(), std::string("Kept: ") + what), journal.end())
            << what;
    }
}

TEST_F(LifetimeTest, ADeferredDestructionStopsTheOwnersCallbacksAtOnce) {
    // A close button that destroys its popup: the popup is freed at the end of the frame, but nothing of it
    // runs in the frame's tween step before that.
    Popup& popup = MakePopup("Popup");
    Popup* p = &popup;
    Node& close = MakeBox(popup.node(), "Close", {270, 480}, {50, 50});
    close.AddComponent<Image>();
    close.AddComponent<Button>().SetOnClick([p] { p->node().Destroy(); });
    Tweens::DelayedCall(popup, 0.01f, [p] { p->Note("delayed"); });
    int guarded = 0;
    const auto guard = popup.lifetime().Guard([&] { ++guarded; });
    scene.input().Click({270, 480});
    guard();
    RunFor(0.5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(guarded, 0);
    EXPECT_EQ(canvas.FindChild("Popup"), nullptr);
}

TEST_F(LifetimeTest, AnExplicitKillStillRunsOnKillAndACallbackThatDestroysItsOwnerEndsTheSequence) {
    Popup& popup = MakePopup("Popup");
    Popup* p = &popup;
    bool killed = false;
    Tween t = Tweens::DelayedCall(popup, 5, [] {}).OnKill([&] { killed = true; });
    t.Kill();
    EXPECT_TRUE(killed);

    Tweens::CreateSequence(popup)
        .AppendCallback([p] { p->node().Destroy(); })  // the owner goes at once: no callback is deferred
        .AppendCallback([p] { p->Note("after"); })
        .OnComplete([p] { p->Note("complete"); });
    RunFor(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_THROW(scene.tweens().DelayedCall(1, [] {}, 0), std::invalid_argument);
}

TEST_F(LifetimeTest, APooledCellSetUpTwiceRunsOnlyItsLastAction) {
    Node& cell = MakeBox(canvas, "Cell", {270, 480}, {100, 40});
    cell.AddComponent<Image>();
    Button& button = cell.AddComponent<Button>();
    std::vector<std::string> actions;
    for (const char* item : {"first item", "second item"}) {
        button.SetOnClick([&actions, item] { actions.push_back(item); });
    }
    scene.input().Click({270, 480});
    EXPECT_EQ(actions, (std::vector<std::string>{"second item"}));

    // A subscriber stays until its subscription goes; a replaced action does not run in the same dispatch.
    int watched = 0;
    {
        Subscription watch = button.onClick.AddListener([&] { ++watched; });
        button.SetOnClick([&] {
            actions.push_back("third item");
            button.SetOnClick([&] { actions.push_back("fourth item"); });
        });
        button.Press();
        button.Press();
    }
    button.Press();
    EXPECT_EQ(watched, 2);
    EXPECT_EQ(actions, (std::vector<std::string>{"second item", "third item", "fourth item", "fourth item"}));
    button.SetOnClick(nullptr);
    EXPECT_EQ(button.onClick.Count(), 0u);
}

TEST(SceneTeardown, DestroyingTheSceneWithADropdownListOpenIsClean) {
    ScopedClock clock;
    Scheduler scheduler;
    auto scene = std::make_unique<Scene>(scheduler);
    Node& canvas = scene->CreateNode("Canvas");
    canvas.AddComponent<Canvas>();
    Node& dropNode = scene->CreateNode("Language", &canvas);
    dropNode.transform().sizeDelta = {200, 40};
    dropNode.AddComponent<Image>();
    auto& dropdown = dropNode.AddComponent<Dropdown>();
    Node& listTemplate = scene->CreateNode("Template", &dropNode);
    listTemplate.SetActive(false);
    Node& item = scene->CreateNode("Item", &listTemplate);
    item.transform().sizeDelta = {200, 40};
    scene->CreateNode("Label", &item).AddComponent<Text>();
    dropdown.listTemplate = &listTemplate;
    dropdown.options = {{"English"}, {"Русский"}};
    // A later sibling, so the teardown meets nodes after the drop-down.
    scene->CreateNode("Footer", &canvas).AddComponent<Image>();
    scheduler.RunFrames(1);
    dropdown.Show();
    ASSERT_TRUE(dropdown.isExpanded());
    scene.reset();  // the list's closing destroys its list and blocker while the teardown walks the tree
    scheduler.RunFrames(2);
}
