/** @file TutorialPopups.h The tutorial's popups: the highlight over one button, the girl's message and the
 * quest-list overlay, with their input records and view templates. */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Templates.h"
#include "ui/kit/Ref.h"
#include "ui/popups/BasePopupView.h"
#include "ui/popups/PrefabsManager.h"

namespace Data {
struct BaseGirl;
}

namespace UI {

/** The highlight popup's input: the target and what ends the step. */
class TutorialHighlighterPopupInitialisingData : public BasePopupInitialisingData {
public:
    TutorialHighlighterPopupInitialisingData(Engine::Node* target, std::function<void()> onClick)
        : Target(target), OnClick(std::move(onClick)) {}
    Ref<Engine::Node> Target;
    std::function<void()> OnClick;
};

/** The tutorial message popup's input (also built by the offers): who speaks, the text key, the continue
 * action. */
class TutorialMessagePopupInitialisingData : public BasePopupInitialisingData {
public:
    TutorialMessagePopupInitialisingData() = default;
    TutorialMessagePopupInitialisingData(const Data::BaseGirl* girl, std::string message, std::function<void()> onClick)
        : Girl(girl), Message(std::move(message)), OnClick(std::move(onClick)) {}
    const Data::BaseGirl* Girl = nullptr;  // content record (the content store outlives popups); none: no girl
    std::string Message;                   // text key
    std::function<void()> OnClick;
};

/** The quest-list overlay's input: what its full-screen tap does. */
class TutorialQuestHighlighterPopupInitialisingData : public BasePopupInitialisingData {
public:
    explicit TutorialQuestHighlighterPopupInitialisingData(std::function<void()> onClick)
        : OnClick(std::move(onClick)) {}
    std::function<void()> OnClick;
};

/**
 * A dim over the screen with a pointing hand on one button, which the tutorial lifted above the dim. Using
 * the button ends the step; a tap on the dim ends it only when the button cannot be used or is not lifted.
 * The hand lives under the target and goes with the popup.
 */
class TutorialHighlighterPopup final : public BasePopupView {
public:
    static constexpr std::string_view kHand = "Hand";
    static constexpr Engine::Vector2 kHandOffset{70, -50};  // design units from the target's pivot

    std::string title;  // "<step> - <action>", for debugging

    TutorialHighlighterPopup() {
        isTutorial = true;
        // The target may sit in a popup below: hiding that popup would hide the very button pointed at.
        hidesOtherPopups = false;
    }
    void Setup(const BasePopupInitialisingData& data) override;
    /** The dim was tapped. */
    void OnDimmClick();
    /** The hand, under the target once set up; nullptr when gone. */
    Engine::Node* hand() const { return _hand.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unlisten();

    Ref<Engine::Node> _target;
    Ref<Engine::Node> _hand;
    std::function<void()> _onClick;
    Engine::Subscription _listener;  // on the target's button, dropped with the popup
};

/**
 * A girl on one side (the default tutorial girl on the left, every other on the right) and her message in a
 * bubble, with a continue button. Set up again for the next message of the same girl it only changes the
 * text. It slides the girl out before the tutorial dismisses it.
 */
class TutorialMessageView final : public BasePopupView {
public:
    static constexpr std::string_view kGirlPositionLeft = "Content/GirlLeft";
    static constexpr std::string_view kGirlPositionRight = "Content/GirlRight";
    static constexpr std::string_view kMessageContainerLeft = "Content/MessageLeft";
    static constexpr std::string_view kMessageContainerRight = "Content/MessageRight";
    static constexpr std::string_view kContinueButton = "Content/Continue";
    static constexpr int kDefaultGirlId = 729481471;
    static constexpr float kHideX = -750;  // design units

    float _hideDuration = 0.3f;  // seconds

    TutorialMessageView() {
        isTutorial = true;
        hidesWhenOtherPopupPushed = true;
        hidesOtherPopups = true;
    }
    void Setup(const BasePopupInitialisingData& data) override;
    /** Hides the dim and the bubble, slides the girl out, then runs `completionCallback` (while the popup
     * lives). The popup takes no input meanwhile. */
    void Hide(std::function<void()> completionCallback);

    /** The side shown: the left for the default girl. */
    bool onLeft() const { return _left; }
    /** The text the bubble shows. */
    std::string shownText() const;

protected:
    void Awake() override;

private:
    TutorialMessagePopupInitialisingData _data;
    Engine::Subscription _continueListener;
    bool _shown = false;
    bool _left = false;
};

/** An overlay over everything but the lifted quest list; a tap anywhere runs the record's action. */
class TutorialQuestHighlighterPopup final : public BasePopupView {
public:
    static constexpr std::string_view kButton = "Button";

    TutorialQuestHighlighterPopup() {
        isTutorial = true;
        hidesWhenOtherPopupPushed = true;
        hidesOtherPopups = true;
    }
    void Setup(const BasePopupInitialisingData& data) override;
};

/** Template paths. */
namespace TutorialPopupPaths {
inline constexpr const char* kHighlight = "Popups/TutorialHighlight";
inline constexpr const char* kMessage = "Popups/TutorialMessage";
inline constexpr const char* kQuestsHighlight = "Popups/TutorialQuestsHighlight";
}  // namespace TutorialPopupPaths

/** Registers the three templates and binds TutorialHighlight, TutorialMessage and TutorialQuestsHighlight. */
void RegisterTutorialPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
