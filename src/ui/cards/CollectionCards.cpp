// Girl and trend collection cards and their templates.
#include "ui/cards/CollectionCards.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/scene/Skeleton.h"
#include "platform/scene/Tweens.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/bundles/ViewFactories.h"
#include "ui/cards/CardsPull.h"
#include "ui/girl/GirlView.h"
#include "ui/screen/SafeArea.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {
// Draws girl and trend cards from live state and builds their node trees. CollectionCard holds the
// shared drawing and asks the concrete card for its numbers through ReadCounts and for its locked
// look through ApplyOwned. Setup binds the data and sets _bound, after which FixedUpdate redraws
// from the state source, so changes of level or duplicates show without another Setup.
// AnimateProgress takes over from that redraw by setting _ignoreAutoUpdate and runs tweens
// instead.
constexpr float kProgressSeconds = 1.2f;

// The count is not capped, so 12 cards for a need of 10 read "12/10" although the bar stops at
// full.
std::string Ratio(uint64_t count, uint64_t needed) { return std::to_string(count) + "/" + std::to_string(needed); }
}  // namespace

// A need of 0 counts as met, which also avoids dividing by zero. Otherwise 5 of 20 gives 0.25, and
// 25 of 20 is clamped to 1.
float BarFill(uint64_t count, uint64_t needed) {
    if (needed == 0) return 1.0f;
    return std::clamp(static_cast<float>(static_cast<double>(count) / static_cast<double>(needed)), 0.0f, 1.0f);
}

// --- shared parts ---

void CollectionCard::SetCounterValue(int value) {
    Label& label = Get<Label>(kDebugCounter);
    label.node().SetActive(true);
    label.SetText("+" + std::to_string(value));
}

void CollectionCard::SetBottomCounter(int value) {
    Label& label = Get<Label>(kBottomCounter);
    label.node().SetActive(true);
    label.SetText("x" + std::to_string(value));
}

void CollectionCard::SetBottomCounter2(int value) {
    GetNode(kBottomCounter2Frame).SetActive(true);
    Get<Label>(kBottomCounter2).SetText(std::to_string(value));
}

// Setup of both card kinds calls this, so a counter has to be set after Setup or it is hidden
// again. It also clears what a reused card showed before.
void CollectionCard::HideCounters() {
    GetNode(kBottomCounter).SetActive(false);
    GetNode(kBottomCounter2Frame).SetActive(false);
    GetNode(kDebugCounter).SetActive(false);
}

void CollectionCard::BindButton() {
    if (auto* button = node().GetComponent<SceneButton>()) {
        // OnClick is read at the click, not captured here, so replacing or clearing it later takes
        // effect without binding again.
        button->SetOnClick([this] {
            if (OnClick) OnClick();
        });
    }
}

// Picks one of four looks from the counts: locked, last level, collecting or ready to upgrade.
// Without a state nothing is touched and the card keeps its present look. `fixedStep` tells a
// periodic redraw from the direct one in Setup and matters only for a card with fakeFirst().
void CollectionCard::DrawOwnership(bool fixedStep) {
    Counts counts;
    if (!ReadCounts(counts)) return;
    const bool fake = fakeFirst();
    // Either a level or a single duplicate is enough to own the card; fakeFirst() makes it count
    // as owned with neither.
    const bool owned = counts.level > 0 || counts.duplicates > 0 || fake;
    Label& duplicates = Get<Label>(kDuplicates);
    Label& level = Get<Label>(kLevel);
    Engine::Image& bar = Get<Engine::Image>(kDuplicatesBar);
    Engine::Node& levelBackground = GetNode(kLevelBackground);
    Engine::Node& upgrade = GetNode(kUpgradeAvailable);
    ApplyOwned(owned);
    if (!owned) {
        _look = OwnershipLook::Locked;
        duplicates.SetKey(LockedTitleKey());
        bar.fillAmount = 0;
        level.node().SetActive(false);
        levelBackground.SetActive(true);
        GetNode(kLock).SetActive(true);
        upgrade.SetActive(false);
        // This drops the handler itself, not just the look; a later owned redraw does not bring it
        // back, so it has to be assigned again.
        OnClick = nullptr;
        return;
    }
    GetNode(kLock).SetActive(false);
    level.node().SetActive(true);
    // There is no next level and so no need to compare with: the bare count replaces the ratio and
    // the bar stays full.
    if (counts.next == nullptr) {
        _look = OwnershipLook::LastLevel;
        duplicates.SetText(std::to_string(counts.duplicates));
        bar.fillAmount = 1;
        level.SetKey(LastLevelText());
        levelBackground.SetActive(true);
        upgrade.SetActive(false);
        return;
    }
    const uint64_t needed = counts.next->neededCount;
    const bool ready = counts.duplicates >= needed;
    _look = ready ? OwnershipLook::ReadyToUpgrade : OwnershipLook::Collecting;
    // With a need of 4 this shows level 1, "1/4" and a quarter of the bar. The direct draw shows
    // the real numbers once the need is met, while the fixed step keeps the first-card look even
    // then.
    if (fake && (!ready || fixedStep)) {
        // Drawn as a first card: level 1 and one card of the need, without the upgrade badge.
        level.SetText("1");
        duplicates.SetText(Ratio(1, needed));
        bar.fillAmount = BarFill(1, needed);
        levelBackground.SetActive(true);
        upgrade.SetActive(false);
        return;
    }
    level.SetText(std::to_string(counts.level));
    duplicates.SetText(Ratio(counts.duplicates, needed));
    bar.fillAmount = ready ? 1.0f : BarFill(counts.duplicates, needed);
    levelBackground.SetActive(!ready);
    upgrade.SetActive(ready);
}

