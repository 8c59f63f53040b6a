/** @file QuestViews.h The quest rows and the quest panel with its header, drawn by a quest engine. */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Tween.h"
#include "progression/QuestsManager.h"
#include "ui/kit/Ref.h"
#include "ui/kit/View.h"

namespace UI {

/** "#RRGGBB" or "#RRGGBBAA" (the leading '#' optional); none for any other text. */
std::optional<Engine::Color> ParseHtmlColor(std::string_view text);

/**
 * One quest row: title, progress bar and text, type icon, the first reward's picture and count, and the
 * complete button, shown and pulsing once the quest is fulfilled. Also embedded by the energy screen.
 */
class QuestView final : public View {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kProgressBack = "ProgressBack";
    static constexpr std::string_view kProgressBar = "ProgressBack/Bar";
    static constexpr std::string_view kProgressTitle = "ProgressTitle";
    static constexpr std::string_view kCompleteButton = "Complete";
    static constexpr std::string_view kRewardIcon = "Reward";
    static constexpr std::string_view kRewardCount = "Reward/Count";
    static constexpr std::string_view kDebugLabel = "Debug";
    static constexpr std::string_view kLeftBorder = "LeftBorder";
    static constexpr std::string_view kRightBorder = "RightBorder";
    static constexpr const char* kTemplate = "Quests/QuestRow";

    static constexpr Engine::Color defaultBackgroundColor = Engine::Color::FromRgba32(0xFFFFFFFF);
    static constexpr Engine::Color defaultProgressColor = Engine::Color::FromRgba32(0x3FB77AFF);

    int QuestId = 0;  // the quest shown

    QuestView() = default;

    /** Fills the row from the quest's state now; `completeQuest` is called with the id on a claim tap. */
    void Setup(const Data::Quest& quest, Managers::StateManager& stateManager, const Data::DataManager& dataManager,
               const Game::TrendAdapterList* adapters, std::function<void(int)> completeQuest);
    /** Starts the complete button's endless pulse, once. */
    void StartCompleteAnimation();
    /** The energy screen's form: no own colour, no borders, no complete button. */
    void HideBackground();
    void SetTitleColor(Engine::Color color);

    static void Register(Engine::TemplateRegistry& templates);

private:
    bool _isAnimationStarted = false;
    bool _cardSet = false;
    int _cachedId = 0;
    Engine::Tween _pulse;
};

/**
 * The quest panel of one play mode: the rows under its quest list, the season's progress (or the event's
 * milestone bar, time left and milestone counter) and the end-season button. Attach it to its quest engine;
 * it detaches itself when destroyed.
 */
class QuestPanelView final : public View, public Managers::IQuestPanel {
public:
    static constexpr std::string_view kQuestsPlace = "Quests";
    static constexpr std::string_view kSeasonIcon = "Header/SeasonIcon";
    static constexpr std::string_view kProgressContainer = "Header/Progress";
    static constexpr std::string_view kSeasonProgressBar = "Header/Progress/Back/Bar";
    static constexpr std::string_view kSeasonProgressTitle = "Header/Progress/Title";
    static constexpr std::string_view kEndSeasonButton = "Header/EndSeason";
    static constexpr std::string_view kCompleteSeasonContainer = "Header/CompleteSeason";
    static constexpr std::string_view kRewardIcon = "Header/CompleteSeason/RewardIcon";
    static constexpr std::string_view kEventEndTitle = "Header/EventEnd";
    static constexpr std::string_view kMilestoneTitle = "Header/Milestone";
    static constexpr std::string_view kMilestoneReward = "Header/Progress/Reward";
    /// The event's milestone reward doubles as the button that opens the event popup.
    static constexpr std::string_view kRewardsButton = kMilestoneReward;
    static constexpr const char* kTemplate = "Quests/QuestPanel";

    /// Tinted with the event's accent colour when the panel plays an event.
    std::vector<Ref<Engine::Image>> ImagesToRecolor;

    QuestPanelView() = default;

    /** Draws `engine`'s rows and header from now on (clears its rows). */
    void Attach(Managers::QuestsManager& engine);

    std::unique_ptr<Managers::IQuestRow> CreateRow() override;
    void ShowHeader(const Managers::QuestPanelHeader& header) override;
    void ShowSeasonPictures(const std::string& seasonIcon, const Data::Chest* endSeasonChest) override;
    void ShowEventTimer(const std::string& eventEndTitle, const std::string& milestoneTitle) override;
    Engine::Node* QuestsPlace() override { return FindNode(kQuestsPlace); }

    static void Register(Engine::TemplateRegistry& templates);

protected:
    void OnDestroy() override;
    /// Fits the panel's height to its header and the rows it holds, so the trends below stay close.
    void LateUpdate() override;

private:
    Managers::QuestsManager* _engine = nullptr;
    std::weak_ptr<bool> _engineAlive;
};

}  // namespace UI
