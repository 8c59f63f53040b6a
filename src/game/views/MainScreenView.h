/** @file MainScreenView.h The main screen: top bar with the balances, the home screen's trend list, the windows
 * of the tabs, the tab bar with its badges, and the developer panel. */
#pragma once

#include <string_view>

#include "platform/scene/Texture.h"
#include "ui/kit/View.h"

namespace Engine {
class Node;
}

namespace UI {

/**
 * The scene part of the main screen. It only holds the layout: the root controller binds its buttons and
 * writes its texts (the screen's state lives in the controller and the state service). Children are named by
 * the path constants below, relative to the view's node.
 */
class MainScreenView : public View {
public:
    static constexpr std::string_view kTopBar = "TopBar";
    static constexpr std::string_view kDollarsIcon = "TopBar/Dollars/Icon";
    static constexpr std::string_view kDollarsCount = "TopBar/Dollars/Count";
    static constexpr std::string_view kAddDollars = "TopBar/Dollars/Add";
    static constexpr std::string_view kMartinisIcon = "TopBar/Martinis/Icon";
    static constexpr std::string_view kMartinisCount = "TopBar/Martinis/Count";
    static constexpr std::string_view kAddMartinis = "TopBar/Martinis/Add";
    static constexpr std::string_view kHardsIcon = "TopBar/Hards/Icon";
    static constexpr std::string_view kHardsCount = "TopBar/Hards/Count";
    static constexpr std::string_view kAddHards = "TopBar/Hards/Add";
    static constexpr std::string_view kBuyingMode = "Home/BuyingMode";
    static constexpr std::string_view kBuyingModeText = "Home/BuyingMode/Label";
    static constexpr std::string_view kSwitchModes = "Home/SwitchModes";  // the event button, hidden at start
    static constexpr std::string_view kSettings = "TopBar/Settings";
    static constexpr std::string_view kGatcha = "TopBar/Gatcha";
    static constexpr std::string_view kSale = "TopBar/Sale";
    static constexpr std::string_view kSaleTitle = "TopBar/Sale/Title";
    static constexpr std::string_view kSaleTimer = "TopBar/Sale/Timer";
    static constexpr std::string_view kUserId = "TopBar/UserId";

    static constexpr std::string_view kHome = "Home";
    static constexpr std::string_view kTrendList = "Home/Trends";
    static constexpr std::string_view kComingSoon = "Home/ComingSoon";
    static constexpr std::string_view kEndSeason = "Home/EndSeason";
    static constexpr std::string_view kOffersBar = "Home/OffersBar";

    static constexpr std::string_view kWindows = "Windows";
    static constexpr std::string_view kNotifications = "Notifications";
    static constexpr std::string_view kRewards = "Rewards";

    static constexpr std::string_view kTabBar = "TabBar";
    static constexpr std::string_view kShopTab = "TabBar/Shop";
    static constexpr std::string_view kTrendsTab = "TabBar/Trends";
    static constexpr std::string_view kGirlsTab = "TabBar/Girls";
    static constexpr std::string_view kHomeTab = "TabBar/Home";
    static constexpr std::string_view kChatTab = "TabBar/Chat";
    static constexpr std::string_view kPhotosTab = "TabBar/Photos";
    static constexpr std::string_view kRatingTab = "TabBar/Rating";
    static constexpr std::string_view kGirlsIndicator = "TabBar/Girls/Indicator";
    static constexpr std::string_view kTrendsIndicator = "TabBar/Trends/Indicator";
    static constexpr std::string_view kChatIndicator = "TabBar/Chat/Indicator";

    static constexpr std::string_view kDebugMenu = "DebugMenu";
    static constexpr std::string_view kDebugDoubleHard = "DebugMenu/Panel/DoubleHard";
    static constexpr std::string_view kDebugClearEvents = "DebugMenu/Panel/ClearEvents";
    static constexpr std::string_view kDebugEndEvent = "DebugMenu/Panel/EndEvent";
    static constexpr std::string_view kDebugNextSeason = "DebugMenu/Panel/NextSeason";
    static constexpr std::string_view kDebugMinus10Hours = "DebugMenu/Panel/Minus10Hours";
    static constexpr std::string_view kDebugSettings = "DebugMenu/Panel/Settings";

    // The tab windows leave 160 above and 230 below them: under the top bar, over the tab bar.
    static constexpr float kTopBarHeight = 160;
    static constexpr float kModeStripHeight = 90;
    static constexpr float kTabBarHeight = 160;
    static constexpr int kTopBarOrder = 10;  // the top bar's own canvas; raised while rewards fly over the chat

    // The tabs' pictures: their normal look, and the disabled look of the current tab and of a locked one.
    const Engine::Sprite* tabSprite = nullptr;
    const Engine::Sprite* lockedSprite = nullptr;
    const Engine::Sprite* unlockedSprite = nullptr;

    /// Builds the screen on `parent` (which it fills) and its children. The developer panel is built hidden.
    static MainScreenView& Build(Engine::Node& parent);
};

}  // namespace UI
