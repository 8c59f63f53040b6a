/** @file SeasonHeaderView.cpp The season header's static part, boost and income. */
#include "progression/SeasonHeaderView.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "model/NumbersFormatter.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/bundles/ViewFactories.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {

std::string Tr(std::string_view key) {
    return Services::LocalizationManager::HasInstance() ? Services::LocalizationManager::instance().Get(key)
                                                        : std::string(key);
}

void SetSprite(Engine::Image& image, const std::string& path, std::optional<std::string_view> bundle) {
    if (path.empty()) return;
    if (const Engine::Sprite* sprite = Services::ResourcesManager::Load<Engine::Sprite>(path, bundle)) image.sprite = sprite;
}

}  // namespace

std::string SeasonHeaderView::StringFormat(int number, std::string_view suffix) {
    return fmt::format("{0:02}{1}", number, suffix);
}

std::string SeasonHeaderView::BoostTimeText(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    const int days = static_cast<int>(seconds / 86400);
    const int hours = static_cast<int>(seconds / 3600 % 24);
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int secs = static_cast<int>(seconds % 60);
    if (seconds < 3600) return StringFormat(minutes, Tr("minutes_short")) + StringFormat(secs, Tr("seconds_short"));
    if (seconds < 86400)
        return StringFormat(hours, Tr("hours_short") + " ") + StringFormat(minutes, Tr("minutes_short"));
    return StringFormat(days, Tr("days_short") + " ") + StringFormat(hours, Tr("hours_short") + " ") +
           StringFormat(minutes, Tr("minutes_short"));
}

void SeasonHeaderView::Setup(Managers::StateManager& stateManager, const Data::DataManager& dataManager,
                             std::function<void()> BoostAction) {
    _stateManager = &stateManager;
    auto& name = Get<Label>(kSeasonNameTitle);
    if (stateManager.inEvent && stateManager.IsBound()) {
        if (const Data::Event* event = dataManager.CurrentEvent(stateManager.State())) {
            const std::optional<std::string_view> bundle =
                event->MainBundle ? std::optional<std::string_view>(*event->MainBundle) : std::nullopt;
            name.SetKey(event->SeasonSettings.name);
            SetSprite(Get<Engine::Image>(kSeasonIcon), event->SeasonSettings.SeasonIconSmall, bundle);
            SetSprite(Get<Engine::Image>(kCover), event->SeasonSettings.Cover, bundle);
        }
    } else if (const Data::Season* season = dataManager.Season()) {
        name.SetKey(season->name);
        SetSprite(Get<Engine::Image>(kSeasonIcon), season->SeasonIcon, std::nullopt);
        SetSprite(Get<Engine::Image>(kCover), season->Cover, std::nullopt);
    }
    Get<SceneButton>(kBoostButton).SetOnClick(std::move(BoostAction));
    MarkDirty();
}

void SeasonHeaderView::UpdateState() {
    if (_stateManager == nullptr || !_stateManager->IsBound()) return;
    Get<Label>(kBoostValueTitle).SetText(fmt::format("x{0}", _stateManager->BoostMoneyMultiplyer()));
    auto& background = Get<Engine::Image>(kBoostBg);
    if (const auto timeout = _stateManager->BoostTimeout()) {
        GetNode(kBoostTimeout).SetActive(true);
        GetNode(kBoostValueTitle).SetActive(true);
        background.node().SetActive(true);
        GetNode(kNoBoostTitle).SetActive(false);
        background.color = BoostActiveBgColor;
        const int64_t seconds = timeout->count() / Data::DateTime::kTicksPerSecond;
        Get<Label>(kBoostTimeout).SetText(BoostTimeText(seconds));
    } else {
        GetNode(kBoostTimeout).SetActive(false);
        GetNode(kBoostValueTitle).SetActive(false);
        GetNode(kNoBoostTitle).SetActive(true);
        background.color = BoostInActiveBgColor;
        background.node().SetActive(false);
    }
    Get<Label>(kIncomeCounter)
        .SetText(Data::NumbersFormatter::Format(_stateManager->TotalIncomeInSeconds(true, _stateManager->inEvent)) + "/" +
                 Tr("seconds_short"));
}

void SeasonHeaderView::FixedUpdate() {
    if (_stateManager == nullptr || !_stateManager->IsBound()) return;
    if (_stateManager->BoostTimeout()) UpdateState();
}

namespace {

void BuildHeader(Engine::Node& root) {
    Box header(root);
    header.rect().sizeDelta = {1000, 300};
    header.Panel(Theme::kPanelHeader);
    header.AddChild("Cover").Fill(8).Image(Theme::kAccent);
    header.AddChild("Icon").At(Anchor::Left, {200, 200}, {30, 0}).Image();
    header.AddChild("Name").Fill({260, 150, 280, 30}).Label("", Theme::kTitle);
    header.AddChild("Income").Fill({260, 30, 280, 150}).Text("", Theme::kTitle);
    Box boost = header.AddChild("Boost").At(Anchor::Right, {240, 220}, {30, 0});
    boost.Button("", ButtonStyle::Secondary);
    boost.AddChild("Bg").Fill().Image(Theme::kPrimary);
    boost.AddChild("Value").Top(90, 20).Text("", Theme::kTitle).textComponent().color = Theme::kTextLight;
    boost.AddChild("Timeout").Bottom(70, 20).Text("", Theme::kCaption).textComponent().color = Theme::kTextLight;
    boost.AddChild("NoBoost").Fill(10).Label("boost_title", Theme::kButtonText);
    root.AddComponent<SeasonHeaderView>();
}

std::string Param(const nlohmann::json& params, const char* key) {
    const auto found = params.find(key);
    return found != params.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

void SeasonHeaderView::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplate, BuildHeader);
}

void SeasonHeaderView::RegisterCoverFactory(Services::ViewFactories& factories) {
    factories.Register(kCoverFactory, [](Engine::Node& root, const nlohmann::json& params) {
        BuildHeader(root);
        const std::string bundle = Param(params, "bundle");
        SetSprite(root.GetComponent<SeasonHeaderView>()->Get<Engine::Image>(kCover), Param(params, "picture"),
                  bundle.empty() ? std::nullopt : std::optional<std::string_view>(bundle));
    });
}

}  // namespace UI
