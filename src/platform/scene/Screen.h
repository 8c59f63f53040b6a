// The screen the scene is shown on: size in pixels and the safe area (origin bottom-left).
#pragma once

#include "platform/scene/Math.h"

namespace Engine {

// Set by the window (or a test). The safe area is the part of the screen that no display cut-out or system
// bar covers, in pixels with its origin at the bottom-left corner: the top inset is height - safeArea.yMax(),
// the bottom inset is safeArea.y.
class Screen {
public:
    int width() const { return _width; }
    int height() const { return _height; }
    Rect safeArea() const { return _safeArea; }
    Vector2 size() const { return {float(_width), float(_height)}; }

    // Sets the size and resets the safe area to the whole screen. Sizes below 1 become 1.
    void SetSize(int width, int height);
    // The safe area is clipped to the screen.
    void SetSafeArea(Rect area);

private:
    int _width = 540;
    int _height = 960;
    Rect _safeArea{0, 0, 540, 960};
};

}  // namespace Engine
