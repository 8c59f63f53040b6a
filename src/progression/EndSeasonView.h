/** @file EndSeasonView.h The season's end: the end-of-season safe drawn, its cards granted and revealed. */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/content/Chest.h"
#include "model/content/Season.h"
#include "platform/core/Event.h"
#include "platform/scene/Templates.h"
#include "ui/kit/Ref.h"
#include "ui/kit/View.h"

namespace Data {
class DataManager;
struct GameState;
}  // namespace Data
namespace Engine {
class SkeletonGraphic;
struct TrackEntry;
}  // namespace Engine
namespace Managers {
class StateManager;
}

namespace Managers {

/**
 * The rewards of an end-of-season safe: for each group whose condition holds, MaxRewardsCount weighted picks
 * (the candidates shuffled by `shuffle` before each) among its rewards whose condition holds; a Rare
 * any-existing girl reward is dropped while the player has no Rare girl with a level. Picked currencies
 * merge into the first pick of the same currency (their ranges add up); the content is never changed.
 */
std::vector<Data::ChestReward> DrawEndSeasonRewards(const Data::Chest& chest, const Data::GameState& state,
                                                    const Data::DataManager& dataManager,
                                                    const std::function<void(std::vector<Data::ChestReward>&)>& shuffle);

}  // namespace Managers

namespace UI {

/**
 * The full-screen end of a season. EndSeason draws the rewards, builds one card per reward (granting each as
 * it is built, so a restart mid-reveal keeps them) and arms the reveal: a tap shows the safe, a second opens
 * it, then every card is dealt in rows of four and the claim button appears (also when no card could be
 * built). The claim fades out, cleans up and runs the safe-opened callback.
 */
class EndSeasonView final : public View {
public:
    static constexpr std::string_view kGirlView = "Girl";
    static constexpr std::string_view kMessageText = "Message";
    static constexpr std::string_view kMainButton = "MainButton";
    static constexpr std::string_view kClaimButton = "Claim";
    static constexpr std::string_view kAnimationStart = "AnimationStart";
    static constexpr std::string_view kAnimationEnd = "SafeStage/AnimationEnd";
    static constexpr std::string_view kFirstCardPosition = "SafeStage/FirstCardPosition";
    static constexpr std::string_view kLastCardPosition = "SafeStage/LastCardPosition";
    static constexpr std::string_view kTransitionFade = "TransitionFade";
    static constexpr std::string_view kSafeStage = "SafeStage";
    static constexpr std::string_view kSafe = "SafeStage/Safe";
    static constexpr std::string_view kCardsBg = "SafeStage/CardsBg";
    static constexpr const char* kTemplate = "Screens/EndSeason";
    static constexpr const char* kCardBackTemplate = "Screens/EndSeasonCardBack";
    static constexpr int _offset = 5;         // the reveal step at which the first card is dealt
    static constexpr int _maxCardsCount = 4;  // cards per row
    static constexpr float kClaimBottom = 320;  // design units from the bottom edge to the claim button

    using ProcessReward = std::function<void(const Data::ChestReward& reward, uint64_t count)>;

    /** Plays a named sound effect; none: silent. */
    std::function<void(const std::string& name)> playSound;

    void EndSeason(const Data::Season& season, const Data::DataManager& dataManager,
                   Managers::StateManager& stateManager, std::function<void()> onSafeOpened,
                   ProcessReward processReward);
    /** The tap target's and the safe's steps of the reveal. */
    void OnButtonClick();
    void AnimationComplete();
    /** The claim button: fade, clean up, then the safe-opened callback. */
    void ClaimReward();

    /** The cards built, in reveal order (after merging). */
    struct StillCard {
        Data::ObjectType type;
        int count;
        int objectId;
        Ref<Engine::Node> card;
    };
    const std::vector<StillCard>& stillCards() const { return _stillCards; }
    const std::vector<Data::ChestReward>& rewardsToProcess() const { return _rewardsToProcess; }
    int buttonsTapped() const { return _buttonsTapped; }

    static void Register(Engine::TemplateRegistry& templates);

private:
    /** Builds the card of one reward and grants it; none for a kind without a card or a pick without a
     * candidate. */
    std::optional<StillCard> RewardCardFromReward(Data::ChestReward reward, Engine::Node& cardBack);
    void DealCard(int index);
    void CardShown(int index);
    Engine::SkeletonGraphic* Safe() const;

    const Data::DataManager* _dataManager = nullptr;  // content; outlives the view
    Managers::StateManager* _stateManager = nullptr;
    std::function<void()> _onSafeOpened;
    ProcessReward _processReward;
    std::vector<Ref<Engine::Node>> _animatedCards;
    std::vector<StillCard> _stillCards;
    std::vector<std::string> _animations{"animation2", "animation"};
    std::vector<Data::ChestReward> _rewardsToProcess;
    bool once = false;
    bool doorTikked = false;
    int _buttonsTapped = 0;
    Engine::Subscription _safeComplete;
};

}  // namespace UI
