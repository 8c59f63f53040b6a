/** @file EnergyViews.h The energy screens: gauge, the countdown under a question, the energy offers, the ways
 * to get energy and the continue-conversation popup. */
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "model/content/ChatSettings.h"
#include "platform/scene/Tween.h"
#include "ui/kit/View.h"
#include "ui/popups/BasePopupView.h"
#include "ui/widgets/SceneButton.h"

namespace Data {
class DataManager;
struct Quest;
struct SeasonState;
struct Season;
}  // namespace Data
namespace Engine {
class Image;
}
namespace Managers {
class MessengerManager;
class StateManager;
}  // namespace Managers

namespace UI {

class Label;

/** Sections of the energy gauge to draw full: energy / max of `sections`, at most all of them; a maximum of 0
 * or less shows the gauge full. */
int FilledEnergySections(int energy, int maxEnergy, int sections);

/**
 * The messenger's energy gauge: the energy as a number and a row of sections, the first partly filled one
 * blinking. Follows OnEnergyUpdated while it lives; a tap calls the click action.
 */
class EnergyButton : public View {
public:
    static constexpr std::string_view kEnergyTitle = "EnergyTitle";
    static constexpr std::string_view kSections = "Sections";
    static constexpr int kSectionCount = 10;

    /** Draws the current energy, listens to the engine (which must outlive the view or be unbound first),
     * and binds a tap to `onClick`. */
    void Setup(Managers::MessengerManager& messengerManager, std::function<void()> onClick);
    /** Redraws the gauge for `energy`. */
    void UpdateEnergy(int energy);

    std::vector<Engine::Image*> progressSection() const;
    Label& EnergyTitle() const;
    /** The section blinking now, or -1. */
    int blinkingSection() const { return _blinking; }

protected:
    void Redraw() override;
    void OnDestroy() override;

private:
    Managers::MessengerManager* _messengerManager = nullptr;
    Engine::Tween _animation;
    int _blinking = -1;
};

/**
 * Under a question the player cannot pay: how long until enough energy has regenerated, and a button to the
 * ways of getting energy. Once the energy is enough it calls its reload action and hides.
 */
class NoEnergyBlock : public View {
public:
    static constexpr std::string_view kTimerTitle = "TimerTitle";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kMoreInfo = "MoreInfo";

    void Setup(int neededEnergy, Managers::MessengerManager& messengerManager,
               Managers::StateManager& stateManager, std::function<void()> onGetEnergy,
               std::function<void()> onReload);

    Label& timerTitle() const;
    Label& title() const;
    SceneButton& moreInfoButtton() const;

protected:
    void FixedUpdate() override;

private:
    /** Writes the countdown; false once the energy is enough (or nothing is bound). */
    bool UpdateTimer();

    Managers::MessengerManager* _messengerManager = nullptr;
    Managers::StateManager* _stateManager = nullptr;
    int _neededEnergy = 0;
    std::function<void()> _onReload;
};

/** One energy offer: its icon, price and energy, and a buy or an advert button with its cooldown. */
class EnergyOfferCard : public View {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kPrice = "Price";
    static constexpr std::string_view kPriceTitle = "Price/PriceTitle";
    static constexpr std::string_view kCountTitle = "CountTitle";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kViewAdButton = "ViewAdButton";
    static constexpr std::string_view kCooldownTitle = "CooldownTitle";

    void Setup(const Data::EnergyOffer& offer, std::function<void()> onBuy, Managers::StateManager& stateManager);

    SceneButton& BuyButton() const;
    SceneButton& ViewAdButton() const;
    Label& CooldownTitle() const;
    Label& PriceTitle() const;
    Label& CountTitle() const;

protected:
    void Update() override;

private:
    Data::EnergyOffer _offer;
    Managers::StateManager* _stateManager = nullptr;
};

/** The countdown to the next free energy point, or that energy is full. */
class FreeEnergyRecovery : public View {
public:
    static constexpr std::string_view kTimerLabel = "TimerLabel";

