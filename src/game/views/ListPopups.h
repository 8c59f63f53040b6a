/** @file ListPopups.h The trends and girls lists behind the tab bar, the trend statistics and the girl info. */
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
#include "platform/core/Event.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Templates.h"
#include "ui/kit/View.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PrefabsManager.h"

namespace Data {
class DataManager;
struct Event;
struct GameState;
}  // namespace Data
namespace Managers {
class StateManager;
}
namespace Game {
class TrendAdapter;
}
namespace Services {
class ViewFactories;
}

namespace UI {

class IPopupPresentable;
class CardsPull;

/** The tab choice of both lists. */
enum class ListViewOption { ThisYear = 0, AllYears = 1 };

/** The running trend adapter of a trend id, or none; looked up at each redraw, never kept. */
using TrendAdapterLookup = std::function<const Game::TrendAdapter*(int trendId)>;

// ---------------------------------------------------------------- trends list

class TrendsListPopupInitialisingData : public BasePopupInitialisingData {
public:
    std::vector<Data::BaseTrend> Trends;            // the main game's, or the running event's
    std::vector<Data::TrendSeason> SeasonTrends;    // the running season's trend settings
    Data::Season Season;                            // the running season (or the event's settings)
    std::vector<Data::BaseGirl> Girls;              // the main game's, or the running event's
    TrendAdapterLookup TrendAdapters;               // the economy models of the running trends
    std::function<void(int trendId)> OnUpgrade;
    IPopupPresentable* popupManager = nullptr;
    Managers::StateManager* StateManager = nullptr;  // card and season states are read from it, live
    const Data::DataManager* dataManager = nullptr;
    std::function<void(int girlId)> onGirlUpgrade;
    Services::ViewFactories* viewFactories = nullptr;  // builds girl figures in the girl info; none: no figure
};

/** One trend of the trends list: picture, income per second, automation, level and cards, upgrade price. */
class TrendCardView : public View {
public:
    static constexpr std::string_view kTrendIcon = "TrendIcon";
    static constexpr std::string_view kName = "Name";
    static constexpr std::string_view kIncome = "Income";
    static constexpr std::string_view kTrendImage = "TrendImage";
    static constexpr std::string_view kUpgradeAvailable = "UpgradeAvailable";
    static constexpr std::string_view kLevelBackground = "LevelBackground";
    static constexpr std::string_view kLock = "Lock";
    static constexpr std::string_view kLevel = "Level";
    static constexpr std::string_view kDuplicates = "Owned/Progress/Count";
    static constexpr std::string_view kDuplicatesBar = "Owned/Progress/Bar/Fill";
    static constexpr std::string_view kUpgradeButton = "Owned/Upgrade";
    static constexpr std::string_view kCostFrame = "Owned/Upgrade/Cost";
    static constexpr std::string_view kUpgradeCost = "Owned/Upgrade/Cost/Title";
    static constexpr std::string_view kSoftIcon = "Owned/Upgrade/Cost/SoftIcon";
    static constexpr std::string_view kCurrencyIcon = "IncomeIcon";
    static constexpr std::string_view kStatsButton = "Stats";
    static constexpr std::string_view kAutomateTitle = "Automate/Title";
    static constexpr std::string_view kAutomateImage = "Automate";
    static constexpr std::string_view kOwned = "Owned";  // shown only for an owned trend
    static constexpr std::string_view kLockTitle = "LockTitle";

    const Engine::Sprite* AutomatedIcon = nullptr;
    const Engine::Sprite* NotAutomatedIcon = nullptr;
    Engine::Color AutomatedColor = Engine::Color::White();
    Engine::Color NotAutomatedColor = Engine::Color::White();
    Engine::Color InactiveTint = Engine::Color::White();    // the locked look of the pictures
    Engine::Color NoPictureColor = Engine::Color::White();  // an owned trend whose picture is not loaded

