// Flying rewards.
#include "ui/rewards/RewardsPresenter.h"

#include "model/NumbersFormatter.h"
#include "model/content/Event.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/scene/Tweens.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"

namespace UI {

namespace {
// Flies pooled reward items from the place they were won to a node on the main screen. A Show
// method takes an item from the pool, fills it in and hands it to Fly, which places it, works out
// its delay and plays a tween sequence. The end of that sequence pulses the target and gives the
// item back to the pool. Two pieces of shared state set the delays: the time the last flight set
// off, and the number of chat flights under way.
const ComponentTemplate<HardRewardImage> kHardTemplate{RewardPaths::kHard};
const ComponentTemplate<MartiniRewardImage> kMartiniTemplate{RewardPaths::kMartini};
const ComponentTemplate<MoneyRewardImage> kMoneyTemplate{RewardPaths::kMoney};
const ComponentTemplate<GirlCardMini> kGirlTemplate{CardPaths::kGirlCardMini};
const ComponentTemplate<TrendCardMini> kTrendTemplate{CardPaths::kTrendCardMini};
const ComponentTemplate<ChatItemCardMini> kChatItemTemplate{CardPaths::kChatItemCardMini};
const ComponentTemplate<EnergyCardMini> kEnergyTemplate{CardPaths::kEnergyCardMini};

// The target grows to 1.15 and shrinks back, 0.2 s each way, so one pulse lasts 0.4 s.
constexpr float kPulseScale = 1.15f;
constexpr float kPulseSeconds = 0.2f;

// A single card shows no counter.
Data::BigInt CardCount(int count) { return count == 1 ? 0 : count; }

void Paint(View& item, std::string_view iconPath, const Engine::Sprite* sprite) {
    // An item without an image at that path is left alone, but a null sprite is still assigned and
    // clears the picture.
    if (auto* icon = item.Find<Engine::Image>(iconPath)) icon->sprite = sprite;
}
}  // namespace

void MartiniRewardImage::SetCount(int count) {
    Engine::Node& counter = GetNode(kCounter);
    // Counts of 1, 0 or less hide the counter. The label then keeps its old text, which stays
    // unseen until a count of 2 or more rewrites it.
    counter.SetActive(count >= 2);
    if (count >= 2) Get<Label>(kCounterTitle).SetText(Data::NumbersFormatter::Format(Data::BigInt(count)));
}

void RewardsPresenter::Populate() {
    Instantiate(kHardTemplate, kPreparedPerKind);
    Instantiate(kMartiniTemplate, kPreparedPerKind);
    Instantiate(kMoneyTemplate, kPreparedPerKind);
    Instantiate(kGirlTemplate, kPreparedPerKind);
    Instantiate(kTrendTemplate, kPreparedPerKind);
    Instantiate(kChatItemTemplate, kPreparedPerKind);
    SetLayerOrder(kLayerOrder);
}

void RewardsPresenter::UpdateState(Managers::StateManager& stateManager) {
    const Data::Event* event = nullptr;
    // State() is asked for only once the manager is bound. If a condition fails, event stays null
    // even though the game may be in event mode.
    if (stateManager.inEvent && stateManager.IsBound() && _dataManager != nullptr) {
        event = _dataManager->CurrentEvent(stateManager.State());
    }
    const bool inEvent = stateManager.inEvent;
    auto eventSprite = [&](const std::string& path) -> const Engine::Sprite* {
        // In event mode with no event found, the icons are painted with a null sprite, not with
        // their default one.
        if (event == nullptr) return nullptr;
        return Services::ResourcesManager::Load<Engine::Sprite>(path, event->MainBundle);
    };
    for (MartiniRewardImage* item : GetAll(kMartiniTemplate)) {
        // The path argument is evaluated before eventSprite can test event, so the null check is
        // needed here as well.
        Paint(*item, MartiniRewardImage::kIcon, inEvent ? eventSprite(event ? event->SoftIcon : "") : item->defaultSprite);
    }
    for (MoneyRewardImage* item : GetAll(kMoneyTemplate)) {
        Paint(*item, MoneyRewardImage::kIcon,
              inEvent ? eventSprite(event ? event->CurrencyIcon : "") : item->defaultSprite);
    }
}

// A given `to` takes the place of the currency's usual counter as the target. A type without a
// case here flies nothing.
void RewardsPresenter::ShowReward(const Engine::RectTransform& from, Data::CurrencyType type, Engine::Node* to) {
    switch (type) {
        case Data::CurrencyType::dollars:
            Fly(GetObject(kMoneyTemplate), from, to != nullptr ? to : MoneyPosition.get(), Queue::Staggered);
            break;
        case Data::CurrencyType::martini:
            Fly(GetObject(kMartiniTemplate), from, to != nullptr ? to : MartiniPosition.get(), Queue::Staggered);
            break;
        case Data::CurrencyType::hard:
            Fly(GetObject(kHardTemplate), from, to != nullptr ? to : HardPosition.get(), Queue::Staggered);
            break;
    }
}

void RewardsPresenter::ShowGirlReward(const Engine::RectTransform& from, int girlId, int count) {
    const Data::BaseGirl* girl = _dataManager != nullptr ? _dataManager->Girl(girlId) : nullptr;
    GirlCardMini& card = GetObject(kGirlTemplate);
    // With no data manager or no matching girl, the card is set up from an empty record and flies
    // all the same. A count of 1 is passed as 0, a count of 3 as 3.
    card.Setup(girl != nullptr ? *girl : Data::BaseGirl{}, CardCount(count));
    Fly(card, from, GirlsPosition.get(), Queue::Staggered);
}

void RewardsPresenter::ShowTrendReward(const Engine::RectTransform& from, int trendId, int count) {
    const Data::BaseTrend* trend = _dataManager != nullptr ? _dataManager->Trend(trendId) : nullptr;
    TrendCardMini& card = GetObject(kTrendTemplate);
    card.Setup(trend != nullptr ? *trend : Data::BaseTrend{}, CardCount(count));
    Fly(card, from, TrendsPosition.get(), Queue::Staggered);
}

void RewardsPresenter::ShowChatItemReward(const Engine::RectTransform& from, int chatItemId, int count) {
    const Data::ChatItem* item = _dataManager != nullptr ? _dataManager->ChatItem(chatItemId) : nullptr;
    ChatItemCardMini& card = GetObject(kChatItemTemplate);
    card.Setup(item != nullptr ? *item : Data::ChatItem{}, CardCount(count));
    // Without a gifts place the item flies to the chat target instead.
    Engine::Node* target = GiftsPosition ? GiftsPosition.get() : ChatPosition.get();
    Fly(card, from, target, Queue::Chat);
}

void RewardsPresenter::ShowChatEnergyReward(const Engine::RectTransform& from) {
    EnergyCardMini& card = GetObject(kEnergyTemplate);
    card.Setup(0);
    Fly(card, from, ChatPosition.get(), Queue::Chat);
}

void RewardsPresenter::Fly(View& item, const Engine::RectTransform& from, Engine::Node* target, Queue queue) {
    Engine::RectTransform& rect = item.node().transform();
    const Engine::Vector2 start = from.position();
    // Both ends are read once, so a target that moves during the flight is not followed. Without a
    // target the item comes back to its start, and the sequence still runs to return it to the
    // pool.
    const Engine::Vector2 end = target != nullptr ? target->transform().position() : start;
    // Keeps the item invisible through its delay; the first scale tween starts only after that.
    rect.localScale = 0;
    rect.SetPosition(start);
    // The offset is in design units; the presenter's scale turns it into world units.
    const Engine::Vector2 setOff{start.x - kStartOffset * node().transform().lossyScale(), start.y};
    // A point in the target's column, halfway in height: from (100, 800) to (500, 200) it is (500,
    // 500), so the item goes across first and then along the column.
    const Engine::Vector2 middle{end.x, (start.y + end.y) / 2};

    const double now = scene().time();
    float delay = 0;
    if (queue == Queue::Staggered) {
        if (_hasStarted && now - _lastRewardTime < rewardsDelay) {
            // The wait is the full rewardsDelay from the moment of asking. With 0.5 s and a flight
            // started at 10.0, one asked for at 10.2 sets off at 10.7, and the callback below then
            // records that time.
            delay = rewardsDelay;
        } else {
            _hasStarted = true;
            _lastRewardTime = now;
        }
    } else {
        // The count is read before it is raised: with none under way the delay is 0, with one 0.5
        // s and with two 1 s at the default rewardsDelay.
        delay = static_cast<float>(_processingItems) * rewardsDelay;
        ++_processingItems;
        // A pooled item may already have a canvas, for example from an earlier chat flight, so one
        // is added only where there is none.
        if (auto* canvas = item.node().GetComponent<Engine::Canvas>()) {
            canvas->overrideSorting = true;
            canvas->sortingOrder = kQueuedLayerOrder;
        } else {
            Engine::Canvas& own = item.node().AddComponent<Engine::Canvas>();
            own.overrideSorting = true;
            own.sortingOrder = kQueuedLayerOrder;
        }
    }

    const float d = animationDuration;
    // The callbacks run later, when the target or the item may be gone, so they hold Refs and test
    // them before use.
    Ref<Engine::Node> targetRef(target);
    Ref<View> itemRef(&item);
    Engine::Sequence flight = Engine::Tweens::CreateSequence(item);
    // With a duration of 1 and no delay, the item moves to the set-off point until 0.2 s, then
    // follows the path until 1.0 s. It grows to full size by 0.8 s, when the inserted shrink to
    // half size begins. Insert counts from the start of the sequence, so the delay has to be added
    // to its time.
    flight.AppendInterval(delay)
        .AppendCallback([this, itemRef] {
            // Runs for chat flights too, so a currency, girl or trend reward asked for soon after
            // one sets off also waits.
            _hasStarted = true;
            _lastRewardTime = scene().time();
            if (View* flying = itemRef.get()) flying->node().SetAsLastSibling();
        })
        .Append(Engine::Tweens::Move(rect, setOff, 0.2f * d))
        .Join(Engine::Tweens::Scale(rect, 0.7f, 0.15f))
        .Append(Engine::Tweens::Path(rect, {middle, end}, 0.8f * d, kPathResolution).SetEase(Engine::Ease::InCirc))
        .Join(Engine::Tweens::Scale(rect, 1, 0.6f * d))
        .Insert(delay + 0.8f * d, Engine::Tweens::Scale(rect, 0.5f, 0.2f * d))
        .AppendCallback([this, itemRef, targetRef, queue] {
            if (Engine::Node* pulsed = targetRef.get()) {
                Engine::RectTransform& t = pulsed->transform();
                // The pulse is a sequence of its own on the target, so the item can go back to the
                // pool without waiting for it.
                Engine::Sequence pulse = Engine::Tweens::CreateSequence(*pulsed);
                pulse.Append(Engine::Tweens::Scale(t, kPulseScale, kPulseSeconds))
                    .Append(Engine::Tweens::Scale(t, 1, kPulseSeconds));
                pulse.Play();
            }
            // Lowered even if the target or the item is gone, otherwise later chat flights would
            // wait for a flight that has ended.
            if (queue == Queue::Chat && _processingItems > 0) --_processingItems;
            if (View* flying = itemRef.get()) RemovedFromUsed(*flying);
        });
    flight.Play();
}

void RegisterFlyingRewards(Engine::TemplateRegistry& templates) {
    templates.Register(RewardPaths::kHard, [](Engine::Node& root) {
        Box item(root);
        item.rect().sizeDelta = {120, 120};
        // The picture sits on the root, as UpdateState never repaints this kind. The money and
        // soft-currency items have an "Icon" child instead, which Paint finds by that name.
        item.Image(Theme::kSecondary);
        root.AddComponent<HardRewardImage>();
    });
    templates.Register(RewardPaths::kMoney, [](Engine::Node& root) {
        Box item(root);
        item.rect().sizeDelta = {120, 120};
        item.AddChild("Icon").Fill().Image(Theme::kPrimary);
        root.AddComponent<MoneyRewardImage>();
    });
    templates.Register(RewardPaths::kMartini, [](Engine::Node& root) {
        Box item(root);
        item.rect().sizeDelta = {120, 120};
        item.AddChild("Icon").Fill().Image(Theme::kPanelHeader);
        Box counter = item.AddChild("Counter").Bottom(40, -30, 0);
        counter.AddChild("Count").Fill().Text("", Theme::kCaption);
        // Hidden until SetCount gets 2 or more.
        counter.Active(false);
        root.AddComponent<MartiniRewardImage>();
    });
    templates.Register(RewardPaths::kPresenter, [](Engine::Node& root) {
        Box(root).Fill();
        root.AddComponent<RewardsPresenter>();
    });
}

}  // namespace UI
