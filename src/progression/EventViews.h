/** @file EventViews.h The event popup with its milestone ladder, the main screen's event button and the
 * leave-event content. */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/content/Event.h"
#include "model/state/EventState.h"
#include "platform/scene/Templates.h"
#include "progression/TimedEvents.h"
#include "ui/kit/Ref.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PrefabsManager.h"

namespace Data {
class DataManager;
}
namespace Managers {
class StateManager;
}

namespace UI {

using Managers::EventPopupState;

/** The event popup's input. The event is a content record (the content store outlives popups); the event
 * state is a copy made when the popup opened (none before the event has started). */
class EventPopupInitialisingData : public BasePopupInitialisingData {
public:
    EventPopupInitialisingData(std::function<void()> onClose, std::function<void()> onProcessRewards,
                               std::function<void()> switchToEvent, const Data::DataManager* dataManager,
                               std::optional<Data::EventState> eventState, const Data::Event* event,
                               EventPopupState eventPopupState, Managers::StateManager* stateManager,
                               bool showRewardAnimation)
        : OnClose(std::move(onClose)),
          OnProcessRewards(std::move(onProcessRewards)),
          SwitchToEvent(std::move(switchToEvent)),
          DataManager(dataManager),
          StateManager(stateManager),
          EventState(std::move(eventState)),
          Event(event),
          EventPopupState(eventPopupState),
          ShowRewardAnimation(showRewardAnimation) {}
    std::function<void()> OnClose;
    std::function<void()> OnProcessRewards;  // the claim
    std::function<void()> SwitchToEvent;
    const Data::DataManager* DataManager = nullptr;
    Managers::StateManager* StateManager = nullptr;
    std::optional<Data::EventState> EventState;
    const Data::Event* Event = nullptr;
    UI::EventPopupState EventPopupState = UI::EventPopupState::NotFulfilledConditions;
    bool ShowRewardAnimation = false;
};

/** One milestone row of the ladder: the goal, the first reward's mini card, the fill and check mark. */
class EventRewardView final : public IObjectsPull {
public:
    static constexpr std::string_view kMoneyObj = "Money";
    static constexpr std::string_view kMoneyText = "Money/Text";
    static constexpr std::string_view kCurrencyImage = "Money/Currency";
    static constexpr std::string_view kFillObj = "Fill";
    static constexpr std::string_view kGreenFill = "Fill/Green";
    static constexpr std::string_view kCheckMark = "CheckMark";
    static constexpr std::string_view kHorizontalGreenLine = "Line";
    static constexpr std::string_view kFillCircle = "Circle";
    static constexpr std::string_view kRewardsPosition = "Reward";
    static constexpr std::string_view kNewGirlIndicator = "NewGirl";
    static constexpr const char* kTemplate = "Events/EventRewardRow";
    static constexpr float kHeight = 181;

    void SetData(const Data::Event& event, const Data::EventStep& eventStep, const Data::DataManager& dataManager,
                 Managers::StateManager& stateManager, bool isCompleted);
    void SetRewards(const std::vector<Data::Reward>& rewards);
    void SetCompleted(bool completed);
    void SetFillAmount(float fillAmount, float duration);
    void HideCheckMark();
    void ShowCheckmark();
    void SetHorizontalFill(float fillAmount, float duration);
    /** The mini card shown, or nullptr. */
    Engine::Node* cachedRewardObj() const { return _cached.get(); }

