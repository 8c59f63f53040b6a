/** @file QuestHandlers.cpp The controller's quest handlers. */
#include "game/QuestHandlers.h"

#include <exception>

#include <fmt/format.h>

#include "game/GameContext.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "progression/QuestRecords.h"
#include "progression/QuestsManager.h"

namespace Game {

// Answers the two quest engines' events with the controller's work. Bind connects the season and
// event engines to the methods below, and each of those reads the context afresh and checks the
// parts it needs, since some of them may not be there yet. A fulfilled quest is recorded, the
// end-season button is worked out again and a sound is played. A reward is passed to the
// processReward hook together with the engine's continuation, and a claim ends in the trends
// refresh.
QuestHandlers::QuestHandlers(GameContext& context, Managers::QuestsManager& seasonQuests,
                             Managers::QuestsManager& eventQuests, Hooks hooks)
    : _context(context), _seasonQuests(seasonQuests), _eventQuests(eventQuests), _hooks(std::move(hooks)) {}

void QuestHandlers::Bind() {
    // A filled list means the handlers are attached. A second set would answer each event twice,
    // so one reward event would be processed two times.
    if (!_subscriptions.empty()) return;
    auto& season = _seasonQuests;
    auto& event = _eventQuests;
    // Stage reports are wired to the season engine only; event quests send none.
    _subscriptions.push_back(season.onQuestStarted.Subscribe([this](int id) { ReportQuestStageStart(id); }));
    _subscriptions.push_back(season.onQuestFulfilled.Subscribe([this](int id) { ReportQuestStageFinish(id); }));
    _subscriptions.push_back(season.onQuestFulfilled.Subscribe([this](int id) { OnSeasonQuestFulfilled(id); }));
    _subscriptions.push_back(
        season.onQuestRewardsClaimed.Subscribe([this](int id) { OnSeasonQuestRewardsClaimed(id); }));
    _subscriptions.push_back(season.onProcessQuestReward.Subscribe(
        [this](const Data::Reward& reward, std::function<void()> next) { ProcessSeasonQuestReward(reward, std::move(next)); }));
    _subscriptions.push_back(event.onQuestRewardsClaimed.Subscribe([this](int id) { OnEventQuestRewardsClaimed(id); }));
    _subscriptions.push_back(event.onQuestFulfilled.Subscribe([this](int id) { OnEventQuestFulfilled(id); }));
    _subscriptions.push_back(event.onProcessQuestReward.Subscribe(
        [this](const Data::Reward& reward, std::function<void()> next) { ProcessEventQuestReward(reward, std::move(next)); }));
    _subscriptions.push_back(event.onProcessStepUpgrade.Subscribe([this](const Data::EventStep* step) {
        if (_hooks.onEventStepReached) _hooks.onEventStepReached(step);
    }));
}

void QuestHandlers::ReportStage(const char* name, int questId, bool finished) {
    // Analytics never stop the game.
    try {
        // StageParameters takes references to the state manager and the content, so both must
        // exist first. A report that comes too early is dropped, not queued.
        if (!_hooks.analytics || !_context.StateManager || !_context.DataManager || !_context.StateManager->IsBound())
            return;
        _hooks.analytics(name, Managers::StageParameters(*_context.StateManager, *_context.DataManager, questId,
                                                         finished, _context._playerGroup));
    } catch (const std::exception& error) {
        Engine::Log::Warning(fmt::format("{0}: {1}", name, error.what()));
    }
}

void QuestHandlers::ReportQuestStageStart(int questId) {
    ReportStage("stage_start", questId, false);
}

void QuestHandlers::ReportQuestStageFinish(int questId) {
    ReportStage("stage_finish", questId, true);
}

void QuestHandlers::EndSeasonRule() {
    const Data::Season* season = _context.DataManager ? _context.DataManager->Season() : nullptr;
    // The hook gets the result either way, so a false can hide the button again.
    if (_hooks.showEndSeasonButton && season && _context._state)
        _hooks.showEndSeasonButton(Managers::EndSeasonReached(*_context._state, *season));
}

void QuestHandlers::OnSeasonQuestFulfilled(int questId) {
    if (_context.NetworkAPI && _context.DataManager && _context._state)
        Managers::LogSeasonQuestFulfilled(*_context.NetworkAPI, *_context.DataManager, *_context._state, questId);
    EndSeasonRule();
    if (_hooks.playSound) _hooks.playSound("quest_complete");
}

void QuestHandlers::OnEventQuestFulfilled(int questId) {
    if (_context.NetworkAPI && _context.DataManager && _context._state)
        Managers::LogEventQuestFulfilled(*_context.NetworkAPI, *_context.DataManager, *_context._state, questId);
    // An event quest also has the season's rule checked again, against the same game state.
    EndSeasonRule();
    if (_hooks.playSound) _hooks.playSound("quest_complete");
}

void QuestHandlers::ProcessSeasonQuestReward(const Data::Reward& reward, std::function<void()> completion) {
    if (_hooks.processReward) {
        // The continuation is handed over with the reward, so the hook must run it for the engine
        // to go on.
        _hooks.processReward(reward, std::move(completion), true);
    } else if (completion) {
        // With no hook nothing is granted, but the continuation still runs so the claim does not
        // stall.
        completion();
    }
}

void QuestHandlers::ProcessEventQuestReward(const Data::Reward& reward, std::function<void()> completion) {
    // Only a booster follows its own flag: a booster with showRewardPopup false asks for no popup,
    // while dollars with the same false still ask for one.
    const bool showPopup = reward.type == Data::ObjectType::Booster ? reward.showRewardPopup : true;
    if (_hooks.processReward) {
        _hooks.processReward(reward, std::move(completion), showPopup);
    } else if (completion) {
        completion();
    }
}

void QuestHandlers::OnSeasonQuestRewardsClaimed(int questId) {
    // Written before the refresh, so updateTrends already sees this quest as the last completed
    // one.
    if (_context._state) _context._state->seasonState.lastCompletedQuestId = questId;
    if (_hooks.updateTrends) _hooks.updateTrends();
}

void QuestHandlers::OnEventQuestRewardsClaimed(int) {
    if (_hooks.updateTrends) _hooks.updateTrends();
}

}  // namespace Game