void CollectionCard::FixedUpdate() {
    // Until Setup has bound the data there is nothing to draw, and during AnimateProgress a redraw
    // would overwrite the tweened values.
    if (_ignoreAutoUpdate || !_bound) return;
    DrawOwnership(true);
}

// Runs the count and the bar from `from` up to the duplicates now in the state, so the state must
// already hold the new number. From 3 to 8 with a need of 10 the text goes from "3/10" to "8/10"
// and the bar from 0.3 to 0.8.
void CollectionCard::AnimateProgress(int from) {
    Counts counts;
    if (!ReadCounts(counts)) return;
    // Stays set when the tweens end: this method does not hand the card back to FixedUpdate.
    _ignoreAutoUpdate = true;
    ApplyOwned(true);
    Label& level = Get<Label>(kLevel);
    level.SetText(std::to_string(counts.level));
    level.node().SetActive(true);
    GetNode(kLock).SetActive(false);
    // The trend card's ApplyOwned only tints its picture, so the button is enabled here for both
    // kinds.
    if (auto* button = node().GetComponent<SceneButton>()) button->SetInteractable(true);
    Engine::Image& bar = Get<Engine::Image>(kDuplicatesBar);
    const float start = static_cast<float>(std::max(from, 0));
    const float end = static_cast<float>(counts.duplicates);
    if (counts.next == nullptr) {
        bar.fillAmount = 1;
        level.SetKey("max_level");
        Get<Label>(kDuplicates).SetText(std::to_string(std::max(from, 0)));
        Engine::Tweens::Float(*this, start, end, kProgressSeconds, [this](float value) {
            Get<Label>(kDuplicates).SetText(std::to_string(static_cast<int64_t>(value)));
        });
        GetNode(kLevelBackground).SetActive(true);
        GetNode(kUpgradeAvailable).SetActive(false);
        return;
    }
    const uint64_t needed = counts.next->neededCount;
    const bool ready = counts.duplicates >= needed;
    // The start values are written directly, so the card does not depend on the first tween
    // callback to lose its old numbers.
    bar.fillAmount = BarFill(static_cast<uint64_t>(std::max(from, 0)), needed);
    Get<Label>(kDuplicates).SetText(Ratio(static_cast<uint64_t>(std::max(from, 0)), needed));
    Engine::Tweens::Float(*this, start, end, kProgressSeconds, [this, needed](float value) {
        // Converting a negative float to an unsigned type is undefined, hence the clamp before the
        // cast. The cast cuts the fraction, so a number appears only once it is fully reached.
        Get<Label>(kDuplicates).SetText(Ratio(static_cast<uint64_t>(std::max(value, 0.0f)), needed));
    });
    Engine::Tweens::FillAmount(bar, ready ? 1.0f : BarFill(counts.duplicates, needed), kProgressSeconds);
    // The badge follows the final count and is switched at once, not when the bar arrives.
    GetNode(kLevelBackground).SetActive(!ready);
    GetNode(kUpgradeAvailable).SetActive(ready);
}

// --- girl card ---

