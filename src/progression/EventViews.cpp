/** @file EventViews.cpp The event popup, its milestone rows, the event button and the leave-event content. */
#include "progression/EventViews.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "model/NumbersFormatter.h"
#include "model/conditions/Condition.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/scene/Tweens.h"
#include "progression/QuestViews.h"
#include "progression/RatingAdapter.h"
#include "progression/RatingViews.h"
#include "progression/RewardMiniCards.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/kit/ScrollList.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupFrame.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {

// Gives the translated text for a key. An empty key yields empty text without a lookup, and with
// no LocalizationManager instance the key itself is returned, so labels still show something
// readable.
std::string Tr(std::string_view key) {
    if (key.empty()) return {};
    return Services::LocalizationManager::HasInstance() ? Services::LocalizationManager::instance().Get(key)
                                                        : std::string(key);
}

// Tolerates a missing node, a node without an Image and a colour that does not parse; in each case
// the present colour stays. Callers can therefore pass the result of FindNode and raw event
// content directly.
void Recolor(Engine::Node* node, const std::string& colorText) {
    if (node == nullptr) return;
    if (auto* image = node->GetComponent<Engine::Image>()) {
        if (auto color = ParseHtmlColor(colorText)) image->color = *color;
    }
}

// An empty path gives null without asking the ResourcesManager. Callers in this file test the
// result and leave the template's sprite in place when it is null.
const Engine::Sprite* LoadSprite(const std::string& path, std::optional<std::string_view> bundle = std::nullopt) {
    if (path.empty()) return nullptr;
    return Services::ResourcesManager::Load<Engine::Sprite>(path, bundle);
}

std::string ShortTime(const Data::DateTime& moment) { return fmt::format("{:02}:{:02}", moment.Hour(), moment.Minute()); }

std::string MonthDay(const Data::DateTime& moment) {
    // The month is clamped to 1..12 before it becomes an index, so the table is not read out of
    // bounds: month 3 reads entry 2, "March".
    static constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                                            "May",     "June",     "July",      "August",
                                                            "September", "October", "November", "December"};
    return fmt::format("{} {}", kMonths[static_cast<size_t>(std::clamp(moment.Month(), 1, 12) - 1)], moment.Day());
}

// Four falling arcs, each a quarter as high as the one before.
float OutBounce(float t) {
    // n equals d squared (2.75 * 2.75 = 7.5625), which makes the arcs join without a jump: at t =
    // 1/d the first gives n/d² = 1, and the second, centred on 1.5/d, gives 0.25 + 0.75 = 1 there
    // as well. The last one ends at 0.015625 + 0.984375 = 1 for t = 1. Change n and d only
    // together, along with the offsets.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5f / d) * (t - 1.5f / d) + 0.75f;
    if (t < 2.5f / d) return n * (t - 2.25f / d) * (t - 2.25f / d) + 0.9375f;
    return n * (t - 2.625f / d) * (t - 2.625f / d) + 0.984375f;
}

}  // namespace

// --- milestone row ---

void EventRewardView::SetData(const Data::Event& event, const Data::EventStep& eventStep,
                              const Data::DataManager& dataManager, Managers::StateManager& stateManager,
                              bool isCompleted) {
    // Both pointers must be stored before SetRewards runs: it gives up without a data manager and
    // reads the state manager for the new-girl mark. The row does not own either of them.
    _dataManager = &dataManager;
    _stateManager = &stateManager;
    Get<Label>(kMoneyText).SetText(Data::NumbersFormatter::Format(eventStep.CurrencyGoal));
    if (const Engine::Sprite* currency = LoadSprite(event.CurrencyIcon)) Get<Engine::Image>(kCurrencyImage).sprite = currency;
    SetRewards(eventStep.Rewards);
    SetCompleted(isCompleted);
}

void EventRewardView::SetRewards(const std::vector<Data::Reward>& rewards) {
    // Rows are filled again when the popup is set up again, so the mark is hidden and the previous
    // card handed back before any early return. A step with no rewards, or one led by a chest,
    // then shows nothing left over from the earlier data.
    GetNode(kNewGirlIndicator).SetActive(false);
    if (Engine::Node* old = _cached.get()) RemovedFromUsed(*old);
    _cached = nullptr;
    if (rewards.empty() || _dataManager == nullptr) return;
    // Only the first reward of a step gets a card; further ones are not shown on the row.
    const Data::Reward& first = rewards.front();
    if (first.type == Data::ObjectType::Chest) return;
    // A girl counts as new when the player's state has no entry for her or her level is 0. Without
    // a bound state manager this cannot be decided and the mark stays hidden.
    if (first.type == Data::ObjectType::Girl && _stateManager != nullptr && _stateManager->IsBound()) {
        const Data::BaseGirlState* girl = _stateManager->State().GetGirlById(first.objectId);
        GetNode(kNewGirlIndicator).SetActive(girl == nullptr || girl->Level == 0);
    }
    MiniCardReward card{first.type, first.objectId, first.minCount, first.value, first.time};
    _cached = TakeRewardMiniCard(*this, GetNode(kRewardsPosition), card, *_dataManager, false, true);
}

