// Mapping of view-template assets onto the scene's template registry.
#include "ui/bundles/ViewFactories.h"

#include <stdexcept>

namespace Services {

void ViewFactories::Register(std::string name, Factory factory) {
    if (name.empty() || !factory)
        throw std::invalid_argument("ViewFactories::Register: empty name or factory");
    _factories[std::move(name)] = std::move(factory);
}

Engine::Node& ViewFactories::Instantiate(const ViewTemplateAsset& asset, Engine::Scene& scene,
                                         Engine::Node* parent) {
    auto it = _factories.find(asset.factory);
    if (it == _factories.end()) throw std::out_of_range("Unknown view factory '" + asset.factory + "'");
    // The asset's path names the template; registering it again is cheap and keeps its latest parameters.
    scene.templates().Register(asset.path, [factory = it->second, params = asset.params](Engine::Node& root) {
        factory(root, params);
    });
    return scene.templates().Instantiate(asset.path, parent);
}

}  // namespace Services
