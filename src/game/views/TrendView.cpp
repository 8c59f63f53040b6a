/** @file TrendView.cpp The block of one trend: its redraw from the adapter, the income progress, the money
 * animation and the milestone badge. */
#include "game/views/TrendView.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "economy/TrendAdapter.h"
#include "model/NumbersFormatter.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tweens.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/bundles/ViewFactories.h"
#include "ui/girl/GirlView.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/screen/SafeArea.h"
#include "ui/sound/SoundsManager.h"
#include "ui/widgets/SceneButton.h"
#include "ui/widgets/SmallWidgets.h"

namespace UI {

namespace {

std::string L(std::string_view key) { return Services::LocalizationManager::instance().Get(key); }

// An empty string counts as blank too, since all_of holds for an empty range. The characters are
// read as unsigned char because isspace is undefined for negative values, which bytes of UTF-8
// text can be.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Without a shared sounds manager the call does nothing, so callers need no check of their own.
void PlayEffect(const char* name, bool cache) {
    if (Services::SoundsManager* sounds = Services::SoundsManager::sharedInstance) sounds->PlayFX(name, false, cache);
}

// An empty path gives nullptr without a load. The atlas is used only when the caller asks for it
// and the trend names one; otherwise the sprite is loaded by path from the trend's bundle.
const Engine::Sprite* TrendSprite(const Data::BaseTrend& trend, const std::string& path, bool fromAtlas) {
    if (path.empty()) return nullptr;
    if (fromAtlas && trend.Atlas) {
        return Services::ResourcesManager::Load<Engine::Sprite>(path, trend.Bundle, *trend.Atlas);
    }
    return Services::ResourcesManager::Load<Engine::Sprite>(path, trend.Bundle);
}

// Idle clips in playing order, with idle_2 in the fourth, eighth and eleventh places.
// PlayMoneyAnimation queues them one after another once the dollar's entry clip has ended, and
// skips names the skeleton lacks.
constexpr std::array<const char*, 13> kDollarIdle{"idle_1", "idle_1", "idle_1", "idle_2", "idle_1", "idle_1", "idle_1",
                                                  "idle_2", "idle_1", "idle_1", "idle_2", "idle_1", "idle_1"};

}  // namespace

// A path missing from the layout is skipped, so the lists of blocks in the draw methods can name
// elements that only some view types have.
void TrendView::SetActive(std::string_view path, bool active) const {
    if (Engine::Node* child = FindNode(path)) child->SetActive(active);
}

// The listener reads the member when the button is pressed, not a copy taken here, and an empty
// callback is ignored. The subscription is kept in _listeners because the lambda captures this;
// OnDestroy drops it.
void TrendView::set_onBuyFollowersForAds(std::function<void()> callback) {
    _onBuyFollowersForAds = std::move(callback);
    _listeners.list.push_back(Get<SceneButton>(kBuyFollowersForAds).onClick.AddListener([this] {
        if (_onBuyFollowersForAds) _onBuyFollowersForAds();
    }));
}

void TrendView::set_onSpeedup(std::function<void()> callback) {
    _onSpeedup = std::move(callback);
    _listeners.list.push_back(Get<SceneButton>(kSpeedupButton).onClick.AddListener([this] {
        if (_onSpeedup) _onSpeedup();
    }));
}

// Full binding: it draws the trend through the shorter overload, attaches the girl if there is
// none yet, then wires the buttons. The redraw comes first, so its steps for the girl have to cope
// with an empty girlView. Later refreshes need only the shorter overload.
void TrendView::Setup(Game::TrendAdapter& trend, Game::FollowersBuyingMode buyingMode, const Data::GameState& state,
                      const Managers::StateManager& stateManager, std::function<void()> onActivate,
                      std::function<void()> onBuyFollower, CollectCallback onCollectMoney,
                      std::function<void()> onAutomate, std::function<void()> onBuyGirl) {
    // 1.-2.
    Setup(trend, buyingMode, state, stateManager);
    _adapter = &trend;
    // 3. The tutorial finds these buttons by the trend.
    for (std::string_view path : {kAutomateButton, kCollectMoneyButton, kStartTrendButton, kBuyFollowerButton}) {
        // GetOrAddComponent lets the binding run again without stacking components; the id is then
        // simply overwritten with that of the new trend.
        if (Engine::Node* button = FindNode(path)) button->GetOrAddComponent<HighlightableButton>().objectId = trend.BaseObject.id;
    }
    // 4. The girl.
    if (!girlView) {
        // Reached only while no girl is attached, so another binding keeps the girl it has along
        // with the start position and scale recorded for her.
        auto prefab = trend.GetGirlPrefab();
        if (prefab && factories != nullptr) {
            const bool big = trend.SeasonObject.GirlPosition == Data::GirlPosition::Big;
            Engine::Node& anchor = GetNode(big ? kGirlPositionBig : kGirlPositionSmall);
            try {
                // An exception from here is logged and swallowed, so the buttons below still get
                // their handlers. The view then goes on without a girl, which is why every use of
                // girlView checks for null.
                Engine::Node& girl = factories->Instantiate(*prefab, node().scene(), &anchor);
                if (auto* view = girl.GetComponent<GirlView>()) {
                    girlView = view;
                    if (auto* scaler = girl.GetComponent<AspectRatioScaler>()) scaler->SetEnabled(false);
                }
            } catch (const std::exception& e) {
                Engine::Log::Warning(fmt::format("Trend {}: the girl's template failed: {}", trend.BaseObject.id, e.what()));
            }
        }
        const Data::GirlPosition position = trend.SeasonObject.GirlPosition;
        Engine::Node& anchor = GetNode(position == Data::GirlPosition::Small ? kGirlPositionSmall : kGirlPositionBig);
        // The anchor's untouched position and scale are the base for PlaceGirl, which moves that
        // same anchor. They must be read before its first run, or the girl's offset would already
        // be part of the base.
        _startGirlPosition = anchor.transform().localPosition();
        _startGirlScale = anchor.transform().localScale;
        if (auto* girl = girlView.get()) girl->position = position;
    }
    // 5. Buttons.
    Get<SceneButton>(kStartTrendButton).SetOnClick([fn = std::move(onActivate)] {
        if (fn) fn();
    });
    Get<SceneButton>(kBuyFollowerButton).SetOnClick([fn = std::move(onBuyFollower)] {
        if (fn) fn();
    });
    // Kept in a member rather than in the click handler, because Collect has its own work to do
    // before it passes the dollars on.
    _onCollectMoney = std::move(onCollectMoney);
    Get<SceneButton>(kCollectMoneyButton).SetOnClick([this] { Collect(); });
    Get<SceneButton>(kAutomateButton).SetOnClick([fn = std::move(onAutomate)] {
        if (fn) fn();
    });
    Get<SceneButton>(kBuyGirlButton).SetOnClick([fn = std::move(onBuyGirl)] {
        if (fn) fn();
    });
    if (auto* toggle = Find<SceneButton>(kToggleVisabilityButton)) toggle->SetOnClick([this] { ToggleVisability(); });
}

// Ends one round of income: it locks the button, stops the running sequence, starts the girl's
// reaction and hands the dollars to the callback. Clearing MoneyAnimationPlayed is what lets
// UpdateIncomeProgress play the dollar again when the next income is full.
void TrendView::Collect() {
    MoneyAnimationPlayed = false;
    Get<SceneButton>(kCollectMoneyButton).SetInteractable(false);
    AnimationSequence.Kill();
    if (auto* girl = girlView.get()) girl->PlayCollectingMoney();
    // A copy, so the callback receives the full list even if it leads to ReturnDollars, which
    // empties Dollars.
    const DollarList dollars = Dollars;
    if (_onCollectMoney) _onCollectMoney(dollars, _animationIndex);
}

// Redraws everything from the adapter and picks one of three looks. With no duplicates and level 0
// the trend is not owned; one duplicate at level 0 is already enough to be owned. An owned trend
// then counts as started once its season state is activated.
void TrendView::Setup(Game::TrendAdapter& trend, Game::FollowersBuyingMode buyingMode, const Data::GameState& state,
                      const Managers::StateManager& stateManager) {
    _adapter = &trend;
    const Data::BaseTrend& base = trend.BaseObject;
    // 1.-2. Every state.
    // The pictures are looked up once per binding: a redraw runs at every refresh.
    if (_picturesFor != &trend) {
        // The adapter's address marks the binding, so icon, small picture and girl image are
        // looked up again only when another adapter is passed in.
        _picturesFor = &trend;
        const Engine::Sprite* icon = TrendSprite(base, base.Icon, true);
        if (auto* image = Find<Engine::Image>(kTrendIcon)) image->sprite = icon;
        auto& smallTrendImage = Get<Engine::Image>(kTrendImageSmall);
        // Fills only an empty image; a sprite that is already set stays.
        if (smallTrendImage.sprite == nullptr) smallTrendImage.sprite = icon;
        Get<Engine::Image>(kGirlImage).sprite = trend.GetGirlSmallImage();
    }
    Get<Label>(kTitleText).SetKey(base.Name);
    Get<Label>(kTrendTitle).SetKey(base.Name);
    const auto girl = trend.Girls.find(trend.SeasonObject.GirlIdToActivate);
    const std::string girlName = girl != trend.Girls.end() ? girl->second->name : std::string();
    // Only a started trend keeps this text. The other two draw methods run after it and replace it
    // with a status or error key, so it has to be set before the branch below.
    Get<Label>(kTrendAndGirlTitle).SetText(L(girlName) + " @" + L(base.Name));

    if (trend.State.DuplicatesCount == 0 && trend.State.Level == 0) {
        DrawNotOwned(state);
    } else if (!trend.SeasonState.IsActivated) {
        DrawOwnedNotStarted(state, stateManager);
    } else {
        DrawStarted(buyingMode, state, stateManager);
    }
}

// Stops and freezes the girl for the states in which the trend does not run. DrawStarted is the
// counterpart: it shows her node again and lifts the freeze. Without a girl nothing happens.
void TrendView::StopGirl(bool hide) {
    auto* girl = girlView.get();
    if (girl == nullptr) return;
    girl->StopAllAnimations();
    girl->state = GirlAnimationState::none;
    if (auto* graphic = girl->girlGraphic()) graphic->freeze = true;
    if (hide) girl->node().SetActive(false);
}

void TrendView::DrawNotOwned(const Data::GameState&) {
    for (std::string_view path : {kStartTrendBlock, kTrendImage, kCover, kTrendImageSmall, kTrendTitle}) {
        SetActive(path, true);
    }
    // The three looks share the same nodes, so each draw method must also switch off what another
    // may have left on. A block added to one look needs an entry in the others.
    for (std::string_view path :
         {kFollowersInfoBlock, kFollowersMultiplierIndicatorGroup, kFollowersProgressBlock, kMainInfoBlock,
          kBuyGirlButton, kCollectMoneyButton, kGirlBackground, kPriceContainer, kNotActivatedDescriptionTitle,
          kGirlPositionBig, kGirlPositionSmall, kAutomateButton, kSpeedupButton, kStartTrendButton}) {
        SetActive(path, false);
    }
    Get<Label>(kTrendAndGirlTitle).SetKey("trend_error_no_studio");
    Get<Engine::Image>(kGirlBackground).sprite = DisabledBg;
    // She need not be hidden herself, since both of her anchors were switched off above.
    StopGirl(false);
    ShowBackground(_adapter->BaseObject.BackgroundImage);
}

void TrendView::ShowBackground(const std::string& picture) {
    // A picture is loaded again only when its name changes: the redraw runs at every refresh.
    if (picture == _cachedBackgroundName) return;
    // The name is stored before the load, so a picture that yields no sprite is not tried again at
    // every redraw. An empty name clears the image.
    _cachedBackgroundName = picture;
    Get<Engine::Image>(kTrendImage).sprite = TrendSprite(_adapter->BaseObject, picture, false);
}

// Picks the picture of the current level, or the trend's base picture if that level has none. With
// allowWhiteSpace a name made only of spaces still counts as a picture; without it such a name
// falls back to the base. A started trend passes true, one not yet started passes false.
std::string TrendView::LevelPicture(bool allowWhiteSpace) const {
    const Data::BaseTrend& base = _adapter->BaseObject;
    const uint32_t level = _adapter->State.Level;
    // Levels count from 1 and the list from 0, so level 3 reads entry 2. The check keeps level 0
    // from wrapping around in the subtraction and a level past the end of the list from reading
    // outside it.
    if (level > 0 && level <= base.Levels().size()) {
        const std::string& upgraded = base.Levels()[level - 1].upgradedSprite;
        if (allowWhiteSpace ? !upgraded.empty() : !IsBlank(upgraded)) return upgraded;
    }
    return base.BackgroundImage;
}

void TrendView::DrawOwnedNotStarted(const Data::GameState& state, const Managers::StateManager& stateManager) {
    // A girl with no entry in the state is treated like a locked one: the buy button then takes
    // the place of the start button.
    const Data::BaseGirlState* girl = state.GetGirlById(_adapter->SeasonObject.GirlIdToActivate);
    const bool owned = girl != nullptr && girl->IsUnlocked();
    auto& start = Get<SceneButton>(kStartTrendButton);
    auto& buyGirl = Get<SceneButton>(kBuyGirlButton);
    auto& girlImage = Get<Engine::Image>(kGirlImage);
    if (owned) {
        start.node().SetActive(true);
        // Money equal to the cost is enough. The button stays visible when the money is short, so
        // the player still sees the price.
        start.SetInteractable(_adapter->SeasonObject.ActivationCost <= stateManager.Currency());
        SetActive(kStartTrendCostTitle, true);
        Get<Label>(kStartTrendCostTitle).SetText(Data::NumbersFormatter::Format(_adapter->SeasonObject.ActivationCost));
        buyGirl.node().SetActive(false);
        SetActive(kPriceContainer, true);
        Get<Label>(kTrendAndGirlTitle).SetKey("trend_status_not_started");
        girlImage.material = Engine::Material::Normal;
        Get<Engine::Image>(kGirlBackground).sprite = CommonBg;
    } else {
        buyGirl.node().SetActive(true);
        buyGirl.SetInteractable(!state.isStoreLocked);
        start.node().SetActive(false);
        SetActive(kStartTrendCostTitle, false);
        SetActive(kPriceContainer, false);
        Get<Label>(kTrendAndGirlTitle).SetKey("trend_error_no_girl");
        girlImage.material = Engine::Material::Greyscale;
        Get<Engine::Image>(kGirlBackground).sprite = DisabledBg;
    }
    SetActive(kTrendImageSmall, false);
    SetActive(kTrendTitle, false);
    SetActive(kGirlBackground, true);
    SetActive(kNotActivatedDescriptionTitle, true);
    const auto found = _adapter->Girls.find(_adapter->SeasonObject.GirlIdToActivate);
    Get<Label>(kNotActivatedDescriptionTitle).SetKey(found != _adapter->Girls.end() ? found->second->name : "");
    for (std::string_view path : {kFollowersInfoBlock, kFollowersMultiplierIndicatorGroup, kFollowersProgressBlock,
                                  kMainInfoBlock, kAutomateButton, kCollectMoneyButton, kSpeedupButton}) {
        SetActive(path, false);
    }
    for (std::string_view path : {kStartTrendBlock, kCover, kTrendImage, kGirlPositionBig, kGirlPositionSmall}) {
        SetActive(path, true);
    }
    // The anchors have just been switched on, but the girl herself is hidden here; kGirlImage
    // stands for her, in grey while she is not owned.
    StopGirl(true);
    Get<Label>(kLiveTitle).SetKey("trend_status_offline");
    Get<Engine::Image>(kLiveIcon).color = OfflineColor;
    Get<Engine::Image>(kTrendStatusImage).sprite = TrendStartedIcon;
    ShowBackground(LevelPicture(false));
}

void TrendView::DrawStarted(Game::FollowersBuyingMode buyingMode, const Data::GameState&,
                            const Managers::StateManager& stateManager) {
    Game::TrendAdapter& trend = *_adapter;
    // 1.-3.
    SetActive(kSpeedupButton, trend.canDoubleSpeed);
    for (std::string_view path : {kFollowersInfoBlock, kFollowersMultiplierIndicatorGroup, kMainInfoBlock, kTrendImage,
                                  kGirlPositionBig, kGirlPositionSmall, kFollowersProgressBlock}) {
        SetActive(path, true);
    }
    if (auto* girl = girlView.get()) {
        girl->node().SetActive(true);
        // Puts back the material the girl started with, in case she was drawn with another one
        // before.
        if (auto* graphic = girl->girlGraphic()) graphic->material = girl->startMaterial();
    }
    for (std::string_view path : {kStartTrendBlock, kCover, kBuyGirlButton}) SetActive(path, false);
    Get<Label>(kLiveTitle).SetKey("trend_status_live");
    Get<Engine::Image>(kLiveIcon).color = LiveColor;
    Get<Engine::Image>(kTrendStatusImage).sprite = TrendStartedIcon;
    // 4. Income.
    const Data::BigInt income = trend.TotalIncome();
    const std::string incomeText = Data::NumbersFormatter::Format(income);
    if (auto* title = Find<Label>(kCollectMoneyTitle)) title->SetText("$" + incomeText);
    auto& incomeLabel = Get<Label>(kIncomeText);
    incomeLabel.SetText(incomeText);
    if (auto* period = Find<Label>(kIncomeTimeTitle)) {
        // Whole seconds, as far as a second goes; shorter periods keep their tenths.
        const int cooldownMs = trend.GetCooldown();
        // For example, 2500 ms reads "per 2s.", 500 ms reads "per 0.5s." and 0 reads "per 0s.".
        period->SetText(cooldownMs >= 1000 || cooldownMs == 0 ? fmt::format("per {}s.", cooldownMs / 1000)
                                                              : fmt::format("per {:.1f}s.", cooldownMs / 1000.0));
    }
    // 5. Purchase controls.
    const Data::BigInt currency = stateManager.Currency();
    const uint64_t affordable = trend.maxFollowersForMoney(currency);
    auto& buy = Get<SceneButton>(kBuyFollowerButton);
    auto& costText = Get<Label>(kFollowerCostText);
    Engine::Node* priceArea = costText.node().parent();
    auto& advert = Get<SceneButton>(kBuyFollowersForAds);
    uint64_t extra = 0;
    // The advert takes the place of the buy button only when the money does not buy a single
    // follower and the trend allows it. From here on, extra is the number of followers the
    // potential bar adds to the current ones.
    if (affordable == 0 && trend.canBuyFollowersForAds) {
        buy.node().SetActive(false);
        if (priceArea != nullptr) priceArea->SetActive(false);
        advert.node().SetActive(true);
        extra = 10;
    } else {
        buy.node().SetActive(true);
        if (priceArea != nullptr) priceArea->SetActive(true);
        advert.node().SetActive(false);
        if (buyingMode == Game::FollowersBuyingMode::Max) {
            // With nothing affordable the button still shows "+1" and the price of one follower,
            // but is disabled. extra then stays 0, so the potential bar shows no gain.
            const uint64_t count = affordable > 0 ? affordable : 1;
            buy.SetInteractable(affordable > 0);
            Get<Label>(kBuyFollowerButtonText).SetText("+" + std::to_string(count));
            costText.SetText(Data::NumbersFormatter::Format(trend.NextFollowersCost(static_cast<int>(count))));
            extra = affordable;
        } else {
            Get<Label>(kBuyFollowerButtonText).SetText("+1");
            const Data::BigInt one = trend.NextFollowersCost(1);
            buy.SetInteractable(trend.CanAffordFollowers(1, currency));
            costText.SetText(Data::NumbersFormatter::Format(one));
            extra = 1;
        }
    }
    // 6.-7. Followers and milestone progress.
    const uint64_t followers = trend.SeasonState.FollowersCount;
    auto& countText = Get<Label>(kFollowersCountText);
    countText.SetText(std::to_string(followers));
    SetActive(kFollowersIndicator, false);
    // The level lookups take an int, so a larger 64-bit count is capped first instead of being cut
    // down to a wrong or negative number.
    const int index = static_cast<int>(std::min<uint64_t>(followers, INT32_MAX));
    const Data::FollowerLevel* next = trend.CurrentFollowerLevel(index, false, false);
    auto* progress = Find<Engine::Image>(kFollowersCountProgress);
    if (next != nullptr && followers < next->FollowersCount) {
        const Data::FollowerLevel* previous = trend.PreviousFollowerLevel(index, false);
        // The bar measures the way from the previous milestone, or from 0 before the first one.
        // With milestones 25 and 50 and 30 followers it is (30 - 25) / 25 = 0.2; with 10 extra
        // followers the potential bar is at 0.6.
        const double from = previous != nullptr ? previous->FollowersCount : 0;
        const double span = static_cast<double>(next->FollowersCount) - from;
        const auto fraction = [&](double count) { return static_cast<float>((count - from) / span); };
        const std::string ofNext = fmt::format("{0}/{1}", followers, next->FollowersCount);
        switch (viewType) {
            case TrendViewType::One:
            case TrendViewType::Six:
                if (progress != nullptr) progress->fillAmount = fraction(static_cast<double>(followers));
                if (auto* potential = Find<Engine::Image>(kFollowersCountProgressPotential)) {
                    // The extra followers can reach past the next milestone, so the value is
                    // capped at a full bar.
                    potential->fillAmount = std::min(1.0f, fraction(static_cast<double>(followers + extra)));
                }
                break;
            case TrendViewType::Three:
            case TrendViewType::Four:
                if (progress != nullptr) progress->fillAmount = fraction(static_cast<double>(followers));
                // Replaces the plain count set above with the form "30/50".
                countText.SetText(ofNext);
                break;
            case TrendViewType::Two:
                countText.SetText(ofNext);
                break;
            case TrendViewType::Five:
                break;
        }
    } else if (progress != nullptr && viewType != TrendViewType::Two && viewType != TrendViewType::Five) {
        // No milestone lies ahead, so the bar is full and the text stays the plain count.
        progress->fillAmount = 1;
    }
    // 8. Automation controls.
    auto& automate = Get<SceneButton>(kAutomateButton);
    if (trend.SeasonState.IsAutomated) {
        // An automated trend has nothing to collect by hand, so the running sequence and any
        // dollars left from manual collecting are removed.
        AnimationSequence.Kill();
        ReturnDollars();
        automate.node().SetActive(false);
        SetActive(kAutomatedView, true);
        SetActive(kAutomatedView2, true);
        incomeLabel.textComponent().color = AutomatedTextColor;
    } else {
        const bool can = trend.CanBeAutomated(currency);
        // The button can be visible without being available: the season data may offer automation
        // while the adapter still refuses it. Sprite and colour then show the unavailable look.
        automate.node().SetActive(can || trend.SeasonObject.CanBeAutomated);
        if (auto* image = automate.node().GetComponent<Engine::Image>()) {
            const Engine::Sprite* look = can ? AutomateButtonOnImage : AutomateButtonOffImage;
            if (look != nullptr) image->sprite = look;
        }
        const Engine::Color color = can ? automateAvailableColor : automateUnavailableColor;
        if (auto* icon = Find<Engine::Image>(kAutomateButtonIcon)) icon->color = color;
        if (auto* title = Find<Label>(kAutomateButtonTitle)) title->textComponent().color = color;
        incomeLabel.textComponent().color = NotAutomatedTextColor;
        SetActive(kAutomatedView, false);
        SetActive(kAutomatedView2, false);
    }
    // 9. The level picture, loaded again only when its name changes.
    ShowBackground(LevelPicture(true));
    // 10.
    if (auto* girl = girlView.get(); girl != nullptr && girl->girlGraphic() != nullptr) {
        // Undoes the freeze set by StopGirl; without this she would stay still after the trend
        // starts.
        if (auto* graphic = girl->girlGraphic()) graphic->freeze = false;
        if (trend.SeasonState.IsAutomated) {
            girl->PlayAutomated(false);
        } else {
            girl->PlayIdle(false);
        }
    }
}

// A dollar may already be gone, in which case its reference yields null and is skipped. The list
// is emptied so that no dead references reach the next collection.
void TrendView::ReturnDollars() {
    for (auto& ref : Dollars) {
        if (auto* dollar = ref.get()) dollar->node().Destroy();
    }
    Dollars.clear();
}

// Shows how far the current income has come and decides whether the collect button is visible and
// pressable. It expects to be called repeatedly, so the one-time effects it starts are guarded by
// flags.
void TrendView::UpdateIncomeProgress(float progress, Game::TrendAdapter& adapter) {
    const bool automated = adapter.SeasonState.IsAutomated;
    // 1.
    if (automated && adapter.GetCooldown() < kFastIncomeCooldownMs) {
        // Below this cooldown the bar is replaced by a constant spin, and the bar and the collect
        // button are left as they are.
        StartFastIncomeAnimation();
        return;
    }
    // 2.
    Get<Engine::Image>(kIncomeProgress).fillAmount = std::clamp(progress, 0.0f, 1.0f);
    const bool ready = progress >= 1;
    auto& collect = Get<SceneButton>(kCollectMoneyButton);
    switch (viewType) {
        case TrendViewType::One:
        case TrendViewType::Two:
        case TrendViewType::Three:
        case TrendViewType::Five:
            // View type Three shows the button all the time and enables it only when the income is
            // full. The other types here show it when full. An automated trend shows it too, but
            // it cannot be pressed.
            collect.node().SetActive(automated || viewType == TrendViewType::Three || ready);
            collect.SetInteractable(!automated && (viewType != TrendViewType::Three || ready));
            break;
        case TrendViewType::Four:
        case TrendViewType::Six:
            if (automated) {
                collect.node().SetActive(false);
                break;
            }
            collect.node().SetActive(ready);
            if (!ready) {
                collect.SetInteractable(false);
            } else if (!MoneyAnimationPlayed) {
                // Runs once per full income. The button is locked for the animation and unlocked
                // by its delayed call; later calls find MoneyAnimationPlayed set and leave the
                // button alone, so they do not lock it again.
                collect.SetInteractable(false);
                PlayMoneyAnimation();
                // Without a dollar graphic nothing would make the button pressable again.
                if (MoneyPrefab.empty()) collect.SetInteractable(true);
            }
            break;
    }
}

void TrendView::StartFastIncomeAnimation() {
    if (_fastAnimationStarted) return;
    _fastAnimationStarted = true;
    auto& indicator = Get<Engine::Image>(kFastIncomeIndicator);
    indicator.node().SetActive(true);
    // Incremental loops carry on from the angle already reached, so the tiny steps add up to a
    // steady turn. The handle is kept so that OnDestroy can stop it.
    _fastSpin = Engine::Tweens::RotateBy(indicator.node().transform(), -1, 0.003f)
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Incremental);
}

