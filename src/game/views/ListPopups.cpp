/** @file ListPopups.cpp The trends and girls lists, the trend statistics and the girl info. */
#include "game/views/ListPopups.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "economy/TrendAdapter.h"
#include "model/NumbersFormatter.h"
#include "model/content/Event.h"
#include "model/formulas/TrendFormulas.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/Tweens.h"
#include "progression/QuestViews.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/bundles/ViewFactories.h"
#include "ui/cards/CardsPull.h"
#include "ui/cards/CollectionCards.h"
#include "ui/girl/GirlView.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/IPopupPresentable.h"
#include "ui/popups/PopupFrame.h"
#include "ui/popups/PopupType.h"
#include "ui/screen/SafeArea.h"
#include "ui/sound/SoundsManager.h"
#include "ui/widgets/SceneButton.h"
#include "ui/widgets/SmallWidgets.h"

namespace UI {

namespace {

/** A picture by path, or none (an empty path or a failed load is not drawn). */
const Engine::Sprite* SpriteOf(const std::string& path, const std::optional<std::string>& bundle,
                               const std::optional<std::string>& atlas = std::nullopt) {
    // The path is tested before the load is tried, so a missing picture that is simply not
    // configured returns quietly, without an exception or a warning in the log.
    if (path.empty()) return nullptr;
    try {
        // The views borrow the text of the caller's strings and live just as long as this call. An
        // absent bundle or atlas stays an empty optional instead of becoming an empty name.
        std::optional<std::string_view> b, a;
        if (bundle) b = *bundle;
        if (atlas) a = *atlas;
        // A throwing load ends in the handler below as null, so one absent picture costs its own
        // spot in the view and not the whole popup. Callers therefore have to cope with null, and
        // most keep the sprite the template gave them.
        return Services::ResourcesManager::Load<Engine::Sprite>(path, b, a);
    } catch (const std::exception& e) {
        Engine::Log::Warning(fmt::format("Picture '{}' not shown: {}", path, e.what()));
        return nullptr;
    }
}

/** Destroys every child of `parent` (hidden at once; the destruction may be deferred to the frame's end). */
void DestroyChildren(Engine::Node& parent) {
    // The pointers are gathered first because Destroy may change the parent's child list, which
    // must not happen while that list is being walked.
    std::vector<Engine::Node*> children;
    for (const auto& child : parent.children()) children.push_back(child.get());
    for (Engine::Node* child : children) {
        // Hiding comes before destroying: until the destruction takes effect, loops that skip
        // inactive children, such as ShowTargets, pass over these nodes although they still hang
        // under the parent.
        child->SetActive(false);
        child->Destroy();
    }
}

/** The running event while the state service is in event mode, else none. */
const Data::Event* RunningEvent(const Managers::StateManager* states, const Data::DataManager* content) {
    // The tests run from left to right, so State() is asked for only once the service is known to
    // exist and to be bound. Callers may pass null for either argument and read a null result as
    // "no event colours or icons".
    if (states == nullptr || !states->inEvent || !states->IsBound() || content == nullptr) return nullptr;
    return content->CurrentEvent(states->State());
}

// Plays the button sound through the service given to the popup, or through the shared instance
// when none was given. With neither there is no sound, and the click goes on as usual.
void PlayPress(Services::SoundsManager* given) {
    Services::SoundsManager* sounds = given != nullptr ? given : Services::SoundsManager::sharedInstance;
    if (sounds != nullptr) sounds->PlayFX("button_press", false, true);
}

// Tells whether the trend names this girl itself. A girl who affects all trends need not be named,
// so callers test affectsAllTrends separately.
bool Lists(const Data::BaseTrend& trend, int girlId) {
    return std::find(trend.GirlIds.begin(), trend.GirlIds.end(), girlId) != trend.GirlIds.end();
}

/** The two list popups' tab bar: marker under the chosen tab, colours of both captions. */
void MarkTab(const View& popup, std::string_view chosen, std::string_view other, std::string_view marker,
             Engine::Color selected, Engine::Color deselected) {
    // Only x is taken from the chosen tab. The marker keeps its own y, so its place at the bar's
    // lower edge is decided by the template alone.
    Engine::RectTransform& mark = popup.GetNode(marker).transform();
    mark.anchoredPosition = {popup.GetNode(chosen).transform().anchoredPosition.x, mark.anchoredPosition.y};
    // A caption is the "Label" child of its tab's node. Both captions are written on each call, so
    // the method needs no knowledge of which tab was marked before.
    popup.Get<Label>(std::string(chosen) + "/Label").textComponent().color = selected;
    popup.Get<Label>(std::string(other) + "/Label").textComponent().color = deselected;
}

/** Header and bar colours: the event's own while one runs. */
void ColourHeader(const View& popup, std::string_view header, std::string_view bar, Engine::Color defaultBar,
                  const Data::Event* event) {
    // The default goes in first, so a bar tinted for an event gets its normal colour back once
    // RunningEvent returns none.
    popup.Get<Engine::Image>(bar).color = defaultBar;
    if (event == nullptr) return;
    // The two event colours are parsed independently: one that cannot be read is skipped, and the
    // other still applies.
    if (auto accent = ParseHtmlColor(event->AccentColor)) popup.Get<Engine::Image>(header).color = *accent;
    if (auto background = ParseHtmlColor(event->BackgroundsColor)) popup.Get<Engine::Image>(bar).color = *background;
}

/** Fills a bonus line from the current to the next multiplier (0 without a next level). */
void SetupStatsLine(StatsInfoView& line, const Data::BigInt& from, const Data::BigInt& to, StatsType type,
                    const Engine::Sprite* currency) {
    line.Setup(from, to, type, currency);
}

}  // namespace

// ---------------------------------------------------------------- trend card

Data::BigInt TrendCardView::IncomePerSecond(const Data::BigInt& income, int cooldownMs) {
    // A cooldown of zero or less has no rate. Returning here also keeps the division below from
    // producing infinity.
    if (cooldownMs <= 0) return 0;
    const double perSecond = income.convert_to<double>() / cooldownMs * 1000.0;
    // Neither infinity nor NaN can be turned into a BigInt, so they end as 0. An income too large
    // for a double arrives here as infinity.
    if (!std::isfinite(perSecond) || perSecond <= 0) return 0;
    // Halves go to the even neighbour: an income of 1 every 16 ms is 62.5 a second and gives 62,
    // while 3 every 16 ms is 187.5 and gives 188.
    return Data::BigInt(std::nearbyint(perSecond));  // the default rounding mode: halves to even
}

// Stores copies of the trend and its season entry, sets what stays the same for the card's life
// (name, icons, click handlers), then subscribes to updates and draws the changing part through
// UpdateTrendInfo. The state service is kept as a plain pointer and has to outlive the card's use
// of it.
void TrendCardView::Setup(const Data::BaseTrend& trend, std::optional<Data::TrendSeason> seasonTrend,
                          Managers::StateManager* stateManager, const Data::DataManager* dataManager,
                          TrendAdapterLookup adapter, std::function<void()> onUpgrade,
                          std::function<void()> onViewTrendStats) {
    _trend = trend;
    _stateManager = stateManager;
    _seasonTrend = std::move(seasonTrend);
    _adapter = std::move(adapter);
    Get<Label>(kName).SetKey(_trend.Name);
    Get<Engine::Image>(kTrendIcon).sprite = SpriteOf(_trend.Icon, _trend.Bundle, _trend.Atlas);
    // Gives the button the trend's id to go with the ButtonType the factory put on the same
    // component. The tag is looked up with Find, so a template without it still works.
    if (auto* tag = Find<HighlightableButton>(kUpgradeButton)) tag->objectId = _trend.id;
    if (const Data::Event* event = RunningEvent(stateManager, dataManager)) {
        // The event's icons replace the template's only if they load. A failed load leaves the
        // normal currency picture and never an empty image.
        if (const auto* sprite = SpriteOf(event->CurrencyIcon, event->MainBundle)) {
            Get<Engine::Image>(kCurrencyIcon).sprite = sprite;
        }
        if (const auto* sprite = SpriteOf(event->SoftIcon, event->MainBundle)) Get<Engine::Image>(kSoftIcon).sprite = sprite;
    }
    Get<SceneButton>(kUpgradeButton).SetOnClick([onUpgrade = std::move(onUpgrade)] {
        if (onUpgrade) onUpgrade();
    });
    Get<SceneButton>(kStatsButton).SetOnClick([onView = std::move(onViewTrendStats)] {
        if (onView) onView();
    });
    // Set only when found, so the image may still hold no sprite at this point. UpdateTrendInfo
    // reads that to choose the colour, and may put a level's own picture over this one.
    if (const auto* picture = SpriteOf(_trend.BackgroundImage, _trend.Bundle, _trend.Atlas)) {
        Get<Engine::Image>(kTrendImage).sprite = picture;
    }
    // Setup can run again on the same card. Earlier subscriptions go before the new one is kept,
    // so that one trend update is not handled twice.
    Unbind();
    if (_stateManager != nullptr) {
        Keep(_stateManager->onTrendUpdated.Subscribe([this](int id) { UpdateTrendWithId(id); }));
    }
    // The subscription reports later changes only, so the present state is drawn once by hand.
    UpdateTrendInfo();
}

// The event carries the id of whichever trend changed and reaches all subscribed cards, so each
// card first drops the ids that are not its own. The income text then waits half a second, swells
// to 1.15 and settles back at 1, while MarkDirty asks for the redraw.
void TrendCardView::UpdateTrendWithId(int trendId) {
    if (trendId != _trend.id) return;
    Engine::RectTransform& income = GetNode(kIncome).transform();
    Engine::Tweens::CreateSequence(*this)
        .AppendInterval(0.5f)
        .Append(Engine::Tweens::Scale(income, 1.15f, 0.2f))
        .Append(Engine::Tweens::Scale(income, 1.0f, 0.4f));
    MarkDirty();
}

// Redraws everything that depends on the player's state. It may run at any time after Setup and
// sets texts, colours and visibility anew rather than adjusting what is there. Without a bound
// state service it leaves the card untouched.
void TrendCardView::UpdateTrendInfo() {
    if (_stateManager == nullptr || !_stateManager->IsBound()) return;
    const Data::BaseTrendState* state = _stateManager->Trend(_trend.id);
    // A trend the player has no record of is drawn from a default state. The code below can then
    // use one reference throughout instead of testing for null at each use.
    const Data::BaseTrendState none;
    const Data::BaseTrendState& card = state != nullptr ? *state : none;
    // The seasonal state matters only to a card that was given a season entry. A card without one
    // shows no income and counts as not automated, even if the service holds a state under the
    // same id.
    const Data::TrendSeasonState* seasonState = _seasonTrend ? _stateManager->SeasonTrend(_trend.id) : nullptr;

    // A level may bring its own picture, which replaces the background image from Setup. This must
    // come before the tint is chosen below, because that choice looks at whether a sprite is
    // present.
    if (const Data::Levelup* current = _trend.CurrentLevel(card); current != nullptr && !current->upgradedSprite.empty()) {
        if (const auto* sprite = SpriteOf(current->upgradedSprite, _trend.Bundle, _trend.Atlas)) {
            Get<Engine::Image>(kTrendImage).sprite = sprite;
        }
    }
    Label& income = Get<Label>(kIncome);
    if (seasonState != nullptr && _seasonTrend) {
        // Income and cooldown come from the running economy through the adapter lookup. Without a
        // lookup, or without an adapter for this trend, the total is 0 and the cooldown 1, and the
        // card shows a rate of zero rather than "N/A".
        const Game::TrendAdapter* adapter = _adapter ? _adapter(_trend.id) : nullptr;
        const Data::BigInt total = adapter != nullptr ? adapter->TotalIncome() : Data::BigInt(0);
        const int cooldown = adapter != nullptr ? adapter->GetCooldown() : 1;
        income.SetText(Data::NumbersFormatter::Format(IncomePerSecond(total, cooldown)));
    } else {
        income.SetText("N/A");
    }
    const bool automated = seasonState != nullptr && seasonState->IsAutomated;
    Label& automate = Get<Label>(kAutomateTitle);
    automate.textComponent().color = automated ? AutomatedColor : NotAutomatedColor;
    automate.SetKey(automated ? "trend_list_card_automated" : "trend_list_card_noautomated");
    Get<Engine::Image>(kAutomateImage).sprite = automated ? AutomatedIcon : NotAutomatedIcon;

    auto& bar = Get<Engine::Image>(kDuplicatesBar);
    SceneButton& upgrade = Get<SceneButton>(kUpgradeButton);
    Label& duplicates = Get<Label>(kDuplicates);
    Label& level = Get<Label>(kLevel);
    // Duplicates alone are enough: a trend at level 0 with one duplicate counts as owned and shows
    // its progress towards level 1. Only a trend with neither is drawn as locked.
    const bool owned = card.Level > 0 || card.DuplicatesCount > 0;
    // In the template this node holds both the progress bar and the upgrade button, so one switch
    // hides the two together. The statistics button is its sibling and stays visible on a locked
    // card.
    GetNode(kOwned).SetActive(owned);
    auto& picture = Get<Engine::Image>(kTrendImage);
    // Locked wins over everything and greys the picture. An owned card shows its sprite unchanged
    // through white, and an image without a sprite gets a plain colour so it does not turn into a
    // white block.
    picture.color = !owned ? InactiveTint : picture.sprite != nullptr ? Engine::Color::White() : NoPictureColor;
    Get<Engine::Image>(kTrendIcon).color = owned ? Engine::Color::White() : InactiveTint;
    GetNode(kLockTitle).SetActive(!owned);
    GetNode(kLock).SetActive(!owned);
    GetNode(kLevel).SetActive(owned);
    if (owned) {
        // NextLevel gives null at the top of the level table, and that is what separates a card
        // that can still grow from a finished one.
        if (const Data::Levelup* next = _trend.NextLevel(card)) {
            GetNode(kCostFrame).SetActive(true);
            Get<Label>(kUpgradeCost).SetText(Data::NumbersFormatter::Format(next->levelupCost));
            level.SetText(std::to_string(card.Level));
            duplicates.SetText(fmt::format("{}/{}", card.DuplicatesCount, next->neededCount));
            upgrade.SetInteractable(true);
            // Readiness here means duplicates only. The cost is displayed but not compared with
            // the player's money, unlike in GirlInfoPopup::OnGirlUpdated, where both have to
            // suffice.
            const bool ready = card.DuplicatesCount >= next->neededCount;
            // Surplus duplicates show as a full bar: with 12 of 10 needed the fill is exactly 1.
            // BarFill is asked only while the count is still short.
            bar.fillAmount = ready ? 1.0f : BarFill(card.DuplicatesCount, next->neededCount);
            // The two badges sit at the same place in the template, so exactly one of them may be
            // active for an owned card.
            GetNode(kLevelBackground).SetActive(!ready);
            GetNode(kUpgradeAvailable).SetActive(ready);
        } else {
            // At the last level there is no price and no required count: the cost disappears, the
            // bar is full, the count stands without a "/needed" part, and the level number gives
            // way to the localized "max_level" text.
            GetNode(kCostFrame).SetActive(false);
            bar.fillAmount = 1;
            duplicates.SetText(std::to_string(card.DuplicatesCount));
            level.SetKey("max_level");
            GetNode(kLevelBackground).SetActive(true);
            GetNode(kUpgradeAvailable).SetActive(false);
            upgrade.SetInteractable(false);
        }
    } else {
        // The count, bar and cost lie inside the hidden owned part, yet they are reset too, so
        // nothing from an earlier state is left in them when that part is shown again.
        duplicates.SetKey("default_locked_title");
        bar.fillAmount = 0;
        Get<Label>(kUpgradeCost).SetText("N/A");
        GetNode(kUpgradeAvailable).SetActive(false);
        GetNode(kLevelBackground).SetActive(false);
        upgrade.SetInteractable(false);
        Get<SceneButton>(kStatsButton).SetInteractable(false);
        Get<Label>(kLockTitle).SetKey(_trend.TrendLockedTitle);
    }
}

// ---------------------------------------------------------------- trends list

void TrendsListPopup::Awake() {
    // The base class wakes first. The tab handlers need no data, so they can be attached before
    // Setup; a press that comes earlier still moves the marker, and reload then returns at once.
    BasePopupView::Awake();
    Get<SceneButton>(kAllYears).SetOnClick([this] { Select(ListViewOption::AllYears); });
    Get<SceneButton>(kThisYear).SetOnClick([this] { Select(ListViewOption::ThisYear); });
}

// Accepts only its own kind of record and otherwise changes nothing. The record is copied into
// _data, which the card callbacks read later, so the caller's object may go away after the call.
void TrendsListPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<TrendsListPopupInitialisingData>(data);
    if (record == nullptr) return;
    _data = *record;
    ColourHeader(*this, kHeader, kSectionBar, DefaultBackgroundColor, RunningEvent(_data->StateManager, _data->dataManager));
    // The marker follows ViewOption and is not reset to a fixed tab, so the popup reopens on the
    // tab the player chose last for as long as the same view is reused.
    MarkTab(*this, ViewOption == ListViewOption::ThisYear ? kThisYear : kAllYears,
            ViewOption == ListViewOption::ThisYear ? kAllYears : kThisYear, kSectionSelection, SelectedColor,
            DeselectedColor);
    reload();
}

