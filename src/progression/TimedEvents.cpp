/** @file TimedEvents.cpp The tick's event step, the event popup's state, the milestone handler and the claim. */
#include "progression/TimedEvents.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "backend/NetworkAPI.h"
#include "model/conditions/Condition.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "progression/EventViews.h"
#include "progression/RatingAdapter.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/IPopupPresentable.h"
#include "ui/popups/PopupType.h"
#include "ui/popups/RewardPopup.h"

namespace Managers {

namespace {

int64_t WholeSeconds(Data::DateTime::Duration duration) {
    return duration.count() / Data::DateTime::kTicksPerSecond;
}

// The last plain condition of `ids` of the given type, or none.
const Data::Condition* LastPlain(const Data::DataManager& content, const std::vector<int>& ids,
                                 Data::ConditionType type) {
    const Data::Condition* found = nullptr;
    for (int id : ids) {
        const auto* plain = dynamic_cast<const Data::Condition*>(content.Condition(id));
        if (plain != nullptr && plain->Type == type) found = plain;
    }
    return found;
}

const Data::EndedEventState* EndedRecord(const Data::GameState& state, int eventId) {
    if (!state.endedEventStates) return nullptr;
    for (const auto& ended : *state.endedEventStates) {
        if (ended.EventId == eventId) return &ended;
    }
    return nullptr;
}

bool IsEnded(const Data::GameState& state, int eventId) {
    return state.endedEvents && std::find(state.endedEvents->begin(), state.endedEvents->end(), eventId) !=
                                    state.endedEvents->end();
}

// What one granted reward adds to an event reward record.
struct RewardRecord {
    std::vector<int> cards;
    std::vector<std::string> cardTypes;
    int gotEnergy = 0;
    int resizeValue = 0;
    bool gotSoftBonus = false;
    int rewindsCount = 0;
    int getHard = 0;
    int getMartini = 0;

