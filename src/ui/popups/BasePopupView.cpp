// The popup base: its creation hook, its panel and dim, and Exit.
#include "ui/popups/BasePopupView.h"

#include "ui/bundles/Assets.h"

namespace UI {

// Finds the panel and the dim by child path on each call, with nullptr for a template that lacks
// them, so callers check the result. The motions start from and return to the position recorded at
// creation.
Engine::RectTransform* BasePopupView::ContentView() const {
    Engine::Node* content = FindNode(kContentView);
    return content != nullptr ? &content->transform() : nullptr;
}

Engine::Image* BasePopupView::Dimm() const {
    return Find<Engine::Image>(kDimm);
}

void BasePopupView::Awake() {
    const Engine::RectTransform* content = ContentView();
    // Read before a motion has moved the panel; a popup without a panel records its own position.
    startLocalPosition = (content != nullptr ? *content : rectTransform()).localPosition();
}

void BasePopupView::Exit() {
    locales = nullptr;
    adsManager = nullptr;
}

void BasePopupView::WrongRecord(const std::type_info& wanted, const std::type_info& given) const {
    Engine::Log::Error("Popup '" + node().name + "' needs " + Services::TypeName(wanted) + " but was given " +
                       Services::TypeName(given));
}

}  // namespace UI
