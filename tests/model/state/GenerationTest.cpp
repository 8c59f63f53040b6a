/** @file GenerationTest.cpp What moves the generations of the player state, its season and event parts and
 * the content store on, and what leaves them alone. */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/Generation.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"

namespace {

// The event is present so that its stamp can be taken, and the two trends give the first case a
// trends[0] to write to.
Data::GameState StateWithEvent() {
    Data::GameState state;
    state.trends.resize(2);
    state.eventState.emplace();
    state.eventState->Girls.resize(2);
    return state;
}

TEST(Generation, StampsOfThePlayerStateFollowWhatMayMoveItsParts) {
    struct Case {
        std::string name;
        std::function<void(std::optional<Data::GameState>&)> change;
        bool state, season, event;  // still current afterwards
    };
    // Replacing the whole state makes all three stamps stale, even where the assignment reuses the
    // same object; replacing a part makes only that part's stamp stale. emplace() on a running
    // event builds the new state in the same storage, so an unchanged address proves nothing.
    const std::vector<Case> cases = {
        {"a balance, a card count and a flag change in place", [](auto& s) {
             // Writing into existing records leaves the lists and the event state where they are,
             // so pointers to them stay good and no stamp goes stale.
             s->hardCurrency += 5;
             s->trends[0].DuplicatesCount = 3;
             s->isStoreLocked = false;
             s->eventState->Currency = 7;
         }, true, true, true},
        {"the server's copy is assigned over it", [](auto& s) { *s = StateWithEvent(); }, false, false, false},
        {"a state is moved into it", [](auto& s) { s = StateWithEvent(); }, false, false, false},
        {"it is thrown away", [](auto& s) { s.reset(); }, false, false, false},
        {"the event ends", [](auto& s) { s->eventState.reset(); }, true, true, false},
        {"another event state replaces the running one", [](auto& s) { s->eventState.emplace(); }, true, true, false},
        {"a new season state", [](auto& s) { s->seasonState = Data::SeasonState(); }, true, false, true},
        {"card states were added", [](auto& s) {
             // Growing the list may move the card states to new memory, so the code that adds one
             // also calls Bump().
             s->trends.emplace_back();
             s->generation.Bump();
         }, false, true, true},
        {"a copy is taken and changed", [](auto& s) {
             // The copy has a generation of its own: bumping it and dropping its event leave the
             // stamps taken from the original current.
             Data::GameState copy = *s;
             copy.generation.Bump();
             copy.eventState.reset();
         }, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The optional lets a case destroy the state while the stamps live on, so Current() has to
        // answer without reaching into the state the stamp was taken from.
        std::optional<Data::GameState> state = StateWithEvent();
        const auto game = state->generation.Take();
        const auto season = state->seasonState.generation.Take();
        const auto event = state->eventState->generation.Take();
        ASSERT_TRUE(game.Current() && season.Current() && event.Current());
        c.change(state);
        EXPECT_EQ(game.Current(), c.state);
        EXPECT_EQ(season.Current(), c.season);
        EXPECT_EQ(event.Current(), c.event);
    }
}

TEST(Generation, AStampOfAStoreThatIsGoneIsStaleAndSafeToAsk) {
    // The store is on the heap so that it can be destroyed halfway through, while borrowed
    // outlives it.
    auto content = std::make_unique<Data::DataManager>(std::vector<Data::Season>{}, std::vector<Data::BaseTrend>{},
                                                       std::vector<Data::BaseGirl>{}, std::vector<Data::Quest>{},
                                                       Data::StoreSettings{}, std::vector<Data::Chest>{},
                                                       std::vector<Data::Condition>{},
                                                       std::vector<Data::SpecialOffer>{},
                                                       std::vector<Data::ChatThread>{}, std::vector<Data::ChatItem>{},
                                                       std::vector<Data::Photo>{}, Data::ChatSettings{},
                                                       std::vector<Data::TutorialStep>{}, std::nullopt, std::nullopt,
                                                       std::nullopt);
    Data::Borrowed borrowed;
    // The text given with the generation is what Moved() returns once that source has gone stale,
    // so it should name the thing borrowed from.
    borrowed.Add(content->generation(), "the content store");
    content->SetSeason(1);
    EXPECT_TRUE(borrowed.Current()) << "choosing the season moves no record";
    content.reset();
    EXPECT_FALSE(borrowed.Current());
    EXPECT_EQ(borrowed.Moved(), "the content store");
    EXPECT_FALSE(Data::Generation::Stamp().Current()) << "a stamp never taken is of nothing";
}

}  // namespace