    void Setup(Managers::MessengerManager& messengerManager, Managers::StateManager& stateManager);
    Label& timerLabel() const;

protected:
    void FixedUpdate() override;

private:
    Managers::MessengerManager* _messengerManager = nullptr;
    Managers::StateManager* _stateManager = nullptr;
};

class BuyEnergyPopupInitialisingData : public BasePopupInitialisingData {
public:
    BuyEnergyPopupInitialisingData(Data::ChatSettings chatSettings, Managers::MessengerManager& messengerManager,
                                   Managers::StateManager& stateManager,
                                   std::function<void(const Data::EnergyOffer&)> onByEnergy,
                                   std::function<void()> onClose)
        : ChatSettings(std::move(chatSettings)), MessengerManager(&messengerManager), StateManager(&stateManager),
          OnByEnergy(std::move(onByEnergy)), OnClose(std::move(onClose)) {}
    Data::ChatSettings ChatSettings;
    Managers::MessengerManager* MessengerManager;
    Managers::StateManager* StateManager;
    std::function<void(const Data::EnergyOffer&)> OnByEnergy;
    std::function<void()> OnClose;
};

/** The energy offers, one card each in content order, and the countdown to the next free point. It never
 * closes itself: the caller does. */
class BuyEnergyPopup : public BasePopupView {
public:
    static constexpr std::string_view kLayout = "Content/Layout";
    static constexpr std::string_view kCloseButton = "Content/CloseButton";
    static constexpr std::string_view kFreeEnergyRecovery = "Content/FreeEnergyRecovery";
    static constexpr const char* kEnergyOfferPrefab = "Messenger/EnergyOfferCard";

    void Setup(const BasePopupInitialisingData& data) override;
    SceneButton& CloseButton() const { return Get<SceneButton>(kCloseButton); }
    std::vector<EnergyOfferCard*> Cards() const;
};

class GetEnergyPopupInitialisingData : public BasePopupInitialisingData {
public:
    /** Fills the quest row with a quest (the quest rows belong to the quest engine's views). */
    using FillQuestRow = std::function<void(Engine::Node& row, const Data::Quest& quest)>;

    GetEnergyPopupInitialisingData(Managers::StateManager& stateManager, const Data::DataManager& dataManager,
                                   FillQuestRow fillQuestRow, std::function<void()> onOpenShop,
                                   std::function<void()> onOpenMain, std::function<void()> onByEnergy,
                                   std::function<void()> onClose)
        : StateManager(&stateManager), DataManager(&dataManager), FillQuest(std::move(fillQuestRow)),
          OnOpenShop(std::move(onOpenShop)), OnOpenMain(std::move(onOpenMain)),
          OnBuyEnergy(std::move(onByEnergy)), OnClose(std::move(onClose)) {}
    Managers::StateManager* StateManager;
    const Data::DataManager* DataManager;
    FillQuestRow FillQuest;
    std::function<void()> OnOpenShop;
    std::function<void()> OnOpenMain;
    std::function<void()> OnBuyEnergy;
    std::function<void()> OnClose;
};

/** The quest the ways-to-get-energy popup shows: the first active quest of the season's first line, else the
 * last active one; none without active quests. */
const Data::Quest* QuestForEnergy(const Data::SeasonState& seasonState, const Data::Season* season,
                                  const Data::DataManager& dataManager);

/** The new chat system's ways to get energy: a quest, the free safe, the home screen, the energy offers. */
class GetEnergyPopup : public BasePopupView {
public:
    static constexpr std::string_view kOpenGacha = "Content/OpenGacha";
    static constexpr std::string_view kQuestView = "Content/QuestView";
    static constexpr std::string_view kOpenMain = "Content/OpenMain";
    static constexpr std::string_view kBuyEnergy = "Content/BuyEnergy";
    static constexpr std::string_view kCloseButton = "Content/CloseButton";

    void Setup(const BasePopupInitialisingData& data) override;
    SceneButton& openGachaButton() const { return Get<SceneButton>(kOpenGacha); }
    SceneButton& openMainButton() const { return Get<SceneButton>(kOpenMain); }
    SceneButton& buyEnergyButton() const { return Get<SceneButton>(kBuyEnergy); }
    SceneButton& closeButton() const { return Get<SceneButton>(kCloseButton); }
    Engine::Node& questView() const { return GetNode(kQuestView); }
};

class ContinueConversationPopupData : public BasePopupInitialisingData {
public:
    ContinueConversationPopupData(int recoveredEnergy, std::function<void()> onContinue,
                                  std::function<void()> onClose)
        : RecoveredEnergy(recoveredEnergy), OnContinue(std::move(onContinue)), OnClose(std::move(onClose)) {}
    int RecoveredEnergy;
    std::function<void()> OnContinue;
    std::function<void()> OnClose;
};

/** Shown after an absence in the new chat system: the energy reached, continue or close. */
class ContinueConversationPopup : public BasePopupView {
public:
    static constexpr std::string_view kCloseButton = "Content/CloseButton";
    static constexpr std::string_view kContinueButton = "Content/ContinueButton";
    static constexpr std::string_view kEnergyCount = "Content/EnergyCard/Count";

    void Setup(const BasePopupInitialisingData& data) override;
    SceneButton& closeButton() const { return Get<SceneButton>(kCloseButton); }
    SceneButton& continueButton() const { return Get<SceneButton>(kContinueButton); }
    Label& energyCount() const;
};

}  // namespace UI
