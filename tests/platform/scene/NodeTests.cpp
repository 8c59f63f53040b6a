// Nodes: hierarchy, activation, look-ups, lifecycle hooks, templates, clones and destruction.
#include <set>

#include "SceneTestUtil.h"
#include "platform/core/Log.h"
#include "platform/scene/Button.h"
#include "platform/scene/Input.h"

using namespace Engine;

namespace {

// Records its hooks into a shared journal.
class Recorder : public Component {
public:
    // The journal is borrowed, not owned, and may be null, which turns logging off. A tag prefixes
    // each entry, so with "child" the hook Awake is journalled as "child:Awake".
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "")
        : _journal(journal), _tag(std::move(tag)) {}
    int updates = 0;
    int fixedUpdates = 0;
    // Snapshot of `configured` taken in Awake. It stays empty if Awake runs before the factory's
    // assignment, which is how a test tells the two orders apart.
    std::string seenAtAwake;
    std::string configured;  // set by a factory after AddComponent

protected:
    void Awake() override {
        seenAtAwake = configured;
        Log("Awake");
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    // Counts each call but logs just the first, so a test can compare the whole journal without
    // knowing how many frames ran.
    void Update() override {
        if (updates++ == 0) Log("Update");
    }
    // The counter is 1 between the first Update and the second, so with one call of each per frame
    // a single LateUpdate entry is written.
    void LateUpdate() override {
        if (updates == 1) Log("LateUpdate");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const std::string& what) {
        if (_journal != nullptr) _journal->push_back(_tag.empty() ? what : _tag + ":" + what);
    }
    std::vector<std::string>* _journal;
    std::string _tag;
};

class Base : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Base>(*this); }
};
class Derived : public Base {
public:
    // Overridden again because the inherited Clone would make a plain Base out of a Derived.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Derived>(*this); }
};

class NodeTest : public SceneTest::SceneFixture {};

}  // namespace

TEST_F(NodeTest, IdsAreUniqueAcrossNodesAndComponents) {
    std::set<uint32_t> ids;
    for (int i = 0; i < 20; ++i) {
        Node& node = scene.CreateNode("n" + std::to_string(i));
        ids.insert(node.id());
        ids.insert(node.transform().id());
        ids.insert(node.AddComponent<Image>().id());
    }
    // 20 nodes give three ids each: the node, its transform and its image. The set drops
    // duplicates, so 60 entries mean that nodes and components share one id space without a clash.
    EXPECT_EQ(ids.size(), 60u);
    EXPECT_FALSE(ids.contains(0));
}

TEST_F(NodeTest, ShownOnlyWhenActiveUpTheWholeChain) {
    Node& root = scene.CreateNode("root");
    Node& middle = scene.CreateNode("middle", &root);
    Node& leaf = scene.CreateNode("leaf", &middle);
    leaf.AddComponent<Recorder>(&journal);

    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    middle.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(leaf.activeInHierarchy()) << "middle is still off";
    middle.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    // Adding the component to a visible leaf gives Awake and OnEnable, and root going off gives
    // OnDisable. Switching middle off and root back on leaves the leaf hidden, so no hook runs
    // until middle returns and gives the second OnEnable. Awake is not repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(NodeTest, AwakeWaitsUntilTheNodeIsFirstActive) {
    Node& node = scene.CreateNode("hidden");
    node.SetActive(false);
    // On an active node AddComponent runs Awake at once. Here the node is off, so Awake and the
    // hooks after it are held back and frames pass the component by.
    auto& recorder = node.AddComponent<Recorder>(&journal);
    Frames(2);
    EXPECT_TRUE(journal.empty());
    node.SetActive(true);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    EXPECT_EQ(recorder.updates, 1);
}

