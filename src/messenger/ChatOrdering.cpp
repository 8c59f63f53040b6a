/** @file ChatOrdering.cpp Chat groups ordered by openness and the cost of going on. */
#include "messenger/ChatOrdering.h"

#include <algorithm>
#include <climits>

#include "messenger/MessengerManager.h"
#include "model/content/Chat.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"

namespace Managers {

namespace {

constexpr int kNothingDelivered = 2500;
constexpr int kNeedsItems = 2000;

const Data::Message* FindMessage(const Data::ChatThread& thread, int messageId) {
    for (const auto& message : thread.Messages) {
        if (message.Id == messageId) return &message;
    }
    return nullptr;
}

// A message that was never delivered and one delivered but not yet answered both give false, since
// 0 in SelectedAnswerId means that no answer was chosen.
bool IsAnswered(const Data::ChatState& chat, int messageId) {
    return std::any_of(chat.Messages.begin(), chat.Messages.end(), [&](const Data::MessageState& state) {
        return state.MessageId == messageId && state.SelectedAnswerId != 0;
    });
}

// IsActive looks the thread up in the group's offered threads: a current thread not offered is not active.
bool IsOpen(const Data::ChatsGroupState* group, const GroupedThreadsMap::Threads& offered,
            const MessengerManager& engine, const Data::GameState& state, const Data::DataManager& dataManager) {
    if (group == nullptr) return false;
    // The first thread that has not ended is the current one, the same choice QueueGroup makes.
    // When every thread has ended, the offered test is skipped and IsActive alone decides.
    const auto current = std::find_if(group->Chats.begin(), group->Chats.end(),
                                      [](const Data::ChatState& chat) { return !chat.IsEnded; });
    if (current != group->Chats.end()) {
        const bool isOffered = std::any_of(offered.begin(), offered.end(), [&](const Data::ChatThread* thread) {
            return thread->Id == current->ChatId;
        });
        if (!isOffered) return false;
    }
    return group->IsActive(state, &engine.AllThreads(), dataManager);
}

}  // namespace

int CheapestAnswer(const Data::Message& message) {
    if (message.Answers.empty()) return 0;
    int cheapest = INT_MAX;
    for (const auto& answer : message.Answers) cheapest = std::min(cheapest, answer.EnergyCost);
    return cheapest;
}

int ContinuationCost(const Data::ChatsGroupState* group, const MessengerManager& engine) {
    if (group == nullptr) return 0;
    // Searching from the back passes over a newer thread that is still empty: with thread A
    // holding three messages and thread B none, A is priced.
    const auto last = std::find_if(group->Chats.rbegin(), group->Chats.rend(),
                                   [](const Data::ChatState& chat) { return !chat.Messages.empty(); });
    if (last == group->Chats.rend()) return kNothingDelivered;
    const Data::ChatThread* thread = engine.Thread(last->ChatId);
    const Data::Message* message = thread == nullptr ? nullptr : FindMessage(*thread, last->Messages.back().MessageId);
    if (message == nullptr) return kNothingDelivered;
    const bool needsItems = std::any_of(message->Answers.begin(), message->Answers.end(),
                                        [](const Data::Answer& answer) { return !answer.ItemRequirements.empty(); });
    if (needsItems) return kNeedsItems;
    // Undelivered questions count too. With cheapest answers of 5, 10 and 20 and only the first
    // answered, the cost is 30. The sum is kept in 64 bits and capped, so large content costs
    // cannot overflow the int result.
    long long cost = 0;
    for (const auto& open : thread->Messages) {
        if (open.HasAnswers() && !IsAnswered(*last, open.Id)) cost += CheapestAnswer(open);
    }
    return static_cast<int>(std::min<long long>(cost, INT_MAX));
}

std::vector<std::string> OrderedGroupIds(const MessengerManager& engine, const Data::GameState& state,
                                         const Data::DataManager& dataManager) {
    // The sort values are worked out once per group, because both need scans of saved chats that
    // the comparator would otherwise repeat for each comparison.
    struct Key {
        std::string id;
        bool open;
        int cost;
    };
    std::vector<Key> keys;
    keys.reserve(engine.GroupedThreads.size());
    for (const auto& [id, offered] : engine.GroupedThreads) {
        const Data::ChatsGroupState* group = engine.ChatsGroupState(id);
        keys.push_back({id, IsOpen(group, offered, engine, state, dataManager), ContinuationCost(group, engine)});
    }
    // Openness outranks cost: open at 20, closed at 0 and open at 5 become open 5, open 20, closed
    // 0. The sort must be stable, because groups that tie on everything keep the order they had in
    // GroupedThreads.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.open != b.open) return a.open;
        if (a.cost != b.cost) return a.cost < b.cost;
        return a.id == kTutorialGroupId && b.id != kTutorialGroupId;
    });
    std::vector<std::string> ids;
    ids.reserve(keys.size());
    for (auto& key : keys) ids.push_back(std::move(key.id));
    return ids;
}

bool CanContinueConversation(const MessengerManager& engine, const Data::GameState& state, int energy) {
    if (!state.MessengerState) return false;
    for (const auto& group : state.MessengerState->ChatGroups) {
        // Only the last thread is looked at, with no step back to an earlier one as in
        // ContinuationCost, so a group whose newest thread is still empty is skipped.
        if (group.Chats.empty() || group.Chats.back().Messages.empty()) continue;
        const Data::ChatState& chat = group.Chats.back();
        const Data::MessageState& delivered = chat.Messages.back();
        if (delivered.SelectedAnswerId != 0) continue;
        const Data::ChatThread* thread = engine.Thread(chat.ChatId);
        const Data::Message* message = thread == nullptr ? nullptr : FindMessage(*thread, delivered.MessageId);
        if (message == nullptr || !message->HasAnswers()) continue;
        const int cheapest = CheapestAnswer(*message);
        // With 10 energy a cheapest answer of 10 counts and one of 11 does not. A question that
        // has a free answer gives 0 and does not count.
        if (cheapest > 0 && cheapest <= energy) return true;
    }
    return false;
}

}  // namespace Managers
