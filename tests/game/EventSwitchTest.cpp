/** @file EventSwitchTest.cpp Into an event and back: the bundles awaited without blocking, one switch at a
 * time, the event's blocks, header and income, and the season's screen rebuilt once on the way out. */
#include <gtest/gtest.h>

#include <stdexcept>

#include "SeasonFixture.h"
#include "game/EventActions.h"
#include "model/NumbersFormatter.h"
#include "platform/core/Promise.h"
#include "progression/EventViews.h"
#include "progression/QuestViews.h"
#include "progression/QuestsManager.h"
#include "ui/cards/CardsPull.h"
#include "progression/SeasonHeaderView.h"
#include "ui/kit/Label.h"

namespace {

using SeasonTest::SeasonFixture;

// Takes the real controller from the season into an event and back. The fixture replaces the
// bundle loader with one that notes each request and returns the promise in load, so a test
// chooses when the load succeeds or fails. The tests then compare the controller's trend adapters,
// the nodes under the trend list and the saved state with the content of the mode being played. A
// frame has to run after a switch before the list is counted, so that replaced nodes are gone.
class EventSwitchTest : public SeasonFixture {
protected:
    void SetUp() override {
        StartNewSeason();
        auto& button = gameScene.mainScreen.get()->scene().templates().Instantiate<UI::SwitchToEventButton>(
            UI::SwitchToEventButton::kTemplate, gameScene.mainScreen.get());
        manager->switchModesButton = &button.node();
        // Reads load at the time of each request, so a test can put in a new promise between two
        // tries.
        manager->Events().SetLoadBundles([this](std::vector<std::string> bundles) {
            requested.push_back(std::move(bundles));
            return load;
        });
    }

    const Data::Event& Beach() const { return manager->_events->front(); }
    void RequestSwitch() { manager->Events().Events().RequestSwitch(Beach()); }

    // In the controller's order, so comparing with TrendIds checks the order of the trends as well
    // as their set.
    std::vector<int> AdapterIds() const {
        std::vector<int> ids;
        for (const auto& adapter : manager->adapters) ids.push_back(adapter->BaseObject.id);
        return ids;
    }
    static std::vector<int> TrendIds(const Data::Season& season) {
        std::vector<int> ids;
        for (const auto& entry : season.trends) ids.push_back(entry.trendId);
        return ids;
    }
    /** The blocks and headers under the trend list, counted by kind. */
    std::pair<int, int> ListedBlocksAndHeaders() const {
        int blocks = 0;
        int headers = 0;
        Engine::Node& content = *manager->content.get();
        for (int i = 0; i < content.childCount(); ++i) {
            const Engine::Node& child = content.child(i);
            if (child.GetComponent<UI::TrendView>() != nullptr) ++blocks;
            if (child.GetComponent<UI::SeasonHeaderView>() != nullptr) ++headers;
        }
        return {blocks, headers};
    }
    // Returns the label's key and not the text on screen, because the season's name in the content
    // is a localization key.
    std::string HeaderName() const {
        const auto* header = manager->_seasonHeader.get()->GetComponent<UI::SeasonHeaderView>();
        return header->Get<UI::Label>(UI::SeasonHeaderView::kSeasonNameTitle).key();
    }
    std::string ButtonTitle() const {
        const auto* button = manager->switchModesButton.get()->GetComponent<UI::SwitchToEventButton>();
        return button->Get<UI::Label>(UI::SwitchToEventButton::kTitle).text();
    }

    /** The quest panels under the trend list, in list order. */
    std::vector<UI::QuestPanelView*> Panels() const {
        std::vector<UI::QuestPanelView*> panels;
        Engine::Node& content = *manager->content.get();
        for (int i = 0; i < content.childCount(); ++i) {
            if (auto* panel = content.child(i).GetComponent<UI::QuestPanelView>(); panel && !content.child(i).destroyed())
                panels.push_back(panel);
        }
        return panels;
    }

