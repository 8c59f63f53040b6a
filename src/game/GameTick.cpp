/** @file GameTick.cpp The game's clock: the 0.1-second tick, the once-per-frame refresh, the fixed step and the
 * save on pause. */
#include "game/GameTick.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>

#include <fmt/format.h>

#include "backend/AdsManager.h"
#include "backend/NetworkAPI.h"
#include "economy/TrendEconomy.h"
#include "game/GameContext.h"
#include "game/SeasonStart.h"
#include "game/views/TrendView.h"
#include "messenger/MessengerManager.h"
#include "messenger/views/EnergyViews.h"
#include "model/content/Event.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "store/OfferTimers.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupType.h"

namespace Game {

namespace {

// Drives the running game from three entry points: InnerUpdate for the tick, LateRefresh for
// redrawing once a frame, and FixedStep for progress bars and one season fix-up. InnerUpdate runs
// named steps in a fixed order, and Step catches and logs a failure so that the later steps still
// run. The steps pass results on through members: `_now` is the tick's common time, while the
// income and energy steps leave amounts that the time-away popups read. All three entry points ask
// SeasonStart to rebuild stale adapters before using them, because adapters refer to game state by
// address. Optional services are mostly tested before use, so an unset one simply skips its
// effect.
double SecondsBetween(const Data::DateTime& from, const Data::DateTime& to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

// These are the names OverrideStep matches, in the order InnerUpdate runs them. A step added,
// renamed or moved there has to be changed here as well.
const std::vector<std::string>& GameTick::StepNames() {
    static const std::vector<std::string> names{
        "adapters", "events",       "card offers",  "speed-up draw",    "chain offer", "advert offer",      "sale offer",
        "trend timers", "income boosts", "automated income", "energy",      "time-away popups", "season-girl offer"};
    return names;
}

// `context` and `seasons` are kept by reference and must outlive this object. `save` and
// `updateTrends` must be callable, since they are invoked without the empty check that the service
// functions get.
GameTick::GameTick(GameContext& context, SeasonStart& seasons, std::function<void(bool)> save,
                   std::function<void()> updateTrends)
    : _context(context), _seasons(seasons), _save(std::move(save)), _updateTrends(std::move(updateTrends)) {}

// Replaces a step's body for later ticks. The old entry is removed first, so a name has at most
// one override, and passing an empty function restores the built-in step. A name that InnerUpdate
// does not use is stored but never runs.
void GameTick::OverrideStep(const std::string& name, std::function<void()> step) {
    _overrides.erase(std::remove_if(_overrides.begin(), _overrides.end(),
                                    [&](const auto& entry) { return entry.first == name; }),
                     _overrides.end());
    if (step) _overrides.emplace_back(name, std::move(step));
}

void GameTick::Step(const std::string& name, const std::function<void()>& step) {
    // Recorded before the body runs, so a step that throws appears in both lists, and one whose
    // function is empty still counts as run.
    _lastRun.push_back(name);
    try {
        const auto overridden = std::find_if(_overrides.begin(), _overrides.end(),
                                             [&](const auto& entry) { return entry.first == name; });
        if (overridden != _overrides.end()) {
            // The override runs instead of the built-in body, not in addition to it, and its
            // exceptions are caught in the same way.
            overridden->second();
        } else if (step) {
            step();
        }
    } catch (const std::exception& e) {
        _lastFailures.push_back(name);
        Engine::Log::Error(fmt::format("Game tick: the step '{}' failed: {}", name, e.what()));
    } catch (...) {
        // Catches what does not derive from std::exception; it would otherwise escape and end the
        // tick, skipping the remaining steps.
        _lastFailures.push_back(name);
        Engine::Log::Error(fmt::format("Game tick: the step '{}' failed", name));
    }
}

void GameTick::InnerUpdate() {
    // Later steps dereference the state, StateManager and DataManager without testing them again,
    // so this check must stay ahead of them all. When it fails, the run and failure lists keep the
    // contents of the last full tick.
    if (!_context._gameStarted || _context.StateManager == nullptr || !_context.StateManager->IsBound() ||
        !_context._state || _context.DataManager == nullptr) {
        return;
    }
    _lastRun.clear();
    _lastFailures.clear();
    // The adapters hold card and trend states and content by address; whatever moved since they were built (new
    // card states, a state replaced by the server's copy, an ended event, new content) needs new adapters
    // before anything reads them.
    Step("adapters", [this] { _seasons.RebuildIfStale(); });
    Step("events", _services.checkEvent);
    Step("card offers", _services.updateCardOffersIfNeeded);
    // Read once, after the event and card-offer steps, so that the steps below which use it
    // compare against the same instant.
    _now = Data::DateTime::Now();
    Step("speed-up draw", [this] { DrawSpeedup(); });
    Step("chain offer", [this] { ChainOffer(); });
    Step("advert offer", [this] { AdvertOffer(); });
    Step("sale offer", [this] { SaleOffer(); });
    Step("trend timers", [this] { TrendTimers(); });
    Step("income boosts", [this] { IncomeBoosts(); });
    // Reset before the step that fills them. Should automated income throw, the time-away popups
    // see no earnings and zero seconds away instead of the previous tick's figures.
    _totalEarned = 0;
    _displayPopup = false;
    _lastIncome = _now;
    Step("automated income", [this] { AutomatedIncome(); });
    // Cleared for the same reason: if no energy is recovered or the step fails, AwayPopups falls
    // back to the energy in the state.
    _energyValue = 0;
    Step("energy", [this] { Energy(); });
    Step("time-away popups", [this] { AwayPopups(); });
    Step("season-girl offer", [this] { SeasonGirlOffer(); });
}

void GameTick::DrawSpeedup() {
    const Data::StoreSettings& base = _context.DataManager->StoreSettings();
    const bool inEvent = _context.StateManager->inEvent;
    const Data::Event* event = inEvent ? _context.DataManager->CurrentEvent(*_context._state) : nullptr;
    // During an event its own store settings apply. If the event is flagged but not found, the
    // base settings are used and the flag passed below is false, so the draw is treated as a
    // normal season's.
    const Data::StoreSettings& store = event != nullptr ? event->Store : base;
    if (DrawSpeedupTrend(_context.adapters, store, base, *_context._state, inEvent && event != nullptr, _now)) {
        _updateTrends();
    }
}

// A new offer pass starts only when the timer update reports that one is due. The update itself
// runs even when no service is set.
void GameTick::ChainOffer() {
    if (Managers::OfferTimers::UpdateChainOffer(*_context.StateManager, *_context.DataManager) &&
        _services.startSpecialOffersIfNeeded) {
        _services.startSpecialOffersIfNeeded(false);
    }
}

void GameTick::AdvertOffer() {
    if (Managers::OfferTimers::UpdateAdvOffer(*_context.StateManager, *_context.DataManager) &&
        _services.startSpecialOffersIfNeeded) {
        _services.startSpecialOffersIfNeeded(false);
    }
}

void GameTick::SaleOffer() {
    const auto sale = Managers::OfferTimers::UpdateSaleOffer(*_context.StateManager, *_context.DataManager);
    // A due pass takes precedence, and the timer text is left alone for this tick.
    if (sale.startPass) {
        if (_services.startSpecialOffersIfNeeded) _services.startSpecialOffersIfNeeded(false);
        return;
    }
    if (!sale.remaining || !_services.showSaleTimer) return;
    // Fractions of a second are cut off, so 59.9 seconds left counts as 59.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(*sale.remaining).count();
    const auto word = [this](std::string_view key) {
        // Without a localiser the key stands in for the unit.
        return _services.localize ? _services.localize(key) : std::string(key);
    };
    const long long hours = left / 3600;
    const long long minutes = (left / 60) % 60;
    // With 7,325 seconds left, hours are 2 and minutes 122 % 60 = 2, giving "02" and "02" with
    // their units and no seconds. With 125 left the parts are 00, 02 and 05, because seconds are
    // added only below one hour. Hours are not wrapped into days, so two days read as 48.
    std::string text = fmt::format("{:02}{} {:02}{}", hours, word("hours_short"), minutes, word("minutes_short"));
    if (hours < 1) text += fmt::format(" {:02}{}", left % 60, word("seconds_short"));
    _services.showSaleTimer(text);
}

void GameTick::TrendTimers() {
    UpdateTrendTimers(_context.adapters, _context._storeSettings, _context._state->currentSeason, _now);
}

// Sweeps only the list in force: the event's boosts during an event, otherwise the season's. The
// other list is not touched until its mode is active again.
void GameTick::IncomeBoosts() {
    Data::GameState& state = *_context._state;
    std::vector<Data::MultiplierIncomeState>* boosts = nullptr;
    if (_context.StateManager->inEvent) {
        if (state.eventState) boosts = &state.eventState->MultiplierIncome;
    } else if (state.multiplierIncome) {
        boosts = &*state.multiplierIncome;
    }
    if (boosts == nullptr) return;
    // Runs backwards because an erase shifts the later elements down. With three boosts where 1
    // and 2 have ended, it removes 2, then 1, then keeps 0; a forward loop would step over the
    // neighbour of each removed one.
    for (size_t i = boosts->size(); i-- > 0;) {
        // A boost whose end equals `_now` has already ended.
        if ((*boosts)[i].EndTime > _now) continue;
        boosts->erase(boosts->begin() + static_cast<std::ptrdiff_t>(i));
        if (_services.updateSeasonHeader) _services.updateSeasonHeader();
    }
}

// Pays the income and moves the matching progress bars. The totals are stored only after
// PayAutomatedIncome returns, so an exception leaves the reset values in place.
void GameTick::AutomatedIncome() {
    const auto views = _context.trendViews;
    size_t cursor = 0;
    const auto paid = PayAutomatedIncome(
        _context.adapters, *_context.StateManager, _now, [&](TrendAdapter& adapter, float progress) {
            // Finds the index of the reported adapter, since views are paired with adapters by
            // index. The search starts at the last hit and wraps round, so reports arriving in
            // adapter order need only a step or two each, and any other order still finds its
            // match within one full round.
            for (size_t n = 0; n < _context.adapters.size(); ++n, cursor = (cursor + 1) % _context.adapters.size()) {
                if (_context.adapters[cursor].get() != &adapter) continue;
                if (cursor < views.size()) {
                    if (auto* view = views[cursor].get()) view->UpdateIncomeProgress(progress, adapter);
                }
                return;
            }
        });
    _totalEarned = paid.totalEarned;
    _displayPopup = paid.displayPopup;
    _lastIncome = paid.lastIncome;
}

void GameTick::Energy() {
    // An unbound messenger leaves the recovered amount at zero.
    if (_context.MessengerManager != nullptr && _context.MessengerManager->IsBound()) {
        _energyValue = _context.MessengerManager->RecoverEnergyIfNeeded();
    }
}

// Tells whether the player has a conversation waiting that the present energy can carry on. Only
// the last message of each group's last chat is considered.
bool GameTick::CanContinueSomeChat() const {
    const Data::GameState& state = *_context._state;
    if (!state.MessengerState || _context.MessengerManager == nullptr) return false;
    const int energy = state.MessengerState->Energy;
    for (const auto& group : state.MessengerState->ChatGroups) {
        if (group.Chats.empty() || group.Chats.back().Messages.empty()) continue;
        const Data::MessageState& last = group.Chats.back().Messages.back();
        // A non-zero id means the player has already answered, so this message is not waiting.
        if (last.SelectedAnswerId != 0) continue;
        const Data::Message* message = _context.MessengerManager->GetMessage(group.GroupId, last.MessageId);
        if (message == nullptr || message->Answers.empty()) continue;
        int cheapest = message->Answers.front().EnergyCost;
        for (const auto& answer : message->Answers) cheapest = std::min(cheapest, answer.EnergyCost);
        // With 5 energy, answers costing 8 and 3 qualify because the cheapest is 3. Answers
        // costing 0 and 3 do not: the cheapest is 0, and a group with a free answer does not count
        // as one that needs energy.
        if (cheapest > 0 && cheapest <= energy) return true;
    }
    return false;
}

// Chooses at most one popup per tick. `awaySeconds` measures from the last income payment and
// `gap` from the previous check, so the gap grows large only when the ticks themselves stopped for
// a while.
void GameTick::AwayPopups() {
    const double awaySeconds = SecondsBetween(_lastIncome, _now);
    // The first check pretends the last one was an hour ago: at 12:00 it is set to 11:00, which
    // makes the gap 3,600 seconds.
    if (!_context._lastCheckDate) _context._lastCheckDate = _now - std::chrono::hours(1);
    const double gap = SecondsBetween(*_context._lastCheckDate, _now);
    // Updated before any early return, so a long gap is seen by one tick only and its popup is not
    // offered again on the next.
    _context._lastCheckDate = _now;
    const double moneyWait = _context._waitSecondsToDisplayEarnMoneyPopup;
    if (_context._chatSettings.NewChatSystem) {
        if (gap > _context._waitSecondsToDisplayEarnEnergyPopup) {
            if (!CanContinueSomeChat()) return;
            // The conversation popup comes first, so the earnings are put aside in the context
            // until the player closes it. A new amount replaces the saved one; it is not added to
            // it.
            if (_displayPopup && awaySeconds >= moneyWait) _context._savedDollarsIncome = _totalEarned;
            const int energy = _context._state->MessengerState ? _context._state->MessengerState->Energy : 0;
            if (_context.PopupManager == nullptr) return;
            _context.PopupManager->PresentPopup(
                UI::PopupType::ContinueConversation,
                UI::ContinueConversationPopupData(
                    _energyValue != 0 ? _energyValue : energy,
                    [this] {
                        // The conversation popup is dismissed before the messenger opens, as
                        // DismissTop acts on whatever is then on top.
                        if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
                        if (_services.openMessenger) _services.openMessenger();
                    },
                    [this] {
                        if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
                        // Declining the conversation leads straight to the money put aside, if
                        // there is some.
                        if (_context._savedDollarsIncome > 0) SavedMoneyPopup();
                    }));
        } else if (_displayPopup && awaySeconds >= moneyWait && _context._savedDollarsIncome > 0) {
            SavedMoneyPopup();
        }
        return;
    }
    if (!_displayPopup || awaySeconds < moneyWait || _totalEarned <= 0 || !_services.presentEarnedMoney) return;
    // Copied because the callbacks run after this tick, and the next tick resets `_totalEarned` to
    // zero.
    const Data::BigInt earned = _totalEarned;
    _services.presentEarnedMoney(
        false, _lastIncome, earned, _energyValue,
        [this] {
            if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
        },
        [this, earned] {
            if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
            DoublingAdvert(earned);
        });
}

// Shows the amount put aside by AwayPopups. It stays in the context until the player presses
// either button, and both callbacks clear it so that it is not offered twice.
void GameTick::SavedMoneyPopup() {
    if (!_services.presentEarnedMoney) return;
    _services.presentEarnedMoney(
        true, Data::DateTime::Now(), _context._savedDollarsIncome, 0,
        [this] {
            _context._savedDollarsIncome = 0;
            if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
        },
        [this] {
            // Read before it is cleared; in the opposite order the advert would be offered for
            // zero.
            const Data::BigInt saved = _context._savedDollarsIncome;
            _context._savedDollarsIncome = 0;
            if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
            DoublingAdvert(saved);
        });
}

// Offers an advert that grants `amount` when watched to the end: for 500 earned, IncreaseMoney is
// called with 500 once. An unwatched advert grants nothing and logs no finish.
void GameTick::DoublingAdvert(const Data::BigInt& amount) {
    if (!_context._state || !_services.showDoubleRewardAd) return;
    const std::string placement = AdsManager::GetPlacement(AdsType::DoubleReward, _context._playerGroup);
    if (_context.NetworkAPI != nullptr) {
        (void)_context.NetworkAPI->LogAdStart(placement, _context._state->GetResourcesState(false));
    }
    // The advert's callback holds the context rather than this object, so only the context has to
    // live until the advert ends. State and managers are tested again inside it because they may
    // have changed while the advert was showing.
    GameContext* context = &_context;
    _services.showDoubleRewardAd([context, placement, amount](bool watched) {
        if (!watched || !context->_state || context->StateManager == nullptr) return;
        if (context->NetworkAPI != nullptr) {
            (void)context->NetworkAPI->LogAdFinish(placement, true, context->_state->GetResourcesState(false));
        }
        context->StateManager->IncreaseMoney(amount);
    });
}

void GameTick::SeasonGirlOffer() {
    if (!Managers::OfferTimers::UpdateSeasonGirlOffer(*_context.StateManager, *_context.DataManager)) return;
    // The bar is set up before the offer pass begins.
    if (_services.setupOffersBar) _services.setupOffersBar();
    if (_services.startSpecialOffersIfNeeded) _services.startSpecialOffersIfNeeded(false);
}

void GameTick::LateRefresh() {
    // Counted on every call, even when nothing is redrawn, because the offer check in
    // UpdateTrendsLate measures its interval in these frames.
    ++_frames;
    // Something may have moved under the adapters since the tick (an answer or a tap this frame).
    try {
        _seasons.RebuildIfStale();
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("The trend blocks were not rebuilt: {}", e.what()));
    }
    if (!_context.shouldUpdateTrends) return;
    std::lock_guard lock(_context.updateLock);
    UpdateTrendsLate();
    // Cleared under the lock and only after the redraw returns, so an exception from it leaves the
    // request standing for the next frame.
    _context.shouldUpdateTrends = false;
}

void GameTick::UpdateTrendsLate() {
    ++_refreshCount;
    if (!_context._state || _context.StateManager == nullptr || !_context.StateManager->IsBound()) return;
    // Only while a season or an event runs: the state after the last season has nothing to redraw.
    const bool running = _context.StateManager->inEvent || _context._state->currentSeason < _context._seasons.size();
    if (!running) return;
    // Adapter and view with the same index belong together. The loop ends with the shorter list,
    // and one block that fails to redraw does not stop the others.
    for (size_t i = 0; i < _context.adapters.size() && i < _context.trendViews.size(); ++i) {
        auto* view = _context.trendViews[i].get();
        if (view == nullptr) continue;
        try {
            view->Setup(*_context.adapters[i], _context.followersBuyingMode, *_context._state,
                        *_context.StateManager);
        } catch (const std::exception& e) {
            Engine::Log::Error(fmt::format("Trend block {} was not redrawn: {}",
                                           _context.adapters[i]->BaseObject.id, e.what()));
        }
    }
    const auto frames = static_cast<int32_t>(_frames);
    // The comparison is strict: with a minimum of 10 and the last update at frame 100, frame 110
    // is skipped and 111 runs. Frames without a redraw do not reach this test, so the real
    // interval can be longer.
    if (frames - _context._lastOffersUpdateFrames > _context._minFramesToUpdateOffers) {
        _context._lastOffersUpdateFrames = frames;
        if (_services.reevaluateOffers) _services.reevaluateOffers();
    }
    if (_services.refreshScreens) _services.refreshScreens();
}

void GameTick::FixedStep() {
    if (!_context._gameStarted || _context.StateManager == nullptr || !_context.StateManager->IsBound() ||
        !_context._state || _context.DataManager == nullptr) {
        return;
    }
    try {
        Data::GameState& state = *_context._state;
        const auto& active = state.seasonState.actualQuests;
        const Data::BaseGirlState* girl = state.GetGirlById(kSeasonFixupGirlId);
        // Only while that girl's card exists and is not owned: a grant that cannot land would repeat at every
        // step and flood the card quests.
        if (state.currentSeason == 1 && girl != nullptr && !girl->IsUnlocked() &&
            std::find(active.begin(), active.end(), kSeasonFixupQuestId) != active.end()) {
            _context.StateManager->IncreaseGirlDuplicates(kSeasonFixupGirlId, 1);
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("The season fix-up failed: {}", e.what()));
    }
    try {
        _seasons.RebuildIfStale();
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("The trend blocks were not rebuilt: {}", e.what()));
        // Unlike a failed fix-up, a failed rebuild ends the step, since the bars would otherwise
        // read adapters that may refer to replaced state.
        return;
    }
    UpdateProgressBars();
}

void GameTick::UpdateProgressBars() {
    // Takes a fresh time instead of `_now`, which dates from the last tick and would make the bars
    // move in jumps.
    const Data::DateTime now = Data::DateTime::Now();
    for (size_t i = 0; i < _context.adapters.size() && i < _context.trendViews.size(); ++i) {
        TrendAdapter& adapter = *_context.adapters[i];
        // A trend that is not activated earns nothing to show, so its bar is left as it is.
        if (!adapter.SeasonState.IsActivated) continue;
        if (auto* view = _context.trendViews[i].get()) view->UpdateIncomeProgress(adapter.IncomeProgress(now), adapter);
    }
}

void GameTick::OnPause(bool paused) {
    // Saves on entering the pause only; resuming does nothing here, and without a loaded state
    // there is nothing to save.
    if (paused && _context._state) _save(true);
}

}  // namespace Game
