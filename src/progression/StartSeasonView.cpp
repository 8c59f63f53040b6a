/** @file StartSeasonView.cpp The season intro's pages and their records. */
#include "progression/StartSeasonView.h"

#include <nlohmann/json.hpp>

#include "backend/NetworkAPI.h"
#include "model/service/StateManager.h"
#include "model/StringUtils.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

void StartSeasonView::StartSeason(int seasonNumber, const Data::Season& season,
                                  const std::vector<Data::TutorialStep>& tutorialSteps) {
    _seasonNumber = seasonNumber;
    node().SetActive(true);
    if (!season.SeasonIcon.empty()) {
        if (const Engine::Sprite* logo = Services::ResourcesManager::Load<Engine::Sprite>(season.SeasonIcon))
            Get<Engine::Image>(kCompanyLogo).sprite = logo;
    }
    Get<Label>(kCompanyName).SetKey(season.CompanyName);
    Get<Label>(kContractNumber).SetKey(season.name);
    if (_seasonNumber == 1) {
        GetNode(kHandsWithPhone).SetActive(true);
        GetNode(kHandsWithContract).SetActive(false);
        for (const Data::TutorialStep& step : tutorialSteps) {
            if (step.QuestStatus != Data::QuestStatus::onFirstStart) continue;
            _tutorialActionId = step.Id;
            _tutorialActions.insert(_tutorialActions.end(), step.Actions.begin(), step.Actions.end());
        }
    }
    NextStep();
    Get<SceneButton>(kMainButton).SetOnClick([this] { NextStep(); });
}

void StartSeasonView::ShowContract() {
    GetNode(kHandsWithPhone).SetActive(false);
    GetNode(kHandsWithContract).SetActive(true);
    _isEnded = true;
}

void StartSeasonView::LogShown(int index) const {
    if (NetworkApi == nullptr) return;
    const Network::Resources resources = StateManager != nullptr && StateManager->IsBound()
                                             ? Network::Resources(StateManager->State().GetResourcesState(false))
                                             : Network::Resources(nlohmann::ordered_json::object());
    NetworkApi->LogTutorialStepComplete(_tutorialActionId, index, resources);
}

void StartSeasonView::NextStep() {
    if (_isEnded) {
        if (_seasonNumber == 1) LogShown(_tutorialStepIndex - 1);
        _isEnded = false;
        node().SetActive(false);
        return;
    }
    if (_seasonNumber != 1) {
        ShowContract();
        Get<Label>(kMessageText).SetKey("start_season_text");
        return;
    }
    if (!_tutorialActions.empty()) {
        Get<Label>(kMessageText).SetKey(_tutorialActions.front().message);
        _tutorialActions.pop_front();
    } else if (_tutorialStepIndex == 0) {
        // An intro without messages still says what the page is about.
        Get<Label>(kMessageText).SetKey("start_season_text");
    }
    if (_tutorialActions.empty()) ShowContract();
    if (_tutorialStepIndex > 0) LogShown(_tutorialStepIndex - 1);
    ++_tutorialStepIndex;
}

void StartSeasonView::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplate, [](Engine::Node& root) {
        Box screen(root);
        screen.Fill();
        screen.Image(Theme::kBackground);
        screen.AddChild(std::string(kCompanyLogo)).Top(360, 180, 360).Image();
        screen.AddChild(std::string(kCompanyName)).Top(90, 580, 60).Label("", Theme::kTitle).textComponent().color =
            Theme::kTextLight;
        screen.AddChild(std::string(kContractNumber)).Top(70, 680, 60).Label("", Theme::kOnDark);
        Box message = screen.AddChild("Bubble").At(Anchor::Top, {960, 360}, {0, 800});
        message.Panel();
        message.AddChild("Message").Fill(40).Label("");
        screen.AddChild(std::string(kHandsWithPhone)).At(Anchor::Bottom, {700, 380}, {0, 360}).Image(Theme::kAccent);
        screen.AddChild(std::string(kHandsWithContract)).At(Anchor::Bottom, {700, 380}, {0, 360}).Image(Theme::kPanel);
        // The main screen's tab bar (160 high) draws over this page: the button keeps clear of it.
        screen.AddChild(std::string(kMainButton))
            .At(Anchor::Bottom, {560, Theme::kButtonHeight}, {0, 190})
            .Button("tutorial_continue");
        root.AddComponent<StartSeasonView>();
    });
}

}  // namespace UI
