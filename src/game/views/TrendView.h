/** @file TrendView.h The block of one trend on the home screen: ownership and start, the girl, income with its
 * progress, followers with their milestone progress, and the buttons of the trend actions. */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/BigInt.h"
#include "model/content/Enums.h"
#include "platform/scene/Math.h"
#include "platform/scene/Skeleton.h"
#include "platform/scene/Tween.h"
#include "ui/kit/Ref.h"
#include "ui/pool/IObjectsPull.h"

namespace Data {
struct GameState;
}
namespace Managers {
class StateManager;
}
namespace Engine {
class Image;
class TemplateRegistry;
struct Sprite;
}  // namespace Engine
namespace Services {
class ViewFactories;
}
namespace Game {
class TrendAdapter;
}

namespace UI {

class GirlView;
class Label;
class SceneButton;

/** The layout variant of a trend block's template: how follower progress is drawn and the collect button
 * behaves. */
enum class TrendViewType { One = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6 };

/**
 * One trend block. A view only: it reads its adapter and the state service when it redraws and answers every
 * button through the callbacks the controller bound. The adapter is the one the controller built with this
 * block and is destroyed with it (both are rebuilt together at every season start, resumption or event
 * switch). Main thread only.
 */
class TrendView final : public IObjectsPull {
public:
    using DollarList = std::vector<Ref<Engine::SkeletonGraphic>>;
    using CollectCallback = std::function<void(const DollarList& dollars, int animationIndex)>;

    // Children (paths from the block's root). Optional ones may be absent from a layout.
    static constexpr std::string_view kMainInfoBlock = "MainInfoBlock";
    static constexpr std::string_view kTitleText = "MainInfoBlock/TitleText";
    static constexpr std::string_view kIncomeProgress = "MainInfoBlock/IncomeBar/IncomeProgress";
    static constexpr std::string_view kIncomeText = "MainInfoBlock/IncomeText";
    static constexpr std::string_view kIncomeTimeTitle = "MainInfoBlock/IncomeTimeTitle";  // optional
    static constexpr std::string_view kTrendIcon = "MainInfoBlock/TrendIcon";              // optional
    static constexpr std::string_view kFastIncomeIndicator = "MainInfoBlock/IncomeBar/FastIncomeIndicator";
    static constexpr std::string_view kCollectMoneyButton = "CollectMoneyButton";
    static constexpr std::string_view kCollectMoneyTitle = "CollectMoneyButton/Label";  // optional
    static constexpr std::string_view kMoneyAnimationStartPosition = "CollectMoneyButton/MoneyStart";
    static constexpr std::string_view kFollowersInfoBlock = "FollowersInfoBlock";  // optional
    static constexpr std::string_view kBuyFollowerButton = "FollowersInfoBlock/BuyFollowerButton";
    static constexpr std::string_view kBuyFollowerButtonText = "FollowersInfoBlock/BuyFollowerButton/Label";
    static constexpr std::string_view kFollowerCostText = "FollowersInfoBlock/PriceArea/FollowerCostText";
    static constexpr std::string_view kBuyFollowersForAds = "FollowersInfoBlock/BuyFollowersForAds";
    static constexpr std::string_view kFollowersCountText = "FollowersInfoBlock/FollowersCountText";
    static constexpr std::string_view kFollowersProgressBlock = "FollowersProgressBlock";  // optional
    static constexpr std::string_view kFollowersCountProgress = "FollowersProgressBlock/FollowersCountProgress";
    static constexpr std::string_view kFollowersCountProgressPotential =
        "FollowersProgressBlock/FollowersCountProgressPotential";  // optional
    static constexpr std::string_view kFollowersIndicator = "FollowersProgressBlock/FollowersIndicator";
    static constexpr std::string_view kFollowersMultiplierIndicatorGroup = "MultiplierBadge";  // optional
    static constexpr std::string_view kFollowersMultiplierIndicatorTitle = "MultiplierBadge/Title";
    static constexpr std::string_view kStartTrendBlock = "StartTrendBlock";
    static constexpr std::string_view kStartTrendButton = "StartTrendBlock/StartTrendButton";
    static constexpr std::string_view kStartTrendCostTitle = "StartTrendBlock/PriceContainer/StartTrendCostTitle";
    static constexpr std::string_view kPriceContainer = "StartTrendBlock/PriceContainer";
    static constexpr std::string_view kBuyGirlButton = "StartTrendBlock/BuyGirlButton";
    static constexpr std::string_view kNotActivatedDescriptionTitle = "StartTrendBlock/NotActivatedDescriptionTitle";
    static constexpr std::string_view kGirlBackground = "StartTrendBlock/GirlBackground";
    static constexpr std::string_view kGirlImage = "StartTrendBlock/GirlBackground/GirlImage";
    static constexpr std::string_view kTrendImageSmall = "StartTrendBlock/TrendImage";
    static constexpr std::string_view kTrendTitle = "StartTrendBlock/TrendTitle";
    static constexpr std::string_view kCover = "Cover";
    static constexpr std::string_view kTrendImage = "TrendBackground";
    static constexpr std::string_view kGirlPositionBig = "GirlPositionBig";
    static constexpr std::string_view kGirlPositionSmall = "GirlPositionSmall";
    static constexpr std::string_view kAutomateButton = "AutomateButton";
    static constexpr std::string_view kAutomateButtonIcon = "AutomateButton/Icon";
    static constexpr std::string_view kAutomateButtonTitle = "AutomateButton/Label";
    static constexpr std::string_view kAutomatedView = "AutomatedView";    // optional
    static constexpr std::string_view kAutomatedView2 = "AutomatedView2";  // optional
    static constexpr std::string_view kSpeedupButton = "SpeedupButton";
    static constexpr std::string_view kStatus = "Status";
    static constexpr std::string_view kLiveIcon = "Status/LiveIcon";
    static constexpr std::string_view kLiveTitle = "Status/LiveTitle";
    static constexpr std::string_view kTrendStatusImage = "Status/TrendStatusImage";
    static constexpr std::string_view kTrendAndGirlTitle = "Status/TrendAndGirlTitle";
    static constexpr std::string_view kDebugView = "DebugView";
    static constexpr std::string_view kToggleVisabilityButton = "ToggleVisabilityButton";  // optional

