// The pool of girl cards for the girls list, with the girls' figure templates cached by girl id.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "model/content/BaseGirl.h"
#include "ui/bundles/Assets.h"
#include "ui/cards/CollectionCards.h"
#include "ui/pool/IObjectsPull.h"

namespace UI {

/// Made once in the main scene. Populate pre-creates the cards; Setup caches the figure template of every girl
/// it is given (templates are never dropped) and gives every card back, so the girls list neither creates
/// cards nor loads templates while it draws.
class CardsPull : public IObjectsPull {
public:
    static constexpr int kPreparedCards = 30;

    ComponentTemplate<GirlCardView> GirlCard{CardPaths::kGirlCard};
    std::map<int, std::shared_ptr<const Services::ViewTemplateAsset>> girlPrefabs;
    /// The game's view factories, handed to every card for its figure (none: the cards show no figure).
    Services::ViewFactories* factories = nullptr;

    /// Pre-creates the hidden cards; a failure is logged and the pool keeps what it made.
    void Populate();
    /// Caches the figure templates of `allGirls` (none: "No girls found" is logged), then gives every card
    /// back. A template that cannot be loaded is logged and skipped.
    void Setup(const std::vector<Data::BaseGirl>* allGirls);
    /// The cached figure template of a girl, or nullptr.
    std::shared_ptr<const Services::ViewTemplateAsset> GirlPrefab(int girlId) const;

    /// How many templates were loaded so far (tests).
    int templateLoads() const { return _loads; }

private:
    int _loads = 0;
};

}  // namespace UI
