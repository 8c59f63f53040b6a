/** @file Upgrades.h The root controller's level-ups of girls and trends and the purchase of what they lack. */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "model/BigInt.h"
#include "model/content/Enums.h"

namespace Engine {
class Scheduler;
}
namespace UI {
class IPopupPresentable;
}

namespace Game {

struct GameContext;

/** Missing cards: (girl, trend or chat item id, count); missing currencies: (currency, amount). */
using MissingObjects = std::vector<std::pair<int, Data::BigInt>>;
using MissingCurrencies = std::vector<std::pair<Data::CurrencyType, Data::BigInt>>;

/** What the level-ups use of the main screen and the tutorial. An absent operation is skipped. */
struct UpgradesServices {
    UI::IPopupPresentable* popups = nullptr;
    std::function<void()> displayBuyHardsPopup;
    std::function<void()> updateTrends;
    std::function<void()> openHome;
    /** Scrolls the home screen's trend list so that the trend's block shows. */
    std::function<void(int trendId)> scrollToTrend;
    /** The trend block's income-multiplier badge. */
    std::function<void(int trendId, const Data::BigInt& multiplier)> showIncomeMultiplier;
    std::function<bool()> isTutorialMessageOpen;
    std::function<bool()> isAutomateTrendPopupOpen;
    std::function<void(const char* name)> playSound;
};

/**
 * Girl and trend level-ups, with the missing-card purchase when cards or soft currency are short, and the
 * delayed trip home to the trend that gained. A focused collaborator of GameManager. Delayed steps run on the
 * scheduler and do nothing once it is gone. Main thread only.
 */
class Upgrades {
public:
    static constexpr double kCloseDelay = 1.0;
    static constexpr double kHomeDelay = 0.7;
    static constexpr double kMultiplierDelay = 0.5;

    Upgrades(GameContext& context, Engine::Scheduler& scheduler, UpgradesServices services);
    ~Upgrades();
    Upgrades(const Upgrades&) = delete;
    Upgrades& operator=(const Upgrades&) = delete;

    void UpgradeGirlWithId(int girlId);
    /** Opens the trend's level-up popup; its upgrade button levels up or offers the shortfall. */
    void UpgradeTrend(int trendId);
    /** Prices the shortfall in hard currency and presents the purchase; `onBuy` runs after a purchase. */
    void BuyMissingObjects(MissingObjects objects, MissingCurrencies resources, std::function<void()> onBuy,
                           bool shouldLog);

private:
    bool Ready(const char* action) const;
    bool InEvent() const;
    int EventIndex() const;
    void LevelUpGirl(int girlId, bool afterPurchase);
    void OnTrendUpgrade(int trendId);
    void LevelUpTrend(int trendId, bool afterPurchase);
    void Later(double seconds, std::function<void()> step);
    void GoHomeTo(int trendId, std::optional<Data::BigInt> multiplier);
    void Buy(const MissingObjects& objects, const MissingCurrencies& resources, const Data::BigInt& total,
             const std::function<void()>& onBuy, bool shouldLog);

    GameContext& _context;
    Engine::Scheduler& _scheduler;
    UpgradesServices _services;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Game