    void Add(Data::ObjectType type, int objectId, int amount) {
        switch (type) {
            case Data::ObjectType::Girl: cards.push_back(objectId); cardTypes.emplace_back("girl"); break;
            case Data::ObjectType::Trend: cards.push_back(objectId); cardTypes.emplace_back("trend"); break;
            case Data::ObjectType::Chest: cards.push_back(objectId); cardTypes.emplace_back("gacha"); break;
            case Data::ObjectType::ChatItem: cards.push_back(objectId); cardTypes.emplace_back("chat_item"); break;
            case Data::ObjectType::Energy: gotEnergy = amount; break;
            case Data::ObjectType::PhotoSlots: resizeValue = amount; break;
            case Data::ObjectType::SkipTime: rewindsCount = amount; break;
            case Data::ObjectType::HardCurrency: getHard = amount; break;
            case Data::ObjectType::Martini: getMartini = amount; break;
            case Data::ObjectType::Booster: gotSoftBonus = true; break;
            default: break;
        }
    }
};

int ClampInt(const Data::BigInt& value) {
    return Data::SaturateToInt32(value);
}

}  // namespace

TimedEvents::TimedEvents(Engine::Scheduler& scheduler, Context context, Hooks hooks)
    : _scheduler(scheduler), _context(std::move(context)), _hooks(std::move(hooks)) {}

std::string TimedEvents::StringFormat(int64_t number, std::string_view suffix, bool includeZero) {
    if (number <= 0 && !includeZero) return {};
    return fmt::format("{0:02}{1}", number, suffix);
}

std::string TimedEvents::Localize(std::string_view key) const {
    Services::LocalizationManager* texts = _context.texts ? _context.texts() : nullptr;
    return texts != nullptr ? texts->Get(key) : std::string(key);
}

std::string TimedEvents::TimeLeftText(int64_t seconds) const {
    seconds = std::max<int64_t>(seconds, 0);
    const int64_t hours = seconds / 3600;
    const int64_t minutes = seconds / 60 % 60;
    const std::string minutesText = StringFormat(minutes, Localize("minutes_short"), true);
    if (hours < 1) return minutesText + " " + StringFormat(seconds % 60, Localize("seconds_short"), true);
    return StringFormat(hours, Localize("hours_short"), true) + " " + minutesText;
}

int64_t TimedEvents::SecondsLeft(const Data::EventState& eventState, const Data::Event& event) {
    const Data::DateTime end = eventState.SeasonStartDate.AddSeconds(event.Duration);
    return std::max<int64_t>(WholeSeconds(end - Data::DateTime::Now()), 0);
}

bool TimedEvents::TimeOver(const Data::EventState& eventState, const Data::Event& event) {
    return Data::DateTime::Now() > eventState.SeasonStartDate.AddSeconds(event.Duration);
}

int TimedEvents::FollowersEdge(const Game::TrendAdapter& adapter) {
    int edge = 0;
    for (const auto& milestone : adapter.SeasonObject.FollowerLevelups) {
        if (milestone.FollowersCount > adapter.SeasonState.FollowersCount) break;
        if (milestone.Enabled) ++edge;
    }
    return edge;
}

void TimedEvents::Save(bool forced) const {
    if (_hooks.save) _hooks.save(forced);
}

void TimedEvents::Analytics(const std::string& name, const nlohmann::ordered_json& parameters) const {
    if (_hooks.analytics) _hooks.analytics(name, parameters);
}

bool TimedEvents::Holds(const std::vector<int>& conditionIds) const {
    const Data::DataManager* content = _context.content();
    const Data::GameState* state = _context.state();
    for (int id : conditionIds) {
        const Data::IConditionable* condition = content->Condition(id);
        // A condition the content lacks never holds: the event waits instead of starting by mistake.
        if (condition == nullptr || !condition->IsFulfilled(*state, *content, false)) return false;
    }
    return true;
}

void TimedEvents::CheckEvent() {
    Data::GameState* state = _context.state ? _context.state() : nullptr;
    Data::DataManager* content = _context.content ? _context.content() : nullptr;
    StateManager* stateManager = _context.stateManager ? _context.stateManager() : nullptr;
    if (state == nullptr || content == nullptr || stateManager == nullptr) return;
    UI::SwitchToEventButton* button = _context.button ? _context.button() : nullptr;

    if (stateManager->inEvent) {
        const Data::Event* event = state->eventState ? content->Event(state->eventState->EventId) : nullptr;
        // An event gone from the content (or its state) cannot be played on: leave as if its time were over.
        if (event == nullptr || TimeOver(*state->eventState, *event)) {
            if (UI::IPopupPresentable* popups = _context.popups ? _context.popups() : nullptr) popups->DismissAll();
            if (_hooks.leaveEvent) _hooks.leaveEvent();
        }
        return;
    }

    if (state->eventState) {
        const Data::Event* event = content->Event(state->eventState->EventId);
        if (event == nullptr) return;
        if (TimeOver(*state->eventState, *event)) {
            if (button != nullptr) {
                button->node().SetActive(true);
                button->SetEventEnded(OpenAction(event->Id));
            }
            if (!state->eventState->TimeEnded) ReportEnd(*event, *state->eventState);
        } else if (button != nullptr && button->node().activeSelf()) {
            button->SetBadgeText(TimeLeftText(SecondsLeft(*state->eventState, *event)));
        } else if (button != nullptr) {
            button->node().SetActive(true);
            button->Setup(_hooks.eventIcon ? _hooks.eventIcon(*event) : nullptr, "EVENT", OpenAction(event->Id));
        }
        return;
    }

    if (_context.eventToStart && _context.eventToStart() != 0) return;
    for (const Data::Event& event : content->Events()) {
        if (IsEnded(*state, event.Id)) continue;
        if (Holds(event.ConditionsToStart)) {
            StartEvent(event);
            if (button != nullptr) {
                button->node().SetActive(true);
                button->Setup(_hooks.eventIcon ? _hooks.eventIcon(event) : nullptr, "EVENT", OpenAction(event.Id));
            }
            return;
        }
        if (Holds(Data::ListOrEmpty(event.ConditionsForPromo))) Announce(event);
    }
}

void TimedEvents::Announce(const Data::Event& event) {
    UI::SwitchToEventButton* button = _context.button ? _context.button() : nullptr;
    if (button == nullptr) return;
    const Data::DataManager& content = *_context.content();
    const Data::GameState& state = *_context.state();
    button->node().SetActive(true);
    button->Setup(_hooks.eventIcon ? _hooks.eventIcon(event) : nullptr, "EVENT", OpenAction(event.Id));
    std::string badge = Localize(event.PromoSubtitle);
    button->SetBadgeText(badge);
    button->SetAnnounce(Localize(event.PromoIconText));
    if (const Data::Condition* timed =
            LastPlain(content, event.ConditionsToStart, Data::ConditionType::EventEndedTimeBefore)) {
        if (const Data::EndedEventState* ended = EndedRecord(state, timed->ObjectId)) {
            const Data::DateTime start = ended->EndTime.AddSeconds(timed->CompareValue);
            button->SetBadgeText(TimeLeftText(WholeSeconds(start - Data::DateTime::Now())));
        }
        return;
    }
    if (badge.empty() || badge.find("%season%") == std::string::npos) return;
    for (int id : event.ConditionsToStart) {
        const auto* plain = dynamic_cast<const Data::Condition*>(content.Condition(id));
        if (plain == nullptr) continue;
        std::string season;
        if (plain->Type == Data::ConditionType::GeatherThan &&
            plain->CompareObjectType == Data::CompareObjectType::Season) {
            season = std::to_string(plain->CompareValue + 1);
        } else if (plain->Type == Data::ConditionType::EventEndedSeasonsBefore) {
            if (const Data::EndedEventState* ended = EndedRecord(state, plain->ObjectId))
                season = std::to_string(ended->EndGameSeason + plain->CompareValue);
        }
        if (season.empty()) continue;
        std::string text = badge;
        for (size_t at = text.find("%season%"); at != std::string::npos; at = text.find("%season%", at + season.size()))
            text.replace(at, 8, season);
        button->SetBadgeText(text);
    }
}

void TimedEvents::CreateEventState(const Data::Event& event) {
    Data::GameState& state = *_context.state();
    Data::EventState eventState(event);
    Data::StoreState store;
    store.CardOffersStartDate = Data::DateTime::Now().AddDays(-10);
    eventState.StoreState = std::move(store);
    eventState.RatingState.emplace();
    state.eventState = std::move(eventState);
    for (int id : event.SeasonSettings.StartTrensIds) {
        if (Data::BaseTrendState* trend = state.GetTrendById(id); trend != nullptr && trend->Level == 0) {
            ++trend->DuplicatesCount;
            trend->Level = 1;
        }
    }
    for (int id : event.SeasonSettings.StartGirlsIds) {
        if (Data::BaseGirlState* girl = state.GetGirlById(id); girl != nullptr && girl->Level == 0) {
            ++girl->DuplicatesCount;
            girl->Level = 1;
        }
    }
}

void TimedEvents::StartRating(const Data::Event& event) {
    Data::GameState& state = *_context.state();
    StateManager* stateManager = _context.stateManager();
    if (!state.eventState || stateManager == nullptr) return;
    RatingAdapter(event, *state.eventState, *stateManager).StartRating();
}

void TimedEvents::StartEvent(const Data::Event& event) {
    if (_context.eventToStart) _context.eventToStart() = event.Id;
    CreateEventState(event);
    StartRating(event);
    Data::GameState& state = *_context.state();
    const Data::DataManager& content = *_context.content();
    const int index = content.EventReadableIndex(event.Id);
    if (Network::NetworkAPI* backend = _context.backend ? _context.backend() : nullptr)
        (void)backend->LogEventStarted(index, state.GetResourcesState(true));
    try {
        nlohmann::ordered_json parameters;
        parameters["level_number"] = index;
        parameters["level_name"] = event.Name;
        parameters["level_count"] = index;
        parameters["level_random"] = 0;
        parameters["game_mode"] = "event";
        parameters["ab_group"] = _context.playerGroup ? _context.playerGroup() : std::string();
        Analytics("level_start", parameters);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("level_start: ") + error.what());
    }
    Save(true);
    OpenEventPopup(event, false);
}

