// The girl-card pool.
#include "ui/cards/CardsPull.h"

#include <exception>

#include "platform/core/Log.h"
#include "ui/bundles/ResourcesManager.h"

namespace UI {

// Fills the card pool ahead of use and keeps a template cache keyed by girl id, which the cards
// read while they build their figures. `factories` has to be assigned before Populate, because the
// prepared cards get a copy of the pointer. Setup then loads what the cache lacks.
void CardsPull::Populate() {
    try {
        Instantiate(GirlCard, kPreparedCards);
        for (GirlCardView* card : GetAll(GirlCard)) {
            card->figurePool = this;
            card->figureFactories = factories;
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("CardsPull.Populate: ") + error.what());
    }
}

void CardsPull::Setup(const std::vector<Data::BaseGirl>* allGirls) {
    if (allGirls == nullptr) {
        Engine::Log::Error("No girls found");
        return;
    }
    for (const Data::BaseGirl& girl : *allGirls) {
        // A girl cached by an earlier call is not loaded again; one whose load failed was not
        // stored, so the next Setup retries it.
        if (girlPrefabs.count(girl.id) != 0) continue;
        try {
            ++_loads;
            auto prefab = Services::ResourcesManager::Load<Services::ViewTemplateAsset>(girl.prefab, girl.bundle);
            if (prefab != nullptr) girlPrefabs.emplace(girl.id, std::move(prefab));
        } catch (const std::exception& error) {
            Engine::Log::Error("CardsPull.Setup: girl " + std::to_string(girl.id) + ": " + error.what());
        }
    }
    PrepareForReuse();
}

std::shared_ptr<const Services::ViewTemplateAsset> CardsPull::GirlPrefab(int girlId) const {
    const auto found = girlPrefabs.find(girlId);
    return found != girlPrefabs.end() ? found->second : nullptr;
}

}  // namespace UI
