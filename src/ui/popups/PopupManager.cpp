// The popup stack: presenting, ordering, hiding and re-showing, the jump and fade motions, closing.
#include "ui/popups/PopupManager.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Tweens.h"
#include "ui/sound/SoundsManager.h"

namespace UI {

// Keeps the open popups as references in stack order, top last; a destroyed popup reads as null
// and is skipped or pruned. PresentPopup builds a popup from its template, orders its canvas,
// hides popups below, sets it up and only then pushes it. DismissTop and DismissSpecific take a
// popup off the stack before closing it, then may bring the one below back through Appear. Appear
// and Disappear share the popup's single motion, so each kills the previous one first.
Engine::Node& PopupManager::PresentFrom() const {
    Engine::Node* parent = _presentFrom.get();
    return parent != nullptr ? *parent : node();
}

std::vector<BasePopupView*> PopupManager::popups() const {
    std::vector<BasePopupView*> result;
    for (const auto& ref : _popups) {
        if (BasePopupView* popup = ref.get()) result.push_back(popup);
    }
    return result;
}

BasePopupView* PopupManager::Top() const {
    for (auto it = _popups.rbegin(); it != _popups.rend(); ++it) {
        if (BasePopupView* popup = it->get()) return popup;
    }
    return nullptr;
}

// Runs before the stack is counted or searched, so that dead entries don't raise the next sorting
// order or make an empty stack look occupied.
void PopupManager::Prune() {
    std::erase_if(_popups, [](const Ref<BasePopupView>& ref) { return ref.get() == nullptr; });
}

BasePopupView* PopupManager::LastNonTutorial() const {
    for (auto it = _popups.rbegin(); it != _popups.rend(); ++it) {
        BasePopupView* popup = it->get();
        if (popup != nullptr && !popup->isTutorial) return popup;
    }
    return nullptr;
}

// The popup isn't on the stack yet, so the count covers only those already open: with two open it
// gets 2 + 12 = 14, on an empty stack 12. Fixed kinds override that, and an order given by the
// caller overrides both.
int PopupManager::SortingOrderFor(PopupType type, const BasePopupView& popup,
                                  std::optional<int> explicitOrder) const {
    int order = popup.hidesWhenOtherPopupPushed ? int(_popups.size()) + kStackedBase : kUnstacked;
    if (type == PopupType::TutorialHighlight || type == PopupType::TutorialQuestsHighlight) {
        order = kTutorialHighlightOrder;
    }
    if (type == PopupType::OpenSafe) order = kOpenSafeOrder;
    if (type == PopupType::TutorialMessage) order = kTutorialMessageOrder;
    return explicitOrder.value_or(order);
}

void PopupManager::PlayFX(const char* name, bool cache) const {
    if (soundsManager != nullptr) soundsManager->PlayFX(name, false, cache);
}

BasePopupView* PopupManager::PresentPopup(PopupType type, const BasePopupInitialisingData& data,
                                          Engine::Node* from, std::optional<int> sortingOrder) {
    const std::string kind = PopupTypeName(type);
    Engine::Log::Info("Presenting popup " + kind);
    Prune();
    const PopupPrefab* prefab = PrefabsManager.Find(type);
    if (prefab == nullptr) {
        Engine::Log::Error("Popup " + kind + " has no view template");
        return nullptr;
    }
    // Every template failure returns before a popup below is hidden, so the screen stays as it
    // was.
    BasePopupView* popup = nullptr;
    try {
        Engine::Node& root = scene().templates().Instantiate(prefab->prefab, from != nullptr ? from : &PresentFrom());
        popup = root.GetComponent<BasePopupView>();
        if (popup == nullptr) {
            // Without a view the new node could never be dismissed through the stack, so it is
            // removed here.
            root.Destroy();
            Engine::Log::Error("Popup " + kind + ": view template '" + prefab->prefab + "' carries no popup view");
            return nullptr;
        }
    } catch (const std::exception& e) {
        Engine::Log::Error("Popup " + kind + ": view template '" + prefab->prefab + "' failed: " + e.what());
        return nullptr;
    }
    if (type == PopupType::TutorialMessage) PlayFX("tutorial_girl", false);

    Engine::Node& object = popup->node();
    auto& canvas = object.GetOrAddComponent<Engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = SortingOrderFor(type, *popup, sortingOrder);
    object.GetOrAddComponent<Engine::GraphicRaycaster>();

    // Remembers only the popups this call hides, so a failed Setup brings back exactly those and
    // leaves the ones hidden earlier alone.
    std::vector<Ref<BasePopupView>> hidden;
    if (popup->hidesOtherPopups) {
        for (const auto& ref : _popups) {
            BasePopupView* below = ref.get();
            // A popup already on its way out doesn't count as shown, so its motion isn't
            // restarted.
            if (below != nullptr && below->hidesWhenOtherPopupPushed && below->shown()) {
                Disappear(*below);
                hidden.push_back(ref);
            }
        }
    }

    popup->SetLocalizationManager(localizationManager);
    popup->SetAdsManager(adsManager);
    popup->SetSoundsManager(soundsManager);
    try {
        popup->Setup(data);
    } catch (const std::exception& e) {
        // A popup that cannot show its record is not left half-built over the ones it covered.
        Engine::Log::Error("Popup " + kind + " could not be set up: " + e.what());
        object.SetActive(false);
        object.Destroy();
        for (const auto& ref : hidden) {
            if (BasePopupView* below = ref.get()) Appear(*below);
        }
        return nullptr;
    }
    Appear(*popup);
    // Pushed last, so a popup whose Setup threw never enters the stack.
    _popups.emplace_back(popup);
    return popup;
}

void PopupManager::Appear(BasePopupView& popup) {
    // A disappearance still running would end by deactivating the popup, so it has to go before
    // the popup is shown again.
    popup.motion().Kill();
    popup.SetHiding(false);
    popup.node().SetActive(true);
    Engine::RectTransform* content = popup.ContentView();
    Engine::Image* dim = popup.Dimm();
    if (content == nullptr && dim == nullptr) return;
    Engine::Sequence motion = Engine::Tweens::CreateSequence(popup);
    if (content != nullptr) {
        Engine::Tweens::Kill(*content);
        const Engine::Vector2 start = popup.startLocalPosition;
        // With a recorded start of y 40 and a height of 800 the panel begins at y -760 and jumps
        // back to 40. Using the recorded position keeps repeated or interrupted motions from
        // drifting.
        content->SetLocalPosition({start.x, start.y - popup.rectTransform().height()});
        motion.Insert(0, Engine::Tweens::LocalJump(*content, start, power, numberOfJumps, duration));
        PlayFX("show_popup", true);
    }
    if (dim != nullptr) {
        Engine::Tweens::Kill(*dim);
        dim->SetAlpha(0);
        motion.Insert(0, Engine::Tweens::Fade(*dim, kDimAlpha, kDimFadeSeconds));
    }
    popup.motion() = motion;
}

// Without a panel there is no motion: the popup is hidden and the completion runs before this
// returns, so callers must be ready for the popup to be destroyed by then.
void PopupManager::Disappear(BasePopupView& popup, std::function<void()> completion) {
    popup.motion().Kill();
    // Makes shown() false from the start of the motion, although the node stays active until its
    // end.
    popup.SetHiding(true);
    Engine::RectTransform* content = popup.ContentView();
    if (content == nullptr) {
        popup.node().SetActive(false);
        if (completion) completion();
        return;
    }
    Engine::Tweens::Kill(*content);
    const Engine::RectTransform& own = popup.rectTransform();
    Engine::Sequence motion = Engine::Tweens::CreateSequence(popup);
    motion.Append(Engine::Tweens::LocalJump(*content, {0, own.localPosition().y - own.height()}, power,
                                            numberOfJumps, duration));
    if (Engine::Image* dim = popup.Dimm()) {
        Engine::Tweens::Kill(*dim);
        motion.Join(Engine::Tweens::Fade(*dim, 0, duration));
    }
    // Holds a reference instead of a pointer because the popup may be destroyed while the motion
    // runs; the completion is then skipped.
    motion.AppendCallback([ref = Ref<BasePopupView>(&popup), completion = std::move(completion)] {
        BasePopupView* still = ref.get();
        if (still == nullptr) return;
        still->node().SetActive(false);
        if (completion) completion();
    });
    popup.motion() = motion;
}

void PopupManager::DismissTop() {
    Prune();
    BasePopupView* top = LastNonTutorial();
    if (top == nullptr) return;
    Engine::Log::Info("Dismissing popup " + top->node().name);
    // Taken off first, so the search for the popup below can't find this one again.
    std::erase_if(_popups, [top](const Ref<BasePopupView>& ref) { return ref.get() == top; });
    // Off the stack now, on screen until the motion ends: it swallows taps meanwhile (its dim still covers
    // the screen), so a second tap can neither press its buttons again nor reach the popup below.
    top->MarkExiting();
    top->node().GetOrAddComponent<Engine::CanvasGroup>().interactable = false;
    // Read now because a popup without a panel is already destroyed when Disappear returns.
    const bool reshow = top->hidesOtherPopups;
    Disappear(*top, [ref = Ref<BasePopupView>(top)] {
        if (BasePopupView* popup = ref.get()) {
            popup->Exit();
            popup->node().Destroy();
        }
    });
    // A popup that hid nothing needs no re-show. Otherwise only the nearest non-tutorial popup
    // returns; those deeper down stay as they are.
    if (reshow && !_popups.empty()) {
        if (BasePopupView* below = LastNonTutorial()) Appear(*below);
    }
}

void PopupManager::CloseAtOnce(BasePopupView& popup) {
    popup.motion().Kill();
    popup.node().SetActive(false);
    popup.node().Destroy();  // deferred to the end of the frame when called from the popup's own callback
}

void PopupManager::DismissAll() {
    Prune();
    // Walks a separate list, so code run by Exit can change _popups without upsetting the loop.
    // Tutorial overlays are put back in their old order.
    const auto stack = std::move(_popups);
    _popups.clear();
    for (const auto& ref : stack) {
        BasePopupView* popup = ref.get();
        if (popup == nullptr) continue;
        if (popup->isTutorial) {
            _popups.push_back(ref);
            continue;
        }
        popup->node().SetActive(false);
        popup->Exit();
        // Exit is virtual and may itself destroy the popup, so the reference is checked again.
        if (ref.get() != nullptr) CloseAtOnce(*popup);
    }
}

void PopupManager::DismissSpecific(BasePopupView* popup, bool checkPrev) {
    if (popup == nullptr || popup->destroyed() || popup->node().destroyed()) return;
    Engine::Log::Info("Dismissing specific popup " + popup->node().name);
    // A popup that isn't on the stack, such as one already leaving after DismissTop, removes
    // nothing here but is still closed below.
    std::erase_if(_popups, [popup](const Ref<BasePopupView>& ref) { return ref.get() == popup; });
    CloseAtOnce(*popup);
    Prune();
    // Here the caller decides on the re-show; the closed popup's hidesOtherPopups isn't consulted.
    if (checkPrev && !_popups.empty()) {
        if (BasePopupView* below = LastNonTutorial()) Appear(*below);
    }
}

}  // namespace UI
