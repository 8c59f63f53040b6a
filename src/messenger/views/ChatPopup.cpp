/** @file ChatPopup.cpp The messenger screen and its tabs. */
#include "messenger/views/ChatPopup.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "backend/AdsManager.h"
#include "backend/NetworkAPI.h"
#include "messenger/ChatOrdering.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/EnergyViews.h"
#include "messenger/views/PhotoViews.h"
#include "model/NumbersFormatter.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/state/MessengerState.h"
#include "model/store/DataManager.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Scene.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/widgets/ProgressBar.h"

namespace UI {

namespace {

// Borrowed pointer, set through UseSensitiveContentSettings and not deleted here, so the object
// must stay alive until it is replaced or set to null. While it is null, the answer to the notice
// is kept only in the flag below.
Engine::Settings* gSensitiveSettings = nullptr;
bool gSensitiveAcceptedThisRun = false;

std::string Localised(std::string_view key) { return Services::LocalizationManager::instance().Get(key); }

// Linear search that accepts a null list and skips null entries, so callers can pass the result of
// GroupedThreads.Find straight in. Null means that no thread has this id.
const Data::ChatThread* FindIn(const Managers::GroupedThreadsMap::Threads* threads, int id) {
    if (threads == nullptr) return nullptr;
    for (const Data::ChatThread* thread : *threads) {
        if (thread != nullptr && thread->Id == id) return thread;
    }
    return nullptr;
}

// Takes the first unfinished chat in stored order, or null when the group has no chats or all have
// ended. The result points into group.Chats, so it must not be kept across a change to that list.
const Data::ChatState* FirstNotEnded(const Data::ChatsGroupState& group) {
    const auto found = std::find_if(group.Chats.begin(), group.Chats.end(),
                                    [](const Data::ChatState& chat) { return !chat.IsEnded; });
    return found == group.Chats.end() ? nullptr : &*found;
}

const Data::Message* FindMessage(const Data::ChatThread& thread, int messageId) {
    for (const auto& message : thread.Messages) {
        if (message.Id == messageId) return &message;
    }
    return nullptr;
}

// Activity as the tab order reads it: a group without a state is not open.
bool GroupActive(const Managers::MessengerManager& engine, const Data::ChatsGroupState* group,
                 const Data::GameState& state, const Data::DataManager& dataManager) {
    return group != nullptr && group->IsActive(state, &engine.AllThreads(), dataManager);
}
}  // namespace

// Stored settings win over the flag: once settings are in use, the flag is not read at all. A
// missing setting reads as 0, which means not accepted.
bool SensitiveContentAccepted() {
    if (gSensitiveSettings != nullptr) return gSensitiveSettings->GetInt(ChatPopup::kSensitiveSetting, 0) != 0;
    return gSensitiveAcceptedThisRun;
}

// The flag is set before the settings are touched, so the answer counts for this run even when no
// settings are in use. A failed Save is logged and goes no further, so the photo the player asked
// for can still open.
void AcceptSensitiveContent() {
    gSensitiveAcceptedThisRun = true;
    if (gSensitiveSettings == nullptr) return;
    gSensitiveSettings->SetInt(ChatPopup::kSensitiveSetting, 1);
    try {
        gSensitiveSettings->Save();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Settings: the photo notice's answer was not written: ") + e.what());
    }
}

// Clearing the flag makes the new settings, or their absence, the starting point: an answer given
// earlier in the run without settings is not carried over.
void UseSensitiveContentSettings(Engine::Settings* settings) {
    gSensitiveSettings = settings;
    gSensitiveAcceptedThisRun = false;
}

// The new chat system takes its order from OrderedGroupIds. The old one filters and sorts the
// saved groups here, and without a messenger state the list is empty.
std::vector<std::string> TabOrder(const Managers::MessengerManager& engine, const Data::GameState& state,
                                  const Data::DataManager& dataManager) {
    if (dataManager.ChatSettings().NewChatSystem) return Managers::OrderedGroupIds(engine, state, dataManager);
    struct Entry {
        std::string id;
        bool active;
        bool tutorial;
        Data::DateTime updated;
    };
    std::vector<Entry> entries;
    if (state.MessengerState) {
        for (const Data::ChatsGroupState& group : state.MessengerState->ChatGroups) {
            if (!engine.GroupedThreads.Contains(group.GroupId)) continue;
            const bool hasMessage = std::any_of(group.Chats.begin(), group.Chats.end(),
                                                [](const Data::ChatState& chat) { return !chat.Messages.empty(); });
            // A group that is typing gets a tab before its first message arrives; one with neither
            // typing nor messages in any of its chats gets none.
            if (!group.IsTyping && !hasMessage) continue;
            entries.push_back({group.GroupId, GroupActive(engine, &group, state, dataManager),
                               group.GroupId == Managers::kTutorialGroupId, group.LastUpdateDate});
        }
    }
    // Active groups come first, then the tutorial, then the latest update. For example, active A
    // updated at 10:00, active B at 11:00 and an inactive tutorial at 12:00 give B, A, tutorial.
    // The stable sort keeps full ties in saved order, so tabs do not swap places between redraws.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.active != b.active) return a.active;
        if (a.tutorial != b.tutorial) return a.tutorial;
        return a.updated > b.updated;
    });
    std::vector<std::string> ids;
    ids.reserve(entries.size());
    for (auto& entry : entries) ids.push_back(std::move(entry.id));
    return ids;
}