void TimedEvents::ReportEnd(const Data::Event& event, Data::EventState& eventState) {
    StateManager& stateManager = *_context.stateManager();
    const Data::DataManager& content = *_context.content();
    Data::GameState& state = *_context.state();
    const int place = RatingAdapter(event, eventState, stateManager).GetPlacesData().second.Place;
    const int index = content.EventReadableIndex(event.Id);
    const auto girls = std::count_if(eventState.Girls.begin(), eventState.Girls.end(),
                                     [](const Data::BaseGirlState& girl) { return girl.IsUnlocked(); });
    const auto trends = std::count_if(eventState.SeasonTrends.begin(), eventState.SeasonTrends.end(),
                                      [](const Data::TrendSeasonState& trend) { return trend.IsActivated; });
    if (Network::NetworkAPI* backend = _context.backend ? _context.backend() : nullptr) {
        (void)backend->LogEventEnded(place, eventState.CurrentStepIndex(event, true), ClampInt(eventState.SoftSpent),
                                     static_cast<int>(girls), static_cast<int>(trends), index,
                                     state.GetResourcesState(true));
    }
    try {
        nlohmann::ordered_json parameters;
        parameters["level_number"] = index;
        parameters["level_count"] = index;
        parameters["level_name"] = event.Name;
        parameters["level_random"] = 0;
        parameters["game_mode"] = "event";
        parameters["ab_group"] = _context.playerGroup ? _context.playerGroup() : std::string();
        parameters["time"] = WholeSeconds(Data::DateTime::Now() - eventState.SeasonStartDate);
        Analytics("level_finish", parameters);
    } catch (const std::exception&) {
        // Analytics never stops the game.
    }
    eventState.TimeEnded = true;
    Save(true);
}

