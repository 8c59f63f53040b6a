// The common frame of a popup template: the full-screen root, its dim and its themed panel.
#pragma once

#include "platform/scene/Math.h"
#include "ui/kit/Box.h"

namespace UI {

/// Fills `root` over its parent and adds the popup's "Dimm" and its "Content" panel of `panelSize`
/// (design units) at the centre, `offset` away. Returns the panel to build the popup's parts in.
Box PopupFrame(Engine::Node& root, Engine::Vector2 panelSize, Engine::Vector2 offset = {});

}  // namespace UI