// Swaps the row between two looks: the currency goal while the step is open, and the fill, line,
// circle and check mark once it is passed. Only visibility changes here; fill amounts and the
// check mark's scale keep the values set by the other methods.
void EventRewardView::SetCompleted(bool completed) {
    GetNode(kFillObj).SetActive(completed);
    GetNode(kCheckMark).SetActive(completed);
    GetNode(kHorizontalGreenLine).SetActive(completed);
    GetNode(kFillCircle).SetActive(completed);
    GetNode(kMoneyObj).SetActive(!completed);
}

// Amounts within 0.05 of zero count as empty and hide the line, circle and check mark; larger ones
// switch on the fill and its parent, since a fill under an inactive parent would not be seen. So
// 0.03 hides the marks, while 1 shows the green bar. A duration of zero or less applies the amount
// at once, otherwise a tween moves it there.
void EventRewardView::SetFillAmount(float fillAmount, float duration) {
    if (std::abs(fillAmount) < 0.05f) {
        GetNode(kHorizontalGreenLine).SetActive(false);
        GetNode(kFillCircle).SetActive(false);
        GetNode(kCheckMark).SetActive(false);
    } else {
        GetNode(kFillObj).SetActive(true);
        GetNode(kGreenFill).SetActive(true);
    }
    auto& fill = Get<Engine::Image>(kGreenFill);
    if (duration <= 0) {
        fill.fillAmount = fillAmount;
        return;
    }
    Engine::Tweens::FillAmount(fill, fillAmount, duration);
}

// Scales the mark to nothing instead of deactivating it. SetCompleted(true) can then activate the
// node without showing it early, and ShowCheckmark grows it later.
void EventRewardView::HideCheckMark() { GetNode(kCheckMark).transform().localScale = 0; }

void EventRewardView::ShowCheckmark() {
    GetNode(kCheckMark).SetActive(true);
    // The tween holds a Ref instead of a pointer, so a tick that comes after the node is gone does
    // nothing.
    Ref<Engine::Node> mark(&GetNode(kCheckMark));
    // The tween itself runs linearly because OutBounce already shapes the motion; another ease
    // would distort the bounce. The scale goes from OutBounce(0) = 0 to OutBounce(1) = 1 in half a
    // second, after a 0.2 second delay.
    Engine::Tweens::Float(*this, 0, 1, 0.5f, [mark](float t) {
        if (Engine::Node* shown = mark.get()) shown->transform().localScale = OutBounce(t);
    }).SetDelay(0.2f).SetEase(Engine::Ease::Linear);
}

// Changes only the amount and does not activate the line. SetCompleted(true) has to come first if
// the line is to be seen growing.
void EventRewardView::SetHorizontalFill(float fillAmount, float duration) {
    auto& line = Get<Engine::Image>(kHorizontalGreenLine);
    if (duration <= 0) {
        line.fillAmount = fillAmount;
        return;
    }
    Engine::Tweens::FillAmount(line, fillAmount, duration);
}

void EventRewardView::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplate, [](Engine::Node& root) {
        Box row(root);
        row.rect().sizeDelta = {860, kHeight};
        row.Panel(Theme::kAccent);
        Box money = row.AddChild(std::string(kMoneyObj)).At(Anchor::Left, {300, 100}, {40, 0});
        money.AddChild("Currency").At(Anchor::Left, {80, 80}).Image();
        money.AddChild("Text").Fill({90, 0, 0, 0}).Text("", Theme::kTitle);
        Box fill = row.AddChild(std::string(kFillObj)).At(Anchor::Left, {30, kHeight}, {0, 0});
        Engine::Image& green = fill.AddChild("Green").Fill().Image(Theme::kPrimary);
        // The bar has to be of type Filled for the fillAmount driven by SetFillAmount to show; the
        // same goes for the horizontal line below and SetHorizontalFill.
        green.type = Engine::Image::Type::Filled;
        row.AddChild(std::string(kFillCircle)).At(Anchor::Left, {60, 60}, {-15, 0}).Image(Theme::kPrimary);
        Engine::Image& line = row.AddChild(std::string(kHorizontalGreenLine)).At(Anchor::Left, {260, 16}, {40, 0})
                                  .Image(Theme::kPrimary);
        line.type = Engine::Image::Type::Filled;
        row.AddChild(std::string(kCheckMark)).At(Anchor::Left, {140, 90}, {300, 0}).Text("OK", Theme::kTitle);
        row.AddChild(std::string(kRewardsPosition)).At(Anchor::Right, {160, 160}, {60, 0});
        row.AddChild(std::string(kNewGirlIndicator)).At(Anchor::TopRight, {120, 44}, {40, 8})
            .Label("new_girl", Theme::kCaption);
        root.AddComponent<EventRewardView>();
    });
}

