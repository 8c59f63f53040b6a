/** @file MessengerManager.cpp The chat engine: availability, queueing and delivery, answers, energy, photos. */
#include "messenger/MessengerManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "backend/NetworkAPI.h"
#include "model/DateTime.h"
#include "model/content/Chest.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"

namespace Managers {

namespace {

// The sum is formed in 64 bits and then clamped, so INT_MAX plus 5 stays INT_MAX instead of
// overflowing. The callers pass an int, or a count already capped at INT_MAX, so the 64-bit sum
// cannot overflow either.
int SaturatingAdd(int a, int64_t b) {
    const int64_t sum = int64_t{a} + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
}

// The girl a chat's records name: 1 for every event thread, else the thread's girl.
int GirlIdOf(const Data::ChatThread& thread) {
    if (thread.IsEvent) return 1;
    // A thread without recipients gives 0, because front() on an empty vector is undefined.
    return thread.Recipients.empty() ? 0 : thread.Recipients.front();
}

// The hint is only a shortcut: a wrong one costs a linear scan and never gives a wrong result, and
// passing the size of the list goes straight to the scan. The returned pointer is good until the
// list grows.
Data::MessageState* FindMessageState(std::vector<Data::MessageState>& states, int messageId,
                                     std::size_t hint) {
    // Delivered messages usually sit at the position of their message in the thread.
    if (hint < states.size() && states[hint].MessageId == messageId) return &states[hint];
    for (auto& state : states) {
        if (state.MessageId == messageId) return &state;
    }
    return nullptr;
}

Data::ChatState* FindChat(std::vector<Data::ChatState>& chats, int chatId) {
    for (auto& chat : chats) {
        if (chat.ChatId == chatId) return &chat;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- GroupedThreadsMap

const GroupedThreadsMap::Threads* GroupedThreadsMap::Find(std::string_view groupId) const {
    // The index holds positions in _entries rather than pointers, so it stays right when the
    // vector grows. The pointer returned here does not: it is good only until Clear or until Add
    // creates another group.
    const auto found = _index.find(groupId);
    return found == _index.end() ? nullptr : &_entries[found->second].second;
}

// Both containers must be emptied together, since an index entry left behind would point past the
// end of _entries. This also has to run before the thread list is replaced, because the keys view
// strings owned by the threads.
void GroupedThreadsMap::Clear() {
    _index.clear();
    _entries.clear();
}

// Groups keep the order in which they were first added, and threads the order within their group.
// The groupId passed must equal thread.GroupId(): the look-up uses the first and the stored key
// the second, so a mismatch would create a new entry on each call.
void GroupedThreadsMap::Add(const std::string& groupId, const Data::ChatThread& thread) {
    const auto found = _index.find(groupId);
    if (found != _index.end()) {
        _entries[found->second].second.push_back(&thread);
        return;
    }
    _entries.emplace_back(groupId, Threads{&thread});
    // The key views the thread's own group id, which lives as long as the thread list.
    _index.emplace(thread.GroupId(), _entries.size() - 1);
}

// ---------------------------------------------------------------- set-up

MessengerManager::MessengerManager(Engine::Scheduler& scheduler) : _scheduler(scheduler) {
    // The delivery loop starts before Setup has run. It only polls until SetRewardPopupQuery
    // supplies a query, and DeliverNext returns early while there is no state.
    _messagesProcessor = _scheduler.StartRoutine(ProcessMessage());
}

// The routine runs on this object's members, so it must not be resumed after destruction. The
// scheduler is held by reference and therefore has to outlive the manager.
MessengerManager::~MessengerManager() { _scheduler.Cancel(_messagesProcessor); }

void MessengerManager::Setup(std::vector<Data::ChatThread> allThreads, std::vector<Data::ChatItem> allItems,
                             const Data::Season* currentSeason, Data::GameState& state,
                             const Data::DataManager& dataManager, StateManager& stateManager,
                             std::vector<Data::BaseGirl> allGirls, std::vector<Data::BaseTrend> allTrends,
                             const Data::ChatSettings& chatSettings, Network::NetworkAPI* networkApi,
                             std::function<void()> onSaveData, std::function<void()> openBuyEnergy,
                             BuyMissingChatItems buyMissingChatItems) {
    // GroupedThreads points into the thread list being replaced.
    GroupedThreads.Clear();
    _allThreads = std::move(allThreads);
    _allItems = std::move(allItems);
    _currentSeason = currentSeason;
    // The state and the managers are kept by address, not copied. They must stay alive and in
    // place until the next Setup or the end of this object.
    _state = &state;
    _dataManager = &dataManager;
    _stateManager = &stateManager;
    _allGirls = std::move(allGirls);
    _allTrends = std::move(allTrends);
    _chatSettings = chatSettings;
    _networkApi = networkApi;
    _onSaveData = std::move(onSaveData);
    _openBuyEnergy = std::move(openBuyEnergy);
    _buyMissingChatItems = std::move(buyMissingChatItems);

    _threadGroups.clear();
    _threadIndex.clear();
    std::unordered_map<std::string, std::size_t> groupIndex;
    for (std::size_t i = 0; i < _allThreads.size(); ++i) {
        const Data::ChatThread& thread = _allThreads[i];
        _threadIndex.emplace(thread.Id, i);  // the first thread of an id wins
        // emplace leaves an existing entry alone and returns it, so groups are numbered by first
        // appearance. Threads of groups A, B, A give A the positions 0 and 2, and B the position
        // 1. Positions are stored because _threadGroups refers to threads in _allThreads without
        // copying them.
        const auto [at, added] = groupIndex.emplace(thread.GroupId(), _threadGroups.size());
        if (added) _threadGroups.emplace_back(thread.GroupId(), std::vector<std::size_t>{});
        _threadGroups[at->second].second.push_back(i);
    }
    _catalogueGirls.clear();
    for (const auto& girl : _allGirls) _catalogueGirls.insert(girl.id);
    // New content may repeat an old problem, so warnings that were already given are allowed to
    // appear once more.
    _warned.clear();

    UpdateChats();
}

void MessengerManager::SetRewardPopupQuery(std::function<bool()> isRewardPopupOpen) {
    _isRewardPopupOpen = std::move(isRewardPopupOpen);
}

int MessengerManager::maxEnergy() const {
    return _dataManager == nullptr ? 0 : _dataManager->ChatSettings().MaxEnergy;
}

float MessengerManager::energyRecoveryTime() const {
    return _dataManager == nullptr ? 0.0F : _dataManager->ChatSettings().EnergyRecoveryTime;
}

// ---------------------------------------------------------------- helpers

const Data::MessengerState* MessengerManager::messengerState() const {
    return _state != nullptr && _state->MessengerState ? &*_state->MessengerState : nullptr;
}

Data::MessengerState* MessengerManager::Messenger() {
    return _state != nullptr && _state->MessengerState ? &*_state->MessengerState : nullptr;
}

// Requires _state to be set, which callers check first or know from being reached after Setup. A
// new player starts with full energy and the default number of memory slots, and later calls
// return the existing state unchanged.
Data::MessengerState& MessengerManager::MakeMessengerStateIfNeeded() {
    if (!_state->MessengerState) {
        Data::MessengerState messenger;
        messenger.Energy = _chatSettings.MaxEnergy;
        messenger.LastEnergyChangeDate = Data::DateTime::Now();
        messenger.MemorySlotsCount = _chatSettings.DefaultMemorySlotsCount;
        _state->MessengerState = std::move(messenger);
    }
    return *_state->MessengerState;
}

void MessengerManager::Save() {
    if (_onSaveData) _onSaveData();
}

void MessengerManager::WarnOnce(const std::string& text) {
    // UpdateChats runs every refreshed frame: one line per problem is enough for the content author.
    if (_warned.insert(text).second) Engine::Log::Warning(text);
}

// Searches the whole content, whether or not the thread is offered now. The pointer is good until
// Setup replaces the thread list.
const Data::ChatThread* MessengerManager::Thread(int threadId) const {
    const auto found = _threadIndex.find(threadId);
    return found == _threadIndex.end() ? nullptr : &_allThreads[found->second];
}

bool MessengerManager::ConditionsUnmet(const Data::ChatThread& thread) const {
    const auto& ids = thread.UnlockConditions;
    if (ids.empty()) return false;
    // The loop goes over the known conditions and tests those the thread names, so an id that
    // matches no known condition does not hold the thread back. One unfulfilled condition is
    // enough to return true.
    for (const Data::IConditionable* condition : _dataManager->AllConditions()) {
        if (std::find(ids.begin(), ids.end(), condition->Id) == ids.end()) continue;
        if (!condition->IsFulfilled(*_state, *_dataManager, thread.IsEvent)) return true;
    }
    return false;
}

bool MessengerManager::EventRunningOrEnded(int eventId) const {
    if (_state->eventState && _state->eventState->EventId == eventId) return true;
    if (!_state->endedEventStates) return false;
    return std::any_of(_state->endedEventStates->begin(), _state->endedEventStates->end(),
                       [&](const Data::EndedEventState& ended) { return ended.EventId == eventId; });
}

// Rebuilds the set from nothing on each refresh. A girl counts when she is unlocked and also in
// the catalogue, so a saved girl who has left the content is ignored. Girls of the event state
// count only while the player is in the event.
void MessengerManager::CollectAvailableGirls() {
    _availableGirls.clear();
    auto add = [this](const std::vector<Data::BaseGirlState>& girls) {
        for (const auto& girl : girls) {
            if (girl.IsUnlocked() && _catalogueGirls.count(girl.GirlId) != 0) _availableGirls.insert(girl.GirlId);
        }
    };
    add(_state->girls);
    if (_stateManager->inEvent && _state->eventState) add(_state->eventState->Girls);
}

// ---------------------------------------------------------------- UpdateChats

void MessengerManager::CollectCandidates(std::vector<const Data::ChatThread*>& candidates) const {
    const bool newSystem = _chatSettings.NewChatSystem;
    const auto& groups = _state->MessengerState->ChatGroups;
    // Within a group, every ended thread is taken until the first one that has not ended. That one
    // is judged and the walk stops there. With threads 1 and 2 ended and 3 and 4 not, the result
    // is 1 and 2, plus 3 if it passes; 4 is not looked at.
    for (const auto& [groupId, threadIndices] : _threadGroups) {
        const Data::ChatsGroupState* group = nullptr;
        for (const auto& saved : groups) {
            if (saved.GroupId == groupId) {
                group = &saved;
                break;
            }
        }
        for (const std::size_t index : threadIndices) {
            const Data::ChatThread& thread = _allThreads[index];
            const Data::ChatState* chat = nullptr;
            if (group != nullptr) {
                for (const auto& saved : group->Chats) {
                    if (saved.ChatId == thread.Id) {
                        chat = &saved;
                        break;
                    }
                }
            }
            // An ended thread is offered without any test, so a finished conversation stays listed
            // even if its season, girl or conditions would not pass now.
            if (chat != nullptr && chat->IsEnded) {
                candidates.push_back(&thread);
                continue;
            }
            // The group's current thread.
            bool recipients = true;
            // Only the old system demands that the girls be available here. In the new one the
            // thread is offered anyway, and QueueGroup holds back its messages until the girl is
            // available.
            if (!newSystem) {
                recipients = std::all_of(thread.Recipients.begin(), thread.Recipients.end(),
                                         [this](int girl) { return _availableGirls.count(girl) != 0; });
            }
            // A thread with several recipients does not depend on which girls are available. The
            // event test comes after this line on purpose: in the new system it overrides the
            // result for event threads, whatever their recipients.
            if (thread.Recipients.size() > 1) recipients = true;
            if (newSystem && thread.IsEvent) recipients = EventRunningOrEnded(thread.EventId);

            // Conditions count here only while the group has no saved state. Once it has one, the
            // thread is offered regardless and QueueGroup applies the conditions to its messages.
            const bool conditionsMet = newSystem || !ConditionsUnmet(thread);
            const bool opens =
                (int64_t{_state->currentSeason} >= thread.Season || thread.DynamicSeason || thread.IsEvent) &&
                (group != nullptr || conditionsMet);
            // A thread that was already started stays offered even when the tests above fail now,
            // so a conversation does not vanish halfway.
            if ((recipients && opens) || (chat != nullptr && chat->IsStarted)) candidates.push_back(&thread);
            break;
        }
    }
}

void MessengerManager::UpdateChats() {
    if (_state == nullptr) return;
    // The saved state and the set of available girls must both be ready before CollectCandidates,
    // which reads them without checks.
    Data::MessengerState& messenger = MakeMessengerStateIfNeeded();
    CollectAvailableGirls();

    std::vector<const Data::ChatThread*> candidates;
    CollectCandidates(candidates);
    // Candidates come group by group, each group's threads in content order.
    GroupedThreads.Clear();
    for (const Data::ChatThread* thread : candidates) GroupedThreads.Add(thread->GroupId(), *thread);

    // Gives each offered group and thread a saved record. The push into ChatGroups can move all
    // groups in memory, so the pointer is taken again after it, and callers must look up their own
    // group pointers anew after UpdateChats.
    for (const auto& [groupId, threads] : GroupedThreads) {
        Data::ChatsGroupState* group = ChatsGroupState(groupId);
        if (group == nullptr) {
            Data::ChatsGroupState added;
            added.GroupId = groupId;
            added.LastUpdateDate = Data::DateTime::Now();
            messenger.ChatGroups.push_back(std::move(added));
            group = &messenger.ChatGroups.back();
        }
        for (const Data::ChatThread* thread : threads) {
            if (FindChat(group->Chats, thread->Id) != nullptr) continue;
            Data::ChatState chat(thread->Id);
            chat.IsStarted = true;
            group->Chats.push_back(std::move(chat));
        }
    }

    // Groups that are saved but not offered now keep their records and get no new messages. The
    // Contains test is also what allows QueueGroup to use the result of Find without a null check.
    for (auto& group : messenger.ChatGroups) {
        if (GroupedThreads.Contains(group.GroupId)) QueueGroup(group);
    }
    Save();
}

// Takes the group's first thread that has not ended, passes it through the season, condition and
// event gates, and queues its undelivered messages up to the first unanswered question. It can be
// repeated on each refresh, because messages already delivered or queued are skipped.
void MessengerManager::QueueGroup(Data::ChatsGroupState& group) {
    const bool newSystem = _chatSettings.NewChatSystem;
    const int64_t season = _state->currentSeason;
    const auto current = std::find_if(group.Chats.begin(), group.Chats.end(),
                                      [](const Data::ChatState& chat) { return !chat.IsEnded; });
    if (current == group.Chats.end()) return;
    Data::ChatState& chatState = *current;
    const Data::ChatThread* chat = Thread(chatState.ChatId);
    if (chat == nullptr) return;

    if (newSystem) {
        // An entry of GroupedThreads is created together with its first thread, so front() exists.
        // The test uses that first thread of the group, which may be an ended one, not the current
        // thread.
        const Data::ChatThread& first = *GroupedThreads.Find(group.GroupId)->front();
        if (first.Recipients.size() == 1 && _availableGirls.count(first.Recipients.front()) == 0) return;
        if (first.IsEvent && !EventRunningOrEnded(first.EventId)) return;
    }
    const bool blocked = ConditionsUnmet(*chat);
    // The start season of such a thread is fixed once, with 0 meaning not set yet. In season 4 the
    // new system sets 4, so the thread can go on at once; the old one sets 5, so it waits for the
    // next season.
    if (chat->DynamicSeason && chatState.StartSeason == 0) {
        chatState.StartSeason = static_cast<int>(newSystem ? season : season + 1);
    }
    if (!(chat->Season <= season || chat->DynamicSeason || chat->IsEvent)) return;
    // Unmet conditions stop a thread here only during its own season. A thread of season 3 with an
    // unmet condition is held in season 3 but passes this line in season 4.
    if (blocked && chat->Season == season && !chat->DynamicSeason) return;
    if (chat->DynamicSeason) {
        // Until its start season comes, the thread is marked as not started and nothing is queued.
        // Event threads go on to the event tests below instead.
        if (chatState.StartSeason > season) {
            if (!chat->IsEvent) {
                chatState.IsStarted = false;
                return;
            }
        }
        chatState.IsStarted = true;
    }

    const Data::EventState* running = _state->eventState ? &*_state->eventState : nullptr;
    if (running != nullptr && chat->IsEvent && chat->EventId == running->EventId) {
        const Data::Event* definition = _dataManager->Event(running->EventId);
        if (definition == nullptr) {
            WarnOnce(fmt::format("Content: chat thread {} belongs to event {}, which is not in the content",
                                 chat->Id, chat->EventId));
            return;
        }
        // For an event thread, Season is compared with the step the event has reached, not with
        // the game's season: a thread with Season 2 waits until the current step index is 2.
        if (blocked || running->CurrentStepIndex(*definition, false) < chat->Season) return;
    } else if (chat->IsEvent) {
        // A thread whose event has ended can still deliver its remaining messages. If the event is
        // neither running nor among the ended ones, nothing is queued.
        const bool ended =
            _state->endedEventStates &&
            std::any_of(_state->endedEventStates->begin(), _state->endedEventStates->end(),
                        [&](const Data::EndedEventState& e) { return e.EventId == chat->EventId; });
        if (!ended) return;
    }
    if (blocked && !chatState.IsStarted && !chatState.Messages.empty()) return;

    std::optional<Data::DateTime> now;  // read only when something is queued: the refresh runs per frame
    // Take messages 1, 2 and 3, where 2 is a question. The first pass queues 1 and 2 and stops.
    // Once 2 is delivered and answered, the next pass finds both delivered and queues 3.
    for (std::size_t i = 0; i < chat->Messages.size(); ++i) {
        const Data::Message& message = chat->Messages[i];
        const bool queued = _messageStatesCache.count(message.Id) != 0;
        Data::MessageState* delivered = FindMessageState(chatState.Messages, message.Id, i);
        // A state in the chat was delivered already, whatever its dates say: it is never queued again.
        const bool answered = delivered != nullptr && delivered->SelectedAnswerId != 0;
        if (delivered == nullptr) {
            // Also set for a message that is queued already, so the typing sign stays on until
            // DeliverNext finds nothing more waiting for the group.
            group.IsTyping = true;
            if (!queued) {
                Data::MessageState state;
                state.MessageId = message.Id;
                if (!now) now = Data::DateTime::Now();
                state.ReceiveDate = *now;
                // The queue holds the order and the cache the content of each delivery, and both
                // must be filled together: DeliverNext drops an id that has no cache entry. The
                // cache is keyed by message id alone, so one id can wait only once across all
                // threads.
                _processingMessagesQueue.push_back(message.Id);
                _messageStatesCache.emplace(message.Id, QueuedMessage{group.GroupId, chat->Id, state});
            }
        }
        if (message.HasAnswers() && !answered) break;
    }
}

// ---------------------------------------------------------------- look-ups

Data::ChatsGroupState* MessengerManager::ChatsGroupState(std::string_view groupId) {
    Data::MessengerState* messenger = Messenger();
    if (messenger == nullptr) return nullptr;
    for (auto& group : messenger->ChatGroups) {
        if (group.GroupId == groupId) return &group;
    }
    return nullptr;
}

const Data::ChatsGroupState* MessengerManager::ChatsGroupState(std::string_view groupId) const {
    // The cast only reuses the search. The non-const version changes nothing itself, and the
    // result goes back to being const.
    return const_cast<MessengerManager*>(this)->ChatsGroupState(groupId);
}

const Data::Message* MessengerManager::GetMessage(std::string_view groupId, int messageId) const {
    // Only threads offered now are searched, so a message of any other thread gives null even if
    // the content has it.
    const auto* threads = GroupedThreads.Find(groupId);
    if (threads == nullptr) return nullptr;
    for (const Data::ChatThread* thread : *threads) {
        for (const auto& message : thread->Messages) {
            if (message.Id == messageId) return &message;
        }
    }
    return nullptr;
}

void MessengerManager::SetMessagesRead(const std::string& groupId) {
    if (Data::ChatsGroupState* group = ChatsGroupState(groupId)) group->NewMessagesCount = 0;
    OnChatUpdated.Invoke(groupId);
    Save();
}

// ---------------------------------------------------------------- delivery

Engine::Routine MessengerManager::ProcessMessage() {
    for (;;) {
        // As long as no query has been set, delivery is held just as if a reward popup were open.
        // Otherwise one message is delivered per pass, after the delay.
        if (_isRewardPopupOpen && !_isRewardPopupOpen()) {
            if (_processingMessagesQueue.empty()) {
                co_await Engine::NextFrame{};
                continue;
            }
            co_await Engine::WaitSeconds{kDeliverySeconds};
            // A listener that throws must not end the loop for the rest of the run.
            try {
                DeliverNext();
            } catch (const std::exception& error) {
                Engine::Log::Error(fmt::format("Messenger: delivery failed: {}", error.what()));
            }
        } else {
            co_await Engine::WaitSeconds{kHoldPollSeconds};
        }
    }
}

void MessengerManager::DeliverNext() {
    if (_processingMessagesQueue.empty() || _state == nullptr) return;
    const int messageId = _processingMessagesQueue.front();
    _processingMessagesQueue.pop_front();
    const auto cached = _messageStatesCache.find(messageId);
    if (cached == _messageStatesCache.end()) return;
    // A copy is needed because the erase destroys the entry. Erasing before the rest also keeps
    // this message out of the stillQueued test further down.
    const QueuedMessage queued = cached->second;
    _messageStatesCache.erase(cached);

    // Comes before the look-ups so that the sections open even when the message's chat or content
    // cannot be found.
    if (messageId == kSectionsUnlockMessageId) {
        _state->isChatLocked = false;
        _state->isAlbumsLocked = false;
    }
    Data::ChatsGroupState* group = ChatsGroupState(queued.groupId);
    Data::ChatState* chat = group == nullptr ? nullptr : FindChat(group->Chats, queued.chatId);
    const Data::MessageState* stored = nullptr;
    if (chat != nullptr) {
        // The size as hint skips the position shortcut. A state that already exists is kept, so a
        // second delivery of the same message neither duplicates it nor loses its answer.
        stored = FindMessageState(chat->Messages, messageId, chat->Messages.size());
        if (stored == nullptr) {
            chat->Messages.push_back(queued.state);
            stored = &chat->Messages.back();
        }
    }
    if (group != nullptr) {
        group->LastUpdateDate = Data::DateTime::Now();
        group->NewMessagesCount += 1;
    }

    const Data::ChatThread* thread = Thread(queued.chatId);
    const Data::Message* message = nullptr;
    if (thread != nullptr) {
        for (const auto& m : thread->Messages) {
            if (m.Id == messageId) {
                message = &m;
                break;
            }
        }
    }
    // The message is already recorded in the saved chat at this point, so the state is saved, but
    // listeners are not called because there is no content to hand them.
    if (thread == nullptr || message == nullptr) {
        WarnOnce(fmt::format("Content: message {} of chat thread {} is not in the content", messageId,
                             queued.chatId));
        Save();
        return;
    }
    // A last message ends the thread when it asks nothing or has been answered; an open question
    // leaves that to SelectAnswer. Comparing addresses works because both point into the same
    // Messages vector. UpdateChats then lets the group's next thread begin.
    if (chat != nullptr && &thread->Messages.back() == message &&
        (!message->HasAnswers() || (stored != nullptr && stored->SelectedAnswerId != 0))) {
        chat->IsEnded = true;
        UpdateChats();
        // UpdateChats may have added groups: the pointers into the group list are stale now.
        group = ChatsGroupState(queued.groupId);
    }

    // A message without answers gives its photo on delivery. With answers, the photo waits for
    // SelectAnswer.
    if (message->AttachmentId != 0 && !message->HasAnswers()) {
        if (message->RewardAttached) {
            WarnOnce(fmt::format("Content: message {} carries chest {} but has no answer to give it with",
                                 messageId, message->AttachmentId));
        } else {
            GrantPhoto(*thread, message->AttachmentId);
        }
    }
    // Must come after UpdateChats, which may have queued the first messages of the group's next
    // thread; the typing sign then has to stay on.
    const bool stillQueued =
        std::any_of(_messageStatesCache.begin(), _messageStatesCache.end(),
                    [&](const auto& entry) { return entry.second.groupId == queued.groupId; });
    if (group != nullptr && !stillQueued) group->IsTyping = false;

    // Listeners run once the saved chat is complete. The message and thread passed on belong to
    // the content, not to the saved state, so UpdateChats has not moved them. Saving last also
    // keeps what listeners change in the state.
    OnMessageReceived.Invoke(*message, *thread);
    OnChatUpdated.Invoke(queued.groupId);
    Save();
}

void MessengerManager::GrantPhoto(const Data::ChatThread& thread, int photoId) {
    Data::MessengerState& messenger = MakeMessengerStateIfNeeded();
    const auto& photos = _dataManager->AllPhotos();
    const auto photo =
        std::find_if(photos.begin(), photos.end(), [&](const Data::Photo& p) { return p.Id == photoId; });
    if (photo == photos.end()) {
        WarnOnce(fmt::format("Content: photo {} of chat thread {} is not in the photo catalogue", photoId,
                             thread.Id));
        return;
    }
    // A photo is held once, so a second grant neither adds a copy nor changes the lock of the one
    // the player has.
    const bool owned = std::any_of(messenger.Photos.begin(), messenger.Photos.end(),
                                   [&](const Data::PhotoState& p) { return p.PhotoId == photoId; });
    if (owned) return;

    Data::PhotoState state;
    state.PhotoId = photoId;
    state.ReceiveDate = Data::DateTime::Now();
    // The new system locks photos that have a price. The old one locks those beyond the slots:
    // with 5 slots the fifth photo is open (4 + 1 is not above 5) and the sixth is locked. The
    // count must be read before this photo is added.
    state.IsLocked = _chatSettings.NewChatSystem
                         ? photo->Price > 0
                         : static_cast<int64_t>(messenger.Photos.size()) + 1 > messenger.MemorySlotsCount;
    if (_networkApi != nullptr) _networkApi->LogPhoto(GirlIdOf(thread), photoId, _state->GetResourcesState(false));
    messenger.Photos.push_back(state);
}

// ---------------------------------------------------------------- answers

const Data::Chest* MessengerManager::SelectAnswer(const AnswerWrapper& answer) {
    // Null is returned for a refused answer as well as for an accepted one that brings no chest,
    // so callers cannot tell the two apart by the result. A returned chest is only looked up here,
    // not opened.
    Data::MessengerState* messenger = Messenger();
    if (messenger == nullptr) return nullptr;
    Data::ChatsGroupState* group = ChatsGroupState(answer.GroupId);
    Data::ChatState* chat = group == nullptr ? nullptr : FindChat(group->Chats, answer.ChatId);
    Data::MessageState* messageState =
        chat == nullptr ? nullptr : FindMessageState(chat->Messages, answer.MessageId, 0);
    const Data::ChatThread* thread = chat == nullptr ? nullptr : Thread(chat->ChatId);
    const Data::Message* message = nullptr;
    if (thread != nullptr) {
        for (const auto& m : thread->Messages) {
            if (m.Id == answer.MessageId) {
                message = &m;
                break;
            }
        }
    }
    const Data::Answer* chosen = nullptr;
    if (message != nullptr) {
        for (const auto& a : message->Answers) {
            if (a.Id == answer.AnswerId) {
                chosen = &a;
                break;
            }
        }
    }
    // A stale or repeated tap must neither charge nor grant twice.
    if (messageState == nullptr || chosen == nullptr || messageState->SelectedAnswerId != 0) return nullptr;

    const Data::DateTime now = Data::DateTime::Now();
    group->LastUpdateDate = now;

    if (chosen->EnergyCost > 0) {
        // The check comes before any charge, and the answer stays unselected, so the player can
        // choose again after getting energy. With a cost of 10, having exactly 10 is enough and
        // leaves 0.
        if (messenger->Energy < chosen->EnergyCost) {
            if (_openBuyEnergy) _openBuyEnergy();
            return nullptr;
        }
        messenger->Energy -= chosen->EnergyCost;
        messenger->LastEnergyChangeDate = now;
        OnEnergyUpdated.Invoke(messenger->Energy);
    } else if (!message->RewardAttached) {
        // All shortfalls are gathered before anything is taken, so an answer that needs two items
        // does not use up one when the other is missing. Needing 3 and having 1 records 2; an item
        // with no entry records the full amount.
        std::vector<Data::ItemRequirement> missing;
        for (const auto& requirement : chosen->ItemRequirements) {
            const auto owned = std::find_if(messenger->Equipment.begin(), messenger->Equipment.end(),
                                            [&](const Data::ItemState& item) {
                                                return item.ItemId == requirement.ItemId;
                                            });
            const int have = owned == messenger->Equipment.end() ? 0 : owned->Amount;
            if (have < requirement.Amount) {
                missing.push_back(Data::ItemRequirement{requirement.ItemId,
                                                        owned == messenger->Equipment.end()
                                                            ? requirement.Amount
                                                            : requirement.Amount - have});
            }
        }
        if (!missing.empty()) {
            if (_buyMissingChatItems) _buyMissingChatItems(GirlIdOf(*thread), thread->Id, chosen->ItemRequirements, missing);
            return nullptr;
        }
        // Reached only when nothing is missing, so each requirement with a positive amount has an
        // entry to deduct from.
        for (const auto& requirement : chosen->ItemRequirements) {
            for (auto& item : messenger->Equipment) {
                if (item.ItemId == requirement.ItemId) {
                    item.Amount -= requirement.Amount;
                    break;
                }
            }
        }
    }

    // The choice must be stored before UpdateChats runs: QueueGroup stops at a question whose
    // answer is still 0 and would not queue the messages that follow. The same holds for IsEnded,
    // which lets the next thread start.
    messageState->SelectedAnswerId = answer.AnswerId;
    messageState->AnswerDate = now;
    if (&thread->Messages.back() == message) chat->IsEnded = true;

    if (message->AttachmentId != 0) {
        if (message->RewardAttached) {
            // After this call the pointers to the group, chat and message state may be stale, so
            // only the content's message is used from here on.
            UpdateChats();
            const Data::Chest* chest = _dataManager->Chest(message->AttachmentId);
            if (chest == nullptr) {
                WarnOnce(fmt::format("Content: chest {} of message {} is not in the content",
                                     message->AttachmentId, message->Id));
            }
            return chest;
        }
        // Granted before the UpdateChats below, whose save then covers the photo too; GrantPhoto
        // does not save by itself.
        GrantPhoto(*thread, message->AttachmentId);
    }
    UpdateChats();
    return nullptr;
}

// ---------------------------------------------------------------- grants

void MessengerManager::IncreaseItemsCount(int itemId, int count) {
    if (_state == nullptr) {
        Engine::Log::Warning(fmt::format("Messenger: {} of chat item {} granted before set-up", count, itemId));
        return;
    }
    Data::MessengerState& messenger = MakeMessengerStateIfNeeded();
    auto item = std::find_if(messenger.Equipment.begin(), messenger.Equipment.end(),
                             [&](const Data::ItemState& entry) { return entry.ItemId == itemId; });
    if (item == messenger.Equipment.end()) {
        // The new entry starts at 0 so that one addition below serves both cases. The iterator is
        // taken again because push_back may have moved the list.
        messenger.Equipment.push_back(Data::ItemState{itemId, 0});
        item = std::prev(messenger.Equipment.end());
    }
    item->Amount = SaturatingAdd(item->Amount, count);
    Save();
    OnItemsCountChanged.Invoke();
}

void MessengerManager::IncreaseEnergy(int count) {
    if (_state == nullptr) {
        Engine::Log::Warning(fmt::format("Messenger: {} energy granted before set-up", count));
        return;
    }
    Data::MessengerState& messenger = MakeMessengerStateIfNeeded();
    // A grant may lift energy above the maximum. Regenerate then adds nothing until spending
    // brings it below the cap again.
    messenger.Energy = SaturatingAdd(messenger.Energy, count);
    messenger.LastEnergyChangeDate = Data::DateTime::Now();
    Save();
    OnEnergyUpdated.Invoke(messenger.Energy);
}

void MessengerManager::IncreaseMemorySlots(const Data::MemorySlotsOffer& offer) {
    // A negative count becomes 0 first; cast directly to unsigned, -1 would turn into an enormous
    // number of slots.
    IncreaseMemorySlots(static_cast<uint64_t>(std::max(offer.SlotsCount, 0)));
}

void MessengerManager::IncreaseMemorySlots(uint64_t count) {
    if (_state == nullptr) {
        Engine::Log::Warning(fmt::format("Messenger: {} memory slots granted before set-up", count));
        return;
    }
    Data::MessengerState& messenger = MakeMessengerStateIfNeeded();
    // Capping before the cast keeps a huge unsigned count from turning negative. SaturatingAdd
    // then limits the new total as well.
    const auto added = static_cast<int64_t>(std::min<uint64_t>(count, std::numeric_limits<int>::max()));
    messenger.MemorySlotsCount = SaturatingAdd(messenger.MemorySlotsCount, added);
    // Photos open in the order they were received: with 3 slots and 5 photos, the first three are
    // unlocked and the other two keep their state. The max guards the cast against a negative slot
    // count.
    const auto unlocked = std::min<std::size_t>(messenger.Photos.size(),
                                                static_cast<std::size_t>(std::max(messenger.MemorySlotsCount, 0)));
    for (std::size_t i = 0; i < unlocked; ++i) messenger.Photos[i].IsLocked = false;
    OnPhotosUpdated.Invoke();
    Save();
}

void MessengerManager::UnlockPhoto(int photoId) {
    if (_state == nullptr) return;
    Data::MessengerState& messenger = MakeMessengerStateIfNeeded();
    bool owned = false;
    for (auto& photo : messenger.Photos) {
        if (photo.PhotoId == photoId) {
            photo.IsLocked = false;
            owned = true;
        }
    }
    // A photo the player does not have yet is added here, with no look-up in the photo catalogue
    // such as GrantPhoto makes.
    if (!owned) {
        Data::PhotoState photo;
        photo.PhotoId = photoId;
        photo.ReceiveDate = Data::DateTime::Now();
        messenger.Photos.push_back(photo);
    }
    Save();
}

void MessengerManager::UnlockAllPhotos() {
    if (_state == nullptr) return;
    Data::MessengerState& messenger = MakeMessengerStateIfNeeded();
    const Data::DateTime now = Data::DateTime::Now();
    for (const auto& photo : _dataManager->AllPhotos()) {
        const bool owned = std::any_of(messenger.Photos.begin(), messenger.Photos.end(),
                                       [&](const Data::PhotoState& p) { return p.PhotoId == photo.Id; });
        if (owned) continue;
        Data::PhotoState state;
        state.PhotoId = photo.Id;
        state.ReceiveDate = now;
        messenger.Photos.push_back(state);
    }
}

// ---------------------------------------------------------------- energy

int MessengerManager::RecoverEnergyIfNeeded() {
    Data::MessengerState* messenger = Messenger();
    if (messenger == nullptr) return 0;
    // The elapsed time comes from the saved date, so time spent away from the game counts too.
    const double elapsed = Data::TotalSeconds(Data::DateTime::Now() - messenger->LastEnergyChangeDate);
    const int before = messenger->Energy;
    Regenerate(elapsed, true);
    // Returns the new total, not the gain: going from 3 to 5 gives 5, and 0 means that nothing was
    // recovered.
    return messenger->Energy != before ? messenger->Energy : 0;
}

void MessengerManager::SkipSeconds(int seconds) {
    Data::MessengerState* messenger = Messenger();
    if (messenger == nullptr) return;
    // The skipped seconds are added to the time that has really passed: 100 seconds since the last
    // change and a skip of 500 count as 600.
    const double elapsed =
        Data::TotalSeconds(Data::DateTime::Now() - messenger->LastEnergyChangeDate) + static_cast<double>(seconds);
    Regenerate(elapsed, false);
}

// Needs an existing messenger state, which both callers check. Both pass the time since
// LastEnergyChangeDate, so moving that date on a gain keeps the same period from being paid twice.
void MessengerManager::Regenerate(double elapsedSeconds, bool fromClock) {
    Data::MessengerState& messenger = *Messenger();
    const double recovery = energyRecoveryTime();
    // Written as a negated comparison so that NaN is refused along with zero and negative times,
    // before the division below.
    if (!(recovery > 0)) {
        WarnOnce(fmt::format("Content: EnergyRecoveryTime is {}; energy does not regenerate", recovery));
        return;
    }
    const int max = maxEnergy();
    // Leaving when energy is at or above the maximum also keeps the room below positive, as
    // std::clamp requires its lower bound not to exceed the upper.
    if (recovery > elapsedSeconds || messenger.Energy >= max) return;
    // Whole periods only, never more than the room left below the cap (a date never set gives a huge gap).
    const double periods = std::floor(elapsedSeconds / recovery);
    // With 1000 seconds passed, 300 per point and energy at 8 of 10, three periods fit but the
    // room is 2, so 2 are gained. The clamp must come before the cast, since converting a double
    // too large for int is undefined.
    const double room = static_cast<double>(max) - static_cast<double>(messenger.Energy);
    const int gained = static_cast<int>(std::clamp(periods, 0.0, room));
    if (gained == 0) return;
    const int before = messenger.Energy;
    messenger.Energy += gained;
    messenger.LastEnergyChangeDate = Data::DateTime::Now();
    // Only recovery by the real clock is recorded as income; a gain through SkipSeconds leaves the
    // last value as it was.
    if (fromClock) lastEnergyIncome = messenger.Energy - before;
    Save();
    OnEnergyUpdated.Invoke(messenger.Energy);
}

}  // namespace Managers
