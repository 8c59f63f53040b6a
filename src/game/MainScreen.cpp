// The main screen's tab bar, top bar, late-refresh screens and openers.
#include "game/MainScreen.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <fmt/format.h>

#include "backend/NetworkAPI.h"
#include "game/GameContext.h"
#include "game/views/ListPopups.h"
#include "game/views/TrendView.h"
#include "messenger/MessengerManager.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/PhotoViews.h"
#include "model/NumbersFormatter.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/scene/Node.h"
#include "platform/scene/ScrollRect.h"
#include "progression/QuestRecords.h"
#include "progression/QuestsManager.h"
#include "progression/SeasonHeaderView.h"
#include "ui/cards/CardsPull.h"
#include "ui/kit/Label.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupType.h"
#include "ui/popups/SettingsPopup.h"
#include "ui/sound/SoundsManager.h"
#include "ui/widgets/SceneButton.h"
#include "ui/widgets/ScrollUtil.h"

namespace Game {

namespace {

/// Kinds whose rewards name one object: they merge only with an entry of the same object.
bool NamesAnObject(Data::ObjectType type) {
    return type == Data::ObjectType::ChatItem || type == Data::ObjectType::Chest ||
           type == Data::ObjectType::Booster || type == Data::ObjectType::SkipTime;
}

void SetInteractable(UI::Ref<UI::SceneButton>& ref, bool value) {
    if (UI::SceneButton* button = ref.get()) button->SetInteractable(value);
}

void Show(UI::Ref<Engine::Image>& ref, bool shown) {
    if (Engine::Image* image = ref.get()) image->node().SetActive(shown);
}

}  // namespace

MainScreen::MainScreen(GameContext& context, Engine::Settings* settings, MainScreenServices services)
    : _context(context), _settings(settings), _services(std::move(services)), _alive(std::make_shared<bool>(true)) {}

std::vector<UI::SceneButton*> MainScreen::Tabs() const {
    return {_context.ShopButton.get(), _context.TrendsListButton.get(), _context.GirlsListButton.get(),
            _context.HomeButton.get(), _context.ChatButton.get(),       _context.PhotosListButton.get(),
            _context.EventRatingButton.get()};
}

void MainScreen::SelectTabButton(UI::SceneButton* button) {
    for (UI::SceneButton* tab : Tabs()) {
        if (tab != nullptr) tab->SetInteractable(true);
    }
    if (button != nullptr) button->SetInteractable(false);
    if (!_context._state) return;
    const Data::GameState& state = *_context._state;
    const std::pair<UI::SceneButton*, bool> lockable[] = {
        {_context.ChatButton.get(), state.isChatLocked},
        {_context.TrendsListButton.get(), state.isTrendsListLocked},
        {_context.GirlsListButton.get(), state.isGirlsListLocked},
        {_context.PhotosListButton.get(), state.isAlbumsLocked},
        {_context.ShopButton.get(), state.isStoreLocked},
    };
    for (const auto& [tab, locked] : lockable) {
        if (tab == nullptr) continue;
        if (locked) {
            tab->disabledSprite = _context.lockedSprite;
            tab->SetInteractable(false);
        } else {
            tab->disabledSprite = _context.unlockedSprite;
            // Repaint at once: a tab that is the current one shows its new disabled picture.
            tab->SetInteractable(tab->interactable());
        }
    }
}

void MainScreen::Prologue(int screen) {
    if (_context.SoundsManager != nullptr) _context.SoundsManager->PlayFX("main_menu");
    if (_context.PopupManager != nullptr) _context.PopupManager->DismissAll();
    _context._actualScreen = static_cast<MainScreenType>(screen);
}

void MainScreen::OpenHome() {
    Prologue(static_cast<int>(MainScreenType::Home));
    if (_context.SoundsManager != nullptr) _context.SoundsManager->PlayMusic("ambient", true, false);
    SelectTabButton(_context.HomeButton.get());
    if (_context._chatSettings.NewChatSystem) PresentHomePopups();
}

void MainScreen::PresentHomePopups() {
    if (_context._savedDollarsIncome > 0 && _services.presentEarnedMoney) {
        _services.presentEarnedMoney(
            _context._savedDollarsIncome,
            [this] {
                _context._savedDollarsIncome = 0;
                if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
            },
            [this, alive = std::weak_ptr<bool>(_alive)] {
                const Data::BigInt amount = _context._savedDollarsIncome;
                _context._savedDollarsIncome = 0;
                if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
                if (!_services.showRewardedAd || !_context._state) return;
                const std::string placement = AdsManager::GetPlacement(AdsType::DoubleReward, _context._playerGroup);
                if (_context.NetworkAPI != nullptr) {
                    (void)_context.NetworkAPI->LogAdStart(placement, _context._state->GetResourcesState(false));
                }
                _services.showRewardedAd(AdsType::DoubleReward, [this, alive, placement, amount](bool watched) {
                    if (alive.expired() || !watched || !_context._state || _context.StateManager == nullptr) return;
                    if (_context.NetworkAPI != nullptr) {
                        (void)_context.NetworkAPI->LogAdFinish(placement, true,
                                                               _context._state->GetResourcesState(false));
                    }
                    _context.StateManager->IncreaseMoney(amount);
                });
            });
    }
    if (_context._rewardsFromChat.empty() || _context.PopupManager == nullptr || _context.DataManager == nullptr) return;
    _context._rewardsFromChat = MergeRewardsFromChat(_context._rewardsFromChat);
    _context.PopupManager->PresentPopup(
        UI::PopupType::RewardsFromChat,
        UI::RewardsFromChatPopupData(
            _context._rewardsFromChat, *_context.DataManager,
            [this] {
                if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
                _context._rewardsFromChat.clear();
            },
            [this, alive = std::weak_ptr<bool>(_alive)] {
                if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
                if (!_services.showRewardedAd || !_context._state) return;
                const std::string placement =
                    AdsManager::GetPlacement(AdsType::DoubleGachaFromChat, _context._playerGroup);
                if (_context.NetworkAPI != nullptr) {
                    (void)_context.NetworkAPI->LogAdStart(placement, _context._state->GetResourcesState(false));
                }
                // A failed advert keeps the list: its popup comes back at the next visit of the home screen.
                _services.showRewardedAd(AdsType::DoubleGachaFromChat, [this, alive, placement](bool watched) {
                    if (alive.expired() || !watched || !_context._state) return;
                    if (_context.NetworkAPI != nullptr) {
                        (void)_context.NetworkAPI->LogAdFinish(placement, true,
                                                               _context._state->GetResourcesState(false));
                    }
                    const auto rewards = std::move(_context._rewardsFromChat);
                    _context._rewardsFromChat.clear();
                    for (const auto& [reward, amount] : rewards) {
                        Data::BigInt count = amount;
                        if (reward.ObjectType == Data::ObjectType::Dollars && _context.StateManager != nullptr) {
                            const Data::BigInt perSecond = _context.StateManager->TotalIncomeInSeconds(true, false);
                            if (perSecond != 0) count = amount / perSecond;
                        }
                        // Beyond 64 bits the grant stops at the largest count it can take.
                        if (count > Data::BigInt(UINT64_MAX)) count = Data::BigInt(UINT64_MAX);
                        if (_services.processChestReward) {
                            _services.processChestReward(reward, count > 0 ? count.convert_to<uint64_t>() : 0);
                        }
                    }
                });
            }));
}

std::vector<std::pair<Data::ChestReward, Data::BigInt>> MainScreen::MergeRewardsFromChat(
    const std::vector<std::pair<Data::ChestReward, Data::BigInt>>& rewards) {
    std::vector<std::pair<Data::ChestReward, Data::BigInt>> merged;
    for (const auto& [reward, amount] : rewards) {
        if (reward.ObjectType == Data::ObjectType::Girl || reward.ObjectType == Data::ObjectType::Trend) {
            merged.emplace_back(reward, amount);
            continue;
        }
        auto same = std::find_if(merged.begin(), merged.end(), [&reward](const auto& entry) {
            return entry.first.ObjectType == reward.ObjectType &&
                   (!NamesAnObject(reward.ObjectType) || entry.first.ObjectId == reward.ObjectId);
        });
        if (same != merged.end()) {
            same->second += amount;
        } else {
            merged.emplace_back(reward, amount);
        }
    }
    return merged;
}

namespace {

/// The season settings of the running mode: the running event's, else the season of `currentSeason`.
const Data::Season* ModeSeason(const GameContext& context) {
    const Data::GameState& state = *context._state;
    if (context.StateManager != nullptr && context.StateManager->inEvent) {
        if (!state.eventState || !context._events) return nullptr;
        for (const Data::Event& event : *context._events) {
            if (event.Id == state.eventState->EventId) return &event.SeasonSettings;
        }
        return nullptr;
    }
    const size_t index = state.currentSeason > 0 ? state.currentSeason - 1 : 0;
    return index < context._seasons.size() ? &context._seasons[index] : nullptr;
}

/// The running mode's event id for the content look-ups: none without an event state, 0 outside events.
std::optional<int> ModeEventId(const GameContext& context) {
    if (context.StateManager == nullptr || !context.StateManager->inEvent) return 0;
    if (!context._state->eventState) return std::nullopt;
    return context._state->eventState->EventId;
}

}  // namespace

void MainScreen::OpenGirlsList() {
    if (_context._actualScreen == MainScreenType::Girls) return;
    if (!_context._state || _context.DataManager == nullptr || _context.StateManager == nullptr ||
        _context.PopupManager == nullptr) {
        return;
    }
    Prologue(static_cast<int>(MainScreenType::Girls));
    if (_context.SoundsManager != nullptr) _context.SoundsManager->Stop("ambient");
    const Data::DataManager& content = *_context.DataManager;
    UI::GirlsListPopupInitialisingData record;
    const std::optional<int> eventId = ModeEventId(_context);
    if (eventId) record.Girls = content.Girls(*eventId);
    if (const Data::Season* season = ModeSeason(_context)) {
        record.Season = *season;
        for (const Data::BaseTrend& trend : content.GetAllTrends(true, false)) {
            const bool inSeason = std::any_of(season->trends.begin(), season->trends.end(),
                                              [&trend](const Data::TrendSeason& entry) { return entry.trendId == trend.id; });
            if (inSeason) record.SeasonTrends.push_back(trend);
        }
    }
    record.AllTrends = content.GetAllTrends(true, false);
    record.popupManager = _context.PopupManager;
    record.StateManager = _context.StateManager;
    record.dataManager = _context.DataManager;
    record.cardsPull = _context.CardsPull.get();
    record.OnUpgrade = _services.upgradeGirl;
    record.viewFactories = _context.ViewFactories;
    _context.PopupManager->PresentPopup(UI::PopupType::GirlsList, record, _context.BasePopupsTransform.get());
    SelectTabButton(_context.GirlsListButton.get());
}

void MainScreen::OpenTrendsList() {
    if (!_context._state || _context.DataManager == nullptr || _context.StateManager == nullptr ||
        _context.PopupManager == nullptr) {
        return;
    }
    Prologue(static_cast<int>(MainScreenType::Trends));
    if (_context.SoundsManager != nullptr) _context.SoundsManager->Stop("ambient");
    const Data::DataManager& content = *_context.DataManager;
    UI::TrendsListPopupInitialisingData record;
    const std::optional<int> eventId = ModeEventId(_context);
    if (eventId) {
        record.Trends = content.Trends(*eventId);
        record.Girls = content.Girls(*eventId);
    }
    if (const Data::Season* season = ModeSeason(_context)) {
        record.Season = *season;
        record.SeasonTrends = season->trends;
    }
    record.TrendAdapters = _services.findAdapter;
    record.OnUpgrade = _services.upgradeTrend;
    record.popupManager = _context.PopupManager;
    record.StateManager = _context.StateManager;
    record.dataManager = _context.DataManager;
    record.onGirlUpgrade = _services.upgradeGirl;
    record.viewFactories = _context.ViewFactories;
    _context.PopupManager->PresentPopup(UI::PopupType::TrendsList, record, _context.BasePopupsTransform.get());
    SelectTabButton(_context.TrendsListButton.get());
}

void MainScreen::OpenPhotosAlbum() {
    if (_context.MessengerManager == nullptr || _context.StateManager == nullptr || _context.DataManager == nullptr ||
        _context.PopupManager == nullptr) {
        return;
    }
    Prologue(static_cast<int>(MainScreenType::Albums));
    if (_context.SoundsManager != nullptr) _context.SoundsManager->Stop("ambient");
    SelectTabButton(_context.PhotosListButton.get());
    const Data::ChatSettings& chat = _context._chatSettings;
    UI::PopupType kind = UI::PopupType::PhotosAlbum;
    if (chat.ShowAllPhotosView) {
        kind = chat.DefaultMemorySlotsCount > 500 ? UI::PopupType::PhotosAlbum2 : UI::PopupType::PhotosAlbum3;
    }
    _context.PopupManager->PresentPopup(
        kind,
        UI::PhotosAlbumPopupInitialisingData(*_context.MessengerManager, _context._allPhotos, *_context.PopupManager,
                                             *_context.StateManager, *_context.DataManager, _services.buyMemorySlots,
                                             _services.buyPhoto),
        _context.BasePopupsTransform.get());
}

void MainScreen::UpdateBalance() {
    ShowBalances();
    if (_services.updateTrends) _services.updateTrends();
}

void MainScreen::ShowBalances() {
    if (!_context._state) return;
    const Data::GameState& state = *_context._state;
    const bool inEvent = _context.StateManager != nullptr && _context.StateManager->inEvent && state.eventState;
    const Data::BigInt money = inEvent ? state.eventState->Currency : state.seasonState.dollars;
    const Data::BigInt soft = inEvent ? state.eventState->Soft : Data::BigInt(state.martinis);
    if (UI::Label* label = _context.dollarsCountText.get()) label->SetText(Data::NumbersFormatter::Format(money));
    if (UI::Label* label = _context.martiniCountTitle.get()) label->SetText(Data::NumbersFormatter::Format(soft));
    if (UI::Label* label = _context.hardCurrencyCountTitle.get()) {
        label->SetText(Data::NumbersFormatter::Format(state.hardCurrency));
    }
}

void MainScreen::ChangeFollowersBuyingMode() {
    _context.followersBuyingMode =
        _context.followersBuyingMode == FollowersBuyingMode::Max ? FollowersBuyingMode::One : FollowersBuyingMode::Max;
    ShowFollowersBuyingMode();
    if (_context._state) _context._state->followersBuyingMode = _context.followersBuyingMode;
    if (_services.updateTrends) _services.updateTrends();
}

void MainScreen::ShowFollowersBuyingMode() {
    UI::Label* text = _context.followersBuyingModeButtonText.get();
    if (text == nullptr) return;
    if (_context.followersBuyingMode == FollowersBuyingMode::One) {
        text->SetText("+1");
    } else {
        text->SetKey("buy_followers_max_mode");
    }
}

void MainScreen::RefreshScreens() {
    if (!_context._state || _context.StateManager == nullptr || !_context.StateManager->IsBound()) return;
    if (_context.MessengerManager != nullptr) _context.MessengerManager->UpdateChats();
    // All three counters, not only the martinis: a season start changes the balances without a balance event.
    ShowBalances();
    Managers::QuestsManager* quests = _context.StateManager->inEvent ? _context.EventQuestManager : _context.QuestsManager;
    if (quests != nullptr) quests->UpdateQuests();
    ShowEndSeasonButton();
    if (Engine::Node* header = _context._seasonHeader.get()) {
        if (auto* view = header->GetComponent<UI::SeasonHeaderView>()) view->UpdateState();
    }
    UpdateTabs();
    UpdateIndicators();
}

void MainScreen::ShowEndSeasonButton() {
    UI::SceneButton* button = _context.EndSeasonButton.get();
    if (button == nullptr || _context.DataManager == nullptr || _context.StateManager == nullptr) return;
    const Data::GameState& state = *_context._state;
    const Data::Season* season = _context.DataManager->Season();
    const bool playable = !_context.StateManager->inEvent && state.currentSeason < _context._seasons.size();
    button->node().SetActive(playable && season != nullptr && Managers::EndSeasonReached(state, *season));
}

void MainScreen::UpdateTabs() {
    const Data::GameState& state = *_context._state;
    const MainScreenType screen = _context._actualScreen;
    SetInteractable(_context.ChatButton, !state.isChatLocked && screen != MainScreenType::Chat);
    SetInteractable(_context.TrendsListButton, !state.isTrendsListLocked && screen != MainScreenType::Trends);
    SetInteractable(_context.GirlsListButton, !state.isGirlsListLocked && screen != MainScreenType::Girls);
    SetInteractable(_context.PhotosListButton, !state.isAlbumsLocked && screen != MainScreenType::Albums);
    SetInteractable(_context.ShopButton, !state.isStoreLocked && screen != MainScreenType::Store);
    SetInteractable(_context.EventRatingButton, screen != MainScreenType::EventRating);
}

void MainScreen::UpdateIndicators() {
    Data::GameState& state = *_context._state;
    Managers::StateManager& stateManager = *_context.StateManager;
    const Data::Event* event =
        stateManager.inEvent && _context.DataManager != nullptr ? _context.DataManager->CurrentEvent(state) : nullptr;

    Show(_context.girlsUpgradeIndicator, false);
    if (!state.isGirlsListLocked) {
        const std::vector<Data::BaseGirl>* girls = event != nullptr ? &event->Girls
                                                   : _context.DataManager != nullptr
                                                       ? &_context.DataManager->GetAllGirls(false, false)
                                                       : &_context._allGirls;
        bool upgradable = false;
        for (const Data::BaseGirl& girl : *girls) {
            if (stateManager.Girl(girl.id) == nullptr) {
                Data::BaseGirlState added;
                added.GirlId = girl.id;
                state.girls.push_back(added);
            }
            const Data::BaseGirlState* card = stateManager.Girl(girl.id);
            const Data::Levelup* next = card != nullptr ? girl.NextLevel(*card) : nullptr;
            if (next != nullptr && card->IsUnlocked() && card->DuplicatesCount >= next->neededCount) upgradable = true;
        }
        Show(_context.girlsUpgradeIndicator, upgradable);
    }

    Show(_context.trendsUpgradeIndicator, false);
    if (!state.isTrendsListLocked) {
        const std::vector<Data::BaseTrend>* trends = event != nullptr ? &event->Trends
                                                     : _context.DataManager != nullptr
                                                         ? &_context.DataManager->AllTrends()
                                                         : &_context._allTrends;
        const bool upgradable = std::any_of(trends->begin(), trends->end(), [&stateManager](const Data::BaseTrend& trend) {
            const Data::BaseTrendState* card = stateManager.Trend(trend.id);
            const Data::Levelup* next = card != nullptr ? trend.NextLevel(*card) : nullptr;
            return next != nullptr && card->Level != 0 && card->DuplicatesCount >= next->neededCount;
        });
        Show(_context.trendsUpgradeIndicator, upgradable);
    }

    Show(_context.chatsIndicator, false);
    if (!state.isChatLocked && state.MessengerState) {
        const auto& groups = state.MessengerState->ChatGroups;
        const bool going = std::any_of(groups.begin(), groups.end(), [](const Data::ChatsGroupState& group) {
            if (group.Chats.empty()) return false;
            const Data::ChatState& last = group.Chats.back();
            return last.IsStarted && !last.IsEnded && !last.Messages.empty();
        });
        Show(_context.chatsIndicator, going);
    }
}

void MainScreen::ScrollToTrend(int trendId) {
    for (size_t i = 0; i < _context.adapters.size() && i < _context.trendViews.size(); ++i) {
        if (_context.adapters[i]->BaseObject.id != trendId) continue;
        Engine::Node* content = _context.content.get();
        Engine::Node* viewport = content != nullptr ? content->parent() : nullptr;
        Engine::Node* scroller = viewport != nullptr ? viewport->parent() : nullptr;
        auto* scroll = scroller != nullptr ? scroller->GetComponent<Engine::ScrollRect>() : nullptr;
        auto* block = _context.trendViews[i].get();
        if (scroll != nullptr && block != nullptr) Services::ScrollUtil::ScrollTo(*scroll, block->node());
        return;
    }
}

bool MainScreen::DebugMenuEnabled() const {
    return _settings != nullptr && _settings->GetInt(kDebugMenuSetting, 0) == 1;
}

void MainScreen::OnSettingsButton() {
    if (DebugMenuEnabled()) {
        ToggleDebugMenu();
        return;
    }
    OpenSettings(false, {});
}

void MainScreen::OpenSettings(bool forceEdit, std::function<void()> onClose) {
    if (_context.PopupManager == nullptr) return;
    if (!onClose) {
        onClose = [this] {
            if (_context.PopupManager != nullptr) _context.PopupManager->DismissTop();
        };
    }
    _context.PopupManager->PresentPopup(UI::PopupType::Settings,
                                        UI::SettingsPopupInitialisingData(std::move(onClose), _context.StateManager,
                                                                          forceEdit));
}

void MainScreen::ToggleDebugMenu() {
    if (Engine::Node* menu = _context.debugMenu.get()) menu->SetActive(!menu->activeSelf());
}

void MainScreen::IncreaseHardDebug() {
    if (!_context._state) return;
    Data::BigInt& hard = _context._state->hardCurrency;
    hard = hard > 0 ? hard * 2 : Data::BigInt(500);
    UpdateBalance();
}

void MainScreen::ClearAllEventsDebug() {
    if (!_context._state) return;
    Data::GameState& state = *_context._state;
    state.eventState.reset();
    if (state.endedEvents) state.endedEvents->clear();
    if (state.tutorialCaches) state.tutorialCaches->clear();
    if (state.endedEventStates) state.endedEventStates->clear();
    if (_services.save) _services.save(true);
}

void MainScreen::EndCurrentEventDebug() {
    if (!_context._state || !_context._state->eventState || _context.DataManager == nullptr) return;
    const Data::Event* event = _context.DataManager->CurrentEvent(*_context._state);
    if (event == nullptr) return;
    _context._state->eventState->SeasonStartDate = Data::DateTime::Now().AddSeconds(20.0 - event->Duration);
    if (_services.save) _services.save(true);
}

void MainScreen::EndCurrentContractDebug() {
    if (_services.startNextSeason) _services.startNextSeason();
}

void MainScreen::Minus10HoursToNextEvent() {
    if (!_context._state || !_context._state->endedEventStates || _context._state->endedEventStates->empty()) return;
    Data::EndedEventState& last = _context._state->endedEventStates->back();
    last.EndTime = last.EndTime.AddSeconds(-10.0 * 3600);
    if (_services.save) _services.save(false);
}

}  // namespace Game
