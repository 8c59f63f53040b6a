// Over the sample content, a short play of season 2 fires every offer generator; the service's guard,
// throttle and main-screen fit.
#include <gtest/gtest.h>

#include <filesystem>

#include "OffersFixture.h"
#include "model/content/ContentFiles.h"
#include "store/OffersManager.h"
#include "store/OffersService.h"

namespace {

using namespace OffersTest;

// Runs the offers service over the real content folder, with the player placed in season 2 and the
// clock, log and random numbers under test control. The constructor loads the content, builds the
// game state by hand, hands it to the state manager and then makes the trend adapters. Each test
// binds its own service to these members, runs passes and reads the result from the store state,
// the log or the bar callback.
class SampleOffers : public ::testing::Test {
protected:
    SampleOffers() {
        Data::ContentLoad load =
            Data::LoadContentFolder(std::filesystem::path(TRENDSETTERS_SOURCE_DIR) / "content");
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow. The check also has to come before the files are moved out of
        // the load result.
        EXPECT_TRUE(load.Ok()) << (load.errors.empty() ? "" : load.errors.front());
        content = std::make_unique<Data::DataManager>(std::move(load.files));
        state = Data::GameState(content->Seasons().front(), content->AllTrends(), content->AllGirls());
        // Season 2, as a player reaches it after the first season.
        content->SetSeason(1);
        // SetSeason(1) must come first, as Season() gives the selected season. The index counts
        // from 0 while currentSeason counts from 1, hence 1 there and 2 below.
        const Data::Season& season = *content->Season();
        state.currentSeason = 2;
        state.seasonState = Data::SeasonState(season.startDollars, season.trends, season.quests,
                                              Data::ListOrEmpty(season.quests2), Data::ListOrEmpty(season.quests3),
                                              season.maxQuestsAtOnce);
        for (int girlId : season.StartGirlsIds) state.GetGirlById(girlId)->Level = 1;
        for (int trendId : season.StartTrensIds) state.GetTrendById(trendId)->Level = 1;
        // StoreState is optional, and the service does nothing while it is empty.
        state.StoreState.emplace();
        stateManager.Setup(state, {}, quests, *content, [] {});
        // Needs the season state filled in and the state manager set up, as it is built from both.
        adapters = Game::BuildSeasonAdapters(*content, season, state, stateManager);
    }