void GirlCardView::Setup(const Data::BaseGirl& girl, GirlStateSource state, std::vector<Data::BaseTrend> allTrends,
                         std::function<void()> onClick) {
    _girl = girl;
    _state = std::move(state);
    _allTrends = std::move(allTrends);
    OnClick = std::move(onClick);
    _bound = true;
    HideCounters();
    BindButton();
    // The label re-reads the name at every language change and drops that subscription when destroyed.
    Get<Label>(kName).SetKey(_girl.name);
    // The figure must exist before DrawOwnership below, because ApplyOwned gives it the coloured
    // or the black-and-white material.
    CreateFigure();
    Counts counts;
    if (ReadCounts(counts)) Get<Label>(kLevel).SetText(std::to_string(counts.level));
    const Engine::Sprite* trendIcon = CommonGirlTrendIcon;
    for (const Data::BaseTrend& trend : _allTrends) {
        // The first trend that lists the girl supplies the icon; a girl in no trend keeps the
        // common one.
        if (std::find(trend.GirlIds.begin(), trend.GirlIds.end(), _girl.id) == trend.GirlIds.end()) continue;
        trendIcon = Services::ResourcesManager::Load<Engine::Sprite>(trend.Icon, trend.Bundle, trend.Atlas);
        break;
    }
    if (auto* icon = Find<Engine::Image>(kTrendIcon)) icon->sprite = trendIcon;
    // Rareness goes first: it sets the background by rareness, and DrawOwnership then replaces
    // that with the unavailable one on a locked card. The other way round a locked card would look
    // owned.
    DrawRareness();
    DrawOwnership(false);
}

bool GirlCardView::ReadCounts(Counts& counts) const {
    const Data::BaseGirlState* state = _state ? _state() : nullptr;
    // An unset source and a source returning null are treated alike: `counts` stays untouched and
    // the callers skip their drawing.
    if (state == nullptr) return false;
    counts.level = state->Level;
    counts.duplicates = state->DuplicatesCount;
    counts.next = _girl.NextLevel(*state);
    return true;
}

std::string GirlCardView::LockedTitleKey() const {
    return _girl.lockTitle.empty() ? "default_locked_title" : _girl.lockTitle;
}

std::string GirlCardView::LastLevelText() const { return "max_level"; }

void GirlCardView::DrawRareness() {
    Label& type = Get<Label>(kGirlType);
    auto& background = Get<Engine::Image>(kBackground);
    switch (_girl.rareness) {
        case Data::Rareness::Common: type.SetKey("rareness_common"); background.sprite = CommonBackground; break;
        case Data::Rareness::Rare: type.SetKey("rareness_rare"); background.sprite = RareBackground; break;
        case Data::Rareness::Epic: type.SetKey("rareness_epic"); background.sprite = EpicBackground; break;
    }
}

void GirlCardView::ApplyOwned(bool owned) {
    auto* button = node().GetComponent<SceneButton>();
    if (button != nullptr) button->SetInteractable(owned);
    // Only the locked background is set here; for an owned card DrawRareness has already put the
    // right one back.
    if (!owned) Get<Engine::Image>(kBackground).sprite = NotAvailableBackground;
    if (GirlView* figure = _girlView.get()) {
        if (Engine::SkeletonGraphic* graphic = figure->girlGraphic()) {
            graphic->material = owned ? figure->startMaterial() : figure->blackAndWhiteMaterial;
        }
        if (!owned) figure->StopAllAnimations();
    }
}