// Reads the last chat of the group, not the first unfinished one that the tabs look at. No value
// means there is nothing to measure yet. Messages without answers are not counted: a thread of
// five messages, three with answers and two of those answered, gives answered 2 and total 3.
std::optional<PhotoProgress> PhotoProgressOf(const Data::ChatsGroupState* group,
                                             const Managers::MessengerManager& engine) {
    if (group == nullptr || group->Chats.empty() || group->Chats.back().Messages.empty()) return std::nullopt;
    const Data::ChatState& chat = group->Chats.back();
    const Data::ChatThread* thread = FindIn(engine.GroupedThreads.Find(group->GroupId), chat.ChatId);
    PhotoProgress progress;
    // An unknown thread still returns a value, a default PhotoProgress, so OpenChat shows the
    // container in the new system instead of hiding it.
    if (thread == nullptr) return progress;
    for (const Data::Message& message : thread->Messages) {
        if (!message.HasAnswers()) continue;
        ++progress.total;
        const Data::MessageState* state = FindMessageState(chat, message.Id);
        // A SelectedAnswerId of 0 stands for no choice yet, and a message without a state has not
        // been reached; both add to the total alone.
        if (state != nullptr && state->SelectedAnswerId != 0) ++progress.answered;
    }
    return progress;
}

// ---------------------------------------------------------------- ChatTab

Label& ChatTab::GirlNameTitle() const { return Get<Label>(kGirlNameTitle); }

// Colours the tab's own image, the avatar and the frame, skipping whichever is absent. The online
// indicator is left out because UpdateWith colours it separately.
void ChatTab::Tint(Engine::Color color) {
    if (auto* image = node().GetComponent<Engine::Image>()) image->color = color;
    if (auto* avatar = Find<Engine::Image>(kGirlAvatar)) avatar->color = color;
    if (auto* frame = Find<Engine::Image>(kGirlFrame)) frame->color = color;
}

