/** @file OpenSafePopup.cpp The safe-opening popup. */
#include "store/views/OpenSafePopup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "model/WeightedRandomization.h"
#include "model/content/Event.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Skeleton.h"
#include "platform/scene/Tweens.h"
#include "store/SafeDraw.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/cards/ChatItemCards.h"
#include "ui/cards/CollectionCards.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/Box.h"
#include "ui/kit/Theme.h"
#include "platform/scene/Canvas.h"
#include "ui/screen/SafeArea.h"
#include "ui/sound/SoundsManager.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {

constexpr Engine::Vector2 kCardSize{300, 420};
constexpr Engine::Color kBlueBack = Engine::Color::FromRgba32(0x5B8DEFFF);
constexpr Engine::Color kGreenBack = Engine::Color::FromRgba32(0x4CC27EFF);
constexpr Engine::Color kYellowBack = Engine::Color::FromRgba32(0xF2C14EFF);
constexpr Engine::Color kDoorColour = Engine::Color::FromRgba32(0x8C8FA6FF);
constexpr Engine::Color kCardsBgColour = Engine::Color::FromRgba32(0x4A3466FF);

// Limits before the cast, since an int cannot hold the upper range of the draw: 5,000,000,000
// becomes 2,147,483,647. Only what the cards show uses this value; ProcessReward gets the full
// 64-bit amount.
int ClampCount(uint64_t count) {
    return static_cast<int>(std::min<uint64_t>(count, static_cast<uint64_t>(std::numeric_limits<int>::max())));
}

// Setup adds up picks of these kinds before a card is made, so such a kind reaches ProcessReward
// as one reward. Energy is not among them: its picks are processed one by one and meet only on a
// shared card.
bool IsCurrency(Data::ObjectType type) {
    return type == Data::ObjectType::Dollars || type == Data::ObjectType::Martini ||
           type == Data::ObjectType::HardCurrency;
}

Engine::Color BackFor(Data::Rareness rareness) {
    switch (rareness) {
        case Data::Rareness::Epic: return kYellowBack;
        case Data::Rareness::Rare: return kGreenBack;
        case Data::Rareness::Common: break;
    }
    return kBlueBack;
}

// The data holds just a size, names and durations in seconds: the popup uses it as a clock whose
// Complete events drive the next step. An animation name played on a door or card back has to be
// listed in its skeleton.
std::shared_ptr<const Engine::SkeletonData> MakeSkeleton(
    const char* name, std::initializer_list<std::pair<const char*, float>> animations) {
    auto data = std::make_shared<Engine::SkeletonData>();
    data->name = name;
    data->width = 400;
    data->height = 400;
    for (const auto& [animation, duration] : animations) data->animations.push_back({animation, duration});
    return data;
}

const std::shared_ptr<const Engine::SkeletonData>& DoorSkeleton() {
    static const auto data =
        MakeSkeleton("safe_door", {{"animation", 0.6f}, {"animation1", 0.6f}, {"animation2", 0.8f}});
    return data;
}

const std::shared_ptr<const Engine::SkeletonData>& CardBackSkeleton() {
    static const auto data = MakeSkeleton("safe_card", {{"idle", 1.0f}, {"gatcha_1", 0.6f}, {"action_4", 0.5f}});
    return data;
}

/** The card back's colour by rarity (its "material"). */
void PaintBack(Engine::Node& back, Engine::Color colour) {
    if (auto* graphic = back.GetComponent<Engine::SkeletonGraphic>()) graphic->color = colour;
    if (Engine::Node* face = back.FindChild("Face")) {
        if (auto* image = face->GetComponent<Engine::Image>()) image->color = colour;
    }
}

const char* OpeningSound(Data::ChestType type) {
    switch (type) {
        case Data::ChestType::bronseSafe: return "quest_gatcha";
        case Data::ChestType::caseSafe: return "free_gatcha";
        case Data::ChestType::metalSafe: return "paid_gatcha";
        case Data::ChestType::goldSafe: return "gold_gatcha";
    }
    return "quest_gatcha";
}

}  // namespace

