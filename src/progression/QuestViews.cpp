/** @file QuestViews.cpp Quest rows, the quest panel and their templates. */
#include "progression/QuestViews.h"

#include <charconv>
#include <exception>

#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Tweens.h"
#include "progression/QuestModel.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"
#include "ui/widgets/SmallWidgets.h"

namespace UI {

namespace {

// The engine owns its rows through this handle: letting go of it removes the row's view.
class QuestRowHandle final : public Managers::IQuestRow {
public:
    // Keeps a Ref instead of a plain pointer because the scene can destroy the view while the
    // engine still holds this handle. The methods that use the view therefore test it for null
    // first.
    explicit QuestRowHandle(QuestView& view) : _view(&view) {}
    // Destroys the whole row node, not just the component. If the view is already gone there is
    // nothing left to do.
    ~QuestRowHandle() override {
        if (QuestView* view = _view.get()) view->node().Destroy();
    }
    int QuestId() const override {
        const QuestView* view = _view.get();
        // The remembered id lets the engine still identify the row after its view has been
        // destroyed.
        return view ? view->QuestId : _lastId;
    }
    void Setup(const Data::Quest& quest, Managers::StateManager& stateManager, const Data::DataManager& dataManager,
               const Game::TrendAdapterList* adapters, std::function<void(int)> completeQuest) override {
        // Stored before the view is checked, so the handle knows its quest even if the view no
        // longer exists.
        _lastId = quest.id;
        if (QuestView* view = _view.get()) view->Setup(quest, stateManager, dataManager, adapters, std::move(completeQuest));
    }
    void SetAsFirstSibling() override {
        if (QuestView* view = _view.get()) view->node().SetAsFirstSibling();
    }
    void SetAsLastSibling() override {
        if (QuestView* view = _view.get()) view->node().SetAsLastSibling();
    }

private:
    Ref<QuestView> _view;
    int _lastId = 0;
};

// A booster with value 3 reads "x3" and a reward with minCount 50 reads "+50". Chests, and other
// rewards with a minCount of 0 or less, show no text.
std::string RewardCountText(const Data::Reward& reward) {
    switch (reward.type) {
        case Data::ObjectType::Booster:
            return "x" + std::to_string(reward.value);
        case Data::ObjectType::Chest:
            return {};
        default:
            return reward.minCount > 0 ? "+" + std::to_string(reward.minCount) : std::string();
    }
}

// The reward kinds told apart by colour until their pictures come from the bundles.
Engine::Color RewardColor(Data::ObjectType type) {
    switch (type) {
        case Data::ObjectType::Dollars:
            return Engine::Color::FromRgba32(0x7BC96FFF);
        case Data::ObjectType::Martini:
            return Engine::Color::FromRgba32(0xF48FB1FF);
        case Data::ObjectType::HardCurrency:
            return Engine::Color::FromRgba32(0x4FC3F7FF);
        case Data::ObjectType::Chest:
            return Engine::Color::FromRgba32(0xFFB74DFF);
        default:
            return Theme::kSecondary;
    }
}

}  // namespace

// Accepts six or eight hex digits with or without a leading '#'. "#7BC96F" becomes 0x7BC96FFF, as
// six digits get full opacity; eight digits carry their own alpha in the last two.
std::optional<Engine::Color> ParseHtmlColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character that is not a hex digit and still reports success,
    // so the end position must be compared too. Without that, "12ZZ56" would pass as 0x12.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (text.size() == 6) value = (value << 8) | 0xFF;
    return Engine::Color::FromRgba32(value);
}

// --- row ---