void ChatTab::UpdateWith(const std::string& groupId, Managers::MessengerManager& messengerManager,
                         const std::vector<Data::BaseGirl>& allGirls, const std::vector<Data::BaseTrend>& /*allTrends*/,
                         const Data::GameState& commonState, const Data::DataManager& dataManager,
                         std::function<void()> onClick) {
    _groupId = groupId;
    _messengerManager = &messengerManager;
    _dataManager = &dataManager;
    // Stays false through every early return below, which keeps FixedUpdate from refreshing the
    // energy icon of a tab that was not completely filled.
    _filled = false;
    // Set before the early returns, so a tab whose group or thread cannot be found still responds
    // to a click.
    button().SetOnClick([onClick = std::move(onClick)] {
        if (onClick) onClick();
    });
    const Data::ChatsGroupState* group = messengerManager.ChatsGroupState(groupId);
    const auto* threads = messengerManager.GroupedThreads.Find(groupId);
    if (group == nullptr || group->Chats.empty()) return;
    // Shows the chat in progress; when all have ended, the last one stands for the group.
    const Data::ChatState* shown = FirstNotEnded(*group);
    if (shown == nullptr) shown = &group->Chats.back();
    const Data::ChatThread* thread = FindIn(threads, shown->ChatId);
    if (thread == nullptr) return;

    auto* avatar = Find<Engine::Image>(kGirlAvatar);
    // One recipient shows that girl's name and picture. Several recipients, or none, use the
    // thread's own name and icon. If the girl is not in allGirls, the name and avatar keep what
    // they had.
    if (thread->Recipients.size() == 1) {
        const auto girl = std::find_if(allGirls.begin(), allGirls.end(),
                                       [&](const Data::BaseGirl& g) { return g.id == thread->Recipients.front(); });
        if (girl != allGirls.end()) {
            GirlNameTitle().SetKey(girl->name);
            if (avatar != nullptr && !girl->smallImage.empty()) {
                avatar->sprite = Services::ResourcesManager::Load<Engine::Sprite>(girl->smallImage, girl->bundle);
            }
        }
    } else {
        GirlNameTitle().SetKey(thread->Name);
        if (avatar != nullptr && !thread->Icon.empty()) {
            avatar->sprite = Services::ResourcesManager::Load<Engine::Sprite>(thread->Icon);
        }
    }
    GetNode(kBadgeView).SetActive(group->NewMessagesCount != 0);
    if (group->NewMessagesCount != 0) Get<Label>(kBadgeText).SetText(std::to_string(group->NewMessagesCount));
    auto& online = Get<Engine::Image>(kOnlineIndicator);
    online.color = OnlineSprite;
    Tint(ActiveColor);
    _isInactive = !GroupActive(messengerManager, group, commonState, dataManager);
    if (_isInactive) {
        online.color = OfflineSprite;
        // UpdateTabs calls UpdateWith before it sets the sorting order, so this test sees the
        // order the tab had until then. SetDefaultSortingOrder settles the tint afterwards from
        // _isInactive.
        if (_defaultSortingOrder <= 4) Tint(InactiveColor);
        return;
    }
    // Hidden first because RefreshNoEnergyIcon has paths that return without touching the icon,
    // such as a last message that is already answered.
    GetNode(kNoEnergyIcon).SetActive(false);
    _filled = true;
    RefreshNoEnergyIcon();
}

// Looks at the newest message of the first unfinished chat and shows the icon when the energy does
// not cover its cheapest answer. With energy 3 and a cheapest answer of 5 it is shown; with energy
// 5 it is hidden, as the comparison is strict.
void ChatTab::RefreshNoEnergyIcon() {
    if (_messengerManager == nullptr || _dataManager == nullptr) return;
    const Data::ChatsGroupState* group = _messengerManager->ChatsGroupState(_groupId);
    if (group == nullptr) return;
    const Data::ChatState* chat = FirstNotEnded(*group);
    if (chat == nullptr) return;
    Engine::Node& icon = GetNode(kNoEnergyIcon);
    if (!_dataManager->ChatSettings().NewChatSystem || chat->Messages.empty()) {
        icon.SetActive(false);
        return;
    }
    const Data::ChatThread* thread = _messengerManager->Thread(chat->ChatId);
    const Data::Message* message = thread != nullptr ? FindMessage(*thread, chat->Messages.back().MessageId) : nullptr;
    if (message == nullptr) {
        icon.SetActive(false);
        return;
    }
    if (!message->HasAnswers() || chat->Messages.back().SelectedAnswerId != 0) return;
    const Data::MessengerState* messenger = _messengerManager->messengerState();
    // A missing messenger state counts as no energy, so any answer costing more than 0 shows the
    // icon.
    const int energy = messenger != nullptr ? messenger->Energy : 0;
    icon.SetActive(energy < Managers::CheapestAnswer(*message));
}