// The record owns copies of the content lists but only borrows State, DataManager, StateManager
// and the sprite. Setup copies the record, pointers included, and RevealCard's callback reads
// StateManager frames later, so these objects have to outlive the popup's use of them.
OpenSafePopupInitialisingData::OpenSafePopupInitialisingData(
    Data::Chest chest, Data::StoreSettings storeSettings, Data::Season currentSeason, std::vector<Data::Chest> allChests,
    const std::vector<Data::BaseTrend>& allTrends, const std::vector<Data::BaseGirl>& allGirls,
    std::vector<Data::Condition> allConditions, std::vector<Data::ChatItem> allChatItems, const Data::GameState* state,
    const Data::DataManager* dataManager, Managers::StateManager* stateManager, const Engine::Sprite* backgroundSprite,
    SafeRewardProcessor processReward, Network::GachaMeta meta, std::function<void()> onSafeOpened)
    : Chest(std::move(chest)),
      StoreSettings(std::move(storeSettings)),
      CurrentSeason(std::move(currentSeason)),
      AllChests(std::move(allChests)),
      AllConditions(std::move(allConditions)),
      AllChatItems(std::move(allChatItems)),
      State(state),
      Meta(std::move(meta)),
      BackgroundSprite(backgroundSprite),
      DataManager(dataManager),
      StateManager(stateManager),
      OnSafeOpened(std::move(onSafeOpened)),
      ProcessReward(std::move(processReward)) {
    // The popup reveals any girl or trend, the events' too: the lists always come from the content store.
    if (dataManager != nullptr) {
        AllTrends = dataManager->GetAllTrends(true, false);
        AllGirls = dataManager->GetAllGirls(true, false);
    } else {
        AllTrends = allTrends;
        AllGirls = allGirls;
    }
}

// For each chest type, the door's first animation, started by the tap, and the second, played once
// after it. The callers use at(), which throws for a type without an entry, so a new chest type
// needs a row here with names from DoorSkeleton. At normal speed bronseSafe takes 0.8 s for
// animation2 and 0.6 s for animation1, so its cards start about 1.4 s after the tap.
const std::map<Data::ChestType, std::vector<std::string>>& OpenSafePopup::animations() {
    static const std::map<Data::ChestType, std::vector<std::string>> table = {
        {Data::ChestType::bronseSafe, {"animation2", "animation1"}},
        {Data::ChestType::caseSafe, {"animation2", "animation"}},
        {Data::ChestType::metalSafe, {"animation2", "animation"}},
        {Data::ChestType::goldSafe, {"animation2", "animation"}},
    };
    return table;
}

void OpenSafePopup::Awake() {
    BasePopupView::Awake();
    if (Engine::Node* cardsBg = FindNode(kCardsBg)) cardsBg->SetActive(false);
    // The card rows start below the screen's cut-out.
    const Engine::Canvas* canvas = node().transform().screenCanvas();
    // The cut-out offset is divided by the canvas scale to get canvas units: 90 at a scale of 1.5
    // lowers both anchors by 60, from y 420 in the template to 360. Without a canvas, or with a
    // scale of zero, the divisor is 1.
    const float scale = canvas != nullptr && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1.0f;
    const float top = static_cast<float>(SafeAreaManager::TopOffset(node().scene().screen())) / scale;
    for (std::string_view anchor : {kFirstCardPosition, kLastCardPosition}) {
        if (Engine::Node* node = FindNode(anchor)) {
            Engine::RectTransform& rect = node->transform();
            rect.anchoredPosition.y -= top;
        }
    }
}

SceneButton* OpenSafePopup::ClaimButton() const { return Find<SceneButton>(kClaim); }
SceneButton* OpenSafePopup::doorButton() const { return Find<SceneButton>(kDoorButton); }

// Doors are named by the number of their chest type, so the result depends on _type, which Setup
// sets before it first calls here. Null means no such child or no skeleton on it.
Engine::SkeletonGraphic* OpenSafePopup::door() const {
    Engine::Node* safes = FindNode(kSafes);
    if (safes == nullptr) return nullptr;
    Engine::Node* node = safes->FindChild(std::to_string(static_cast<int>(_type)));
    return node != nullptr ? node->GetComponent<Engine::SkeletonGraphic>() : nullptr;
}

std::vector<Engine::Node*> OpenSafePopup::animatedCards() const {
    std::vector<Engine::Node*> cards;
    for (const auto& card : _animatedCards) {
        if (card) cards.push_back(card.get());
    }
    return cards;
}

void OpenSafePopup::PlaySound(const char* name) {
    if (soundsManager != nullptr) soundsManager->PlayFX(name);
}

void OpenSafePopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<OpenSafePopupInitialisingData>(data);
    if (record == nullptr) return;
    // The popup keeps its own copy, because the tap and the delayed reveal use _data after Setup's
    // argument may be gone. For a record of another type Setup has already returned, with nothing
    // drawn.
    _record = std::make_unique<OpenSafePopupInitialisingData>(*record);
    _data = _record.get();
    if (_data->BackgroundSprite != nullptr) {
        if (auto* background = Find<Engine::Image>(kBackground)) background->sprite = _data->BackgroundSprite;
    }

    // Draw: currencies of one kind add up in one pick, everything else stays a pick of its own.
    if (_data->State != nullptr && _data->DataManager != nullptr) {
        const Data::GameState& state = *_data->State;
        Managers::DrawSafe(
            _data->Chest, state, *_data->DataManager, _data->AllGirls,
            [&state](int girlId) { return state.GetGirlById(girlId); },
            [this](Data::ChestReward pick) {
                if (IsCurrency(pick.ObjectType)) {
                    const auto earlier = std::find_if(
                        _rewardsToProcess.begin(), _rewardsToProcess.end(),
                        [&](const Data::ChestReward& drawn) { return drawn.ObjectType == pick.ObjectType; });
                    if (earlier != _rewardsToProcess.end()) {
                        // Both ends of the range are added, and the amount is drawn from the sum
                        // later: 10 to 20 dollars and then 5 to 5 become one pick of 15 to 25.
                        earlier->MinCount += pick.MinCount;
                        earlier->MaxCount += pick.MaxCount;
                        return;
                    }
                }
                _rewardsToProcess.push_back(std::move(pick));
            });
    }

    _type = _data->Chest.Type;
    if (Engine::Node* safes = FindNode(kSafes)) {
        for (const auto& child : safes->children()) {
            // In the template Safes also holds CardsBg, which has no skeleton; skipping it keeps
            // it hidden as Awake left it. Of the doors, just the one named after the type is
            // active.
            if (child->GetComponent<Engine::SkeletonGraphic>() == nullptr) continue;
            child->SetActive(child->name == std::to_string(static_cast<int>(_type)));
        }
    }
    Engine::SkeletonGraphic* safeDoor = door();
    if (safeDoor != nullptr) safeDoor->freeze = true;

    Engine::Node& cards = GetNode(kCards);
    const Engine::RectTransform& start = GetNode(kAnimationStart).transform();
    const size_t typeIndex = static_cast<size_t>(_type);
    const float stackOffset = typeIndex < cardsOffsets.size() ? static_cast<float>(cardsOffsets[typeIndex]) : 0.0f;
    for (size_t i = 0; i < _rewardsToProcess.size(); ++i) {
        Engine::Node& back = node().scene().templates().Instantiate(StorePaths::kSafeCardBack, &cards);
        back.transform().SetPosition(start.position());
        Engine::Vector2 local = back.transform().localPosition();
        // Each back lies 2.3 units above the one before, so the third (i = 2) is 4.6 above the
        // first; the type's own offset moves the whole stack. The index counts rewards, so one
        // that is merged or has no card leaves its step empty.
        local.y = start.localPosition().y + 2.3f * static_cast<float>(i) + stackOffset;
        back.transform().SetLocalPosition(local);
        back.transform().localScale = 1.5f;

        StillCard card = RewardCardFromReward(_rewardsToProcess[i], back);
        if (!card.view) {
            back.Destroy();
            continue;
        }
        // Two picks of one object share a card. Their counts are added, so 3 and 2 of one girl
        // show as 5, and the newer back and view are destroyed. The branches below differ only in
        // how each card type takes the new count.
        const auto same = std::find_if(_stillCards.begin(), _stillCards.end(), [&](const StillCard& shown) {
            return shown.objectId == card.objectId && shown.objectType == card.objectType;
        });
        if (same != _stillCards.end()) {
            back.Destroy();
            card.view->Destroy();
            same->count += card.count;
            if (auto* collection = same->view ? same->view->GetComponent<CollectionCard>() : nullptr) {
                collection->SetBottomCounter2(same->count);
            } else if (auto* currency = same->view ? same->view->GetComponent<CurrencyCard>() : nullptr) {
                currency->SetBottomCounter2(same->count);
            } else if (auto* energy = same->view ? same->view->GetComponent<EnergyCard>() : nullptr) {
                energy->SetBottomCounter2(same->count);
            } else if (auto* item = same->view ? same->view->GetComponent<ChatItemCard>() : nullptr) {
                const auto found = std::find_if(_data->AllChatItems.begin(), _data->AllChatItems.end(),
                                                [&](const Data::ChatItem& c) { return c.Id == same->objectId; });
                if (found != _data->AllChatItems.end()) item->Setup(*found, same->count);
            }
            continue;
        }
        // The two lists grow together, so index i of one belongs to index i of the other;
        // RevealCard depends on that.
        _animatedCards.emplace_back(&back);
        _stillCards.push_back(std::move(card));
    }

    // The door covers the stack until it is opened.
    SceneButton& button = Get<SceneButton>(kDoorButton);
    button.SetOnClick([this] { OnButtonClick(); });
    for (auto& back : _animatedCards) {
        if (back) back->SetActive(false);
    }
    for (auto& card : _stillCards) {
        if (card.view) card.view->SetActive(false);
    }
    button.node().SetActive(true);
    GetNode(kSafes).SetActive(true);
    // Later siblings are drawn on top: Safes goes above the cards, then the invisible door button
    // above Safes, so that it gets the tap. In the other order the door would lie over the button.
    GetNode(kSafes).SetAsLastSibling();
    button.node().SetAsLastSibling();
    if (SceneButton* claim = ClaimButton()) claim->node().SetActive(false);
    for (auto& back : _animatedCards) {
        if (back) back->SetActive(true);
    }
}