void QuestView::Setup(const Data::Quest& quest, Managers::StateManager& stateManager,
                      const Data::DataManager& dataManager, const Game::TrendAdapterList* adapters,
                      std::function<void(int)> completeQuest) {
    // Setup may be called repeatedly on the same row. It refreshes texts, colours and the button,
    // while the reward card and the pulse are guarded so that they are not started over.
    QuestId = quest.id;
    // GetTitle throws when a trend's activating girl cannot be found. Catching it here keeps the
    // previous title and lets the rest of the row still be updated.
    try {
        Get<Label>(kTitle).SetText(Managers::QuestModel::GetTitle(quest, &stateManager, dataManager, adapters));
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Quest title: ") + error.what());
    }
    // Find returns null where the label is absent, so a row without the debug label is accepted.
    if (auto* debug = Find<Label>(kDebugLabel)) debug->SetText(quest.questGroup);

    // The order matters: GetTitle has already fixed a money goal if it could, and Progress may
    // raise the counter of an upgrade quest. The progress text is read last and so shows both
    // results.
    const float progress = Managers::QuestModel::Progress(quest, stateManager, dataManager, adapters);
    Get<Label>(kProgressTitle).SetText(Managers::QuestModel::GetProgressTitle(quest, stateManager, dataManager, adapters));
    auto& bar = Get<Engine::Image>(kProgressBar);
    // Progress can exceed 1, for instance 1.5 when the goal is overshot, but the fill is a share
    // of the bar.
    bar.fillAmount = std::clamp(progress, 0.f, 1.f);

    // Starts from the defaults at each call, so a row that was coloured for an event returns to
    // the normal look once the event mode is off.
    Engine::Color background = defaultBackgroundColor;
    Engine::Color progressColor = defaultProgressColor;
    Engine::Color progressBack = Theme::kAccent;
    if (stateManager.inEvent) {
        if (const Data::Event* event = dataManager.CurrentEvent(stateManager.State())) {
            // A colour text that cannot be parsed leaves the default in place.
            background = ParseHtmlColor(event->AccentColor).value_or(background);
            progressColor = ParseHtmlColor(event->BackgroundsColor).value_or(progressColor);
            progressBack = progressColor;
        }
    }
    if (auto* own = node().GetComponent<Engine::Image>()) own->color = background;
    bar.color = progressColor;
    Get<Engine::Image>(kProgressBack).color = progressBack;

    // The card shows the first possible reward; further entries in the list are not displayed.
    if (!quest.possibleRewards.empty()) {
        const Data::Reward& reward = quest.possibleRewards.front();
        auto& icon = Get<Engine::Image>(kRewardIcon);
        // The sprite is loaded when the row receives a different quest, not on each refresh. This
        // works because `_cachedId` is updated at the very end of Setup.
        if (reward.type == Data::ObjectType::Chest && _cachedId != quest.id) {
            if (const Data::Chest* chest = dataManager.Chest(reward.objectId); chest && !chest->Icon.empty())
                icon.sprite = Services::ResourcesManager::Load<Engine::Sprite>(chest->Icon);
        }
        // Colour and count are written at the first Setup that has a reward; later calls leave
        // them as they are.
        if (!_cardSet) {
            icon.color = RewardColor(reward.type);
            Get<Label>(kRewardCount).SetText(RewardCountText(reward));
            _cardSet = true;
        }
    }

    auto& complete = Get<SceneButton>(kCompleteButton);
    // The claim button appears at exactly the limit that means fulfilled, and is hidden again if a
    // later Setup finds progress below 1.
    complete.node().SetActive(progress >= 1);
    if (progress >= 1) StartCompleteAnimation();
    const int id = quest.id;
    // The id is copied into the handler because the click comes long after `quest`, a reference
    // parameter, may have gone. The test inside matters since calling an empty std::function
    // throws.
    complete.SetOnClick([completeQuest = std::move(completeQuest), id] {
        if (completeQuest) completeQuest(id);
    });
    _cachedId = quest.id;
}

void QuestView::StartCompleteAnimation() {
    // Setup calls this at each refresh of a fulfilled quest. The flag keeps a second tween from
    // being started on the same transform.
    if (_isAnimationStarted) return;
    _isAnimationStarted = true;
    auto& button = GetNode(kCompleteButton).transform();
    // On the button's own transform: the pulse dies with the row.
    _pulse = Engine::Tweens::Scale(button, 1.03f, 0.3f).SetLoops(-1, Engine::LoopType::Yoyo);
}

