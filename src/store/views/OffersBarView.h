/** @file OffersBarView.h The main screen's strip of offer badges, drawn from the OffersBar model. */
#pragma once

#include <string_view>

#include "platform/scene/Templates.h"
#include "store/OffersBar.h"
#include "ui/kit/View.h"

namespace Data {
class DataManager;
}

namespace UI {

/**
 * One button per badge of the model, in its order, named by kind ("NewGirl", "Automate", "SeasonGirl", "Adv",
 * "Trend", "Chain"); a tap runs the badge's action. Rebuilt once in the late update after the model's
 * OnRebuilt; the timed badges refresh their countdown in every fixed step from the live store state.
 * The bound services must outlive the binding.
 */
class OffersBarView final : public View {
public:
    static constexpr std::string_view kTitle = "Title";  // each badge's caption or countdown

    void Bind(Managers::OffersBar& bar, Managers::StateManager& stateManager,
              const Data::DataManager& dataManager);
    /** The badge node of that kind, or nullptr. */
    Engine::Node* Badge(Managers::OfferBadgeKind kind) const;
    /** Presses the badge of that kind; false when there is none. */
    bool Tap(Managers::OfferBadgeKind kind) const;

    static std::string_view NameOf(Managers::OfferBadgeKind kind);

protected:
    void Redraw() override;
    void FixedUpdate() override;

private:
    Managers::OffersBar* _bar = nullptr;
    Managers::StateManager* _stateManager = nullptr;
    const Data::DataManager* _dataManager = nullptr;
};

/** Registers the bar's template "Main/OffersBar": a horizontal strip of 1080 x 240 design units. */
void RegisterOffersBar(Engine::TemplateRegistry& templates);
inline constexpr const char* kOffersBarTemplate = "Main/OffersBar";

}  // namespace UI
