// Checked child look-ups and the once-per-frame redraw of views.
#include "ui/kit/View.h"

#include "ui/bundles/Assets.h"

namespace UI {

void View::RedrawIfDirty() {
    if (!_dirty) return;
    _dirty = false;  // before drawing: a redraw that marks the view again asks for the next frame
    Redraw();
}

Engine::Node* View::FindNode(std::string_view path) const {
    if (path.empty()) return &node();
    return node().Find(path);
}

Engine::Node& View::GetNode(std::string_view path) const {
    if (Engine::Node* found = FindNode(path)) return *found;
    throw std::logic_error(MissingChild(path, typeid(Engine::Node)));
}

std::string View::MissingChild(std::string_view path, const std::type_info& type) const {
    return "View '" + node().Path() + "' has no child '" + std::string(path) + "' with " +
           Services::TypeName(type);
}

}  // namespace UI
