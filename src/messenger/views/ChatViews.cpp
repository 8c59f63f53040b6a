/** @file ChatViews.cpp The chat view, its bubbles and answer buttons. */
#include "messenger/views/ChatViews.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "messenger/ChatOrdering.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/EnergyViews.h"
#include "model/StringUtils.h"
#include "model/conditions/Condition.h"
#include "model/content/Chest.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/state/MessengerState.h"
#include "model/store/DataManager.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/Tweens.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"

namespace UI {

namespace {

// An empty callback turns the click into a no-op; calling an empty std::function directly would
// throw. The callback is moved into the button's handler, so whatever it captures must stay valid
// as long as the button can be tapped.
void Bind(SceneButton& button, std::function<void()> callback) {
    button.SetOnClick([callback = std::move(callback)] {
        if (callback) callback();
    });
}

// Turns a localisation key into the text of the current language; the helpers below pass keys
// through here before filling in placeholders.
std::string Localised(std::string_view key) { return Services::LocalizationManager::instance().Get(key); }

// The search goes on after the inserted value, so a value that itself contains the placeholder is
// not expanded again. For instance "%season% / %season%" with "3" gives "3 / 3". The placeholder
// must not be empty: an empty one is found at every position and the loop would not end.
std::string Replace(std::string text, std::string_view placeholder, const std::string& value) {
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

// The short time of day ("t"): hours and minutes of the local time.
std::string ShortTime(const Data::DateTime& date) {
    // The stored date is converted first, so the bubble shows the clock of the player's device.
    // The two-digit format pads with zeros: 9 hours 5 minutes reads "09:05".
    const Data::DateTime local = date.ToLocalTime();
    return fmt::format("{:02}:{:02}", local.Hour(), local.Minute());
}

// The first match wins and null means the id is not in the catalogue. The result points into
// `items`, so it is good only while that vector is left unchanged.
const Data::ChatItem* FindItem(const std::vector<Data::ChatItem>& items, int itemId) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const Data::ChatItem& i) { return i.Id == itemId; });
    return found == items.end() ? nullptr : &*found;
}

// Null covers both a player without messenger state and a group that has no saved state yet;
// ChatBlockedText handles the two alike.
const Data::ChatsGroupState* FindGroup(const Data::GameState& state, const std::string& groupId) {
    if (!state.MessengerState) return nullptr;
    for (const auto& group : state.MessengerState->ChatGroups) {
        if (group.GroupId == groupId) return &group;
    }
    return nullptr;
}

// The list may hold null entries, which are skipped. ChatView::Setup leaves out a saved chat whose
// thread is not found here.
const Data::ChatThread* FindThread(const std::vector<const Data::ChatThread*>& chats, int id) {
    for (const Data::ChatThread* thread : chats) {
        if (thread != nullptr && thread->Id == id) return thread;
    }
    return nullptr;
}

// One unfulfilled condition is enough to lock the thread. The scan runs over all known conditions
// and picks those the thread lists, so a listed id that matches no known condition does not lock
// anything.
bool ConditionLocked(const Data::ChatThread& thread, const Data::GameState& state,
                     const Data::DataManager& dataManager) {
    if (thread.UnlockConditions.empty()) return false;
    for (const Data::IConditionable* condition : dataManager.AllConditions()) {
        if (condition == nullptr) continue;
        const bool listed = std::find(thread.UnlockConditions.begin(), thread.UnlockConditions.end(),
                                      condition->Id) != thread.UnlockConditions.end();
        if (listed && !condition->IsFulfilled(state, dataManager, false)) return true;
    }
    return false;
}

// A thread with a fixed season is measured against its own Season, a dynamic one against the
// StartSeason saved with the player's chat. With Season 4 the chat is locked in season 3 and open
// from season 4 on. An event thread has a further lock: its group must hold at least 5 chat
// states.
bool SeasonLocked(const Data::ChatThread& thread, const Data::ChatState& chat, const Data::ChatsGroupState& group,
                  const Data::GameState& state) {
    const auto season = static_cast<int64_t>(state.currentSeason);
    if (!thread.DynamicSeason && season < thread.Season) return true;
    if (thread.DynamicSeason && season < chat.StartSeason) return true;
    return thread.IsEvent && group.Chats.size() < 5;
}

}  // namespace

// ---------------------------------------------------------------- helpers

bool CarriesPhoto(const Data::Message& message) { return message.AttachmentId != 0 && !message.RewardAttached; }

// Null means the chat has no saved state for this message. The drawing loop of a running chat
// takes that as "not delivered yet" and stops there. The result points into `chat`.
const Data::MessageState* FindMessageState(const Data::ChatState& chat, int messageId) {
    for (const auto& state : chat.Messages) {
        if (state.MessageId == messageId) return &state;
    }
    return nullptr;
}

// A null messenger is accepted, so callers can hand over the state manager's current state without
// testing it first.
const Data::PhotoState* FindPhotoState(const Data::MessengerState* messenger, int photoId) {
    if (messenger == nullptr) return nullptr;
    for (const auto& photo : messenger->Photos) {
        if (photo.PhotoId == photoId) return &photo;
    }
    return nullptr;
}

// Null means the photo is missing from the catalogue; both PlanExtras and the gallery then leave
// it out. The pointer lives no longer than the vector's present contents.
const Data::Photo* FindPhoto(const std::vector<Data::Photo>& allPhotos, int photoId) {
    const auto found =
        std::find_if(allPhotos.begin(), allPhotos.end(), [&](const Data::Photo& p) { return p.Id == photoId; });
    return found == allPhotos.end() ? nullptr : &*found;
}

// The thread's own name goes first, then the name of its first recipient. Both are localisation
// keys. A thread with neither, or whose first recipient is unknown, gives an empty string, which
// then fills the %girl_name% or %chat_name% placeholder.
std::string ChatName(const Data::ChatThread& thread, const Data::DataManager& dataManager) {
    if (!thread.Name.empty()) return Localised(thread.Name);
    if (thread.Recipients.empty()) return "";
    const Data::BaseGirl* girl = dataManager.Girl(thread.Recipients.front());
    return girl != nullptr ? Localised(girl->name) : "";
}

