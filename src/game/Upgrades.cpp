/** @file Upgrades.cpp Level-ups of girls and trends and the missing-card purchase. */
#include "game/Upgrades.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "backend/NetworkAPI.h"
#include "game/GameContext.h"
#include "game/views/UpgradeTrendPopup.h"
#include "messenger/MessengerManager.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "store/views/BuyMissingObjectsPopup.h"
#include "ui/popups/IPopupPresentable.h"

namespace Game {

namespace {

// Clamps into the range of uint32_t so that the cast never wraps: -3 gives 0, and 5,000,000,000
// gives 4,294,967,295.
uint32_t ToCount32(const Data::BigInt& value) {
    if (value <= 0) return 0;
    if (value > std::numeric_limits<uint32_t>::max()) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

// The same clamp for 64 bits, used for the martini grant, where amounts can outgrow 32 bits.
uint64_t ToCount64(const Data::BigInt& value) {
    if (value <= 0) return 0;
    if (value > std::numeric_limits<uint64_t>::max()) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
}

/** The shortfall of one card against its next level; false when nothing is missing. */
bool Shortfall(int id, uint32_t duplicates, const Data::Levelup& next, const Data::BigInt& soft,
               MissingObjects& cards, MissingCurrencies& currencies) {
    // The comparison also protects the subtraction, which would wrap on unsigned counts. With 4
    // duplicates and 10 needed, the pair (id, 6) is added; with 10 or more, nothing is.
    if (duplicates < next.neededCount) cards.emplace_back(id, Data::BigInt(next.neededCount - duplicates));
    // With 300 soft currency and a cost of 1000, this asks for 700 martini.
    if (soft < next.levelupCost) currencies.emplace_back(Data::CurrencyType::martini, next.levelupCost - soft);
    // The answer reads the whole lists, not just what this call added, so callers must pass both
    // lists empty.
    return !cards.empty() || !currencies.empty();
}

}  // namespace

// Holds references to the context and scheduler, so both must outlive this object; the services
// are taken by value and moved in.
Upgrades::Upgrades(GameContext& context, Engine::Scheduler& scheduler, UpgradesServices services)
    : _context(context), _scheduler(scheduler), _services(std::move(services)) {}

// Pending steps and popup callbacks hold weak pointers to this flag and test them with lock().
// What stops them is the release of the shared pointer when the members are destroyed, right after
// this body.
Upgrades::~Upgrades() { *_alive = false; }

// Guards the steps that dereference the state manager, content, game state or popups without a
// further check. It is asked again at each stage, because popups and delays let time pass between
// them. The remaining services are optional and are tested where they are called.
bool Upgrades::Ready(const char* action) const {
    if (_context.StateManager != nullptr && _context.StateManager->IsBound() && _context.DataManager != nullptr &&
        _context._state && _services.popups != nullptr) {
        return true;
    }
    Engine::Log::Error(fmt::format("Upgrades: {} before the season was set up", action));
    return false;
}

bool Upgrades::InEvent() const { return _context.StateManager != nullptr && _context.StateManager->inEvent; }

// Makes its own null checks, so it can be called without Ready. With no event state it looks up
// the index of event id 0.
int Upgrades::EventIndex() const {
    if (_context.DataManager == nullptr || !_context._state) return 0;
    return _context.DataManager->EventReadableIndex(_context._state->eventState ? _context._state->eventState->EventId
                                                                                : 0);
}

void Upgrades::Later(double seconds, std::function<void()> step) {
    // The step captures a weak pointer, not a shared one, so that a waiting step does not keep the
    // flag alive and run against a destroyed object.
    _scheduler.Invoke(seconds, [alive = std::weak_ptr<bool>(_alive), step = std::move(step)] {
        if (alive.lock()) step();
    });
}

// ---------------------------------------------------------------- girls

void Upgrades::UpgradeGirlWithId(int girlId) {
    if (!Ready("a girl level-up")) return;
    const Data::BaseGirl* girl = _context.DataManager->Girl(girlId);
    const Data::BaseGirlState* card = _context.StateManager->Girl(girlId);
    const Data::Levelup* next = girl != nullptr && card != nullptr ? girl->NextLevel(*card) : nullptr;
    if (next == nullptr) {
        Engine::Log::Error(fmt::format("Upgrades: girl {} has no next level", girlId));
        return;
    }
    MissingObjects cards;
    MissingCurrencies currencies;
    // Nothing short means an immediate level-up. Otherwise the same level-up becomes the
    // purchase's onBuy, with afterPurchase set to true.
    if (!Shortfall(girlId, card->DuplicatesCount, *next, _context.StateManager->Soft(), cards, currencies)) {
        LevelUpGirl(girlId, false);
        return;
    }
    // Capturing a bare `this` is enough here, because the purchase popup's callback checks the
    // alive flag before Buy can run onBuy.
    BuyMissingObjects(std::move(cards), std::move(currencies), [this, girlId] { LevelUpGirl(girlId, true); }, true);
}

void Upgrades::LevelUpGirl(int girlId, bool afterPurchase) {
    if (!Ready("a girl level-up")) return;
    const Data::BaseGirl* girl = _context.DataManager->Girl(girlId);
    const Data::BaseGirlState* before = _context.StateManager->Girl(girlId);
    // Looked up again rather than passed in: after a purchase, the card may have changed since the
    // popup opened. If there is no next level by now, nothing is raised, logged or closed.
    const Data::Levelup* next = girl != nullptr && before != nullptr ? girl->NextLevel(*before) : nullptr;
    if (next == nullptr) return;
    // Count and cost are copied before the level rises, so the log reports the price of the level
    // just gained and not of the one after it.
    const uint64_t neededCount = next->neededCount;
    const Data::BigInt cost = next->levelupCost;
    if (_services.playSound) _services.playSound("upgrade");
    _context.StateManager->IncreaseGirlLevel(girlId);
    // Fetched afresh after the increase, so that the log and the multiplier below use the new
    // level.
    const Data::BaseGirlState* card = _context.StateManager->Girl(girlId);
    if (_context.NetworkAPI != nullptr && card != nullptr) {
        (void)_context.NetworkAPI->LogGirlUpgrade(girlId, card->Level, neededCount, cost, InEvent(), EventIndex(),
                                                  _context._state->GetResourcesState(InEvent()));
    }
    // Runs before the search below, because it may rebuild the adapter list; a pointer taken
    // earlier could dangle.
    if (_services.updateTrends) _services.updateTrends();

    // The first adapter whose trend lists this girl; null when she feeds none of the current
    // trends.
    const TrendAdapter* fed = nullptr;
    for (const auto& adapter : _context.adapters) {
        const auto& ids = adapter->BaseObject.GirlIds;
        if (std::find(ids.begin(), ids.end(), girlId) != ids.end()) {
            fed = adapter.get();
            break;
        }
    }
    UI::IPopupPresentable* popups = _services.popups;
    const bool automating = _services.isAutomateTrendPopupOpen && _services.isAutomateTrendPopupOpen();
    // The trip home needs a running trend that the girl feeds. With the automate popup open it is
    // skipped, so the player stays in that flow and only the top popup closes.
    if (fed != nullptr && fed->SeasonState.IsActivated && !automating) {
        // Only the id and the multiplier go into the delayed steps, not the adapter, which may be
        // gone by the time they run.
        const int trendId = fed->BaseObject.id;
        const Data::Levelup* level = card != nullptr ? girl->CurrentLevel(*card) : nullptr;
        const Data::BigInt multiplier = level != nullptr ? level->moneyMultiplier : Data::BigInt(0);
        // The delays add up: the popup closes after 1.0 s, the home screen opens at 1.7 s and the
        // multiplier shows at 2.2 s.
        Later(kCloseDelay, [this, popups, trendId, multiplier] {
            popups->DismissTop();
            Later(kHomeDelay, [this, trendId, multiplier] { GoHomeTo(trendId, multiplier); });
        });
        return;
    }
    // After a direct level-up with a tutorial message open, no close is scheduled and the popups
    // stay as they are. After a purchase the close is scheduled regardless.
    if (!afterPurchase && _services.isTutorialMessageOpen && _services.isTutorialMessageOpen()) return;
    Later(kCloseDelay, [popups] { popups->DismissTop(); });
}

void Upgrades::GoHomeTo(int trendId, std::optional<Data::BigInt> multiplier) {
    if (_services.openHome) _services.openHome();
    if (_services.scrollToTrend) _services.scrollToTrend(trendId);
    // Without a multiplier the trip ends at the scroll and no badge is shown.
    if (!multiplier) return;
    // Waits for the home screen and the scroll, then shows the badge on the trend's block.
    Later(kMultiplierDelay, [this, trendId, multiplier] {
        if (_services.showIncomeMultiplier) _services.showIncomeMultiplier(trendId, *multiplier);
    });
}

// ---------------------------------------------------------------- trends

void Upgrades::UpgradeTrend(int trendId) {
    if (!Ready("a trend level-up")) return;
    Data::GameState& state = *_context._state;
    const Data::DataManager& content = *_context.DataManager;
    const Data::Event* event = state.eventState ? content.Event(state.eventState->EventId) : nullptr;

    const Data::TrendSeason* seasonTrend = nullptr;
    const Data::TrendSeasonState* seasonState = nullptr;
    // A copy owned by this call, later moved into the popup data.
    std::vector<Data::BaseGirl> girls;
    // In an event, the trend's settings, progress and girls come from the event; otherwise from
    // the current season. A non-null `event` also implies that eventState is set, which the branch
    // relies on.
    if (event != nullptr && InEvent()) {
        for (const auto& entry : event->SeasonSettings.trends) {
            if (entry.trendId == trendId) {
                seasonTrend = &entry;
                break;
            }
        }
        seasonState = state.eventState->SeasonTrend(trendId);
        girls = event->Girls;
    } else {
        if (_context._currentSeason) {
            for (const auto& entry : _context._currentSeason->trends) {
                if (entry.trendId == trendId) {
                    seasonTrend = &entry;
                    break;
                }
            }
        }
        // Iterates by reference because the address of the entry is kept; a copied loop variable
        // would leave seasonState dangling.
        for (const auto& entry : state.seasonState.trends) {
            if (entry.trendId == trendId) {
                seasonState = &entry;
                break;
            }
        }
        girls = content.GetAllGirls(false, false);
    }
    const Data::BaseTrend* trend = content.Trend(trendId);
    const Data::BaseTrendState* card = _context.StateManager->Trend(trendId);
    // Only the trend and its card are required. The season entry, season state and adapter may be
    // null and are passed on as such.
    if (trend == nullptr || card == nullptr) {
        Engine::Log::Error(fmt::format("Upgrades: no trend {} to level up", trendId));
        return;
    }
    const TrendAdapter* adapter = nullptr;
    for (const auto& running : _context.adapters) {
        if (running->BaseObject.id == trendId) adapter = running.get();
    }
    UI::IPopupPresentable* popups = _services.popups;
    const std::weak_ptr<bool> alive = _alive;
    popups->PresentPopup(
        UI::PopupType::UpgradeTrend,
        UI::UpgradeTrendPopupInitialisingData(
            *trend, *card, seasonTrend, seasonState,
            _context._currentSeason ? *_context._currentSeason : Data::Season{}, &state, adapter, std::move(girls),
            [popups] { popups->DismissTop(); },
            [this, alive, trendId] {
                // The popup can outlive this object, so its upgrade button does nothing once the
                // flag is gone.
                if (alive.lock()) OnTrendUpgrade(trendId);
            },
            popups, _context.StateManager, &content));
}

void Upgrades::OnTrendUpgrade(int trendId) {
    if (!Ready("a trend level-up")) return;
    const Data::BaseTrend* trend = _context.DataManager->Trend(trendId);
    // Read at the moment of the button press, since the card may have changed while the popup was
    // open.
    const Data::BaseTrendState* card = _context.StateManager->Trend(trendId);
    const Data::Levelup* next = trend != nullptr && card != nullptr ? trend->NextLevel(*card) : nullptr;
    if (next == nullptr) {
        Engine::Log::Error(fmt::format("Upgrades: trend {} has no next level", trendId));
        return;
    }
    MissingObjects cards;
    MissingCurrencies currencies;
    // As with girls: level up at once when nothing is short, otherwise offer the purchase and
    // level up from its onBuy.
    if (!Shortfall(trendId, card->DuplicatesCount, *next, _context.StateManager->Soft(), cards, currencies)) {
        LevelUpTrend(trendId, false);
        return;
    }
    BuyMissingObjects(std::move(cards), std::move(currencies), [this, trendId] { LevelUpTrend(trendId, true); },
                      true);
}

void Upgrades::LevelUpTrend(int trendId, bool afterPurchase) {
    if (!Ready("a trend level-up")) return;
    const Data::BaseTrend* trend = _context.DataManager->Trend(trendId);
    const Data::BaseTrendState* before = _context.StateManager->Trend(trendId);
    const Data::Levelup* next = trend != nullptr && before != nullptr ? trend->NextLevel(*before) : nullptr;
    // Ends quietly when the trend has no further level, before any sound, state change or
    // dismissal.
    if (next == nullptr) return;
    const uint64_t neededCount = next->neededCount;
    const Data::BigInt cost = next->levelupCost;
    if (_services.playSound) _services.playSound("upgrade");
    _context.StateManager->IncreaseTrendLevel(trendId);
    const Data::BaseTrendState* card = _context.StateManager->Trend(trendId);
    if (_context.NetworkAPI != nullptr && card != nullptr) {
        (void)_context.NetworkAPI->LogTrendUpgrade(trendId, card->Level, neededCount, cost, InEvent(), EventIndex(),
                                                   _context._state->GetResourcesState(InEvent()));
    }
    if (_services.updateTrends) _services.updateTrends();
    // Closes the level-up popup without delay. After a purchase, Buy has already dismissed its own
    // popup, so this call reaches the one beneath.
    _services.popups->DismissTop();

    const TrendAdapter* adapter = nullptr;
    for (const auto& running : _context.adapters) {
        if (running->BaseObject.id == trendId) adapter = running.get();
    }
    // A trend that is not running has no income to show, so the player stays where they are.
    if (adapter == nullptr || !adapter->SeasonState.IsActivated || card == nullptr) return;
    const Data::Levelup* level = trend->CurrentLevel(*card);
    const Data::BigInt money = level != nullptr ? level->moneyMultiplier : Data::BigInt(0);
    const Data::BigInt speed = level != nullptr ? level->speedMultiplier : Data::BigInt(0);
    // After a purchase the trip home waits 1.0 s and carries the money multiplier whatever its
    // value; a direct level-up goes home at once.
    if (afterPurchase) {
        Later(kCloseDelay, [this, trendId, money] { GoHomeTo(trendId, money); });
        return;
    }
    // Money takes precedence over speed, and a multiplier of 1 or less is not shown. Money 3 with
    // speed 2 shows 3; money 1 with speed 2 shows 2; 1 and 1 goes home without a badge.
    std::optional<Data::BigInt> shown;
    if (money > 1) {
        shown = money;
    } else if (speed > 1) {
        shown = speed;
    }
    GoHomeTo(trendId, shown);
}

// ---------------------------------------------------------------- the missing-card purchase

void Upgrades::BuyMissingObjects(MissingObjects objects, MissingCurrencies resources, std::function<void()> onBuy,
                                 bool shouldLog) {
    if (!Ready("a missing-card purchase")) return;
    const Data::DataManager& content = *_context.DataManager;
    // During an event the event's own store prices apply, otherwise the general ones. Chat item
    // prices come from the chat settings in both cases.
    const Data::Event* event = InEvent() ? content.CurrentEvent(*_context._state) : nullptr;
    const Data::StoreSettings& store = event != nullptr ? event->Store : content.StoreSettings();
    const Data::ChatSettings& chat = _context._chatSettings;

    Data::BigInt total = 0;
    for (const auto& [id, count] : objects) {
        // An id is tried as a trend, then a girl, then a chat item. Buy uses the same order, so
        // what is priced as a trend is also granted as one. An unknown id adds nothing to the
        // total. At a price of 20, three missing trend cards add 60.
        if (content.Trend(id) != nullptr) {
            total += Data::BigInt(store.TrendExchangePrice) * count;
        } else if (const Data::BaseGirl* girl = content.Girl(id)) {
            // Any rareness other than Epic or Rare takes the common price.
            const uint64_t price = girl->rareness == Data::Rareness::Epic   ? store.EpicGirlExchangePrice
                                   : girl->rareness == Data::Rareness::Rare ? store.RareGirlExchangePrice
                                                                            : store.CommonGirlExchangePrice;
            total += Data::BigInt(price) * count;
        } else if (const Data::ChatItem* item = content.ChatItem(id)) {
            const Data::BigInt& price = item->Rareness == Data::Rareness::Epic   ? chat.EpicItemPrice
                                        : item->Rareness == Data::Rareness::Rare ? chat.RareItemPrice
                                                                                 : chat.CommonItemPrice;
            total += price * count;
        }
    }
    for (const auto& [currency, amount] : resources) {
        if (currency == Data::CurrencyType::martini) total += Data::BigInt(store.MartiniExchangePrice) * amount;
    }

    UI::IPopupPresentable* popups = _services.popups;
    const std::weak_ptr<bool> alive = _alive;
    // The callback keeps its own copies of the lists and the total, so the amount charged is the
    // amount the popup was given, even if settings change while it is open.
    popups->PresentPopup(
        UI::PopupType::BuyMissingObjects,
        UI::BuyMissingObjectsPopupInitialisingData(
            objects, resources, total, content.GetAllGirls(true, false), content.GetAllTrends(true, false), &content,
            _context.StateManager, [popups] { popups->DismissTop(); },
            [this, alive, objects, resources, total, onBuy = std::move(onBuy), shouldLog] {
                if (alive.lock()) Buy(objects, resources, total, onBuy, shouldLog);
            }));
}

void Upgrades::Buy(const MissingObjects& objects, const MissingCurrencies& resources, const Data::BigInt& total,
                   const std::function<void()>& onBuy, bool shouldLog) {
    if (!Ready("a missing-card purchase")) return;
    Data::GameState& state = *_context._state;
    // A total equal to the balance is still affordable. When it is not, nothing is charged or
    // granted and this popup is not dismissed, so the player can try again after topping up.
    if (total > state.hardCurrency) {
        if (_services.displayBuyHardsPopup) _services.displayBuyHardsPopup();
        return;
    }
    const Data::DataManager& content = *_context.DataManager;
    Managers::StateManager& states = *_context.StateManager;
    // Created once per purchase, so all spend records of one purchase share the same new id and
    // total.
    const Network::NetworkAPI::SpendHardMeta meta{Engine::Guid::New(), total, "missing_objects"};
    states.DecreaseHard(total);
    const bool inEvent = InEvent();
    const int eventIndex = EventIndex();
    auto countOf = [&objects](int id) {
        for (const auto& [objectId, count] : objects) {
            if (objectId == id) return count;
        }
        return Data::BigInt(0);
    };
    // Called after each grant, so the resources it reads already include the charge and that
    // grant. The second record is written only when shouldLog is set.
    auto log = [&](const char* kind, int id, const Data::BigInt& quantity, const Data::BigInt& martini) {
        if (_context.NetworkAPI == nullptr) return;
        const auto resourcesNow = state.GetResourcesState(false);
        (void)_context.NetworkAPI->LogSpendHard(meta, kind, id, quantity, 0, martini, inEvent, eventIndex,
                                                resourcesNow);
        if (shouldLog) (void)_context.NetworkAPI->LogBuyMissingItem(total, id, kind, quantity, martini, resourcesNow);
    };

    // Each list keeps the first pair of an id, in the caller's order; an id found as a trend is a trend.
    std::vector<int> girls, trends, items;
    for (const auto& [id, count] : objects) {
        auto add = [id](std::vector<int>& list) {
            if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
        };
        if (content.Trend(id) != nullptr) {
            add(trends);
        } else if (content.Girl(id) != nullptr) {
            add(girls);
        } else if (content.ChatItem(id) != nullptr) {
            add(items);
        }
    }
    for (int id : girls) {
        const Data::BigInt count = countOf(id);
        // The grant is clamped to 32 bits, while the log receives the unclamped count.
        states.IncreaseGirlDuplicates(id, ToCount32(count));
        log("girl", id, count, 0);
    }
    for (int id : trends) {
        const Data::BigInt count = countOf(id);
        states.IncreaseTrendDuplicates(id, ToCount32(count));
        log("trend", id, count, 0);
    }
    for (int id : items) {
        const Data::BigInt count = countOf(id);
        if (_context.MessengerManager != nullptr) {
            // Clamped twice because the messenger takes an int: 3,000,000,000 fits uint32_t but
            // would overflow, so it becomes 2,147,483,647.
            _context.MessengerManager->IncreaseItemsCount(id, static_cast<int>(std::min<uint32_t>(
                                                                  ToCount32(count), std::numeric_limits<int>::max())));
        }
        log("chat_item", id, count, 0);
    }
    for (const auto& [currency, amount] : resources) {
        // Matches the pricing, which counts martini alone: other currencies are neither charged
        // nor granted.
        if (currency != Data::CurrencyType::martini) continue;
        states.IncreaseMartini(ToCount64(amount));
        // Martini has no object id, so 0 is logged, and the amount fills both the quantity and the
        // martini field.
        log("martini", 0, amount, amount);
    }
    // Must come before onBuy: the level-up it runs dismisses the top popup itself, and would
    // otherwise close this one instead of the one below.
    _services.popups->DismissTop();
    if (onBuy) onBuy();
}

}  // namespace Game
