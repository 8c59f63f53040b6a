/** @file QuestPanels.h The home list's two quest panels, the season's and the running event's, swapped by the
 * season start and the switch into an event. */
#pragma once

#include <functional>

#include "progression/QuestViews.h"
#include "ui/kit/Ref.h"

namespace Data {
struct Event;
}

namespace Game {

struct GameContext;

/**
 * Shows and hides the panels the home screen made under the season header, each attached to its quest engine,
 * which draws its rows and header. Main thread only.
 */
class QuestPanels {
public:
    explicit QuestPanels(GameContext& context) : _context(context) {}

    /** Season mode: the season's panel shown or (no season left) hidden; the event's hidden. */
    void ShowSeason(bool shown);
    /**
     * Event mode: the season's panel hidden; the event's rows cleared, the panel shown, tinted with the event's
     * accent colour, its rewards button running `openEventPopup` only.
     */
    void ShowEvent(const Data::Event& event, std::function<void()> openEventPopup);

private:
    GameContext& _context;
};

}  // namespace Game
