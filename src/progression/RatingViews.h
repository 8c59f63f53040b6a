/** @file RatingViews.h The event rating popup, its league blocks and rows, and the league reward card. */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/BigInt.h"
#include "model/content/Event.h"
#include "platform/scene/Math.h"
#include "platform/scene/Templates.h"
#include "progression/RatingAdapter.h"
#include "ui/kit/Ref.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PrefabsManager.h"

namespace Data {
class DataManager;
}

namespace UI {

/** A league's colours. */
struct LeagueColorSettings {
    ::League League = ::League::Gold;
    Engine::Color HeaderBackgroundColor;
    Engine::Color HeaderTextColor;
    Engine::Color TopBackgroundColor;
    Engine::Color BacgroundColor;
    Engine::Color ArrowsColor;
};

/** The colours of every league, as the rating popup and the event popup show them; nullptr for none. */
const LeagueColorSettings* LeagueColors(::League league);

/** One row: place, name and income per second. */
class PlaceView : public View {
public:
    static constexpr std::string_view kPlace = "Place";
    static constexpr std::string_view kName = "Name";
    static constexpr std::string_view kCash = "Cash";
    static constexpr const char* kTemplate = "Rating/PlaceRow";

    /** The income per second in the short number format. */
    void SetData(int place, const std::string& name, const Data::BigInt& cash, const Data::BigInt& speed);
    /** The income per second with one decimal. */
    void SetData(int place, const std::string& name, const Data::BigInt& cash, float speed);

    static void Register(Engine::TemplateRegistry& templates);
};

/** A row of a league block: also the currency picture and the player's mark. */
class LeaguePlaceView final : public PlaceView {
public:
    static constexpr std::string_view kYourPlaceMark = "YourPlaceMark";
    static constexpr std::string_view kCurrencyImage = "Currency";
    static constexpr const char* kTemplate = "Rating/LeaguePlaceRow";

    void SetData(int place, const std::string& name, const Data::BigInt& cash, const Data::BigInt& speed,
                 const Engine::Sprite* currencySprite, bool isPlayer);
    void SetData(int place, const std::string& name, const Data::BigInt& cash, float speed,
                 const Engine::Sprite* currencySprite, bool isPlayer);

    static void Register(Engine::TemplateRegistry& templates);

private:
    void Mark(const Engine::Sprite* currencySprite, bool isPlayer);
};

/** One league: its title (the place range), its rewards and its rows. */
class LeagueView final : public IObjectsPull {
public:
    static constexpr std::string_view kLeagueTitle = "TitleBackground/Title";
    static constexpr std::string_view kTitleBackground = "TitleBackground";
    static constexpr std::string_view kHeaderBackground = "Header";
    static constexpr std::string_view kTopBackground = "Header/Top";
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kLeftArrow = "Header/Left";
    static constexpr std::string_view kRightArrow = "Header/Right";
    static constexpr std::string_view kRewardsTransform = "Header";
    static constexpr std::string_view kRewardsObject = "Header/Rewards";
    static constexpr std::string_view kRewardsParent = "Header/Rewards";
    static constexpr std::string_view kNoRewardsObject = "Header/NoRewards";
    static constexpr std::string_view kPlacesParent = "Places";
    static constexpr const char* kTemplate = "Rating/League";
    static constexpr float NO_REWARDS_HEIGHT = 153;
    static constexpr float REWARDS_HEIGHT = 295;
    static constexpr float kTitleHeight = 90;
    static constexpr float kRowHeight = 96;
    static constexpr float kRowStep = 102;

    void SetData(const Data::DataManager& dataManager, const Data::Event& event, const Data::RatingLeague& league,
                 const std::vector<Managers::PlaceData>& placeDatas);
    void SetRewards();
    void ApplyColors();
    std::string GetTitle() const;
    std::vector<LeaguePlaceView*> placeViews() const;

    static void Register(Engine::TemplateRegistry& templates);

private:
    const Data::DataManager* _dataManager = nullptr;  // content; outlives the popup
    Data::RatingLeague _ratingLeague;
    std::vector<Ref<LeaguePlaceView>> _placeViews;
    std::vector<Ref<Engine::Node>> _rewardCards;
};

/** The rating popup's input. */
class RatingPopupInitialisingData : public BasePopupInitialisingData {
public:
    RatingPopupInitialisingData(Managers::StateManager* stateManager, const Data::DataManager* dataManager)
        : StateManager(stateManager), DataManager(dataManager) {}
    Managers::StateManager* StateManager = nullptr;
    const Data::DataManager* DataManager = nullptr;
};

/** The rating of the running event: the player's row on top, then one block per league. */
class RatingPopup final : public BasePopupView {
public:
    static constexpr std::string_view kScrollTransform = "Content/Leagues";
    static constexpr std::string_view kRefreshButton = "Content/Refresh";
    static constexpr std::string_view kYourPlace = "Content/YourPlace";
    static constexpr std::string_view kTopBar = "Content/TopBar";
    static constexpr std::string_view kUnderTopBar = "Content/UnderTopBar";
    static constexpr std::string_view kCurrencyIcon = "Content/TopBar/Currency";
    static constexpr std::string_view kCloseButton = "Content/Close";
    static constexpr const char* kTemplate = "Popups/Rating";

    void Setup(const BasePopupInitialisingData& data) override;
    void Refresh();
    std::vector<LeagueView*> leagueViews() const;

    static void Register(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

private:
    const Data::Event* event() const;
    Managers::StateManager* _stateManager = nullptr;
    const Data::DataManager* _dataManager = nullptr;
    std::vector<Ref<LeagueView>> _leagueViews;
};

/** One league reward card of the event popup. */
class RatingRewardWrapperView final : public IObjectsPull {
public:
    static constexpr std::string_view kRewardsPosition = "Reward";
    static constexpr const char* kTemplate = "Rating/RewardWrapper";

    void SetData(const Data::RatingReward& reward, const Data::DataManager& dataManager);
    Engine::Node* cachedRewardObj() const { return _cached.get(); }

    static void Register(Engine::TemplateRegistry& templates);

private:
    Ref<Engine::Node> _cached;
};

/** The rating's templates and popup kind. */
void RegisterRatingViews(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