    Engine::LogCapture log;
    Engine::ScopedClock clock;
    // The fixed seed keeps the generators' random choices the same from run to run.
    Engine::ScopedRandom random{7};
    std::unique_ptr<Data::DataManager> content;
    Data::GameState state;
    NoQuests quests;
    Managers::StateManager stateManager;
    Game::TrendAdapterList adapters;
    FakeGreeting greeting;
};

TEST_F(SampleOffers, AShortPlayFiresEveryGenerator) {
    Managers::OffersService service;
    bool barShown = false;
    service.Bind({&adapters, &stateManager, content.get(), &greeting, nullptr, {}, [&](bool shown, float) {
                      barShown = shown;
                  }});
    // The flags collect what was seen in any hour, because an offer may have ended again by the
    // time the loop is over.
    bool adv = false, automate = false, newGirl = false, seasonGirl = false, sale = false, trend = false,
         chain = false;
    for (int hour = 0; hour < 48; ++hour) {
        // Only the first pass gets true; the other 47 run as ordinary ones.
        service.StartSpecialOffersIfNeeded(hour == 0);
        service.UpdateOfferTimers();
        service.UpdateSeasonGirlOfferTimer();
        const Data::StoreState& store = *state.StoreState;
        // An id of 0 means no offer, so an AdvOffer that is present still has to carry a real id.
        adv |= store.AdvOffer && store.AdvOffer->OfferId != 0;
        automate |= store.AutomateOffer.has_value();
        newGirl |= store.GirlToBuyOffer != 0;
        seasonGirl |= store.SeasonGirlOfferId != 0;
        sale |= store.SaleOfferId != 0;
        trend |= store.TrendOfferId != 0;
        chain |= store.ActiveChainOfferId != 0;
        // The player plays on: the first trend's girl levels up, trends start.
        if (hour == 2) {
            for (auto& progress : state.seasonState.trends) progress.IsActivated = true;
            for (const auto& seasonTrend : content->Season()->trends) {
                // Raises just one girl, the first still at level 0, and leaves the others locked.
                if (auto* girl = stateManager.Girl(seasonTrend.GirlIdToActivate); girl && girl->Level == 0) {
                    girl->Level = 1;
                    break;
                }
            }
        }
        // The clock moves after the passes, so they see hours 0 to 47, two days of play.
        clock->Advance(3600);
    }
    EXPECT_TRUE(adv);
    EXPECT_TRUE(automate);
    EXPECT_TRUE(newGirl);
    EXPECT_TRUE(state.seasonState.specialOffers && !state.seasonState.specialOffers->empty());
    EXPECT_TRUE(seasonGirl);
    EXPECT_TRUE(sale);
    EXPECT_TRUE(trend);
    EXPECT_TRUE(chain);
    EXPECT_TRUE(barShown);
    // The service catches exceptions from a pass and logs them as errors, so without this loop a
    // generator that throws could go unnoticed.
    for (const auto& line : log.Snapshot()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

TEST_F(SampleOffers, ServiceGuardsThrottlesAndFitsTheMainScreen) {
    Managers::OffersService service;
    std::vector<float> paddings;
    Managers::OffersService::Binding binding{
        &adapters, &stateManager, content.get(), &greeting, nullptr, {}, [&](bool, float padding) {
            paddings.push_back(padding);
        }};
    service.Bind(binding);
    // Takes away the store state after binding, to show that the guard is checked on each call and
    // not only in Bind.
    state.StoreState.reset();
    service.StartSpecialOffersIfNeeded(true);
    EXPECT_EQ(service.offersManager(), nullptr) << "no store state: nothing runs";
    state.StoreState.emplace();

    // More than 50 frames between two refresh passes.
    EXPECT_TRUE(service.UpdateOffersIfDue(1));
    // 51 − 1 = 50 is not yet more than 50, while 52 − 1 = 51 is. The refused call must not count
    // as a pass, or frame 52 would be measured from 51 and refused as well.
    EXPECT_FALSE(service.UpdateOffersIfDue(51));
    EXPECT_TRUE(service.UpdateOffersIfDue(52));
    // One report for each of the two accepted passes; the throttled call and the one without store
    // state add none.
    ASSERT_EQ(paddings.size(), 2u);
    EXPECT_EQ(paddings.back(), Managers::OffersService::kBottomPaddingWithBar);

    state.currentSeason = 0;  // a pass then changes nothing; an empty bar is not rebuilt either
    // The bar is emptied by hand, and since the pass does not refill it, the padding has to fall
    // back to the value without a bar.
    service.offersBar().Clear();
    service.StartSpecialOffersIfNeeded(true);
    EXPECT_EQ(paddings.back(), Managers::OffersService::kBottomPaddingWithoutBar);
}

TEST_F(SampleOffers, AFailingPassIsLoggedAndSwallowed) {
    Managers::OffersService service;
    // The greeting is asked in the middle of a pass, which makes it a handy place to raise an
    // exception from.
    class Throwing final : public Managers::IOfferGreeting {
    public:
        bool IsTutorialMessageShown() const override { throw std::runtime_error("popup stack is gone"); }
        void ShowGreeting(int, const std::string&, std::function<void()>) override {}
    } throwing;
    service.Bind({&adapters, &stateManager, content.get(), &throwing, nullptr, {}, {}});
    EXPECT_NO_THROW(service.StartSpecialOffersIfNeeded(true));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "popup stack is gone"));
    // What was written to the state before the exception stays; nothing is rolled back.
    EXPECT_NE(state.StoreState->SaleOfferId, 0) << "the generators that ran keep their work";
}

}  // namespace
