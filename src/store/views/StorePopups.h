/** @file StorePopups.h The shop window, its cells, and the store's popups: hard-currency packs, boosters,
 * time skips, time away and the missing-objects purchase. */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/content/Offers.h"
#include "model/content/StoreSettings.h"
#include "platform/scene/Templates.h"
#include "store/StoreRecords.h"
#include "ui/kit/View.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PrefabsManager.h"
#include "ui/widgets/SceneButton.h"

namespace Data {
class DataManager;
struct GameState;
}  // namespace Data
namespace Managers {
class StateManager;
}

namespace UI {

/** Small helpers every store cell uses: texts, visibility and buttons by child path. */
class StoreCellView : public View {
public:
    /** The text a label shows now; empty when the child is absent. */
    std::string TextOf(std::string_view path) const;
    bool IsShown(std::string_view path) const;

protected:
    void SetText(std::string_view path, std::string text) const;
    void SetKey(std::string_view path, std::string key) const;
    void SetShown(std::string_view path, bool shown) const;
    void Bind(std::string_view path, std::function<void()> action) const;
    void SetInteractable(std::string_view path, bool interactable) const;
    void SetSprite(std::string_view path, const std::string& resPath, const std::string& bundle) const;
};

/** A section's title: its background, accents and the sale badge. */
class SectionTitle final : public StoreCellView {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kAccent = "Accent";
    static constexpr std::string_view kBadge = "Badge";
    static constexpr std::string_view kBadgeTitle = "Badge/Title";
    void SetKey(std::string key) const { StoreCellView::SetKey(kTitle, std::move(key)); }
    /** Hides the badge; each HTML colour text that parses tints its elements. */
    void SetColor(const std::string& backgroundColor, const std::string& accentColor,
                  const std::string& titleColor);
    void SetSaleType(Data::SaleOfferType type);
};

/** A hard-currency pack (the packs popup and the shop). */
class HardOfferView final : public StoreCellView {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kValue = "Value";  // valueContainer
    static constexpr std::string_view kCount = "Value/Count";
    static constexpr std::string_view kValueWithOld = "ValueWithOld";
    static constexpr std::string_view kOldValue = "ValueWithOld/Old";
    static constexpr std::string_view kNewValue = "ValueWithOld/New";
    static constexpr std::string_view kBuy = "Buy";
    static constexpr std::string_view kPrice = "Buy/Label";  // priceContainer and priceTitle
    static constexpr std::string_view kPriceWithOld = "Buy/WithOld";
    static constexpr std::string_view kOldPrice = "Buy/WithOld/Old";
    static constexpr std::string_view kNewPrice = "Buy/WithOld/New";
    void Setup(const Data::HardOffer& offer, const ProductPriceText& prices, std::function<void()> onBuy);
};

/** A martini pack (or, in an event, a pack of the event's soft currency) sold for hard currency. */
class MartiniOfferView final : public StoreCellView {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kSoftIcon = "SoftIcon";
    static constexpr std::string_view kCount = "Count";
    static constexpr std::string_view kBuy = "Buy";
    static constexpr std::string_view kPrice = "Buy/Label";
    void Setup(const Data::MartiniOffer& offer, std::function<void()> onBuy);
    void Setup(const Engine::Sprite* softIconSprite, const Data::MartiniOffer& offer,
               const std::string& bundle, std::function<void()> onBuy);
};

/** A started special offer with its price and countdown. */
class SpecialOfferCell final : public StoreCellView {
public:
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kAmount = "Amount";
    static constexpr std::string_view kBadge = "Badge";
    static constexpr std::string_view kBadgeTitle = "Badge/Title";
    static constexpr std::string_view kCooldown = "Cooldown";
    static constexpr std::string_view kCooldownTitle = "Cooldown/Title";
    static constexpr std::string_view kBuy = "Buy";
    static constexpr std::string_view kPrice = "Buy/Label";
    void Setup(const Data::SpecialOffer& offer, const Data::GameState& state, const ProductPriceText& prices,
               std::function<void()> onBuy);
    const Data::SpecialOffer& offer() const { return _offer; }
    void Unbind() override;

protected:
    void Update() override;

private:
    const Data::GameState* _state = nullptr;  // the controller's state, which outlives every popup
    Data::SpecialOffer _offer;
};

/** An income booster cell (the boosters popup and the shop). */
class MultiplyIncomeOfferView final : public StoreCellView {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kMultiply = "Multiply";
    static constexpr std::string_view kCounter = "Counter";
    static constexpr std::string_view kPriceGroup = "PriceGroup";
    static constexpr std::string_view kPrice = "PriceGroup/Title";
    static constexpr std::string_view kSkip = "Skip";
    static constexpr std::string_view kAdv = "Adv";
    static constexpr std::string_view kViewAd = "ViewAd";
    static constexpr std::string_view kCooldown = "Cooldown";
    static constexpr std::string_view kOpenSaved = "OpenSaved";
    static constexpr std::string_view kSavedTitle = "OpenSaved/Label";
    /** Free boosters end at most this far ahead; the advert button waits while the boost ends later. */
    static constexpr double kAdvBlockedSeconds = 43080;
    void Setup(const Data::MultiplyIncomeOffer& offer, Managers::StateManager& stateManager,
               std::function<void()> onBuy);
    void ButtonUpdate();
    const Data::MultiplyIncomeOffer& offer() const { return _offer; }
    void Unbind() override;

protected:
    void FixedUpdate() override;

private:
    Data::MultiplyIncomeOffer _offer;
    Managers::StateManager* _stateManager = nullptr;  // the controller's, which outlives every popup
};

/** A time-skip cell of the shop: one hour (maybe for an advert), four hours or one day. */
class SkipOfferView final : public StoreCellView {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kPriceGroup = "PriceGroup";
    static constexpr std::string_view kPrice = "PriceGroup/Title";
    static constexpr std::string_view kSkip = "Skip";
    static constexpr std::string_view kViewAd = "ViewAd";
    static constexpr std::string_view kCooldown = "Cooldown";
    static constexpr std::string_view kOpenSaved = "OpenSaved";
    static constexpr std::string_view kSavedTitle = "OpenSaved/Label";
    static constexpr int kIndexToDuration[3] = {3600, 14400, 86400};
    void Setup(const std::string& titleText, uint64_t price, int iconIndex,
               const Data::StoreSettings& settings, Managers::StateManager& stateManager,
               std::function<void()> onSkip);
    /** The saved check and the advert cooldown, run each frame. */
    void Refresh();
    void Unbind() override;

protected:
    void Update() override { Refresh(); }

private:
    void ApplyLayout();
    bool IsAdvertCell() const;