void TrendsListPopup::Select(ListViewOption option) {
    PlayPress(soundsManager);
    // ViewOption has to change before reload runs, because reload takes the tab to draw from this
    // field and not from a parameter.
    ViewOption = option;
    const bool thisYear = option == ListViewOption::ThisYear;
    MarkTab(*this, thisYear ? kThisYear : kAllYears, thisYear ? kAllYears : kThisYear, kSectionSelection,
            SelectedColor, DeselectedColor);
    reload();
}

// Pairs trend definitions with their season entries for one tab. "This year" walks the season in
// its own order; "all years" walks all definitions, this season's first. The pointers lead into
// the arguments, so they hold only while those containers stay alive and unchanged. The second
// pointer is null for a trend without a season entry.
std::vector<std::pair<const Data::BaseTrend*, const Data::TrendSeason*>> TrendsListPopup::Entries(
    ListViewOption option, const std::vector<Data::BaseTrend>& trends, const Data::Season& season,
    const std::vector<Data::TrendSeason>& seasonTrends) {
    std::vector<std::pair<const Data::BaseTrend*, const Data::TrendSeason*>> entries;
    auto trendOf = [&trends](int id) -> const Data::BaseTrend* {
        for (const auto& trend : trends) {
            if (trend.id == id) return &trend;
        }
        return nullptr;
    };
    if (option == ListViewOption::ThisYear) {
        for (const Data::TrendSeason& seasonTrend : season.trends) {
            // A season trend without a definition cannot be drawn: it is left out.
            if (const Data::BaseTrend* trend = trendOf(seasonTrend.trendId)) entries.emplace_back(trend, &seasonTrend);
        }
        return entries;
    }
    // The sort key is the trend's position in the season, and a trend outside it gets size + 1,
    // behind all season positions. For a season of 7, 3 and the definitions 1, 3, 7, 9 the keys
    // are 3, 1, 0, 3, which gives the order 7, 3, 1, 9.
    auto key = [&season](int id) {
        for (size_t i = 0; i < season.trends.size(); ++i) {
            if (season.trends[i].trendId == id) return i;
        }
        return season.trends.size() + 1;
    };
    std::vector<const Data::BaseTrend*> sorted;
    for (const auto& trend : trends) sorted.push_back(&trend);
    // The sort must be stable: trends outside the season share one key, and only stability keeps
    // them in the order of their definitions.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&key](const Data::BaseTrend* a, const Data::BaseTrend* b) { return key(a->id) < key(b->id); });
    for (const Data::BaseTrend* trend : sorted) {
        const Data::TrendSeason* seasonTrend = nullptr;
        // The season entry for this tab comes from the separate seasonTrends list, not from
        // season.trends as in the other tab. The first entry with the id is used.
        for (const auto& entry : seasonTrends) {
            if (entry.trendId == trend->id) {
                seasonTrend = &entry;
                break;
            }
        }
        entries.emplace_back(trend, seasonTrend);
    }
    return entries;
}