const Data::Event* TimedEvents::FindEvent(int eventId) const {
    const Data::DataManager* content = _context.content ? _context.content() : nullptr;
    return content != nullptr ? content->Event(eventId) : nullptr;
}

std::function<void()> TimedEvents::OpenAction(int eventId) {
    return [this, eventId] {
        if (const Data::Event* event = FindEvent(eventId)) OpenEventPopup(*event, false);
    };
}

EventPopupState TimedEvents::PopupStateFor(const Data::Event& event) const {
    const Data::GameState* state = _context.state();
    if (state->eventState) {
        return TimeOver(*state->eventState, event) ? EventPopupState::ReceivingRewards : EventPopupState::Started;
    }
    return Holds(event.ConditionsToStart) ? EventPopupState::FulfilledConditions
                                          : EventPopupState::NotFulfilledConditions;
}

void TimedEvents::OpenEventPopup(const Data::Event& event, bool showRewardAnimation) {
    UI::IPopupPresentable* popups = _context.popups ? _context.popups() : nullptr;
    if (popups == nullptr) return;
    const Data::GameState* state = _context.state();
    std::optional<Data::EventState> eventState;
    if (state->eventState) eventState = *state->eventState;
    const int id = event.Id;
    // The callbacks find the event again by id: the content store may have been rebuilt meanwhile.
    UI::EventPopupInitialisingData data(
        [this] {
            if (auto* stack = _context.popups()) stack->DismissTop();
        },
        [this, id] {
            if (const Data::Event* found = FindEvent(id)) ClaimEventRewards(*found);
        },
        [this, id] {
            if (auto* stack = _context.popups()) stack->DismissTop();
            if (const Data::Event* found = FindEvent(id)) RequestSwitch(*found);
        },
        _context.content(), std::move(eventState), &event, PopupStateFor(event), _context.stateManager(),
        showRewardAnimation);
    popups->PresentPopup(UI::PopupType::Event, data);
}

void TimedEvents::RequestSwitch(const Data::Event& event) {
    StateManager* stateManager = _context.stateManager();
    if (stateManager == nullptr || stateManager->inEvent || _switching) return;
    _switching = true;
    if (_hooks.switchToEvent) {
        _hooks.switchToEvent(event);
    } else {
        _switching = false;
    }
}

void TimedEvents::ClaimEventRewards(const Data::Event& event) {
    Data::GameState* state = _context.state();
    StateManager* stateManager = _context.stateManager();
    const Data::DataManager* content = _context.content();
    if (state == nullptr || stateManager == nullptr || content == nullptr) return;
    // Once only: a second tap, or a popup left open from before the claim, pays nothing more.
    if (!state->eventState || state->eventState->EventId != event.Id || IsEnded(*state, event.Id)) return;
    if (UI::IPopupPresentable* popups = _context.popups ? _context.popups() : nullptr) popups->DismissTop();
    const Data::EventState eventState = *state->eventState;
    const int index = content->EventReadableIndex(event.Id);
    Network::NetworkAPI* backend = _context.backend ? _context.backend() : nullptr;

    if (!state->endedEvents) state->endedEvents.emplace();
    state->endedEvents->push_back(event.Id);
    if (!state->endedEventStates) state->endedEventStates.emplace();
    Data::EndedEventState ended;
    ended.EndTime = Data::DateTime::Now();
    ended.EndStage = eventState.CurrentStepIndex(event, true);
    ended.EventId = event.Id;
    ended.EndGameSeason = static_cast<int>(state->currentSeason);
    ended.EventSoft = ClampInt(eventState.Soft);
    ended.EventSoftSpent = ClampInt(eventState.SoftSpent);
    state->endedEventStates->push_back(ended);

    for (size_t stage = 1; stage <= event.Steps.size(); ++stage) {
        const Data::EventStep& step = event.Steps[stage - 1];
        if (step.CurrencyGoal > eventState.CurrencyFromStart) break;
        for (const Data::Reward& reward : step.Rewards) {
            Data::Reward copy = reward.Copy();
            copy.showRewardPopup = false;
            if (_hooks.processReward) _hooks.processReward(copy, [] {}, true);
            if (reward.type == Data::ObjectType::Dollars || backend == nullptr) continue;
            try {
                RewardRecord record;
                record.Add(reward.type, reward.objectId, static_cast<int>(reward.minCount));
                (void)backend->LogEventStageReward(static_cast<int>(stage), record.cards, record.cardTypes,
                                                   record.gotEnergy, record.resizeValue, record.gotSoftBonus,
                                                   record.rewindsCount, record.getHard, record.getMartini, index,
                                                   state->GetResourcesState(true));
            } catch (const std::exception&) {
                // One lost record does not hold back the next reward.
            }
        }
    }

    const int place = RatingAdapter(event, eventState, *stateManager).GetPlacesData().second.Place;
    RewardRecord league;
    for (const Data::RatingLeague& candidate : event.RatingLeagues) {
        if (candidate.MinPlace > place || place > candidate.MaxPlace) continue;
        for (const Data::RatingReward& prize : candidate.Rewards) {
            Data::Reward reward;
            reward.type = prize.Type;
            reward.objectId = prize.ObjectId;
            const uint32_t amount = static_cast<uint32_t>(std::max(ClampInt(prize.Amount), 0));
            reward.minCount = amount;
            reward.maxCount = amount;
            reward.showRewardPopup = false;
            if (_hooks.processReward) _hooks.processReward(reward, [] {}, true);
            league.Add(prize.Type, prize.ObjectId, static_cast<int>(amount));
        }
        break;
    }
    if (backend != nullptr) {
        (void)backend->LogEventGetReward(league.cards, league.cardTypes, league.gotEnergy, league.resizeValue,
                                         league.gotSoftBonus, league.rewindsCount, league.getHard, league.getMartini,
                                         index, state->GetResourcesState(true));
    }

    state->eventState.reset();
    if (UI::SwitchToEventButton* button = _context.button ? _context.button() : nullptr) button->node().SetActive(false);
    if (_context.eventToStart) _context.eventToStart() = 0;
    Save(true);
}

