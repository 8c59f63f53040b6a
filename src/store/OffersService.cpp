/*
 * Gates and starts offers passes and keeps the offers bar in step with them. Bind supplies the
 * borrowed services; until Ready accepts them, passes, timers and bar setup return without effect.
 * The frame refresh and the timers both lead into StartSpecialOffersIfNeeded, which hands the
 * services to one long-lived OffersManager and then fits the main screen to the bar they share.
 */
#include "store/OffersService.h"

#include <exception>
#include <string>

#include "model/service/StateManager.h"
#include "platform/core/Log.h"
#include "store/OfferTimers.h"
#include "store/OffersManager.h"

namespace Managers {

OffersService::OffersService() = default;
OffersService::~OffersService() = default;

void OffersService::Bind(Binding binding) {
    _binding = std::move(binding);
}

bool OffersService::Ready() const {
    StateManager* stateManager = _binding.stateManager;
    return stateManager != nullptr && stateManager->IsBound() && stateManager->StoreState() != nullptr &&
           _binding.dataManager != nullptr && _binding.adapters != nullptr &&
           _binding.popupManager != nullptr;
}

void OffersService::StartSpecialOffersIfNeeded(bool forced) {
    if (!Ready()) return;
    try {
        if (!_offersManager) {
            _offersManager = std::make_unique<OffersManager>();
            // The manager borrows the bar, which is declared before it in the class and so is
            // destroyed after it.
            _offersManager->offersBar = &_offersBar;
        }
        _offersManager->StartSpecialOffersIfNeeded(*_binding.adapters, *_binding.stateManager,
                                                   *_binding.dataManager, *_binding.popupManager,
                                                   _binding.network, _binding.callbacks, forced);
        if (_binding.fitMainScreen) {
            // Read after the pass, so the padding matches the bar the pass left: 350 when it has
            // content, 142 when empty. A pass that throws skips the fit.
            const bool shown = !_offersBar.IsEmpty();
            _binding.fitMainScreen(shown, shown ? kBottomPaddingWithBar : kBottomPaddingWithoutBar);
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
    }
}

bool OffersService::UpdateOffersIfDue(int frame) {
    // With the start value of -50, frame 0 gives 50 and is turned away, while frame 1 gives 51 and
    // runs; the next run is at frame 52.
    if (frame - _lastOffersUpdateFrames <= _minFramesToUpdateOffers) return false;
    _lastOffersUpdateFrames = frame;
    StartSpecialOffersIfNeeded(false);
    return true;
}

std::optional<Data::DateTime::Duration> OffersService::UpdateOfferTimers() {
    if (!Ready()) return std::nullopt;
    StateManager& stateManager = *_binding.stateManager;
    const Data::DataManager& dataManager = *_binding.dataManager;
    if (OfferTimers::UpdateChainOffer(stateManager, dataManager)) StartSpecialOffersIfNeeded(false);
    if (OfferTimers::UpdateAdvOffer(stateManager, dataManager)) StartSpecialOffersIfNeeded(false);
    const OfferTimers::SaleTick sale = OfferTimers::UpdateSaleOffer(stateManager, dataManager);
    if (sale.startPass) StartSpecialOffersIfNeeded(false);
    return sale.remaining;
}

void OffersService::UpdateSeasonGirlOfferTimer() {
    if (!Ready()) return;
    if (!OfferTimers::UpdateSeasonGirlOffer(*_binding.stateManager, *_binding.dataManager)) return;
    // The rebuild goes first because the pass ends by asking the bar whether it is empty.
    SetupOffersBar(false);
    StartSpecialOffersIfNeeded(false);
}

void OffersService::SetupOffersBar(bool forced) {
    if (!Ready()) return;
    _offersBar.Setup(*_binding.dataManager, *_binding.stateManager, _binding.callbacks, forced);
}

}  // namespace Managers
