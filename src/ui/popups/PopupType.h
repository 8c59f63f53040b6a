// The popup kinds and their stored values.
#pragma once

#include <cstdint>
#include <string>

namespace UI {

/// Every popup kind, stored as a 32-bit integer; the values never change.
enum class PopupType : int32_t {
    GirlsList = 0,
    TrendsList = 1,
    StartTrend = 2,
    AutomateTrend = 3,
    GirlInfo = 4,
    TrendStats = 5,
    EarnedMoney = 6,
    Reward = 7,
    Shop = 8,
    BuyCardOffer = 9,
    OpenSafe = 10,
    SkipTime = 11,
    BuySpecialOffer = 12,
    Messenger = 13,
    BuyEnergy = 14,
    ChatItemsList = 15,
    BuyMissingChatItems = 16,
    PhotoGallery = 17,
    PhotosAlbum = 18,
    BuyMemorySlots = 19,
    UpgradeTrend = 20,
    BuyMissingObjects = 21,
    TutorialMessage = 22,
    TutorialHighlight = 23,
    TutorialQuestsHighlight = 24,
    RatePopup = 25,
    GirlOffer = 26,
    BuyHards = 27,
    DownloadData = 28,
    DoubleChatRewards = 29,
    SpeedupTrend = 30,
    AdvOffer = 31,
    PhotosAlbum2 = 32,
    SensitiveContent = 33,
    PhotosAlbum3 = 34,
    Settings = 35,
    TrendOffer = 36,
    Waiting = 37,
    Rating = 38,
    Event = 39,
    CloseEvent = 40,
    BuyBooster = 41,
    BuyChainOffer = 42,
    EventReward = 43,
    UpdateApp = 44,
    GetEnergy = 45,
    ContinueConversation = 46,
    EarnedMoney2 = 47,
    RewardsFromChat = 48,
    AcceptGDPR = 49,
};

/// Number of kinds: values run from 0 to kPopupTypeCount - 1.
inline constexpr int kPopupTypeCount = 50;

/// The kind's name as written above ("Reward"); "PopupType(<n>)" for a value outside the list.
std::string PopupTypeName(PopupType type);

}  // namespace UI