// The reasons are tried in a fixed order and the first that applies is the text shown: the girl is
// still locked, a season has to be reached, an event milestone has to be reached, and last a
// general text. The order matters, since several can hold at once.
std::string ChatBlockedText(const Data::ChatThread& thread, const Data::ChatState& chatState,
                            const Data::GameState& commonState, const Data::DataManager& dataManager) {
    // Same choice as in SeasonLocked: a dynamic thread goes by the start season saved with the
    // chat, the others by the season in the catalogue.
    const int requiredSeason = thread.DynamicSeason ? chatState.StartSeason : thread.Season;
    const Data::ChatsGroupState* group = FindGroup(commonState, thread.GroupId());
    // All threads of this thread's group, in catalogue order. Their number is compared below with
    // the number of chat states the player has, to find out whether the group still has chats to
    // come.
    std::vector<const Data::ChatThread*> groupThreads;
    for (const auto& other : dataManager.AllChats()) {
        if (other.GroupId() == thread.GroupId()) groupThreads.push_back(&other);
    }
    int shownSeason = thread.Season;
    // A dynamic thread may carry no season of its own (0); the start season from the player's
    // saved state for the same chat is then the number to show.
    if (shownSeason == 0 && thread.DynamicSeason && group != nullptr) {
        for (const auto& chat : group->Chats) {
            if (chat.ChatId == thread.Id) {
                shownSeason = chat.StartSeason;
                break;
            }
        }
    }
    const auto currentSeason = static_cast<int64_t>(commonState.currentSeason);
    bool laterChat = false;
    const size_t chatStates = group != nullptr ? group->Chats.size() : 0;
    // Fewer saved chats than threads means the group has more to offer. If the season to show is
    // still ahead, it stands. Otherwise the first thread in catalogue order with a greater Season
    // supplies it: with threads of seasons 1, 2 and 6, a chat of season 2 in current season 3
    // shows 6. With no later thread shownSeason becomes 0 and laterChat stays false.
    if (chatStates < groupThreads.size()) {
        if (currentSeason < shownSeason) {
            laterChat = true;
        } else {
            const auto later = std::find_if(groupThreads.begin(), groupThreads.end(),
                                            [&](const Data::ChatThread* t) { return t->Season > thread.Season; });
            shownSeason = later != groupThreads.end() ? (*later)->Season : 0;
            laterChat = shownSeason != 0;
        }
    }
    const std::string chatName = ChatName(thread, dataManager);
    // In the new chat system a girl who is not unlocked, or has no saved state at all, takes
    // precedence over the season text: her own lock title is shown. Event chats and threads
    // without recipients skip this step.
    if (dataManager.ChatSettings().NewChatSystem && !thread.IsEvent && !thread.Recipients.empty()) {
        const Data::BaseGirlState* girlState = commonState.GetGirlById(thread.Recipients.front());
        if (girlState == nullptr || !girlState->IsUnlocked()) {
            const Data::BaseGirl* girl = dataManager.Girl(thread.Recipients.front());
            return girl != nullptr ? Localised(girl->lockTitle) : "";
        }
    }
    if (!thread.IsEvent && (laterChat || currentSeason < requiredSeason)) {
        return Replace(Replace(Localised("chat_blocked_till_season"), "%season%", std::to_string(shownSeason)),
                       "%girl_name%", chatName);
    }
    // An event chat names a milestone instead of a season. While it has no messages, the milestone
    // is its own thread's Season; after that it is the nearest greater Season among the event
    // threads. From 10, with others at 15 and 20, the text says 15.
    if (thread.IsEvent) {
        const Data::ChatThread* next = nullptr;
        if (chatState.Messages.empty()) {
            for (const auto& other : dataManager.AllChats()) {
                if (other.Id == chatState.ChatId) {
                    next = &other;
                    break;
                }
            }
        } else {
            for (const auto& other : dataManager.AllChats()) {
                // Keeps the smallest Season above this thread's; on a tie the thread met first
                // stays.
                if (other.IsEvent && other.Season > thread.Season && (next == nullptr || other.Season < next->Season)) {
                    next = &other;
                }
            }
        }
        // Without a next event thread nothing is returned here and the general text below is used.
        if (next != nullptr) {
            return Replace(Replace(Localised("event_chat_blocked_till_milestone"), "%milestone%",
                                   std::to_string(next->Season)),
                           "%chat_name%", chatName);
        }
    }
    const char* key = dataManager.ChatSettings().NewChatSystem ? "chat_coming_soon" : "chat_blocked_other_reason";
    return Replace(Localised(key), "%girl_name%", chatName);
}

// ---------------------------------------------------------------- bubbles

Label& OtherMessageView::title() const { return Get<Label>(kTitle); }
// Null when the template has no author line; the callers then just leave the name out.
Label* OtherMessageView::authorTitle() const { return Find<Label>(kAuthorTitle); }

float OtherMessageView::topPadding() const {
    const auto* group = node().GetComponent<Engine::HorizontalLayoutGroup>();
    return group != nullptr ? group->padding.top : 0;
}

// A template without the layout group is left as it is.
void OtherMessageView::SetTopPadding(float top) {
    if (auto* group = node().GetComponent<Engine::HorizontalLayoutGroup>()) group->padding.top = top;
}

// The message's Text is a localisation key, hence SetKey. Bubbles are used again for other
// messages, so the author line and the padding are put back here each time. SetAuthor therefore
// has to come after Setup, or its line would be hidden again.
void OtherMessageView::Setup(const Data::Message& message, const Data::MessageState* state, int /*index*/,
                             int /*count*/) {
    title().SetKey(message.Text);
    if (Label* author = authorTitle()) author->node().SetActive(false);
    SetTopPadding(kTopPadding);
    if (auto* date = Find<Label>(kDate)) {
        // A message without saved state has no receive time, so the date is hidden; it is switched
        // on again explicitly because a reused bubble may have it off.
        date->node().SetActive(state != nullptr);
        if (state != nullptr) date->SetText(ShortTime(state->ReceiveDate));
    }
}

// Takes a finished text, not a key, and shows no date, as there is no message state to read one
// from. The author line and padding are reset as in the other overload.
void OtherMessageView::Setup(const std::string& text) {
    title().SetText(text);
    if (Label* author = authorTitle()) author->node().SetActive(false);
    SetTopPadding(kTopPadding);
    if (auto* date = Find<Label>(kDate)) date->node().SetActive(false);
}

// `authorName` is a localisation key. The top padding grows along with the line to make room for
// it, which changes the bubble's height; ChatView's height key accounts for that.
void OtherMessageView::SetAuthor(const std::string& authorName) {
    if (Label* author = authorTitle()) {
        author->node().SetActive(true);
        author->SetKey(authorName);
    }
    SetTopPadding(kTopPaddingWithAuthor);
}

Label& SelfMessageView::title() const { return Get<Label>(kTitle); }

// The text must already be localised. The time is that of the player's answer, whereas the girl's
// bubble shows when the message was received.
void SelfMessageView::Setup(const std::string& text, const Data::MessageState& state) {
    title().SetText(text);
    if (auto* date = Find<Label>(kDate)) date->SetText(ShortTime(state.AnswerDate));
}

// The state manager and the photo's id are kept so that FixedUpdate can look up the live state
// later; `photoState` itself is read here and not stored. A photo without saved state is shown
// without the lock.
void PhotoMessage::Setup(const Data::Photo& photo, const Data::PhotoState* photoState,
                         Managers::StateManager& stateManager, std::function<void()> onOpen) {
    _stateManager = &stateManager;
    _photoId = photo.Id;
    _hasState = photoState != nullptr;
    Bind(imageButton(), std::move(onOpen));
    Engine::Image& image = Get<Engine::Image>(kImage);
    // Switched on explicitly, since the bubble may come from an earlier use.
    image.node().SetActive(true);
    image.sprite = Services::ResourcesManager::Load<Engine::Sprite>(photo.Path, photo.Bundle, photo.AtlasName);
    GetNode(kLockedImage).SetActive(photoState != nullptr && photoState->IsLocked);
}

