/** @file UpgradeTrendPopup.cpp The trend level-up popup. */
#include "game/views/UpgradeTrendPopup.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "economy/TrendAdapter.h"
#include "game/views/ListPopups.h"
#include "model/NumbersFormatter.h"
#include "model/content/Event.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/cards/CollectionCards.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupFrame.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {

/** Up to two decimals, trailing zeros dropped ("2.5", "3", "0.33"). */
std::string UpToTwoDecimals(double value) {
    // The fixed two decimals guarantee a point in any finite number, so the stripping stops there:
    // 100.00 becomes "100." and then "100", never "1".
    std::string text = fmt::format("{:.2f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // Must follow the zero stripping, because only then can the point be the last character.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

/** Rounded to the nearest whole number, halves to the even neighbour. */
Data::BigInt RoundHalfEven(double value) {
    // NaN, infinity, zero and negative values all become 0, so the conversion below gets only
    // finite positive numbers.
    if (!std::isfinite(value) || value <= 0) return 0;
    // nearbyint follows the current rounding mode, which by default sends halves to the even side:
    // 2.5 gives 2 and 3.5 gives 4.
    return Data::BigInt(std::nearbyint(value));
}

// Whole numbers above 2^53 lose their low digits here, so use the result for ratios and display,
// not for amounts that are stored or spent.
double ToDouble(const Data::BigInt& value) { return value.convert_to<double>(); }

}  // namespace

// The trend, its state, the season data and the girls are held by value, so the popup shows them
// as they were at opening. The game state, the popups, the state service and the content stay
// plain pointers and must outlive this record. The adapter is reduced to a flag and need not
// outlive the call.
UpgradeTrendPopupInitialisingData::UpgradeTrendPopupInitialisingData(
    Data::BaseTrend trend, Data::BaseTrendState baseTrendsState, const Data::TrendSeason* seasonTrend,
    const Data::TrendSeasonState* seasonTrendsState, Data::Season season, const Data::GameState* commonState,
    const Game::TrendAdapter* adapter, std::vector<Data::BaseGirl> girls, std::function<void()> onClose,
    std::function<void()> onUpgrade, IPopupPresentable* popups, Managers::StateManager* states,
    const Data::DataManager* content)
    : Trend(std::move(trend)),
      BaseTrendsState(baseTrendsState),
      hasAdapter(adapter != nullptr),
      Season(std::move(season)),
      CommonState(commonState),
      Girls(std::move(girls)),
      OnClose(std::move(onClose)),
      OnUpgrade(std::move(onUpgrade)),
      popupManager(popups),
      dataManager(content),
      stateManager(states) {
    // A null season argument leaves the optional empty. The popup then counts one follower and
    // applies no milestones.
    if (seasonTrend != nullptr) SeasonTrend = *seasonTrend;
    if (seasonTrendsState != nullptr) SeasonTrendsState = *seasonTrendsState;
}

// The title is a localization key, while both values are finished texts. A null sprite keeps the
// icon the template already has.
void TrendUpgradeStats::Setup(const std::string& titleText, const std::string& from, const std::string& to,
                              StatsType statsType, const Engine::Sprite* currencySprite) {
    Get<Label>(kTitle).SetKey(titleText);
    Get<StatsInfoView>(kStatsInfo).Setup(from, to, statsType, nullptr);
    if (currencySprite != nullptr) {
        // The icon is looked up with Find, so a row without one is accepted.
        if (auto* icon = Find<Engine::Image>(kCurrencyIcon)) icon->sprite = currencySprite;
    }
}

// Hands the raw numbers to StatsInfoView and leaves the currency icon alone.
void TrendUpgradeStats::Setup(const std::string& titleText, const Data::BigInt& from, const Data::BigInt& to,
                              StatsType statsType) {
    Get<Label>(kTitle).SetKey(titleText);
    Get<StatsInfoView>(kStatsInfo).Setup(from, to, statsType, nullptr);
}

// The result can be null; Setup then works with an income of 0 and a cooldown of 1.
const Data::RareTrendSettings* UpgradeTrendPopup::RaritySettings(const Data::BaseTrend& trend,
                                                                 const Data::TrendSeason* seasonTrend) {
    // The trends list's cards and statistics read the same entry: one rule for all of them.
    return TrendRarity(trend, seasonTrend);
}

// Collects the live stat rows in layout order; without a layout node the list is empty.
std::vector<TrendUpgradeStats*> UpgradeTrendPopup::rows() const {
    std::vector<TrendUpgradeStats*> found;
    if (Engine::Node* layout = FindNode(kStatsLayout)) {
        for (const auto& child : layout->children()) {
            // Rows removed by an earlier Setup can still be listed among the children, so they are
            // skipped here.
            if (child->destroyed()) continue;
            if (auto* row = child->GetComponent<TrendUpgradeStats>()) found.push_back(row);
        }
    }
    return found;
}

// Fills the popup in two stages: first the card, price and duplicates, then the rows comparing
// this level with the next. Income and cooldown are built up once from the factors both levels
// share, and the levels' own multipliers are applied last. It may be called again, since it
// replaces the stored record and the rows.
void UpgradeTrendPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<UpgradeTrendPopupInitialisingData>(data);
    // A record of another type is ignored and leaves the popup as it was.
    if (record == nullptr) return;
    // Everything below reads this stored copy and not the argument, so later use does not depend
    // on the caller's object.
    _data = *record;
    const UpgradeTrendPopupInitialisingData& d = *_data;

    // The handler owns a copy of the callback, so it stays valid when _data is replaced. The test
    // inside matters because calling an empty std::function throws.
    Get<SceneButton>(kCloseButton).SetOnClick([onClose = d.OnClose] {
        if (onClose) onClose();
    });
    Get<SceneButton>(kUpgradeButton).SetOnClick([onUpgrade = d.OnUpgrade] {
        if (onUpgrade) onUpgrade();
    });
    Get<Label>(kTitle).SetKey(d.Trend.Name);

    const uint32_t level = d.BaseTrendsState.Level;
    // Levels count from 1 and the list from 0. With five levels, level 3 reads index 2 as current
    // and index 3 as next; level 5 has no next. Testing level >= 1 first keeps the unsigned
    // subtraction from wrapping at level 0.
    const Data::Levelup* current = level >= 1 && level - 1 < d.Trend.Levels().size() ? &d.Trend.Levels()[level - 1] : nullptr;
    const Data::Levelup* next = level < d.Trend.Levels().size() ? &d.Trend.Levels()[level] : nullptr;
    // Opened only for a trend with a level and a next one; anything else shows the card and no price or rows.
    const Data::Levelup none;
    // Gives the calculations a valid entry even without a current level, so they need no null
    // checks.
    const Data::Levelup& now = current != nullptr ? *current : none;

    const Data::Event* event = nullptr;
    // Outside an event, or when a service or the state is absent, `event` stays null and the
    // template's own icons remain.
    if (d.stateManager != nullptr && d.stateManager->inEvent && d.dataManager != nullptr && d.CommonState != nullptr) {
        event = d.dataManager->CurrentEvent(*d.CommonState);
    }
    // Returns null for no event, no icon name or a failed load. Callers treat null as "keep the
    // present sprite".
    auto eventSprite = [event](const std::string& icon) -> const Engine::Sprite* {
        if (event == nullptr || icon.empty()) return nullptr;
        try {
            // A load may throw. It is caught and logged here so that missing art costs an icon and
            // not the whole popup.
            return Services::ResourcesManager::Load<Engine::Sprite>(icon, event->MainBundle);
        } catch (const std::exception& e) {
            Engine::Log::Error(fmt::format("UpgradeTrendPopup: {}", e.what()));
            return nullptr;
        }
    };
    Get<Label>(kPriceTitle).SetText(next != nullptr ? Data::NumbersFormatter::Format(next->levelupCost) : std::string());
    if (event != nullptr) {
        if (auto* soft = Find<Engine::Image>(kSoftIcon)) {
            if (const Engine::Sprite* sprite = eventSprite(event->SoftIcon)) soft->sprite = sprite;
        }
    }

    Get<Label>(kLevelLabel).SetText(std::to_string(level));
    GetNode(kLevelLabel).SetActive(true);
    // With no next level this is 0, which leads to the full-bar branch below. BarFill is reached
    // only when the count is less than `needed`, so it never gets a zero total.
    const uint64_t needed = next != nullptr ? next->neededCount : 0;
    Get<Label>(kDuplicatesCountLabel).SetText(fmt::format("{}/{}", d.BaseTrendsState.DuplicatesCount, needed));
    GetNode(kLockImage).SetActive(false);
    // Clickable in both branches below; this method does not tie the button to the price or the
    // duplicates.
    Get<SceneButton>(kUpgradeButton).SetInteractable(true);
    auto& bar = Get<Engine::Image>(kDuplicatesCountProgressBar);
    // The two badge images share one place on the card, so each branch switches one on and the
    // other off. Equality counts as enough: 10 of 10 takes the second branch.
    if (d.BaseTrendsState.DuplicatesCount < needed) {
        bar.fillAmount = BarFill(d.BaseTrendsState.DuplicatesCount, needed);
        GetNode(kUpgradeAvailableImage).SetActive(false);
        GetNode(kLevelBackground).SetActive(true);
    } else {
        bar.fillAmount = 1;
        GetNode(kUpgradeAvailableImage).SetActive(true);
        GetNode(kLevelBackground).SetActive(false);
    }

    Engine::Node& layout = GetNode(kStatsLayout);
    // Clears the rows of the previous Setup, which would otherwise pile up beneath the new ones.
    for (const auto& child : layout.children()) child->Destroy();
    // Comes after the clearing, so a trend at its last level shows no leftover rows.
    if (next == nullptr) return;

    // Base values of the running mode.
    const Data::TrendSeason* seasonTrend = d.SeasonTrend ? &*d.SeasonTrend : nullptr;
    const Data::RareTrendSettings* rarity = RaritySettings(d.Trend, seasonTrend);
    // At least one follower is assumed, so a trend with none yet still previews an income above
    // zero.
    const uint64_t followers = d.SeasonTrendsState ? std::max<uint64_t>(d.SeasonTrendsState->FollowersCount, 1) : 1;
    // The shared factors are gathered into `income` and `cooldown` from here on. For example, a
    // base of 10 with 5 followers and a boost of 2 makes 100.
    Data::BigInt income = rarity != nullptr ? rarity->BaseIncome * followers : Data::BigInt(0);
    double cooldown = rarity != nullptr ? static_cast<double>(rarity->BaseCooldown) : 1.0;
    if (d.CommonState != nullptr && d.CommonState->multiplierIncome) {
        // A multiplier below 1 counts as 1, so a boost can never lower the income or wipe it out.
        for (const auto& boost : *d.CommonState->multiplierIncome) income *= std::max(boost.Multiplier, 1);
    }
    for (const Data::BaseGirl& girl : d.Girls) {
        const Data::BaseGirlState* card = d.CommonState != nullptr ? d.CommonState->GetGirlById(girl.id) : nullptr;
        // Girls without a card, or with one still locked, add nothing.
        if (card == nullptr || !card->IsUnlocked()) continue;
        // A girl counts for this trend when she affects all trends or is listed among its own
        // girls.
        const bool boosts = girl.affectsAllTrends || std::find(d.Trend.GirlIds.begin(), d.Trend.GirlIds.end(),
                                                               girl.id) != d.Trend.GirlIds.end();
        // The card's level also counts from 1. This check keeps the index below within the girl's
        // list.
        if (!boosts || card->Level < 1 || card->Level > girl.levelups.size()) continue;
        const Data::Levelup& girlLevel = girl.levelups[card->Level - 1];
        // Multipliers of several girls multiply and do not add: 2 and 3 give 6. A value of 0 is
        // skipped, as it would wipe out the income here and divide by zero in the cooldown below.
        if (girlLevel.moneyMultiplier > 0) income *= girlLevel.moneyMultiplier;
        if (girlLevel.speedMultiplier > 0) cooldown /= ToDouble(girlLevel.speedMultiplier);
    }
    if (seasonTrend != nullptr) {
        // Uses the real follower count and not the minimum of 1 from above, so a trend without
        // followers does not reach a milestone set at 1.
        const uint64_t have = d.SeasonTrendsState ? d.SeasonTrendsState->FollowersCount : 0;
        for (const auto& milestone : seasonTrend->FollowerLevelups) {
            // Every enabled milestone reached so far applies, not just the highest, and having
            // exactly the required count is enough.
            if (milestone.Enabled && milestone.FollowersCount <= have && milestone.MoneyMultiplier > 0) {
                income *= milestone.MoneyMultiplier;
            }
        }
    }
    // The two incomes differ only by the level's multiplier. From a shared 100, multipliers of 1
    // and 3 give 100 and 300.
    const Data::BigInt incomeNow = income * now.moneyMultiplier;
    const Data::BigInt incomeNext = income * next->moneyMultiplier;
    // A speed of 0 or 1 is read as no speed-up, which also keeps the divisions below away from
    // zero.
    auto speedOf = [](const Data::BigInt& speed) {
        return speed > 1 ? ToDouble(speed) : 1.0;
    };
    // Speed shortens the cooldown by division: 10 seconds at speed 4 becomes 2.5.
    const double cooldownNow = cooldown / speedOf(now.speedMultiplier);
    const double cooldownNext = cooldown / speedOf(next->speedMultiplier);

    const Engine::Sprite* currency = event != nullptr ? eventSprite(event->CurrencyIcon) : nullptr;
    // Creates a row under the stats layout and fills it. Rows appear in the order of these calls.
    // The lambda captures locals by reference, so it must not be kept beyond this method.
    auto addRow = [&](const char* key, const std::string& from, const std::string& to, StatsType type,
                      const Engine::Sprite* icon) {
        auto& row = node().scene().templates().Instantiate<TrendUpgradeStats>(GameViewPaths::kTrendUpgradeStats,
                                                                             &layout);
        row.Setup(key, from, to, type, icon);
    };
    // The per-second row appears only when the record was made with an adapter.
    if (d.hasAdapter) {
        // Divides one period's income by its length and rounds to a whole number: 300 in 2.5
        // seconds gives 120. A cooldown that is not positive yields 0 instead of a division by
        // zero.
        auto perSecond = [](const Data::BigInt& value, double seconds) {
            return Data::NumbersFormatter::Format(RoundHalfEven(seconds > 0 ? ToDouble(value) / seconds : 0));
        };
        addRow("cash_per_second", perSecond(incomeNow, cooldownNow), perSecond(incomeNext, cooldownNext),
               StatsType::Money, currency);
    }
    // The row is left out when neither level multiplies money, since it would have nothing to
    // compare. The cooldown row follows the same rule.
    if (now.moneyMultiplier > 1 || next->moneyMultiplier > 1) {
        addRow("trend_money_multiplier",
               fmt::format("{}\n(x{})", Data::NumbersFormatter::Format(incomeNow), Data::ToString(now.moneyMultiplier)),
               fmt::format("{}\n(x{})", Data::NumbersFormatter::Format(incomeNext),
                           Data::ToString(next->moneyMultiplier)),
               StatsType::Money, currency);
    }
    if (now.speedMultiplier > 1 || next->speedMultiplier > 1) {
        // Without a localization manager the unit falls back to "s".
        const std::string seconds = locales != nullptr ? locales->Get("seconds_short") : std::string("s");
        // Shows an unset speed as 1, in line with how speedOf counts it.
        const std::string nowSpeed = now.speedMultiplier > 0 ? Data::ToString(now.speedMultiplier) : std::string("1");
        addRow("trend_cooldown", fmt::format("{}{}\n(x{})", UpToTwoDecimals(cooldownNow), seconds, nowSpeed),
               fmt::format("{}{}\n({})", UpToTwoDecimals(cooldownNext), seconds, Data::ToString(next->speedMultiplier)),
               StatsType::Time, nullptr);
    }
}