void TrendView::PlayMoneyAnimation() {
    if (MoneyAnimationPlayed) return;
    // 1.
    PlayEffect("dollars_1", true);
    // Set before the checks below, so a missing template does not make the sound and the counter
    // repeat at every progress update.
    MoneyAnimationPlayed = true;
    ++_animationIndex;
    // 2.
    if (MoneyPrefab.empty() || !node().scene().templates().Has(MoneyPrefab)) return;
    // 3.
    auto& button = GetNode(kCollectMoneyButton);
    Engine::Node& dollarNode = node().scene().templates().Instantiate(MoneyPrefab, &button);
    auto* dollar = dollarNode.GetComponent<Engine::SkeletonGraphic>();
    // Removes the dollars of the previous round. The new one is not in the list yet; once it is
    // stored below, this call would destroy it as well.
    ReturnDollars();
    if (dollar == nullptr) {
        dollarNode.Destroy();
        return;
    }
    Dollars = {Ref<Engine::SkeletonGraphic>(dollar)};
    dollarNode.SetAsLastSibling();
    dollarNode.transform().SetPosition(GetNode(kMoneyAnimationStartPosition).transform().position());
    dollarNode.transform().localRotation = 0;
    // 4. Just below the button's centre, then the dollar settles into its idle loop.
    Engine::Vector2 target = button.transform().position();
    target.y -= 0.15f;
    const Engine::Vector2 local = node().transform().InverseTransformPoint(target);
    dollarNode.transform().SetLocalPosition(local);
    if (dollar->hasState()) {
        Engine::AnimationState& animation = dollar->state();
        if (animation.data().FindAnimation("action_4_in") != nullptr) {
            animation.SetAnimation(0, "action_4_in", false);
            // The handler has to end its own subscription, but the handle exists only after
            // Subscribe returns. A shared holder made beforehand lets the lambda reach it.
            auto completion = std::make_shared<Engine::Subscription>();
            *completion = animation.Complete.Subscribe([dollar, completion](Engine::TrackEntry&) {
                Engine::AnimationState& state = dollar->state();
                state.ClearTracks();
                for (const char* name : kDollarIdle) {
                    if (state.data().FindAnimation(name) != nullptr) state.AddAnimation(0, name, false, 0);
                }
                // The handler must run only once: the end of each idle clip would otherwise clear
                // the track and start the queue again.
                completion->Reset();
            });
        }
    }
    dollar->freeze = false;
    Engine::Tweens::DelayedCall(*this, kMoneyButtonDelaySeconds, [this] {
        Get<SceneButton>(kCollectMoneyButton).SetInteractable(true);
    });
    // 5.
    AnimationSequence.Clear();
}

