/** @file MessengerActions.cpp The root controller's messenger actions. */
#include "game/MessengerActions.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/NetworkAPI.h"
#include "game/GameContext.h"
#include "messenger/MessengerManager.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/ChatPopup.h"
#include "messenger/views/EnergyViews.h"
#include "model/content/Chest.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "ui/kit/Ref.h"
#include "ui/popups/IPopupPresentable.h"
#include "ui/sound/SoundsManager.h"

namespace Game {

namespace {

// Carries out what the player does from the messenger: opening the chat popup, getting energy,
// slots, photos and items, and opening chat chests. Hard-currency purchases of energy, slots and
// photos follow one order: check the setup, compare the balance, charge, grant through the
// messenger manager, then log. Advert offers return at once and grant in the advert's callback,
// which then stamps the offer's cooldown in the saved state. Popups and adverts may answer late,
// so callbacks that use this object first lock a weak pointer to `_alive`. Network logging is
// optional and never decides whether something is granted.
void StampCooldown(std::optional<std::vector<Data::OfferCooldownCache>>& cache, int offerCount) {
    if (!cache) cache.emplace();
    for (auto& entry : *cache) {
        // Entries are keyed by the offer's count, not by an offer id, so two offers of the same
        // size in one cache share a cooldown. Stamping 5 twice leaves a single entry for 5 with
        // the later date.
        if (entry.OfferCount == offerCount) {
            entry.OfferBoughtDate = Data::DateTime::Now();
            return;
        }
    }
    cache->push_back({offerCount, Data::DateTime::Now()});
}

// Log records take 32-bit prices while item totals are big integers, so a total has to be narrowed
// before it is logged.
int32_t Saturated(const Data::BigInt& value) { return Data::SaturateToInt32(value); }

}  // namespace

MessengerActions::MessengerActions(GameContext& context, MessengerActionsServices services)
    : _context(context), _services(std::move(services)) {}

// The callbacks look at whether their weak pointer still locks, not at the flag's value. Locking
// fails once `_alive`, the one lasting shared owner, is released right after this body, so a new
// callback must capture a weak copy and never the shared pointer itself.
MessengerActions::~MessengerActions() { *_alive = false; }

// Tests just what the actions dereference without a further check. The network, advert and sound
// services are not part of it, so code that calls those directly needs its own null test even
// after this returned true.
bool MessengerActions::Ready(const char* action) const {
    if (_context.MessengerManager != nullptr && _context.StateManager != nullptr && _context.DataManager != nullptr &&
        _context._state && _services.popups != nullptr) {
        return true;
    }
    Engine::Log::Error(fmt::format("Messenger: {} before the messenger was set up", action));
    return false;
}

bool MessengerActions::InEvent() const { return _context.StateManager != nullptr && _context.StateManager->inEvent; }

// Yields 0 outside an event, so log records can always pass the result along with InEvent().
int MessengerActions::EventIndex() const {
    if (!_context._state || !_context._state->eventState || _context.DataManager == nullptr) return 0;
    return _context.DataManager->EventReadableIndex(_context._state->eventState->EventId);
}

Data::BigInt MessengerActions::ItemPrice(Data::Rareness rareness) const {
    switch (rareness) {
        case Data::Rareness::Common: return _context._chatSettings.CommonItemPrice;
        case Data::Rareness::Rare: return _context._chatSettings.RareItemPrice;
        case Data::Rareness::Epic: return _context._chatSettings.EpicItemPrice;
    }
    // Reached for a rareness value outside the three cases, which then costs nothing. A new
    // rareness needs its own case above.
    return 0;
}

// ---------------------------------------------------------------- messenger

UI::ChatPopup* MessengerActions::OpenedMessenger() const {
    // The window is held by a checked reference, so a messenger destroyed elsewhere reads as null
    // here and nobody has to reset the field.
    Engine::Node* window = _context.MessengerWindow.get();
    if (window == nullptr) return nullptr;
    auto* popup = window->GetComponent<UI::ChatPopup>();
    // A popup already on its way out counts as closed. OpenMessenger then builds a new one instead
    // of opening a chat in a window that is about to vanish.
    return popup != nullptr && !popup->exiting() ? popup : nullptr;
}

std::optional<std::string> MessengerActions::OpenedChatGroup() const {
    const UI::ChatPopup* popup = OpenedMessenger();
    return popup != nullptr ? popup->OpenedChatGroupId : std::nullopt;
}

void MessengerActions::OpenMessenger(const std::string& groupId) {
    // The sound change and the screen mark come before the test for an open popup, so they also
    // happen when the messenger is already showing and only another chat is asked for.
    if (_context.SoundsManager != nullptr) {
        _context.SoundsManager->PlayFX("main_menu");
        _context.SoundsManager->Stop("ambient");
    }
    _context._actualScreen = MainScreenType::Chat;
    UI::ChatPopup* popup = OpenedMessenger();
    if (popup == nullptr) {
        // Only building a popup needs the full setup; an open one is reused without this test.
        if (!Ready("the messenger")) return;
        UI::IPopupPresentable* popups = _services.popups;
        // The stack is emptied before the messenger is presented; doing it afterwards would
        // dismiss the new popup as well.
        popups->DismissAll();
        if (_services.selectChatTab) _services.selectChatTab();
        const std::weak_ptr<bool> alive = _alive;
        const Data::DataManager& content = *_context.DataManager;
        // The popup belongs to the popup stack and can outlive this object, hence the weak pointer
        // in each of the four callbacks below.
        UI::ChatPopupInitialisingData record(
            *_context.MessengerManager, content.GetAllTrends(true, false), content.GetAllGirls(true, false),
            content.AllChatItems(), content.AllPhotos(), *_context._state, *popups, *_context.StateManager, content,
            _context.NetworkAPI, _context.AdsManager, _context._playerGroup,
            [this, alive] {
                if (alive.lock()) OpenEnergyOffers();
            },
            [this, alive] {
                if (alive.lock() && _services.displayBuyHardsPopup) _services.displayBuyHardsPopup();
            },
            [this, alive](const Data::Chest& chest, Engine::Node* from) {
                if (alive.lock()) OpenChatChest(chest, from);
            },
            [this, alive](const Data::Photo& photo) {
                if (alive.lock()) BuyPhoto(photo);
            });
        // The cast gives null both when nothing was presented and when the view is of another
        // type. In either case no window is recorded and no chat is opened.
        popup = dynamic_cast<UI::ChatPopup*>(
            popups->PresentPopup(UI::PopupType::Messenger, record, _context.BasePopupsTransform.get()));
        if (popup == nullptr) return;
        // This is what OpenedMessenger reads. Without it the next call would find no open
        // messenger and build a second one.
        _context.MessengerWindow = &popup->node();
        // Flying items aim at a button inside the popup, so the target has to be withdrawn when
        // the popup is destroyed. The hook is tested again at that moment because Services may
        // have changed or gone by then.
        if (_services.setGiftsPosition) {
            _services.setGiftsPosition(&popup->ItemsListButton().node());
            popup->OnDestroyThis = [this, alive] {
                if (alive.lock() && _services.setGiftsPosition) _services.setGiftsPosition(nullptr);
            };
        }
    }
    // Runs for a fresh popup and a reused one alike; an empty id leaves the popup on whatever it
    // shows.
    if (!groupId.empty()) popup->OpenChat(groupId, false);
}

// ---------------------------------------------------------------- energy

void MessengerActions::OpenBuyEnergyPopup() {
    if (!Ready("the energy offers")) return;
    UI::IPopupPresentable* popups = _services.popups;
    _services.popups->PresentPopup(
        UI::PopupType::BuyEnergy,
        UI::BuyEnergyPopupInitialisingData(
            _context._chatSettings, *_context.MessengerManager, *_context.StateManager,
            [this, alive = std::weak_ptr<bool>(_alive)](const Data::EnergyOffer& offer) {
                // Closing the popup is left to BuyEnergyOffer, which does so after a hard-currency
                // purchase but not after an advert or when the balance is too small.
                if (alive.lock()) BuyEnergyOffer(offer);
            },
            [popups] { popups->DismissTop(); }));
}

void MessengerActions::OpenGetEnergyPopup() {
    if (!Ready("the ways to get energy")) return;
    UI::IPopupPresentable* popups = _services.popups;
    const std::weak_ptr<bool> alive = _alive;
    // One action serves two of the popup's callbacks, both of which lead to the home screen.
    auto home = [this, alive] {
        if (alive.lock() && _services.openHome) _services.openHome();
    };
    _services.popups->PresentPopup(
        UI::PopupType::GetEnergy,
        UI::GetEnergyPopupInitialisingData(
            *_context.StateManager, *_context.DataManager, {}, home, home,
            [this, alive] {
                if (alive.lock()) OpenBuyEnergyPopup();
            },
            [popups] { popups->DismissTop(); }));
}

void MessengerActions::OpenEnergyOffers() {
    if (_context._chatSettings.NewChatSystem) {
        OpenGetEnergyPopup();
    } else {
        OpenBuyEnergyPopup();
    }
}

void MessengerActions::BuyEnergyOffer(const Data::EnergyOffer& offer) {
    if (!Ready("an energy purchase")) return;
    Data::GameState& state = *_context._state;
    // An advert offer is never compared with the balance or charged; its price only appears in the
    // purchase record.
    if (offer.IsForAd) {
        if (!_services.showRewardedAd || !_services.placement) {
            Engine::Log::Error("Messenger: no advert service for the energy offer");
            return;
        }
        // The placement is worked out once and captured, so the start and finish records of one
        // advert carry the same name.
        const std::string placement = _services.placement(MessengerAdvert::FreeEnergy);
        if (_context.NetworkAPI != nullptr) (void)_context.NetworkAPI->LogAdStart(placement, state.GetResourcesState(false));
        // The offer is captured by value, since the caller's reference may be gone by the time the
        // advert ends.
        _services.showRewardedAd(MessengerAdvert::FreeEnergy,
                                 [this, alive = std::weak_ptr<bool>(_alive), offer, placement](bool watched) {
                                     // An advert not watched to its reward leaves no trace beyond
                                     // its start record: no energy, no finish record, no cooldown.
                                     // The state is fetched again below instead of keeping the
                                     // reference from before the advert.
                                     if (!watched || !alive.lock() || !_context._state) return;
                                     Data::GameState& now = *_context._state;
                                     if (_context.NetworkAPI != nullptr) {
                                         (void)_context.NetworkAPI->LogAdFinish(placement, true,
                                                                                now.GetResourcesState(false));
                                     }
                                     // The energy is added between the two records, so the finish
                                     // record takes its resources before the grant and the
                                     // purchase record after it.
                                     _context.MessengerManager->IncreaseEnergy(offer.EnergyCount);
                                     if (_context.NetworkAPI != nullptr) {
                                         (void)_context.NetworkAPI->LogBuyEnergy(offer.EnergyCount, offer.Price, true,
                                                                                 InEvent(), EventIndex(),
                                                                                 now.GetResourcesState(InEvent()));
                                     }
                                     // The cooldown starts only once the energy has been given. An
                                     // offer of 10 energy stamps the entry for 10 and leaves those
                                     // of other sizes available.
                                     if (now.MessengerState) StampCooldown(now.MessengerState->EnergyAdsCache, offer.EnergyCount);
                                 });
        return;
    }
    // The comparison is strict, so a balance of 50 buys an offer priced 50, while 49 opens the
    // hard-currency shop with nothing charged.
    if (state.hardCurrency < offer.Price) {
        if (_services.displayBuyHardsPopup) _services.displayBuyHardsPopup();
        return;
    }
    _context.StateManager->DecreaseHard(offer.Price);
    _context.MessengerManager->IncreaseEnergy(offer.EnergyCount);
    if (_context.NetworkAPI != nullptr) {
        // One snapshot, taken after the charge and the grant, serves both records, so they agree
        // on what the player has left.
        const auto resources = state.GetResourcesState(InEvent());
        (void)_context.NetworkAPI->LogSpendHard({Engine::Guid::New(), offer.Price, "buy_energy"}, "energy", 0,
                                                offer.EnergyCount, 0, 0, InEvent(), EventIndex(), resources);
        (void)_context.NetworkAPI->LogBuyEnergy(offer.EnergyCount, offer.Price, false, InEvent(), EventIndex(),
                                                resources);
    }
    // Dismisses whatever is on top, which relies on the energy offers still being the top popup
    // when the purchase comes from them.
    _services.popups->DismissTop();
}

// ---------------------------------------------------------------- items, slots, photos

void MessengerActions::BuyMissingItems(int girlId, int threadId, const std::vector<Data::ItemRequirement>&,
                                       const std::vector<Data::ItemRequirement>& itemsToBuy) {
    if (!Ready("a missing-items purchase")) return;
    if (!_services.buyMissingObjects) {
        Engine::Log::Error("Messenger: no missing-objects purchase for the chat items");
        return;
    }
    // Only ids and amounts are handed over. The purchase hook does its own pricing, charging and
    // granting, so nothing is taken from the balance in this method.
    std::vector<std::pair<int, Data::BigInt>> objects;
    objects.reserve(itemsToBuy.size());
    for (const auto& item : itemsToBuy) objects.emplace_back(item.ItemId, Data::BigInt(item.Amount));
    // Runs after the purchase has gone through and only writes log records. An early return or a
    // skipped item here costs a record, not the player's items.
    _services.buyMissingObjects(std::move(objects), [this, alive = std::weak_ptr<bool>(_alive), girlId, threadId,
                                                      itemsToBuy] {
        if (!alive.lock() || !_context._state || _context.NetworkAPI == nullptr || _context.DataManager == nullptr) return;
        for (const auto& missing : itemsToBuy) {
            const Data::ChatItem* item = _context.DataManager->ChatItem(missing.ItemId);
            if (item == nullptr) {
                Engine::Log::Warning(fmt::format("Content: chat item {} is not in the content", missing.ItemId));
                continue;
            }
            // The record carries the price of the whole amount: 3 missing items at 20 each are
            // logged as 60.
            const Data::BigInt price = ItemPrice(item->Rareness) * missing.Amount;
            (void)_context.NetworkAPI->LogBuyMissingChatItem(girlId, threadId, item->Name, missing.Amount, Saturated(price),
                                                             girlId == 1, EventIndex(),
                                                             _context._state->GetResourcesState(InEvent()));
        }
    });
}

void MessengerActions::BuyMemorySlots(const Data::MemorySlotsOffer& offer, std::function<void(bool)> completion) {
    if (!Ready("a memory-slot purchase")) return;
    Data::GameState& state = *_context._state;
    if (offer.IsForAd) {
        if (!_services.showRewardedAd || !_services.placement) {
            Engine::Log::Error("Messenger: no advert service for the memory-slot offer");
            // The caller is told of the failure, so a view waiting for the outcome is not left
            // hanging.
            if (completion) completion(false);
            return;
        }
        const std::string placement = _services.placement(MessengerAdvert::FreeMemorySlot);
        if (_context.NetworkAPI != nullptr) (void)_context.NetworkAPI->LogAdStart(placement, state.GetResourcesState(false));
        _services.showRewardedAd(MessengerAdvert::FreeMemorySlot, [this, alive = std::weak_ptr<bool>(_alive), offer,
                                                                    placement, completion](bool watched) {
            if (!alive.lock() || !_context._state) return;
            if (!watched) {
                // A refused advert still answers the caller, unlike the case above where this
                // object or the state is gone and the completion is not run.
                if (completion) completion(false);
                return;
            }
            Data::GameState& now = *_context._state;
            _context.MessengerManager->IncreaseMemorySlots(offer);
            if (_context.NetworkAPI != nullptr) {
                (void)_context.NetworkAPI->LogAdFinish(placement, true, now.GetResourcesState(false));
                (void)_context.NetworkAPI->LogBuySlots(offer.SlotsCount, offer.Price, true, now.GetResourcesState(false));
            }
            // Slots have a cache of their own, so taking a 1-slot advert does not start the
            // cooldown of a 1-energy advert.
            if (now.MessengerState) StampCooldown(now.MessengerState->MemoryAdsCache, offer.SlotsCount);
            if (completion) completion(true);
        });
        return;
    }
    // The price is widened to the balance's big-integer type before comparing; a balance equal to
    // the price is enough.
    if (Data::BigInt(offer.Price) > state.hardCurrency) {
        if (_services.displayBuyHardsPopup) _services.displayBuyHardsPopup();
        return;
    }
    _context.StateManager->DecreaseHard(offer.Price);
    _context.MessengerManager->IncreaseMemorySlots(offer);
    if (_context.NetworkAPI != nullptr) {
        const auto resources = state.GetResourcesState(InEvent());
        (void)_context.NetworkAPI->LogSpendHard({Engine::Guid::New(), offer.Price, "photos_album"}, "photo_slots", 0,
                                                offer.SlotsCount, 0, 0, InEvent(), EventIndex(), resources);
        (void)_context.NetworkAPI->LogBuySlots(offer.SlotsCount, offer.Price, false, resources);
    }
    // Reported last, so the caller's callback already finds the balance reduced and the slots
    // added.
    if (completion) completion(true);
}

void MessengerActions::BuyPhoto(const Data::Photo& photo) {
    if (!Ready("a photo purchase")) return;
    Data::GameState& state = *_context._state;
    // A second tap after the unlock must not charge again.
    if (state.MessengerState) {
        const auto& photos = state.MessengerState->Photos;
        // Both conditions must hold: a photo that is listed but still locked, like one not listed
        // at all, goes on to the purchase.
        const bool unlocked = std::any_of(photos.begin(), photos.end(), [&](const Data::PhotoState& owned) {
            return owned.PhotoId == photo.Id && !owned.IsLocked;
        });
        if (unlocked) return;
    }
    if (state.hardCurrency < photo.Price) {
        if (_services.displayBuyHardsPopup) _services.displayBuyHardsPopup();
        return;
    }
    _context.StateManager->DecreaseHard(photo.Price);
    _context.MessengerManager->UnlockPhoto(photo.Id);
    if (_context.NetworkAPI != nullptr) {
        // Photo records are always written with the values for play outside an event, even while
        // an event runs.
        const auto resources = state.GetResourcesState(false);
        (void)_context.NetworkAPI->LogPhotoUnlock(photo.Id, photo.Price, resources);
        (void)_context.NetworkAPI->LogSpendHard({Engine::Guid::New(), photo.Price, "chat"}, "photo", photo.Id, 1,
                                                photo.Price, 0, false, 0, resources);
    }
}

// ---------------------------------------------------------------- chat chests

void MessengerActions::OpenChatChest(const Data::Chest& chest, Engine::Node* from) {
    if (!Ready("a chat chest")) return;
    if (!_services.processChatChest) {
        Engine::Log::Error("Messenger: no chest flow for the chat chest");
        return;
    }
    // The hook is copied so that `openFrom` needs no `this`. Closing the popup can then still open
    // the chest after this object is gone.
    const auto open = _services.processChatChest;
    // Doubling is offered only in the old chat system and only when the settings allow it;
    // otherwise the chest opens straight away.
    if (_context._chatSettings.NewChatSystem || !_context._chatSettings.CanDoubleVirginiaRewards) {
        open(chest, from);
        return;
    }
    UI::IPopupPresentable* popups = _services.popups;
    const std::weak_ptr<bool> alive = _alive;
    // The tapped button may be gone by the time the popup answers: the rewards then fly from nowhere.
    const UI::Ref<Engine::Node> origin(from);
    // The chest is copied because the popup answers long after this call returned. The checked
    // reference gives null once the tapped node is destroyed.
    const auto openFrom = [open, chest, origin] { open(chest, origin.get()); };
    _services.popups->PresentPopup(
        UI::PopupType::DoubleChatRewards,
        UI::DoubleChatRewardsPopupInitialisingData(
            [popups, openFrom] {
                // The popup goes first: were the chest flow to present something before this call,
                // DismissTop would close that instead.
                popups->DismissTop();
                openFrom();
            },
            [this, alive, popups, openFrom] {
                if (!alive.lock() || !_context._state) return;
                // With no advert to show, the player still gets the chest once rather than losing
                // it.
                if (!_services.showRewardedAd || !_services.placement) {
                    popups->DismissTop();
                    openFrom();
                    return;
                }
                const std::string placement = _services.placement(MessengerAdvert::DoubleChatRewards);
                if (_context.NetworkAPI != nullptr) {
                    (void)_context.NetworkAPI->LogAdStart(placement, _context._state->GetResourcesState(false));
                }
                _services.showRewardedAd(MessengerAdvert::DoubleChatRewards,
                                         [this, alive, popups, openFrom, placement](bool watched) {
                                             if (!alive.lock()) return;
                                             popups->DismissTop();
                                             if (watched && _context.NetworkAPI != nullptr && _context._state) {
                                                 (void)_context.NetworkAPI->LogAdFinish(
                                                     placement, true, _context._state->GetResourcesState(false));
                                             }
                                             // Doubling means running the chest flow a second
                                             // time, not multiplying the counts. An unwatched
                                             // advert gives one opening, a watched one gives two.
                                             openFrom();
                                             if (watched) openFrom();
                                         });
            }));
}

}  // namespace Game