void GirlCardView::CreateFigure() {
    // The reference goes before the old nodes do, so each early return below leaves the card
    // without a link to the previous girl's figure.
    _girlView.Reset();
    Engine::Node* place = FindNode(kGirlPlace);
    if (place == nullptr) return;
    for (const auto& child : place->children()) child->Destroy();
    if (figureFactories == nullptr) return;
    try {
        // The pool's cache is asked first; a card without a pool, or a girl missing from the
        // cache, falls back to loading the template here.
        std::shared_ptr<const Services::ViewTemplateAsset> prefab =
            figurePool != nullptr ? figurePool->GirlPrefab(_girl.id) : nullptr;
        if (prefab == nullptr && !_girl.prefab.empty()) {
            prefab = Services::ResourcesManager::Load<Services::ViewTemplateAsset>(_girl.prefab, _girl.bundle);
        }
        if (prefab == nullptr) return;
        Engine::Node& figure = figureFactories->Instantiate(*prefab, node().scene(), place);
        // The card's own frame sizes the figure: the template's screen fitting stays off here.
        if (auto* scaler = figure.GetComponent<AspectRatioScaler>()) scaler->SetEnabled(false);
        if (auto* view = figure.GetComponent<GirlView>()) {
            view->StopAllAnimations();
            _girlView = view;
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(fmt::format("GirlCardView: the figure of girl {} failed: {}", _girl.id, error.what()));
    }
}

void GirlCardView::FixedUpdate() {
    if (_ignoreAutoUpdate || !_bound) return;
    Counts counts;
    if (!ReadCounts(counts)) return;
    // DrawOwnership comes later and has the last word on this label, for example with the
    // maximum-level text or the "1" of a first card.
    Get<Label>(kLevel).SetText(std::to_string(counts.level));
    DrawRareness();
    DrawOwnership(true);
    // Applied at each step, so a change of hideProgress shows without another Setup.
    GetNode(kProgressBlock).SetActive(!hideProgress);
}

// --- trend card ---

void TrendMiniCardView::Setup(const Data::BaseTrend& trend, TrendStateSource state, std::function<void()> onClick) {
    _trend = trend;
    _state = std::move(state);
    OnClick = std::move(onClick);
    // Ownership is not drawn in this Setup; setting the flag lets CollectionCard::FixedUpdate do
    // it.
    _bound = true;
    HideCounters();
    BindButton();
    Get<Label>(kName).SetKey(_trend.Name);
    if (auto* image = Find<Engine::Image>(kTrendImage)) {
        image->sprite = Services::ResourcesManager::Load<Engine::Sprite>(_trend.Icon, _trend.Bundle, _trend.Atlas);
    }
    Get<Engine::Image>(kBackground).sprite =
        Services::ResourcesManager::Load<Engine::Sprite>(_trend.CardImage, _trend.Bundle, _trend.Atlas);
    Counts counts;
    if (ReadCounts(counts)) Get<Label>(kLevel).SetText(std::to_string(counts.level));
}

bool TrendMiniCardView::ReadCounts(Counts& counts) const {
    const Data::BaseTrendState* state = _state ? _state() : nullptr;
    if (state == nullptr) return false;
    counts.level = state->Level;
    counts.duplicates = state->DuplicatesCount;
    counts.next = _trend.NextLevel(*state);
    return true;
}

void TrendMiniCardView::ApplyOwned(bool owned) {
    if (auto* image = Find<Engine::Image>(kTrendImage)) {
        // White leaves the picture's colours as they are; black at 0.3 alpha turns a locked trend
        // into a faint silhouette.
        image->color = owned ? Engine::Color{1, 1, 1, 1} : Engine::Color{0, 0, 0, 0.3f};
    }
}

// --- templates ---

namespace CardFactories {

namespace {
void CommonParts(Box& card) {
    card.Add<SceneButton>();
    // The level background and the upgrade badge share one spot, so the drawing code shows one and
    // hides the other. The level number is a child of the background and disappears with it.
    Box levelBackground = card.AddChild("LevelBackground").At(Anchor::TopLeft, {110, 110}, {10, 10});
    levelBackground.Image(Theme::kPanelHeader);
    levelBackground.AddChild("Level").Fill().Text("", Theme::kOnDark);
    card.AddChild("UpgradeAvailable").At(Anchor::TopLeft, {110, 110}, {10, 10}).Image(Theme::kPrimary);
    card.AddChild("Lock").Center({120, 140}).Image(Theme::kSecondary);
    Box progress = card.AddChild("Progress").Bottom(70, 90, 20);
    Box bar = progress.AddChild("Bar").Fill();
    bar.Image(Theme::kBackground);
    Engine::Image& fill = bar.AddChild("Fill").Fill().Image(Theme::kPrimary);
    // The drawing code only changes fillAmount, which needs the filled type to cut the bar along
    // its width.
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    progress.AddChild("Count").Fill().Text("", Theme::kOnDark);
    card.AddChild("DebugCounter").At(Anchor::TopRight, {120, 60}, {10, 10}).Text("", Theme::kCaption);
    card.AddChild("BottomCounter").Bottom(60, 10, 20).Text("", Theme::kCaption);
    Box frame = card.AddChild("BottomCounter2").Bottom(70, -80, 60);
    frame.Panel(Theme::kPanelHeader);
    frame.AddChild("Count").Fill().Text("", Theme::kOnDark);
}
}  // namespace

void GirlCardView(Engine::Node& root) {
    Box card(root);
    Box background = card.AddChild("Background").Fill();
    background.Image();
    // CreateFigure destroys all children of this node for each new girl, so nothing permanent may
    // be placed in it.
    card.AddChild("GirlPlace").Fill({20, 170, 20, 150});
    card.AddChild("Name").Top(60, 20, 130).Label("", Theme::kBody);
    card.AddChild("GirlType").Top(44, 80, 130).Label("", Theme::kCaption);
    card.AddChild("TrendIcon").At(Anchor::TopRight, {90, 90}, {15, 15}).Image();
    CommonParts(card);
    // UI:: names the component class, which this function's own name hides here.
    root.AddComponent<UI::GirlCardView>();
}

void TrendMiniCardView(Engine::Node& root) {
    Box card(root);
    card.AddChild("Background").Fill().Image();
    card.AddChild("TrendImage").Center({220, 220}, {0, 40}).Image();
    card.AddChild("Name").Top(60, 20, 130).Label("", Theme::kBody);
    CommonParts(card);
    root.AddComponent<UI::TrendMiniCardView>();
}

}  // namespace CardFactories

void RegisterCollectionCards(Engine::TemplateRegistry& templates) {
    templates.Register(CardPaths::kGirlCard, CardFactories::GirlCardView);
    templates.Register(CardPaths::kTrendMiniCard, CardFactories::TrendMiniCardView);
}

}  // namespace UI
