// View templates: C++ factories registered under a template path, instantiated under a parent.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/Node.h"

namespace Engine {

// The catalogue of view templates of one scene. A factory fills the root node it is given (named after the
// last part of the path, extension dropped) with children and components; the root is already under the
// requested parent, so the factory's local values are kept. Awake and OnEnable of the whole tree run when
// the factory returns, so creation hooks see every field the factory set.
class TemplateRegistry {
public:
    using Factory = std::function<void(Node& root)>;

    explicit TemplateRegistry(Scene& scene) : _scene(scene) {}

    // Registers (or replaces) the factory of `path`. Throws std::invalid_argument for an empty path or
    // factory.
    void Register(std::string path, Factory factory);
    bool Has(std::string_view path) const;
    // Every registered path, sorted (for checks over all templates).
    std::vector<std::string> Paths() const;

    // Builds the template under `parent` (nullptr: a scene root). Throws std::out_of_range
    // "Unknown view template '<path>'"; an exception from the factory destroys the partial tree and passes
    // on.
    Node& Instantiate(std::string_view path, Node* parent);
    // The same, returning the root's component T. Throws std::logic_error "View template '<path>' has no
    // <T> at its root" (the instance is destroyed) when the root lacks one.
    template <class T>
    T& Instantiate(std::string_view path, Node* parent) {
        Node& root = Instantiate(path, parent);
        if (T* component = root.GetComponent<T>()) return *component;
        root.Destroy();
        throw std::logic_error("View template '" + std::string(path) + "' has no " + typeid(T).name() +
                               " at its root");
    }

private:
    Scene& _scene;
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace Engine
