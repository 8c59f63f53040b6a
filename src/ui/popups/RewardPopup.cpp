// The reward popup and its two templates.
#include "ui/popups/RewardPopup.h"

#include <algorithm>

#include "model/content/Event.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/scene/Skeleton.h"
#include "platform/scene/Tweens.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/cards/ChatItemCards.h"
#include "ui/cards/CollectionCards.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/popups/PopupFrame.h"
#include "ui/sound/SoundsManager.h"

namespace UI {

namespace {
// Shows one won reward as a card and builds the plain and event node trees the popup runs on. The
// three constructors each store one reward shape and pass the remaining input to Fill, so that
// later code can work from objectType() and objectId(). Setup wires the claim callback, has
// CreateCard pick the card for that kind, and finally starts the event look if the template set
// eventMode. BuildReward creates the nodes that those steps look up by path, so its names and the
// path constants must change together.
constexpr Engine::Vector2 kCardSize{460, 640};
// MakeCard names the new node with this and card() searches for the same name, so the two stay in
// step through this constant.
constexpr const char* kCardName = "Card";

// Takes the strings of input shared by all three constructors. Containers, count and callback
// arrive by value and are moved into the record, while the state and the two managers are kept as
// plain pointers that the record does not own.
void Fill(RewardPopupInitialisingData& data, Data::BigInt count, std::function<void()> onClaim,
          std::vector<Data::BaseGirl> allGirls, std::vector<Data::BaseTrend> allTrends,
          std::vector<Data::ChatItem> allChatItems, const Data::GameState* commonState,
          const Data::DataManager* dataManager, Managers::StateManager* stateManager) {
    data.count = std::move(count);
    data.OnClaim = std::move(onClaim);
    data.allGirls = std::move(allGirls);
    data.allTrends = std::move(allTrends);
    data.allChatItems = std::move(allChatItems);
    data.commonState = commonState;
    data.DataManager = dataManager;
    data.StateManager = stateManager;
}

// Returns the current event only when the state service is present, in an event and bound, and a
// data manager is given. The null tests come first in the chain because State() is reached through
// the same pointer, and IsBound() is checked before the state is read. Callers treat nullptr as
// "no event dressing".
const Data::Event* RunningEvent(const RewardPopupInitialisingData& record) {
    if (record.StateManager == nullptr || !record.StateManager->inEvent || !record.StateManager->IsBound() ||
        record.DataManager == nullptr) {
        return nullptr;
    }
    return record.DataManager->CurrentEvent(record.StateManager->State());
}

// Creates the card node centred in the given place, lets the factory fill it, and returns the
// component of type T. The factory has to put a T on the node, because the result of GetComponent
// is dereferenced without a test; T and factory must therefore be changed as a pair.
template <class T>
T& MakeCard(Engine::Node& place, void (*factory)(Engine::Node&)) {
    Engine::Node& node = Box(place).AddChild(kCardName).Center(kCardSize).node();
    factory(node);
    return *node.GetComponent<T>();
}
}  // namespace

// Only the optional named in the initialiser list gets a value. The other two stay empty, and that
// is how objectType() and objectId() later tell which shape was given.
RewardPopupInitialisingData::RewardPopupInitialisingData(
    Data::Reward value, Data::BigInt won, std::function<void()> onClaimed, std::vector<Data::BaseGirl> girls,
    std::vector<Data::BaseTrend> trends, std::vector<Data::ChatItem> chatItems, const Data::GameState* state,
    const Data::DataManager* store, Managers::StateManager* states)
    : reward(std::move(value)) {
    Fill(*this, std::move(won), std::move(onClaimed), std::move(girls), std::move(trends), std::move(chatItems),
         state, store, states);
}

RewardPopupInitialisingData::RewardPopupInitialisingData(
    Data::ChestReward value, Data::BigInt won, std::function<void()> onClaimed, std::vector<Data::BaseGirl> girls,
    std::vector<Data::BaseTrend> trends, std::vector<Data::ChatItem> chatItems, const Data::GameState* state,
    const Data::DataManager* store, Managers::StateManager* states)
    : chestReward(std::move(value)) {
    Fill(*this, std::move(won), std::move(onClaimed), std::move(girls), std::move(trends), std::move(chatItems),
         state, store, states);
}

RewardPopupInitialisingData::RewardPopupInitialisingData(
    Data::OfferReward value, Data::BigInt won, std::function<void()> onClaimed, std::vector<Data::BaseGirl> girls,
    std::vector<Data::BaseTrend> trends, std::vector<Data::ChatItem> chatItems, const Data::GameState* state,
    const Data::DataManager* store, Managers::StateManager* states)
    : offerReward(std::move(value)) {
    Fill(*this, std::move(won), std::move(onClaimed), std::move(girls), std::move(trends), std::move(chatItems),
         state, store, states);
}

// The first filled shape wins, in the order reward, chest, offer. objectId() tests them in the
// same order, which keeps the kind and the id from coming out of different shapes.
Data::ObjectType RewardPopupInitialisingData::objectType() const {
    if (reward) return reward->type;
    if (chestReward) return chestReward->ObjectType;
    if (offerReward) return offerReward->Type;
    return Data::ObjectType::Dollars;
}

int RewardPopupInitialisingData::objectId() const {
    if (reward) return reward->objectId;
    if (chestReward) return chestReward->ObjectId;
    if (offerReward) return offerReward->ObjectId;
    return 0;
}

// Looks the card up on each call instead of keeping a pointer, so it gives nullptr before Setup
// and also when CreateCard left its switch without making a card, as with a chest or an unknown
// id.
Engine::Node* RewardPopup::card() const {
    Engine::Node* place = FindNode(kRewardPlace);
    return place != nullptr ? place->Find(kCardName) : nullptr;
}

// A record of another type leaves the popup untouched: no sound, no handlers and no card.
void RewardPopup::Setup(const BasePopupInitialisingData& data) {
    const auto* record = As<RewardPopupInitialisingData>(data);
    if (record == nullptr) return;
    if (soundsManager != nullptr) soundsManager->PlayFX("reward", false, false);
    // The callback is copied into the lambda because a click comes after Setup has returned, when
    // the record passed by reference may be gone. An empty callback makes the click do nothing.
    auto claim = [onClaim = record->OnClaim] {
        if (onClaim) onClaim();
    };
    Get<SceneButton>(kClaim).SetOnClick(claim);
    // Closing runs the same callback as claiming, so the caller gets its answer either way. The
    // event template has no close button, hence the null test.
    if (SceneButton* close = closeButton()) close->SetOnClick(claim);
    CreateCard(*record);
    if (eventMode) PlayEventLook();
}

// Chooses the card by object kind. Girls, trends and chat items are searched by id in the record's
// content lists, and an id that is not found ends the case with an empty reward place. The other
// kinds need no lookup.
void RewardPopup::CreateCard(const RewardPopupInitialisingData& record) {
    // The badge starts hidden for every kind; only a girl in the event look can turn it on further
    // down.
    if (Engine::Node* badge = FindNode(kNewGirl)) badge->SetActive(false);
    Engine::Node& place = GetNode(kRewardPlace);
    const int id = record.objectId();
    Managers::StateManager* states = record.StateManager;
    switch (record.objectType()) {
        case Data::ObjectType::Girl: {
            const auto girl = std::find_if(record.allGirls.begin(), record.allGirls.end(),
                                           [id](const Data::BaseGirl& g) { return g.id == id; });
            if (girl == record.allGirls.end()) break;
            // The card reads the live state through the service; without one it shows the state of now.
            GirlStateSource source;
            if (states != nullptr && states->IsBound()) {
                // The lambda asks the service again on each call, so the card follows later
                // changes. It holds the raw service pointer, which must stay valid for as long as
                // the card may call it.
                source = [states, id]() -> const Data::BaseGirlState* { return states->Girl(id); };
            } else {
                std::optional<Data::BaseGirlState> snapshot;
                if (record.commonState != nullptr) {
                    // The loop runs to the end, so if an id occurs twice the later entry is the
                    // one kept.
                    for (const auto& s : record.commonState->girls) {
                        if (s.GirlId == id) snapshot = s;
                    }
                }
                // A girl missing from the given state, or no state at all, falls back to a fresh
                // state made from her content record, so the source has something to point at.
                if (!snapshot) snapshot = Data::BaseGirlState(*girl);
                // The copy lives inside the lambda and the returned pointer points into it. The
                // pointer is good only while that particular function object exists, so a caller
                // should ask the source again and not store the result.
                source = [snapshot = *snapshot]() -> const Data::BaseGirlState* { return &snapshot; };
            }
            auto& view = MakeCard<GirlCardView>(place, CardFactories::GirlCardView);
            view.Setup(*girl, source, record.allTrends, {});
            if (eventMode) {
                const Data::BaseGirlState* state = source();
                // No state or level 0 means the girl is not owned yet. Level 0 shows the badge,
                // while level 3 keeps it hidden.
                if (Engine::Node* badge = FindNode(kNewGirl)) badge->SetActive(state == nullptr || state->Level == 0);
                view.fakeFirstLevel = true;
                view.hideProgress = true;
            }
            break;
        }
        case Data::ObjectType::Trend: {
            const auto trend = std::find_if(record.allTrends.begin(), record.allTrends.end(),
                                            [id](const Data::BaseTrend& t) { return t.id == id; });
            if (trend == record.allTrends.end()) break;
            TrendStateSource source;
            if (states != nullptr && states->IsBound()) {
                // Same choice as for girls: a live lookup while the service is bound, otherwise a
                // snapshot held by the lambda.
                source = [states, id]() -> const Data::BaseTrendState* { return states->Trend(id); };
            } else {
                std::optional<Data::BaseTrendState> snapshot;
                if (record.commonState != nullptr) {
                    for (const auto& s : record.commonState->trends) {
                        if (s.trendId == id) snapshot = s;
                    }
                }
                if (!snapshot) snapshot = Data::BaseTrendState(*trend);
                source = [snapshot = *snapshot]() -> const Data::BaseTrendState* { return &snapshot; };
            }
            MakeCard<TrendMiniCardView>(place, CardFactories::TrendMiniCardView).Setup(*trend, source, {});
            break;
        }
        case Data::ObjectType::Dollars:
        case Data::ObjectType::Martini: {
            // One flag steers the whole case: the currency type of the card, and below it which
            // icon and name are taken from the event.
            const bool dollars = record.objectType() == Data::ObjectType::Dollars;
            auto& view = MakeCard<CurrencyCard>(place, CardFactories::CurrencyCard);
            view.Setup(dollars ? Data::CurrencyType::dollars : Data::CurrencyType::martini, record.count);
            // The event's own icon and name replace the standard ones only in the plain popup
            // while an event runs. In the event look the pointer is forced to nullptr and the card
            // keeps what Setup gave it.
            if (const Data::Event* event = eventMode ? nullptr : RunningEvent(record)) {
                const std::string& icon = dollars ? event->CurrencyIcon : event->SoftIcon;
                view.Set(Services::ResourcesManager::Load<Engine::Sprite>(icon, event->MainBundle),
                         dollars ? event->CurrencyName : event->SoftName);
            }
            break;
        }
        case Data::ObjectType::HardCurrency:
            MakeCard<CurrencyCard>(place, CardFactories::CurrencyCard).Setup(Data::CurrencyType::hard, record.count);
            break;
        case Data::ObjectType::Chest:
            // A chest gets no card, so card() returns nullptr for it.
            break;
        case Data::ObjectType::ChatItem: {
            const auto item = std::find_if(record.allChatItems.begin(), record.allChatItems.end(),
                                           [id](const Data::ChatItem& c) { return c.Id == id; });
            if (item == record.allChatItems.end()) break;
            // The count is a BigInt but this card takes a 32-bit number, so it is narrowed through
            // ClampToInt32. Currency and energy cards take the BigInt as it is.
            MakeCard<ChatItemCard>(place, CardFactories::ChatItemCard).Setup(*item, ClampToInt32(record.count));
            break;
        }
        case Data::ObjectType::Energy:
            MakeCard<EnergyCard>(place, CardFactories::EnergyCard).Setup(record.count);
            break;
        case Data::ObjectType::PhotoSlots:
            MakeCard<PhotoSlotCard>(place, CardFactories::PhotoSlotCard).Setup(ClampToInt32(record.count));
            break;
        case Data::ObjectType::Booster: {
            auto& view = MakeCard<BoosterCard>(place, CardFactories::BoosterCard);
            // This card's Setup takes the whole Reward plus references to both managers, so it
            // runs only for the plain reward shape with both pointers set. Otherwise the card
            // stays as its factory made it.
            if (record.reward && record.DataManager != nullptr && record.StateManager != nullptr) {
                view.Setup(*record.reward, ClampToInt32(record.count), *record.DataManager, *record.StateManager,
                           eventMode);
            }
            break;
        }
        case Data::ObjectType::SkipTime: {
            auto& view = MakeCard<SkipTimeCard>(place, CardFactories::SkipTimeCard);
            if (record.reward) view.Setup(*record.reward, ClampToInt32(record.count));
            break;
        }
    }
}

// Starts the effects that only the event template has nodes for. Stars and lights are optional,
// but the claim button is fetched with Get and is expected to exist.
void RewardPopup::PlayEventLook() {
    if (Engine::Node* stars = FindNode(kStars)) {
        stars->SetActive(true);
        // The animation is started only if the skeleton has a state and really contains "stars";
        // without them the popup opens without this effect.
        if (auto* graphic = stars->GetComponent<Engine::SkeletonGraphic>();
            graphic != nullptr && graphic->hasState() && graphic->skeletonData()->FindAnimation("stars") != nullptr) {
            graphic->state().SetAnimation(0, "stars", false);
        }
    }
    if (Engine::Node* lights = FindNode(kLights)) {
        // One turn of 360 degrees takes 14 seconds, about 26 degrees a second. Linear easing and
        // incremental endless loops join the turns without a pause or a jump back.
        Engine::Tweens::RotateBy(lights->transform(), 360, kLightsTurnSeconds)
            .SetEase(Engine::Ease::Linear)
            .SetLoops(-1, Engine::LoopType::Incremental);
    }
    SceneButton& claim = Get<SceneButton>(kClaim);
    // The button is hidden first and shown again by the delayed call after one second. With no
    // close button in this template, the reward cannot be answered during that second.
    claim.SetActive(false);
    Engine::Tweens::DelayedCall(*this, kClaimDelaySeconds, [this] {
        // The button is looked up again when the delay ends, and a missing one is skipped.
        if (SceneButton* button = ClaimButton()) button->SetActive(true);
    });
}

namespace {
// Builds both looks from one layout; eventLook changes the title, adds lights and stars, and
// leaves out the close button.
void BuildReward(Engine::Node& root, bool eventLook) {
    Box panel = PopupFrame(root, {900, 1200});
    panel.AddChild("Title").Top(120, 50, 40).Label(eventLook ? "event_reward_title" : "reward_title", Theme::kTitle);
    if (eventLook) {
        Box lights = panel.AddChild("Lights").Center({900, 900}, {0, 40});
        lights.Image(Engine::Color{1, 0.95f, 0.6f, 0.35f});
        Box stars = panel.AddChild("Stars").Center({800, 800}, {0, 40});
        stars.Add<Engine::SkeletonGraphic>();
        // The stars stay inactive until PlayEventLook switches them on and starts their animation.
        stars.Active(false);
    }
    panel.AddChild("RewardPlace").Center(kCardSize, {0, 40});
    Box badge = panel.AddChild("NewGirl").At(Anchor::Top, {300, 80}, {0, 200});
    badge.Image(Theme::kPanelHeader);
    badge.AddChild("Label").Fill().Label("new_girl", Theme::kOnDark);
    badge.Active(false);
    panel.AddChild("Claim").At(Anchor::Bottom, {420, Theme::kButtonHeight}, {0, 60}).Button("claim");
    if (!eventLook) {
        panel.AddChild("Close").At(Anchor::TopRight, {200, 100}, {20, -50}).Button("close", ButtonStyle::Secondary);
    }
    // The flag is stored on the component here, since Setup and CreateCard have no other way to
    // know which template they run in.
    root.AddComponent<RewardPopup>().eventMode = eventLook;
}
}  // namespace

void RegisterRewardPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    RegisterRewardCards(templates);
    RegisterChatItemCards(templates);
    RegisterCollectionCards(templates);
    // Both popup types share BuildReward and the RewardPopup component; only the flag passed by
    // the lambda differs.
    catalogue.Register(templates, PopupType::Reward, RewardPopupPaths::kReward,
                       [](Engine::Node& root) { BuildReward(root, false); });
    catalogue.Register(templates, PopupType::EventReward, RewardPopupPaths::kEventReward,
                       [](Engine::Node& root) { BuildReward(root, true); });
}

}  // namespace UI