// Settles one drawn reward: draws its count, picks the object when any existing one will do,
// builds the matching card and hands the reward to ProcessReward. It changes the reward in place,
// so that the processor and Setup's test for equal objects see the chosen id. A result without a
// view means that there is no card to show, not that the reward was held back.
OpenSafePopup::StillCard OpenSafePopup::RewardCardFromReward(Data::ChestReward& reward, Engine::Node& animatedCard) {
    StillCard card;
    const uint64_t drawn = Data::WeightedRandomization::Count(reward.MinCount, reward.MaxCount);
    card.count = ClampCount(drawn);
    card.objectType = reward.ObjectType;
    const Data::GameState* state = _data->State;
    Managers::StateManager* states = _data->StateManager;
    const bool inEvent = states != nullptr && states->inEvent && state != nullptr && state->eventState.has_value();
    const Data::Event* event =
        inEvent && _data->DataManager != nullptr ? _data->DataManager->CurrentEvent(*state) : nullptr;
    Engine::Node& cards = GetNode(kCards);
    auto makeView = [&](void (*factory)(Engine::Node&)) -> Engine::Node& {
        Engine::Node& view = Box(cards).AddChild("Card").Center(kCardSize).node();
        factory(view);
        return view;
    };

    switch (reward.ObjectType) {
        case Data::ObjectType::Girl: {
            if (reward.AnyExisting && state != nullptr && _data->DataManager != nullptr) {
                const auto& girls = inEvent ? state->eventState->Girls : state->girls;
                const int picked = Managers::PickExistingGirl(girls, *_data->DataManager, reward.GirlRareness);
                // Zero is treated as no pick: AnyExisting then stays true and the case ends below
                // without a card.
                if (picked != 0) {
                    reward.ObjectId = picked;
                    reward.AnyExisting = false;
                }
            }
            const auto girl = std::find_if(_data->AllGirls.begin(), _data->AllGirls.end(),
                                           [&](const Data::BaseGirl& g) { return g.id == reward.ObjectId; });
            if (reward.AnyExisting || girl == _data->AllGirls.end()) break;
            Engine::Node& view = makeView(CardFactories::GirlCardView);
            const int id = reward.ObjectId;
            // The source looks the state up at each call instead of keeping a pointer to it, and
            // gives null while no state is bound.
            GirlStateSource source = [states, id]() -> const Data::BaseGirlState* {
                return states != nullptr && states->IsBound() ? states->Girl(id) : nullptr;
            };
            auto& girlCard = *view.GetComponent<GirlCardView>();
            girlCard.Setup(*girl, source, _data->AllTrends, {});
            girlCard.SetBottomCounter2(card.count);
            PaintBack(animatedCard, BackFor(girl->rareness));
            card.view = &view;
            break;
        }
        case Data::ObjectType::Trend: {
            if (reward.AnyExisting && state != nullptr) {
                const int picked = Managers::PickExistingTrend(inEvent ? state->eventState->Trends : state->trends);
                if (picked != 0) {
                    reward.ObjectId = picked;
                    reward.AnyExisting = false;
                }
            }
            const auto trend = std::find_if(_data->AllTrends.begin(), _data->AllTrends.end(),
                                            [&](const Data::BaseTrend& t) { return t.id == reward.ObjectId; });
            if (reward.AnyExisting || trend == _data->AllTrends.end()) break;
            Engine::Node& view = makeView(CardFactories::TrendMiniCardView);
            const int id = reward.ObjectId;
            TrendStateSource source = [states, id]() -> const Data::BaseTrendState* {
                return states != nullptr && states->IsBound() ? states->Trend(id) : nullptr;
            };
            auto& trendCard = *view.GetComponent<TrendMiniCardView>();
            trendCard.Setup(*trend, source, {});
            trendCard.SetBottomCounter2(card.count);
            PaintBack(animatedCard, kBlueBack);
            card.view = &view;
            break;
        }
        case Data::ObjectType::Dollars:
        case Data::ObjectType::Martini:
        case Data::ObjectType::HardCurrency: {
            Engine::Node& view = makeView(CardFactories::CurrencyCard);
            auto& currency = *view.GetComponent<CurrencyCard>();
            const Data::CurrencyType type = reward.ObjectType == Data::ObjectType::Dollars  ? Data::CurrencyType::dollars
                                            : reward.ObjectType == Data::ObjectType::Martini ? Data::CurrencyType::martini
                                                                                             : Data::CurrencyType::hard;
            currency.Setup(type, Data::BigInt(drawn));
            if (event != nullptr && type != Data::CurrencyType::hard) {
                const bool dollars = type == Data::CurrencyType::dollars;
                currency.Set(Services::ResourcesManager::Load<Engine::Sprite>(
                                 dollars ? event->CurrencyIcon : event->SoftIcon, event->MainBundle),
                             dollars ? event->CurrencyName : event->SoftName);
            }
            currency.SetBottomCounter2(card.count);
            card.view = &view;
            break;
        }
        case Data::ObjectType::ChatItem: {
            const auto item = std::find_if(_data->AllChatItems.begin(), _data->AllChatItems.end(),
                                           [&](const Data::ChatItem& c) { return c.Id == reward.ObjectId; });
            if (item == _data->AllChatItems.end()) break;
            Engine::Node& view = makeView(CardFactories::ChatItemCard);
            view.GetComponent<ChatItemCard>()->Setup(*item, card.count);
            PaintBack(animatedCard, BackFor(item->Rareness));
            card.view = &view;
            break;
        }
        case Data::ObjectType::Energy: {
            Engine::Node& view = makeView(CardFactories::EnergyCard);
            auto& energy = *view.GetComponent<EnergyCard>();
            energy.Setup(Data::BigInt(drawn));
            energy.SetBottomCounter2(card.count);
            // Energy picks all get the same id, so Setup puts them on one card whatever id they
            // were drawn with. This has to precede the copy into card.objectId below.
            reward.ObjectId = -3;
            card.view = &view;
            break;
        }
        // These kinds have no card in this popup, yet they still reach ProcessReward below; so
        // does a girl, trend or chat item that was not found.
        case Data::ObjectType::Chest:
        case Data::ObjectType::PhotoSlots:
        case Data::ObjectType::Booster:
        case Data::ObjectType::SkipTime: break;
    }
    if (card.view) {
        card.view->transform().localScale = kCardScale;
        card.view->transform().SetPosition(GetNode(kAnimationEnd).transform().position());
    }
    // Runs during Setup, so the reward is handed over before the player taps the door, and the
    // animations only show it. The id is copied afterwards because the cases above may have
    // replaced it.
    if (_data->ProcessReward) _data->ProcessReward(reward, drawn, _data->Meta, nullptr);
    card.objectId = reward.ObjectId;
    return card;
}

