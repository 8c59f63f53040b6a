// The popup stack as services that show popups of their own see it.
#pragma once

#include <optional>

#include "ui/popups/PopupType.h"

namespace Engine {
class Node;
}

namespace UI {

class BasePopupInitialisingData;
class BasePopupView;

/// Presents and dismisses popups. The returned popup may be kept across frames only as a Ref<BasePopupView>.
class IPopupPresentable {
public:
    virtual ~IPopupPresentable() = default;
    /// Creates, sets up, shows and pushes a popup of `type` under `from` (the stack's default parent when
    /// none), at `sortingOrder` when given. nullptr, with an error logged, when no template is registered
    /// for the kind or its template fails.
    virtual BasePopupView* PresentPopup(PopupType type, const BasePopupInitialisingData& data,
                                        Engine::Node* from = nullptr,
                                        std::optional<int> sortingOrder = std::nullopt) = 0;
    /// Closes every popup that is not a tutorial overlay at once, without animation.
    virtual void DismissAll() = 0;
    /// Closes the top popup that is not a tutorial overlay, with its disappearance animation.
    virtual void DismissTop() = 0;
    /// Closes `popup` at once, without animation or Exit; with `checkPrev` the new top is shown again.
    /// nullptr does nothing.
    virtual void DismissSpecific(BasePopupView* popup, bool checkPrev) = 0;
};

}  // namespace UI
