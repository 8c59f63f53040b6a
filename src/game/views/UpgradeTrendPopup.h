/** @file UpgradeTrendPopup.h The level-up window of one trend card: level, cards against the need, the price,
 * and the rows that compare its earnings before and after. */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/BigInt.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Season.h"
#include "model/state/CardStates.h"
#include "model/state/GameState.h"
#include "platform/scene/Templates.h"
#include "ui/kit/View.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PrefabsManager.h"
#include "ui/widgets/SmallWidgets.h"

namespace Data {
class DataManager;
}
namespace Managers {
class StateManager;
}
namespace Game {
class TrendAdapter;
}

namespace UI {

class IPopupPresentable;

/** The trend, its states and settings in the running mode (copied), and the two callbacks. */
class UpgradeTrendPopupInitialisingData : public BasePopupInitialisingData {
public:
    UpgradeTrendPopupInitialisingData(Data::BaseTrend trend, Data::BaseTrendState baseTrendsState,
                                      const Data::TrendSeason* seasonTrend, const Data::TrendSeasonState* seasonTrendsState,
                                      Data::Season season, const Data::GameState* commonState,
                                      const Game::TrendAdapter* adapter, std::vector<Data::BaseGirl> girls,
                                      std::function<void()> onClose, std::function<void()> onUpgrade,
                                      IPopupPresentable* popupManager, Managers::StateManager* stateManager,
                                      const Data::DataManager* dataManager);

    Data::BaseTrend Trend;
    Data::BaseTrendState BaseTrendsState;
    std::optional<Data::TrendSeason> SeasonTrend;
    std::optional<Data::TrendSeasonState> SeasonTrendsState;
    bool hasAdapter = false;  // the trend runs in the current mode
    Data::Season Season;
    const Data::GameState* CommonState = nullptr;  // read during Setup only
    std::vector<Data::BaseGirl> Girls;
    std::function<void()> OnClose;
    std::function<void()> OnUpgrade;
    IPopupPresentable* popupManager = nullptr;
    const Data::DataManager* dataManager = nullptr;
    Managers::StateManager* stateManager = nullptr;
};

/** One comparison row: its title, the from/to values and the currency icon. */
class TrendUpgradeStats : public View {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kCurrencyIcon = "StatsInfo/Icon";
    static constexpr std::string_view kStatsInfo = "StatsInfo";

    void Setup(const std::string& titleText, const std::string& from, const std::string& to, StatsType statsType,
               const Engine::Sprite* currencySprite);
    void Setup(const std::string& titleText, const Data::BigInt& from, const Data::BigInt& to, StatsType statsType);
};

/** The trend level-up popup. It decides nothing: both buttons call back into the controller. */
class UpgradeTrendPopup : public BasePopupView {
public:
    static constexpr std::string_view kTitle = "Content/Title";
    static constexpr std::string_view kStatsLayout = "Content/StatsLayout";
    static constexpr std::string_view kUpgradeButton = "Content/UpgradeButton";
    static constexpr std::string_view kCloseButton = "Content/CloseButton";
    static constexpr std::string_view kPriceTitle = "Content/Price/Title";
    static constexpr std::string_view kSoftIcon = "Content/Price/SoftIcon";
    static constexpr std::string_view kLevelBackground = "Content/Card/LevelBackground";
    static constexpr std::string_view kUpgradeAvailableImage = "Content/Card/UpgradeAvailable";
    static constexpr std::string_view kLockImage = "Content/Card/Lock";
    static constexpr std::string_view kLevelLabel = "Content/Card/Level";
    static constexpr std::string_view kDuplicatesCountLabel = "Content/Card/Progress/Count";
    static constexpr std::string_view kDuplicatesCountProgressBar = "Content/Card/Progress/Bar/Fill";

    UpgradeTrendPopup() {
        hidesWhenOtherPopupPushed = true;
        hidesOtherPopups = true;
    }

    void Setup(const BasePopupInitialisingData& data) override;

    /** The rows made by Setup, in order. */
    std::vector<TrendUpgradeStats*> rows() const;

    /** The rarity settings the comparison reads: the entry of the season's rarity; without one, the entry at
     * that position, else the first (none for a trend without settings). */
    static const Data::RareTrendSettings* RaritySettings(const Data::BaseTrend& trend,
                                                         const Data::TrendSeason* seasonTrend);

private:
    std::optional<UpgradeTrendPopupInitialisingData> _data;
};

namespace GameViewPaths {
inline constexpr const char* kUpgradeTrend = "Popups/UpgradeTrend";
inline constexpr const char* kTrendUpgradeStats = "Popups/UpgradeTrend/Stats";
}  // namespace GameViewPaths

/** Registers the level-up popup (kind UpgradeTrend) and its comparison row. */
void RegisterUpgradeTrendPopup(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