void TimedEvents::OnEventStepReached() {
    Data::GameState* state = _context.state();
    const Data::DataManager* content = _context.content();
    StateManager* stateManager = _context.stateManager();
    if (state == nullptr || content == nullptr || stateManager == nullptr) return;
    Save(true);
    const Data::Event* event = content->CurrentEvent(*state);
    if (event == nullptr || !state->eventState) return;
    OpenEventPopup(*event, true);
    const int index = content->EventReadableIndex(event->Id);
    if (Network::NetworkAPI* backend = _context.backend ? _context.backend() : nullptr) {
        if (const Game::TrendAdapterList* adapters = _context.adapters ? _context.adapters() : nullptr) {
            for (const auto& adapter : *adapters) {
                try {
                    (void)backend->LogEventStageEnd(state->eventState->CurrentStepIndex(*event, true),
                                                    adapter->BaseObject.id,
                                                    static_cast<int64_t>(adapter->SeasonState.FollowersCount),
                                                    adapter->SeasonState.IsAutomated, FollowersEdge(*adapter), index,
                                                    state->GetResourcesState(true));
                } catch (const std::exception&) {
                    // A lost stage record does not stop the others.
                }
            }
        }
    }
    if (state->eventState->StoreState) {
        state->eventState->StoreState->AutomateOffer.reset();
        state->eventState->StoreState->GirlToBuyOffer = 0;
        state->eventState->StoreState->TrendOfferId = 0;
        if (_hooks.startSpecialOffers) _hooks.startSpecialOffers();
    }
    const int stepIndex = state->eventState->LastStepIndex - 1;
    if (stepIndex < 0 || stepIndex >= static_cast<int>(event->Steps.size())) return;
    const Data::EventStep& step = event->Steps[static_cast<size_t>(stepIndex)];
    if (step.Rewards.empty()) return;
    const Data::Reward reward = step.Rewards.front();
    std::weak_ptr<bool> alive = _alive;
    _scheduler.Invoke(2.0, [this, alive, reward] {
        if (alive.expired()) return;
        UI::IPopupPresentable* popups = _context.popups ? _context.popups() : nullptr;
        const Data::DataManager* data = _context.content();
        Data::GameState* current = _context.state();
        if (popups == nullptr || data == nullptr || current == nullptr) return;
        auto shown = std::make_shared<UI::BasePopupView*>(nullptr);
        UI::RewardPopupInitialisingData record(
            reward, reward.minCount,
            [this, shown] {
                if (auto* stack = _context.popups()) stack->DismissSpecific(*shown, false);
            },
            data->GetAllGirls(true, false), data->GetAllTrends(true, false), data->AllChatItems(), current, data,
            _context.stateManager());
        *shown = popups->PresentPopup(UI::PopupType::EventReward, record);
    });
}

}  // namespace Managers