// Polls the energy between redraws, for the tabs that UpdateWith filled to the end; inactive tabs
// are not among them.
void ChatTab::FixedUpdate() {
    if (_filled) RefreshNoEnergyIcon();
}

// The highest order marks the selected tab, which is drawn in the active colour even when its
// group is inactive. UpdateTabs and the click handler also read this value back to tell which tab
// is selected, so it is state as well as drawing order.
void ChatTab::SetDefaultSortingOrder(int value) {
    _defaultSortingOrder = value;
    auto* canvas = node().GetComponent<Engine::Canvas>();
    if (canvas != nullptr) canvas->sortingOrder = value;
    if (value == ChatPopup::_maxSortingOrder) {
        Tint(ActiveColor);
        if (canvas != nullptr) canvas->overrideSorting = true;
    } else {
        // Only an inactive group needs its colour put back on losing the selection; an active one
        // already has ActiveColor from UpdateWith.
        if (_isInactive) Tint(InactiveColor);
        if (canvas != nullptr) canvas->overrideSorting = false;
    }
}

// ---------------------------------------------------------------- ChatPopup

Label& ChatPopup::HardCounterTitel() const { return Get<Label>(kHardCounterTitel); }
Label& ChatPopup::PhotoProgressLabel() const { return Get<Label>(kPhotoProgressLabel); }
Label& ChatPopup::NewPhotoLabel() const { return Get<Label>(kNewPhotoLabel); }

std::vector<ChatTab*> ChatPopup::Tabs() const {
    std::vector<ChatTab*> tabs;
    for (const auto& child : GetNode(kTabsLayout).children()) {
        // A destroyed tab can still be among the children, so it is skipped here; otherwise a
        // caller could change a tab that UpdateTabs has just replaced.
        if (child->destroyed()) continue;
        if (auto* tab = child->GetComponent<ChatTab>()) tabs.push_back(tab);
    }
    return tabs;
}

void ChatPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<ChatPopupInitialisingData>(data);
    if (record == nullptr) return;
    // The record is copied and everything below reads the copy through d, because the listeners
    // and buttons run long after the caller's data may be gone.
    _initialisingData = *record;
    const ChatPopupInitialisingData& d = *_initialisingData;
    // Drops the subscriptions of an earlier Setup, so that a second call does not answer each
    // event twice.
    _listeners.clear();
    _listeners.push_back(d.MessengerManager->OnChatUpdated.Subscribe([this](const std::string& groupId) {
        UpdateChatGroup(groupId);
    }));
    // Items and photos can change what the open chat displays, so it is redrawn along with the
    // tabs. With no chat open, the tabs alone are rebuilt, without selecting one.
    auto redrawOpen = [this] {
        if (OpenedChatGroupId) {
            UpdateChatGroup(*OpenedChatGroupId);
        } else {
            UpdateTabs(false);
        }
    };
    _listeners.push_back(d.MessengerManager->OnItemsCountChanged.Subscribe(redrawOpen));
    _listeners.push_back(d.MessengerManager->OnPhotosUpdated.Subscribe(redrawOpen));
    _listeners.push_back(d.StateManager->OnBalanceUpdated.Subscribe([this](const Data::GameState& state) {
        HardCounterTitel().SetText(Data::NumbersFormatter::Format(state.hardCurrency));
    }));
    // Written once directly, so the counter does not wait for the first balance event.
    HardCounterTitel().SetText(Data::NumbersFormatter::Format(d.StateManager->State().hardCurrency));
    // Runs after the subscriptions: opening the first chat may mark messages read, and the
    // OnChatUpdated raised by that rebuilds the tabs with the new badge count.
    UpdateTabs(true);
    if (auto* energy = Find<EnergyButton>(kEnergyButton)) energy->Setup(*d.MessengerManager, d.OnOpenEnergyOffers);
    ItemsListButton().SetOnClick([this] {
        const ChatPopupInitialisingData* current = Data();
        const Data::MessengerState* messenger = current != nullptr ? current->MessengerManager->messengerState() : nullptr;
        if (messenger == nullptr) return;
        // The close handler captures this pointer instead of the screen, so it does not depend on
        // the screen still existing.
        IPopupPresentable* popups = current->PopupManager;
        popups->PresentPopup(PopupType::ChatItemsList,
                             ItemsListPopupInitialisingData(*messenger, current->AllItems, [popups] { popups->DismissTop(); }));
    });
    ItemsListButton().node().SetActive(!d.DataManager->ChatSettings().NewChatSystem);
    HardsButton().SetOnClick([onOpenHard = d.OnOpenHard] {
        if (onOpenHard) onOpenHard();
    });
}