// Serves both the player's tap and the popup's own continuation. The tap starts the door; after
// the second door animation OnDoorComplete calls it again, and it then calls itself once per card
// until the counter leaves the card range. The reveals are thus all started in one go, and only
// their delays set them apart.
void OpenSafePopup::OnButtonClick() {
    if (_data == nullptr) return;
    // One tap is enough: with the handler removed, further taps cannot raise the counter and skip
    // a stage.
    if (SceneButton* button = doorButton()) button->SetOnClick({});
    if (auto* cardsBg = Find<Engine::Image>(kCardsBg)) cardsBg->color.a = 0;
    // The counter marks stages, not just taps: 1 after the tap, 2 and 3 from OnDoorComplete as the
    // two door animations end, 4 on the call that follows. The sound depends on the value before
    // the increment, so it plays on the first call only.
    const int before = _buttonsTapped++;
    if (before == 0) PlaySound(OpeningSound(_type));
    Engine::SkeletonGraphic* safeDoor = door();
    if (_buttonsTapped <= 1) {
        if (safeDoor == nullptr || !safeDoor->hasState()) return;
        const auto& names = animations().at(_type);
        safeDoor->state().SetAnimation(0, names[0], true);
        // The animation loops, but only its first pass is used: OnDoorComplete clears the track at
        // the first Complete. Subscribing before the door is unfrozen makes sure that this event
        // is not missed.
        _doorComplete = safeDoor->state().Complete.Subscribe([this](Engine::TrackEntry&) { OnDoorComplete(); });
        safeDoor->freeze = false;
        return;
    }
    const int count = static_cast<int>(_animatedCards.size());
    // Maps the counter to a card: kOffset gives card 0, kOffset + 2 gives card 2. With three cards
    // the call at kOffset + 3 is out of range and ends the recursion.
    if (_buttonsTapped >= kOffset && _buttonsTapped <= kOffset + count - 1) {
        RevealCard(static_cast<size_t>(_buttonsTapped - kOffset));
        OnButtonClick();
    }
}