// Collects the cards that are really in the list. Cards destroyed by a reload can still be
// children for a while, so they are filtered out.
std::vector<TrendCardView*> TrendsListPopup::cards() const {
    std::vector<TrendCardView*> found;
    for (const auto& child : GetNode(kContentLayout).children()) {
        if (child->destroyed()) continue;
        if (auto* card = child->GetComponent<TrendCardView>()) found.push_back(card);
    }
    return found;
}

// Rebuilds the whole list from _data and ViewOption: it clears the layout, asks Entries for the
// pairs and creates one card for each. It runs after Setup, after a change of tab and after an
// upgrade, and does nothing before the first Setup.
void TrendsListPopup::reload() {
    if (!_data) return;
    Engine::Node& layout = GetNode(kContentLayout);
    DestroyChildren(layout);
    const TrendsListPopupInitialisingData& d = *_data;
    for (const auto& [trend, seasonTrend] : Entries(ViewOption, d.Trends, d.Season, d.SeasonTrends)) {
        auto& card = node().scene().templates().Instantiate<TrendCardView>(GameViewPaths::kTrendCard, &layout);
        // Entries hands out pointers into _data. The season entry is copied here, and the trend is
        // copied in the callback below, because the card and its handlers live on after this loop
        // and _data may be assigned again by a later Setup.
        std::optional<Data::TrendSeason> season;
        if (seasonTrend != nullptr) season = *seasonTrend;
        const int id = trend->id;
        // The upgrade handler first lets the owner perform the upgrade and then redraws the list,
        // so the new cards already show the changed state. It takes the callback from _data at the
        // moment of the click, not when the card was made.
        card.Setup(*trend, season, d.StateManager, d.dataManager, d.TrendAdapters,
                   [this, id] {
                       if (_data && _data->OnUpgrade) _data->OnUpgrade(id);
                       reload();
                   },
                   [this, definition = *trend, season] { OpenStats(definition, season); });
    }
}

// Builds the record for the statistics popup out of this list's own data and presents it on top.
// The trend, season and girls are copied, while the services are passed on as pointers.
void TrendsListPopup::OpenStats(const Data::BaseTrend& trend, const std::optional<Data::TrendSeason>& seasonTrend) {
    if (!_data || _data->popupManager == nullptr) return;
    TrendStatsPopupInitialisingData stats;
    stats.Trend = trend;
    stats.SeasonTrend = seasonTrend;
    stats.Season = _data->Season;
    stats.Girls = _data->Girls;
    IPopupPresentable* popups = _data->popupManager;
    // The callback holds the popup manager and not this list, so closing does not depend on the
    // list still being there. The manager was checked for null at the top.
    stats.OnClose = [popups] { popups->DismissTop(); };
    // The owner's callback is copied into the wrapper, so a girl's upgrade goes straight to the
    // owner without passing through this list.
    stats.OnGirlUpgrade = [upgrade = _data->onGirlUpgrade](int girlId) {
        if (upgrade) upgrade(girlId);
    };
    stats.popupManager = popups;
    stats.StateManager = _data->StateManager;
    stats.DataManager = _data->dataManager;
    stats.viewFactories = _data->viewFactories;
    popups->PresentPopup(PopupType::TrendStats, stats);
}

// ---------------------------------------------------------------- trend statistics

const Data::RareTrendSettings* TrendRarity(const Data::BaseTrend& trend, const Data::TrendSeason* seasonTrend) {
    // Picks the economy values for the trend's rarity in this order: the settings matched to the
    // season entry, then the settings at the position given by the season rareness, then the first
    // ones. Null comes back only if the trend has no settings at all.
    const auto& settings = trend.RareTrendSettings;
    if (settings.empty()) return nullptr;
    if (seasonTrend == nullptr) return &settings.front();
    if (const Data::RareTrendSettings* equal = Data::TrendFormulas::EconomyFor(trend, *seasonTrend)) return equal;
    // The rareness serves as an index, so it is checked against the list: a rareness numbered 2
    // with just two settings falls back to the first. A negative number becomes a huge size_t and
    // takes the same way out.
    const auto position = static_cast<size_t>(seasonTrend->SeasonRareness);
    return position < settings.size() ? &settings[position] : &settings.front();
}

// Computes income and length of one cycle by multiplying the income and dividing the seconds step
// by step. With a base of 10, 5 followers, a boost of 2, a girl with money 3, a milestone of 2 and
// a level multiplier of 4, the income is 10 * 5 * 2 * 3 * 2 * 4 = 2400. A cooldown of 60, a girl
// with speed 2 and a level speed of 3 give 60 / 2 / 3 = 10 seconds.
TrendCycle ComputeTrendCycle(const Data::BaseTrend& trend, const Data::TrendSeason* seasonTrend,
                             const Data::BaseTrendState* state, const Data::TrendSeasonState* seasonState,
                             const Data::GameState& gameState, const Managers::StateManager& stateManager,
                             const std::vector<Data::BaseGirl>& girls) {
    TrendCycle cycle;
    const uint32_t level = state != nullptr ? state->Level : 0;
    // Levels count from 1 while the table counts from 0, so level 1 reads entry 0. Level 0 and
    // levels past the table give null, which later makes the income 0 and the level speed 1.
    const Data::Levelup* levelEntry = level >= 1 && level <= trend.Levels().size() ? &trend.Levels()[level - 1] : nullptr;
    const Data::RareTrendSettings* rarity = TrendRarity(trend, seasonTrend);
    // At least one follower is assumed, since the count is a factor and zero would wipe out the
    // income.
    const uint64_t followers = seasonState != nullptr ? std::max<uint64_t>(seasonState->FollowersCount, 1) : 1;
    Data::BigInt income = rarity != nullptr ? rarity->BaseIncome * followers : Data::BigInt(0);
    double seconds = rarity != nullptr ? static_cast<double>(rarity->BaseCooldown) : 0.0;
    if (gameState.multiplierIncome) {
        // A boost below 1 counts as 1, so a zero or negative multiplier can neither erase the
        // income nor turn its sign.
        for (const auto& boost : *gameState.multiplierIncome) income *= std::max(boost.Multiplier, 1);
    }
    for (const Data::BaseGirl& girl : girls) {
        const Data::BaseGirlState* card = stateManager.Girl(girl.id);
        if (card == nullptr || !card->IsUnlocked()) continue;
        // A girl counts if she affects all trends or is named by this one. The walk goes over the
        // girls and not over the trend's ids, so a girl for whom both hold is applied once.
        if (!girl.affectsAllTrends && !Lists(trend, girl.id)) continue;
        // Keeps the index below inside the table. Level 0 has to be excluded, because subtracting
        // 1 from it would not give a valid entry.
        if (card->Level < 1 || card->Level > girl.levelups.size()) continue;
        const Data::Levelup& g = girl.levelups[card->Level - 1];
        // A multiplier of zero means "no effect" here. Without these tests an unset money value
        // would cancel the income, and an unset speed would divide by zero.
        if (g.moneyMultiplier > 0) income *= g.moneyMultiplier;
        if (g.speedMultiplier > 0) seconds /= g.speedMultiplier.convert_to<double>();
    }
    // Without a season entry the result goes back with known not set, and the popup then shows its
    // "n_a" texts instead of numbers.
    if (seasonTrend == nullptr) return cycle;
    // Milestones compare the real follower count, not the one raised to 1 above. A trend without
    // followers thus earns its base income but does not reach a milestone that asks for one
    // follower.
    const uint64_t have = seasonState != nullptr ? seasonState->FollowersCount : 0;
    for (const auto& milestone : seasonTrend->FollowerLevelups) {
        // Milestones add up by multiplication: with thresholds of 10 and 50, multipliers of 2 and
        // 3, and 60 followers, the income grows by 2 * 3 = 6. Disabled ones are passed over.
        if (have >= milestone.FollowersCount && milestone.MoneyMultiplier > 0 && milestone.Enabled) {
            income *= milestone.MoneyMultiplier;
        }
    }
    cycle.known = true;
    // The level's money multiplier is a factor of the whole product, so a trend that has no level
    // yet earns nothing, whatever its girls and boosts add.
    cycle.income = levelEntry != nullptr ? income * levelEntry->moneyMultiplier : Data::BigInt(0);
    // Starts at 1 so that the division below is always defined, also for a trend without a level
    // or with a speed multiplier of 0.
    uint64_t speed = 1;
    if (levelEntry != nullptr && levelEntry->speedMultiplier > 1) speed = levelEntry->speedMultiplier.convert_to<uint64_t>();
    seconds /= static_cast<double>(speed);
    if (seasonState != nullptr && seasonState->DoubleSpeed) seconds /= 10;
    cycle.seconds = seconds;
    return cycle;
}