    void Setup(const Data::BaseTrend& trend, std::optional<Data::TrendSeason> seasonTrend,
               Managers::StateManager* stateManager, const Data::DataManager* dataManager,
               TrendAdapterLookup adapter, std::function<void()> onUpgrade, std::function<void()> onViewTrendStats);
    /** Redraws from the live state. */
    void UpdateTrendInfo();
    /** The trend event's listener: another trend's event changes nothing. */
    void UpdateTrendWithId(int trendId);

    int trendId() const { return _trend.id; }

    /** Income per second of one period: income × 1000 / cooldown in ms, rounded half to even. */
    static Data::BigInt IncomePerSecond(const Data::BigInt& income, int cooldownMs);

protected:
    void Redraw() override { UpdateTrendInfo(); }

private:
    Data::BaseTrend _trend;
    std::optional<Data::TrendSeason> _seasonTrend;
    Managers::StateManager* _stateManager = nullptr;
    TrendAdapterLookup _adapter;
};

/** The trends list, with the tabs this year / all years. */
class TrendsListPopup : public BasePopupView {
public:
    static constexpr std::string_view kHeader = "Content/Header";
    static constexpr std::string_view kSectionBar = "Content/SectionBar";
    static constexpr std::string_view kThisYear = "Content/SectionBar/ThisYear";
    static constexpr std::string_view kAllYears = "Content/SectionBar/AllYears";
    static constexpr std::string_view kSectionSelection = "Content/SectionBar/Selection";
    static constexpr std::string_view kContentLayout = "Content/Grid/Viewport/Content";

    Engine::Color SelectedColor = Engine::Color::White();
    Engine::Color DeselectedColor = Engine::Color::White();
    Engine::Color DefaultBackgroundColor = Engine::Color::White();
    ListViewOption ViewOption = ListViewOption::ThisYear;

    void Setup(const BasePopupInitialisingData& data) override;
    void Select(ListViewOption option);
    void reload();

    /** The trends of a tab with their season settings, in list order. */
    static std::vector<std::pair<const Data::BaseTrend*, const Data::TrendSeason*>> Entries(
        ListViewOption option, const std::vector<Data::BaseTrend>& trends, const Data::Season& season,
        const std::vector<Data::TrendSeason>& seasonTrends);

    std::vector<TrendCardView*> cards() const;

protected:
    void Awake() override;

private:
    void OpenStats(const Data::BaseTrend& trend, const std::optional<Data::TrendSeason>& seasonTrend);
    std::optional<TrendsListPopupInitialisingData> _data;
};

// ---------------------------------------------------------------- trend statistics

class TrendStatsPopupInitialisingData : public BasePopupInitialisingData {
public:
    Data::BaseTrend Trend;
    std::optional<Data::TrendSeason> SeasonTrend;  // none for a trend outside the running season
    Data::Season Season;
    std::vector<Data::BaseGirl> Girls;
    std::function<void()> OnClose;
    std::function<void(int girlId)> OnGirlUpgrade;
    IPopupPresentable* popupManager = nullptr;
    Managers::StateManager* StateManager = nullptr;
    const Data::DataManager* DataManager = nullptr;
    Services::ViewFactories* viewFactories = nullptr;
};

/** The income of one cycle and its length as the statistics show them. */
struct TrendCycle {
    bool known = false;  // false without a season trend: both show "n_a"
    Data::BigInt income = 0;
    double seconds = 0;
};

/** The rarity settings of a trend in a season: the entry of equal rarity; with none equal the entry at that
 * position when there is one, else the first. Without season settings the first. None without any. */
const Data::RareTrendSettings* TrendRarity(const Data::BaseTrend& trend, const Data::TrendSeason* seasonTrend);

/** Works the cycle out from the content and the state (the trend's card and season states, boosts, girls). */
TrendCycle ComputeTrendCycle(const Data::BaseTrend& trend, const Data::TrendSeason* seasonTrend,
                             const Data::BaseTrendState* state, const Data::TrendSeasonState* seasonState,
                             const Data::GameState& gameState, const Managers::StateManager& stateManager,
                             const std::vector<Data::BaseGirl>& girls);

/** "{0:0.##}": up to two decimals, no trailing zeros. */
std::string UpToTwoDecimals(float value);

/** One girl row of the statistics. */
class GirlForTrendStatsPopup : public View {
public:
    static constexpr std::string_view kGirlImage = "Image";
    static constexpr std::string_view kViewGirl = "Image";
    static constexpr std::string_view kName = "Name";
    static constexpr std::string_view kLevel = "Level";
    static constexpr std::string_view kStatsLayout = "Stats";

