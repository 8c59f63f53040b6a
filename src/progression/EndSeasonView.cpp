/** @file EndSeasonView.cpp The end-of-season draw, its cards and the reveal. */
#include "progression/EndSeasonView.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "model/WeightedRandomization.h"
#include "model/conditions/Condition.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Skeleton.h"
#include "platform/scene/Tweens.h"
#include "ui/cards/ChatItemCards.h"
#include "ui/cards/CollectionCards.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

namespace Managers {

namespace {

// Draws the rewards of a season's end chest and plays their reveal: a safe opens, card backs fly
// out and turn into reward cards, and a claim button ends the scene. EndSeason draws and builds
// everything up front and hands each reward to the caller's callback at that point, so the reveal
// only shows what is already settled. Taps and finished safe animations advance one shared
// counter, which picks the next step until the cards are dealt. ClaimReward resets that counter,
// destroys the cards and calls back, which leaves the view ready for another EndSeason.
bool Holds(const Data::IConditionable* condition, const Data::GameState& state, const Data::DataManager& content) {
    return condition == nullptr || condition->IsFulfilled(state, content, false);
}

// These are the three types that RewardCardFromReward puts on a CurrencyCard; a new currency has
// to be added in both places.
bool IsCurrency(Data::ObjectType type) {
    return type == Data::ObjectType::Dollars || type == Data::ObjectType::Martini ||
           type == Data::ObjectType::HardCurrency;
}

}  // namespace

// Makes up to MaxRewardsCount picks from each group whose condition holds. The state is only read,
// and rewards for "any existing" girl or trend come back unresolved; RewardCardFromReward chooses
// the actual one. The result can be empty.
std::vector<Data::ChestReward> DrawEndSeasonRewards(const Data::Chest& chest, const Data::GameState& state,
                                                    const Data::DataManager& dataManager,
                                                    const std::function<void(std::vector<Data::ChestReward>&)>& shuffle) {
    std::vector<Data::ChestReward> drawn;
    const auto conditions = std::span<const Data::IConditionable* const>(dataManager.AllConditions());
    bool ownsRareGirl = false;
    for (const Data::BaseGirl& girl : dataManager.AllGirls()) {
        const Data::BaseGirlState* girlState = state.GetGirlById(girl.id);
        if (girl.rareness == Data::Rareness::Rare && girlState != nullptr && girlState->Level > 0) ownsRareGirl = true;
    }
    for (const Data::ChestRewardGroup& group : chest.RewardGroups) {
        if (!Holds(group.Condition(conditions), state, dataManager)) continue;
        // Built once per group and not reduced by the picks, so one reward can be chosen several
        // times.
        std::vector<Data::ChestReward> eligible;
        for (const Data::ChestReward& reward : group.ChestRewards) {
            if (Holds(reward.Condition(conditions), state, dataManager)) eligible.push_back(reward.Copy());
        }
        const auto rareAnyGirl = [](const Data::ChestReward& reward) {
            return reward.ObjectType == Data::ObjectType::Girl && reward.AnyExisting &&
                   reward.GirlRareness == Data::Rareness::Rare;
        };
        // With no rare girl owned, such a reward has nobody to resolve to. It is taken out before
        // the choice so that it cannot use up a pick.
        if (!ownsRareGirl) eligible.erase(std::remove_if(eligible.begin(), eligible.end(), rareAnyGirl), eligible.end());
        if (eligible.empty()) continue;
        for (uint32_t i = 0; i < group.MaxRewardsCount; ++i) {
            // The shuffle is optional and runs before every pick. It reorders the list that the
            // chosen pointer points into, which is why the pick is copied before the next round.
            if (shuffle) shuffle(eligible);
            const Data::ChestReward* chosen = Data::WeightedRandomization::Choose(eligible);
            // A pick that yields nothing is lost; the remaining picks still run.
            if (chosen == nullptr) continue;
            Data::ChestReward copy = chosen->Copy();
            // Currency of one type becomes a single reward, also across groups, by adding both
            // ends of the range: 10 to 20 dollars and 5 to 8 dollars become 15 to 28. Other
            // repeats stay separate here, and EndSeason merges their cards.
            if (IsCurrency(copy.ObjectType)) {
                auto same = std::find_if(drawn.begin(), drawn.end(), [&](const Data::ChestReward& earlier) {
                    return earlier.ObjectType == copy.ObjectType;
                });
                if (same != drawn.end()) {
                    same->MaxCount += copy.MaxCount;
                    same->MinCount += copy.MinCount;
                    continue;
                }
            }
            drawn.push_back(copy);
        }
    }
    return drawn;
}

}  // namespace Managers

