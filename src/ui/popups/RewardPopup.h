// The popup that shows one won reward as one card and hands the claim back to the caller.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "model/BigInt.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chat.h"
#include "model/content/Chest.h"
#include "model/content/Reward.h"
#include "model/state/GameState.h"
#include "platform/scene/Templates.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PrefabsManager.h"
#include "ui/widgets/SceneButton.h"

namespace Data {
class DataManager;
}
namespace Managers {
class StateManager;
}

namespace UI {

/// The reward of one of three shapes, how many were won, and the content the rewarded object is found in.
/// The game state is read only while the popup is set up; the cards then follow the state service.
class RewardPopupInitialisingData : public BasePopupInitialisingData {
public:
    RewardPopupInitialisingData(Data::Reward reward, Data::BigInt count, std::function<void()> onClaim,
                                std::vector<Data::BaseGirl> allGirls, std::vector<Data::BaseTrend> allTrends,
                                std::vector<Data::ChatItem> allChatItems, const Data::GameState* commonState,
                                const Data::DataManager* dataManager, Managers::StateManager* stateManager);
    RewardPopupInitialisingData(Data::ChestReward chestReward, Data::BigInt count, std::function<void()> onClaim,
                                std::vector<Data::BaseGirl> allGirls, std::vector<Data::BaseTrend> allTrends,
                                std::vector<Data::ChatItem> allChatItems, const Data::GameState* commonState,
                                const Data::DataManager* dataManager, Managers::StateManager* stateManager);
    RewardPopupInitialisingData(Data::OfferReward offerReward, Data::BigInt count, std::function<void()> onClaim,
                                std::vector<Data::BaseGirl> allGirls, std::vector<Data::BaseTrend> allTrends,
                                std::vector<Data::ChatItem> allChatItems, const Data::GameState* commonState,
                                const Data::DataManager* dataManager, Managers::StateManager* stateManager);

    std::optional<Data::Reward> reward;
    std::optional<Data::ChestReward> chestReward;
    std::optional<Data::OfferReward> offerReward;
    Data::BigInt count;
    std::function<void()> OnClaim;
    std::vector<Data::BaseGirl> allGirls;
    std::vector<Data::BaseTrend> allTrends;
    std::vector<Data::ChatItem> allChatItems;
    const Data::GameState* commonState = nullptr;  // read during Setup only
    const Data::DataManager* DataManager = nullptr;
    Managers::StateManager* StateManager = nullptr;

    /// The rewarded object's kind and id; Dollars and 0 for a record of no shape.
    Data::ObjectType objectType() const;
    int objectId() const;
};

/// The reward popup. Its card is created under "Content/RewardPlace"; the event template adds the stars and
/// the turning lights, and holds the claim button back for a second.
class RewardPopup : public BasePopupView {
public:
    static constexpr std::string_view kRewardPlace = "Content/RewardPlace";
    static constexpr std::string_view kClaim = "Content/Claim";
    static constexpr std::string_view kClose = "Content/Close";
    static constexpr std::string_view kNewGirl = "Content/NewGirl";
    static constexpr std::string_view kStars = "Content/Stars";
    static constexpr std::string_view kLights = "Content/Lights";
    static constexpr float kLightsTurnSeconds = 14;
    static constexpr float kClaimDelaySeconds = 1;

    bool eventMode = false;  // the event look, set by the template

    SceneButton* ClaimButton() const { return Find<SceneButton>(kClaim); }
    SceneButton* closeButton() const { return Find<SceneButton>(kClose); }
    /// The card created by Setup, or nullptr when the kind shows none.
    Engine::Node* card() const;

    void Setup(const BasePopupInitialisingData& data) override;

private:
    void CreateCard(const RewardPopupInitialisingData& record);
    void PlayEventLook();
};

namespace RewardPopupPaths {
inline constexpr const char* kReward = "Popups/Reward";
inline constexpr const char* kEventReward = "Popups/EventReward";
}  // namespace RewardPopupPaths

/// Registers the reward card templates and the two reward popups, bound to Reward and EventReward.
void RegisterRewardPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
