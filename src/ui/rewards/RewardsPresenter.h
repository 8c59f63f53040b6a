// Granted rewards flying from where they were won to the counter or tab they add to.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/content/Enums.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Templates.h"
#include "ui/cards/ChatItemCards.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/Ref.h"
#include "ui/pool/IObjectsPull.h"

namespace Data {
class DataManager;
}
namespace Managers {
class StateManager;
}

namespace UI {

/// A flying hard-currency icon: the picture is in its template.
class HardRewardImage : public View {};

/// A flying money icon: its icon shows the default picture, or the running event's currency.
class MoneyRewardImage : public View {
public:
    static constexpr std::string_view kIcon = "Icon";
    const Engine::Sprite* defaultSprite = nullptr;
};

/// A flying soft-currency icon with an optional counter.
class MartiniRewardImage : public View {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kCounter = "Counter";
    static constexpr std::string_view kCounterTitle = "Counter/Count";
    const Engine::Sprite* defaultSprite = nullptr;
    /// Hides the counter below 2, else shows the count in the short number form.
    void SetCount(int count);
};

/// The one presenter of flying rewards on the main screen: a pool of flying items, each flown along a curve
/// to its target, which pulses when the item arrives. Currency, girl and trend flights asked for close
/// together start one stagger apart; chat-item and energy flights queue one stagger after another.
class RewardsPresenter : public IObjectsPull {
public:
    static constexpr float kStartOffset = 250;  // design units left of the source where a flight sets off
    static constexpr int kPathResolution = 15;
    static constexpr int kPreparedPerKind = 2;
    static constexpr int kLayerOrder = 100;
    static constexpr int kQueuedLayerOrder = 14;

    // Targets on the main screen; the gifts place may be absent.
    Ref<Engine::Node> MoneyPosition, HardPosition, MartiniPosition, GirlsPosition, TrendsPosition, ChatPosition,
        GiftsPosition;

    float animationDuration = 1;
    float rewardsDelay = 0.5f;

    void Setup(const Data::DataManager* dataManager) { _dataManager = dataManager; }
    /// Prepares two hidden items of each kind but energy, each on its own canvas.
    void Populate();
    /// Repaints the pooled money and soft-currency icons for the running mode.
    void UpdateState(Managers::StateManager& stateManager);

    void ShowReward(const Engine::RectTransform& from, Data::CurrencyType type, Engine::Node* to = nullptr);
    void ShowGirlReward(const Engine::RectTransform& from, int girlId, int count);
    void ShowTrendReward(const Engine::RectTransform& from, int trendId, int count);
    void ShowChatItemReward(const Engine::RectTransform& from, int chatItemId, int count);
    void ShowChatEnergyReward(const Engine::RectTransform& from);

    /// Flights of chat items and energy under way (tests, benchmarks).
    int processingItems() const { return _processingItems; }

private:
    enum class Queue { Staggered, Chat };
    void Fly(View& item, const Engine::RectTransform& from, Engine::Node* target, Queue queue);

    const Data::DataManager* _dataManager = nullptr;
    bool _hasStarted = false;  // a staggered flight has started: a start at time 0 still counts
    double _lastRewardTime = 0;
    int _processingItems = 0;
};

namespace RewardPaths {
inline constexpr const char* kHard = "Rewards/Hard";
inline constexpr const char* kMartini = "Rewards/Martini";
inline constexpr const char* kMoney = "Rewards/Money";
inline constexpr const char* kPresenter = "Rewards/Presenter";
}  // namespace RewardPaths

/// Registers the flying item templates and the presenter.
void RegisterFlyingRewards(Engine::TemplateRegistry& templates);

}  // namespace UI