std::string UpToTwoDecimals(float value) {
    // Two fixed decimals are written first and then trimmed: 12.50 becomes "12.5" and 3.00 becomes
    // "3". The decimal point stops the trimming of zeros, so 100.00 gives "100" and not "1".
    std::string text = fmt::format("{:.2f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative value such as -0.001 is printed as "-0.00" and trimmed to "-0"; the sign is
    // dropped.
    if (text == "-0") text = "0";
    return text;
}

namespace {

/** The money and speed lines of a girl's current and next level under `layout`; the lines made. */
std::vector<StatsInfoView*> AddBonusLines(Engine::Node& layout, const Data::Levelup& current,
                                          const Data::Levelup* next, const Engine::Sprite* currency,
                                          const std::function<StatsInfoView&()>& make) {
    // Lines are made through the callback, so the same rules serve a caller that instantiates new
    // nodes and one that borrows them from a pool. Money always comes before speed, and the result
    // holds none, one or two lines.
    std::vector<StatsInfoView*> made;
    // A multiplier of 1 changes nothing and is not worth a line, unless the next level raises it:
    // 1 now and 2 next is shown, 1 and 1 is not.
    if (current.moneyMultiplier > 1 || (next != nullptr && next->moneyMultiplier > 1)) {
        StatsInfoView& line = make();
        // A missing next level is passed on as a target of 0. ShowTargets, run afterwards by both
        // callers, then hides the arrow and the target, so that 0 is not left on display.
        SetupStatsLine(line, current.moneyMultiplier, next != nullptr ? next->moneyMultiplier : Data::BigInt(0),
                       StatsType::Money, currency);
        made.push_back(&line);
    }
    if (current.speedMultiplier > 1 || (next != nullptr && next->speedMultiplier > 1)) {
        StatsInfoView& line = make();
        SetupStatsLine(line, current.speedMultiplier, next != nullptr ? next->speedMultiplier : Data::BigInt(0),
                       StatsType::Time, nullptr);
        made.push_back(&line);
    }
    (void)layout;
    return made;
}

/** Arrow and target of every line under `layout`, shown only while a next level exists. */
void ShowTargets(Engine::Node& layout, bool hasNext) {
    for (const auto& child : layout.children()) {
        // Destroyed and hidden children are lines from an earlier drawing and are left alone.
        if (child->destroyed() || !child->activeSelf()) continue;
        auto* line = child->GetComponent<StatsInfoView>();
        if (line == nullptr) continue;
        if (!hasNext) {
            line->GetNode(StatsInfoView::kArrow).SetActive(false);
            line->GetNode(StatsInfoView::kTo).SetActive(false);
        }
    }
}

}  // namespace

// Fills one row with the girl's name, picture, level and bonus lines. The row keeps just her id;
// what happens on a click is decided entirely by the given callback.
void GirlForTrendStatsPopup::Setup(const Data::BaseGirl& girl, const Data::BaseGirlState& girlState,
                                   const Managers::StateManager& stateManager, const Data::DataManager* dataManager,
                                   std::function<void()> onView) {
    _girlId = girl.id;
    Get<Label>(kName).SetText(girl.name);
    if (const auto* sprite = SpriteOf(girl.smallImage, girl.bundle)) Get<Engine::Image>(kGirlImage).sprite = sprite;
    Get<SceneButton>(kViewGirl).SetOnClick([onView = std::move(onView)] {
        if (onView) onView();
    });
    Get<Label>(kLevel).SetText(std::to_string(girlState.Level));
    Engine::Node& layout = GetNode(kStatsLayout);
    // The old lines are cleared before the level check, so a row drawn again for a girl without a
    // valid level does not keep earlier bonuses.
    DestroyChildren(layout);
    if (girlState.Level == 0 || girlState.Level > girl.levelups.size()) return;
    const Data::Levelup& current = girl.levelups[girlState.Level - 1];
    // Because levels count from 1, the current level number is at the same time the index of the
    // next entry: at level 2 of 5 the current entry is 1 and the next is 2. At the last level
    // there is none.
    const Data::Levelup* next = girlState.Level < girl.levelups.size() ? &girl.levelups[girlState.Level] : nullptr;
    const Data::Event* event = RunningEvent(&stateManager, dataManager);
    // Null means that no event currency applies, and the money line is then set up without a
    // sprite of its own.
    const Engine::Sprite* currency = event != nullptr ? SpriteOf(event->CurrencyIcon, event->MainBundle) : nullptr;
    AddBonusLines(layout, current, next, currency, [this, &layout]() -> StatsInfoView& {
        return node().scene().templates().Instantiate<StatsInfoView>(GameViewPaths::kStatsLine, &layout);
    });
    ShowTargets(layout, next != nullptr);
}

// Finds the rows below the girls' layout in child order, leaving out those already destroyed by a
// new Setup.
std::vector<GirlForTrendStatsPopup*> TrendStatsPopup::rows() const {
    std::vector<GirlForTrendStatsPopup*> found;
    for (const auto& child : GetNode(kGirlsLayout).children()) {
        if (child->destroyed()) continue;
        if (auto* row = child->GetComponent<GirlForTrendStatsPopup>()) found.push_back(row);
    }
    return found;
}

// Draws the popup in two stages. The name, icons and close button need only the record; the
// income, the cooldown and the girls' rows need a bound state service and are left out without
// one. The rows are built from nothing each time, so the method can be called again to refresh the
// popup.
void TrendStatsPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<TrendStatsPopupInitialisingData>(data);
    if (record == nullptr) return;
    _data = *record;
    const TrendStatsPopupInitialisingData& d = *_data;
    Get<SceneButton>(kClose).SetOnClick([onClose = d.OnClose] {
        if (onClose) onClose();
    });
    Get<Label>(kTrendName).SetKey(d.Trend.Name);
    if (const auto* icon = SpriteOf(d.Trend.Icon, d.Trend.Bundle, d.Trend.Atlas)) Get<Engine::Image>(kTrendIcon).sprite = icon;
    if (const Data::Event* event = RunningEvent(d.StateManager, d.DataManager)) {
        if (const auto* sprite = SpriteOf(event->CurrencyIcon, event->MainBundle)) Get<Engine::Image>(kIncomeIcon).sprite = sprite;
    }
    Engine::Node& layout = GetNode(kGirlsLayout);
    // Rows are removed before the check below, so a popup set up without state shows no girls from
    // an earlier trend.
    DestroyChildren(layout);
    if (d.StateManager == nullptr || !d.StateManager->IsBound()) return;
    const Managers::StateManager& states = *d.StateManager;
    // Points into _data, so it stays valid through this method. Null tells ComputeTrendCycle that
    // the trend has no part in the season.
    const Data::TrendSeason* seasonTrend = d.SeasonTrend ? &*d.SeasonTrend : nullptr;
    const TrendCycle cycle = ComputeTrendCycle(d.Trend, seasonTrend, states.Trend(d.Trend.id),
                                               seasonTrend != nullptr ? states.SeasonTrend(d.Trend.id) : nullptr,
                                               states.State(), states, d.Girls);
    if (cycle.known) {
        Get<Label>(kIncome).SetText(Data::NumbersFormatter::Format(cycle.income));
        const Services::LocalizationManager& texts =
            locales != nullptr ? *locales : Services::LocalizationManager::instance();
        // The unit comes from the localized texts, so only the number is formatted here. The
        // popup's own localization service is preferred over the shared one.
        Get<Label>(kCooldown).SetText(UpToTwoDecimals(static_cast<float>(cycle.seconds)) + texts.Get("seconds_short"));
    } else {
        Get<Label>(kIncome).SetKey("n_a");
        Get<Label>(kCooldown).SetKey("n_a");
    }

    // Only girls the player has unlocked get a row, which matches the girls that ComputeTrendCycle
    // lets contribute.
    auto addRow = [this, &layout, &states](const Data::BaseGirl& girl) {
        const Data::BaseGirlState* state = states.Girl(girl.id);
        if (state == nullptr || !state->IsUnlocked()) return;
        auto& row = node().scene().templates().Instantiate<GirlForTrendStatsPopup>(GameViewPaths::kGirlStatRow, &layout);
        UpdateGirlCard(row, girl);
    };
    // The trend's own girls come first, in the order of GirlIds, followed by those who affect all
    // trends. With ids 4 and 9 and the general girls 2 and 9, the rows are 4, 9, 2: the Lists test
    // keeps 9 from appearing twice. An id without a matching girl is skipped.
    for (int id : d.Trend.GirlIds) {
        const auto found = std::find_if(d.Girls.begin(), d.Girls.end(), [id](const auto& g) { return g.id == id; });
        if (found != d.Girls.end()) addRow(*found);
    }
    for (const Data::BaseGirl& girl : d.Girls) {
        if (girl.affectsAllTrends && !Lists(d.Trend, girl.id)) addRow(girl);
    }
}

