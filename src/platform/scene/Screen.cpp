// Screen size and safe area.
#include "platform/scene/Screen.h"

#include <algorithm>

namespace Engine {

// Keeps the safe area inside the current screen; SetSafeArea must follow SetSize, which resets the
// area to full size.
void Screen::SetSize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    _safeArea = {0, 0, float(_width), float(_height)};
}

void Screen::SetSafeArea(Rect area) {
    _safeArea = Rect::Intersect(area, Rect{0, 0, float(_width), float(_height)});
}

}  // namespace Engine