    static void Register(Engine::TemplateRegistry& templates);

private:
    const Data::DataManager* _dataManager = nullptr;  // content; outlives the popup
    Managers::StateManager* _stateManager = nullptr;
    Ref<Engine::Node> _cached;
};

/**
 * The one screen of a timed event: its announcement and start condition, the ladder of milestones (last on
 * top), the time left and the currency earned, and, once over, the player's place with its league reward and
 * the claim. It only shows and forwards: the buttons answer through the record's callbacks.
 */
class EventPopup final : public BasePopupView {
public:
    static constexpr std::string_view kCloseButton = "Content/Close";
    static constexpr std::string_view kOkButton = "Content/Ok";
    static constexpr std::string_view kContinueButton = "Content/Continue";
    static constexpr std::string_view kClaimRewardsButton = "Content/Claim";
    static constexpr std::string_view kTitleText = "Content/Header/Title";
    static constexpr std::string_view kStartConditionTitle = "Content/StartConditionTitle";
    static constexpr std::string_view kStartConditionText = "Content/StartConditionText";
    static constexpr std::string_view kTimerObject = "Content/Timer";
    static constexpr std::string_view kTimerText = "Content/Timer/Text";
    static constexpr std::string_view kCurrentBalanceObj = "Content/Balance";
    static constexpr std::string_view kCurrentBalanceText = "Content/Balance/Text";
    static constexpr std::string_view kYourPlaceObj = "Content/YourPlace";
    static constexpr std::string_view kYourPlaceBg = "Content/YourPlace";
    static constexpr std::string_view kPlaceText = "Content/YourPlace/Place";
    static constexpr std::string_view kYourPlaceText = "Content/YourPlace/Title";
    static constexpr std::string_view kNoGiftsText = "Content/NoGifts";
    static constexpr std::string_view kRatingRewardsParent = "Content/RatingRewards";
    static constexpr std::string_view kCloudsBackground = "Content/Clouds";
    static constexpr std::string_view kTopReward = "Content/TopReward";
    static constexpr std::string_view kGrandPrixIcon = "Content/TopReward/Icon";
    static constexpr std::string_view kGrandPrixTitle = "Content/TopReward/Title";
    static constexpr std::string_view kPromoRewardTitle = "Content/TopReward/Subtitle";
    static constexpr std::string_view kRewardsScroll = "Content/Ladder";
    static constexpr std::string_view kHeader = "Content/Header";
    static constexpr const char* kTemplate = "Popups/Event";

    void Setup(const BasePopupInitialisingData& data) override;
    /** Ok, continue and claim: switch in the two running states, claim once over. */
    void OnOkClick();
    EventPopupState State() const { return _data ? _data->EventPopupState : EventPopupState::NotFulfilledConditions; }
    void SetState(EventPopupState state);
    void SetRewards();
    void SetRatingRewards();
    /** Normalised scroll target of the ladder (0 at the bottom), for `steps` rows in a view `height` high. */
    static float ScrollTarget(int steps, float height, int targetRow);
    /** The ladder's rows in creation order (the first milestone first). */
    std::vector<EventRewardView*> rewardViews() const;

    static void Register(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

protected:
    void FixedUpdate() override;

private:
    void SetStartCondition();
    std::optional<EventPopupInitialisingData> _data;
    std::vector<Ref<EventRewardView>> _rewardViews;
    std::vector<Ref<Engine::Node>> _ratingRewardWrapperViews;
};

/**
 * The main screen's event button: the event's icon and "EVENT" (or "MAIN" in event mode), an announce text,
 * a badge with the time left or the promotion, and an ended look.
 */
class SwitchToEventButton final : public View {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kBadge = "Badge";
    static constexpr std::string_view kBadgeTitle = "Badge/Text";
    static constexpr std::string_view kEventEndedTitle = "EndedTitle";
    static constexpr std::string_view kAnnounceTitle = "AnnounceTitle";
    static constexpr const char* kTemplate = "Events/SwitchToEventButton";
    static constexpr float kWidth = 440;  // design units
    static constexpr float kHeight = 76;

    const Engine::Sprite* defaultIcon = nullptr;
    const Engine::Sprite* eventEndedIcon = nullptr;

    void Setup(const Engine::Sprite* iconSprite, const std::string& titleText, std::function<void()> onClick);
    void SetAnnounce(const std::string& text);
    void SetBadgeText(const std::string& text);
    void SetEventEnded(std::function<void()> onClick);

    static void Register(Engine::TemplateRegistry& templates);
};

/** Fills the leave-event question's content from `event`: accent colour, picture and title. */
void SetupCloseEventPopup(BasePopupView& popup, const Data::Event& event);

}  // namespace UI