// Connects a row with the girl info popup. It relies on Setup having stored _data and checked the
// state service, which it uses here without another test.
void TrendStatsPopup::UpdateGirlCard(GirlForTrendStatsPopup& row, const Data::BaseGirl& girl) {
    const TrendStatsPopupInitialisingData& d = *_data;
    const Data::BaseGirlState* state = d.StateManager->Girl(girl.id);
    if (state == nullptr) return;
    IPopupPresentable* popups = d.popupManager;
    auto onClose = [popups] {
        if (popups != nullptr) popups->DismissTop();
    };
    // The girl is captured by value because this handler is handed to the girl info popup and runs
    // later, when the loop in Setup that supplied her is long over.
    auto onUpgrade = [this, girl] {
        if (!_data) return;
        if (_data->OnGirlUpgrade) _data->OnGirlUpgrade(girl.id);
        const Data::BaseGirlState* after = _data->StateManager->Girl(girl.id);
        if (after == nullptr) return;
        const Data::Levelup* next = girl.NextLevel(*after);
        if (next != nullptr && _data->StateManager->Soft() >= next->levelupCost &&
            after->DuplicatesCount >= next->neededCount) {
            // Setup assigns its argument to _data, so it is given a separate copy and not _data
            // itself.
            const TrendStatsPopupInitialisingData again = *_data;
            Setup(again);
            if (_data->popupManager != nullptr) _data->popupManager->DismissTop();
        }
    };
    // The record for the girl info popup is put together at the moment of the click, from whatever
    // _data holds then.
    row.Setup(girl, *state, *d.StateManager, d.DataManager, [this, girl, onUpgrade, onClose] {
        if (!_data || _data->popupManager == nullptr) return;
        GirlInfoPopupInitialisingData info;
        info.Girl = girl;
        info.Season = _data->Season;
        // Seen from here the girl belongs to a single trend, so the list holds only that one. The
        // girls list passes all trends instead.
        info.allTrends = {_data->Trend};
        info.StateManager = _data->StateManager;
        info.dataManager = _data->DataManager;
        info.OnUpgrade = onUpgrade;
        info.OnClose = onClose;
        info.viewFactories = _data->viewFactories;
        _data->popupManager->PresentPopup(PopupType::GirlInfo, info);
    });
}

// ---------------------------------------------------------------- girls list

std::vector<const Data::BaseGirl*> GirlsListPopup::Ordered(ListViewOption option,
                                                           const std::vector<Data::BaseGirl>& girls,
                                                           const std::vector<Data::BaseTrend>& seasonTrends,
                                                           const std::vector<Data::BaseTrend>& allTrends,
                                                           const std::function<bool(int)>& owned) {
    // Works in two steps: choose the girls for the tab, then sort them. The result points into the
    // given girls vector and is valid only as long as that vector is not changed.
    std::vector<const Data::BaseGirl*> chosen;
    if (option == ListViewOption::AllYears) {
        for (const auto& girl : girls) chosen.push_back(&girl);
    } else {
        // A girl may belong to several season trends. Comparing by id before adding keeps her to
        // one card, with the position of her first appearance as the order before sorting.
        auto isChosen = [&chosen](int id) {
            return std::any_of(chosen.begin(), chosen.end(), [id](const Data::BaseGirl* g) { return g->id == id; });
        };
        for (const Data::BaseTrend& trend : seasonTrends) {
            for (int id : trend.GirlIds) {
                if (isChosen(id)) continue;
                // An id that names no girl of the list has no card to show.
                const auto found = std::find_if(girls.begin(), girls.end(), [id](const auto& g) { return g.id == id; });
                if (found != girls.end()) chosen.push_back(&*found);
            }
        }
        // A booster listed by a season trend is chosen already: one card per girl.
        for (const auto& girl : girls) {
            if (girl.affectsAllTrends && !isChosen(girl.id)) chosen.push_back(&girl);
        }
    }
    // The sort values are worked out once per girl in advance. The comparison then neither
    // searches the trends nor calls the owned callback again, and ownership cannot change in the
    // middle of the sort.
    struct Keyed {
        const Data::BaseGirl* girl;
        bool all;
        bool owned;
        int trend;
        int rareness;
    };
    std::vector<Keyed> keyed;
    for (const Data::BaseGirl* girl : chosen) {
        // The first trend in allTrends that lists the girl decides. A girl listed by none keeps 0
        // and so stands before those with positive trend ids in her group.
        int trendId = 0;
        for (const auto& trend : allTrends) {
            if (Lists(trend, girl->id)) {
                trendId = trend.id;
                break;
            }
        }
        // An empty callback means that nobody is owned, and that part of the order then has no
        // effect.
        keyed.push_back({girl, girl->affectsAllTrends, owned ? owned(girl->id) : false, trendId,
                         static_cast<int>(girl->rareness)});
    }
    // Girls who affect all trends lead, then owned before not owned, then the lower trend id, then
    // the lower rareness. With an owned girl A of trend 5, an owned girl B of trend 2, a girl C of
    // trend 1 not owned, and a general girl D, the order is D, B, A, C. Girls equal in all four
    // keep the order in which they were chosen.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.all != b.all) return a.all;
        if (a.owned != b.owned) return a.owned;
        if (a.trend != b.trend) return a.trend < b.trend;
        return a.rareness < b.rareness;
    });
    std::vector<const Data::BaseGirl*> ordered;
    for (const Keyed& k : keyed) ordered.push_back(k.girl);
    return ordered;
}

// Follows the same course as the trends list: a foreign record is ignored, the last chosen tab
// stays marked, and reload draws the cards.
void GirlsListPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<GirlsListPopupInitialisingData>(data);
    if (record == nullptr) return;
    _data = *record;
    ColourHeader(*this, kHeader, kSectionBar, DefaultBackgroundColor, RunningEvent(_data->StateManager, _data->dataManager));
    MarkTab(*this, ViewOption == ListViewOption::ThisYear ? kThisYear : kAllYears,
            ViewOption == ListViewOption::ThisYear ? kAllYears : kThisYear, kSectionSelection, SelectedColor,
            DeselectedColor);
    reload();
}

void GirlsListPopup::Start() {
    BasePopupView::Start();
    Get<SceneButton>(kAllYears).SetOnClick([this] { Select(ListViewOption::AllYears); });
    Get<SceneButton>(kThisYear).SetOnClick([this] { Select(ListViewOption::ThisYear); });
    // Three cards a row, each half as tall again as it is wide.
    auto* grid = GetNode(kContentLayout).GetComponent<Engine::GridLayoutGroup>();
    if (grid != nullptr) {
        // The 80 taken off are the grid's left and right padding of 20 each and the two gaps of 20
        // between three columns. A width of 1080 gives cells of 333.3 by 500.
        const float width = (rectTransform().rect().width - 80) / 3;
        grid->cellSize = {width, width * 1.5f};
    }
}

// Switches the tab. The new ViewOption must be stored before reload, which reads it to choose and
// order the girls.
void GirlsListPopup::Select(ListViewOption option) {
    PlayPress(soundsManager);
    ViewOption = option;
    const bool thisYear = option == ListViewOption::ThisYear;
    MarkTab(*this, thisYear ? kThisYear : kAllYears, thisYear ? kAllYears : kThisYear, kSectionSelection,
            SelectedColor, DeselectedColor);
    reload();
}

// Returns all borrowed cards to the pool and borrows them again in the new order. The ids in
// _shown run parallel to the cards in the layout. Without a pool, or without a bound state
// service, the list stays empty.
void GirlsListPopup::reload() {
    if (!_data) return;
    _shown.clear();
    CardsPull* pool = _data->cardsPull;
    if (pool == nullptr) return;
    // Taken back before anything is borrowed, so the cards shown so far are available again for
    // this round and the pool need not grow with each reload.
    pool->PrepareForReuse();
    // Marks the cards as lent out. OnDisable clears the flag, and OnEnable reloads only when it is
    // clear, so a list already filled by Setup is not built a second time.
    _cardsOut = true;
    Managers::StateManager* states = _data->StateManager;
    if (states == nullptr || !states->IsBound()) return;
    auto owned = [states](int id) {
        const Data::BaseGirlState* state = states->Girl(id);
        return state != nullptr && state->IsUnlocked();
    };
    Engine::Node& layout = GetNode(kContentLayout);
    for (const Data::BaseGirl* girl : Ordered(ViewOption, _data->Girls, _data->SeasonTrends, _data->AllTrends, owned)) {
        GirlCardView& card = pool->GetObject(pool->GirlCard, &node());
        // The pool hands the card out under the popup's own node, and it is then moved into the
        // scrolling layout. The scale is set on each loan, so one left over from earlier use
        // cannot carry into the grid.
        card.node().SetParent(&layout, false);
        card.node().transform().localScale = 1;
        card.figureFactories = pool->factories;
        card.figurePool = pool;
        const int id = girl->id;
        // The card receives a function and not a state pointer: it looks the girl up anew each
        // time and gives null once the service is no longer bound, so no stale state is kept. The
        // definition is copied for the click, because _data may be replaced in the meantime.
        card.Setup(*girl, [states, id] { return states->IsBound() ? states->Girl(id) : nullptr; }, _data->AllTrends,
                   [this, definition = *girl] { OpenInfo(definition); });
        // The tutorial points at a girl's card in the list by her id.
        auto& tag = card.node().GetOrAddComponent<HighlightableButton>();
        tag.ButtonType = Data::ButtonType::girlInList;
        tag.objectId = id;
        _shown.push_back(id);
    }
}