// Setup sets the background colour and the button's visibility anew, so this has to be called
// after Setup, and again after a later one, to keep the plain look. The borders are not touched by
// Setup and stay hidden.
void QuestView::HideBackground() {
    if (auto* own = node().GetComponent<Engine::Image>()) own->color = Engine::Color(0, 0, 0, 0);
    GetNode(kLeftBorder).SetActive(false);
    GetNode(kRightBorder).SetActive(false);
    GetNode(kCompleteButton).SetActive(false);
}

// Setup assigns the title's text but no colour, so the colour set here is not reset by its code.
void QuestView::SetTitleColor(Engine::Color color) {
    Get<Label>(kTitle).textComponent().color = color;
}

// The child names used here are the constants that Setup and the other methods look up. A renamed
// or dropped child must be changed on both sides, as most look-ups use the result without a check.
void QuestView::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplate, [](Engine::Node& root) {
        Box row(root);
        // The height of 190 is repeated as kRow in QuestPanelView::LateUpdate, which calculates
        // the panel's height from it. Change both together.
        row.rect().sizeDelta = {1000, 190};
        row.Panel(defaultBackgroundColor);
        // States the row's size to the surrounding layout with the same numbers as sizeDelta.
        auto& element = row.Add<Engine::LayoutElement>();
        element.preferredHeightValue = 190;
        element.preferredWidthValue = 1000;
        row.AddChild(std::string(kLeftBorder)).Left(12).Image(Theme::kPanelHeader);
        row.AddChild(std::string(kRightBorder)).Right(12).Image(Theme::kPanelHeader);
        row.AddChild(std::string(kIcon)).At(Anchor::Left, {120, 120}, {30, 0}).Image(Theme::kSecondary);
        row.AddChild(std::string(kTitle)).At(Anchor::TopLeft, {450, 80}, {170, 20}).Label("", Theme::kCaption)
            .textComponent().alignment = Engine::TextAnchor::MiddleLeft;
        Box back = row.AddChild(std::string(kProgressBack)).At(Anchor::BottomLeft, {450, 36}, {170, 40});
        back.Image(Theme::kAccent);
        Box bar = back.AddChild("Bar");
        bar.Fill();
        auto& fill = bar.Image(defaultProgressColor);
        // The fill amount set in Setup works on a filled image, and the horizontal method makes it
        // grow sideways.
        fill.type = Engine::Image::Type::Filled;
        fill.fillMethod = Engine::Image::FillMethod::Horizontal;
        // Has the same anchor, size and offset as the progress back, so the text lies on the bar.
        // The two must be moved together.
        row.AddChild(std::string(kProgressTitle)).At(Anchor::BottomLeft, {450, 36}, {170, 40}).Label("", Theme::kCaption);
        Box reward = row.AddChild(std::string(kRewardIcon)).At(Anchor::Right, {110, 110}, {256, 0});
        reward.Image(Theme::kSecondary);
        reward.AddChild("Count").Bottom(44, -10).Text("", Theme::kCaption);
        Box complete = row.AddChild(std::string(kCompleteButton)).At(Anchor::Right, {220, 110}, {24, 0});
        complete.Button("quest_claim");
        complete.Add<HighlightableButton>().ButtonType = Data::ButtonType::completeQuest;  // the tutorial's target
        // Starts inactive. Setup fills in the quest group but does not activate the node.
        row.AddChild(std::string(kDebugLabel)).At(Anchor::TopRight, {200, 30}, {20, 6}).Text("", Theme::kCaption)
            .node().SetActive(false);
        root.AddComponent<QuestView>();
    });
}

// --- panel ---