// --- event popup ---

std::vector<EventRewardView*> EventPopup::rewardViews() const {
    // Rows whose view no longer exists are left out, so a position in the result need not match
    // the step index, unlike in _rewardViews.
    std::vector<EventRewardView*> rows;
    for (const auto& row : _rewardViews) {
        if (EventRewardView* view = row.get()) rows.push_back(view);
    }
    return rows;
}

// Fills the popup from its record, then moves the ladder. Data of another type or without an event
// stops the setup after the base class part. _data has to be set before SetState,
// SetStartCondition and SetRewards, which read it, and the rows must exist before the scroll and
// the animation that use them.
void EventPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<EventPopupInitialisingData>(data);
    if (record == nullptr || record->Event == nullptr) return;
    // The record is copied, but the event in it is still a pointer to content, so that content
    // must outlive the popup's use of it.
    _data = *record;
    const Data::Event& event = *_data->Event;
    SetState(_data->EventPopupState);
    Recolor(FindNode(kHeader), event.AccentColor);
    Recolor(FindNode(kCloudsBackground), event.LightColor);

    // The callback is looked up in _data at the time of the click, so a later Setup with another
    // record takes effect here too.
    Get<SceneButton>(kCloseButton).SetOnClick([this] {
        if (_data && _data->OnClose) _data->OnClose();
    });
    // The three buttons share one handler; OnOkClick decides what a click means from the popup
    // state and not from the button pressed.
    for (std::string_view path : {kOkButton, kContinueButton, kClaimRewardsButton})
        Get<SceneButton>(path).SetOnClick([this] { OnOkClick(); });

    Get<Label>(kTitleText).SetKey(event.Name);
    // This is the default title. SetStartCondition, called next, may replace it with a start time
    // or a season number, so the order matters.
    Get<Label>(kStartConditionTitle).SetKey(event.PromoTitle.empty() ? "event_start_condition_title" : event.PromoTitle);
    SetStartCondition();
    SetRewards();

    if (const Engine::Sprite* promo = LoadSprite(event.PromoPicture)) Get<Engine::Image>(kCloudsBackground).sprite = promo;
    Get<Label>(kPromoRewardTitle).SetKey(event.PromoEventRewardSubtitle);
    if (auto color = ParseHtmlColor(event.PromoEventRewardSubtitleColor))
        Get<Label>(kPromoRewardTitle).textComponent().color = *color;
    if (const Engine::Sprite* grand = LoadSprite(event.GrandPrixIcon)) Get<Engine::Image>(kGrandPrixIcon).sprite = grand;
    Get<Label>(kGrandPrixTitle).SetKey(event.GrandPrixTitle);

    // SetState has just hidden Continue and may have shown Ok, so this swap for a player already
    // inside the event must come after it.
    if (_data->StateManager != nullptr && _data->StateManager->inEvent) {
        GetNode(kContinueButton).SetActive(true);
        GetNode(kOkButton).SetActive(false);
    }

    // The ladder scrolls to the milestone being played (or just passed, with the animation).
    auto* list = Find<ScrollList>(kRewardsScroll);
    if (list == nullptr) return;
    const int steps = static_cast<int>(event.Steps.size());
    const float height = list->viewport().height();
    float target = 0;
    int rowToAnimate = -1;
    if (_data->EventState) {
        const int index = _data->EventState->CurrentStepIndex(event, false);
        // With the animation the ladder rests one row lower: an index of 3 gives row 1, against
        // row 2 without it. Both are held at 0 for the first steps.
        const int row = _data->ShowRewardAnimation ? std::max(index - 2, 0) : std::max(index - 1, 0);
        target = ScrollTarget(steps, height, row);
        // Held between 0 and the last step. An event without steps gives min(0, -1) = -1, which
        // the check below rejects, so no row is looked up.
        rowToAnimate = std::min(std::max(_data->EventState->CurrentStepIndex(event, true) - 1, 0), steps - 1);
    }
    Engine::ScrollRect& scroll = list->scroll();
    if (_data->ShowRewardAnimation && rowToAnimate >= 0 && rowToAnimate < static_cast<int>(_rewardViews.size())) {
        // The animated case jumps straight to its position, so the row is already in view when its
        // fill starts.
        scroll.SetVerticalNormalizedPosition(target);
        EventRewardView* row = _rewardViews[static_cast<size_t>(rowToAnimate)].get();
        if (row == nullptr) return;
        // Puts the row back to its look before completion, since SetRewards may have drawn it as
        // completed. The mark is also scaled to zero because the sequence activates it before it
        // is due to appear.
        row->SetFillAmount(0, 0);
        row->HideCheckMark();
        row->SetHorizontalFill(0, 0);
        Ref<EventRewardView> animated(row);
        // Timeline from the start: the bar begins to fill at 0.1 s and takes 1.4 s; at 2.1 s the
        // row turns completed with an empty line; at 2.15 s the line grows for 0.2 s; at 2.67 s
        // ShowCheckmark is called and adds its own delay of 0.2 s. The intervals include the tween
        // lengths, so changing a duration means changing the interval after it.
        Engine::Tweens::CreateSequence(*this)
            .AppendInterval(0.1f)
            .AppendCallback([animated] {
                if (auto* view = animated.get()) view->SetFillAmount(1, 1.4f);
            })
            .AppendInterval(1.4f + 0.6f)
            .AppendCallback([animated] {
                if (auto* view = animated.get()) {
                    view->SetCompleted(true);
                    view->SetHorizontalFill(0, 0);
                }
            })
            .AppendInterval(0.05f)
            .AppendCallback([animated] {
                if (auto* view = animated.get()) view->SetHorizontalFill(1, 0.2f);
            })
            .AppendInterval(0.2f + 0.32f)
            .AppendCallback([animated] {
                if (auto* view = animated.get()) view->ShowCheckmark();
            });
        return;
    }
    // Without the animation the ladder starts at the top, at the last step, waits a second and
    // glides down to the target in 1.2 seconds. With no event state the target stays 0, the
    // bottom, where the first step is.
    scroll.SetVerticalNormalizedPosition(1);
    Engine::Tweens::CreateSequence(*this).AppendInterval(1.0f).Append(
        Engine::Tweens::Float(*this, 1.0f, target, 1.2f, [this](float y) {
            // The list is found again on each tick, so the tween does nothing if it is no longer
            // there.
            if (auto* ladder = Find<ScrollList>(kRewardsScroll)) ladder->scroll().SetVerticalNormalizedPosition(y);
        }));
}

