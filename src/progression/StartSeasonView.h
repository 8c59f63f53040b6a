/** @file StartSeasonView.h The intro of a new season: the company, the contract and, in season 1, the first
 * tutorial messages one per tap. */
#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "model/content/Season.h"
#include "model/content/Tutorial.h"
#include "platform/scene/Templates.h"
#include "ui/kit/View.h"

namespace Managers {
class StateManager;
}
namespace Network {
class NetworkAPI;
}

namespace UI {

/**
 * The screen shown when a new season (a contract) begins, over the main screen. In season 1 it plays the
 * intro steps' messages (QuestStatus onFirstStart) one per tap of its main button and logs each message as
 * a tutorial step when the player taps past it; later seasons show one text. The last tap hides the view.
 * NetworkApi and StateManager are set once sign-in has been handled; before that nothing is logged.
 */
class StartSeasonView final : public View {
public:
    static constexpr std::string_view kCompanyLogo = "CompanyLogo";
    static constexpr std::string_view kCompanyName = "CompanyName";
    static constexpr std::string_view kContractNumber = "ContractNumber";
    static constexpr std::string_view kMessageText = "Bubble/Message";
    static constexpr std::string_view kMainButton = "MainButton";
    static constexpr std::string_view kHandsWithPhone = "HandsWithPhone";
    static constexpr std::string_view kHandsWithContract = "HandsWithContract";
    static constexpr const char* kTemplate = "Screens/StartSeason";

    Network::NetworkAPI* NetworkApi = nullptr;          // not owned; set after sign-in
    Managers::StateManager* StateManager = nullptr;     // not owned; set after sign-in

    StartSeasonView() = default;

    /** Shows the season's company and contract and its first page. `season` and the steps are read now. */
    void StartSeason(int seasonNumber, const Data::Season& season, const std::vector<Data::TutorialStep>& tutorialSteps);
    /** The main button: the next page, or, after the last, hides the view. */
    void NextStep();

    bool isEnded() const { return _isEnded; }
    int tutorialStepIndex() const { return _tutorialStepIndex; }

    /** Registers the view's template. */
    static void Register(Engine::TemplateRegistry& templates);

private:
    void ShowContract();
    void LogShown(int index) const;

    std::deque<Data::TutorialAction> _tutorialActions;
    int _seasonNumber = 0;
    bool _isEnded = false;
    int _tutorialStepIndex = 0;  // intro messages shown
    int _tutorialActionId = 0;   // the intro step logged
};

}  // namespace UI