// Destroys the existing tabs and builds new ones in TabOrder, so pointers to tabs do not survive a
// call. With openFirstTab the first tab is selected and its chat opened; otherwise the selection
// follows OpenedChatGroupId, and no tab is raised if that group is not listed.
void ChatPopup::UpdateTabs(bool openFirstTab) {
    const ChatPopupInitialisingData* d = Data();
    if (d == nullptr) return;
    Engine::Node& layout = GetNode(kTabsLayout);
    std::vector<Engine::Node*> old;  // collected first: a node destroyed at once leaves the child list
    for (const auto& child : layout.children()) {
        if (child->GetComponent<ChatTab>() != nullptr && !child->destroyed()) old.push_back(child.get());
    }
    for (Engine::Node* tab : old) tab->Destroy();
    const Data::GameState& state = d->StateManager->State();
    const std::vector<std::string> ids = TabOrder(*d->MessengerManager, state, *d->DataManager);
    bool first = true;
    for (const std::string& id : ids) {
        auto& tab = scene().templates().Instantiate<ChatTab>(kTabTemplate, &layout);
        // Must come before SetDefaultSortingOrder, which reads the _isInactive worked out here.
        tab.UpdateWith(id, *d->MessengerManager, d->AllGirls, d->AllTrends, state, *d->DataManager,
                       [this, id, tabRef = Ref<ChatTab>(&tab)] {
                           // Lowers the previously selected tab first, so that two tabs do not
                           // hold the highest order at once.
                           for (ChatTab* other : Tabs()) {
                               if (other->DefaultSortingOrder() == _maxSortingOrder) other->SetDefaultSortingOrder(1);
                           }
                           OpenChat(id, false);
                           // OpenChat can rebuild the tabs when the group has unread messages, and
                           // that destroys the tab that was clicked. The Ref is therefore tested
                           // before use; in that case the replacement tab was already raised by
                           // UpdateTabs.
                           if (ChatTab* self = tabRef.get()) self->SetDefaultSortingOrder(_maxSortingOrder);
                       });
        const bool selected = openFirstTab ? first : (OpenedChatGroupId && *OpenedChatGroupId == id);
        tab.SetDefaultSortingOrder(selected ? _maxSortingOrder : 1);
        first = false;
    }
    if (openFirstTab) {
        const bool any = d->DataManager->ChatSettings().NewChatSystem ? !d->MessengerManager->GroupedThreads.empty()
                                                                      : !ids.empty();
        // Not forced, so nothing is redrawn if the first group is already the open one.
        if (any && !ids.empty()) OpenChat(ids.front(), false);
    }
}