// Turns a row, counted from 0 at the bottom, into a scroll position from 0 (bottom) to 1 (top).
// The lower edge of the view lands 10 units below row targetRow - 1, within the limits of the
// content.
float EventPopup::ScrollTarget(int steps, float height, int targetRow) {
    // Row heights plus gaps of 10 and 20 of padding at either end. These repeat the spacing and
    // padding given to the Ladder list in Register and must change with them.
    const float content = EventRewardView::kHeight * static_cast<float>(steps) + 10.0f * static_cast<float>(steps - 1) + 40.0f;
    // A ladder that fits needs no scrolling. Returning here also avoids a division by zero when
    // the heights are equal, and a clamp whose lower bound exceeds its upper one when the content
    // is shorter.
    if (content <= height) return 0;
    const float d = static_cast<float>(targetRow);
    // For example, with rows 100 high, 10 steps, a view of 500 and row 4: the content is 1130, the
    // centre 300 + 20 + 20 + 250 = 590, inside 250..880, and the result (590 - 250) / 630, about
    // 0.54. Row 0 falls below the lower bound and gives 0.
    const float centre = std::clamp((d - 1) * EventRewardView::kHeight + (d - 2) * 10 + 20 + height / 2, height / 2,
                                    content - height / 2);
    return (centre - height / 2) / (content - height);
}

