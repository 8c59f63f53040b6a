// The asset-bundle stage of start-up behind a narrow seam, with the adapter over the bundle service.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Promise.h"
#include "ui/bundles/BundlesManager.h"

namespace Game {

/// What start-up needs of the asset-bundle service.
class IBundleLoader {
public:
    virtual ~IBundleLoader() = default;
    virtual Engine::Promise<bool> Init(bool forceLoad, bool isAll) = 0;
    virtual Engine::Promise<void> LoadInitialBundles() = 0;
    virtual Engine::Promise<void> LoadBundlesList(std::vector<std::string> bundles) = 0;
    /// Each reported fraction of the start-up load, from 0 to 1.
    virtual void SetProgressCallback(std::function<void(float)> callback) = 0;
};

/// The bundle service itself as the start-up's loader. `bundles` must outlive the adapter.
class BundlesManagerLoader final : public IBundleLoader {
public:
    explicit BundlesManagerLoader(Services::BundlesManager& bundles) : _bundles(bundles) {}
    Engine::Promise<bool> Init(bool forceLoad, bool isAll) override { return _bundles.Init(forceLoad, isAll); }
    Engine::Promise<void> LoadInitialBundles() override { return _bundles.LoadInitialBundles(); }
    Engine::Promise<void> LoadBundlesList(std::vector<std::string> bundles) override {
        return _bundles.LoadBundlesList(std::move(bundles));
    }
    void SetProgressCallback(std::function<void(float)> callback) override {
        _bundles.SetProgressCallback(std::move(callback));
    }

private:
    Services::BundlesManager& _bundles;
};

}  // namespace Game