    static constexpr float kFastIncomeCooldownMs = 500;   // an automated trend faster than this spins instead
    static constexpr float kMoneyButtonDelaySeconds = 0.85f;

    // The template's look (set by its factory).
    TrendViewType viewType = TrendViewType::One;
    std::string MoneyPrefab;  // template path of the dollar graphic; empty: the layout plays only the sound
    bool IsDebugEnabled = false;
    Engine::Color LiveColor, OfflineColor, AutomatedTextColor, NotAutomatedTextColor;
    Engine::Color automateAvailableColor, automateUnavailableColor;
    const Engine::Sprite* AutomateButtonOnImage = nullptr;
    const Engine::Sprite* AutomateButtonOffImage = nullptr;
    const Engine::Sprite* DisabledBg = nullptr;
    const Engine::Sprite* CommonBg = nullptr;
    const Engine::Sprite* TrendStartedIcon = nullptr;
    const Engine::Sprite* CanBuyFollowersToBoundsSprite = nullptr;
    const Engine::Sprite* CanBuyFollowersSprite = nullptr;

    // What the block keeps between redraws.
    bool MoneyAnimationPlayed = false;
    DollarList Dollars;
    Ref<GirlView> girlView;
    Services::ViewFactories* factories = nullptr;  // builds the girl's template (set by the builder)

    TrendView() = default;
    TrendView(const TrendView& other) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TrendView>(*this); }

    /** Property writes: each stores the callback and adds one more click listener to its button. */
    void set_onBuyFollowersForAds(std::function<void()> callback);
    void set_onSpeedup(std::function<void()> callback);

    /** Binds the block once: redraw, tutorial tags, the girl, and the button listeners. */
    void Setup(Game::TrendAdapter& trend, Game::FollowersBuyingMode buyingMode, const Data::GameState& state,
               const Managers::StateManager& stateManager, std::function<void()> onActivate,
               std::function<void()> onBuyFollower, CollectCallback onCollectMoney,
               std::function<void()> onAutomate, std::function<void()> onBuyGirl);
    /** Redraws from the adapter: the state (not owned, owned and not started, started) and its controls. */
    void Setup(Game::TrendAdapter& trend, Game::FollowersBuyingMode buyingMode, const Data::GameState& state,
               const Managers::StateManager& stateManager);
    /** `progress`: elapsed part of the current period (1 or more when ready). */
    void UpdateIncomeProgress(float progress, Game::TrendAdapter& adapter);
    /** Slides the milestone badge showing "x" and the multiplier. */
    void ShowIncomeMultiplier(const Data::BigInt& multiplier);
    void StartFastIncomeAnimation();
    void PlayMoneyAnimation();
    void ToggleVisability() {}

    bool fastAnimationStarted() const { return _fastAnimationStarted; }
    int animationIndex() const { return _animationIndex; }
    const std::string& cachedBackgroundName() const { return _cachedBackgroundName; }
    Game::TrendAdapter* adapter() const { return _adapter; }

    /** Registers the six layouts ("Trends/Layout1" ... "Trends/Layout6"), the dollar graphic and the girl
     * figure; and, on `factories`, the "TrendView" and "GirlView" factories the bundles' templates name. */
    static void Register(Engine::TemplateRegistry& templates, Services::ViewFactories* factories);
    static std::string LayoutPath(TrendViewType type);
    /** The layout a bundle template uses: its "viewType" parameter, else one chosen from the template path. */
    static TrendViewType LayoutFor(std::string_view templatePath, int viewTypeParameter);
    static constexpr std::string_view kDollarTemplate = "Trends/Dollar";

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Collect();
    void DrawNotOwned(const Data::GameState& state);
    void DrawOwnedNotStarted(const Data::GameState& state, const Managers::StateManager& stateManager);
    void DrawStarted(Game::FollowersBuyingMode buyingMode, const Data::GameState& state,
                     const Managers::StateManager& stateManager);
    void StopGirl(bool hide);
    void PlaceGirl();
    void ReturnDollars();
    std::string LevelPicture(bool allowWhiteSpace) const;
    void ShowBackground(const std::string& picture);
    void SetActive(std::string_view path, bool active) const;

    Game::TrendAdapter* _adapter = nullptr;
    const Game::TrendAdapter* _picturesFor = nullptr;  // the binding whose pictures are shown
    std::function<void()> _onBuyFollowersForAds;
    std::function<void()> _onSpeedup;
    /// The property writes' listeners; a copy of the block listens to nothing.
    struct Listeners {
        std::vector<Engine::Subscription> list;
        Listeners() = default;
        Listeners(const Listeners&) {}
        Listeners& operator=(const Listeners&) { return *this; }
    };
    Listeners _listeners;
    CollectCallback _onCollectMoney;
    std::optional<Engine::Vector2> _startGirlPosition;
    std::optional<float> _startGirlScale;
    std::string _cachedBackgroundName;
    bool _fastAnimationStarted = false;
    int _animationIndex = 0;
    Engine::Sequence _incomeMultiplierSequence;
    Engine::Sequence AnimationSequence;
    Engine::Tween _fastSpin;
};

}  // namespace UI