    void Setup(const Data::BaseGirl& girl, const Data::BaseGirlState& girlState,
               const Managers::StateManager& stateManager, const Data::DataManager* dataManager,
               std::function<void()> onView);
    int girlId() const { return _girlId; }

private:
    int _girlId = 0;
};

class TrendStatsPopup : public BasePopupView {
public:
    static constexpr std::string_view kTrendName = "Content/Name";
    static constexpr std::string_view kIncomeIcon = "Content/Income/Icon";
    static constexpr std::string_view kIncome = "Content/Income/Value";
    static constexpr std::string_view kCooldown = "Content/Cooldown/Value";
    static constexpr std::string_view kTrendIcon = "Content/TrendIcon";
    static constexpr std::string_view kClose = "Content/Close";
    static constexpr std::string_view kGirlsLayout = "Content/Girls/Viewport/Content";

    void Setup(const BasePopupInitialisingData& data) override;
    std::vector<GirlForTrendStatsPopup*> rows() const;

private:
    void UpdateGirlCard(GirlForTrendStatsPopup& row, const Data::BaseGirl& girl);
    std::optional<TrendStatsPopupInitialisingData> _data;
};

// ---------------------------------------------------------------- girls list

class GirlsListPopupInitialisingData : public BasePopupInitialisingData {
public:
    std::vector<Data::BaseGirl> Girls;           // the main game's, or the running event's
    Data::Season Season;
    std::vector<Data::BaseTrend> SeasonTrends;   // the running season's trends, content order
    std::vector<Data::BaseTrend> AllTrends;      // every trend, the events' included
    IPopupPresentable* popupManager = nullptr;
    Managers::StateManager* StateManager = nullptr;  // girl states are read from it, live
    const Data::DataManager* dataManager = nullptr;
    CardsPull* cardsPull = nullptr;  // the shared card pool; outlives the popup
    std::function<void(int girlId)> OnUpgrade;
    Services::ViewFactories* viewFactories = nullptr;
};

class GirlsListPopup : public BasePopupView {
public:
    static constexpr std::string_view kHeader = "Content/Header";
    static constexpr std::string_view kSectionBar = "Content/SectionBar";
    static constexpr std::string_view kThisYear = "Content/SectionBar/ThisYear";
    static constexpr std::string_view kAllYears = "Content/SectionBar/AllYears";
    static constexpr std::string_view kSectionSelection = "Content/SectionBar/Selection";
    static constexpr std::string_view kContentLayout = "Content/Grid/Viewport/Content";

    Engine::Color SelectedColor = Engine::Color::White();
    Engine::Color DeselectedColor = Engine::Color::White();
    Engine::Color DefaultBackgroundColor = Engine::Color::White();
    ListViewOption ViewOption = ListViewOption::ThisYear;

    void Setup(const BasePopupInitialisingData& data) override;
    void Select(ListViewOption option);
    void reload();