// Refines the title set by Setup with the moment the event can start. A condition on the time
// since another event ended takes precedence; the %season% placeholder is handled only when there
// is none. Wherever neither gives an answer, the default title remains.
void EventPopup::SetStartCondition() {
    const Data::Event& event = *_data->Event;
    const Data::DataManager* content = _data->DataManager;
    if (content == nullptr || _data->StateManager == nullptr || !_data->StateManager->IsBound()) return;
    const Data::GameState& state = _data->StateManager->State();
    const Data::Condition* timed = nullptr;
    for (int id : event.ConditionsToStart) {
        // The cast passes over conditions of other classes as well as ids that give no condition.
        // If several timed conditions exist, the last one is used.
        const auto* plain = dynamic_cast<const Data::Condition*>(content->Condition(id));
        if (plain != nullptr && plain->Type == Data::ConditionType::EventEndedTimeBefore) timed = plain;
    }
    auto& title = Get<Label>(kStartConditionTitle);
    if (timed != nullptr) {
        if (!state.endedEventStates) return;
        for (const auto& ended : *state.endedEventStates) {
            if (ended.EventId != timed->ObjectId) continue;
            // The start is the other event's end plus CompareValue seconds. An end at 22:00 with
            // 7200 gives 00:00 the next day, so on the evening of the end the title says tomorrow.
            // The comparison uses calendar dates, not a span of 24 hours.
            const Data::DateTime start = ended.EndTime.AddSeconds(timed->CompareValue);
            const Data::DateTime today = Data::DateTime::Now().Date();
            if (start.Date() == today) {
                title.SetText(Tr("event_starts_today_at") + "\n" + ShortTime(start));
            } else if (start.Date() == today.AddDays(1)) {
                title.SetText(Tr("event_starts_tomorrow_at") + "\n" + ShortTime(start));
            } else {
                title.SetText(Tr("event_starts_at") + "\n" + MonthDay(start) + " " + ShortTime(start));
            }
            return;
        }
        return;
    }
    const std::string promo = Tr(event.PromoTitle);
    // Only a translated title that contains the placeholder needs a season; other titles keep the
    // text from Setup.
    if (event.PromoTitle.empty() || promo.find("%season%") == std::string::npos) return;
    for (int id : event.ConditionsToStart) {
        const auto* plain = dynamic_cast<const Data::Condition*>(content->Condition(id));
        if (plain == nullptr) continue;
        std::string season;
        if (plain->Type == Data::ConditionType::GeatherThan && plain->CompareObjectType == Data::CompareObjectType::Season) {
            // The condition asks for more than CompareValue, so the first season that meets it is
            // one higher: 4 prints 5.
            season = std::to_string(plain->CompareValue + 1);
        } else if (plain->Type == Data::ConditionType::EventEndedSeasonsBefore && state.endedEventStates) {
            for (const auto& ended : *state.endedEventStates) {
                // Counts on from the season in which the other event ended: an end in season 3
                // with a CompareValue of 2 prints 5. If that event has ended more than once, the
                // last entry in the list is used.
                if (ended.EventId == plain->ObjectId) season = std::to_string(ended.EndGameSeason + plain->CompareValue);
            }
        }
        if (season.empty()) continue;
        // Each condition starts again from the untouched title, so when several give a season the
        // last one is shown.
        std::string text = promo;
        // Replaces every placeholder, whose length is the 8 passed to replace. The search goes on
        // behind the inserted number, so inserted text is not scanned again.
        for (size_t at = text.find("%season%"); at != std::string::npos; at = text.find("%season%", at + season.size()))
            text.replace(at, 8, season);
        title.SetText(text);
    }
}

// Fills one row per step, making rows only where none exists yet. Row i in _rewardViews belongs to
// step i, which Setup relies on to find the row to animate.
void EventPopup::SetRewards() {
    const Data::Event& event = *_data->Event;
    auto* list = Find<ScrollList>(kRewardsScroll);
    if (list == nullptr || _data->DataManager == nullptr || _data->StateManager == nullptr) return;
    for (size_t i = 0; i < event.Steps.size(); ++i) {
        if (_rewardViews.size() < i + 1) {
            Engine::Node& made = node().scene().templates().Instantiate(EventRewardView::kTemplate, &list->content());
            _rewardViews.emplace_back(made.GetComponent<EventRewardView>());
        }
        EventRewardView* row = _rewardViews[i].get();
        // A row that is gone, or a template without the view, is passed over; its slot stays, so
        // the later indices still match their steps.
        if (row == nullptr) continue;
        const Data::EventStep& step = event.Steps[i];
        // The goal has to be exceeded: with a goal of 100, a balance of 100 leaves the step open
        // and 101 completes it. Without an event state no step is completed.
        const bool completed = _data->EventState && step.CurrencyGoal < _data->EventState->CurrencyFromStart;
        row->SetData(event, step, *_data->DataManager, *_data->StateManager, completed);
        // Each row is moved to the front in turn, so the last step ends up on top and the first at
        // the bottom. ScrollTarget counts rows from the bottom for this reason.
        row->node().SetAsFirstSibling();
    }
}