bool PhotoMessage::lockShown() const { return GetNode(kLockedImage).activeSelf(); }

// Follows the live state, so a photo unlocked while its bubble is on screen loses the lock without
// a redraw of the chat. It works in one direction: the lock is taken off here but not put on.
// Without a saved photo at Setup, or while the state manager is not bound, nothing changes.
void PhotoMessage::FixedUpdate() {
    if (!_hasState || _stateManager == nullptr || !_stateManager->IsBound()) return;
    const Data::PhotoState* state = FindPhotoState(_stateManager->MessengerState(), _photoId);
    if (state == nullptr || state->IsLocked) return;
    GetNode(kImage).SetActive(true);
    if (lockShown()) GetNode(kLockedImage).SetActive(false);
}

Label& ChatBlockedView::ChatBlockedTitle() const { return Get<Label>(kChatBlockedTitle); }

// Works out the text and hands it to the overload below. ChatView uses that overload directly,
// because its rows already store the finished text.
void ChatBlockedView::Setup(const Data::ChatThread& thread, const Data::ChatState& chatState,
                            const Data::GameState& commonState, const Data::DataManager& dataManager) {
    Setup(ChatBlockedText(thread, chatState, commonState, dataManager));
}

void ChatBlockedView::Setup(const std::string& text) { ChatBlockedTitle().SetText(text); }

// Children with an Image count as dots. They start at half size, grow to full size one after
// another and then shrink back in the same order. The end equals the start, so the restart shows
// no jump. With three dots a round is six steps of 0.2 seconds, 1.2 seconds in all.
void TypingIndicator::Start() {
    std::vector<Engine::RectTransform*> dots;
    for (const auto& child : GetNode(kDotsContainer).children()) {
        if (child->GetComponent<Engine::Image>() != nullptr) dots.push_back(&child->transform());
    }
    for (Engine::RectTransform* dot : dots) dot->localScale = 0.5f;
    _sequence = Engine::Tweens::CreateSequence(*this);
    for (Engine::RectTransform* dot : dots) _sequence.Append(Engine::Tweens::Scale(*dot, 1, 0.2f));
    for (Engine::RectTransform* dot : dots) _sequence.Append(Engine::Tweens::Scale(*dot, 0.5f, 0.2f));
    _sequence.SetLoops(-1, Engine::LoopType::Restart);
}

void TypingIndicator::OnDestroy() {
    // The sequence repeats without end, so it is stopped here, before the dots it scales are gone.
    _sequence.Kill();
    View::OnDestroy();
}

// ---------------------------------------------------------------- answers

Label& AnswerWithEnergy::AnswerTitle() const { return Get<Label>(kAnswerTitle); }
Label& AnswerWithEnergy::EnergyCostTitle() const { return Get<Label>(kEnergyCostTitle); }
Engine::Image& AnswerWithEnergy::energyBg() const { return Get<Engine::Image>(kEnergyBg); }

// The template's own cost colour is remembered before Recolour can overwrite it. Awake must
// therefore run before Setup, or an affordable answer would get the wrong colour back.
void AnswerWithEnergy::Awake() {
    View::Awake();
    _defaultEnergyCostTitleColor = EnergyCostTitle().textComponent().color;
}

// `messengerState` serves for the first colouring; from then on FixedUpdate reads the energy from
// the manager, which is kept by pointer and must outlive the button.
void AnswerWithEnergy::Setup(const Data::Answer& answer, const Data::MessengerState& messengerState,
                             Managers::MessengerManager& messengerManager, std::function<void()> onSelected) {
    AnswerTitle().SetKey(answer.Text);
    EnergyCostTitle().SetText(std::to_string(answer.EnergyCost));
    _messengerManager = &messengerManager;
    _answerId = answer.Id;
    _energyCost = answer.EnergyCost;
    Recolour(messengerState.Energy);
    Bind(button(), std::move(onSelected));
}

// Exactly enough energy counts as enough: with a cost of 5 the button is coloured as short at 4
// and normally at 5. Both branches set both colours, so the call can be repeated and a reused
// button keeps nothing of its former look.
void AnswerWithEnergy::Recolour(int energy) {
    const bool shortOf = energy < _energyCost;
    energyBg().color = shortOf ? kShortColor : Engine::Color::White();
    EnergyCostTitle().textComponent().color = shortOf ? Engine::Color::White() : _defaultEnergyCostTitleColor;
}

// Energy can change while the button is on screen, so the colours are renewed from the live state.
// Before Setup there is no manager and nothing happens; when the manager has no state, the last
// colours stay.
void AnswerWithEnergy::FixedUpdate() {
    if (_messengerManager == nullptr) return;
    if (const Data::MessengerState* messenger = _messengerManager->messengerState()) Recolour(messenger->Energy);
}

// The title is a fixed key, not the answer's own text. With no chest, or a chest without an icon
// path, the picture is cleared, so a reused button does not keep an earlier chest's icon.
void AnswerWithGatcha::Setup(const Data::Answer& answer, const Data::Chest* chest, std::function<void()> onSelected) {
    _answerId = answer.Id;
    Get<Label>(kAnswerTitle).SetKey("reward_popup_chat");
    if (auto* image = Find<Engine::Image>(kChestImage)) {
        const std::string path = chest != nullptr ? Data::StringUtils::GetResPath(chest->Icon) : "";
        image->sprite = path.empty() ? nullptr : Services::ResourcesManager::Load<Engine::Sprite>(path);
    }
    Bind(button(), std::move(onSelected));
}

// The answer must have at least one item requirement, because front() of an empty list is
// undefined. PlanExtras picks this button only when there is exactly one.
void AnswerWithOneItem::Setup(const Data::Answer& answer, const Data::MessengerState& messengerState,
                              const std::vector<Data::ChatItem>& allItems, std::function<void()> onSelected) {
    _answerId = answer.Id;
    Get<Label>(kAnswerTitle).SetKey(answer.Text);
    auto& view = Get<ItemView>(kItemView);
    const Data::ItemRequirement& requirement = answer.ItemRequirements.front();
    const Data::ChatItem* item = FindItem(allItems, requirement.ItemId);
    // An item missing from the catalogue hides just the item view; the button with its title stays
    // and can still be tapped. The call also switches the view back on after such a case.
    view.node().SetActive(item != nullptr);
    if (item != nullptr) view.Setup(*item, requirement, messengerState);
    Bind(button(), std::move(onSelected));
}

