// Names of the popup kinds, for log lines.
#include "ui/popups/PopupType.h"

#include <array>
#include <string>
#include <string_view>

namespace UI {

// Uses the kind's stored value as an index into a table of names, so Reward, stored as 7, gives
// the eighth entry.
std::string PopupTypeName(PopupType type) {
    // The order must match the enum values. A new kind needs its name at the same index and a
    // higher kPopupTypeCount: a surplus name doesn't compile, but a missing one would leave an
    // empty string.
    static constexpr std::array<std::string_view, kPopupTypeCount> kNames{
        "GirlsList",       "TrendsList",        "StartTrend",          "AutomateTrend",
        "GirlInfo",        "TrendStats",        "EarnedMoney",         "Reward",
        "Shop",            "BuyCardOffer",      "OpenSafe",            "SkipTime",
        "BuySpecialOffer", "Messenger",         "BuyEnergy",           "ChatItemsList",
        "BuyMissingChatItems", "PhotoGallery",  "PhotosAlbum",         "BuyMemorySlots",
        "UpgradeTrend",    "BuyMissingObjects", "TutorialMessage",     "TutorialHighlight",
        "TutorialQuestsHighlight", "RatePopup", "GirlOffer",           "BuyHards",
        "DownloadData",    "DoubleChatRewards", "SpeedupTrend",        "AdvOffer",
        "PhotosAlbum2",    "SensitiveContent",  "PhotosAlbum3",        "Settings",
        "TrendOffer",      "Waiting",           "Rating",              "Event",
        "CloseEvent",      "BuyBooster",        "BuyChainOffer",       "EventReward",
        "UpdateApp",       "GetEnergy",         "ContinueConversation", "EarnedMoney2",
        "RewardsFromChat", "AcceptGDPR",
    };
    const auto index = static_cast<int32_t>(type);
    // The range check comes before the lookup because an enum can hold a value outside its list;
    // 50 gives "PopupType(50)".
    if (index >= 0 && index < kPopupTypeCount) return std::string(kNames[size_t(index)]);
    return "PopupType(" + std::to_string(index) + ")";
}

}  // namespace UI