TEST_F(NodeTest, ReparentKeepsWorldPlacementOrLocalLayout) {
    Node& a = scene.CreateNode("a");
    a.transform().anchoredPosition = {100, 200};
    a.transform().localScale = 2;
    Node& b = scene.CreateNode("b");
    b.transform().anchoredPosition = {300, 50};
    b.transform().localRotation = 90;
    Node& child = scene.CreateNode("child", &a);
    child.transform().anchoredPosition = {10, 0};
    const Vector2 world = child.transform().position();
    EXPECT_VEC_NEAR(world, {120, 200});

    // Keeping the world placement means new local values: b is turned by 90 and not scaled, so the
    // child needs a local turn of -90 and a local scale of 2 to look the same.
    child.SetParent(&b, true);
    EXPECT_VEC_NEAR(child.transform().position(), world);
    EXPECT_NEAR(child.transform().lossyScale(), 2, 1e-4);
    EXPECT_NEAR(std::fmod(child.transform().worldRotation() + 360, 360), 0, 1e-3);
    EXPECT_EQ(child.parent(), &b);

    // Now the local layout is kept and the world place may change. Under b the child sat at local
    // (150, 180); read under a, the same numbers give (100 + 2 * 150, 200 + 2 * 180) = (400, 560).
    child.SetParent(&a, false);
    EXPECT_VEC_NEAR(child.transform().position(),
                    a.transform().TransformPoint(child.transform().anchoredPosition));
    // The child is under a again, so either call would close a loop in the hierarchy, and a walk
    // up the parents would not end.
    EXPECT_THROW(a.SetParent(&child), std::invalid_argument);
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
}

TEST_F(NodeTest, FindsByNamePathAndTagAndOrdersSiblings) {
    Node& root = scene.CreateNode("Canvas");
    Node& popup = scene.CreateNode("Popup", &root);
    Node& close = scene.CreateNode("Close", &popup);
    Node& other = scene.CreateNode("Other", &root);
    close.tag = "Tutorial";
    other.tag = "Tutorial";
    EXPECT_EQ(root.FindChild("Popup"), &popup);
    EXPECT_EQ(root.Find("Popup/Close"), &close);
    EXPECT_EQ(root.Find("Popup/Missing"), nullptr);
    EXPECT_EQ(scene.Find("Canvas/Popup/Close"), &close);
    EXPECT_EQ(root.FindInDescendants("Close"), &close);
    EXPECT_EQ(close.Path(), "Canvas/Popup/Close");

    EXPECT_EQ(scene.FindWithTag("Tutorial"), (std::vector<Node*>{&close, &other}));
    popup.SetActive(false);
    // close is still active itself, but its parent is off, and the tag search goes by the state of
    // the whole chain.
    EXPECT_EQ(scene.FindWithTag("Tutorial"), (std::vector<Node*>{&other}));

    EXPECT_EQ(popup.siblingIndex(), 0);
    popup.SetAsLastSibling();
    EXPECT_EQ(popup.siblingIndex(), 1);
    EXPECT_EQ(&root.child(0), &other);
    EXPECT_THROW(root.child(5), std::out_of_range);
}

TEST_F(NodeTest, GetComponentExactlyOrDerived) {
    Node& node = scene.CreateNode("n");
    Derived& derived = node.AddComponent<Derived>();
    EXPECT_EQ(node.GetComponent<Base>(), &derived);
    EXPECT_EQ(node.GetExactComponent<Base>(), nullptr);
    EXPECT_EQ(node.GetExactComponent<Derived>(), &derived);
    EXPECT_TRUE(node.HasComponent<Base>());
    EXPECT_FALSE(node.HasComponent<Image>());
    // The Derived already counts as a Base, so nothing is added and the existing component comes
    // back.
    EXPECT_EQ(&node.GetOrAddComponent<Base>(), &derived);
    EXPECT_EQ(node.GetComponent<RectTransform>(), &node.transform());
    EXPECT_THROW(node.AddComponent<RectTransform>(), std::logic_error);
}

