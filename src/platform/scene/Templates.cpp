// View template registry.
#include "platform/scene/Templates.h"

#include "platform/scene/Scene.h"

namespace Engine {

// Both checks come before the map is touched, so a rejected call leaves an earlier registration in
// place.
void TemplateRegistry::Register(std::string path, Factory factory) {
    if (path.empty()) throw std::invalid_argument("TemplateRegistry::Register: empty path");
    if (!factory) throw std::invalid_argument("TemplateRegistry::Register: empty factory for '" + path + "'");
    _factories[std::move(path)] = std::move(factory);
}

bool TemplateRegistry::Has(std::string_view path) const {
    return _factories.find(path) != _factories.end();
}

std::vector<std::string> TemplateRegistry::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(_factories.size());
    for (const auto& [path, factory] : _factories) paths.push_back(path);
    return paths;
}

Node& TemplateRegistry::Instantiate(std::string_view path, Node* parent) {
    auto it = _factories.find(path);
    if (it == _factories.end()) throw std::out_of_range("Unknown view template '" + std::string(path) + "'");
    // Calling through the map entry would be unsound if the factory replaced its own path, so a
    // copy is run.
    const Factory factory = it->second;  // a factory may register templates while it runs
    std::string_view name =
        path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1);
    // "views/Shop.prefab" becomes "Shop". A dot in first position is kept, so ".base" stays whole.
    if (const size_t dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    // Every path out must reach one matching EndConstruction, which is why the catch block repeats
    // it.
    _scene.BeginConstruction();
    Node* root = nullptr;
    try {
        root = &_scene.CreateNode(std::string(name), parent);
        factory(*root);
    } catch (...) {
        // Root is still null if CreateNode itself threw. The partial tree is destroyed while
        // construction is still open.
        if (root != nullptr) root->Destroy();
        _scene.EndConstruction();
        throw;
    }
    _scene.EndConstruction();
    return *root;
}

}  // namespace Engine