    int _index = 0;
    bool _canSkipForAds = false;
    int _adCooldown = 0;
    Managers::StateManager* _stateManager = nullptr;  // the controller's, which outlives every popup
};

/** The gold or silver safe of the shop, bought at its price. */
class StoreSafeView final : public StoreCellView {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kBuy = "Buy";
    static constexpr std::string_view kPrice = "Buy/Label";
    static constexpr std::string_view kPriceIcon = "Buy/Icon";
    /** `priceIcon`: the event's soft-currency picture for the silver safe in an event; none keeps the
     * default. */
    void Setup(const Data::Chest& chest, const Data::BigInt& price, const Engine::Sprite* priceIcon,
               std::function<void()> onBuy);
};

/** The free safe of the shop: open when its cooldown has passed. */
class StoreFreeSafeView final : public StoreCellView {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kOpen = "Open";
    static constexpr std::string_view kCooldown = "Cooldown";
    void Setup(const Data::Chest& chest, Managers::StateManager& stateManager,
               const Data::StoreSettings& settings, std::function<void()> onOpen);
    void Refresh();
    void Unbind() override {
        _stateManager = nullptr;
        StoreCellView::Unbind();
    }

protected:
    void Update() override { Refresh(); }

private:
    Managers::StateManager* _stateManager = nullptr;
    uint32_t _cooldown = 0;
};

/** The shop's row of card offers; a tap opens that card offer. */
class StoreCardOffersView final : public StoreCellView {
public:
    static constexpr std::string_view kLayout = "Layout";
    void Setup(const std::vector<Data::CardOfferState>& offers, const std::vector<Data::BaseTrend>& trends,
               const std::vector<Data::BaseGirl>& girls,
               std::function<void(const Data::CardOfferState&)> onOpen);
};

/** The shop window (kind Shop): one vertical list built section by section. */
class StorePopup final : public BasePopupView {
public:
    static constexpr std::string_view kHeader = "Content/Header";
    static constexpr std::string_view kScroll = "Content/Scroll";
    static constexpr std::string_view kScrollLayout = "Content/Scroll/Viewport/Content";
    static constexpr std::string_view kClose = "Content/Close";
    void Setup(const BasePopupInitialisingData& data) override;
    /** The section children of the list in order ("Title:safes_title", "Section:skip_time", ...), for tests.
     */
    std::vector<std::string> Sections() const;
    /** The list entry the window scrolls to for `section`; none when that target does not exist. */
    Engine::Node* ScrollTarget(StoreSectionType section) const;

private:
    SectionTitle& AddTitle(Engine::Node& layout, const std::string& key, bool colored);
    Engine::Node& AddSection(Engine::Node& layout, const std::string& name, float cellHeight, int columns);

