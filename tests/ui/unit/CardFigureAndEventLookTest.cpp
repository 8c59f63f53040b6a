// The girl card's figure and its materials, the flying icons' repaint for the running mode, and the dollar
// reward in the event's currency.
#include <gtest/gtest.h>

#include "model/content/ContentFiles.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/scene/Skeleton.h"
#include "ui/ViewTemplates.h"
#include "ui/bundles/ViewFactories.h"
#include "ui/cards/CardsPull.h"
#include "ui/cards/CollectionCards.h"
#include "ui/cards/RewardCards.h"
#include "ui/girl/GirlView.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/popups/RewardPopup.h"
#include "ui/rewards/RewardsPresenter.h"
#include "ui/screen/SafeArea.h"

#include "UiFixture.h"

namespace UI {
namespace {

// Checks how cards, flying reward icons and a popup choose their look from game state.
// EventLookTest builds a game with one event and switches only the state manager's inEvent flag,
// so that the same dollar reward and the same pooled icons can be compared in and out of the
// event. GirlFigureTest gives the card pool a factory that builds a minimal animated girl, then
// follows her from a stopped grey figure to an owned one. The quest manager does nothing and is
// there only because the state manager's Setup takes one.
class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

/** A game in event 7, whose currency and soft currency have names and icons of their own. */
class EventLookTest : public TestSupport::UiFixture {
protected:
    // Templates are registered first, since the popups and the presenter are made from them. The
    // game state names event 7, the same id as in the content, so that the event's currency can be
    // found.
    EventLookTest() {
        RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
        Data::ContentFiles files;
        Data::Season season;
        season.id = 1;
        files.seasons = {season};
        Data::Event event;
        event.Id = 7;
        event.CurrencyName = "event_cash";
        event.CurrencyIcon = "Events/cash";
        event.SoftName = "event_soft";
        event.SoftIcon = "Events/soft";
        files.events = {event};
        // The content files are moved into the data manager, so everything has to be filled in
        // before this line.
        content = std::make_unique<Data::DataManager>(std::move(files));
        state.eventState.emplace();
        state.eventState->EventId = 7;
        stateManager.Setup(state, {}, quests, *content, [] {});
    }

    NoQuests quests;
    std::unique_ptr<Data::DataManager> content;
    Data::GameState state;
    // Declared last and so destroyed first, while the quests, content and state it was set up with
    // still exist.
    Managers::StateManager stateManager;
};

TEST_F(EventLookTest, TheDollarRewardShowsTheEventCurrencyOnlyDuringTheEvent) {
    Data::Reward dollars;
    dollars.type = Data::ObjectType::Dollars;
    // Opens a popup for 250 dollars and returns its currency card, or null if the popup or the
    // card is missing. It uses EXPECT because a fatal gtest assertion cannot stand in a function
    // that returns a value; the callers do the ASSERT.
    auto present = [&] {
        auto* popup = dynamic_cast<RewardPopup*>(popupManager->PresentPopup(
            PopupType::Reward,
            RewardPopupInitialisingData(dollars, 250, {}, {}, {}, {}, &state, content.get(), &stateManager)));
        EXPECT_NE(popup, nullptr);
        return popup != nullptr && popup->card() != nullptr ? popup->card()->GetComponent<CurrencyCard>() : nullptr;
    };
    CurrencyCard* season = present();
    ASSERT_NE(season, nullptr);
    // The game already has event state here, yet the season's name is shown: having an event is
    // not enough, the event mode has to be on.
    EXPECT_EQ(season->Get<Label>(CurrencyCard::kTitle).key(), "Dollars");
    // The first popup is dismissed so that the second call presents the reward afresh; the season
    // card is not used after this.
    popupManager->DismissAll();

    stateManager.inEvent = true;
    CurrencyCard* event = present();
    ASSERT_NE(event, nullptr);
    // The title is now the CurrencyName from the event's content, while the amount below stays the
    // same 250.
    EXPECT_EQ(event->Get<Label>(CurrencyCard::kTitle).key(), "event_cash");
    EXPECT_EQ(event->Get<Label>(CurrencyCard::kCountTitle).text(), "250");
}

TEST_F(EventLookTest, UpdateStateRepaintsThePooledIconsForTheRunningMode) {
    auto& presenter = scene.templates().Instantiate<RewardsPresenter>(RewardPaths::kPresenter, canvas);
    presenter.Setup(content.get());
    // Populate fills the pool, so there are icons to repaint although no reward has been shown.
    presenter.Populate();
    // Reads the sprites anew at each call, as UpdateState may have replaced them since the last
    // one.
    auto icons = [&] {
        std::vector<const Engine::Sprite*> sprites;
        for (auto* item : presenter.GetAll(ComponentTemplate<MoneyRewardImage>{RewardPaths::kMoney})) {
            sprites.push_back(item->Get<Engine::Image>(MoneyRewardImage::kIcon).sprite);
        }
        for (auto* item : presenter.GetAll(ComponentTemplate<MartiniRewardImage>{RewardPaths::kMartini})) {
            sprites.push_back(item->Get<Engine::Image>(MartiniRewardImage::kIcon).sprite);
        }
        return sprites;
    };
    const Engine::Sprite& standIn = Theme::PanelSprite(scene);
    for (auto* item : presenter.GetAll(ComponentTemplate<MoneyRewardImage>{RewardPaths::kMoney})) {
        // Each icon gets the same known sprite as its default, which lets the checks below tell
        // the season look from any other by comparing pointers.
        item->defaultSprite = &standIn;
    }
    for (auto* item : presenter.GetAll(ComponentTemplate<MartiniRewardImage>{RewardPaths::kMartini})) {
        item->defaultSprite = &standIn;
    }
    presenter.UpdateState(stateManager);
    // The count covers money and martini icons together. It also guards the loops, which would
    // pass without checking anything if the pool were empty.
    ASSERT_EQ(icons().size(), 4u);
    for (const Engine::Sprite* sprite : icons()) EXPECT_EQ(sprite, &standIn);

    // In the event the icons are the event's own pictures (not in any bundle here), never the season's.
    stateManager.inEvent = true;
    presenter.UpdateState(stateManager);
    for (const Engine::Sprite* sprite : icons()) EXPECT_NE(sprite, &standIn);
    stateManager.inEvent = false;
    presenter.UpdateState(stateManager);
    // Returning to the season look shows that the event repaint left defaultSprite untouched.
    for (const Engine::Sprite* sprite : icons()) EXPECT_EQ(sprite, &standIn);
}

// Prepares a pool with one girl, id 5, whose figure comes from a factory that counts how often it
// is called.
class GirlFigureTest : public TestSupport::UiFixture {
protected:
    GirlFigureTest() {
        RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager);
        // The factory builds just what the card works with: a skeleton graphic with one idle
        // animation, an aspect scaler and the GirlView itself. The scaler is added so that a test
        // can see the card turn it off.
        factories.Register("GirlView", [this](Engine::Node& root, const nlohmann::json&) {
            ++built;
            Box(root).Fill();
            auto& graphic = root.AddComponent<Engine::SkeletonGraphic>();
            auto data = std::make_shared<Engine::SkeletonData>();
            data->name = "figure";
            data->width = data->height = 100;
            data->animations = {{"idle_1", 1.0f}};
            graphic.SetSkeletonData(data);
            graphic.startingAnimation = "idle_1";
            root.AddComponent<AspectRatioScaler>();
            root.AddComponent<GirlView>().idle = "idle_1";
        });
        pool = &Box(*canvas).AddChild("Cards").Fill().Add<CardsPull>();
        pool->factories = &factories;
        // Three things must agree for a figure to appear: the key 5 with the girl's id, and the
        // factory name "GirlView" in the template with the one registered above.
        pool->girlPrefabs[5] = std::make_shared<Services::ViewTemplateAsset>(
            Services::ViewTemplateAsset{"Girls/Ava", "GirlView", nlohmann::json::object()});
        pool->Populate();
        girl.id = 5;
        girl.name = "girl_name";
        Data::Levelup level;
        level.neededCount = 2;
        girl.levelups = {level, level};
        card.GirlId = 5;
    }