// Opens the girl's details above the list. Her definition and the trends are copied into the
// record, so the details popup does not depend on this list's data staying the same.
void GirlsListPopup::OpenInfo(const Data::BaseGirl& girl) {
    if (!_data || _data->popupManager == nullptr) return;
    GirlInfoPopupInitialisingData info;
    info.Girl = girl;
    info.Season = _data->Season;
    info.allTrends = _data->AllTrends;
    info.StateManager = _data->StateManager;
    info.dataManager = _data->dataManager;
    const int id = girl.id;
    // After the owner has performed the upgrade the list is rebuilt, since the girl's state and
    // with it her place in the order may have changed. The owner's callback is read from _data
    // when the upgrade happens.
    info.OnUpgrade = [this, id] {
        if (!_data) return;
        if (_data->OnUpgrade) _data->OnUpgrade(id);
        reload();
    };
    IPopupPresentable* popups = _data->popupManager;
    info.OnClose = [popups] { popups->DismissTop(); };
    info.viewFactories = _data->viewFactories;
    popups->PresentPopup(PopupType::GirlInfo, info);
}

// Returns the loaned cards and forgets which girls were shown, while _data stays, so that OnEnable
// can fill the list again without a new Setup.
void GirlsListPopup::OnDisable() {
    // The pool outlives the list: its cards go back as soon as the list is hidden or closed (a closed popup
    // is hidden at once), never destroyed with it.
    if (_data && _data->cardsPull != nullptr) _data->cardsPull->PrepareForReuse();
    _shown.clear();
    _cardsOut = false;
}

// On the very first showing _data may still be empty, and the cards are then drawn by Setup
// instead.
void GirlsListPopup::OnEnable() {
    // Shown again from under another popup: borrow the cards again.
    if (_data && !_cardsOut) reload();
}

// ---------------------------------------------------------------- girl info

void GirlInfoPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<GirlInfoPopupInitialisingData>(data);
    if (record == nullptr) return;
    _data = *record;
    const GirlInfoPopupInitialisingData& d = *_data;
    Get<SceneButton>(kClose).SetOnClick([onClose = d.OnClose] {
        if (onClose) onClose();
    });
    Get<SceneButton>(kUpgradeButton).SetOnClick([onUpgrade = d.OnUpgrade] {
        if (onUpgrade) onUpgrade();
    });
    if (auto* tag = Find<HighlightableButton>(kUpgradeButton)) tag->objectId = d.Girl.id;
    Get<Label>(kName).SetText(d.Girl.name);
    if (const Data::Event* event = RunningEvent(d.StateManager, d.dataManager)) {
        if (const auto* sprite = SpriteOf(event->SoftIcon, event->MainBundle)) Get<Engine::Image>(kSoftIcon).sprite = sprite;
    }
    const int rareness = static_cast<int>(d.Girl.rareness);
    switch (d.Girl.rareness) {
        case Data::Rareness::Common: Get<Label>(kGirlType).SetKey("rareness_common"); break;
        case Data::Rareness::Rare: Get<Label>(kGirlType).SetKey("rareness_rare"); break;
        case Data::Rareness::Epic: Get<Label>(kGirlType).SetKey("rareness_epic"); break;
    }
    // The colours are found by the number of the rareness. A rareness without an entry leaves the
    // background as it is, so a new rareness needs both a case above and a colour in
    // GirlInfoFactory.
    if (rareness >= 0 && static_cast<size_t>(rareness) < Colors.size()) {
        Get<Engine::Image>(kBackground).color = Colors[static_cast<size_t>(rareness)];
    }
    Engine::Node& place = GetNode(kGirlPlace);
    DestroyChildren(place);
    if (d.viewFactories != nullptr && !d.Girl.prefab.empty()) {
        // The figure is optional decoration: if its prefab cannot be loaded or built, a warning is
        // logged and the rest of the popup, including the upgrade button, is set up as usual.
        try {
            std::optional<std::string_view> bundle;
            if (d.Girl.bundle) bundle = *d.Girl.bundle;
            if (auto prefab = Services::ResourcesManager::Load<Services::ViewTemplateAsset>(d.Girl.prefab, bundle)) {
                Engine::Node& made = d.viewFactories->Instantiate(*prefab, node().scene(), &place);
                if (auto* scaler = made.GetComponent<AspectRatioScaler>()) scaler->SetEnabled(false);
                made.transform().localScale = 1;
                if (auto* figure = made.GetComponent<GirlView>()) figure->PlayInterfaceIdle(false);
            }
        } catch (const std::exception& e) {
            Engine::Log::Warning(fmt::format("The figure of girl {} was not shown: {}", d.Girl.id, e.what()));
        }
    }
    // Dropped explicitly and not just by the assignment below, so a Setup without a state service
    // does not go on listening to the previous one.
    _girlEvent.Reset();
    if (d.StateManager != nullptr) {
        _girlEvent = d.StateManager->onGirlUpdated.Subscribe([this](int id) { UpdateGirlWithId(id); });
    }
    OnGirlUpdated();
    // Must come after OnGirlUpdated, which switches the stars on when the popup has been drawn
    // before. They are meant for an upgrade, not for opening.
    GetNode(kStars).SetActive(false);
}

// Remembers the fill the bar is heading for, because the image itself reaches that value only when
// the 0.3 second tween ends.
void GirlInfoPopup::TweenFill(float fill) {
    _targetFill = fill;
    Engine::Tweens::FillAmount(Get<Engine::Image>(kDuplicatesBar), fill, 0.3f);
}

// Draws the level, price, duplicates and bonus lines from the current state. It is called directly
// by Setup and, after a short animation, by UpdateGirlWithId. The field _updatedOnce separates the
// first drawing, which appears at once, from later ones, which are animated.
void GirlInfoPopup::OnGirlUpdated() {
    if (!_data || _data->StateManager == nullptr || !_data->StateManager->IsBound()) return;
    const Managers::StateManager& states = *_data->StateManager;
    const Data::BaseGirl& girl = _data->Girl;
    const Data::BaseGirlState* live = states.Girl(girl.id);
    // A girl the player does not have yet is drawn from a default state, so the popup can be
    // opened for her too.
    const Data::BaseGirlState none;
    const Data::BaseGirlState& state = live != nullptr ? *live : none;
    const Data::Levelup* next = girl.NextLevel(state);
    Label& level = Get<Label>(kLevel);
    level.SetText(std::to_string(state.Level));
    if (next != nullptr) {
        GetNode(kCostFrame).SetActive(true);
        // Every digit: the price of a level-up is never shortened here.
        Get<Label>(kUpgradeCost).SetText(Data::ToString(next->levelupCost));
        Get<SceneButton>(kUpgradeButton).SetInteractable(true);
        Get<Label>(kDuplicates).SetText(fmt::format("{}/{}", state.DuplicatesCount, next->neededCount));
        // Both the money and the duplicates must suffice. With enough duplicates but too little
        // money the badge does not change to "available", though the button can be pressed
        // whenever a next level exists.
        const bool payable = states.Soft() >= next->levelupCost && state.DuplicatesCount >= next->neededCount;
        TweenFill(payable ? 1.0f : BarFill(state.DuplicatesCount, next->neededCount));
        GetNode(kUpgradeAvailable).SetActive(payable);
        GetNode(kLevelBackground).SetActive(!payable);
    } else {
        TweenFill(1);
        Get<Label>(kDuplicates).SetText(std::to_string(state.DuplicatesCount));
        // Replaces the number written above: at the last level the text says so instead of giving
        // the figure.
        level.SetKey("max_level");
        Get<SceneButton>(kUpgradeButton).SetInteractable(false);
        GetNode(kCostFrame).SetActive(false);
        GetNode(kLevelBackground).SetActive(true);
        GetNode(kUpgradeAvailable).SetActive(false);
    }
    GetNode(kLock).SetActive(false);
    GetNode(kLevel).SetActive(true);

    const Data::Levelup* current = girl.CurrentLevel(state);
    // Without a current level there are no bonuses to list. Leaving here also keeps _updatedOnce
    // as it was, so the first lines that do appear later come without animation.
    if (current == nullptr) return;
    // The lines from the previous drawing go back before new ones are requested, so they can be
    // used again instead of piling up under the layout.
    PrepareForReuse();
    const Data::Event* event = RunningEvent(&states, _data->dataManager);
    const Engine::Sprite* currency = event != nullptr ? SpriteOf(event->CurrencyIcon, event->MainBundle) : nullptr;
    Engine::Node& place = GetNode(kStatsPlace);
    const ComponentTemplate<StatsInfoView> line{GameViewPaths::kStatsLine};
    const auto made = AddBonusLines(place, *current, next, currency,
                                    [this, &line, &place]() -> StatsInfoView& { return GetObject(line, &place); });
    for (StatsInfoView* view : made) {
        view->node().transform().localScale = 1;
        // From the second drawing on, the new target value grows from nothing to 1.25 and settles
        // at 1, which takes 0.3 + 0.3 seconds. The stars are hidden after the same 0.6 seconds.
        if (_updatedOnce) {
            Engine::RectTransform& target = view->GetNode(StatsInfoView::kTo).transform();
            target.localScale = 0;
            Engine::Tweens::CreateSequence(*view)
                .Append(Engine::Tweens::Scale(target, 1.25f, 0.3f))
                .Append(Engine::Tweens::Scale(target, 1.0f, 0.3f));
            Engine::Node& stars = GetNode(kStars);
            stars.SetActive(true);
            Engine::Tweens::DelayedCall(*this, 0.6f, [this] { GetNode(kStars).SetActive(false); });
        }
    }
    ShowTargets(place, next != nullptr);
    _updatedOnce = true;
}