// Shows the place reached and the gifts of its league. The event is looked up by the id in the
// event state, with the record's event as the fallback. SetState calls this for ReceivingRewards,
// after setting the visibility it builds on.
void EventPopup::SetRatingRewards() {
    if (!_data || !_data->EventState || _data->DataManager == nullptr || _data->StateManager == nullptr) return;
    const Data::Event* event = _data->DataManager->Event(_data->EventState->EventId);
    if (event == nullptr) event = _data->Event;
    const int place =
        Managers::RatingAdapter(*event, *_data->EventState, *_data->StateManager).GetPlacesData().second.Place;
    Get<Label>(kPlaceText).SetKey("one_place", {std::to_string(place)});
    const Data::RatingLeague* league = nullptr;
    for (const auto& candidate : event->RatingLeagues) {
        // Both ends of a league's range count. The first match is taken, and a place outside the
        // ranges leaves no league, which ends in the no-gifts text.
        if (candidate.MinPlace <= place && place <= candidate.MaxPlace) {
            league = &candidate;
            break;
        }
    }
    Engine::Node& parent = GetNode(kRatingRewardsParent);
    // Cards are kept and reused, so they are hidden first; a league with fewer rewards than the
    // one before would otherwise still show the surplus cards.
    for (const auto& card : _ratingRewardWrapperViews) {
        if (Engine::Node* shown = card.get()) shown->SetActive(false);
    }
    if (league != nullptr && !league->Rewards.empty()) {
        GetNode(kNoGiftsText).SetActive(false);
        // A league without colours keeps those already on the popup; the gifts are shown either
        // way.
        if (const auto* colours = LeagueColors(league->League)) {
            if (auto* content = ContentView()) {
                if (auto* image = content->node().GetComponent<Engine::Image>()) image->color = colours->BacgroundColor;
            }
            Get<Engine::Image>(kYourPlaceBg).color = colours->HeaderBackgroundColor;
            Get<Label>(kYourPlaceText).textComponent().color = colours->HeaderTextColor;
        }
        for (size_t i = 0; i < league->Rewards.size(); ++i) {
            if (_ratingRewardWrapperViews.size() < i + 1) {
                Engine::Node& made = node().scene().templates().Instantiate(RatingRewardWrapperView::kTemplate, &parent);
                _ratingRewardWrapperViews.emplace_back(&made);
            }
            Engine::Node* card = _ratingRewardWrapperViews[i].get();
            if (card == nullptr) continue;
            card->SetActive(true);
            if (auto* wrapper = card->GetComponent<RatingRewardWrapperView>())
                wrapper->SetData(league->Rewards[i], *_data->DataManager);
        }
    } else {
        GetNode(kNoGiftsText).SetActive(true);
    }
    // The timer label serves as a heading here. FixedUpdate returns early in this state, so it
    // does not write a countdown over it.
    Get<Label>(kTimerText).SetKey("your_rewards_title");
    Get<Label>(kCurrentBalanceText)
        .SetText(Tr("you_get_in_event") + " " + Data::NumbersFormatter::Format(_data->EventState->CurrencyFromStart));
}

// Sets the visibility of the popup's parts from the state alone, so it can be called again at a
// change of state. It also records the state in _data, which OnOkClick and FixedUpdate read.
void EventPopup::SetState(EventPopupState state) {
    if (_data) _data->EventPopupState = state;
    using S = EventPopupState;
    GetNode(kTimerObject).SetActive(state != S::NotFulfilledConditions);
    GetNode(kOkButton).SetActive(state == S::FulfilledConditions || state == S::Started);
    GetNode(kStartConditionText).SetActive(state == S::NotFulfilledConditions);
    GetNode(kRatingRewardsParent).SetActive(state == S::ReceivingRewards);
    GetNode(kCurrentBalanceObj).SetActive(state == S::ReceivingRewards);
    GetNode(kYourPlaceObj).SetActive(state == S::Started || state == S::ReceivingRewards);
    GetNode(kCloudsBackground).SetActive(state != S::ReceivingRewards);
    GetNode(kTopReward).SetActive(state != S::ReceivingRewards);
    // Hidden in all states; Setup turns it on afterwards for a player who is in the event.
    GetNode(kContinueButton).SetActive(false);
    GetNode(kClaimRewardsButton).SetActive(state == S::ReceivingRewards);
    GetNode(kNoGiftsText).SetActive(false);
    // Must stay last: SetRatingRewards may show the no-gifts text, which the line before hides.
    if (state == S::ReceivingRewards) SetRatingRewards();
}

// Ok and Continue lead to the event, Claim to the reward processing; which of these applies
// follows from the state stored by SetState. Callbacks left unset are skipped.
void EventPopup::OnOkClick() {
    if (!_data) return;
    switch (_data->EventPopupState) {
        case EventPopupState::FulfilledConditions:
        case EventPopupState::Started:
            if (_data->SwitchToEvent) _data->SwitchToEvent();
            break;
        case EventPopupState::ReceivingRewards:
            if (_data->OnProcessRewards) _data->OnProcessRewards();
            break;
        case EventPopupState::NotFulfilledConditions: break;
    }
}