// Serves any number of requirements, including none, in which case only the title is shown.
// PrepareForReuse has to come first: it gives back the item views of the earlier answer before new
// ones are taken.
void AnswerWithMultipleItems::Setup(const Data::Answer& answer, const Data::MessengerState& messengerState,
                                    const std::vector<Data::ChatItem>& allItems, std::function<void()> onSelected) {
    PrepareForReuse();
    _answerId = answer.Id;
    Get<Label>(kAnswerTitle).SetKey(answer.Text);
    Engine::Node& layout = GetNode(kItemsLayout);
    int index = 0;
    for (const Data::ItemRequirement& requirement : answer.ItemRequirements) {
        const Data::ChatItem* item = FindItem(allItems, requirement.ItemId);
        if (item == nullptr) continue;  // not in the catalogue: nothing to show
        auto& view = GetObject(ComponentTemplate<ItemView>{"Messenger/ItemView"}, &layout);
        // Views from the pool may sit anywhere among the children, so each gets its place
        // explicitly. The index counts only items that were found, which leaves no gaps: if the
        // second of three is unknown, the others get 0 and 1.
        view.node().SetSiblingIndex(index++);
        view.Setup(*item, requirement, messengerState);
    }
    Bind(button(), std::move(onSelected));
}

// ---------------------------------------------------------------- containers

namespace {

// What follows a girl's message, decided once so that the list's words and its views never disagree.
struct Extra {
    // The first four kinds are answer buttons and have `answer` set, Photo has `photo` set, and
    // NoEnergy has neither. WordOf and the container dereference them by kind without a test. Both
    // pointers lead into the message and the context's catalogue, so a plan must not outlive
    // these.
    enum class Kind { Energy, Chest, OneItem, MultipleItems, Photo, NoEnergy };
    Kind kind = Kind::Energy;
    const Data::Answer* answer = nullptr;
    const Data::Photo* photo = nullptr;
    // False only for an energy answer the player cannot afford in the new chat system: the button
    // is still created, but hidden, and its word is left out of the row.
    bool shown = true;
    int needed = 0;  // the no-energy block: the cheapest answer
};

// Answer buttons and the photo exclude each other. A message waiting for an answer gets its
// buttons, and a photo on it appears only once an answer is chosen. `context` must have its
// messenger state, data manager and photo list set, as they are used without a test.
std::vector<Extra> PlanExtras(const Data::Message& message, const Data::MessageState* state,
                              const MessageContext& context, bool withAnswers) {
    std::vector<Extra> extras;
    const Data::MessengerState& messenger = *context.messengerState;
    // A SelectedAnswerId of 0 stands for "nothing chosen", and a message without state counts as
    // unanswered too.
    const bool unanswered = state == nullptr || state->SelectedAnswerId == 0;
    if (message.HasAnswers() && unanswered) {
        if (!withAnswers) return extras;  // an ended chat shows no buttons
        const bool newSystem = context.dataManager->ChatSettings().NewChatSystem;
        // The energy fixed in the context goes first, then the live state, then the messenger
        // state passed along. ChatView always fixes it, so the plan made for the row's words and
        // height and the one made when the row scrolls into view hide the same buttons, even if
        // the energy changed in between.
        int energy = messenger.Energy;
        if (context.energy) {
            energy = *context.energy;
        } else if (context.stateManager != nullptr && context.stateManager->IsBound() &&
                   context.stateManager->MessengerState() != nullptr) {
            energy = context.stateManager->MessengerState()->Energy;
        }
        for (const Data::Answer& answer : message.Answers) {
            Extra extra;
            extra.answer = &answer;
            // The order of the tests decides. An energy cost wins over a reward or items, and an
            // attached reward wins over items: an answer costing 5 on a message with a reward
            // becomes an energy button, not a chest. The last branch takes answers with two or
            // more requirements and also those with none.
            if (answer.EnergyCost != 0) {
                extra.kind = Extra::Kind::Energy;
                extra.shown = !(newSystem && energy < answer.EnergyCost);
            } else if (message.RewardAttached) {
                extra.kind = Extra::Kind::Chest;
            } else if (answer.ItemRequirements.size() == 1) {
                extra.kind = Extra::Kind::OneItem;
            } else {
                extra.kind = Extra::Kind::MultipleItems;
            }
            extras.push_back(extra);
        }
        // At most one such block is added, after all the answers. It needs a cheapest cost above 0
        // that the player's energy does not reach: with answers for 5 and 8 and an energy of 3,
        // the block asks for 5.
        if (newSystem) {
            const int needed = Managers::CheapestAnswer(message);
            if (needed > 0 && messenger.Energy < needed) {
                Extra block;
                block.kind = Extra::Kind::NoEnergy;
                block.needed = needed;
                extras.push_back(block);
            }
        }
    } else if (CarriesPhoto(message)) {
        // A photo id that is not in the catalogue adds nothing, and the message shows as plain
        // text.
        if (const Data::Photo* photo = FindPhoto(*context.allPhotos, message.AttachmentId)) {
            Extra extra;
            extra.kind = Extra::Kind::Photo;
            extra.photo = photo;
            extras.push_back(extra);
        }
    }
    return extras;
}

// Gives the word for a planned extra, such as "energy:12" for answer 12. The overload below builds
// the same words from the views on screen, so the two must be changed together or Sequence and
// ShownSequence stop matching. The words are also part of the key under which row heights are
// kept.
std::string WordOf(const Extra& extra) {
    switch (extra.kind) {
        case Extra::Kind::Energy: return "energy:" + std::to_string(extra.answer->Id);
        case Extra::Kind::Chest: return "chest:" + std::to_string(extra.answer->Id);
        case Extra::Kind::OneItem: return "item:" + std::to_string(extra.answer->Id);
        case Extra::Kind::MultipleItems: return "items:" + std::to_string(extra.answer->Id);
        case Extra::Kind::Photo: return "photo:" + std::to_string(extra.photo->Id);
        case Extra::Kind::NoEnergy: return "noenergy";
    }
    return "";
}

// The word of an extra view under a message, or "" for none (the message itself, or a view not shown).
std::string WordOf(const Engine::Node& extra) {
    if (auto* e = extra.GetComponent<AnswerWithEnergy>()) return "energy:" + std::to_string(e->answerId());
    if (auto* g = extra.GetComponent<AnswerWithGatcha>()) return "chest:" + std::to_string(g->answerId());
    if (auto* i = extra.GetComponent<AnswerWithOneItem>()) return "item:" + std::to_string(i->answerId());
    if (auto* m = extra.GetComponent<AnswerWithMultipleItems>()) return "items:" + std::to_string(m->answerId());
    if (auto* p = extra.GetComponent<PhotoMessage>()) return "photo:" + std::to_string(p->photoId());
    if (extra.GetComponent<NoEnergyBlock>() != nullptr) return "noenergy";
    return "";
}

}  // namespace

// Throws when called before Setup, since there is no bubble yet. SetAuthor goes through here and
// so has the same precondition.
OtherMessageView& OtherMessageContainer::messageView() const {
    if (OtherMessageView* view = _messageView.get()) return *view;
    throw std::logic_error("OtherMessageContainer: not set up");
}

