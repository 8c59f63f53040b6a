/** @file SeasonEnd.cpp The end of a season and the start of the next. */
#include "progression/SeasonEnd.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "backend/NetworkAPI.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "progression/EndSeasonView.h"
#include "progression/QuestModel.h"
#include "progression/TimedEvents.h"

namespace Managers {

// Closes the running season and moves the game state to the next one. StartNextSeason logs the
// trends and the analytics, then either reveals the season's chest or goes through the rate
// prompt, and both ways lead to AdvanceToNextSeason, which raises the season number. The
// `rewardClaimed` flag in the game state links separate calls: once a reward has been handed over,
// a later call skips the records and the reveal. The context's state, content, stateManager and
// seasons functions are called without a test, so they must be set; the other functions and the
// hooks are tested first.
SeasonEnd::SeasonEnd(Context context, Hooks hooks) : _context(std::move(context)), _hooks(std::move(hooks)) {}

void SeasonEnd::AdvanceToNextSeason() {
    Data::GameState* state = _context.state();
    const std::vector<Data::Season>* seasons = _context.seasons();
    if (state == nullptr || seasons == nullptr) return;
    ++state->currentSeason;
    // Season numbers start at 1 while the vector starts at 0, hence `number - 1` below. With 5
    // definitions, going from 3 to 4 starts index 3; going from 4 to 5 fails `5 < 5` and enters
    // the no-season state.
    const uint32_t number = state->currentSeason;
    // The last definition is never played: it is the one the state after the last season binds.
    if (number < seasons->size()) {
        if (_hooks.startSeason) _hooks.startSeason((*seasons)[number - 1], false);
    } else if (_hooks.startNoSeason) {
        _hooks.startNoSeason();
    }
}

// Dereferences state and content unchecked, so both must exist; StartNextSeason tests them before
// it calls this. It must also run before the advance, because it reports `currentSeason` as the
// season that is ending.
nlohmann::ordered_json SeasonEnd::FinishParameters() const {
    const Data::GameState& state = *_context.state();
    const Data::DataManager& content = *_context.content();
    StateManager* stateManager = _context.stateManager();
    const Data::SeasonState& season = state.seasonState;
    const auto title = [&](int questId) -> std::string {
        const Data::Quest* quest = content.Quest(questId);
        if (quest == nullptr) return "none";
        std::string text;
        try {
            // Building a title may throw; the catch turns that into "none", so one bad quest
            // doesn't lose the whole event.
            text = QuestModel::GetTitle(*quest, stateManager, content, _context.adapters ? _context.adapters() : nullptr);
        } catch (const std::exception&) {
            return "none";
        }
        // Makes the title a single lower-case token: "Get 5 Fans" becomes "get_5_fans".
        std::replace(text.begin(), text.end(), ' ', '_');
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    nlohmann::ordered_json parameters;
    parameters["level_number"] = state.currentSeason;
    parameters["level_count"] = state.currentSeason;
    const Data::Season* definition = content.Season();
    parameters["level_name"] = definition != nullptr ? definition->name : std::string();
    parameters["level_random"] = 0;
    parameters["game_mode"] = "common";
    parameters["ab_group"] = _context.playerGroup ? _context.playerGroup() : std::string();
    // Three slots are always written, so the event keeps the same keys however many quests are
    // active. With two quests, `task_id_3` is 0 and `task_name_3` is "none".
    for (size_t i = 0; i < 3; ++i) {
        const bool has = i < season.actualQuests.size();
        parameters["task_id_" + std::to_string(i + 1)] = has ? season.actualQuests[i] : 0;
    }
    // A second loop rather than one shared with the ids: ordered_json keeps insertion order, so
    // the three ids come before the three names.
    for (size_t i = 0; i < 3; ++i) {
        const bool has = i < season.actualQuests.size();
        parameters["task_name_" + std::to_string(i + 1)] = has ? title(season.actualQuests[i]) : std::string("none");
    }
    parameters["completed_task_name"] = title(season.lastCompletedQuestId);
    parameters["completed_task_id"] = season.lastCompletedQuestId;
    // Dividing the tick difference by the ticks in a second gives the season's length in seconds.
    parameters["time"] =
        (Data::DateTime::Now() - season.seasonStartDate).count() / Data::DateTime::kTicksPerSecond;
    return parameters;
}

void SeasonEnd::StartNextSeason() {
    Data::GameState* state = _context.state();
    Data::DataManager* content = _context.content();
    StateManager* stateManager = _context.stateManager();
    if (state == nullptr || content == nullptr || stateManager == nullptr) return;
    UI::EndSeasonView* view = _context.view ? _context.view() : nullptr;

    // 1. Paid out already (a restart mid-reveal): straight on.
    if (state->seasonState.rewardClaimed) {
        // Hides the view here because the reveal's finish callback, which otherwise does it, won't
        // run on this path.
        if (view != nullptr) view->node().SetActive(false);
        AdvanceToNextSeason();
        return;
    }
    // 2. One record per trend block.
    if (Network::NetworkAPI* backend = _context.backend ? _context.backend() : nullptr) {
        // Needs both a backend and the adapter list; without either, the records are skipped and
        // the season still ends. The season number logged is the old one, as the advance comes
        // later.
        if (const Game::TrendAdapterList* adapters = _context.adapters ? _context.adapters() : nullptr) {
            for (const auto& adapter : *adapters) {
                (void)backend->LogSeasonEnd(static_cast<int64_t>(state->currentSeason), adapter->BaseObject.id,
                                            static_cast<int64_t>(adapter->SeasonState.FollowersCount),
                                            adapter->SeasonState.IsAutomated, TimedEvents::FollowersEdge(*adapter),
                                            state->GetResourcesState(false));
            }
        }
    }
    // 3. Analytics never stops the season's end.
    try {
        // The parameters are built inside the try as well, and only when a hook is there to
        // receive them.
        if (_hooks.analytics) _hooks.analytics("level_finish", FinishParameters());
    } catch (const std::exception&) {
    }
    // 4. A season without a safe offers the rate prompt instead.
    const Data::Season* season = content->Season();
    const Data::Chest* chest = season != nullptr ? content->Chest(season->EndSeasonChest) : nullptr;
    // A missing view takes this path too, since the reveal can't be shown without it.
    if (chest == nullptr || view == nullptr) {
        auto advance = [this] { AdvanceToNextSeason(); };
        if (_hooks.showRatePopup) {
            // The season advances only when the hook calls the continuation it is given; without a
            // hook it advances at once.
            _hooks.showRatePopup(advance);
        } else {
            advance();
        }
        return;
    }
    // 5. The safe's draw and reveal.
    try {
        Network::GachaMeta meta;
        meta.id = chest->Id;
        // One key is made per opening and copied into the reward callback, so every reward
        // reported from this reveal carries the same key.
        meta.key = Engine::Guid::New();
        meta.price = 0;
        meta.isFree = true;
        view->node().SetActive(true);
        // Both callbacks hold `this`, so this object must outlive the reveal.
        view->EndSeason(
            *season, *content, *stateManager,
            [this] {
                // Asks for the view again, as the earlier pointer may no longer be valid when the
                // reveal finishes.
                if (UI::EndSeasonView* shown = _context.view()) shown->node().SetActive(false);
                AdvanceToNextSeason();
            },
            [this, meta](const Data::ChestReward& reward, uint64_t count) {
                // The flag is set before the reward is processed, so a call to StartNextSeason
                // from then on goes straight to the advance and doesn't draw again.
                if (Data::GameState* current = _context.state()) current->seasonState.rewardClaimed = true;
                if (_hooks.processChestReward) _hooks.processChestReward(reward, count, meta);
            });
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Error in ending season ") + error.what());
    }
}

}  // namespace Managers