// Plays the change on the lines still showing the old values, then lets OnGirlUpdated draw the new
// ones. The target value moves onto the place of the current one and takes its colour, as if the
// next level became the present one. Updates for other girls are ignored.
void GirlInfoPopup::UpdateGirlWithId(int girlId) {
    if (!_data || girlId != _data->Girl.id) return;
    // Before the first complete drawing there are no lines to animate, and only the redraw below
    // is scheduled.
    if (_updatedOnce) {
        for (const auto& child : GetNode(kStatsPlace).children()) {
            if (child->destroyed() || !child->activeSelf()) continue;
            auto* line = child->GetComponent<StatsInfoView>();
            if (line == nullptr) continue;
            Engine::RectTransform& icon = line->GetNode(StatsInfoView::kIcon).transform();
            Engine::Tweens::CreateSequence(*line)
                .Append(Engine::Tweens::Scale(icon, 1.25f, 0.12f))
                .Append(Engine::Tweens::Scale(icon, 1.0f, 0.12f));
            auto& from = line->Get<Engine::Text>(StatsInfoView::kFrom);
            auto& to = line->Get<Engine::Text>(StatsInfoView::kTo);
            Engine::Tweens::ColorTo(to, from.color, 0.2f);
            Engine::RectTransform& toRect = to.rectTransform();
            // Remembered before the move starts, since afterwards the template's position could no
            // longer be read from the node.
            const Engine::Vector2 home = toRect.anchoredPosition;
            // The pooled line is drawn again afterwards: its target goes back where the template put it.
            Engine::Tweens::CreateSequence(*line)
                .Append(Engine::Tweens::LocalMove(toRect, line->GetNode(StatsInfoView::kFrom).transform().localPosition(), 0.3f))
                .AppendCallback([line, home] { line->GetNode(StatsInfoView::kTo).transform().anchoredPosition = home; });
            // Hides the old value so the arriving target does not overlap it. This comes after the
            // colour tween above was given from.color; the other way round, the target would fade
            // to invisible.
            from.color.a = 0;
        }
    }
    // The delay equals the length of the move, so the lines are not replaced while the target
    // value is still on its way.
    Engine::Tweens::DelayedCall(*this, 0.3f, [this] { OnGirlUpdated(); });
}

// ---------------------------------------------------------------- templates

namespace {

/** A grid that scrolls vertically: "<name>/Viewport/Content" holds the cells. */
Engine::GridLayoutGroup& GridList(Box parent, const char* name, Engine::Border insets, Engine::Vector2 cell,
                                  int columns) {
    // Builds three nested nodes: the list scrolls, the viewport clips, and the content carries the
    // grid and grows with it. Cards have to be placed under the content node to be laid out and
    // scrolled.
    Box list = parent.AddChild(name).Fill(insets);
    Engine::Scene& scene = list.node().scene();
    Engine::Node& viewportNode = scene.CreateNode("Viewport", &list.node());
    Box viewport(viewportNode);
    viewport.Fill();
    viewportNode.AddComponent<Engine::RectMask2D>();
    // Fully transparent, so the panel behind remains visible between the cells.
    viewportNode.AddComponent<Engine::Image>().color = Engine::Color::Clear();
    Engine::Node& contentNode = scene.CreateNode("Content", &viewportNode);
    Engine::RectTransform& content = contentNode.transform();
    // The content spans the viewport's width and hangs from its upper edge. With the pivot at the
    // top, added rows extend it downwards and the first row stays where it is.
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 0};
    auto& grid = contentNode.AddComponent<Engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {20, 20};
    grid.padding = {20, 20, 20, 20};
    grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = Engine::TextAnchor::UpperCenter;
    // The height follows from the rows the grid needs. It starts at 0 and would stay there without
    // the fitter, leaving nothing to scroll.
    contentNode.AddComponent<Engine::ContentSizeFitter>().verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = list.Add<Engine::ScrollRect>();
    scroll.content = &content;
    scroll.viewport = &viewportNode.transform();
    scroll.horizontal = false;
    scroll.vertical = true;
    return grid;
}

/** The full-screen frame of both lists: header with the title, the tab bar, the grid. */
Box ListFrame(Engine::Node& root, const char* titleKey) {
    // The header takes the top 130 units and the tab bar the next 110, so both end at 240.
    // ListFactory insets its grid by exactly that amount; changing one height means changing the
    // inset as well.
    Box frame(root);
    frame.Fill();
    // Under the tab bar, over the home screen; the lists need no dim.
    Box panel = frame.AddChild(std::string(BasePopupView::kContentView)).Fill({0, 160, 0, 160});
    panel.Image(Theme::kPanel);
    Box header = panel.AddChild("Header").Top(130);
    header.Image(Theme::kPanelHeader);
    header.AddChild("Title").Fill().Label(titleKey, TextStyle{56, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});
    Box bar = panel.AddChild("SectionBar").Top(110, 130);
    bar.Image(Theme::kAccent);
    bar.AddChild("ThisYear").Center({460, 90}, {-270, 0}).Button("list_this_year", ButtonStyle::Secondary);
    bar.AddChild("AllYears").Center({460, 90}, {270, 0}).Button("list_all_years", ButtonStyle::Secondary);
    // The marker shares the tabs' centre anchoring, so it moves by their anchored x.
    bar.AddChild("Selection").Center({460, 12}, {-270, -49}).Image(Theme::kPanelHeader);
    return panel;
}

// Builds the card's nodes and adds the view last, with its colours. The child names matter: the
// view finds its parts by path, so renaming or moving a node here requires the same change in the
// view's paths. Texts start empty and are filled by Setup.
void TrendCardFactory(Engine::Node& root) {
    Box card(root);
    card.Center({320, 520});
    card.Image(Engine::Color::White(), &Theme::PanelSprite(root.scene()));
    card.AddChild("TrendImage").Fill({15, 230, 15, 60}).Image(Theme::kSecondary);
    card.AddChild("Name").Top(50, 5, 10).Label("", Theme::kCaption);
    card.AddChild("TrendIcon").At(Anchor::TopRight, {56, 56}, {10, 60}).Image(Theme::kAccent);
    card.AddChild("IncomeIcon").At(Anchor::BottomLeft, {40, 40}, {15, 175}).Image(Theme::kPrimary);
    card.AddChild("Income").At(Anchor::BottomLeft, {200, 40}, {60, 175}).Text("", Theme::kCaption).textComponent().alignment =
        Engine::TextAnchor::MiddleLeft;
    Box automate = card.AddChild("Automate").At(Anchor::BottomRight, {40, 40}, {15, 175});
    automate.Image();
    automate.AddChild("Title").At(Anchor::Right, {200, 40}, {45, 0}).Label("", TextStyle{26, false, Theme::kText, Engine::TextAnchor::MiddleRight});
    // The two level badges and the level text share one spot. The text is added after them, so it
    // lies on top of whichever badge is active.
    card.AddChild("LevelBackground").At(Anchor::TopLeft, {70, 70}, {5, 55}).Image(Theme::kSecondary);
    card.AddChild("UpgradeAvailable").At(Anchor::TopLeft, {70, 70}, {5, 55}).Image(Theme::kPrimary);
    card.AddChild("Lock").Center({90, 90}, {0, 60}).Image(Theme::kText);
    card.AddChild("Level").At(Anchor::TopLeft, {70, 70}, {5, 55}).Text("", TextStyle{30, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});
    // Left of the statistics button, which stays in the corner of a locked card.
    card.AddChild("LockTitle").Fill({12, 8, 105, 350}).Label("", TextStyle{28, false, Theme::kText,
                                                                         Engine::TextAnchor::MiddleCenter});
    Box owned = card.AddChild("Owned").Fill();
    Box progress = owned.AddChild("Progress").Bottom(44, 120, 20);
    Box bar = progress.AddChild("Bar").Fill();
    bar.Image(Engine::Color(0, 0, 0, 0.25f));
    auto& fill = bar.AddChild("Fill").Fill().Image(Theme::kPrimary);
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    progress.AddChild("Count").Fill().Text("", TextStyle{28, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});
    // On the 320 wide card this button covers 10 to 210 and the statistics button 215 to 305, so
    // they stand side by side without touching. Its top at 105 stays below the progress bar, which
    // begins at 120.
    Box upgrade = owned.AddChild("Upgrade").At(Anchor::Bottom, {200, 90}, {-50, 15});
    upgrade.Button("", ButtonStyle::Primary);
    upgrade.Add<HighlightableButton>().ButtonType = Data::ButtonType::upgradeTrend;
    Box cost = upgrade.AddChild("Cost").Fill();
    cost.AddChild("Title").Fill({10, 0, 60, 0}).Text("", TextStyle{32, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});
    cost.AddChild("SoftIcon").At(Anchor::Right, {44, 44}, {10, 0}).Image(Theme::kAccent);
    card.AddChild("Stats").At(Anchor::BottomRight, {90, 90}, {15, 15}).Button("trend_list_stats", ButtonStyle::Secondary);
    auto& view = root.AddComponent<TrendCardView>();
    view.AutomatedColor = Theme::kPrimary;
    view.NotAutomatedColor = Engine::Color::FromRgba32(0x9A8FA8FF);
    view.InactiveTint = Engine::Color::FromRgba32(0x8A8A8AFF);
    view.NoPictureColor = Theme::kSecondary;
}

