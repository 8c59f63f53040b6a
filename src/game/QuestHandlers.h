/** @file QuestHandlers.h The root controller's handlers of the two quest engines' events. */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/content/Event.h"
#include "model/content/Reward.h"
#include "platform/core/Event.h"

namespace Game {
struct GameContext;
}
namespace Managers {
class QuestsManager;
}

namespace Game {

/**
 * What the root controller does when its quest engines raise their events: stage analytics, the
 * "quest_complete" records, the end-season button, the quest sound, paying rewards through ProcessReward and
 * the refresh after a claim. It reads the controller's context at each event (the content store, state
 * service and backend client appear during start-up) and reaches the rest through the hooks. The engines and
 * the context must outlive it. Main thread only.
 */
class QuestHandlers {
public:
    struct Hooks {
        /// GameManager.ProcessReward: grant, show when `showPopup`, then run the continuation.
        std::function<void(const Data::Reward&, std::function<void()> completion, bool showPopup)> processReward;
        std::function<void()> updateTrends;                    // GameManager.UpdateTrends
        std::function<void(bool shown)> showEndSeasonButton;   // EndSeasonButton
        std::function<void(const std::string& name)> playSound;
        /// The event-analytics SDK: the named event with its parameters, then its buffer sent.
        std::function<void(const std::string& name, const nlohmann::ordered_json& parameters)> analytics;
        std::function<void(const Data::EventStep* step)> onEventStepReached;  // GameManager.OnEventStepReached
    };

    QuestHandlers(GameContext& context, Managers::QuestsManager& seasonQuests, Managers::QuestsManager& eventQuests,
                  Hooks hooks);

    /** Adds the handlers to both engines, in the controller's order (wiring rows 21 to 29); once. */
    void Bind();

    void ReportQuestStageStart(int questId);
    void ReportQuestStageFinish(int questId);
    void OnSeasonQuestFulfilled(int questId);
    void OnEventQuestFulfilled(int questId);
    void ProcessSeasonQuestReward(const Data::Reward& reward, std::function<void()> completion);
    void ProcessEventQuestReward(const Data::Reward& reward, std::function<void()> completion);
    void OnSeasonQuestRewardsClaimed(int questId);
    void OnEventQuestRewardsClaimed(int questId);

private:
    void ReportStage(const char* name, int questId, bool finished);
    void EndSeasonRule();

    GameContext& _context;
    Managers::QuestsManager& _seasonQuests;
    Managers::QuestsManager& _eventQuests;
    Hooks _hooks;
    std::vector<Engine::Subscription> _subscriptions;  // last: disconnected first
};

}  // namespace Game