// ---------------------------------------------------------------- templates

namespace {

// Builds one stat row. The child names must match the paths by which TrendUpgradeStats and
// StatsInfoView look up their parts.
void StatsRowFactory(Engine::Node& root) {
    Box row(root);
    row.Center({760, 150});
    auto& element = row.Add<Engine::LayoutElement>();
    // The popup's vertical group controls the height of its children, so this preferred value is
    // what gives the row its 150.
    element.preferredHeightValue = 150;
    element.preferredWidthValue = 760;
    row.AddChild("Title").Left(300, 0).Label("", Theme::kCaption);
    // Begins 310 from the left, 10 past the title's 300.
    Box info = row.AddChild("StatsInfo").Fill({310, 0, 0, 0});
    info.AddChild("Icon").At(Anchor::Left, {70, 70}).Image(Theme::kPrimary);
    info.AddChild("From").Fill({80, 0, 250, 0}).Text("", Theme::kCaption);
    info.AddChild("Arrow").Center({50, 50}, {15, 0}).Text(">", Theme::kCaption);
    info.AddChild("To").Fill({250, 0, 0, 0}).Text("", Theme::kCaption);
    // Belongs on the StatsInfo node, not on the row, because the row's Setup fetches it from
    // there.
    auto& values = info.Add<StatsInfoView>();
    values.fromColor = Theme::kText;
    values.toColor = Theme::kPrimary;
    // Belongs on the row's root: rows() looks for this component on the direct children of the
    // layout.
    row.Add<TrendUpgradeStats>();
}

void PopupFactory(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 1400});
    panel.AddChild("Title").Top(90, 50, 40).Label("", Theme::kTitle);
    panel.AddChild("CloseButton").At(Anchor::TopRight, {90, 90}, {20, 20}).Button("close_sign", ButtonStyle::Secondary);
    Box card = panel.AddChild("Card").At(Anchor::Top, {300, 360}, {0, 170});
    card.Image(Theme::kAccent, &Theme::PanelSprite(root.scene()));
    card.AddChild("TrendImage").Fill({30, 90, 30, 30}).Image(Theme::kSecondary);
    // This image, the one below and the level text share one corner. Setup shows one of the two
    // images, and the text is added after both so that it stays on top.
    card.AddChild("LevelBackground").At(Anchor::TopLeft, {80, 80}, {-20, -20}).Image(Theme::kSecondary);
    card.AddChild("UpgradeAvailable").At(Anchor::TopLeft, {80, 80}, {-20, -20}).Image(Theme::kPrimary);
    // Built visible; Setup switches it off, as a trend opened here is not shown as locked.
    card.AddChild("Lock").Center({100, 100}).Image(Theme::kText);
    card.AddChild("Level").At(Anchor::TopLeft, {80, 80}, {-20, -20}).Text("", Theme::kOnDark);
    Box progress = card.AddChild("Progress").Bottom(60, 15, 20);
    Box bar = progress.AddChild("Bar").Fill();
    bar.Image(Engine::Color(0, 0, 0, 0.25f));
    auto& fill = bar.AddChild("Fill").Fill().Image(Theme::kPrimary);
    // The bar must be of the filled type, or the fillAmount written by Setup would not change its
    // look.
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    progress.AddChild("Count").Fill().Text("", Theme::kOnDark);

    // The side insets leave 900 - 140 = 760, the width of a row. The height left is 1400 - 260 -
    // 560 = 580, enough for the three possible rows: 3 * 150 + 2 * 20 = 490.
    Box stats = panel.AddChild("StatsLayout").Fill({70, 260, 70, 560});
    auto& group = stats.Add<Engine::VerticalLayoutGroup>();
    group.spacing = 20;
    // Without forced expansion one or two rows keep their own height and are not stretched over
    // the free space.
    group.childForceExpandHeight = false;
    group.childControlHeight = true;

    Box upgrade = panel.AddChild("UpgradeButton").At(Anchor::Bottom, {520, Theme::kButtonHeight}, {0, 70});
    upgrade.Button("upgrade");
    Box price = panel.AddChild("Price").At(Anchor::Bottom, {360, 80}, {0, 230});
    price.AddChild("Title").Fill({0, 0, 100, 0}).Text("", Theme::kTitle);
    price.AddChild("SoftIcon").At(Anchor::Right, {70, 70}, {10, 0}).Image(Theme::kPanelHeader);
    root.AddComponent<UpgradeTrendPopup>();
}

}  // namespace

// Registers the row along with the popup, because Setup instantiates rows by that path. This must
// happen before the popup is first filled.
void RegisterUpgradeTrendPopup(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    templates.Register(GameViewPaths::kTrendUpgradeStats, StatsRowFactory);
    catalogue.Register(templates, PopupType::UpgradeTrend, GameViewPaths::kUpgradeTrend, PopupFactory);
}

}  // namespace UI
