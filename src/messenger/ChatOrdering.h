/** @file ChatOrdering.h Which chat groups come first (the energy banner, the chat tabs) and whether a
 * conversation can go on with the energy at hand. */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Data {
class DataManager;
struct ChatsGroupState;
struct GameState;
struct Message;
}  // namespace Data

namespace Managers {

class MessengerManager;

/** The tutorial girl's chat group: first among equals. */
inline constexpr std::string_view kTutorialGroupId = "729481471";

/**
 * What continuing a group's conversation costs: 0 without a saved state; 2500 when no thread of it holds a
 * delivered message (or that thread or message is gone from the content); 2000 when the last delivered
 * message has an answer needing chat items; else the sum, over the open questions of that thread, of each
 * question's cheapest energy answer.
 */
int ContinuationCost(const Data::ChatsGroupState* group, const MessengerManager& engine);

/**
 * The offered groups (MessengerManager::GroupedThreads) ordered: groups open to the player now first, then
 * by continuation cost, then the tutorial girl's group; otherwise in the order they are offered.
 */
std::vector<std::string> OrderedGroupIds(const MessengerManager& engine, const Data::GameState& state,
                                         const Data::DataManager& dataManager);

/**
 * True when some saved group's last thread waits on a delivered question whose cheapest answer costs more
 * than 0 and at most `energy`.
 */
bool CanContinueConversation(const MessengerManager& engine, const Data::GameState& state, int energy);

/** The cheapest energy cost among a message's answers; 0 for a message without answers. */
int CheapestAnswer(const Data::Message& message);

}  // namespace Managers