TEST_F(NodeTest, HooksRunInOrderOnTheScheduler) {
    Node& node = scene.CreateNode("n");
    auto& recorder = node.AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable"}));
    RunFor(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
    EXPECT_EQ(recorder.fixedUpdates, 5);  // 50 Hz
    recorder.SetEnabled(false);
    const int updates = recorder.updates;
    Frames(3);
    EXPECT_EQ(recorder.updates, updates);
    node.Destroy();
    EXPECT_EQ(journal.back(), "OnDestroy");
    EXPECT_EQ(journal[journal.size() - 2], "OnDisable");
}

TEST_F(NodeTest, TemplateCreationHookSeesTheFactorysFields) {
    // Outside a template, AddComponent on an active node runs Awake before the next statement.
    // During Instantiate the hooks wait until the factory has returned, so fields assigned after
    // AddComponent are in place when Awake reads them.
    scene.templates().Register("Popups/RewardPopup.prefab", [&](Node& root) {
        auto& recorder = root.AddComponent<Recorder>(&journal);
        recorder.configured = "set by factory";
        Node& child = scene.CreateNode("Child", &root);
        child.AddComponent<Recorder>(&journal, "child").configured = "child field";
    });
    Node& parent = scene.CreateNode("Popups");
    Recorder& popup = scene.templates().Instantiate<Recorder>("Popups/RewardPopup.prefab", &parent);
    EXPECT_EQ(popup.node().name, "RewardPopup");
    EXPECT_EQ(popup.node().parent(), &parent);
    EXPECT_EQ(popup.seenAtAwake, "set by factory");
    EXPECT_EQ(popup.node().FindChild("Child")->GetComponent<Recorder>()->seenAtAwake, "child field");
    // The held-back hooks run node by node, parent first, with Awake and OnEnable paired, not all
    // Awakes before all OnEnables.
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable", "child:Awake", "child:OnEnable"}));

    EXPECT_THROW(scene.templates().Instantiate("Popups/Nope", &parent), std::out_of_range);
    // The factory adds no Image, so the typed form fails after building the instance, which must
    // not stay under the parent.
    EXPECT_THROW(scene.templates().Instantiate<Image>("Popups/RewardPopup.prefab", &parent),
                 std::logic_error);
    EXPECT_EQ(parent.childCount(), 1) << "the instance without the component was destroyed";
    EXPECT_EQ(scene.templates().Paths(), (std::vector<std::string>{"Popups/RewardPopup.prefab"}));
}

TEST_F(NodeTest, CloneCopiesTheSubtreeAndRemapsInnerReferences) {
    Node& canvas = MakeCanvas();
    Node& outside = MakeBox(canvas, "Outside", {10, 10}, {10, 10});
    Image& outsideImage = outside.AddComponent<Image>();
    Node& original = MakeBox(canvas, "Card", {270, 480}, {200, 100});
    original.tag = "Tutorial";
    Image& image = original.AddComponent<Image>();
    image.color = {1, 0, 0, 0.5f};
    Button& button = original.AddComponent<Button>();
    button.SetOnClick([] {});
    Node& label = scene.CreateNode("Label", &original);
    label.SetActive(false);
    Button& inner = label.AddComponent<Button>();
    // Points out of the cloned subtree; the remap must leave such a pointer alone because its
    // target has no copy.
    inner.targetGraphic = &outsideImage;

    Node& copy = scene.Clone(original, &canvas);
    EXPECT_NE(copy.id(), original.id());
    EXPECT_EQ(copy.name, "Card");
    EXPECT_EQ(copy.tag, "Tutorial");
    EXPECT_VEC_NEAR(copy.transform().position(), {270, 480});
    Image* copyImage = copy.GetExactComponent<Image>();
    ASSERT_NE(copyImage, nullptr);
    EXPECT_EQ(copyImage->color, image.color);
    Button* copyButton = copy.GetComponent<Button>();
    ASSERT_NE(copyButton, nullptr);
    EXPECT_EQ(copyButton->targetGraphic, copyImage) << "reference inside the tree follows the copy";
    EXPECT_EQ(copyButton->onClick.Count(), 0u) << "runtime listeners are not copied";
    Node* copyLabel = copy.FindChild("Label");
    ASSERT_NE(copyLabel, nullptr);
    EXPECT_FALSE(copyLabel->activeSelf());
    EXPECT_EQ(copyLabel->GetComponent<Button>()->targetGraphic, &outsideImage) << "outside stays";
}

TEST_F(NodeTest, CloneOfAComponentThatCannotBeClonedLeavesNothing) {
    Node& parent = scene.CreateNode("parent");
    Node& original = scene.CreateNode("original", &parent);
    // Recorder does not override Clone, which makes the copy fail. The one child counted below is
    // the original, so no partial copy stays behind. The null journal keeps the recorder silent.
    original.AddComponent<Recorder>(nullptr);
    EXPECT_THROW(scene.Clone(original, &parent), std::logic_error);
    EXPECT_EQ(parent.childCount(), 1);
}

TEST_F(NodeTest, DestroyInsideOwnClickIsDeferredToTheEndOfTheFrame) {
    Node& canvas = MakeCanvas();
    Node& popup = MakeBox(canvas, "Popup", {270, 480}, {400, 400});
    popup.AddComponent<Recorder>(&journal);
    Node& close = MakeBox(popup, "Close", {270, 480}, {100, 100});
    close.AddComponent<Image>();
    Button& button = close.AddComponent<Button>();
    int clicks = 0;
    button.SetOnClick([&] {
        ++clicks;
        // Close, its button and this running handler all hang below popup, so freeing them here
        // would destroy the closure being executed. Destroy therefore marks the node, and the
        // scene removes it when the frame ends.
        popup.Destroy();
        EXPECT_EQ(popup.childCount(), 1) << "still there while its button's handler runs";
        popup.Destroy();  // a second call does nothing
    });
    // Taken now because popup is a dangling reference once the frame has ended, while an id can
    // still be asked about.
    const uint32_t popupId = popup.id();

    scene.input().Click({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(popup.destroyed());
    EXPECT_TRUE(scene.IsAlive(popupId));
    EXPECT_EQ(canvas.FindChild("Popup"), nullptr) << "look-ups skip it at once";
    EXPECT_EQ(scene.input().RaycastTop({270, 480}), nullptr) << "it takes no input";
    scene.input().Click({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty() || journal.back() != "OnDestroy");

    Frames(1);
    EXPECT_FALSE(scene.IsAlive(popupId));
    EXPECT_EQ(canvas.childCount(), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnDestroy"), 1);
}

TEST_F(NodeTest, DestroyOutsideCallbacksIsImmediate) {
    Node& parent = scene.CreateNode("parent");
    Node& child = scene.CreateNode("child", &parent);
    // Ids are read before Destroy, which frees the child and its image together with the parent in
    // the same call.
    const uint32_t childId = child.id();
    const uint32_t imageId = child.AddComponent<Image>().id();
    parent.Destroy();
    EXPECT_FALSE(scene.IsAlive(childId));
    EXPECT_FALSE(scene.IsAlive(imageId));
    EXPECT_TRUE(scene.roots().empty());
}

namespace {
// Destroys another node from its Update.
class Destroyer : public Component {
public:
    Node* victim = nullptr;
    int updates = 0;

protected:
    void Update() override {
        ++updates;
        if (victim != nullptr) {
            victim->Destroy();
            // Cleared because the node is freed when the frame ends, and the next Update would
            // call Destroy through a dangling pointer.
            victim = nullptr;
        }
    }
};
}  // namespace

TEST_F(NodeTest, DestroyingAnotherNodeDuringUpdatesIsSafe) {
    Node& first = scene.CreateNode("first");
    Node& second = scene.CreateNode("second");
    auto& killer = first.AddComponent<Destroyer>();
    // The victim has an updating component of its own, so the update pass must cope with losing
    // one of its targets on the way.
    second.AddComponent<Destroyer>();
    killer.victim = &second;
    Frames(3);
    EXPECT_EQ(killer.updates, 3);
    EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(NodeTest, HookExceptionsAreLoggedAndPlayGoesOn) {
    class Thrower : public Component {
    public:
        int updates = 0;

    protected:
        void Update() override {
            // Counted before the throw, so 2 after two frames shows that the component is still
            // updated after its first exception.
            ++updates;
            throw std::runtime_error("boom");
        }
    };
    LogCapture log;
    auto& thrower = scene.CreateNode("t").AddComponent<Thrower>();
    Frames(2);
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_TRUE(log.Contains("boom"));
}
