/** @file ChatsGroupActivity.cpp Whether a chat group is open to the player now. */
#include <algorithm>
#include <cstdint>

#include "model/content/Chat.h"
#include "model/state/GameState.h"
#include "model/state/MessengerState.h"
#include "model/store/DataManager.h"

namespace Data {

namespace {

// A thread is blocked when one of its listed conditions that exists does not hold now.
bool IsBlocked(const ChatThread& thread, const GameState& state, const DataManager& dataManager) {
    for (const IConditionable* condition : dataManager.AllConditions()) {
        const auto& ids = thread.UnlockConditions;
        if (std::find(ids.begin(), ids.end(), condition->Id) == ids.end()) continue;
        if (!condition->IsFulfilled(state, dataManager, false)) return true;
    }
    return false;
}

bool EventThreadIsActive(const ChatThread& thread, const GameState& state) {
    if (state.eventState && state.eventState->EventId == thread.EventId) return true;
    if (!state.endedEventStates) return false;
    return std::any_of(state.endedEventStates->begin(), state.endedEventStates->end(),
                       [&](const EndedEventState& ended) { return ended.EventId == thread.EventId; });
}

}  // namespace

bool ChatsGroupState::IsActive(const GameState& state, const std::vector<ChatThread>* threads,
                               const DataManager& dataManager) const {
    const auto open =
        std::find_if(Chats.begin(), Chats.end(), [](const ChatState& chat) { return !chat.IsEnded; });
    // Every thread ended: the group stays readable; a group without threads is not shown.
    if (open == Chats.end()) return !Chats.empty();
    if (threads == nullptr) return false;
    const auto thread = std::find_if(threads->begin(), threads->end(),
                                     [&](const ChatThread& t) { return t.Id == open->ChatId; });
    if (thread == threads->end()) return false;
    if (thread->IsEvent) return EventThreadIsActive(*thread, state);

    if (dataManager.ChatSettings().NewChatSystem) {
        // A thread without recipients, or whose girl has no card state, never opens (content has neither).
        if (thread->Recipients.empty()) return false;
        const BaseGirlState* girl = state.GetGirlById(thread->Recipients.front());
        return girl != nullptr && girl->IsUnlocked();
    }
    const int64_t season = thread->DynamicSeason ? open->StartSeason : thread->Season;
    if (season < int64_t{state.currentSeason}) return true;
    return season == int64_t{state.currentSeason} && !IsBlocked(*thread, state, dataManager);
}

}  // namespace Data