// Opens the multiplier badge to a width of 250, holds it and closes it again, keeping its height.
// A call during a running animation kills that one first, so two sequences do not fight over the
// same size.
void TrendView::ShowIncomeMultiplier(const Data::BigInt& multiplier) {
    Engine::Node* group = FindNode(kFollowersMultiplierIndicatorGroup);
    if (group == nullptr) return;
    Get<Label>(kFollowersMultiplierIndicatorTitle).SetText("x" + Data::NumbersFormatter::Format(multiplier));
    Engine::RectTransform& rect = group->transform();
    const float height = rect.height();
    _incomeMultiplierSequence.Kill();
    _incomeMultiplierSequence = Engine::Tweens::CreateSequence(*this);
    _incomeMultiplierSequence.Append(Engine::Tweens::SizeDelta(rect, {0, height}, 0.1f))
        .Append(Engine::Tweens::SizeDelta(rect, {250, height}, 0.5f))
        .AppendInterval(0.7f)
        .Append(Engine::Tweens::SizeDelta(rect, {0, height}, 0.5f));
}

void TrendView::Update() {
    SetActive(kDebugView, IsDebugEnabled);
    PlaceGirl();
}

// Always works from the recorded start values, never from the current ones, as it runs at every
// update. A start x of 100 with an offset of 1.2 gives 120 each time; working from the current
// position would give 144 at the next update. Offsets are factors, so 1 leaves the anchor in
// place.
void TrendView::PlaceGirl() {
    auto* girl = girlView.get();
    if (!_startGirlPosition || girl == nullptr || girl->girlGraphic() == nullptr) return;
    Engine::Node* parent = girl->node().parent();
    if (parent == nullptr) return;
    parent->transform().SetLocalPosition(
        {_startGirlPosition->x * girl->offset.x, _startGirlPosition->y * girl->offset.y});
    parent->transform().localScale = _startGirlScale.value_or(1) * girl->scaleFactor;
}

void TrendView::OnDestroy() {
    // The listeners and the rotation are released before the base class tears down, because the
    // listeners capture this view and the rotation acts on one of its nodes.
    _listeners.list.clear();
    _fastSpin.Kill();
    View::OnDestroy();
}

}  // namespace UI