// Takes the bubble and all that follows it from the pool, as PlanExtras lists them. An empty
// `onAnswerSelected` means the chat is over: the plan then holds no answer buttons.
void OtherMessageContainer::Setup(const Data::Message& message, const Data::MessageState* state, int messageIndex,
                                  int messagesCount, const MessageContext& context, OnAnswer onAnswerSelected,
                                  std::function<void(const Data::Photo&)> onOpenPhoto,
                                  std::function<void()> onBuyEnergy, std::function<void()> onReload) {
    MessageId = message.Id;
    // The bubble and the extras of the previous message go back to the pool first; otherwise they
    // would stay under this one.
    PrepareForReuse();
    auto& view = GetObject(ComponentTemplate<OtherMessageView>{ChatViewPaths::kOtherMessageView}, &node());
    view.node().SetSiblingIndex(0);
    view.Setup(message, state, messageIndex, messagesCount);
    _messageView = &view;
    int sibling = 1;
    for (const Extra& extra : PlanExtras(message, state, context, static_cast<bool>(onAnswerSelected))) {
        const int answerId = extra.answer != nullptr ? extra.answer->Id : 0;
        // The button's callback runs long after this method has returned, so it keeps copies of
        // the handler and the answer's id, not a reference to the message. The node is held
        // through a Ref, and a tap whose node is gone reports nothing. The handler cannot be empty
        // here, because without it the plan has no answers.
        auto report = [onAnswerSelected, answerId](Engine::Node& from) {
            return [onAnswerSelected, answerId, ref = Ref<Engine::Node>(&from)] {
                if (Engine::Node* node = ref.get()) onAnswerSelected(answerId, *node);
            };
        };
        switch (extra.kind) {
            case Extra::Kind::Energy: {
                auto& button = GetObject(ComponentTemplate<AnswerWithEnergy>{ChatViewPaths::kAnswerWithEnergy}, &node());
                button.node().SetSiblingIndex(sibling++);
                button.Setup(*extra.answer, *context.messengerState, *context.messengerManager, report(button.node()));
                if (!extra.shown) button.node().SetActive(false);
                break;
            }
            case Extra::Kind::Chest: {
                auto& button = GetObject(ComponentTemplate<AnswerWithGatcha>{ChatViewPaths::kAnswerWithGatcha}, &node());
                button.node().SetSiblingIndex(sibling++);
                // With a reward attached, AttachmentId is the id of a chest and not of a photo,
                // which is why CarriesPhoto excludes such messages. The node passed on with the
                // answer is the chest picture, while the other buttons pass their own root.
                button.Setup(*extra.answer, context.dataManager->Chest(message.AttachmentId),
                             report(button.chestImage()));
                break;
            }
            case Extra::Kind::OneItem: {
                auto& button = GetObject(ComponentTemplate<AnswerWithOneItem>{ChatViewPaths::kAnswerWithOneItem}, &node());
                button.node().SetSiblingIndex(sibling++);
                button.Setup(*extra.answer, *context.messengerState, *context.allItems, report(button.node()));
                break;
            }
            case Extra::Kind::MultipleItems: {
                auto& button = GetObject(
                    ComponentTemplate<AnswerWithMultipleItems>{ChatViewPaths::kAnswerWithMultipleItems}, &node());
                button.node().SetSiblingIndex(sibling++);
                button.Setup(*extra.answer, *context.messengerState, *context.allItems, report(button.node()));
                break;
            }
            case Extra::Kind::NoEnergy: {
                auto& block = GetObject(ComponentTemplate<NoEnergyBlock>{"Messenger/NoEnergyBlock"}, &node());
                block.node().SetAsLastSibling();
                // Moving the two callbacks out inside the loop is sound because a plan contains at
                // most one NoEnergy entry.
                block.Setup(extra.needed, *context.messengerManager, *context.stateManager, std::move(onBuyEnergy),
                            std::move(onReload));
                break;
            }
            case Extra::Kind::Photo: {
                auto& bubble = GetObject(ComponentTemplate<PhotoMessage>{ChatViewPaths::kPhotoMessage}, &node());
                // A photo is the only extra of its message, so it goes straight below the bubble
                // at index 0.
                bubble.node().SetSiblingIndex(1);
                // The tap handler gets its own copy of the photo, because `extra.photo` points
                // into the context's list, which ChatView fills anew at each Setup.
                bubble.Setup(*extra.photo, FindPhotoState(context.messengerState, extra.photo->Id),
                             *context.stateManager, [onOpenPhoto, copy = *extra.photo] {
                                 if (onOpenPhoto) onOpenPhoto(copy);
                             });
                break;
            }
        }
    }
}

void OtherMessageContainer::SetAuthor(const std::string& authorName) { messageView().SetAuthor(authorName); }

// Hidden children are left out, so a button that is too dear does not count, in line with `shown`
// in the plan. The message bubble itself is not an extra.
std::vector<Engine::Node*> OtherMessageContainer::Extras() const {
    std::vector<Engine::Node*> extras;
    for (const auto& child : node().children()) {
        if (!child->activeSelf() || child->GetComponent<OtherMessageView>() != nullptr) continue;
        extras.push_back(child.get());
    }
    return extras;
}

void SelfMessageConainer::Setup(const Data::Message& message, const Data::MessageState* state) {
    MessageId = message.Id;
    PrepareForReuse();
    auto& view = GetObject(ComponentTemplate<SelfMessageView>{ChatViewPaths::kSelfMessageView}, &node());
    _messageView = &view;
    if (state == nullptr) return;
    const auto answer = std::find_if(message.Answers.begin(), message.Answers.end(),
                                     [&](const Data::Answer& a) { return a.Id == state->SelectedAnswerId; });
    std::string text;
    // AnswerText is what the player's bubble says; when it is empty, the button's Text is used.
    // Both are keys. An id that matches no answer leaves the text empty.
    if (answer != message.Answers.end()) text = Localised(answer->AnswerText.empty() ? answer->Text : answer->AnswerText);
    view.Setup(text, *state);
}

// ---------------------------------------------------------------- ChatView

namespace {

// Chooses the text by the same rule as SelfMessageConainer::Setup. The row's height is stored
// under this text, so if the two rules differed, a height could be found for a text the bubble
// does not show.
std::string SelfText(const Data::Message& message, const Data::MessageState* state) {
    if (state == nullptr) return "";
    const auto answer = std::find_if(message.Answers.begin(), message.Answers.end(),
                                     [&](const Data::Answer& a) { return a.Id == state->SelectedAnswerId; });
    if (answer == message.Answers.end()) return "";
    return Localised(answer->AnswerText.empty() ? answer->Text : answer->AnswerText);
}

constexpr size_t kMaxMeasuredHeights = 8192;  // beyond it the cache starts again (many long chats opened)

}  // namespace

void ChatView::Awake() {
    IObjectsPull::Awake();
    TakeOverLayout();
}