    Services::ViewFactories factories;
    CardsPull* pool = nullptr;
    Data::BaseGirl girl;
    Data::BaseGirlState card;
    int built = 0;
};

TEST_F(GirlFigureTest, APooledCardShowsTheGirlStoppedAndGreyUntilSheIsOwned) {
    GirlCardView& view = pool->GetObject(pool->GirlCard);
    // The card gets a function that returns the state, not a copy of it, so later changes to the
    // card's level are seen without another Setup.
    view.Setup(girl, [this] { return &card; }, {}, {});
    GirlView* figure = view.girlView();
    ASSERT_NE(figure, nullptr);
    // The pool was populated in the constructor, so a count of one shows that the figure is built
    // when a card is set up and not for each pooled card.
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(figure->node().IsChildOf(view.GetNode(GirlCardView::kGirlPlace)));
    EXPECT_EQ(figure->state, GirlAnimationState::none);
    // A stopped figure needs all of this: no animation state, a frozen graphic, and a scaler that
    // no longer resizes it inside the card.
    EXPECT_TRUE(figure->girlGraphic()->freeze);
    EXPECT_FALSE(figure->node().GetComponent<AspectRatioScaler>()->enabled());
    EXPECT_EQ(figure->girlGraphic()->material, figure->blackAndWhiteMaterial);

    // Only the state changes here. The card has to notice it during its own redraw and put back
    // the material the figure started with.
    card.Level = 1;
    card.DuplicatesCount = 1;
    Frames(2);  // the fixed-step redraw
    EXPECT_EQ(figure->girlGraphic()->material, figure->startMaterial());

    // Set up again, the card swaps its figure for a new one.
    view.Setup(girl, [this] { return &card; }, {}, {});
    // A frame passes before the children are counted. Two figures have been built by then but one
    // is left, so the old one was removed.
    Frames(1);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(view.GetNode(GirlCardView::kGirlPlace).childCount(), 1);
}

TEST_F(GirlFigureTest, WithoutFactoriesOrATemplateTheCardHasNoFigure) {
    // This card is made straight from its template and not taken from the pool, so it is not given
    // the pool's factories. Setup must then leave the girl's place empty instead of failing.
    auto& alone = scene.templates().Instantiate<GirlCardView>(CardPaths::kGirlCard, canvas);
    alone.Setup(girl, [this] { return &card; }, {}, {});
    EXPECT_EQ(alone.girlView(), nullptr);
    EXPECT_EQ(alone.GetNode(GirlCardView::kGirlPlace).childCount(), 0);
    EXPECT_EQ(built, 0);
}

}  // namespace
}  // namespace UI
