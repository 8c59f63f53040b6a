/** @file TrendPopups.h The start, automate and speed-up popups of a trend: what starting or automating costs
 * and needs, and the advert speed-up for its duration. */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/kit/Ref.h"
#include "ui/popups/BasePopupView.h"

namespace Data {
class DataManager;
struct GameState;
}  // namespace Data
namespace Engine {
class TemplateRegistry;
struct Sprite;
}  // namespace Engine
namespace Managers {
class StateManager;
}
namespace Services {
class ViewFactories;
}
namespace Game {
class TrendAdapter;
}

namespace UI {

class GirlView;
class Label;
class PrefabsManager;
class SceneButton;

class StartTrendPopupInitialisingData : public BasePopupInitialisingData {
public:
    StartTrendPopupInitialisingData(Game::TrendAdapter* adapter, const Data::GameState* state,
                                    const Managers::StateManager* service, const Data::DataManager* content,
                                    std::function<void()> activate, std::function<void()> close)
        : trendAdapter(adapter), commonState(state), dataManager(content), stateManager(service),
          onClose(std::move(close)), onActivate(std::move(activate)) {}
    Game::TrendAdapter* trendAdapter;
    const Data::GameState* commonState;
    const Data::DataManager* dataManager;
    const Managers::StateManager* stateManager;
    std::function<void()> onClose;
    std::function<void()> onActivate;
    Services::ViewFactories* factories = nullptr;  // builds the girl's template; none: no girl is shown
};

class AutomateTrendPopupInitialisingData : public BasePopupInitialisingData {
public:
    AutomateTrendPopupInitialisingData(Game::TrendAdapter* adapter, const Data::GameState* state,
                                       const Managers::StateManager* service, const Data::DataManager* content,
                                       std::function<void()> automate, std::function<void()> close)
        : trendAdapter(adapter), commonState(state), stateManager(service), dataManager(content),
          onClose(std::move(close)), onAutomate(std::move(automate)) {}
    Game::TrendAdapter* trendAdapter;
    const Data::GameState* commonState;
    const Managers::StateManager* stateManager;
    const Data::DataManager* dataManager;
    std::function<void()> onClose;
    std::function<void()> onAutomate;
    Services::ViewFactories* factories = nullptr;
};

class SpeedupTrendPopupInitialisingData : public BasePopupInitialisingData {
public:
    SpeedupTrendPopupInitialisingData(int duration, std::function<void()> onClose, std::function<void()> onClaim)
        : Duration(duration), OnClose(std::move(onClose)), OnClaim(std::move(onClaim)) {}  // names differ in case
    int Duration;  // seconds
    std::function<void()> OnClose;
    std::function<void()> OnClaim;
};

/// The girl and trend header the start and automate popups share, and their looks.
class TrendPopupBase : public BasePopupView {
public:
    static constexpr std::string_view kGirlCardBackground = "Content/GirlCardBackground";
    static constexpr std::string_view kGirlPlace = "Content/GirlCardBackground/GirlPlace";
    static constexpr std::string_view kGirlTitle = "Content/GirlTitle";
    static constexpr std::string_view kGirlAvailabilityBg = "Content/GirlAvailabilityBg";
    static constexpr std::string_view kCheckbox = "Content/GirlAvailabilityBg/Checkbox";
    static constexpr std::string_view kTrendIcon = "Content/TrendIcon";
    static constexpr std::string_view kTopBar1 = "Content/TopBar1";
    static constexpr std::string_view kTopBar2 = "Content/TopBar2";
    static constexpr std::string_view kStartIcon = "Content/StartIcon";
    static constexpr std::string_view kPriceContainer = "Content/PriceContainer";
    static constexpr std::string_view kPriceLabel = "Content/PriceContainer/PriceLabel";
    static constexpr std::string_view kPriceIcon = "Content/PriceContainer/PriceIcon";
    static constexpr std::string_view kMainButton = "Content/MainButton";
    static constexpr std::string_view kMainButtonCaption = "Content/MainButton/Label";
    static constexpr std::string_view kCloseButton = "Content/CloseButton";

    // The template's look.
    Engine::Color CanColor, CanNotColor, GirlAvailableColor;
    Engine::Color CheckboxOnColor, CheckboxOffColor;  // the checkbox's two looks
    const Engine::Sprite* CommonCardBg = nullptr;
    const Engine::Sprite* RareCardBg = nullptr;
    const Engine::Sprite* EpicCardBg = nullptr;

    SceneButton& mainButton() const;
    SceneButton& closeButton() const;
    /** The checkbox shows the girl as owned. */
    bool checkboxOn() const { return _checkboxOn; }

protected:
    /** Header: the girl (from her template), the trend icon, the event currency's icon and the card
     * background by rareness. */
    void SetupHeader(Game::TrendAdapter& adapter, const Data::GameState& state,
                     const Managers::StateManager& stateManager, const Data::DataManager* dataManager,
                     Services::ViewFactories* factories);
    void SetTopBars(Engine::Color color) const;
    void SetCheckbox(bool on);

    Ref<GirlView> _girl;
    bool _checkboxOn = false;
};

class StartTrendPopup final : public TrendPopupBase {
public:
    StartTrendPopup() = default;
    StartTrendPopup(const StartTrendPopup&) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<StartTrendPopup>(*this); }
    void Setup(const BasePopupInitialisingData& data) override;
};

class AutomateTrendPopup final : public TrendPopupBase {
public:
    AutomateTrendPopup() = default;
    AutomateTrendPopup(const AutomateTrendPopup&) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<AutomateTrendPopup>(*this); }
    void Setup(const BasePopupInitialisingData& data) override;
    /** The per-step redraw: follows the money and the girl's level while the popup is open. */
    void Redraw() override;

protected:
    void FixedUpdate() override;

private:
    Game::TrendAdapter* _adapter = nullptr;
    const Data::GameState* _state = nullptr;
    const Managers::StateManager* _stateManager = nullptr;
};

class SpeedupTrendPopup final : public BasePopupView {
public:
    static constexpr std::string_view kTitle = "Content/Title";
    static constexpr std::string_view kClaimButton = "Content/ClaimButton";
    static constexpr std::string_view kCloseButton = "Content/CloseButton";
    SpeedupTrendPopup() = default;
    SpeedupTrendPopup(const SpeedupTrendPopup&) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<SpeedupTrendPopup>(*this); }
    void Setup(const BasePopupInitialisingData& data) override;
    /** Whole hours and the minutes part, each with its localised suffix and a space; empty parts for 0. */
    static std::string DurationText(int seconds);
};

/** A start or automate popup, which acts on one trend's adapter. */
bool IsTrendPopup(const BasePopupView& popup);

/** The three popups, bound to their kinds. */
void RegisterTrendPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
