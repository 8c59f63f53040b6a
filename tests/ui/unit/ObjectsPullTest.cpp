// The object pool: reuse, exact-class matching, the two halves, giving back, layer order.
#include "ui/pool/IObjectsPull.h"

#include "platform/scene/Canvas.h"
#include "ui/kit/Box.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace UI {
namespace {

// Exercises a pool that creates views from templates, hands them out, takes them back and reuses
// them. A small owner component is the pool, and a separate list node acts as the place where the
// handed-out views are shown. Entries are asked for either by a component template or by an object
// template, and the pool keeps these two halves apart even when both name the same path. An entry
// is free again after RemovedFromUsed, which leaves it in place, or after PrepareForReuse, which
// gathers all entries under the owner.
class CardView : public View {
public:
    int bound = 0;
};
// Adds nothing to its base, so the tests can tell the two apart by class alone.
class BigCardView final : public CardView {};

class Owner final : public IObjectsPull {};

class ObjectsPullTest : public TestSupport::UiFixture {
protected:
    ObjectsPullTest() {
        scene.templates().Register("Cards/Card", [](Engine::Node& root) { root.AddComponent<CardView>(); });
        scene.templates().Register("Cards/Big", [](Engine::Node& root) { root.AddComponent<BigCardView>(); });
        owner = &Box(*canvas).AddChild("Owner").Add<Owner>();
        list = &Box(*canvas).AddChild("List").node();
    }
    Owner* owner = nullptr;
    Engine::Node* list = nullptr;
    const ComponentTemplate<CardView> card{"Cards/Card"};
    const ComponentTemplate<BigCardView> big{"Cards/Big"};
    // Has the same path as card but a type without a component, which selects the other half of
    // the pool.
    const ObjectTemplate cardObject{"Cards/Card"};
};

TEST_F(ObjectsPullTest, EntriesAreReusedOnlyOnceGivenBackAndOnlyByTheirExactClass) {
    CardView& first = owner->GetObject(card, list);
    CardView& second = owner->GetObject(card, list);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.node().parent(), list);
    owner->RemovedFromUsed(first);
    EXPECT_FALSE(first.node().activeSelf());
    EXPECT_EQ(first.node().parent(), list);  // given back where it is
    // Asking again returns the same address and makes the node active again.
    EXPECT_EQ(&owner->GetObject(card, list), &first);
    EXPECT_TRUE(first.node().activeSelf());

    BigCardView& bigOne = owner->GetObject(big);
    owner->RemovedFromUsed(bigOne);
    CardView& third = owner->GetObject(card);  // a free subclass entry never stands in for CardView
    EXPECT_NE(static_cast<CardView*>(&bigOne), &third);
    // Three CardView entries exist: first, second and third. The free BigCardView is counted under
    // its own template and not here.
    EXPECT_EQ(owner->GetAll(card).size(), 3u);
    EXPECT_EQ(owner->GetAll(big).size(), 1u);
}

TEST_F(ObjectsPullTest, PrepareForReuseHidesEverythingUnderTheOwnerAndHandsOutInPoolOrder) {
    std::vector<CardView*> made;
    // These three are in use under the list, not under the owner, so the move checked below is the
    // work of PrepareForReuse.
    for (int i = 0; i < 3; ++i) made.push_back(&owner->GetObject(card, list));
    CardView& fromObjects = owner->GetObject<CardView>(cardObject, list);
    int calls = 0;
    owner->PrepareForReuse();
    for (CardView* view : made) {
        EXPECT_FALSE(view->node().activeSelf());
        EXPECT_EQ(view->node().parent(), &owner->node());
    }
    EXPECT_EQ(fromObjects.node().parent(), &owner->node());
    EXPECT_EQ(owner->usedCount(), 0u);
    for (CardView* view : made) {
        // Comparing with made in order proves that entries come back in the order they were
        // created. The callback runs on reuse too, once per hand-out, hence three calls.
        EXPECT_EQ(&owner->GetObject(card, list, [&](Engine::RectTransform&) { ++calls; }), view);
    }
    EXPECT_EQ(calls, 3);
    // The object half hands its entry out where it is: under the owner until the caller moves it.
    CardView& again = owner->GetObject<CardView>(cardObject, list);
    EXPECT_EQ(&again, &fromObjects);
    EXPECT_EQ(again.node().parent(), &owner->node());
    EXPECT_EQ(owner->GetAll(card).size(), 3u);  // nothing from the object half
}

TEST_F(ObjectsPullTest, InstantiateFillsHiddenFreeEntriesAndLayerOrderKeepsThemHidden) {
    owner->Instantiate(card, 2);
    auto all = owner->GetAll(card);
    ASSERT_EQ(all.size(), 2u);
    for (CardView* view : all) {
        EXPECT_FALSE(view->node().activeSelf());
        EXPECT_EQ(view->node().parent(), &owner->node());
    }
    // Setting the order must reach the canvas of entries that are hidden and free without making
    // them active as a side effect.
    owner->SetLayerOrder(30);
    for (CardView* view : all) {
        EXPECT_FALSE(view->node().activeSelf());
        EXPECT_EQ(view->node().GetComponent<Engine::Canvas>()->sortingOrder, 30);
    }
    // The two entries made in advance cover both requests, so the total stays at two.
    owner->GetObject(card);
    owner->GetObject(card);
    EXPECT_EQ(owner->GetAll(card).size(), 2u);  // nothing new made
}

TEST_F(ObjectsPullTest, AGivenBackViewStopsListeningAndADestroyedEntryIsSkipped) {
    Engine::Event<> modelChanged;
    CardView& view = owner->GetObject(card, list);
    // Ties the view to an outside event. Giving the view back has to drop that subscription, or a
    // hidden entry would go on redrawing for its old model.
    view.RedrawOn(modelChanged);
    EXPECT_EQ(modelChanged.Count(), 1u);
    owner->RemovedFromUsed(view);
    EXPECT_EQ(modelChanged.Count(), 0u);

    CardView& other = owner->GetObject(card, list);
    EXPECT_EQ(&other, &view);
    // The entry is still in use when its parent is destroyed, so the pool was not told through
    // RemovedFromUsed. It has to notice the dead entry itself, create a new one and leave the old
    // one out of GetAll.
    list->Destroy();  // the entries went with the list they were moved under
    Frames(1);
    CardView& fresh = owner->GetObject(card);
    // No parent was passed, so the new entry stays under the owner.
    EXPECT_EQ(fresh.node().parent(), &owner->node());
    EXPECT_EQ(owner->GetAll(card).size(), 1u);
}

}  // namespace
}  // namespace UI