// Called at the end of a door animation. The first time it zooms the content and replaces the
// looped animation with the second one; the next time _once is set and it goes on to the cards.
void OpenSafePopup::OnDoorComplete() {
    ++_buttonsTapped;
    Engine::SkeletonGraphic* safeDoor = door();
    if (_buttonsTapped == 2 && !_once && safeDoor != nullptr) {
        _once = true;
        Engine::Tweens::Scale(GetNode(kContentView).transform(), 1.2f, 0.4f);
        safeDoor->state().ClearTracks();
        const std::string& second = animations().at(_type)[1];
        if (safeDoor->skeletonData()->FindAnimation(second) != nullptr) {
            safeDoor->state().SetAnimation(0, second, false);
        } else {
            OnButtonClick();
        }
        return;
    }
    OnButtonClick();
}

// Starts one card's reveal and returns at once: the back turns while it flies to its slot, and
// when the turn ends the face replaces it. The delay grows by 0.2 s per card, so index 3 starts at
// 0.6 s.
void OpenSafePopup::RevealCard(size_t index) {
    if (index >= _animatedCards.size() || index >= _stillCards.size()) return;
    Engine::Node* back = _animatedCards[index].get();
    Engine::Node* view = _stillCards[index].view.get();
    if (back == nullptr || view == nullptr) return;
    const size_t n = _animatedCards.size();
    const size_t row = index / kMaxCardsCount;
    // The last row may be short. With a limit of 3, for example, 7 cards give rows of 3, 3 and 1,
    // while 6 give two full rows and row 2 is not reached. So inRow is at least 1 and can be
    // divided by below.
    const size_t inRow = row == n / kMaxCardsCount ? n - kMaxCardsCount * row : kMaxCardsCount;
    const float delay = 0.2f * static_cast<float>(index);

    auto* skeleton = back->GetComponent<Engine::SkeletonGraphic>();
    if (skeleton != nullptr && skeleton->hasState()) {
        // The card backs turn one after another: each waits its turn on its own track.
        Engine::AnimationState& animation = skeleton->state();
        animation.ClearTracks();
        if (delay > 0) {
            animation.SetAnimation(0, "idle", true);
            animation.AddAnimation(0, "action_4", false, delay);
        } else {
            animation.SetAnimation(0, "action_4", false);
        }
    }

    const Engine::Node* first = _stillCards.front().view.get();
    const Engine::Vector2 size = first != nullptr ? first->transform().size() : kCardSize;
    const Engine::Vector2 from = GetNode(kFirstCardPosition).transform().localPosition();
    const Engine::Vector2 to = GetNode(kLastCardPosition).transform().localPosition();
    const float pitch = kCardScale * size.x + 10;
    // Cards stand a scaled card width plus 10 apart, or closer when the row would outgrow the
    // space between the anchors. With the template's anchors 760 apart, four cards in a row get a
    // step of at most 190.
    const float step = std::min(std::abs(to.x - from.x) / static_cast<float>(inRow), pitch);
    const Engine::Vector2 centre{(from.x + to.x) / 2, (from.y + to.y) / 2};
    // Centres the row: the pitch terms cancel, which leaves centre.x + step * (column - (inRow -
    // 1) / 2). A single card lands on the centre, and three land at -step, 0 and +step from it.
    // Each further row lies one scaled card height plus 55 lower.
    const Engine::Vector2 target{
        centre.x - (pitch + step * static_cast<float>(inRow - 1)) / 2 + pitch / 2 +
            step * static_cast<float>(index % kMaxCardsCount),
        centre.y - (kCardScale * size.y + 55) * static_cast<float>(row)};

    Engine::Sequence motion = Engine::Tweens::CreateSequence(*back);
    const UI::Ref<Engine::Node> backRef(back);
    // Wait, sound, then scale and move together; the move is the longer of the two, so the back
    // arrives at delay + 1.0 s, or 1.6 s for index 3.
    motion.AppendInterval(delay)
        .AppendCallback([this] { PlaySound("gatcha_1"); })
        .Append(Engine::Tweens::Scale(back->transform(), kCardScale, 0.8f))
        .Join(Engine::Tweens::LocalMove(back->transform(), target, 1.0f));
    view->transform().SetLocalPosition(target);

    if (Engine::Node* bgNode = FindNode(kCardsBg)) {
        auto* cardsBg = bgNode->GetComponent<Engine::Image>();
        if (index == 0) {
            bgNode->SetActive(true);
            if (cardsBg != nullptr) Engine::Tweens::Fade(*cardsBg, 1, 0.5f);
        }
        // One row height per row begun, plus the base: a card in row 0 asks for one, a card in row
        // 1 for two. The top pivot set in SafeFactory keeps the upper edge still, so the panel
        // grows downwards.
        const float height = kRowHeight * static_cast<float>(index / kMaxCardsCount) + kRowHeight + kCardsBgBase;
        Engine::RectTransform& rect = bgNode->transform();
        Engine::Tweens::SizeDelta(rect, {rect.sizeDelta.x, height}, 0.4f);
    }

    const bool last = index + 1 == n;
    const int count = _stillCards[index].count;
    const int objectId = _stillCards[index].objectId;
    const Data::ObjectType objectType = _stillCards[index].objectType;
    const UI::Ref<Engine::Node> viewRef(view);
    bool revealed = false;
    // Swaps the back for the face, once: the flag lives in the closure, so a repeated Complete
    // event changes nothing. The nodes may be gone by then, hence the Refs and their null checks.
    auto show = [this, backRef, viewRef, last, count, objectId, objectType, revealed]() mutable {
        if (revealed) return;
        revealed = true;
        Engine::Node* card = viewRef.get();
        if (card != nullptr) {
            card->SetActive(true);
            Managers::StateManager* states = _data->StateManager;
            if (states != nullptr && states->IsBound()) {
                if (objectType == Data::ObjectType::Girl) {
                    if (const auto* girl = states->Girl(objectId); girl != nullptr) {
                        if (auto* girlCard = card->GetComponent<GirlCardView>()) {
                            // The reward went to ProcessReward back in Setup, so the state's
                            // number is taken to include it. Subtracting the shown count gives the
                            // earlier value: 12 duplicates with 5 drawn give 7. The trend branch
                            // does the same.
                            girlCard->AnimateProgress(static_cast<int>(girl->DuplicatesCount) - count);
                        }
                    }
                } else if (objectType == Data::ObjectType::Trend) {
                    if (const auto* trend = states->Trend(objectId); trend != nullptr) {
                        if (auto* trendCard = card->GetComponent<TrendMiniCardView>()) {
                            trendCard->AnimateProgress(static_cast<int>(trend->DuplicatesCount) - count);
                        }
                    }
                }
            }
        }
        if (Engine::Node* cardBack = backRef.get()) cardBack->SetActive(false);
        // Claim appears with the last card, which has the longest delay. It has to be raised again
        // because RevealCard puts Cards on top of its siblings.
        if (last) {
            if (SceneButton* claim = ClaimButton()) {
                claim->node().SetActive(true);
                claim->node().SetAsLastSibling();
            }
        }
    };
    if (skeleton != nullptr && skeleton->hasState()) {
        Keep(skeleton->state().Complete.Subscribe([show](Engine::TrackEntry& entry) mutable {
            // The idle loop completes too: its 1.0 s pass ends before the turn of index 6, which
            // waits 1.2 s. Without the name test that card would show its face too early.
            if (entry.animation != nullptr && entry.animation->name == "action_4") show();
        }));
        skeleton->freeze = false;
    } else {
        // With no skeleton to report the end of the turn, a timer shows the face when the back's
        // move ends.
        Engine::Tweens::DelayedCall(*this, delay + 1.0f, show);
    }
    // Out of the opened door: the cards now lie over it.
    GetNode(kCards).SetAsLastSibling();
    back->SetAsLastSibling();
    view->SetAsLastSibling();
}

