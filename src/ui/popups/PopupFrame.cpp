// The common frame of popup templates.
#include "ui/popups/PopupFrame.h"

#include "ui/popups/BasePopupView.h"

namespace UI {

// Names the dim and the panel with the constants BasePopupView searches by, so its Dimm and
// ContentView find what is built here.
Box PopupFrame(Engine::Node& root, Engine::Vector2 panelSize, Engine::Vector2 offset) {
    Box frame(root);
    frame.Fill();
    frame.AddChild(std::string(BasePopupView::kDimm)).Dim();
    Box panel = frame.AddChild(std::string(BasePopupView::kContentView)).Center(panelSize, offset);
    panel.Panel();
    return panel;
}

}  // namespace UI
