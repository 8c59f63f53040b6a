/** @file DataManager.h The read-only content store: every content list after loading, and the look-ups by id.
 */
#pragma once

#include <optional>
#include <vector>

#include "model/Generation.h"
#include "model/conditions/Condition.h"
#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chat.h"
#include "model/content/ChatSettings.h"
#include "model/content/Chest.h"
#include "model/content/ContentFiles.h"
#include "model/content/Enums.h"
#include "model/content/Event.h"
#include "model/content/Offers.h"
#include "model/content/Quest.h"
#include "model/content/Season.h"
#include "model/content/SoundData.h"
#include "model/content/StoreSettings.h"
#include "model/content/Tutorial.h"

namespace Data {

struct GameState;

/**
 * The content store. It owns the lists it is built from and changes nothing afterwards except the index of
 * the current season. Look-ups return the first match in list order, or none (nullptr); event content is
 * searched after the main content, events in file order. The combined lists of main and event content are
 * built once at construction: content never changes, so they equal the lists a fresh build would give.
 * Movable (element addresses survive a move), not copyable.
 */
class DataManager {
public:
    DataManager(std::vector<Data::Season> seasons, std::vector<BaseTrend> allTrends,
                std::vector<BaseGirl> allGirls, std::vector<Data::Quest> allQuests,
                Data::StoreSettings storeSettings, std::vector<Data::Chest> allChests,
                std::vector<Data::Condition> allConditions, std::vector<SpecialOffer> allSpecialOffers,
                std::vector<ChatThread> allChatThreads, std::vector<Data::ChatItem> allChatItems,
                std::vector<Photo> allPhotos, Data::ChatSettings chatSettings,
                std::vector<Data::TutorialStep> tutorialSteps, std::optional<std::vector<SoundData>> sounds,
                std::optional<std::vector<Data::Event>> events,
                std::optional<std::vector<OrConditionList>> orConditions);

    /** The store of loaded content files. The sound list stays absent: nothing reads it from the store. */
    explicit DataManager(ContentFiles files);

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;
    DataManager(DataManager&&) noexcept = default;
    DataManager& operator=(DataManager&&) noexcept = default;

    // The stored lists, as given.
    const std::vector<Data::Quest>& AllQuests() const { return _allQuests; }
    const std::vector<BaseGirl>& AllGirls() const { return _allGirls; }
    const std::vector<BaseTrend>& AllTrends() const { return _allTrends; }
    const std::vector<Data::Chest>& AllChests() const { return _allChests; }
    const std::vector<Data::ChatItem>& AllChatItems() const { return _allChatItems; }
    const std::vector<Photo>& AllPhotos() const { return _allPhotos; }
    const std::vector<Data::TutorialStep>& AllTutorialSteps() const { return _tutorialSteps; }
    const Data::StoreSettings& StoreSettings() const { return _storeSettings; }
    const Data::ChatSettings& ChatSettings() const { return _chatSettings; }
    const std::vector<ChatThread>& AllChats() const { return _allChatThreads; }
    const std::vector<SpecialOffer>& AllSpecialOffers() const { return _allSpecialOffers; }
    const std::vector<Data::Event>& Events() const { return _events; }
    const std::vector<Data::Season>& Seasons() const { return _seasons; }
    /** Moves on when this store is replaced by newly loaded content (borrowers hold its records by address). */
    const Generation& generation() const { return _generation; }
    /** Absent: the start-up passes no sound list. */
    const std::optional<std::vector<SoundData>>& Sounds() const { return _sounds; }

    /** Every Condition, then every OrConditionList. */
    const std::vector<const IConditionable*>& AllConditions() const { return _conditionList; }

    /** Makes the season at `index` (from 0) the current one; no check. */
    void SetSeason(int index) { _seasonIndex = index; }
    int SeasonIndex() const { return _seasonIndex; }
    /** The current season's definition; none when the index is outside the season list. */
    const Data::Season* Season() const;
    /** The current season's settings of a trend; none without a current season or such a trend. */
    const TrendSeason* SeasonTrend(int trendId) const;

