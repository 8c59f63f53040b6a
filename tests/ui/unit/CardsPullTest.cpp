// The girl-card pool and the girl card's name across a language change.
#include "ui/cards/CardsPull.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"

#include "UiFixture.h"

namespace UI {
namespace {

// Covers the life of pooled girl cards: Populate prepares them hidden, GetObject takes one, and
// Setup with a list gives the taken ones back. A second test sets up a single card outside the
// pool and switches the language before and after the card is destroyed.
class CardsPullTest : public TestSupport::UiFixture {
protected:
    CardsPullTest() {
        RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
        pool = &Box(*canvas).AddChild("Cards").Fill().Add<CardsPull>();
    }
    CardsPull* pool = nullptr;
};

TEST_F(CardsPullTest, PopulateMakesThirtyHiddenCardsAndSetupGivesThemAllBack) {
    pool->Populate();
    const auto cards = pool->GetAll(pool->GirlCard);
    ASSERT_EQ(cards.size(), 30u);
    for (GirlCardView* card : cards) EXPECT_FALSE(card->node().activeSelf());
    GirlCardView& taken = pool->GetObject(pool->GirlCard);
    pool->GetObject(pool->GirlCard);
    EXPECT_EQ(pool->usedCount(), 2u);
    // The total stays at 30 after two were taken, so GetAll counts used and free cards alike.
    EXPECT_EQ(pool->GetAll(pool->GirlCard).size(), 30u);  // taken from the prepared ones

    Engine::LogCapture log;
    // A null list is logged and leaves the taken cards in use, whereas the empty list below is a
    // valid list and frees them.
    pool->Setup(nullptr);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, "No girls found");
    EXPECT_EQ(pool->usedCount(), 2u);  // a missing list changes nothing
    const std::vector<Data::BaseGirl> none;
    pool->Setup(&none);
    EXPECT_EQ(pool->usedCount(), 0u);
    // The reference is still usable here because a returned card is hidden, not destroyed.
    EXPECT_FALSE(taken.node().activeSelf());
}

TEST_F(CardsPullTest, AGirlCardFollowsTheLanguageAndStopsListeningWhenDestroyed) {
    auto& card = scene.templates().Instantiate<GirlCardView>(CardPaths::kGirlCard, canvas);
    Data::BaseGirl girl;
    // The name is a text key and not the shown text: "title" reads "Shop" in English.
    girl.name = "title";
    Data::BaseGirlState state;
    card.Setup(girl, [&state] { return &state; }, {}, {});
    EXPECT_EQ(card.Get<Label>(CollectionCard::kName).text(), "Shop");
    texts.ChangeCurrentLanguage(Services::LocalizationManager::Language::Russian);
    EXPECT_EQ(card.Get<Label>(CollectionCard::kName).text(), "Магазин");
    card.node().Destroy();
    // Lets a frame pass after Destroy, so the card is gone before the language changes; a listener
    // left behind would then be called for a dead card.
    Frames(1);
    EXPECT_NO_THROW(texts.ChangeCurrentLanguage(Services::LocalizationManager::Language::English));
}

}  // namespace
}  // namespace UI