    // Stays pending until a test resolves or rejects it.
    Engine::Promise<void> load;
    std::vector<std::vector<std::string>> requested;
};

TEST_F(EventSwitchTest, TheEventIsPlayedAfterItsBundlesAndLeavingRebuildsTheSeasonOnce) {
    const Data::Season& season = manager->_seasons.front();
    const Data::Event& event = Beach();
    ASSERT_FALSE(manager->_state->eventState) << "entered before the tick ever started it";

    RequestSwitch();
    RequestSwitch();  // a second tap while the first loads
    ASSERT_EQ(requested.size(), 1u) << "one load, so one set of blocks and one income";
    EXPECT_EQ(requested.front(), event.Bundles);
    // Half a second with the promise pending shows that the wait does not stop the frames, and
    // that nothing of the event appears early.
    scheduler.RunFor(0.5);  // frames and ticks go on meanwhile, still in the season
    EXPECT_FALSE(manager->StateManager->inEvent);
    EXPECT_EQ(AdapterIds(), TrendIds(season));

    load.Resolve();
    scheduler.RunFrames(1);
    ASSERT_TRUE(manager->StateManager->inEvent);
    ASSERT_TRUE(manager->_state->eventState);
    // Refers to the state inside the controller, so the checks below see what will be saved and
    // not a copy.
    const Data::EventState& made = *manager->_state->eventState;
    EXPECT_EQ(made.EventId, event.Id);
    EXPECT_TRUE(made.Launched);
    ASSERT_TRUE(made.RatingState);
    EXPECT_EQ(made.RatingState->Bots.size(), event.Bots.Settings.size()) << "its rating started";
    // The adapters now follow the event's own season settings. The next check adds that the old
    // blocks are gone: as many blocks as the event has trends, under one header.
    EXPECT_EQ(AdapterIds(), TrendIds(event.SeasonSettings));
    EXPECT_EQ(ListedBlocksAndHeaders(), std::make_pair(static_cast<int>(event.SeasonSettings.trends.size()), 1));
    EXPECT_EQ(HeaderName(), event.SeasonSettings.name);
    EXPECT_EQ(ButtonTitle(), "MAIN");
    // The money counter now shows the event's currency.
    EXPECT_EQ(manager->dollarsCountText.get()->text(), Data::NumbersFormatter::Format(made.Currency));

    // In event mode the popup's switch does nothing more.
    RequestSwitch();
    EXPECT_EQ(requested.size(), 1u);

    // An automated event trend pays into the event's currency, not the season's.
    Game::TrendAdapter& trend = Adapter(event.SeasonSettings.trends.front().trendId);
    Data::EventState& running = *manager->_state->eventState;
    // The trend depends on its girl, so she is raised to at least level 1; a higher level is kept.
    for (auto& girl : running.Girls) {
        if (girl.GirlId == trend.SeasonObject.GirlIdToActivate) girl.Level = std::max<uint32_t>(girl.Level, 1);
    }
    // Exactly the price, so the trend can be activated with nothing to spare.
    running.Currency = trend.SeasonObject.ActivationCost;
    (void)trend.Activate(trend.SeasonObject.ActivationCost);
    trend.SeasonState.IsAutomated = true;
    // Two cooldowns back, so two payouts are due. With a cooldown of 1000 ms the last income lies
    // 2000 ms in the past, and an income of 5 must then earn 10.
    trend.SeasonState.LastIcome = Data::DateTime::Now() - std::chrono::milliseconds(trend.GetCooldown() * 2);
    manager->Seasons().RebuildTrendBlocks();
    // Emptied after the activation and the rebuild, so what is read next was earned in this one
    // update.
    running.Currency = 0;
    const Data::BigInt seasonDollars = manager->_state->seasonState.dollars;
    manager->InnerUpdate();
    const Data::BigInt earned = running.Currency;
    // The adapter is looked up again, because the rebuild may have replaced the one that trend
    // refers to.
    EXPECT_EQ(earned, Adapter(event.SeasonSettings.trends.front().trendId).TotalIncome() * 2);
    EXPECT_EQ(manager->_state->seasonState.dollars, seasonDollars);

    // Out again: the season's blocks, header and state service, once each; the event keeps its state.
    manager->Events().LeaveEvent();
    scheduler.RunFrames(1);
    EXPECT_FALSE(manager->StateManager->inEvent);
    EXPECT_EQ(AdapterIds(), TrendIds(season));
    EXPECT_EQ(ListedBlocksAndHeaders(), std::make_pair(static_cast<int>(season.trends.size()), 1));
    EXPECT_EQ(HeaderName(), season.name);
    ASSERT_TRUE(manager->_state->eventState);
    // An update after leaving: the event's trend is still automated, yet its currency must stay
    // where it was.
    manager->InnerUpdate();
    EXPECT_EQ(manager->_state->eventState->Currency, earned) << "the event's trends pay only while played";

    // And in once more: the same event state, the event's blocks once.
    const Data::DateTime started = manager->_state->eventState->SeasonStartDate;
    RequestSwitch();
    // The request goes to the loader again, but its promise is already resolved, so the switch
    // needs no second Resolve.
    ASSERT_EQ(requested.size(), 2u);
    scheduler.RunFrames(1);
    ASSERT_TRUE(manager->StateManager->inEvent);
    EXPECT_EQ(manager->_state->eventState->SeasonStartDate, started);
    EXPECT_EQ(AdapterIds(), TrendIds(event.SeasonSettings));
    EXPECT_EQ(ListedBlocksAndHeaders(), std::make_pair(static_cast<int>(event.SeasonSettings.trends.size()), 1));
}

TEST_F(EventSwitchTest, TheEventBringsItsOwnQuestPanelAndGirlCardsAndLeavingRestoresTheSeasons) {
    const Data::Event& event = Beach();
    // Both panels exist from the start. Switching shows one and hides the other, which is why the
    // count is still two at the end.
    ASSERT_EQ(Panels().size(), 2u) << "both modes' panels, made with the home screen";
    UI::QuestPanelView* season = manager->seasonQuestPanel.get()->GetComponent<UI::QuestPanelView>();
    ASSERT_NE(season, nullptr);
    EXPECT_TRUE(season->node().activeSelf());
    EXPECT_FALSE(manager->eventQuestPanel.get()->activeSelf()) << "the event's waits for an event";
    EXPECT_EQ(manager->QuestsManager->Panel(), season);
    EXPECT_EQ(manager->content.get()->child(1).GetComponent<UI::QuestPanelView>(), season) << "right under the header";
    EXPECT_FALSE(manager->QuestsManager->QuestViews().empty()) << "the season's quests are drawn";
    UI::CardsPull& pool = *manager->CardsPull.get();
    // The counter runs on from earlier loads, so the test compares the difference: with three
    // girls in the event it must rise by exactly 3.
    const int loadsBefore = pool.templateLoads();

    // Resolved before the request, so the switch finds its bundles ready.
    load.Resolve();
    RequestSwitch();
    scheduler.RunFrames(1);
    ASSERT_TRUE(manager->StateManager->inEvent);
    ASSERT_EQ(Panels().size(), 2u);
    // Picked as the one that is not the season's, so the test does not depend on the order of the
    // two in the list.
    UI::QuestPanelView* eventPanel = Panels().front() == season ? Panels().back() : Panels().front();
    EXPECT_FALSE(season->node().activeSelf());
    EXPECT_TRUE(eventPanel->node().activeSelf());
    EXPECT_EQ(manager->EventQuestManager->Panel(), eventPanel);
    EXPECT_FALSE(manager->EventQuestManager->QuestViews().empty()) << "the event's quests are drawn";
    ASSERT_FALSE(eventPanel->ImagesToRecolor.empty());
    // The colour comes from the event's content as HTML text, so it is parsed before the
    // comparison.
    EXPECT_EQ(eventPanel->ImagesToRecolor.front().get()->color, *UI::ParseHtmlColor(event.AccentColor));
    EXPECT_EQ(pool.templateLoads() - loadsBefore, static_cast<int>(event.Girls.size()))
        << "the girl-card pool is seeded with the event's girls";

    eventPanel->Get<UI::SceneButton>(UI::QuestPanelView::kRewardsButton).Press();
    auto* popup = Popups().FindOpen<UI::EventPopup>();
    ASSERT_NE(popup, nullptr) << "the panel's rewards button opens the event popup";
    // Closed before leaving, so that the way out starts from the plain home screen.
    Popups().DismissTop();
    scheduler.RunFrames(1);

    manager->Events().LeaveEvent();
    scheduler.RunFrames(1);
    // Visibility and the quest manager's panel are both checked, since the season must get back
    // the very panel it had and not a new one.
    EXPECT_TRUE(season->node().activeSelf());
    EXPECT_FALSE(eventPanel->node().activeSelf());
    EXPECT_EQ(manager->QuestsManager->Panel(), season);
    EXPECT_EQ(Panels().size(), 2u) << "each panel is made once";
}

TEST_F(EventSwitchTest, AFailedBundleLoadLeavesTheSeasonAndAllowsAnotherTry) {
    // The failure arrives after the request, so this covers a load that starts well and then
    // breaks off.
    RequestSwitch();
    load.Reject("no network");
    scheduler.RunFrames(1);
    EXPECT_FALSE(manager->StateManager->inEvent);
    EXPECT_FALSE(manager->_state->eventState) << "nothing made for an event not entered";
    EXPECT_EQ(AdapterIds(), TrendIds(manager->_seasons.front()));

    // A settled promise cannot be used again, so the second try gets a new one. It is resolved
    // beforehand, and the switch is therefore complete when RequestSwitch returns, with no frame
    // in between.
    load = Engine::Promise<void>();
    load.Resolve();
    RequestSwitch();
    // The second request reaching the loader shows that the failed one no longer blocks the way,
    // unlike a request made while a load is still running.
    EXPECT_EQ(requested.size(), 2u);
    EXPECT_TRUE(manager->StateManager->inEvent);
}

}  // namespace