    /** The girls of a tab, in the list's order: chosen, then stably sorted by boosts-all, owned, the first
     * trend that lists her (0 for none) and rareness. `owned` answers for a girl id. */
    static std::vector<const Data::BaseGirl*> Ordered(ListViewOption option, const std::vector<Data::BaseGirl>& girls,
                                                      const std::vector<Data::BaseTrend>& seasonTrends,
                                                      const std::vector<Data::BaseTrend>& allTrends,
                                                      const std::function<bool(int)>& owned);
    /** Girl ids of the cards shown, in order. */
    std::vector<int> shownGirls() const { return _shown; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenInfo(const Data::BaseGirl& girl);
    std::optional<GirlsListPopupInitialisingData> _data;
    std::vector<int> _shown;
    bool _cardsOut = false;  // the cards of the last reload are borrowed
};

// ---------------------------------------------------------------- girl info

class GirlInfoPopupInitialisingData : public BasePopupInitialisingData {
public:
    Data::BaseGirl Girl;
    Data::Season Season;                   // carried for the openers
    std::vector<Data::BaseTrend> allTrends;  // carried for the openers
    Managers::StateManager* StateManager = nullptr;  // her state is read from it, live
    const Data::DataManager* dataManager = nullptr;
    std::function<void()> OnUpgrade;
    std::function<void()> OnClose;
    Services::ViewFactories* viewFactories = nullptr;
};

class GirlInfoPopup : public BasePopupView {
public:
    static constexpr std::string_view kName = "Content/Name";
    static constexpr std::string_view kGirlType = "Content/GirlType";
    static constexpr std::string_view kGirlPlace = "Content/Card/GirlPlace";
    static constexpr std::string_view kBackground = "Content/Card";
    static constexpr std::string_view kLevelBackground = "Content/Card/LevelBackground";
    static constexpr std::string_view kUpgradeAvailable = "Content/Card/UpgradeAvailable";
    static constexpr std::string_view kLock = "Content/Card/Lock";
    static constexpr std::string_view kLevel = "Content/Card/Level";
    static constexpr std::string_view kDuplicates = "Content/Card/Progress/Count";
    static constexpr std::string_view kDuplicatesBar = "Content/Card/Progress/Bar/Fill";
    static constexpr std::string_view kUpgradeButton = "Content/Upgrade";
    static constexpr std::string_view kCostFrame = "Content/Cost";
    static constexpr std::string_view kUpgradeCost = "Content/Cost/Title";
    static constexpr std::string_view kSoftIcon = "Content/Cost/SoftIcon";
    static constexpr std::string_view kStatsPlace = "Content/Stats";
    static constexpr std::string_view kClose = "Content/Close";
    static constexpr std::string_view kStars = "Content/Stars";

    std::vector<Engine::Color> Colors;  // card colour by rareness

    void Setup(const BasePopupInitialisingData& data) override;
    /** Redraws level, counter, cost and bonus lines from the live state. */
    void OnGirlUpdated();
    /** The girl event's listener: another girl's event changes nothing. */
    void UpdateGirlWithId(int girlId);

    /** The bar's target fill (the bar tweens to it). */
    float targetFill() const { return _targetFill; }
    int girlId() const { return _data ? _data->Girl.id : 0; }

private:
    void TweenFill(float fill);
    std::optional<GirlInfoPopupInitialisingData> _data;
    bool _updatedOnce = false;
    float _targetFill = 0;
    Engine::Subscription _girlEvent;
};

namespace GameViewPaths {
inline constexpr const char* kTrendsList = "Popups/TrendsList";
inline constexpr const char* kTrendCard = "Popups/TrendsList/TrendCard";
inline constexpr const char* kTrendStats = "Popups/TrendStats";
inline constexpr const char* kGirlStatRow = "Popups/TrendStats/GirlRow";
inline constexpr const char* kStatsLine = "Popups/TrendStats/StatsLine";
inline constexpr const char* kGirlsList = "Popups/GirlsList";
inline constexpr const char* kGirlInfo = "Popups/GirlInfo";
}  // namespace GameViewPaths

/** Registers the two lists, the statistics and the girl info (kinds TrendsList, TrendStats, GirlsList,
 * GirlInfo) with their cards and rows. */
void RegisterListPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
