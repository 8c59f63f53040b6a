/** @file GameTick.h The game's clock: the 0.1-second tick, the once-per-frame refresh, the fixed step and the
 * save on pause. */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/BigInt.h"
#include "model/DateTime.h"

namespace Game {

struct GameContext;
class SeasonStart;

/** What the tick asks of services that join the controller with their subsystems; empty: nothing to do. */
struct GameTickServices {
    std::function<void()> checkEvent;               // timed events start and end by time
    std::function<void()> updateCardOffersIfNeeded;  // the store's card offers, free-safe and sale buttons
    std::function<void(bool forced)> startSpecialOffersIfNeeded;
    std::function<void()> setupOffersBar;            // the offers bar again, not forced
    std::function<void()> updateSeasonHeader;        // the header after a boost ran out
    std::function<void(const std::string& text)> showSaleTimer;
    /** The rest of the late refresh: chats, quests, season header, tab buttons and upgrade indicators. */
    std::function<void()> refreshScreens;
    /** Re-evaluates the offers (at most once every 51 frames). */
    std::function<void()> reevaluateOffers;
    /** The earned-money popups: kind EarnedMoney (old chat system) or EarnedMoney2 (new). */
    std::function<void(bool newChatSystem, const Data::DateTime& lastTime, const Data::BigInt& earned,
                       int energyRecovered, std::function<void()> onClose, std::function<void()> onDouble)>
        presentEarnedMoney;
    std::function<void()> openMessenger;  // the messenger with no group
    /** Shows the doubling advert; the callback runs once with whether it was watched. */
    std::function<void(std::function<void(bool watched)>)> showDoubleRewardAd;
    std::function<std::string(std::string_view key)> localize;
};

/**
 * The tick and its companions, forwarded to by the root controller. Each step of the tick runs guarded: a
 * step that throws is logged with its name and skipped, and the steps after it still run, since this routine
 * is the game's only clock. Main thread only.
 */
class GameTick {
public:
    /** The names of the tick's steps in order (the log and the tests use them). */
    static const std::vector<std::string>& StepNames();

    GameTick(GameContext& context, SeasonStart& seasons, std::function<void(bool forced)> save,
             std::function<void()> updateTrends);

    void SetServices(GameTickServices services) { _services = std::move(services); }
    GameTickServices& Services() { return _services; }

    /** One tick (every 0.1 s); nothing before start-up has finished. */
    void InnerUpdate();
    /** After the frame's other updates: one refresh when the flag is set, then the flag is cleared. */
    void LateRefresh();
    /** The redraw of the refresh: trend blocks, offers at most every 51 frames, then the other screens. */
    void UpdateTrendsLate();
    /** Every fixed step: the season-1 fix-up and the income progress bars. */
    void FixedStep();
    /** The app is paused: a forced save. */
    void OnPause(bool paused);

    /** Replaces a step of the tick (tests inject a failing one); none keeps the built-in step. */
    void OverrideStep(const std::string& name, std::function<void()> step);
    /** The steps that ran in the last tick, in order, and those that failed. */
    const std::vector<std::string>& LastRun() const { return _lastRun; }
    const std::vector<std::string>& LastFailures() const { return _lastFailures; }
    int refreshCount() const { return _refreshCount; }

    static constexpr int kSeasonFixupQuestId = 21232;
    static constexpr int kSeasonFixupGirlId = 106448660;

private:
    void Step(const std::string& name, const std::function<void()>& step);
    void DrawSpeedup();
    void ChainOffer();
    void AdvertOffer();
    void SaleOffer();
    void TrendTimers();
    void IncomeBoosts();
    void AutomatedIncome();
    void Energy();
    void AwayPopups();
    void SeasonGirlOffer();
    bool CanContinueSomeChat() const;
    void SavedMoneyPopup();
    void DoublingAdvert(const Data::BigInt& amount);
    void UpdateProgressBars();

    GameContext& _context;
    SeasonStart& _seasons;
    std::function<void(bool)> _save;
    std::function<void()> _updateTrends;
    GameTickServices _services;
    std::vector<std::pair<std::string, std::function<void()>>> _overrides;
    std::vector<std::string> _lastRun;
    std::vector<std::string> _lastFailures;
    int _refreshCount = 0;
    int64_t _frames = 0;
    // Per-tick values.
    Data::DateTime _now;
    Data::BigInt _totalEarned = 0;
    bool _displayPopup = false;
    Data::DateTime _lastIncome;
    int _energyValue = 0;
};

}  // namespace Game