// Keeps the countdown current while the event is open or ready to enter. The other states use the
// timer label differently or hide it.
void EventPopup::FixedUpdate() {
    if (!_data || _data->Event == nullptr || !_data->EventState) return;
    const auto state = _data->EventPopupState;
    if (state != EventPopupState::FulfilledConditions && state != EventPopupState::Started) return;
    const int64_t left = Managers::TimedEvents::SecondsLeft(*_data->EventState, *_data->Event);
    // 3725 seconds give 1 hour and 2 minutes. Seconds are added only in the last hour, so 125
    // seconds give 0 hours, 2 minutes and 5 seconds.
    std::string text = Managers::TimedEvents::StringFormat(left / 3600, Tr("hours_short"), true) + " " +
                       Managers::TimedEvents::StringFormat(left / 60 % 60, Tr("minutes_short"), true);
    if (left < 3600) text += " " + Managers::TimedEvents::StringFormat(left % 60, Tr("seconds_short"), true);
    Get<Label>(kTimerText).SetText(Tr("ends_in") + " " + text);
    Get<Label>(kCurrentBalanceText)
        .SetText(Tr("you_get_in_event") + " " + Data::NumbersFormatter::Format(_data->EventState->CurrencyFromStart));
}

void EventPopup::Register(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    catalogue.Register(templates, PopupType::Event, kTemplate, [](Engine::Node& root) {
        Box panel = PopupFrame(root, {980, 1700});
        Box header = panel.AddChild("Header").Top(150);
        header.Image(Theme::kPanelHeader);
        header.AddChild("Title").Fill({40, 0, 140, 0}).Label("", Theme::kTitle).textComponent().color = Theme::kTextLight;
        panel.AddChild("Close").At(Anchor::TopRight, {110, 110}, {20, 20}).Button("close_sign", ButtonStyle::Secondary);
        panel.AddChild("Clouds").Top(300, 150).Image(Theme::kAccent);
        Box top = panel.AddChild("TopReward").Top(260, 170, 40);
        top.AddChild("Icon").At(Anchor::Left, {200, 200}, {20, 0}).Image();
        top.AddChild("Title").Fill({240, 130, 20, 20}).Label("", Theme::kTitle);
        top.AddChild("Subtitle").Fill({240, 20, 20, 130}).Label("");
        panel.AddChild("StartConditionTitle").Top(90, 460, 40).Label("", Theme::kBody);
        panel.AddChild("StartConditionText").Top(80, 550, 40).Label("event_start_condition", Theme::kCaption);
        // Takes the same place as the start condition text above. SetState shows one or the other,
        // depending on whether the start conditions are fulfilled.
        Box timer = panel.AddChild("Timer").Top(80, 550, 40);
        timer.AddChild("Text").Fill().Label("", Theme::kBody);
        Box place = panel.AddChild("YourPlace").Top(100, 640, 40);
        place.Panel(Theme::kAccent);
        place.AddChild("Title").Fill({30, 0, 400, 0}).Label("your_place_title", Theme::kBody);
        place.AddChild("Place").Fill({500, 0, 30, 0}).Label("", Theme::kTitle);
        Box balance = panel.AddChild("Balance").Top(80, 750, 40);
        balance.AddChild("Text").Fill().Label("", Theme::kBody);
        // ScrollTarget repeats the gap of 10 and the padding of 20 in its own arithmetic; a change
        // here without one there would make the ladder stop at the wrong row.
        panel.AddChild("Ladder").Fill({60, 220, 60, 860}).ScrollList(ScrollList::Axis::Vertical, 10, {20, 20, 20, 20});
        Box ratingRewards = panel.AddChild("RatingRewards").Fill({60, 260, 60, 860});
        auto& layout = ratingRewards.Add<Engine::HorizontalLayoutGroup>();
        layout.spacing = 20;
        layout.childAlignment = Engine::TextAnchor::MiddleCenter;
        // The layout neither sizes nor stretches its children, so gift cards keep the size of
        // their template and are only spaced and centred.
        layout.childControlWidth = layout.childControlHeight = false;
        layout.childForceExpandWidth = layout.childForceExpandHeight = false;
        panel.AddChild("NoGifts").Fill({60, 260, 60, 860}).Label("no_gifts_title");
        // Ok, Continue and Claim share one position at the bottom, with SetState and Setup
        // choosing what is visible.
        panel.AddChild("Ok").At(Anchor::Bottom, {460, Theme::kButtonHeight}, {0, 50}).Button("event_go");
        panel.AddChild("Continue").At(Anchor::Bottom, {460, Theme::kButtonHeight}, {0, 50}).Button("event_continue");
        panel.AddChild("Claim").At(Anchor::Bottom, {460, Theme::kButtonHeight}, {0, 50}).Button("event_claim");
        root.AddComponent<EventPopup>();
    });
}

