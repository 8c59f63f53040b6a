/** @file BuyMissingObjectsPopup.h The purchase of the missing cards, chat items and martinis in hard currency.
 */
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/BigInt.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Enums.h"
#include "platform/scene/Templates.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PrefabsManager.h"

namespace Data {
class DataManager;
}
namespace Managers {
class StateManager;
}

namespace UI {

class SceneButton;

/** What is missing, its total price and the two answers. The popup changes no state itself. */
class BuyMissingObjectsPopupInitialisingData : public BasePopupInitialisingData {
public:
    BuyMissingObjectsPopupInitialisingData(std::vector<std::pair<int, Data::BigInt>> objectsIds,
                                           std::vector<std::pair<Data::CurrencyType, Data::BigInt>> resources,
                                           Data::BigInt price, std::vector<Data::BaseGirl> allGirls,
                                           std::vector<Data::BaseTrend> allTrends, const Data::DataManager* dataManager,
                                           Managers::StateManager* stateManager, std::function<void()> onClose,
                                           std::function<void()> onBuy);

    std::vector<std::pair<int, Data::BigInt>> ObjectsIds;
    std::vector<std::pair<Data::CurrencyType, Data::BigInt>> Resources;
    Data::BigInt Price;
    std::vector<Data::BaseGirl> AllGirls;
    std::vector<Data::BaseTrend> AllTrends;
    const Data::DataManager* DataManager = nullptr;
    Managers::StateManager* StateManager = nullptr;
    std::function<void()> OnClose;
    std::function<void()> OnBuy;
};

/** One small card per missing object and per missing currency, the price, buy and close. */
class BuyMissingObjectsPopup : public BasePopupView {
public:
    static constexpr std::string_view kCards = "Content/Cards";
    static constexpr std::string_view kPrice = "Content/Buy/Price";
    static constexpr std::string_view kBuy = "Content/Buy";
    static constexpr std::string_view kClose = "Content/Close";

    SceneButton* BuyButton() const;
    SceneButton* CloseButton() const;
    /** The cards shown, in order. */
    std::vector<Engine::Node*> cards() const;

    void Setup(const BasePopupInitialisingData& data) override;
};

namespace StorePaths {
inline constexpr const char* kBuyMissingObjects = "Popups/BuyMissingObjects";
}

/** Registers the purchase popup (kind BuyMissingObjects). */
void RegisterBuyMissingObjectsPopup(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