// Makes the group the open one, marks its messages read, fills the photo progress and then hands
// the chat to chatView. Opening the group that is already open does nothing unless forced, which
// is how redraws get through.
void ChatPopup::OpenChat(const std::string& groupId, bool forced) {
    const ChatPopupInitialisingData* d = Data();
    if (d == nullptr) return;
    if (OpenedChatGroupId && *OpenedChatGroupId == groupId && !forced) return;
    // Recorded before SetMessagesRead, because the handlers run by that call use it to choose the
    // selected tab and to decide whether this chat needs drawing.
    OpenedChatGroupId = groupId;
    Managers::MessengerManager& engine = *d->MessengerManager;
    const Data::ChatsGroupState* group = engine.ChatsGroupState(groupId);
    if (group != nullptr && group->NewMessagesCount > 0) {
        engine.SetMessagesRead(groupId);  // raises OnChatUpdated, which draws this group again
        // Looked up again because the handlers of OnChatUpdated have run in between, and the
        // earlier pointer may no longer match the state.
        group = engine.ChatsGroupState(groupId);
        if (group == nullptr) return;
    }
    const bool newSystem = d->DataManager->ChatSettings().NewChatSystem;
    const std::optional<PhotoProgress> progress = PhotoProgressOf(group, engine);
    PhotoPorgressContainer().SetActive(newSystem && progress.has_value());
    if (newSystem && progress) {
        PhotoProgressLabel().SetText(fmt::format("{0}/{1}", progress->answered, progress->total));
        if (auto* bar = Find<ProgressBar>(kPhotoProgressBar)) bar->SetProgress(progress->fraction());
        std::string name;
        // A progress value exists only if PhotoProgressOf found a group with at least one chat, so
        // group is not null here and Chats.back() can be read.
        const Data::ChatThread* thread = FindIn(engine.GroupedThreads.Find(groupId), group->Chats.back().ChatId);
        if (thread != nullptr && thread->Recipients.size() > 1) {
            name = Localised(thread->Name);
        } else if (thread != nullptr && !thread->Recipients.empty()) {
            if (const Data::BaseGirl* girl = d->DataManager->Girl(thread->Recipients.front())) name = Localised(girl->name);
        }
        std::string text = Localised("new_photo_from");
        const std::string placeholder = "%name%";
        // Replaces the first placeholder only: "Photo from %name%" with the name Anna becomes
        // "Photo from Anna". A translation without the placeholder is shown unchanged, and a
        // thread without a known recipient puts in an empty name.
        if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), name);
        NewPhotoLabel().SetText(text);
    }
    const auto* threads = engine.GroupedThreads.Find(groupId);
    // By now the group already counts as open, so a later update for it comes back here and draws
    // it once its state and threads exist.
    if (group == nullptr || threads == nullptr) return;
    // Counts the draws that reach chatView; calls that return earlier are left out.
    ++_chatDraws;
    chatView().Setup(
        *threads, *group, d->StateManager->State(), d->AllItems, d->AllGirls, d->AllTrends, d->AllPhotos,
        *d->StateManager, engine, *d->DataManager,
        [this](const Managers::AnswerWrapper& wrapper, Engine::Node& from) {
            const ChatPopupInitialisingData* current = Data();
            if (current == nullptr) return;
            // The answer is applied before the redraw so that the chat is drawn with it. A null
            // result means the answer brought no chest to process.
            const Data::Chest* chest = current->MessengerManager->SelectAnswer(wrapper);
            // The redraw may destroy the node that was clicked, so it is held through a Ref and
            // OnProcessChest has to accept a null origin.
            const Ref<Engine::Node> origin(&from);
            UpdateChatGroup(wrapper.GroupId);
            if (chest != nullptr && current->OnProcessChest) current->OnProcessChest(*chest, origin.get());
        },
        [this](const std::vector<Data::Photo>& photos, int startIndex) { OpenPhotos(photos, startIndex); },
        d->OnOpenEnergyOffers,
        [this] {
            // Redraws the open chat alone; the tabs are not rebuilt, unlike in UpdateChatGroup.
            if (OpenedChatGroupId) OpenChat(*OpenedChatGroupId, true);
        });
}

