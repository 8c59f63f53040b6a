/** @file ChatItemViews.h The requirement views of item answers, and the popups about chat rewards and photos.
 */
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/BigInt.h"
#include "model/content/Chat.h"
#include "model/content/ChatSettings.h"
#include "model/content/Chest.h"
#include "model/state/MessengerState.h"
#include "ui/kit/View.h"
#include "ui/popups/BasePopupView.h"
#include "ui/widgets/SceneButton.h"

namespace Data {
class DataManager;
struct MessengerState;
}  // namespace Data
namespace Managers {
class StateManager;
}
namespace Engine {
class Image;
}

namespace UI {

class Label;

/** Owned against needed as a bar fill: more than 1 when more are owned; a need of 0 or less shows full. */
float ItemProgress(int owned, int needed);

/** One requirement of an item answer: the item, owned against needed. */
class ItemView : public View {
public:
    static constexpr std::string_view kItemImage = "ItemImage";
    static constexpr std::string_view kProgressTitle = "ProgressTitle";
    static constexpr std::string_view kProgressBar = "ProgressBar/Fill";

    void Setup(const Data::ChatItem& item, const Data::ItemRequirement& itemRequirement,
               const Data::MessengerState& messengerState);
    Label& ProgressTitle() const;
    Engine::Image& ProgressBar() const;
    /** The fill as set, before the bar clamps it for drawing. */
    float progress() const { return _progress; }

private:
    float _progress = 0;
};

/** An item's icon with a number. */
class ItemViewMini : public View {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kNumberOfItemsTitle = "NumberOfItemsTitle";

    void Setup(const Data::ChatItem& item, int numberOfItems);
    Label& NumberOfItemsTitle() const;
};

class DoubleChatRewardsPopupInitialisingData : public BasePopupInitialisingData {
public:
    DoubleChatRewardsPopupInitialisingData(std::function<void()> onCollect, std::function<void()> onDouble)
        : OnCollect(std::move(onCollect)), OnDouble(std::move(onDouble)) {}
    std::function<void()> OnCollect;
    std::function<void()> OnDouble;
};

/** A chest won in a chat of the old system: take it, or watch an advert for it twice. */
class DoubleChatRewardsPopup : public BasePopupView {
public:
    static constexpr std::string_view kCollect = "Content/Collect";
    static constexpr std::string_view kDouble = "Content/Double";

    void Setup(const BasePopupInitialisingData& data) override;
    SceneButton& collectButton() const { return Get<SceneButton>(kCollect); }
    SceneButton& doubleButton() const { return Get<SceneButton>(kDouble); }
};

class SensitiveContentPopupInitialisingData : public BasePopupInitialisingData {
public:
    SensitiveContentPopupInitialisingData(std::function<void()> accept, std::function<void()> close)
        : onClose(std::move(close)), onAccept(std::move(accept)) {}
    std::function<void()> onClose;
    std::function<void()> onAccept;
};

/** The notice before the first photo is shown. */
class SensitiveContentPopup : public BasePopupView {
public:
    static constexpr std::string_view kAccept = "Content/Accept";
    static constexpr std::string_view kClose = "Content/Close";

    void Setup(const BasePopupInitialisingData& data) override;
    SceneButton& acceptButton() const { return Get<SceneButton>(kAccept); }
    SceneButton& closeButton() const { return Get<SceneButton>(kClose); }
};

class ItemsListPopupInitialisingData : public BasePopupInitialisingData {
public:
    ItemsListPopupInitialisingData(const Data::MessengerState& messengerState, std::vector<Data::ChatItem> allChatItems,
                                   std::function<void()> onClose);
    std::vector<Data::ItemState> Equipment;  // the inventory when the list was asked for
    std::vector<Data::ChatItem> AllChatItems;
    std::function<void()> OnClose;
};

/** The player's chat items, one card each in inventory order (those at 0 too). */
class ItemsListPopup : public BasePopupView {
public:
    static constexpr std::string_view kLayout = "Content/List/Viewport/Content";
    static constexpr std::string_view kCloseButton = "Content/CloseButton";

    void Setup(const BasePopupInitialisingData& data) override;
    SceneButton& CloseButton() const { return Get<SceneButton>(kCloseButton); }
    size_t cardCount() const { return usedCount(); }
};

class RewardsFromChatPopupData : public BasePopupInitialisingData {
public:
    RewardsFromChatPopupData(std::vector<std::pair<Data::ChestReward, Data::BigInt>> rewards,
                             const Data::DataManager& dataManager, std::function<void()> onClose,
                             std::function<void()> onDouble)
        : Rewards(std::move(rewards)), DataManager(&dataManager), OnClose(std::move(onClose)),
          OnDouble(std::move(onDouble)) {}
    std::vector<std::pair<Data::ChestReward, Data::BigInt>> Rewards;
    const Data::DataManager* DataManager;
    std::function<void()> OnClose;
    std::function<void()> OnDouble;
};

/** The rewards collected from chat chests since the last visit (new chat system), with a doubling. */
class RewardsFromChatPopup : public BasePopupView {
public:
    static constexpr std::string_view kRewardsContainer = "Content/Rewards";
    static constexpr std::string_view kCloseButton = "Content/CloseButton";
    static constexpr std::string_view kDoubleButton = "Content/DoubleButton";

    void Setup(const BasePopupInitialisingData& data) override;
    SceneButton& closeButton() const { return Get<SceneButton>(kCloseButton); }
    SceneButton& doubleButton() const { return Get<SceneButton>(kDoubleButton); }
    /** The cards shown, in order. */
    std::vector<Engine::Node*> Cards() const;
};

class BuyPhotoSlotsPopupInitialisingData : public BasePopupInitialisingData {
public:
    BuyPhotoSlotsPopupInitialisingData(Data::ChatSettings chatSettings, Managers::StateManager& stateManager,
                                       std::function<void(const Data::MemorySlotsOffer&)> onByEnergy,
                                       std::function<void()> onClose)
        : ChatSettings(std::move(chatSettings)), StateManager(&stateManager), OnByEnergy(std::move(onByEnergy)),
          OnClose(std::move(onClose)) {}
    Data::ChatSettings ChatSettings;
    Managers::StateManager* StateManager;
    std::function<void(const Data::MemorySlotsOffer&)> OnByEnergy;
    std::function<void()> OnClose;
};

/** The album's memory-slot packs, one card each in content order. The caller pays and closes. */
class BuyPhotoSlotsPopup : public BasePopupView {
public:
    static constexpr std::string_view kLayout = "Content/Layout";
    static constexpr std::string_view kCloseButton = "Content/CloseButton";

    void Setup(const BasePopupInitialisingData& data) override;
    SceneButton& CloseButton() const { return Get<SceneButton>(kCloseButton); }
    std::vector<Engine::Node*> Cards() const;
};

}  // namespace UI
