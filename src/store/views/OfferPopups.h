/** @file OfferPopups.h The popups in which the player sees a personal offer before buying or claiming it. */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/content/Offers.h"
#include "platform/scene/Templates.h"
#include "store/OfferServices.h"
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

class Label;

/** The store's localised price text of a product id (the in-app store wrapper's). */
using ProductPriceText = std::function<std::string(const std::string& productId)>;

/** Input of the girl-offer popup: new-girl, automate and season-girl offers. Services are used in Setup only.
 */
class GirlOfferPopupInitialisingData : public BasePopupInitialisingData {
public:
    Managers::StateManager* StateManager = nullptr;
    const Data::DataManager* DataManager = nullptr;
    Managers::GirlOfferType Type = Managers::GirlOfferType::NewGirl;
    std::optional<Data::SeasonGirlOffer> GirlOffer;  // the season-girl offer, when one runs
    ProductPriceText PurchaseManager;
    std::function<void()> OnBuy;
    std::function<void()> OnClose;
};

/** Input of a trend offer, shown by the trend-offer popup or, as a girl offer, by the girl-offer popup. */
class TrendOfferInitialisingData : public BasePopupInitialisingData {
public:
    Managers::StateManager* StateManager = nullptr;
    const Data::DataManager* DataManager = nullptr;
    Data::TrendOffer Offer;
    ProductPriceText PurchaseManager;
    std::function<void()> OnBuy;
    std::function<void()> OnClose;
};

class ChainOfferPopupData : public BasePopupInitialisingData {
public:
    Data::ChainOffer Offer;
    const Data::DataManager* DataManager = nullptr;
    Managers::StateManager* StateManager = nullptr;
    ProductPriceText PurchaseManager;
    std::function<void()> OnBuy;
    std::function<void()> OnClose;
};

/** Input of the advert-offer popup; the offer is the controller's copy with a dollars amount already scaled.
 */
class AdvOfferPopupInitialisingData : public BasePopupInitialisingData {
public:
    Data::AdvOffer Offer;
    const Data::DataManager* DataManager = nullptr;
    Managers::StateManager* StateManager = nullptr;
    std::function<void()> OnClose;
    std::function<void()> OnClaim;
};

/** Children every offer popup names. */
struct OfferPopupPaths {
    static constexpr std::string_view kTitle = "Content/Title";
    static constexpr std::string_view kSubtitle = "Content/Subtitle";  // the girl-name line of girl offers
    static constexpr std::string_view kXValue = "Content/XValue/Value";
    static constexpr std::string_view kXValueSubtitle = "Content/XValue/Subtitle";
    static constexpr std::string_view kBadge = "Content/XValue";
    static constexpr std::string_view kCard = "Content/Card";
    static constexpr std::string_view kCardName = "Content/Card/Name";
    static constexpr std::string_view kCardCounter = "Content/Card/Counter";
    static constexpr std::string_view kRewards = "Content/Rewards";
    static constexpr std::string_view kBuy = "Content/Buy";
    static constexpr std::string_view kClaim = "Content/Claim";
    static constexpr std::string_view kClose = "Content/Close";
    static constexpr std::string_view kNewGirlTitle = "Content/NewGirlTitle";
    static constexpr std::string_view kAutomateTitle = "Content/AutomateTitle";
    static constexpr std::string_view kSeasonGirlTitle = "Content/SeasonGirlTitle";
    static constexpr std::string_view kSimpleTitle = "Content/SimpleTitle";
    static constexpr std::string_view kEventBadge = "Content/EventBadge";
};

/** The base of the four offer popups: its buttons, texts and small reward cards. */
class OfferPopupView : public BasePopupView, public OfferPopupPaths {
public:
    SceneButton* buyButton() const;
    SceneButton* claimButton() const;
    SceneButton* closeButton() const;
    /** The text a label shows now; empty when the child is absent. */
    std::string TextOf(std::string_view path) const;
    /** Names of the reward cards in their place ("Girl 2 x3", ...). */
    std::vector<std::string> RewardCards() const;

protected:
    std::string Localised(std::string_view key) const;
    void SetText(std::string_view path, std::string text) const;
    void SetKey(std::string_view path, std::string key) const;
    void SetShown(std::string_view path, bool shown) const;
    void Bind(std::string_view path, const std::function<void()>& action) const;
    /** One small card for a reward in the rewards place: its kind, its object's name and its amount. */
    void AddRewardCard(const Data::OfferReward& reward, const Data::DataManager& dataManager) const;
    /** "%girl_name%" and "%trend_name%" replaced by the girl's localised name and her trend's. */
    std::string WithNames(std::string text, int girlId, const Data::DataManager& dataManager,
                          std::optional<int> trendId = std::nullopt) const;
};

/** The girl-offer popup (kind GirlOffer), also the look of trend offers shown as girl offers. */
class GirlOfferPopup final : public OfferPopupView {
public:
    void Setup(const BasePopupInitialisingData& data) override;

private:
    void SetupTrendOffer(const TrendOfferInitialisingData& data);
};

/** The trend-offer popup (kind TrendOffer). */
class TrendOfferPopup final : public OfferPopupView {
public:
    void Setup(const BasePopupInitialisingData& data) override;
};

/** The chain-offer popup (kind BuyChainOffer). */
class ChainOfferPopup final : public OfferPopupView {
public:
    void Setup(const BasePopupInitialisingData& data) override;
};

/** The advert-offer popup (kind AdvOffer). */
class AdvOfferPopup final : public OfferPopupView {
public:
    void Setup(const BasePopupInitialisingData& data) override;
};

/** Registers the four offer popups' templates and binds their kinds in `catalogue`. */
void RegisterOfferPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

namespace OfferPopupTemplates {
inline constexpr const char* kGirlOffer = "Popups/GirlOffer";
inline constexpr const char* kTrendOffer = "Popups/TrendOffer";
inline constexpr const char* kChainOffer = "Popups/BuyChainOffer";
inline constexpr const char* kAdvOffer = "Popups/AdvOffer";
}  // namespace OfferPopupTemplates

}  // namespace UI