namespace UI {

namespace {

constexpr Engine::Vector2 kCardSize{400, 560};
// Shared by the card faces, the backs and the row layout, which must agree: 400 by 560 is shown as
// 280 by 392.
constexpr float kCardScale = 0.7f;
constexpr Engine::Color kBlue = Engine::Color::FromRgba32(0x4A8FE7FF);
constexpr Engine::Color kGreen = Engine::Color::FromRgba32(0x3FB77AFF);
constexpr Engine::Color kYellow = Engine::Color::FromRgba32(0xF2C14EFF);
constexpr Engine::Color kGray = Engine::Color::FromRgba32(0x9A9AA8FF);

// Tint of a card back, which hints at the rareness before the face is shown. Every rareness other
// than Rare and Epic gets the blue that the template starts with.
Engine::Color Material(Data::Rareness rareness) {
    switch (rareness) {
        case Data::Rareness::Rare: return kGreen;
        case Data::Rareness::Epic: return kYellow;
        default: return kBlue;
    }
}

std::shared_ptr<const Engine::SkeletonData> SkeletonOf(const char* name, std::vector<Engine::SkeletonAnimation> animations) {
    auto data = std::make_shared<Engine::SkeletonData>();
    data->name = name;
    data->width = 400;
    data->height = 400;
    data->animations = std::move(animations);
    return data;
}

// The safe and the card backs are skeletons of our own: only their timings matter to the reveal.
const std::shared_ptr<const Engine::SkeletonData>& SafeSkeleton() {
    // Built on the first call and shared by every safe after that. AnimationComplete looks up the
    // second animation by name and skips that stage if it is not found.
    static const auto data = SkeletonOf("safe", {{"animation2", 0.6f}, {"animation", 0.9f}});
    return data;
}
const std::shared_ptr<const Engine::SkeletonData>& CardBackSkeleton() {
    // DealCard plays this animation by its name, so the two strings must stay equal.
    static const auto data = SkeletonOf("card_back", {{"action_4", 0.5f}});
    return data;
}

}  // namespace

Engine::SkeletonGraphic* EndSeasonView::Safe() const { return Find<Engine::SkeletonGraphic>(kSafe); }

// Prepares the whole reveal but leaves the stage hidden until the first tap. Keeps pointers to
// both managers, which must outlive the reveal because CardShown still reads the state. Every
// reward that gets a card has gone to processReward by the time this returns.
void EndSeasonView::EndSeason(const Data::Season& season, const Data::DataManager& dataManager,
                              Managers::StateManager& stateManager, std::function<void()> onSafeOpened,
                              ProcessReward processReward) {
    _dataManager = &dataManager;
    _stateManager = &stateManager;
    _onSafeOpened = std::move(onSafeOpened);
    _processReward = std::move(processReward);
    GetNode(kCardsBg).SetActive(false);
    GetNode(kGirlView).SetActive(true);
    GetNode(kMessageText).SetActive(true);
    Get<Label>(kMessageText).SetKey("end_season_title");
    GetNode(kTransitionFade).SetActive(false);

    // Without a chest there are no cards, and OnButtonClick then goes straight to the claim
    // button.
    if (const Data::Chest* chest = dataManager.Chest(season.EndSeasonChest)) {
        auto drawn = Managers::DrawEndSeasonRewards(*chest, stateManager.State(), dataManager,
                                                    [](std::vector<Data::ChestReward>& list) {
                                                        // From the last element down, each swapped with one at
                                                        // a random index below it.
                                                        for (size_t n = list.size(); n > 1; --n) {
                                                            // The pick is used as an index, so this relies on
                                                            // Range leaving out its upper bound. A pick of n - 1
                                                            // leaves the element where it is.
                                                            const int pick = Engine::Random::Installed().Range(0, static_cast<int>(n));
                                                            std::swap(list[n - 1], list[static_cast<size_t>(pick)]);
                                                        }
                                                    });
        // ClaimReward empties this list once the season's cards are gone.
        _rewardsToProcess.insert(_rewardsToProcess.end(), drawn.begin(), drawn.end());
    }

    Engine::Node& stage = GetNode(kSafeStage);
    const Engine::Vector2 start = GetNode(kAnimationStart).transform().localPosition();
    for (const Data::ChestReward& reward : _rewardsToProcess) {
        // Created under the view's root because the start marker is placed there too, so the
        // marker's local position can be used as it is. Only then does the back move to the stage.
        Engine::Node& back = node().scene().templates().Instantiate(kCardBackTemplate, &node());
        back.transform().SetLocalPosition(start);
        back.SetParent(&stage, true);
        std::optional<StillCard> built = RewardCardFromReward(reward, back);
        if (!built) {
            // A reward without a card leaves no back either.
            back.Destroy();
            continue;
        }
        // One card per kind and object: two picks of the same girl add up, a girl and a trend that share an
        // id do not.
        auto same = std::find_if(_stillCards.begin(), _stillCards.end(), [&](const StillCard& earlier) {
            return earlier.type == built->type && earlier.objectId == built->objectId;
        });
        if (same == _stillCards.end()) {
            // Both lists grow together, so index i is the back and the face of the same reward.
            // DealCard and CardShown depend on that.
            _animatedCards.emplace_back(&back);
            _stillCards.push_back(*built);
            continue;
        }
        // The repeat has already gone to _processReward with its own count, so only its visuals
        // are dropped. Picks of 2 and 3 for one girl leave a single card that reads 5.
        back.Destroy();
        if (Engine::Node* made = built->card.get()) made->Destroy();
        same->count += built->count;
        if (Engine::Node* earlier = same->card.get()) {
            if (auto* girl = earlier->GetComponent<GirlCardView>()) girl->SetBottomCounter2(same->count);
            else if (auto* trend = earlier->GetComponent<TrendMiniCardView>()) trend->SetBottomCounter2(same->count);
            else if (auto* energy = earlier->GetComponent<EnergyCard>()) energy->SetBottomCounter2(same->count);
        }
    }

    // Puts the safe above the backs, which wait behind it until DealCard raises them one by one.
    GetNode(kSafe).SetAsLastSibling();
    // Drops any subscription to the safe's animation so that only the one made on the second tap
    // can advance the steps.
    _safeComplete.Reset();
    // Has to be set for every season, because the second tap removes this handler.
    Get<SceneButton>(kMainButton).SetOnClick([this] { OnButtonClick(); });
    Get<SceneButton>(kClaimButton).SetOnClick([this] { ClaimReward(); });
    GetNode(kClaimButton).SetActive(false);
    for (const auto& back : _animatedCards) {
        if (Engine::Node* shown = back.get()) shown->SetActive(false);
    }
    // The faces stay hidden until CardShown turns them on.
    for (const auto& card : _stillCards) {
        if (Engine::Node* shown = card.card.get()) shown->SetActive(false);
    }
    GetNode(kMainButton).SetActive(true);
    stage.SetActive(false);
    // The tap target covers the screen and must be on top to receive the taps.
    GetNode(kMainButton).SetAsLastSibling();
    // Active again, but still unseen inside the inactive stage, so they appear together with it on
    // the first tap.
    for (const auto& back : _animatedCards) {
        if (Engine::Node* shown = back.get()) shown->SetActive(true);
    }
}

// Builds the face for one reward, tints its back and hands the reward to _processReward. The
// reward is taken by value because a random girl or trend is replaced by a concrete one here, and
// the callback must get the same one that the card shows. Each nullopt is returned before a face
// exists and before the callback, so such a reward leaves nothing behind.
std::optional<EndSeasonView::StillCard> EndSeasonView::RewardCardFromReward(Data::ChestReward reward,
                                                                            Engine::Node& cardBack) {
    // MinCount is used as it is when the range is empty or reversed: 5 and 5 give 5 without a
    // random draw.
    const int count = reward.MinCount < reward.MaxCount
                          ? Engine::Random::Installed().Range(static_cast<int>(reward.MinCount), static_cast<int>(reward.MaxCount))
                          : static_cast<int>(reward.MinCount);
    const Data::GameState& state = _stateManager->State();
    auto& templates = node().scene().templates();
    Engine::Node& stage = GetNode(kSafeStage);
    auto* backGraphic = cardBack.GetComponent<Engine::SkeletonGraphic>();
    Engine::Node* card = nullptr;
    std::string line = fmt::format("processing chest reward {}", static_cast<int>(reward.ObjectType));
    const auto girlOf = [this](int id) -> const Data::BaseGirl* {
        for (const Data::BaseGirl& girl : _dataManager->AllGirls()) {
            if (girl.id == id) return &girl;
        }
        return nullptr;
    };
    switch (reward.ObjectType) {
        case Data::ObjectType::Girl: {
            const bool random = reward.AnyExisting;
            if (random) {
                std::vector<int> candidates;
                // Only unlocked girls of the wanted rareness that the content still defines can be
                // picked.
                for (const Data::BaseGirlState& girl : state.girls) {
                    const Data::BaseGirl* definition = girlOf(girl.GirlId);
                    if (girl.IsUnlocked() && definition != nullptr && definition->rareness == reward.GirlRareness)
                        candidates.push_back(girl.GirlId);
                }
                if (candidates.empty()) return std::nullopt;
                reward.ObjectId = candidates[static_cast<size_t>(
                    Engine::Random::Installed().Range(0, static_cast<int>(candidates.size())))];
                // The reward now names one girl, so _processReward has nothing left to choose.
                reward.AnyExisting = false;
            }
            const Data::BaseGirl* girl = girlOf(reward.ObjectId);
            if (girl == nullptr) return std::nullopt;
            auto& view = templates.Instantiate<GirlCardView>(CardPaths::kGirlCard, &stage);
            Managers::StateManager* states = _stateManager;
            const int id = girl->id;
            // The card gets a lookup by id instead of a state pointer, so it reads the girl's
            // state at the time it asks.
            view.Setup(*girl, [states, id] { return states->Girl(id); }, _dataManager->AllTrends(), {});
            view.SetBottomCounter2(count);
            if (backGraphic != nullptr) backGraphic->color = Material(girl->rareness);
            card = &view.node();
            line += random ? fmt::format(" random - {0} ({1})", girl->name, count) : fmt::format(" - {0} ({1})", girl->name, count);
            break;
        }
        case Data::ObjectType::Trend: {
            const bool random = reward.AnyExisting;
            if (random) {
                std::vector<int> candidates;
                // Unlike girls, trends are not filtered by rareness; a level other than zero is
                // enough.
                for (const Data::BaseTrendState& trend : state.trends) {
                    if (trend.Level != 0) candidates.push_back(trend.trendId);
                }
                if (candidates.empty()) return std::nullopt;
                reward.ObjectId = candidates[static_cast<size_t>(
                    Engine::Random::Installed().Range(0, static_cast<int>(candidates.size())))];
                reward.AnyExisting = false;
            }
            const Data::BaseTrend* trend = _dataManager->Trend(reward.ObjectId);
            if (trend == nullptr) return std::nullopt;
            auto& view = templates.Instantiate<TrendMiniCardView>(CardPaths::kTrendMiniCard, &stage);
            Managers::StateManager* states = _stateManager;
            const int id = trend->id;
            view.Setup(*trend, [states, id] { return states->Trend(id); }, {});
            view.SetBottomCounter2(count);
            if (backGraphic != nullptr) backGraphic->color = kGray;
            card = &view.node();
            line += random ? fmt::format(" random - {0} ({1})", trend->Name, count) : fmt::format(" - {0} ({1})", trend->Name, count);
            break;
        }
        // Currencies do not tint the back, so it keeps the template's blue.
        case Data::ObjectType::Dollars:
        case Data::ObjectType::Martini:
        case Data::ObjectType::HardCurrency: {
            auto& view = templates.Instantiate<CurrencyCard>(CardPaths::kCurrencyCard, &stage);
            const Data::CurrencyType currency = reward.ObjectType == Data::ObjectType::Dollars ? Data::CurrencyType::dollars
                                                : reward.ObjectType == Data::ObjectType::Martini ? Data::CurrencyType::martini
                                                                                                 : Data::CurrencyType::hard;
            view.Setup(currency, count);
            view.SetBottomCounter2(count);
            card = &view.node();
            line += fmt::format("({0})", count);
            break;
        }
        case Data::ObjectType::ChatItem: {
            const Data::ChatItem* item = _dataManager->ChatItem(reward.ObjectId);
            if (item == nullptr) return std::nullopt;
            auto& view = templates.Instantiate<ChatItemCard>(CardPaths::kChatItemCard, &stage);
            view.Setup(*item, count);
            if (backGraphic != nullptr) backGraphic->color = Material(item->Rareness);
            card = &view.node();
            line += fmt::format(" - {0} ({1})", item->Name, count);
            break;
        }
        case Data::ObjectType::Energy: {
            auto& view = templates.Instantiate<EnergyCard>(CardPaths::kEnergyCard, &stage);
            view.Setup(count);
            view.SetBottomCounter2(count);
            reward.ObjectId = -3;  // every energy pick ends on one card
            card = &view.node();
            break;
        }
        default: return std::nullopt;
    }
    card->transform().sizeDelta = kCardSize;
    card->transform().localScale = kCardScale;
    // Only a waiting place: DealCard moves the hidden face to its slot in the row before it is
    // shown.
    card->transform().SetLocalPosition(GetNode(kAnimationEnd).transform().localPosition());
    Engine::Log::Info(line);
    // The clamp keeps a negative count from turning into a huge unsigned amount. The call comes
    // while the cards are being built, so closing the view during the reveal does not take the
    // reward back.
    if (_processReward) _processReward(reward, static_cast<uint64_t>(std::max(count, 0)));
    return StillCard{reward.ObjectType, count, reward.ObjectId, Ref<Engine::Node>(card)};
}

// Advances the reveal by one step. The first call shows the stage, the second starts the safe, and
// later ones, which come from AnimationComplete or from this method itself, deal the cards. Each
// call raises the counter even when it does nothing else.
void EndSeasonView::OnButtonClick() {
    const int step = _buttonsTapped++;
    if (step == 0) {
        GetNode(kSafeStage).SetActive(true);
        GetNode(kGirlView).SetActive(false);
        GetNode(kMessageText).SetActive(false);
        // Clear at first, so that the fade started with the first card has something to fade in
        // from.
        if (auto* background = Find<Engine::Image>(kCardsBg)) background->color.a = 0;
        return;
    }
    if (step == 1) {
        // Further taps must not move the counter while the safe is playing; from here on only
        // finished animations do.
        Get<SceneButton>(kMainButton).SetOnClick({});
        if (playSound) playSound("gold_gatcha");
        if (Engine::SkeletonGraphic* safe = Safe(); safe != nullptr && safe->hasState()) {
            // This animation loops, so it has to be cleared before the next one can take over.
            safe->state().SetAnimation(0, _animations[0], true);
            // The subscription stays for the opening animation too, whose end starts the dealing.
            _safeComplete = safe->state().Complete.Subscribe([this](Engine::TrackEntry&) { AnimationComplete(); });
            safe->timeScale = 1;
            safe->freeze = false;
        } else {
            // With no playable safe no Complete event would arrive, so the step is taken at once.
            AnimationComplete();
        }
        return;
    }
    // The counter after this call's increment. When both safe animations play, it is 2 after the
    // second tap, 3 and 4 after the two completions, and 5 here on the first arrival.
    const int value = _buttonsTapped;
    const int cards = static_cast<int>(_animatedCards.size());
    // Nothing to deal (every pick filtered out or without a card): the claim still lets the season advance.
    if (cards == 0 && value == _offset) {
        GetNode(kClaimButton).SetActive(true);
        GetNode(kClaimButton).SetAsLastSibling();
        return;
    }
    // Ends the chain of calls below once every card is dealt, and ignores later completions.
    if (value < _offset || value > _offset + cards - 1) return;
    DealCard(value - _offset);
    // Deals the next card right away, without waiting for a tap. With three cards the counter
    // passes _offset, _offset + 1 and _offset + 2, and the call at _offset + 3 returns above. The
    // cards are spread out in time by the delays in DealCard.
    OnButtonClick();
}

// Runs when a safe animation completes. The first completion switches to the opening animation and
// waits for its end; any other goes on to OnButtonClick. Both methods raise the same counter, so a
// completion that goes on counts twice.
void EndSeasonView::AnimationComplete() {
    const int step = _buttonsTapped++;
    Engine::SkeletonGraphic* safe = Safe();
    if (step == 2 && !once) {
        once = true;
        // ClaimReward puts the scale back to 1 behind the fade.
        Engine::Tweens::Scale(node().transform(), 1.2f, 0.4f);
        if (safe != nullptr && safe->hasState() && safe->skeletonData()->FindAnimation(_animations[1]) != nullptr) {
            // Stops the looping animation, which would otherwise go on completing.
            safe->state().ClearTracks();
            safe->state().SetAnimation(0, _animations[1], false);
            return;
        }
    }
    OnButtonClick();
}

// Places one card in its centred row and starts the flight of its back. All cards are dealt in one
// go, and a delay that grows with the index makes them leave one after another.
void EndSeasonView::DealCard(int index) {
    const int n = static_cast<int>(_animatedCards.size());
    const int row = index / _maxCardsCount;
    const int column = index % _maxCardsCount;
    // Only a last, partly filled row is shorter. With _maxCardsCount at 3 and five cards, index 4
    // is row 1, column 1, in a row of 2. With six cards both rows hold 3. A row that holds a dealt
    // card has at least one, so the division below is never by zero.
    const int inRow = row == n / _maxCardsCount ? n - _maxCardsCount * row : _maxCardsCount;
    Engine::Node* back = _animatedCards[static_cast<size_t>(index)].get();
    Engine::Node* card = _stillCards[static_cast<size_t>(index)].card.get();
    if (back == nullptr || card == nullptr) return;
    if (auto* graphic = back->GetComponent<Engine::SkeletonGraphic>(); graphic != nullptr && graphic->hasState()) {
        graphic->state().ClearTracks();
        // The turn waits as long as the flight below does.
        graphic->state().AddAnimation(0, "action_4", false, 0.2f * static_cast<float>(index));
        graphic->freeze = false;
    }
    const Engine::Vector2 first = GetNode(kFirstCardPosition).transform().localPosition();
    const Engine::Vector2 last = GetNode(kLastCardPosition).transform().localPosition();
    Engine::Node* firstCard = _stillCards.front().card.get();
    const Engine::Vector2 size = firstCard != nullptr ? firstCard->transform().sizeDelta : kCardSize;
    // The shown width of a card plus a gap of 10: 0.7 * 400 + 10 = 290.
    const float width = kCardScale * size.x + 10;
    const float fraction = 1.0f / static_cast<float>(inRow);
    const float pointX = first.x + (last.x - first.x) * fraction;
    // Cards stand 290 apart while the row fits between the markers and closer when it does not.
    // The template's markers span 660, so two cards use 290, while three use 660 / 3 = 220 and
    // overlap.
    const float step = std::min(std::abs(first.x - pointX), width);
    const Engine::Vector2 centre{(first.x + last.x) / 2, (first.y + last.y) / 2};
    // The first card starts half the row's width left of the centre, plus half a card because
    // positions are card centres. With a step of 220 and the centre at 0, three cards land at
    // -220, 0 and 220. Each further row is 0.7 * 560 + 55 = 447 lower.
    const Engine::Vector2 target{centre.x - (width + step * static_cast<float>(inRow - 1)) / 2 + width / 2 +
                                     step * static_cast<float>(column),
                                 centre.y - (kCardScale * size.y + 55) * static_cast<float>(row)};
    // The hidden face already waits at the back's destination, so it takes the back's place
    // without a jump.
    card->transform().SetLocalPosition(target);

    if (auto* background = Find<Engine::Image>(kCardsBg)) {
        if (index == 0) {
            background->node().SetActive(true);
            Engine::Tweens::Fade(*background, 1, 0.5f);
        }
        // The panel grows with the rows: 600 high for the first, 960 for two.
        Engine::Tweens::SizeDelta(background->rectTransform(),
                                  {background->rectTransform().sizeDelta.x, 600.0f + 360.0f * static_cast<float>(row)},
                                  0.4f);
    }
    back->transform().localScale = kCardScale;
    Ref<Engine::Node> backRef(back);
    const float delay = 0.2f * static_cast<float>(index);
    // Each card waits its delay, flies for 1.0, rests for 0.5 and is then shown, so card 0 appears
    // at 1.5 and card 2 at 1.9. The last callback carries the index, and CardShown looks the nodes
    // up again.
    Engine::Tweens::CreateSequence(*this)
        .AppendInterval(delay)
        .AppendCallback([this] {
            if (playSound) playSound("gatcha_1");
        })
        .Append(Engine::Tweens::LocalMove(back->transform(), target, 1.0f))
        .AppendInterval(0.5f)
        .AppendCallback([this, index] { CardShown(index); });
    // Raises the back above the safe and the cards dealt before it, then the face above its own
    // back.
    back->SetAsLastSibling();
    card->SetAsLastSibling();
}

// Swaps a landed back for its face and starts the progress display of girls and trends. Nodes that
// are gone by now are skipped.
void EndSeasonView::CardShown(int index) {
    // ClaimReward empties the lists, so an index may no longer exist.
    if (index >= static_cast<int>(_stillCards.size())) return;
    if (Engine::Node* back = _animatedCards[static_cast<size_t>(index)].get()) back->SetActive(false);
    const StillCard& still = _stillCards[static_cast<size_t>(index)];
    if (Engine::Node* card = still.card.get()) {
        card->SetActive(true);
        if (auto* girl = card->GetComponent<GirlCardView>()) {
            const Data::BaseGirlState* state = _stateManager->Girl(still.objectId);
            // The rewards went to _processReward when the cards were built, so the current count
            // is taken to include them. With 12 duplicates and a card of 5, the card gets 7. The
            // card's count covers all merged picks.
            girl->AnimateProgress(static_cast<int>(state != nullptr ? state->DuplicatesCount : 0) - still.count);
        } else if (auto* trend = card->GetComponent<TrendMiniCardView>()) {
            const Data::BaseTrendState* state = _stateManager->Trend(still.objectId);
            trend->AnimateProgress(static_cast<int>(state != nullptr ? state->DuplicatesCount : 0) - still.count);
        }
    }
    // Delays grow with the index, so the last card is also the last to be shown, and claiming is
    // possible only after it.
    if (index == static_cast<int>(_stillCards.size()) - 1) {
        GetNode(kClaimButton).SetActive(true);
        GetNode(kClaimButton).SetAsLastSibling();
    }
}

// Fades the screen out, clears the season's cards behind the fade and then tells the caller. The
// fade stays up afterwards; the next EndSeason turns it off.
void EndSeasonView::ClaimReward() {
    if (playSound) playSound("reward");
    // Hidden at once so that a second tap cannot start the sequence again.
    GetNode(kClaimButton).SetActive(false);
    once = false;
    doorTikked = false;
    // EndSeason does not reset the counter, so this is what makes the next season start again at
    // the first step.
    _buttonsTapped = 0;
    auto& fade = Get<Engine::Image>(kTransitionFade);
    fade.node().SetActive(true);
    fade.color.a = 0;
    fade.node().SetAsLastSibling();
    // Must come before the safe is set back to its first animation below, or a completion could
    // advance the steps that were just reset.
    _safeComplete.Reset();
    Engine::Tweens::CreateSequence(*this)
        .AppendInterval(0.35f)
        .Append(Engine::Tweens::Fade(fade, 1, 0.3f))
        .AppendCallback([this] {
            if (Engine::SkeletonGraphic* safe = Safe(); safe != nullptr && safe->hasState()) {
                safe->state().ClearTracks();
                // Puts the safe back to its closed stage and freezes it there until the second tap
                // of the next season.
                safe->state().SetAnimation(0, _animations[0], false);
                safe->freeze = true;
            }
        })
        .AppendInterval(0.5f)
        .AppendCallback([this] {
            // An error while cleaning up is logged and goes no further, so the lists are still
            // emptied and the caller is still told.
            try {
                node().transform().localScale = 1;
                GetNode(kSafeStage).SetActive(false);
                for (auto& back : _animatedCards) {
                    if (Engine::Node* gone = back.get()) gone->Destroy();
                }
                for (auto& card : _stillCards) {
                    if (Engine::Node* gone = card.card.get()) gone->Destroy();
                }
            } catch (const std::exception& error) {
                Engine::Log::Error(std::string("Clean error ") + error.what());
            }
            // Emptied before the callback, which may start the next season on this view.
            _animatedCards.clear();
            _stillCards.clear();
            _rewardsToProcess.clear();
            try {
                // Calls a copy, because the callback may lead to EndSeason, which replaces
                // _onSafeOpened while it is still running.
                if (auto done = _onSafeOpened) done();
            } catch (const std::exception& error) {
                Engine::Log::Error(std::string("Error _onSafeOpened ") + error.what());
            }
        });
}

// Registers two templates: the card back, which EndSeason instantiates once per reward, and the
// screen itself. Children added later lie above earlier ones until the view reorders them.
void EndSeasonView::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kCardBackTemplate, [](Engine::Node& root) {
        Box back(root);
        back.rect().sizeDelta = kCardSize;
        auto& graphic = back.Add<Engine::SkeletonGraphic>();
        graphic.SetSkeletonData(CardBackSkeleton());
        graphic.sprite = &Theme::PanelSprite(root.scene());
        graphic.color = kBlue;
        // The back stands still until DealCard releases it.
        graphic.freeze = true;
    });
    templates.Register(kTemplate, [](Engine::Node& root) {
        Box screen(root);
        screen.Fill();
        screen.Image(Theme::kBackground);
        screen.AddChild("Girl").At(Anchor::Bottom, {700, 1000}, {0, 300}).Image(Theme::kAccent);
        Box message = screen.AddChild("Message").At(Anchor::Top, {940, 300}, {0, 260});
        message.Panel();
        message.Label("end_season_title", Theme::kTitle);
        screen.AddChild("AnimationStart").Center({10, 10}, {0, -200});
        // Fills the screen just as the root does, so positions read under one also suit the other.
        Box stage = screen.AddChild("SafeStage").Fill();
        Box background = stage.AddChild("CardsBg").Center({980, 600}, {0, 200});
        background.Panel(Theme::kPanel);
        // These two markers have no picture. DealCard reads the row's centre and its greatest
        // spread from them, so moving them changes the layout.
        stage.AddChild("FirstCardPosition").Center({10, 10}, {-330, 300});
        stage.AddChild("LastCardPosition").Center({10, 10}, {330, 300});
        stage.AddChild("AnimationEnd").Center({10, 10}, {0, -300});
        Box safe = stage.AddChild("Safe").Center({560, 560}, {0, -300});
        auto& graphic = safe.Add<Engine::SkeletonGraphic>();
        graphic.SetSkeletonData(SafeSkeleton());
        graphic.sprite = &Theme::PanelSprite(root.scene());
        graphic.color = Theme::kSecondary;
        // Frozen until the second tap starts the safe.
        graphic.freeze = true;
        stage.node().SetActive(false);
        // A clear image makes the full-screen tap target hit-testable over the girl and the stage.
        Box tapTarget = screen.AddChild("MainButton").Fill();
        tapTarget.Image(Engine::Color(0, 0, 0, 0));
        tapTarget.Add<SceneButton>();
        // Clear of the main screen's tab bar (160 high), which is drawn over this view.
        screen.AddChild("Claim").At(Anchor::Bottom, {460, Theme::kButtonHeight}, {0, kClaimBottom}).Button("end_season_claim")
            .node().SetActive(false);
        Box fade = screen.AddChild("TransitionFade").Fill();
        fade.Image(Engine::Color(0, 0, 0, 1));
        fade.node().SetActive(false);
        root.AddComponent<EndSeasonView>();
        // Starts hidden; whoever runs the season end has to activate the view.
        root.SetActive(false);
    });
}

}  // namespace UI