// The tabs are rebuilt for a change in any group, since badges and order depend on all of them,
// while the chat is redrawn only when the changed group is the open one.
void ChatPopup::UpdateChatGroup(const std::string& groupId) {
    UpdateTabs(false);
    if (OpenedChatGroupId && *OpenedChatGroupId == groupId) OpenChat(groupId, true);
}

// Passes up to three stages: the notice if it was not yet accepted, the memory-slot offer if the
// starting photo is locked, then the gallery. Each of the first two returns after showing its
// popup, so one call presents one popup at most.
void ChatPopup::OpenPhotos(const std::vector<Data::Photo>& photos, int startIndex) {
    const ChatPopupInitialisingData* d = Data();
    if (d == nullptr || photos.empty()) return;  // an empty gallery is never shown
    // A start outside the list opens the first page.
    if (startIndex < 0 || startIndex >= static_cast<int>(photos.size())) startIndex = 0;
    IPopupPresentable* popups = d->PopupManager;
    if (!SensitiveContentAccepted()) {
        popups->PresentPopup(PopupType::SensitiveContent,
                             SensitiveContentPopupInitialisingData(
                                 [this, popups, photos, startIndex, self = Ref<ChatPopup>(this)] {
                                     // The order matters. The answer is stored first, or the
                                     // repeated OpenPhotos would show the notice again; the notice
                                     // is dismissed before that call, or DismissTop would close
                                     // the popup that has just opened.
                                     AcceptSensitiveContent();
                                     popups->DismissTop();
                                     if (self.get() != nullptr) OpenPhotos(photos, startIndex);
                                 },
                                 [popups] { popups->DismissTop(); }));
        return;
    }
    const Data::Photo& photo = photos[static_cast<size_t>(startIndex)];
    const Data::PhotoState* state = FindPhotoState(d->StateManager->MessengerState(), photo.Id);
    // Only the starting photo is checked, not the others in the list. A photo without a state
    // counts as unlocked, and the new chat system skips the slot offer.
    if (state != nullptr && state->IsLocked && !d->DataManager->ChatSettings().NewChatSystem) {
        popups->PresentPopup(PopupType::BuyMemorySlots,
                             BuyPhotoSlotsPopupInitialisingData(
                                 d->MessengerManager->ChatSettings(), *d->StateManager,
                                 [this, self = Ref<ChatPopup>(this)](const Data::MemorySlotsOffer& offer) {
                                     if (self.get() != nullptr) BuyMemorySlots(offer);
                                 },
                                 [popups] { popups->DismissTop(); }));
        return;
    }
    popups->PresentPopup(PopupType::PhotoGallery,
                         PhotoGalleryPopupInitialisingData(photos, startIndex, *d->StateManager,
                                                           [popups] { popups->DismissTop(); }, d->OnBuyPhoto));
}