/** Both lists: the frame with `titleKey`, a grid of three `cell`-sized cards a row, and the `Popup` view. */
template <class Popup>
Engine::TemplateRegistry::Factory ListFactory(const char* titleKey, Engine::Vector2 cell) {
    // The factory runs later, whenever a popup is created, and keeps just the pointer to the title
    // key. The key therefore has to be a string that lives on, such as a literal.
    return [titleKey, cell](Engine::Node& root) {
        Box panel = ListFrame(root, titleKey);
        // Three columns of 320 with two gaps and two paddings of 20 need 1040 units, and columns
        // of 333 need 1079. The girls list works out its cell size again in Start from the real
        // width.
        GridList(panel, "Grid", {0, 0, 0, 240}, cell, 3);
        auto& popup = root.AddComponent<Popup>();
        popup.hidesOtherPopups = false;
        popup.SelectedColor = Theme::kTextLight;
        popup.DeselectedColor = Engine::Color::FromRgba32(0xCFC8F2FF);
        popup.DefaultBackgroundColor = Theme::kAccent;
    };
}

// A line for one bonus: icon, current value, arrow, target. The layout element states the same 560
// by 70 as the fixed size, so a layout group that controls the height gives each line its 70.
void StatsLineFactory(Engine::Node& root) {
    Box line(root);
    line.Center({560, 70});
    auto& element = line.Add<Engine::LayoutElement>();
    element.preferredHeightValue = 70;
    element.preferredWidthValue = 560;
    line.AddChild("Icon").At(Anchor::Left, {56, 56}).Image(Theme::kPrimary);
    line.AddChild("From").At(Anchor::Left, {180, 60}, {70, 0}).Text("", Theme::kCaption);
    line.AddChild("Arrow").At(Anchor::Left, {60, 60}, {260, 0}).Text(">", Theme::kCaption);
    line.AddChild("To").At(Anchor::Left, {180, 60}, {330, 0}).Text("", Theme::kCaption);
    auto& view = line.Add<StatsInfoView>();
    view.fromColor = Theme::kText;
    view.toColor = Theme::kPrimary;
}

void GirlRowFactory(Engine::Node& root) {
    Box row(root);
    row.Center({780, 200});
    auto& element = row.Add<Engine::LayoutElement>();
    element.preferredHeightValue = 200;
    row.Image(Theme::kAccent);
    Box image = row.AddChild("Image").At(Anchor::Left, {160, 160}, {20, 0});
    image.Image(Theme::kSecondary);
    image.Add<SceneButton>();
    row.AddChild("Name").At(Anchor::TopLeft, {400, 60}, {200, 15}).Text("", Theme::kBody).textComponent().alignment =
        Engine::TextAnchor::MiddleLeft;
    row.AddChild("Level").At(Anchor::TopRight, {120, 60}, {20, 15}).Text("", Theme::kBody);
    // Between the insets of 200 and 20 the 780 wide row leaves 560, exactly the width of a bonus
    // line. The group does not control widths, so the lines keep that size.
    Box stats = row.AddChild("Stats").Fill({200, 10, 20, 80});
    auto& group = stats.Add<Engine::VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    group.childControlHeight = true;
    group.childControlWidth = false;
    row.Add<GirlForTrendStatsPopup>();
}

// The income and cooldown rows share one division: the value takes the right 280 units and the
// caption ends 400 from the right edge, which leaves room for the currency icon between them in
// the income row. The girls' list begins at 570, below the cooldown row that ends at 530.
void TrendStatsFactory(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 1400});
    panel.AddChild("Name").Top(90, 50, 120).Label("", Theme::kTitle);
    panel.AddChild("Close").At(Anchor::TopRight, {90, 90}, {20, 20}).Button("close_sign", ButtonStyle::Secondary);
    panel.AddChild("TrendIcon").At(Anchor::Top, {160, 160}, {0, 160}).Image(Theme::kSecondary);
    Box income = panel.AddChild("Income").At(Anchor::Top, {760, 80}, {0, 350});
    income.AddChild("Caption").Fill({0, 0, 400, 0}).Label("trend_stats_income", Theme::kBody);
    income.AddChild("Icon").At(Anchor::Right, {60, 60}, {300, 0}).Image(Theme::kPrimary);
    income.AddChild("Value").At(Anchor::Right, {280, 80}).Text("", Theme::kTitle);
    Box cooldown = panel.AddChild("Cooldown").At(Anchor::Top, {760, 80}, {0, 450});
    cooldown.AddChild("Caption").Fill({0, 0, 400, 0}).Label("trend_stats_cycle", Theme::kBody);
    cooldown.AddChild("Value").At(Anchor::Right, {280, 80}).Text("", Theme::kTitle);
    Box girls = panel.AddChild("Girls").Fill({40, 40, 40, 570});
    ScrollList::Build(girls.node(), ScrollList::Axis::Vertical, 20);
    root.AddComponent<TrendStatsPopup>();
}

void GirlInfoFactory(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 1500});
    panel.AddChild("Name").Top(90, 50, 120).Text("", Theme::kTitle);
    panel.AddChild("GirlType").Top(60, 140, 120).Label("", Theme::kBody);
    panel.AddChild("Close").At(Anchor::TopRight, {90, 90}, {20, 20}).Button("close_sign", ButtonStyle::Secondary);
    Box card = panel.AddChild("Card").At(Anchor::Top, {480, 620}, {0, 220});
    card.Image(Theme::kAccent, &Theme::PanelSprite(root.scene()));
    card.AddChild("GirlPlace").Fill({20, 90, 20, 20});
    card.AddChild("LevelBackground").At(Anchor::TopLeft, {90, 90}, {-20, -20}).Image(Theme::kSecondary);
    card.AddChild("UpgradeAvailable").At(Anchor::TopLeft, {90, 90}, {-20, -20}).Image(Theme::kPrimary);
    card.AddChild("Lock").Center({100, 100}).Image(Theme::kText);
    card.AddChild("Level").At(Anchor::TopLeft, {90, 90}, {-20, -20}).Text("", TextStyle{40, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});
    Box progress = card.AddChild("Progress").Bottom(60, 15, 20);
    Box bar = progress.AddChild("Bar").Fill();
    bar.Image(Engine::Color(0, 0, 0, 0.25f));
    auto& fill = bar.AddChild("Fill").Fill().Image(Theme::kPrimary);
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    // Starts empty, so the first TweenFill makes the bar grow from zero when the popup opens.
    fill.fillAmount = 0;
    progress.AddChild("Count").Fill().Text("", Theme::kOnDark);
    // Two lines of 70 and the spacing of 10 need 150 of the 200 units, so both bonuses fit.
    Box stats = panel.AddChild("Stats").At(Anchor::Top, {600, 200}, {0, 870});
    auto& group = stats.Add<Engine::VerticalLayoutGroup>();
    group.spacing = 10;
    group.childForceExpandHeight = false;
    group.childControlHeight = true;
    group.childControlWidth = false;
    group.childAlignment = Engine::TextAnchor::UpperCenter;
    // Covers exactly the area of the bonus lines and, being added after them, lies over them. Its
    // low opacity lets the values show through while it is active.
    panel.AddChild("Stars").At(Anchor::Top, {600, 200}, {0, 870}).Image(Engine::Color(1, 0.9f, 0.3f, 0.35f));
    Box cost = panel.AddChild("Cost").At(Anchor::Bottom, {460, 80}, {0, 230});
    cost.AddChild("Title").Fill({0, 0, 100, 0}).Text("", Theme::kTitle);
    cost.AddChild("SoftIcon").At(Anchor::Right, {70, 70}, {10, 0}).Image(Theme::kPanelHeader);
    Box upgrade = panel.AddChild("Upgrade").At(Anchor::Bottom, {520, Theme::kButtonHeight}, {0, 70});
    upgrade.Button("girl_info_upgrade");
    upgrade.Add<HighlightableButton>().ButtonType = Data::ButtonType::upgradeGirl;
    auto& popup = root.AddComponent<GirlInfoPopup>();
    // The order is fixed: Setup uses the number of the girl's rareness as the index into this
    // list.
    popup.Colors = {Theme::kAccent, Engine::Color::FromRgba32(0xBFD8FFFF), Engine::Color::FromRgba32(0xE9C8FFFF)};
}

}  // namespace

// Registers what the popups are built from. The card, the line and the row are parts, made by path
// from inside the popups, so they go into the templates alone. The four popups go through the
// catalogue, which also ties each to its PopupType so that PresentPopup can be asked for it by
// type. This has to run before one of these popups is presented.
void RegisterListPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    templates.Register(GameViewPaths::kTrendCard, TrendCardFactory);
    templates.Register(GameViewPaths::kStatsLine, StatsLineFactory);
    templates.Register(GameViewPaths::kGirlStatRow, GirlRowFactory);
    catalogue.Register(templates, PopupType::TrendsList, GameViewPaths::kTrendsList,
                       ListFactory<TrendsListPopup>("trends_list_title", {320, 520}));
    catalogue.Register(templates, PopupType::GirlsList, GameViewPaths::kGirlsList,
                       ListFactory<GirlsListPopup>("girls_list_title", {333, 500}));
    catalogue.Register(templates, PopupType::TrendStats, GameViewPaths::kTrendStats, TrendStatsFactory);
    catalogue.Register(templates, PopupType::GirlInfo, GameViewPaths::kGirlInfo, GirlInfoFactory);
}

}  // namespace UI