// Can be called again without harm: padding and spacing are read only while the column is still
// enabled, that is, the first time. Awake and Setup both call it, so the list is taken over
// whichever comes first.
void ChatView::TakeOverLayout() {
    // The rows are placed by their offsets, not by a layout pass over the whole list: the list's column keeps
    // only its spacing and padding, and its size is set from the rows' heights.
    Engine::Node& layout = Layout();
    if (auto* column = layout.GetComponent<Engine::VerticalLayoutGroup>(); column != nullptr && column->enabled()) {
        _padding = column->padding;
        _spacing = column->spacing;
        column->SetEnabled(false);
    }
    // The fitter would otherwise set the list's size itself and undo the height that PlaceRows
    // gives it.
    if (auto* fitter = layout.GetComponent<Engine::ContentSizeFitter>()) fitter->SetEnabled(false);
}

// Turns the group's saved state into a list of rows, places them, and creates views just for those
// near the visible part. The steps depend on each other: old views go back, then the context and
// callbacks are set, then the rows are built (their words come from the context), then PlaceRows
// measures them, and UpdateWindow fills the window last. The managers and `dataManager` are kept
// by pointer and must outlive the view.
void ChatView::Setup(const std::vector<const Data::ChatThread*>& chats, const Data::ChatsGroupState& groupState,
                     const Data::GameState& commonState, const std::vector<Data::ChatItem>& allItems,
                     const std::vector<Data::BaseGirl>& allGirls, const std::vector<Data::BaseTrend>& /*allTrends*/,
                     const std::vector<Data::Photo>& allPhotos, Managers::StateManager& stateManager,
                     Managers::MessengerManager& messengerManager, const Data::DataManager& dataManager,
                     OnAnswerSelected onAnswerSelected, OnOpenPhotos onOpenPhotos, std::function<void()> onBuyEnergy,
                     std::function<void()> onReload) {
    TakeOverLayout();
    Engine::Node& layout = Layout();
    // Opening another group fades the list in and scrolls to the end; a redraw of the same group
    // does neither by itself.
    const bool newGroup = groupState.GroupId != _groupId;
    if (newGroup) {
        _groupId = groupState.GroupId;
        if (auto* group = layout.GetComponent<Engine::CanvasGroup>()) {
            // A fade still running from an earlier group is stopped first, or both would write the
            // alpha.
            Engine::Tweens::Kill(*group);
            group->alpha = 0;
            Engine::Tweens::Fade(*group, 1, kFadeSeconds);
        }
    }
    // Views go back to the pool before the rows are dropped. What is left in the list is switched
    // off, so no old row shows if the method returns early below.
    PrepareForReuse();
    for (const auto& child : layout.children()) child->SetActive(false);
    _rows.clear();
    if (!commonState.MessengerState) return;

    // What the rows need frames later, when they scroll into view: copies of the player's counters and of
    // the catalogues, and the services.
    const Data::MessengerState& messenger = *commonState.MessengerState;
    // Copied field by field, leaving out the chat groups: the rows carry their own messages and
    // states and do not need them.
    _messenger.Energy = messenger.Energy;
    _messenger.Equipment = messenger.Equipment;
    _messenger.LastEnergyChangeDate = messenger.LastEnergyChangeDate;
    _messenger.MemorySlotsCount = messenger.MemorySlotsCount;
    _messenger.Photos = messenger.Photos;
    _items = allItems;
    _photos = allPhotos;
    int energy = messenger.Energy;
    // The live energy is preferred over the passed state, and the number is fixed in the context
    // for all rows of this drawing.
    if (stateManager.IsBound() && stateManager.MessengerState() != nullptr) energy = stateManager.MessengerState()->Energy;
    // The messenger, item and photo pointers lead to this view's own copies and not to the
    // arguments, which may be gone when a row is created on a later frame.
    _context = MessageContext{&messengerManager, &stateManager, &_messenger, &_items, &_photos, &dataManager, energy};
    const std::string groupId = groupState.GroupId;
    // Each layer adds what it knows: the button its answer id, the row its chat and message ids,
    // and this callback the group id. The group id is captured by value, because `groupState` is
    // not kept.
    _onAnswer = [onAnswerSelected, groupId](int chatId, int messageId, int answerId, Engine::Node& from) {
        if (onAnswerSelected) onAnswerSelected(Managers::AnswerWrapper(groupId, chatId, messageId, answerId), from);
    };
    _onBuyEnergy = std::move(onBuyEnergy);
    _onReload = std::move(onReload);

    // The gallery of the group: photos of delivered, settled messages of every chat, in order.
    // Kept by id, not by pointer: a photo is tapped frames later, after the engine may have rebound.
    auto catalogue = std::make_shared<const std::vector<Data::Photo>>(allPhotos);
    // The ids of the threads offered to this view; the gallery below leaves out chats of the group
    // that are not among them.
    std::vector<int> threadIds;
    for (const Data::ChatThread* thread : chats) {
        if (thread != nullptr) threadIds.push_back(thread->Id);
    }
    // The list is put together at the moment of the tap from the engine's current state, so photos
    // delivered after this drawing are included. The handler is copied for every photo bubble, and
    // the catalogue is shared so that it is not copied along.
    _onOpenPhoto = [onOpenPhotos, groupId, threadIds, engine = &messengerManager, catalogue](const Data::Photo& tapped) {
        const Data::ChatsGroupState* group = engine->ChatsGroupState(groupId);
        if (group == nullptr || !onOpenPhotos) return;
        std::vector<Data::Photo> photos;
        int index = -1;
        for (const Data::ChatState& chat : group->Chats) {
            const bool offered = std::find(threadIds.begin(), threadIds.end(), chat.ChatId) != threadIds.end();
            const Data::ChatThread* thread = offered ? engine->Thread(chat.ChatId) : nullptr;
            if (thread == nullptr) continue;
            for (const Data::Message& message : thread->Messages) {
                if (!CarriesPhoto(message)) continue;
                const Data::MessageState* state = FindMessageState(chat, message.Id);
                // A photo counts once its message is delivered and, if it asks for an answer,
                // answered, which matches when PlanExtras shows it in a running chat. In an ended
                // chat every photo message counts, with or without a saved state.
                const bool settled = state != nullptr && (!message.HasAnswers() || state->SelectedAnswerId != 0);
                if (!chat.IsEnded && !settled) continue;
                const Data::Photo* photo = FindPhoto(*catalogue, message.AttachmentId);
                if (photo == nullptr) continue;
                // If the same photo was sent twice, the first place is opened: with photos 7, 9, 7
                // a tap on either 7 opens page 0.
                if (photo->Id == tapped.Id && index < 0) index = static_cast<int>(photos.size());
                photos.push_back(*photo);
            }
        }
        // A tapped photo missing from the list opens the first page; an empty list opens nothing.
        if (photos.empty()) return;
        onOpenPhotos(photos, std::max(index, 0));
    };

    // Adds the row of a girl's message. The message and its state are copied into the row, as the
    // view may be created many frames later.
    auto other = [&](const Data::ChatThread& thread, const Data::Message& message, const Data::MessageState* state,
                     int number, bool withAnswers) {
        Row row;
        row.kind = Row::Kind::Other;
        row.chatId = thread.Id;
        row.number = number;
        row.count = static_cast<int>(thread.Messages.size());
        row.message = message;
        if (state != nullptr) row.state = *state;
        row.withAnswers = withAnswers;
        // The author is named only where several recipients share a chat. The stored name is a
        // key, resolved by SetAuthor.
        if (thread.Recipients.size() > 1) {
            const auto girl = std::find_if(allGirls.begin(), allGirls.end(),
                                           [&](const Data::BaseGirl& g) { return g.id == message.RecipientId; });
            if (girl != allGirls.end()) row.author = girl->name;
        }
        row.words.push_back("other:" + std::to_string(message.Id));
        for (const Extra& extra : PlanExtras(message, state, _context, withAnswers)) {
            // Hidden buttons leave no word, so the row lists what is really seen and its height
            // key fits the visible content.
            if (extra.shown) row.words.push_back(WordOf(extra));
        }
        // The author line and the date change the bubble's height; the author's name does not.
        row.text = Localised(message.Text) + (row.author.empty() ? "" : "\x1f" "author") +
                   (state != nullptr ? "\x1f" "date" : "");
        _rows.push_back(std::move(row));
    };
    auto self = [&](const Data::ChatThread& thread, const Data::Message& message, const Data::MessageState* state) {
        Row row;
        row.kind = Row::Kind::Self;
        row.chatId = thread.Id;
        row.message = message;
        if (state != nullptr) row.state = *state;
        row.words.push_back("self:" + std::to_string(message.Id));
        row.text = SelfText(message, state);
        _rows.push_back(std::move(row));
    };
    // The text is worked out now, while the player's state is at hand; the row keeps only the
    // result.
    auto blocked = [&](const Data::ChatThread& thread, const Data::ChatState& chat) {
        Row row;
        row.kind = Row::Kind::Blocked;
        row.chatId = thread.Id;
        row.words.push_back("blocked");
        row.text = ChatBlockedText(thread, chat, commonState, dataManager);
        _rows.push_back(std::move(row));
    };

    // At most one chat that has not ended is drawn. Ended chats are handled before this flag is
    // tested, so they are not affected by it.
    bool drewChatInProgress = false;
    for (size_t c = 0; c < groupState.Chats.size(); ++c) {
        const Data::ChatState& chat = groupState.Chats[c];
        const Data::ChatThread* thread = FindThread(chats, chat.ChatId);
        if (thread == nullptr) continue;
        if (chat.IsEnded) {
            int number = 1;
            // An ended chat shows its whole thread, including messages without a saved state, and
            // no buttons. Each message with answers is followed by the player's own bubble.
            for (const Data::Message& message : thread->Messages) {
                const Data::MessageState* state = FindMessageState(chat, message.Id);
                other(*thread, message, state, number++, false);
                if (message.HasAnswers()) self(*thread, message, state);
            }
            // Only below the last chat of the group: there the row tells the player what the next
            // chat is waiting for. Between two chats it would be out of place.
            if (c + 1 == groupState.Chats.size()) blocked(*thread, chat);
            continue;
        }
        if (drewChatInProgress) break;
        const bool locked = ConditionLocked(*thread, commonState, dataManager) ||
                            SeasonLocked(*thread, chat, groupState, commonState);
        // A chat that has not started shows the blocked row if a condition or season holds it
        // back. One that has started but has no messages and no typing shows it also in the new
        // chat system without any lock. Either way the drawing of chats ends there.
        if (!chat.IsStarted) {
            if (locked) {
                blocked(*thread, chat);
                break;
            }
        } else if (!groupState.IsTyping && chat.Messages.empty()) {
            if (locked || dataManager.ChatSettings().NewChatSystem) {
                blocked(*thread, chat);
                break;
            }
        }
        int number = 1;
        // Goes on up to the first message not yet delivered or not yet answered. With messages A,
        // B and C, where B waits for an answer, the rows are A and B with its buttons, and C is
        // not looked at.
        for (const Data::Message& message : thread->Messages) {
            const Data::MessageState* state = FindMessageState(chat, message.Id);
            if (state == nullptr) break;
            other(*thread, message, state, number++, true);
            if (message.HasAnswers()) {
                if (state->SelectedAnswerId == 0) break;
                self(*thread, message, state);
            }
        }
        drewChatInProgress = true;
    }
    // Added after all chats, so the dots stand at the bottom of the list.
    if (groupState.IsTyping) {
        Row row;
        row.kind = Row::Kind::Typing;
        row.words.push_back("typing");
        _rows.push_back(std::move(row));
    }

    PlaceRows();
    // A new group, or a longer chat, shows its latest message; a redraw of the same length keeps the place
    // the player scrolled to.
    const float height = layout.transform().rect().height;
    // The half unit absorbs rounding in the layout, so a redraw of equal length is not taken for a
    // longer chat. Movement is stopped first; a running swing would carry the list away from the
    // end again.
    if (newGroup || height > _drawnHeight + 0.5f) {
        if (auto* scroll = node().GetComponent<Engine::ScrollRect>()) {
            scroll->StopMovement();
            scroll->SetVerticalNormalizedPosition(0);
        }
    }
    _drawnHeight = height;
    // Forced, because the rows are new and have no views even when scroll position and height are
    // the same as before.
    UpdateWindow(true);
}

