/** @file OpenSafePopup.h The safe-opening popup: its own draw of the safe's rewards, granted at once, then the
 * door, the cards flying out into rows of four, and the claim. */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "backend/NetworkAPI.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chat.h"
#include "model/conditions/Condition.h"
#include "model/content/Chest.h"
#include "model/content/Season.h"
#include "model/content/StoreSettings.h"
#include "model/state/GameState.h"
#include "platform/scene/Templates.h"
#include "ui/kit/Ref.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PrefabsManager.h"

namespace Data {
class DataManager;
}
namespace Engine {
class SkeletonGraphic;
class RectTransform;
}  // namespace Engine
namespace Managers {
class StateManager;
}

namespace UI {

class SceneButton;

/** Grants one drawn reward `count` times over (the controller's per-reward processor). */
using SafeRewardProcessor =
    std::function<void(const Data::ChestReward& reward, uint64_t count, const Network::GachaMeta& meta,
                       Engine::Node* showRewardsFrom)>;

/** The safe to open and what the popup draws, grants and reveals with. The game state is read during Setup
 * only. */
class OpenSafePopupInitialisingData : public BasePopupInitialisingData {
public:
    OpenSafePopupInitialisingData(Data::Chest chest, Data::StoreSettings storeSettings, Data::Season currentSeason,
                                  std::vector<Data::Chest> allChests, const std::vector<Data::BaseTrend>& allTrends,
                                  const std::vector<Data::BaseGirl>& allGirls,
                                  std::vector<Data::Condition> allConditions,
                                  std::vector<Data::ChatItem> allChatItems, const Data::GameState* state,
                                  const Data::DataManager* dataManager, Managers::StateManager* stateManager,
                                  const Engine::Sprite* backgroundSprite, SafeRewardProcessor processReward,
                                  Network::GachaMeta meta, std::function<void()> onSafeOpened);

    Data::Chest Chest;
    Data::StoreSettings StoreSettings;  // kept for the popup's callers
    Data::Season CurrentSeason;         // kept for the popup's callers
    std::vector<Data::Chest> AllChests;
    std::vector<Data::BaseTrend> AllTrends;  // every trend, the events' included (names unchanged)
    std::vector<Data::BaseGirl> AllGirls;    // every girl, the events' included (names unchanged)
    std::vector<Data::Condition> AllConditions;
    std::vector<Data::ChatItem> AllChatItems;
    const Data::GameState* State = nullptr;
    Network::GachaMeta Meta;
    const Engine::Sprite* BackgroundSprite = nullptr;
    const Data::DataManager* DataManager = nullptr;
    Managers::StateManager* StateManager = nullptr;
    std::function<void()> OnSafeOpened;
    SafeRewardProcessor ProcessReward;
};

/**
 * The safe-opening popup. Setup draws the rewards and grants each at once, so a popup closed early has paid
 * out; the taps and the door's animation completions then advance the opening: the door's loop, its second
 * animation, then the cards one after another (0.2 s apart), then the claim button.
 */
class OpenSafePopup : public BasePopupView {
public:
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kSafes = "Content/Safes";  // one door per safe type, named by its value
    static constexpr std::string_view kDoorButton = "Content/DoorButton";
    static constexpr std::string_view kClaim = "Content/Claim";
    static constexpr std::string_view kCardsBg = "Content/Safes/CardsBg";
    static constexpr std::string_view kAnimationStart = "Content/AnimationStart";
    static constexpr std::string_view kAnimationEnd = "Content/AnimationEnd";
    static constexpr std::string_view kFirstCardPosition = "Content/FirstCardPosition";
    static constexpr std::string_view kLastCardPosition = "Content/LastCardPosition";
    static constexpr std::string_view kCards = "Content/Cards";  // parent of the card backs and the cards
    static constexpr int kOffset = 4;        // the opening's step at which the first card shows
    static constexpr int kMaxCardsCount = 4;  // cards per row
    static constexpr float kCardScale = 0.7f;
    static constexpr float kRowHeight = 370;
    static constexpr float kCardsBgBase = 300;

    /** Vertical offset of the card stack per safe type. */
    std::vector<int> cardsOffsets = {0, 0, 0, 0};

    /** A revealed card: its drawn count, its object (id and kind) and its view. */
    struct StillCard {
        int count = 0;
        int objectId = 0;
        Data::ObjectType objectType = Data::ObjectType::Girl;
        Ref<Engine::Node> view;
    };

    void Setup(const BasePopupInitialisingData& data) override;
    /** The door button's action; the door's completions and the reveal run it again. */
    void OnButtonClick();
    /** Plays "reward", makes the claim button non-interactable and runs OnSafeOpened. */
    void ClaimReward();
    /** Shows every card back and the door (kept for the templates; the opening does not call it). */
    void ApperDoor();

    const std::vector<Data::ChestReward>& rewardsToProcess() const { return _rewardsToProcess; }
    const std::vector<StillCard>& stillCards() const { return _stillCards; }
    std::vector<Engine::Node*> animatedCards() const;
    int buttonsTapped() const { return _buttonsTapped; }
    Data::ChestType type() const { return _type; }
    SceneButton* ClaimButton() const;
    SceneButton* doorButton() const;
    /** The door of the safe's type. */
    Engine::SkeletonGraphic* door() const;

    /** The animations of each safe type's door: the opening loop, then the second one. */
    static const std::map<Data::ChestType, std::vector<std::string>>& animations();

protected:
    void Awake() override;

private:
    StillCard RewardCardFromReward(Data::ChestReward& reward, Engine::Node& animatedCard);
    void OnDoorComplete();
    void RevealCard(size_t index);
    void PlaySound(const char* name);

    OpenSafePopupInitialisingData* _data = nullptr;  // owned below
    std::unique_ptr<OpenSafePopupInitialisingData> _record;
    std::vector<Ref<Engine::Node>> _animatedCards;
    std::vector<StillCard> _stillCards;
    std::vector<Data::ChestReward> _rewardsToProcess;
    int _buttonsTapped = 0;
    Data::ChestType _type = Data::ChestType::bronseSafe;
    bool _once = false;
    Engine::Subscription _doorComplete;
};

namespace StorePaths {
inline constexpr const char* kOpenSafe = "Popups/OpenSafe";
inline constexpr const char* kSafeCardBack = "Safes/CardBack";
}  // namespace StorePaths

/** Registers the safe-opening popup (kind OpenSafe) and its card back. */
void RegisterSafeViews(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