// Runs from the Claim button and reports the end through OnSafeOpened; the rewards themselves were
// handed over in Setup. The button is disabled on the first call, so a second tap returns before
// the callback.
void OpenSafePopup::ClaimReward() {
    PlaySound("reward");
    SceneButton* claim = ClaimButton();
    if (claim != nullptr) {
        if (!claim->interactable()) return;
        claim->SetInteractable(false);
    }
    if (_data != nullptr && _data->OnSafeOpened) _data->OnSafeOpened();
}

// Activates the remaining backs and the Safes node; the card faces, the door button and Claim stay
// as they are.
void OpenSafePopup::ApperDoor() {
    for (auto& back : _animatedCards) {
        if (back) back->SetActive(true);
    }
    if (Engine::Node* safes = FindNode(kSafes)) safes->SetActive(true);
}

// ---------------------------------------------------------------- templates

namespace {

// Builds the popup's node tree. Child names have to match the paths that OpenSafePopup looks up,
// and the order of creation is the first drawing order, which Setup and RevealCard then change.
void SafeFactory(Engine::Node& root) {
    Box frame(root);
    frame.Fill();
    frame.AddChild(std::string(BasePopupView::kDimm)).Dim();
    frame.AddChild(std::string(OpenSafePopup::kBackground)).Fill().Image(Theme::kBackground);
    Box content = frame.AddChild(std::string(BasePopupView::kContentView)).Fill();
    Engine::Scene& scene = root.scene();
    const Engine::Sprite& panel = Theme::PanelSprite(scene);

    Box safes = content.AddChild("Safes").Center({1080, 1920});
    Box cardsBg = safes.AddChild("CardsBg");
    cardsBg.At(Anchor::Top, {900, 670}, {0, 360});
    cardsBg.rect().pivot = {0.5f, 1};
    Engine::Image& cardsBgImage = cardsBg.Image(kCardsBgColour, &panel);
    cardsBgImage.type = Engine::Image::Type::Sliced;
    // One door per chest type, named 0 to 3, because door() searches by the type's number.
    for (int type = 0; type < 4; ++type) {
        Box door = safes.AddChild(std::to_string(type)).Center({640, 640}, {0, 120});
        auto& graphic = door.Add<Engine::SkeletonGraphic>();
        graphic.sprite = &panel;
        graphic.color = kDoorColour;
        graphic.SetSkeletonData(DoorSkeleton());
        door.AddChild("Dial").Center({160, 160}).Image(Theme::kAccent, &panel);
    }

    content.AddChild("AnimationStart").Center({10, 10}, {0, 120});
    content.AddChild("AnimationEnd").Center({10, 10}, {0, 120});
    content.AddChild("FirstCardPosition").Center({10, 10}, {-380, 420});
    content.AddChild("LastCardPosition").Center({10, 10}, {380, 420});
    content.AddChild("Cards").Fill();
    Box doorButton = content.AddChild("DoorButton").Fill();
    doorButton.Image(Engine::Color(0, 0, 0, 0));
    auto& tap = doorButton.Add<SceneButton>();
    tap.isAnimate = false;
    Box claim = content.AddChild("Claim").At(Anchor::Bottom, {520, Theme::kButtonHeight}, {0, 160});
    claim.Button("claim");
    auto& popup = root.AddComponent<OpenSafePopup>();
    popup.hidesWhenOtherPopupPushed = false;
    // The Ref makes a tap that arrives after the popup is destroyed do nothing.
    claim.node().GetComponent<SceneButton>()->SetOnClick([ref = Ref<OpenSafePopup>(&popup)] {
        if (OpenSafePopup* view = ref.get()) view->ClaimReward();
    });
}

void CardBackFactory(Engine::Node& root) {
    Box back(root);
    back.Center(kCardSize);
    // The skeleton only times the turn; the face is a card-shaped panel in the back's colour.
    auto& graphic = back.Add<Engine::SkeletonGraphic>();
    graphic.color = kBlueBack;
    graphic.SetSkeletonData(CardBackSkeleton());
    // Stands still until RevealCard has set the turn and subscribed to its end.
    graphic.freeze = true;
    Engine::Image& face = back.AddChild("Face").Fill().Image(kBlueBack, &Theme::PanelSprite(root.scene()));
    face.type = Engine::Image::Type::Sliced;
    face.raycastTarget = false;
    back.AddChild("Mark").Center({120, 120}).Image(Engine::Color(1, 1, 1, 0.5f), &Theme::PanelSprite(root.scene()))
        .raycastTarget = false;
}

}  // namespace

// Has to run before a safe is opened, since Setup instantiates the card back by the key registered
// here. The card back is a plain template, while the popup goes through the catalogue under its
// popup type.
void RegisterSafeViews(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    templates.Register(StorePaths::kSafeCardBack, CardBackFactory);
    catalogue.Register(templates, PopupType::OpenSafe, StorePaths::kOpenSafe, SafeFactory);
}

}  // namespace UI
