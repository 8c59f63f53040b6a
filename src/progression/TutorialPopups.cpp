/** @file TutorialPopups.cpp The tutorial's highlight, message and quest-list popups and their templates. */
#include "progression/TutorialPopups.h"

#include <exception>

#include "model/content/BaseGirl.h"
#include "platform/core/Log.h"
#include "platform/scene/Button.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Tweens.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {

constexpr std::string_view kGirlName = "Name";
constexpr std::string_view kBubbleText = "Text";

// A button under an inactive parent counts as unusable even when the button itself still reports
// interactable.
bool Usable(const Engine::Node& node, bool interactable) {
    return node.activeInHierarchy() && interactable;
}

// The target's own canvas lifts it above the dim only when it overrides the sorting.
bool Lifted(const Engine::Node& node) {
    // A target without a canvas component counts as not lifted, so a tap on the dim may end its
    // step.
    const Engine::Canvas* canvas = node.GetComponent<Engine::Canvas>();
    return canvas != nullptr && canvas->overrideSorting;
}

}  // namespace

// --- highlight ---

void TutorialHighlighterPopup::Awake() {
    BasePopupView::Awake();
    // Bound once here rather than in Setup: the handler reads the members at tap time, so it
    // serves whichever target was set up last.
    if (auto* dim = Find<SceneButton>(kDimm)) dim->SetOnClick([this] { OnDimmClick(); });
    // Kept as a reference because Setup moves the hand under the target, where a search below this
    // popup would no longer find it.
    _hand = FindNode(kHand);
}

void TutorialHighlighterPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<TutorialHighlighterPopupInitialisingData>(data);
    // With a record of another type only the base setup has run; the previous target, callback and
    // listener stay in force.
    if (record == nullptr) return;
    // Dropped before the target is tested. Otherwise a setup whose target is gone would return
    // early and leave the previous button running the new callback.
    Unlisten();
    _onClick = record->OnClick;
    _target = record->Target;
    Engine::Node* target = _target.get();
    // With no target there is nothing to listen to and the hand stays where it was. The step can
    // still end, because OnDimmClick treats a missing target as a reason to finish.
    if (target == nullptr) return;
    // The listener goes with the popup: a later use of the same button ends no other step.
    // A copy runs: the step's end dismisses this popup, which frees its own callback.
    auto onClick = [this] {
        if (auto callback = _onClick) callback();
    };
    // At most one of the two button kinds is listened to, the engine's first, so a node carrying
    // both does not run the callback twice for one tap.
    if (auto* engineButton = target->GetComponent<Engine::Button>()) {
        _listener = engineButton->onClick.AddListener(onClick);
    } else if (auto* sceneButton = target->GetComponent<SceneButton>()) {
        _listener = sceneButton->onClick.AddListener(onClick);
    }
    if (Engine::Node* pointer = _hand.get()) {
        // As a child of the target the hand follows it when it moves or scrolls. It also leaves
        // this popup's subtree, which OnDestroy has to account for.
        pointer->SetParent(target, false);
        pointer->transform().SetLocalPosition({0, 0});
        // First placement, at the target's lower half: a target 200 units high gives {70, -100}.
        // Update then sets the local position to kHandOffset.
        pointer->transform().anchoredPosition = {kHandOffset.x, -target->transform().height() / 2};
    }
}

void TutorialHighlighterPopup::Update() {
    // Written again on every update, so a position given to the hand elsewhere does not last. The
    // reference is tested because the hand can be destroyed together with the target it sits
    // under.
    if (Engine::Node* pointer = _hand.get()) pointer->transform().SetLocalPosition(kHandOffset);
}

void TutorialHighlighterPopup::Unlisten() {
    _listener.Reset();
}

void TutorialHighlighterPopup::OnDestroy() {
    Unlisten();
    // A hand moved under the target is outside this popup's subtree and would stay on the button
    // after the popup is gone. One still inside the subtree is left to go with the popup's node.
    if (Engine::Node* pointer = _hand.get(); pointer != nullptr && !pointer->IsChildOf(node())) pointer->Destroy();
    BasePopupView::OnDestroy();
}

