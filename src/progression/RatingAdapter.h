/** @file RatingAdapter.h The on-device rating of a timed event against simulated rivals. */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/BigInt.h"
#include "model/DateTime.h"
#include "model/content/Event.h"
#include "model/state/EventState.h"
#include "model/state/RatingState.h"

namespace Managers {

class StateManager;

/** One row of the rating. */
struct PlaceData {
    int Place = 0;  // 1-based
    std::string Name;
    Data::BigInt Cash = 0;
    Data::BigInt Speed = 0;  // income per second
    std::optional<float> PreciseSpeed;  // a bot's exact speed while it is below 1000
    bool IsPlayer = false;
};

/**
 * The rating of one event: creates the rivals, brings their speed and cash up to now from their saved dates
 * and ranks them with the player by income per second. It works on the rating of the game state's current
 * event state (whatever event state is given; that one only gives the player's score), so the bots and
 * their order change in the saved state. The bots never move past the rating's finish time, so the place
 * reported at the event's end is the place paid at the claim. Main thread only; the services must outlive it.
 */
class RatingAdapter {
public:
    RatingAdapter(const Data::Event& eventData, const Data::EventState& eventState, StateManager& stateManager);

    /** Creates the bots and starts the rating now, finishing Event::Duration seconds later (UTC). */
    void StartRating();
    /** Stops the rating; the game flow never calls it. */
    void FinishRating();
    /** All rows in place order and the player's row, after bringing the bots up to now. */
    std::pair<std::vector<PlaceData>, PlaceData> GetPlacesData();

    /** Speed steps and cash of every bot up to min(now, finish time); only while the rating is active. */
    void UpdateBots();
    /** One new bot per settings entry, named in settings order, appended to the bots already there. */
    void CreateBots();
    /**
     * `botsCount` names drawn at random without repeats from a copy of `names`; once they run out,
     * "noname{i}". The content's list is never changed.
     */
    static std::vector<std::string> GenerateNames(int botsCount, std::vector<std::string> names);

    /** One bot brought up to `until` with its settings (none: no speed steps, its cash still grows). */
    static void UpdateBot(Data::BotState& bot, const Data::BotSettings* settings, const Data::DateTime& until);
    /**
     * UpdateBot one step at a time in big integers: the reference the machine-integer path must match draw
     * for draw, and the path for values too large for it.
     */
    static void UpdateBotStepwise(Data::BotState& bot, const Data::BotSettings* settings,
                                  const Data::DateTime& until);
    /** UpdateBot in machine integers; false (the bot untouched) when its values do not fit. */
    static bool UpdateBotFast(Data::BotState& bot, const Data::BotSettings* settings, const Data::DateTime& until);

private:
    Data::RatingState* ratingState() const;

    const Data::Event& eventData;
    const Data::EventState& eventState;
    const Data::Bots& botsData;
    StateManager& stateManager;
};

}  // namespace Managers