// Grants the slots of an offer either after a watched advert or for hard currency. Both ways end
// by dismissing the top popup, the slot offer, while every failure leaves it open so that the
// player can choose again.
void ChatPopup::BuyMemorySlots(const Data::MemorySlotsOffer& offer) {
    const ChatPopupInitialisingData* d = Data();
    if (d == nullptr) return;
    Managers::StateManager& stateManager = *d->StateManager;
    IPopupPresentable* popups = d->PopupManager;
    // Reads the state at each call, so a log entry carries the resources of that moment and not
    // those from when the method began.
    auto resources = [&stateManager] { return stateManager.State().GetResourcesState(false); };
    if (offer.IsForAd) {
        if (d->AdsManager == nullptr) {
            Engine::Log::Error("Messenger: no advert service for the memory-slot offer");
            return;
        }
        // Worked out once and captured, so the start and finish entries of one advert carry the
        // same placement.
        const std::string placement = Game::AdsManager::GetPlacement(Game::AdsType::FreeMemorySlot, d->playerGroup);
        if (d->NetworkApi != nullptr) (void)d->NetworkApi->LogAdStart(placement, resources());
        d->AdsManager->Show(Game::AdsType::FreeMemorySlot, d->playerGroup,
                            lifetime().Guard([this, offer, placement](bool watched) {
                                const ChatPopupInitialisingData* current = Data();
                                // An advert that was not watched to the end grants nothing and
                                // writes no finish entry. The data is fetched again because the
                                // advert ends some time after this method has returned.
                                if (!watched || current == nullptr) return;
                                Managers::StateManager& states = *current->StateManager;
                                current->MessengerManager->IncreaseMemorySlots(offer);
                                if (current->NetworkApi != nullptr) {
                                    const auto now = states.State().GetResourcesState(false);
                                    (void)current->NetworkApi->LogAdFinish(placement, true, now);
                                    (void)current->NetworkApi->LogBuySlots(offer.SlotsCount, offer.Price, true, now);
                                }
                                if (Data::MessengerState* messenger = states.MessengerState()) {
                                    // The cache is optional in the state and is created by the
                                    // first advert offer taken.
                                    if (!messenger->MemoryAdsCache) messenger->MemoryAdsCache.emplace();
                                    auto& cache = *messenger->MemoryAdsCache;
                                    // Keeps one entry for each slot count: watching the advert for
                                    // a 5-slot offer twice leaves a single entry for 5 with the
                                    // later date.
                                    const auto entry = std::find_if(cache.begin(), cache.end(), [&](const auto& e) {
                                        return e.OfferCount == offer.SlotsCount;
                                    });
                                    if (entry != cache.end()) {
                                        entry->OfferBoughtDate = Data::DateTime::Now();
                                    } else {
                                        cache.push_back({offer.SlotsCount, Data::DateTime::Now()});
                                    }
                                }
                                current->PopupManager->DismissTop();
                            }));
        return;
    }
    // A balance equal to the price is enough: 100 buys an offer of 100, while 99 leads to
    // OnOpenHard and nothing is taken.
    if (stateManager.State().hardCurrency < Data::BigInt(offer.Price)) {
        if (d->OnOpenHard) d->OnOpenHard();
        return;
    }
    // Paid before the logging below, so the logged resources already show the reduced balance.
    stateManager.DecreaseHard(offer.Price);
    if (d->NetworkApi != nullptr) {
        const auto& event = stateManager.State().eventState;
        // Without a running event the id is 0, and the readable index is looked up from that.
        const int eventId = event ? event->EventId : 0;
        (void)d->NetworkApi->LogSpendHard({Engine::Guid::New(), offer.Price, "chat"}, "photo_slots", 0,
                                          offer.SlotsCount, 0, 0, stateManager.inEvent,
                                          d->DataManager->EventReadableIndex(eventId), resources());
        (void)d->NetworkApi->LogBuySlots(offer.SlotsCount, offer.Price, false, resources());
    }
    d->MessengerManager->IncreaseMemorySlots(offer);
    popups->DismissTop();
}

void ChatPopup::Awake() {
    BasePopupView::Awake();
    hidesWhenOtherPopupPushed = false;  // so it sorts at the unstacked order, with the selected tab above it
}

// The listeners go first, so an event raised while OnDestroyThis runs no longer reaches this
// screen. The callback is moved into a local before it is called, so it does not rely on the
// member while running.
void ChatPopup::OnDestroy() {
    _listeners.clear();
    if (auto onDestroy = std::move(OnDestroyThis)) onDestroy();
    BasePopupView::OnDestroy();
}

}  // namespace UI