// Never negative, even before the list has got its size. A list 400 wide with 10 of padding on
// each side gives 380.
float ChatView::RowWidth() const {
    return std::max(0.0f, Layout().transform().rect().width - _padding.left - _padding.right);
}

// Gives every row its height and top, and the list its total size. With top and bottom padding 10,
// spacing 5 and heights 40 and 60, the tops are 10 and 55 and the total is 125. No row may hold a
// view at this point, since measuring takes views from the same pool and gives them back; both
// callers see to that.
void ChatView::PlaceRows() {
    const float width = RowWidth();
    _rowsWidth = width;
    if (_heights.size() > kMaxMeasuredHeights) _heights.clear();
    float y = _padding.top;
    std::string key;
    for (Row& row : _rows) {
        // The key holds all that affects the height: the width in quarter units, the words and the
        // text. A message 5 with energy answer 2 at width 380 starts with "1520|other:5|energy:2".
        // Anything new that changes a row's height has to go into the key, or an outdated height
        // will be used.
        key = std::to_string(std::lround(width * 4));
        for (const std::string& word : row.words) {
            key += '|';
            key += word;
        }
        key += '\x1e';
        key += row.text;
        const auto found = _heights.find(key);
        if (found != _heights.end()) {
            row.height = found->second;
        } else {
            row.height = Measure(row);
            _heights.emplace(key, row.height);
        }
        row.top = y;
        y += row.height + _spacing;
    }
    // The spacing added after the last row is taken off again; an empty list is as high as its two
    // paddings.
    const float total = _rows.empty() ? _padding.top + _padding.bottom : y - _spacing + _padding.bottom;
    Layout().transform().SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, total);
}

// Borrows a view, lays it out at the row's width, reads its height and gives it back. Position
// must come before the rebuild, because the width decides how the text wraps, and the rebuild must
// be immediate, because the height is read in the next step.
float ChatView::Measure(Row& row) {
    Engine::Component& view = Materialise(row);
    Position(view, row);
    Engine::RectTransform& rect = view.rectTransform();
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    const float height = rect.rect().height;
    RemovedFromUsed(view);
    return height;
}