void TutorialHighlighterPopup::OnDimmClick() {
    try {
        Engine::Node* target = _target.get();
        // A vanished target can never be tapped, so the dim must end the step or the player would
        // be stuck.
        bool endStep = target == nullptr;
        if (!endStep) {
            const auto* engineButton = target->GetComponent<Engine::Button>();
            const auto* sceneButton = target->GetComponent<SceneButton>();
            const bool engineUsable = engineButton != nullptr && Usable(*target, engineButton->IsInteractable());
            const bool sceneUsable = sceneButton != nullptr && Usable(*target, sceneButton->interactable());
            const Engine::Node* pointer = _hand.get();
            // The tap also ends the step when the hand is gone or hidden, since nothing then shows
            // the player where to tap. For example, a usable button with a visible hand but no
            // sorting override still ends it, as the button lies under the dim.
            endStep = (!engineUsable && !sceneUsable) || pointer == nullptr || !pointer->activeInHierarchy() ||
                      !Lifted(*target);
        }
        // While the player can use the lifted button, the dim only waits for it.
        if (auto callback = _onClick; endStep && callback) callback();
    } catch (const std::exception& error) {
        // A standard exception thrown by the step's callback stops here and is logged, so it does
        // not reach the code that delivers the click.
        Engine::Log::Warning(std::string("Tutorial highlight: ") + error.what());
    }
}

// --- message ---

void TutorialMessageView::Awake() {
    BasePopupView::Awake();
    // One listener for the popup's life: set up again, it calls the current message's action.
    if (auto* button = Find<SceneButton>(kContinueButton)) {
        _continueListener = button->onClick.AddListener([this] {
            // The copy keeps the action alive while it runs, as the action may lead to another
            // Setup that overwrites _data.
            if (auto callback = _data.OnClick) callback();
        });
    }
}

void TutorialMessageView::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<TutorialMessagePopupInitialisingData>(data);
    if (record == nullptr) return;
    _data = *record;
    // Side and name are fixed by the first setup. Later ones replace only the text and the action,
    // so they must be for the same girl.
    if (!_shown) {
        // A message without a girl goes left like the default girl's; any other id goes right.
        _left = _data.Girl == nullptr || _data.Girl->id == kDefaultGirlId;
        // The template builds both sides, so each node is switched explicitly and one girl and one
        // bubble remain active.
        GetNode(kGirlPositionLeft).SetActive(_left);
        GetNode(kGirlPositionRight).SetActive(!_left);
        GetNode(kMessageContainerLeft).SetActive(_left);
        GetNode(kMessageContainerRight).SetActive(!_left);
        Engine::Node& girl = GetNode(_left ? kGirlPositionLeft : kGirlPositionRight);
        if (auto* name = girl.FindChild(kGirlName)) {
            if (auto* label = name->GetComponent<Label>()) label->SetKey(_data.Girl ? _data.Girl->name : std::string());
        }
        _shown = true;
    }
    // Outside the first-setup block, so each further message reaches the bubble chosen then.
    Engine::Node& bubble = GetNode(_left ? kMessageContainerLeft : kMessageContainerRight);
    if (auto* text = bubble.FindChild(kBubbleText)) {
        if (auto* label = text->GetComponent<Label>()) label->SetKey(_data.Message);
    }
}

// Reads the label on screen instead of the stored key; a missing node or label gives an empty
// string.
std::string TutorialMessageView::shownText() const {
    const Engine::Node& bubble = GetNode(_left ? kMessageContainerLeft : kMessageContainerRight);
    const Engine::Node* text = bubble.FindChild(kBubbleText);
    const Label* label = text ? text->GetComponent<Label>() : nullptr;
    return label ? label->text() : std::string();
}