// --- event button ---

void SwitchToEventButton::Setup(const Engine::Sprite* iconSprite, const std::string& titleText,
                                std::function<void()> onClick) {
    // The normal look. The icon and title are switched on explicitly because SetAnnounce and
    // SetEventEnded hide parts of it, and the other two titles are switched off. Without a sprite
    // of its own the button falls back to defaultIcon. The badge is left to SetBadgeText.
    GetNode(kIcon).SetActive(true);
    Get<Engine::Image>(kIcon).sprite = iconSprite != nullptr ? iconSprite : defaultIcon;
    GetNode(kTitle).SetActive(true);
    Get<Label>(kTitle).SetText(titleText);
    GetNode(kEventEndedTitle).SetActive(false);
    GetNode(kAnnounceTitle).SetActive(false);
    Get<SceneButton>("").SetOnClick(std::move(onClick));
}

// Replaces the icon and title with one line of text. The click handler and the badge stay as they
// were, so an announcement can still carry a badge.
void SwitchToEventButton::SetAnnounce(const std::string& text) {
    GetNode(kIcon).SetActive(false);
    GetNode(kTitle).SetActive(false);
    GetNode(kAnnounceTitle).SetActive(true);
    Get<Label>(kAnnounceTitle).SetText(text);
}

// Empty text hides the badge. The ended title is hidden in either case because it stretches over
// the area where the badge sits.
void SwitchToEventButton::SetBadgeText(const std::string& text) {
    GetNode(kEventEndedTitle).SetActive(false);
    GetNode(kBadge).SetActive(!text.empty());
    if (!text.empty()) Get<Label>(kBadgeTitle).SetText(text);
}

// Hides the badge for the same reason: the ended title needs its space. The click handler is
// replaced, so a click now runs the action for the ended event until Setup gives another.
void SwitchToEventButton::SetEventEnded(std::function<void()> onClick) {
    Get<Engine::Image>(kIcon).sprite = eventEndedIcon;
    GetNode(kBadge).SetActive(false);
    GetNode(kTitle).SetActive(false);
    GetNode(kEventEndedTitle).SetActive(true);
    Get<SceneButton>("").SetOnClick(std::move(onClick));
}

void SwitchToEventButton::Register(Engine::TemplateRegistry& templates) {
    // A low pill that fits the strip under the main screen's top bar: icon and title on the left, the badge
    // with the time left on the right, all inside the button.
    templates.Register(kTemplate, [](Engine::Node& root) {
        constexpr TextStyle kPillText{34, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter};
        Box button(root);
        button.rect().sizeDelta = {kWidth, kHeight};
        button.Button("", ButtonStyle::Secondary);
        button.AddChild("Icon").At(Anchor::Left, {60, 60}, {8, 0}).Image(Theme::kAccent);
        button.AddChild("Title").At(Anchor::Left, {170, 60}, {76, 0}).Text("", kPillText);
        button.AddChild("EndedTitle").Fill({76, 8, 12, 8}).Label("event_ended", kPillText).node().SetActive(false);
        // The right margin of 196 keeps the text clear of the badge, which takes 180 plus an inset
        // of 10 from the right edge.
        button.AddChild("AnnounceTitle").Fill({12, 8, 196, 8}).Text("", kPillText).node().SetActive(false);
        Box badge = button.AddChild("Badge").At(Anchor::Right, {180, 56}, {10, 0});
        badge.Panel(Theme::kDanger);
        badge.AddChild("Text").Fill(4).Text("", TextStyle{28, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});
        // Starts hidden, like the ended and announce titles, until SetBadgeText is given some
        // text.
        badge.node().SetActive(false);
        root.AddComponent<SwitchToEventButton>();
    });
}

// --- leave-event content ---

void SetupCloseEventPopup(BasePopupView& popup, const Data::Event& event) {
    // Adapts a popup that is already built to the event: the content takes the accent colour and
    // the message the event's own exit text. A popup without a content view or message label is
    // left as it is, and an event without an exit text keeps the message already there.
    if (Engine::RectTransform* content = popup.ContentView()) Recolor(&content->node(), event.AccentColor);
    if (!event.ExitFromEventTitle.empty()) {
        if (auto* message = popup.Find<Label>("Content/Message")) message->SetKey(event.ExitFromEventTitle);
    }
}

}  // namespace UI