// Takes a view from the pool and fills it from the row alone, so it can run on any later frame.
// The caller owns the result: UpdateWindow stores it in the row, Measure returns it to the pool.
Engine::Component& ChatView::Materialise(Row& row) {
    Engine::Node* layout = &Layout();
    const Data::MessageState* state = row.state ? &*row.state : nullptr;
    switch (row.kind) {
        case Row::Kind::Other: {
            auto& container =
                GetObject(ComponentTemplate<OtherMessageContainer>{ChatViewPaths::kOtherMessageContainer}, layout);
            OtherMessageContainer::OnAnswer onAnswer;
            // Without answers the callback stays empty, and the container takes that as the sign
            // to show no buttons. The ids are copied, so the callback does not depend on the row.
            if (row.withAnswers) {
                onAnswer = [onAnswerSelected = _onAnswer, chatId = row.chatId, messageId = row.message.Id](
                               int answerId, Engine::Node& from) { onAnswerSelected(chatId, messageId, answerId, from); };
            }
            container.Setup(row.message, state, row.number, row.count, _context, std::move(onAnswer), _onOpenPhoto,
                            _onBuyEnergy, _onReload);
            // After Setup, which creates the bubble and hides the author line.
            if (!row.author.empty()) container.SetAuthor(row.author);
            return container;
        }
        case Row::Kind::Self: {
            auto& self = GetObject(ComponentTemplate<SelfMessageConainer>{ChatViewPaths::kSelfMessageContainer}, layout);
            self.Setup(row.message, state);
            return self;
        }
        case Row::Kind::Blocked: {
            auto& blocked = GetObject(ComponentTemplate<ChatBlockedView>{ChatViewPaths::kChatBlockedView}, layout);
            blocked.Setup(row.text);
            return blocked;
        }
        case Row::Kind::Typing:
            break;
    }
    return GetObject(ComponentTemplate<TypingIndicator>{ChatViewPaths::kTypingIndicator}, layout);
}

// The view is stretched across the list's width and hung from its top edge, so y is the negated
// top. With padding 20 left and 10 right, it is 30 narrower than the list and shifted by 5 to the
// right. A height of 0 means the row has not been measured yet, and the view keeps its own height.
void ChatView::Position(Engine::Component& view, const Row& row) const {
    Engine::RectTransform& rect = view.rectTransform();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {-(_padding.left + _padding.right), row.height > 0 ? row.height : rect.sizeDelta.y};
    rect.anchoredPosition = {(_padding.left - _padding.right) / 2, -row.top};
}

void ChatView::UpdateWindow(bool force) {
    Engine::RectTransform& content = Layout().transform();
    if (std::fabs(RowWidth() - _rowsWidth) > 0.5f) {
        // A new width wraps the texts anew: every row is measured again (or found measured at that width).
        for (Row& row : _rows) {
            // All views go back before PlaceRows, which may need them from the pool for measuring.
            if (Engine::Component* view = row.view.get()) RemovedFromUsed(*view);
            row.view = {};
        }
        PlaceRows();
        force = true;
    }
    const auto* scroll = node().GetComponent<Engine::ScrollRect>();
    const float scrolled = content.anchoredPosition.y;
    const float height = scroll != nullptr ? scroll->viewRect().rect().height : node().transform().rect().height;
    // Runs every frame, so an unmoved list of the same height ends here at little cost. `force` is
    // for the cases where the rows themselves have changed.
    if (!force && scrolled == _windowScroll && height == _windowHeight) return;
    _windowScroll = scrolled;
    _windowHeight = height;
    // The window reaches beyond the visible part on both sides, so rows are ready before they are
    // seen. If the margin were 100, a scroll of 500 with a height of 800 would cover 400 to 1400,
    // and a row with top 350 and height 60 would be in, as it ends at 410.
    const float from = scrolled - kMargin;
    const float to = scrolled + height + kMargin;
    // Rows that left give their views back first, so that the rows coming in take them.
    std::vector<Row*> coming;
    for (Row& row : _rows) {
        const bool inView = row.top + row.height >= from && row.top <= to;
        Engine::Component* view = row.view.get();
        if (inView && view == nullptr) coming.push_back(&row);
        if (!inView && view != nullptr) {
            RemovedFromUsed(*view);
            row.view = {};
        }
    }
    for (Row* row : coming) {
        Engine::Component& view = Materialise(*row);
        Position(view, *row);
        // Laid out at once, so that the row already has its final inner layout in the frame in
        // which it appears.
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view.rectTransform());
        row->view = &view;
    }
}

// Follows the scrolling by comparing positions each frame, after the base class has done its own
// update. An empty list has nothing to show or hide.
void ChatView::LateUpdate() {
    IObjectsPull::LateUpdate();
    if (!_rows.empty()) UpdateWindow(false);
}

// Counts the views that are switched on, not the rows: a long chat has many more rows than this.
size_t ChatView::shownRowCount() const {
    size_t shown = 0;
    for (const auto& child : Layout().children()) shown += child->activeSelf() ? 1 : 0;
    return shown;
}

// The words of the whole conversation from top to bottom, including rows that are scrolled out and
// have no view.
std::vector<std::string> ChatView::Sequence() const {
    std::vector<std::string> sequence;
    for (const Row& row : _rows) sequence.insert(sequence.end(), row.words.begin(), row.words.end());
    return sequence;
}

// Reads the views themselves, unlike Sequence, and so covers only the rows that currently have
// one.
std::vector<std::string> ChatView::ShownSequence() const {
    std::vector<Engine::Node*> shown;
    for (const auto& child : Layout().children()) {
        if (child->activeSelf()) shown.push_back(child.get());
    }
    // Pooled views stand in the list in any order, so they are sorted by position: a greater y is
    // higher up and comes first.
    std::stable_sort(shown.begin(), shown.end(), [](const Engine::Node* a, const Engine::Node* b) {
        return a->transform().anchoredPosition.y > b->transform().anchoredPosition.y;
    });
    std::vector<std::string> sequence;
    for (const Engine::Node* child : shown) {
        if (auto* other = child->GetComponent<OtherMessageContainer>()) {
            sequence.push_back("other:" + std::to_string(other->MessageId));
            for (Engine::Node* extra : other->Extras()) {
                std::string word = WordOf(*extra);
                // A child that is none of the known extras gives an empty word and is skipped.
                if (!word.empty()) sequence.push_back(std::move(word));
            }
        } else if (auto* self = child->GetComponent<SelfMessageConainer>()) {
            sequence.push_back("self:" + std::to_string(self->MessageId));
        } else if (child->GetComponent<ChatBlockedView>() != nullptr) {
            sequence.push_back("blocked");
        } else if (child->GetComponent<TypingIndicator>() != nullptr) {
            sequence.push_back("typing");
        }
    }
    return sequence;
}

}  // namespace UI