void TutorialMessageView::Hide(std::function<void()> completionCallback) {
    // Stops taps on the whole popup, the continue button included, so the message's action cannot
    // run again during the slide.
    if (auto* group = &node().GetOrAddComponent<Engine::CanvasGroup>()) group->blocksRaycasts = false;
    if (auto* dim = Dimm()) dim->node().SetActive(false);
    GetNode(_left ? kMessageContainerLeft : kMessageContainerRight).SetActive(false);
    Engine::Node& girl = GetNode(_left ? kGirlPositionLeft : kGirlPositionRight);
    // Only x changes: the girl keeps her height and slides to kHideX from either side.
    const Engine::Vector2 from = girl.transform().localPosition();
    Ref<TutorialMessageView> self(this);
    // The move lives on the girl's transform: it dies with the popup, and so does the callback.
    Engine::Tweens::LocalMove(girl.transform(), {kHideX, from.y}, _hideDuration).OnComplete([self, completionCallback] {
        // The reference is empty once the popup is gone, and the callback is then skipped.
        if (self && completionCallback) completionCallback();
    });
}

// --- quest list overlay ---

void TutorialQuestHighlighterPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<TutorialQuestHighlighterPopupInitialisingData>(data);
    if (record == nullptr) return;
    // The handler owns a copy of the action, because the record belongs to the caller and may not
    // outlive this call.
    Get<SceneButton>(kButton).SetOnClick([onClick = record->OnClick] {
        if (auto callback = onClick) callback();
    });
}

// --- templates ---

void RegisterTutorialPopups(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    using namespace TutorialPopupPaths;
    // The child names used in these templates are the ones the views look up, so a rename has to
    // be made in both places.
    catalogue.Register(templates, PopupType::TutorialHighlight, kHighlight, [](Engine::Node& root) {
        Box frame(root);
        frame.Fill();
        Box dim = frame.AddChild(std::string(BasePopupView::kDimm));
        dim.Dim();
        dim.Add<SceneButton>().isAnimate = false;
        Box hand = frame.AddChild(std::string(TutorialHighlighterPopup::kHand)).Center({120, 120});
        hand.Image(Theme::kAccent);
        // The hand overlaps the button it points at; if it took raycasts it would swallow taps
        // meant for that button.
        hand.node().GetOrAddComponent<Engine::Image>().raycastTarget = false;
        root.AddComponent<TutorialHighlighterPopup>();
    });
    catalogue.Register(templates, PopupType::TutorialMessage, kMessage, [](Engine::Node& root) {
        Box frame(root);
        frame.Fill();
        frame.AddChild(std::string(BasePopupView::kDimm)).Dim();
        Box content = frame.AddChild(std::string(BasePopupView::kContentView));
        content.Fill();
        // These literal names must match the last part of the kGirlPosition and kMessageContainer
        // paths, with the content view as their parent.
        auto girl = [&](const char* name, Anchor anchor) {
            Box place = content.AddChild(name).At(anchor, {460, 760}, {40, 420});
            place.Image(Theme::kAccent);
            place.AddChild(std::string(kGirlName)).Bottom(80, 20, 20).Label("", Theme::kTitle);
        };
        girl("GirlLeft", Anchor::BottomLeft);
        girl("GirlRight", Anchor::BottomRight);
        // Both bubbles have the same size and place, which works because Setup leaves only one
        // active.
        auto bubble = [&](const char* name) {
            Box box = content.AddChild(name).At(Anchor::Bottom, {980, 360}, {0, 1200});
            box.Panel();
            box.AddChild(std::string(kBubbleText)).Fill(40).Label("");
        };
        bubble("MessageLeft");
        bubble("MessageRight");
        content.AddChild("Continue").At(Anchor::Bottom, {480, Theme::kButtonHeight}, {0, 200}).Button("tutorial_continue");
        root.AddComponent<TutorialMessageView>();
    });
    catalogue.Register(templates, PopupType::TutorialQuestsHighlight, kQuestsHighlight, [](Engine::Node& root) {
        Box frame(root);
        frame.Fill();
        frame.AddChild(std::string(BasePopupView::kDimm)).Dim();
        Box button = frame.AddChild(std::string(TutorialQuestHighlighterPopup::kButton));
        button.Fill();
        // Invisible, but the image gives the full-screen button a surface that taps can hit.
        button.Image(Engine::Color(0, 0, 0, 0));
        button.Add<SceneButton>().isAnimate = false;
        root.AddComponent<TutorialQuestHighlighterPopup>();
    });
}

}  // namespace UI
