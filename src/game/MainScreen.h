/** @file MainScreen.h The root controller's main screen: tab bar, top bar, the late refresh's screens and the
 * openers of the home, girls, trends and photos screens. */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/AdsManager.h"
#include "model/BigInt.h"
#include "model/content/Chat.h"
#include "model/content/ChatSettings.h"
#include "model/content/Chest.h"

namespace Engine {
class Settings;
}
namespace UI {
class SceneButton;
}

namespace Game {

struct GameContext;
class TrendAdapter;

/** Where a shop button opens the shop. */
enum class StoreShortcut { Top, TimeSkips, Martinis, Safes, FreeSafe, HardCurrency };

/** The developer setting that turns the settings button into the developer panel's switch; off by default. */
inline constexpr const char* kDebugMenuSetting = "debug_menu";

/** What the main screen asks of the controller's other collaborators; an empty hook skips its part. */
struct MainScreenServices {
    std::function<void()> updateTrends;
    /** The running adapter of a trend, none for a trend not running or while the adapters are stale. */
    std::function<const TrendAdapter*(int trendId)> findAdapter;
    std::function<void(AdsType type, std::function<void(bool watched)>)> showRewardedAd;
    /** The money-earned popup (kind EarnedMoney2) with its close and double callbacks. */
    std::function<void(const Data::BigInt& earned, std::function<void()> onClose, std::function<void()> onDouble)>
        presentEarnedMoney;
    /** One chat reward granted again (the doubling), without a view to fly from. */
    std::function<void(const Data::ChestReward& reward, uint64_t count)> processChestReward;
    std::function<void(int girlId)> upgradeGirl;
    std::function<void(int trendId)> upgradeTrend;
    std::function<void(const Data::MemorySlotsOffer&, std::function<void(bool)> done)> buyMemorySlots;
    std::function<void(const Data::Photo&)> buyPhoto;
    std::function<void()> startNextSeason;
    std::function<void(bool forced)> save;
};

/**
 * The tab bar's state and the screens it opens. Reads the controller's context at each call (its views by
 * checked references) and changes the game only through the state service and the hooks. Main thread only.
 */
class MainScreen {
public:
    MainScreen(GameContext& context, Engine::Settings* settings, MainScreenServices services);

    MainScreenServices& Services() { return _services; }

    /** Marks `button` as the current tab and applies the five locks. */
    void SelectTabButton(UI::SceneButton* button);
    void OpenHome();
    void OpenGirlsList();
    void OpenTrendsList();
    void OpenPhotosAlbum();
    /** The top bar's three balances in the running mode, then a refresh request. */
    void UpdateBalance();
    /** The three counters alone. */
    void ShowBalances();
    void ChangeFollowersBuyingMode();
    /** The buying mode's text: "+1", or the localised "buy_followers_max_mode". */
    void ShowFollowersBuyingMode();
    /** The late refresh after the trend blocks and offers: chats, balances, quests, header, tabs, badges. */
    void RefreshScreens();
    /** Scrolls the home list so that the trend's block shows; nothing for a trend not running. */
    void ScrollToTrend(int trendId);

    /** The settings button: the settings popup, or the developer panel where the developer setting is on. */
    void OnSettingsButton();
    /** The settings popup; `forceEdit` opens it at the nickname. `onClose` runs on its close button. */
    void OpenSettings(bool forceEdit, std::function<void()> onClose);
    bool DebugMenuEnabled() const;
    void ToggleDebugMenu();
    void IncreaseHardDebug();
    void ClearAllEventsDebug();
    void EndCurrentEventDebug();
    void EndCurrentContractDebug();
    void Minus10HoursToNextEvent();

    /** Chat rewards merged for the home screen: girls and trends stay one entry each; other rewards join the
     * first entry of the same kind and, for chat items, the same id. */
    static std::vector<std::pair<Data::ChestReward, Data::BigInt>> MergeRewardsFromChat(
        const std::vector<std::pair<Data::ChestReward, Data::BigInt>>& rewards);

private:
    void Prologue(int screen);
    void PresentHomePopups();
    void UpdateTabs();
    /** The quest header's end-of-season button: shown exactly while the season's claimed quests reach its goal
     * (never in an event or after the last season), so it also comes back after a restart and goes with the
     * season that ended. */
    void ShowEndSeasonButton();
    void UpdateIndicators();
    std::vector<UI::SceneButton*> Tabs() const;

    GameContext& _context;
    Engine::Settings* _settings;
    MainScreenServices _services;
    std::shared_ptr<bool> _alive;  // advert answers that come after the screen is gone do nothing
};

}  // namespace Game