    /** The main girls for no event id or 0; else the girls of the first event with that id (empty without).
     */
    const std::vector<BaseGirl>& Girls(std::optional<int> eventId = std::nullopt) const;
    /** The main trends for no event id or 0; else the trends of the first event with that id (empty without).
     */
    const std::vector<BaseTrend>& Trends(std::optional<int> eventId = std::nullopt) const;

    /**
     * The main girls and, with includeEvent, every event's girls after them, event by event. With changeName
     * the event girls are copies named "<name> (<event name> event)" that keep their ids.
     */
    const std::vector<BaseGirl>& GetAllGirls(bool includeEvent, bool changeName) const;
    /** The same for trends; a renamed trend copy reads "<name>(<event name> event)", without a blank. */
    const std::vector<BaseTrend>& GetAllTrends(bool includeEvent, bool changeName) const;
    /** The main quests and, with includeEvent, every event's quests after them. */
    const std::vector<Data::Quest>& GetAllQuests(bool includeEvent) const;

    /** The first quest with that id among all quests, the events' included. */
    const Data::Quest* Quest(int questId) const;
    /** The main quests (content order) whose id is in any of the three lists. */
    std::vector<const Data::Quest*> Quests(const std::vector<int>& questIds,
                                           const std::vector<int>& questIds2,
                                           const std::vector<int>& questIds3) const;
    /** The first tutorial step of that quest and status. */
    const Data::TutorialStep* TutorialStep(int questId, QuestStatus questStatus) const;
    /** The first girl with that id: the main girls, then every event's (the stored records, not copies). */
    const BaseGirl* Girl(int girlId) const;
    /** The first trend with that id: the main trends, then every event's. */
    const BaseTrend* Trend(int trendId) const;
    const Data::Chest* Chest(int chestId) const;
    const Data::ChatItem* ChatItem(int chatItemId) const;
    /** The first entry of the base store settings' StoreOffers with that id. */
    const Data::StoreOffer* StoreOffer(int offerId) const;
    /** The first Condition with that id, else the first OrConditionList with it. */
    const IConditionable* Condition(int conditionId) const;
    const Data::Event* Event(int eventId) const;
    /** The definition of the state's running event; none without an event state or such an event. */
    const Data::Event* CurrentEvent(const GameState& state) const;
    /** 1 plus the position of the event in the event list; 0 when there is none. */
    int EventReadableIndex(int eventId) const;

private:
    void BuildCombinedLists();

    std::vector<Data::Season> _seasons;
    std::vector<BaseTrend> _allTrends;
    std::vector<BaseGirl> _allGirls;
    std::vector<Data::Quest> _allQuests;
    Data::StoreSettings _storeSettings;
    std::vector<Data::Chest> _allChests;
    std::vector<Data::Condition> _allConditions;
    std::vector<SpecialOffer> _allSpecialOffers;
    std::vector<ChatThread> _allChatThreads;
    std::vector<Data::ChatItem> _allChatItems;
    std::vector<Photo> _allPhotos;
    Data::ChatSettings _chatSettings;
    std::vector<Data::TutorialStep> _tutorialSteps;
    std::optional<std::vector<SoundData>> _sounds;
    std::vector<Data::Event> _events;
    std::vector<OrConditionList> _orConditions;
    int _seasonIndex = 0;
    Generation _generation;

    // Built once from the lists above.
    std::vector<BaseGirl> _girlsWithEvents;
    std::vector<BaseGirl> _girlsWithRenamedEvents;
    std::vector<BaseTrend> _trendsWithEvents;
    std::vector<BaseTrend> _trendsWithRenamedEvents;
    std::vector<Data::Quest> _questsWithEvents;
    std::vector<const IConditionable*> _conditionList;
};

}  // namespace Data
