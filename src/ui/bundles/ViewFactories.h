// Builds views from view-template assets: each asset names a code factory and the parameters it gets.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "ui/bundles/Assets.h"

namespace Services {

/// The code factories that view-template assets name. A factory fills the root node it is given (already
/// under the requested parent) from the asset's parameters; Awake of the whole tree runs after it returns.
class ViewFactories {
public:
    using Factory = std::function<void(Engine::Node& root, const nlohmann::json& params)>;

    /// Registers (or replaces) a factory. Throws std::invalid_argument for an empty name or factory.
    void Register(std::string name, Factory factory);
    bool Has(std::string_view name) const { return _factories.find(name) != _factories.end(); }

    /// Builds the view of `asset` under `parent` through the scene's template registry, so the scene's
    /// construction rules apply. Throws std::out_of_range "Unknown view factory '<name>'".
    Engine::Node& Instantiate(const ViewTemplateAsset& asset, Engine::Scene& scene, Engine::Node* parent);

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace Services
