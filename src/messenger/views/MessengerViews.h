/** @file MessengerViews.h The view templates of the messenger's energy screens and chat-reward popups, and
 * their catalogue bindings. */
#pragma once

#include "platform/scene/Templates.h"
#include "ui/popups/PrefabsManager.h"

namespace UI {

/** Template paths of the views that are not popups. */
namespace MessengerViewPaths {
inline constexpr const char* kEnergyButton = "Messenger/EnergyButton";
inline constexpr const char* kNoEnergyBlock = "Messenger/NoEnergyBlock";
inline constexpr const char* kEnergyOfferCard = "Messenger/EnergyOfferCard";
inline constexpr const char* kItemView = "Messenger/ItemView";
inline constexpr const char* kItemViewMini = "Messenger/ItemViewMini";
}  // namespace MessengerViewPaths

/**
 * Registers the templates of the energy gauge, the no-energy block, the energy offer card and the item
 * requirement views, and binds the kinds BuyEnergy, GetEnergy, ContinueConversation, DoubleChatRewards and
 * SensitiveContent in `catalogue`.
 */
void RegisterMessengerViews(Engine::TemplateRegistry& templates, PrefabsManager& catalogue);

}  // namespace UI