    Ref<Engine::Node> _hardSection, _skipSection, _martiniSection, _safesTitle, _freeSafe;
};

/** The hard-currency packs popup (kind BuyHards). */
class BuyHardsPopup final : public BasePopupView {
public:
    static constexpr std::string_view kLayout = "Content/Layout";
    static constexpr std::string_view kClose = "Content/Close";
    static constexpr std::string_view kPlayerId = "Content/PlayerId";
    void Setup(const BasePopupInitialisingData& data) override;
    std::vector<HardOfferView*> Cells() const;
};

/** The boosters popup (kind BuyBooster): the running boost and the boosters to buy. */
class BuyMultiplyIncomePopup final : public BasePopupView {
public:
    static constexpr std::string_view kHeader = "Content/Header";  // boostBg
    static constexpr std::string_view kMultiply = "Content/Header/Multiply";
    static constexpr std::string_view kTimer = "Content/Header/Timer";
    static constexpr std::string_view kOffers = "Content/Offers";
    static constexpr std::string_view kClose = "Content/Close";
    void Setup(const BasePopupInitialisingData& data) override;
    /** The header: the running multiplier and the time left, or the no-boost look. */
    void UpdateState();
    std::vector<MultiplyIncomeOfferView*> Cells() const;

protected:
    void FixedUpdate() override;

private:
    Managers::StateManager* _stateManager = nullptr;  // none until Setup
};

/** The time-skip confirmation (kind SkipTime). */
class SkipTimePopup final : public BasePopupView {
public:
    static constexpr std::string_view kTitle = "Content/Title";
    static constexpr std::string_view kCards = "Content/Cards";
    static constexpr std::string_view kClose = "Content/Close";
    static constexpr std::string_view kSkip = "Content/Skip";
    static constexpr std::string_view kViewAd = "Content/ViewAd";
    static constexpr std::string_view kUseSaved = "Content/UseSaved";
    static constexpr std::string_view kPriceBlock = "Content/PriceBlock";
    static constexpr std::string_view kPrice = "Content/PriceBlock/Title";
    void Setup(const BasePopupInitialisingData& data) override;
};

/** The money earned while away (kinds EarnedMoney and EarnedMoney2). */
class EarnMoneyPopup final : public BasePopupView {
public:
    static constexpr std::string_view kTime = "Content/Time";
    static constexpr std::string_view kCards = "Content/Cards";
    static constexpr std::string_view kClose = "Content/Close";
    static constexpr std::string_view kDecent = "Content/Decent";
    static constexpr std::string_view kDouble = "Content/Double";
    void Setup(const BasePopupInitialisingData& data) override;
};

/** Registers the shop's cells and popups and binds their kinds in `catalogue`. */
void RegisterStorePopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

namespace StoreTemplates {
inline constexpr const char* kShop = "Popups/Shop";
inline constexpr const char* kBuyHards = "Popups/BuyHards";
inline constexpr const char* kBuyBooster = "Popups/BuyBooster";
inline constexpr const char* kSkipTime = "Popups/SkipTime";
inline constexpr const char* kEarnedMoney = "Popups/EarnedMoney";
inline constexpr const char* kEarnedMoney2 = "Popups/EarnedMoney2";
inline constexpr const char* kSectionTitle = "Store/SectionTitle";
inline constexpr const char* kSection = "Store/Section";
inline constexpr const char* kHardOffer = "Store/HardOffer";
inline constexpr const char* kMartiniOffer = "Store/MartiniOffer";
inline constexpr const char* kSpecialOffer = "Store/SpecialOffer";
inline constexpr const char* kMultiplyIncomeOffer = "Store/MultiplyIncomeOffer";
inline constexpr const char* kSkipOffer = "Store/SkipOffer";
inline constexpr const char* kSafe = "Store/Safe";
inline constexpr const char* kFreeSafe = "Store/FreeSafe";
inline constexpr const char* kCardOffers = "Store/CardOffers";
inline constexpr const char* kPlayerIdSection = "Store/PlayerIdSection";
}  // namespace StoreTemplates

}  // namespace UI