void QuestPanelView::Attach(Managers::QuestsManager& engine) {
    // When the panel moves to another engine, the old one must forget it first, or it would keep a
    // pointer to a panel it no longer serves. The lifetime flag is checked before `_engine` is
    // used, because the raw pointer alone cannot tell whether that engine still exists.
    if (auto alive = _engineAlive.lock(); alive && *alive && _engine && _engine != &engine) _engine->SetPanel(nullptr);
    _engine = &engine;
    // Taken together with the pointer, so that the flag belongs to the engine it guards.
    _engineAlive = engine.Lifetime();
    engine.SetPanel(this);
}

void QuestPanelView::OnDestroy() {
    // The panel withdraws only if the engine still points to it. Another panel may have attached
    // in the meantime, and clearing without this test would disconnect that one.
    if (auto alive = _engineAlive.lock(); alive && *alive && _engine && _engine->Panel() == this) _engine->SetPanel(nullptr);
    _engine = nullptr;
    View::OnDestroy();
}

// Adjusts the panel's height to the rows present. The header alone gives 200, one row gives 200 +
// 20 + 190 = 410, and three give 200 + 20 + 570 + 32 = 822.
void QuestPanelView::LateUpdate() {
    View::LateUpdate();
    constexpr float kHeader = 200, kGap = 20, kRow = 190, kSpacing = 16;
    int rows = 0;
    for (const auto& child : GetNode(kQuestsPlace).children()) {
        // A destroyed row can still be in the child list, and an inactive one takes no place, so
        // neither may add to the height.
        if (!child->destroyed() && child->activeSelf()) ++rows;
    }
    // The case without rows is separate because the gap would be left over and (rows - 1) would
    // subtract one spacing.
    const float height = rows == 0 ? kHeader : kHeader + kGap + rows * kRow + (rows - 1) * kSpacing;
    Engine::RectTransform& rect = node().transform();
    // Written on a real change only, so an unchanged panel does not have its size assigned at each
    // update.
    if (rect.sizeDelta.y != height) rect.sizeDelta.y = height;
}

// The view is placed under the quest list in the scene, while the caller receives the handle.
// Dropping the returned handle removes the row again, so it has to be kept as long as the row
// should be visible.
std::unique_ptr<Managers::IQuestRow> QuestPanelView::CreateRow() {
    auto& view = scene().templates().Instantiate<QuestView>(QuestView::kTemplate, &GetNode(kQuestsPlace));
    return std::make_unique<QuestRowHandle>(view);
}

void QuestPanelView::ShowHeader(const Managers::QuestPanelHeader& header) {
    GetNode(kProgressContainer).SetActive(header.showProgress);
    // Clamped because the fill is a share of the bar and the header's value may lie outside 0 to
    // 1.
    Get<Engine::Image>(kSeasonProgressBar).fillAmount = std::clamp(header.progressFill, 0.f, 1.f);
    Get<Label>(kSeasonProgressTitle).SetText(header.progressTitle);
    Get<SceneButton>(kEndSeasonButton).node().SetActive(header.showEndSeason);
    // The end-season button and its reward container share one flag, so they appear and disappear
    // together.
    GetNode(kCompleteSeasonContainer).SetActive(header.showEndSeason);
    GetNode(kEventEndTitle).SetActive(header.eventMode);
    GetNode(kMilestoneTitle).SetActive(header.eventMode);
    Engine::Node& reward = GetNode(kMilestoneReward);
    reward.SetActive(header.milestoneReward != nullptr);
    // Without a milestone reward the node is merely hidden; its old colour and text stay until a
    // new reward overwrites them.
    if (header.milestoneReward != nullptr) {
        reward.GetComponent<Engine::Image>()->color = RewardColor(header.milestoneReward->type);
        reward.transform().localScale = 0.6f;
        if (auto* count = reward.FindChild("Count")) count->GetComponent<Label>()->SetText(RewardCountText(*header.milestoneReward));
    }
}

// Each picture is replaced just when its path is set and the sprite loads. In the other cases the
// present picture stays, so a failed load does not blank it.
void QuestPanelView::ShowSeasonPictures(const std::string& seasonIcon, const Data::Chest* endSeasonChest) {
    if (!seasonIcon.empty()) {
        if (const Engine::Sprite* icon = Services::ResourcesManager::Load<Engine::Sprite>(seasonIcon))
            Get<Engine::Image>(kSeasonIcon).sprite = icon;
    }
    if (endSeasonChest != nullptr && !endSeasonChest->Icon.empty()) {
        if (const Engine::Sprite* icon = Services::ResourcesManager::Load<Engine::Sprite>(endSeasonChest->Icon))
            Get<Engine::Image>(kRewardIcon).sprite = icon;
    }
}

// Sets the texts alone; whether the two labels are visible is decided by ShowHeader through its
// event mode flag.
void QuestPanelView::ShowEventTimer(const std::string& eventEndTitle, const std::string& milestoneTitle) {
    Get<Label>(kEventEndTitle).SetText(eventEndTitle);
    Get<Label>(kMilestoneTitle).SetText(milestoneTitle);
}

// As with the row, the names given to the nodes are what the view's methods look up. ShowHeader,
// for one, searches for a "Count" child by that literal name.
void QuestPanelView::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplate, [](Engine::Node& root) {
        Box panel(root);
        // The height of 900 is a starting value that LateUpdate replaces with the one calculated
        // from the rows.
        panel.rect().sizeDelta = {1040, 900};
        Box header = panel.AddChild("Header").Top(200);
        Engine::Image& headerBack = header.Panel(Theme::kPanelHeader);
        header.AddChild("SeasonIcon").At(Anchor::Left, {150, 150}, {24, 0}).Image();
        Box progress = header.AddChild("Progress").At(Anchor::Left, {560, 120}, {200, 0});
        Box back = progress.AddChild("Back").Bottom(36);
        back.Image(Theme::kAccent);
        Box bar = back.AddChild("Bar");
        bar.Fill();
        auto& fill = bar.Image(Theme::kPrimary);
        // Needed for ShowHeader, which shows the season's progress through fillAmount.
        fill.type = Engine::Image::Type::Filled;
        fill.fillMethod = Engine::Image::FillMethod::Horizontal;
        progress.AddChild("Title").Top(70).Text("", Theme::kOnDark);
        Box reward = progress.AddChild("Reward").At(Anchor::Right, {120, 120}, {-140, 0});
        reward.Image(Theme::kSecondary);
        reward.Add<SceneButton>();
        reward.AddChild("Count").Bottom(44, -10).Text("", Theme::kCaption);
        header.AddChild("EndSeason").At(Anchor::Right, {300, Theme::kButtonHeight}, {24, 0}).Button("quest_complete_season");
        Box complete = header.AddChild("CompleteSeason").At(Anchor::Left, {300, 150}, {200, 0});
        complete.AddChild("RewardIcon").At(Anchor::Left, {130, 130}).Image(Theme::kAccent);
        header.AddChild("EventEnd").At(Anchor::TopRight, {260, 50}, {24, 10}).Text("", Theme::kOnDark);
        header.AddChild("Milestone").At(Anchor::BottomRight, {260, 50}, {24, 10}).Text("", Theme::kOnDark);
        // The inset of 220 is the header's 200 plus a gap of 20, the same numbers as kHeader and
        // kGap in LateUpdate.
        Box quests = panel.AddChild("Quests").Fill({0, 0, 0, 220});
        auto& layout = quests.Add<Engine::VerticalLayoutGroup>();
        // Must equal kSpacing in LateUpdate, otherwise the calculated height drifts by the
        // difference for each further row.
        layout.spacing = 16;
        // The group leaves the size of the rows alone, so they keep the 1000 by 190 set by their
        // own template.
        layout.childControlHeight = false;
        layout.childControlWidth = false;
        // The view is added last, when the nodes exist. The header's image is passed by pointer,
        // which works because it belongs to the same node tree as the view.
        root.AddComponent<QuestPanelView>().ImagesToRecolor.push_back(&headerBack);
    });
}

}  // namespace UI
