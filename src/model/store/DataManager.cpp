/** @file DataManager.cpp Look-ups of the content store and its combined lists of main and event content. */
#include "model/store/DataManager.h"

#include <algorithm>
#include <utility>

#include "model/state/GameState.h"

namespace Data {

namespace {

// Serves content records as pointers and references into vectors the store owns, found by linear
// scans where the first match wins. Construction moves the loaded lists into members and then
// derives the combined lists, so the getters for these only pick a ready-made vector. Look-ups of
// girls, trends and quests by id try the main list before the lists inside the events, and return
// those records rather than the copies in the combined lists. Season look-ups depend on the index
// set through SetSeason.
template <class T, class Id>
const T* FindFirst(const std::vector<T>& items, Id T::*idField, int id) {
    for (const T& item : items) {
        if (item.*idField == id) return &item;
    }
    return nullptr;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Takes the lists by value and moves them into place, so a caller that passes temporaries pays for
// no deep copy. An absent event or OrConditionList list becomes an empty vector, which lets the
// loops below run without a presence check; the sound list keeps the difference between absent and
// empty.
DataManager::DataManager(std::vector<Data::Season> seasons, std::vector<BaseTrend> allTrends,
                         std::vector<BaseGirl> allGirls, std::vector<Data::Quest> allQuests,
                         Data::StoreSettings storeSettings, std::vector<Data::Chest> allChests,
                         std::vector<Data::Condition> allConditions,
                         std::vector<SpecialOffer> allSpecialOffers, std::vector<ChatThread> allChatThreads,
                         std::vector<Data::ChatItem> allChatItems, std::vector<Photo> allPhotos,
                         Data::ChatSettings chatSettings, std::vector<Data::TutorialStep> tutorialSteps,
                         std::optional<std::vector<SoundData>> sounds,
                         std::optional<std::vector<Data::Event>> events,
                         std::optional<std::vector<OrConditionList>> orConditions)
    : _seasons(std::move(seasons)),
      _allTrends(std::move(allTrends)),
      _allGirls(std::move(allGirls)),
      _allQuests(std::move(allQuests)),
      _storeSettings(std::move(storeSettings)),
      _allChests(std::move(allChests)),
      _allConditions(std::move(allConditions)),
      _allSpecialOffers(std::move(allSpecialOffers)),
      _allChatThreads(std::move(allChatThreads)),
      _allChatItems(std::move(allChatItems)),
      _allPhotos(std::move(allPhotos)),
      _chatSettings(std::move(chatSettings)),
      _tutorialSteps(std::move(tutorialSteps)),
      _sounds(std::move(sounds)),
      _events(events ? std::move(*events) : std::vector<Data::Event>{}),
      _orConditions(orConditions ? std::move(*orConditions) : std::vector<OrConditionList>{}) {
    // Runs in the body because it copies from the members and stores addresses of their elements,
    // so each of them must already hold its final contents.
    BuildCombinedLists();
}

// Delegates to the main constructor so that both ways of building the store also build the
// combined lists.
DataManager::DataManager(ContentFiles files)
    : DataManager(std::move(files.seasons), std::move(files.trends), std::move(files.girls),
                  std::move(files.quests), std::move(files.store), std::move(files.chests),
                  std::move(files.conditions), std::move(files.specialOffers), std::move(files.chatThreads),
                  std::move(files.chatItems), std::move(files.photos), std::move(files.chatSettings),
                  std::move(files.tutorial), std::nullopt, std::move(files.events),
                  std::move(files.orConditions)) {}

// Meant to run once per store: the girl, trend and quest lists are assigned afresh, but
// _conditionList is only appended to, so a second run would list each condition twice. With main
// girls 1 and 2 and one event girl 7, both girl lists end up as 1, 2, 7 and differ only in the
// name of 7.
void DataManager::BuildCombinedLists() {
    _girlsWithEvents = _allGirls;
    _girlsWithRenamedEvents = _allGirls;
    _trendsWithEvents = _allTrends;
    _trendsWithRenamedEvents = _allTrends;
    _questsWithEvents = _allQuests;
    for (const Data::Event& event : _events) {
        for (const BaseGirl& girl : event.Girls) {
            _girlsWithEvents.push_back(girl);
            BaseGirl copy = girl.Copy();
            // Set explicitly, so the renamed entry has the id of its source whatever Copy() puts
            // there, and an id picked from the renamed list still works with Girl().
            copy.id = girl.id;
            // A girl "Anna" of the event "Beach" becomes "Anna (Beach event)"; the event's own
            // record keeps the plain name.
            copy.name = girl.name + " (" + event.Name + " event)";
            _girlsWithRenamedEvents.push_back(std::move(copy));
        }
        for (const BaseTrend& trend : event.Trends) {
            _trendsWithEvents.push_back(trend);
            BaseTrend copy = trend.Copy();
            copy.id = trend.id;
            copy.Name = trend.Name + "(" + event.Name + " event)";
            _trendsWithRenamedEvents.push_back(std::move(copy));
        }
        // An event may have no quest list at all; it then adds nothing here.
        const std::vector<Data::Quest>& quests = ListOrEmpty(event.Quests);
        _questsWithEvents.insert(_questsWithEvents.end(), quests.begin(), quests.end());
    }
    // The entries point into _allConditions and _orConditions, so neither vector may grow, shrink
    // or be reordered after this. Moving the whole store is fine, since a moved vector hands over
    // its buffer and the elements stay where they are.
    _conditionList.reserve(_allConditions.size() + _orConditions.size());
    for (const Data::Condition& condition : _allConditions) _conditionList.push_back(&condition);
    for (const OrConditionList& list : _orConditions) _conditionList.push_back(&list);
}

const Data::Season* DataManager::Season() const {
    // SetSeason stores any index unchecked, so the range is tested on each read: with three
    // seasons, 0 to 2 give a season, while -1 and 3 give nullptr.
    if (_seasonIndex < 0 || static_cast<std::size_t>(_seasonIndex) >= _seasons.size()) return nullptr;
    return &_seasons[static_cast<std::size_t>(_seasonIndex)];
}

const TrendSeason* DataManager::SeasonTrend(int trendId) const {
    const Data::Season* season = Season();
    // The result belongs to the season current at this call; after SetSeason the same trend id can
    // give another record or none.
    return season != nullptr ? FindFirst(season->trends, &TrendSeason::trendId, trendId) : nullptr;
}

const std::vector<BaseGirl>& DataManager::Girls(std::optional<int> eventId) const {
    // Static because the method returns a reference, which must still be valid after the return
    // when the event is unknown.
    static const std::vector<BaseGirl> kNone;
    // Id 0 means the main content here, so an event whose own Id is 0 cannot be reached through
    // this method. An unknown id gives an empty list, not the main girls.
    if (!eventId || *eventId == 0) return _allGirls;
    const Data::Event* event = Event(*eventId);
    return event != nullptr ? event->Girls : kNone;
}

const std::vector<BaseTrend>& DataManager::Trends(std::optional<int> eventId) const {
    static const std::vector<BaseTrend> kNone;
    if (!eventId || *eventId == 0) return _allTrends;
    const Data::Event* event = Event(*eventId);
    return event != nullptr ? event->Trends : kNone;
}

const std::vector<BaseGirl>& DataManager::GetAllGirls(bool includeEvent, bool changeName) const {
    // Without event content there is nothing to rename, so changeName has no effect in this case.
    if (!includeEvent) return _allGirls;
    return changeName ? _girlsWithRenamedEvents : _girlsWithEvents;
}

const std::vector<BaseTrend>& DataManager::GetAllTrends(bool includeEvent, bool changeName) const {
    if (!includeEvent) return _allTrends;
    return changeName ? _trendsWithRenamedEvents : _trendsWithEvents;
}

const std::vector<Data::Quest>& DataManager::GetAllQuests(bool includeEvent) const {
    return includeEvent ? _questsWithEvents : _allQuests;
}

// A main quest hides an event quest with the same id, and an earlier event hides a later one. The
// pointer leads to the original record, not to its copy in _questsWithEvents.
const Data::Quest* DataManager::Quest(int questId) const {
    if (const Data::Quest* quest = FindFirst(_allQuests, &Data::Quest::id, questId)) return quest;
    for (const Data::Event& event : _events) {
        if (const Data::Quest* quest = FindFirst(ListOrEmpty(event.Quests), &Data::Quest::id, questId)) return quest;
    }
    return nullptr;
}

// Walks the content instead of the ids, which fixes the result's order and returns a quest once
// even if several lists name it. For content 1, 2, 5 and the lists {5, 2}, {2} and {9}, the result
// is 2, 5: the unknown 9 is dropped without notice. Event quests are not considered, unlike in
// Quest().
std::vector<const Data::Quest*> DataManager::Quests(const std::vector<int>& questIds,
                                                    const std::vector<int>& questIds2,
                                                    const std::vector<int>& questIds3) const {
    std::vector<const Data::Quest*> quests;
    for (const Data::Quest& quest : _allQuests) {
        if (Contains(questIds, quest.id) || Contains(questIds2, quest.id) || Contains(questIds3, quest.id)) {
            quests.push_back(&quest);
        }
    }
    return quests;
}

const Data::TutorialStep* DataManager::TutorialStep(int questId, QuestStatus questStatus) const {
    for (const Data::TutorialStep& step : _tutorialSteps) {
        // Both fields must match, so one quest can have a separate step for each status.
        if (step.QuestId == questId && step.QuestStatus == questStatus) return &step;
    }
    return nullptr;
}

// Searches in the same order as Quest(), so an event girl is found only if no main girl has her
// id.
const BaseGirl* DataManager::Girl(int girlId) const {
    if (const BaseGirl* girl = FindFirst(_allGirls, &BaseGirl::id, girlId)) return girl;
    for (const Data::Event& event : _events) {
        if (const BaseGirl* girl = FindFirst(event.Girls, &BaseGirl::id, girlId)) return girl;
    }
    return nullptr;
}

const BaseTrend* DataManager::Trend(int trendId) const {
    if (const BaseTrend* trend = FindFirst(_allTrends, &BaseTrend::id, trendId)) return trend;
    for (const Data::Event& event : _events) {
        if (const BaseTrend* trend = FindFirst(event.Trends, &BaseTrend::id, trendId)) return trend;
    }
    return nullptr;
}

const Data::Chest* DataManager::Chest(int chestId) const {
    return FindFirst(_allChests, &Data::Chest::Id, chestId);
}

const Data::ChatItem* DataManager::ChatItem(int chatItemId) const {
    return FindFirst(_allChatItems, &Data::ChatItem::Id, chatItemId);
}

const Data::StoreOffer* DataManager::StoreOffer(int offerId) const {
    return FindFirst(_storeSettings.StoreOffers, &Data::StoreOffer::Id, offerId);
}

// Conditions and OrConditionLists share one id space for callers: if both kinds use an id, the
// Condition is returned and the list cannot be reached by it.
const IConditionable* DataManager::Condition(int conditionId) const {
    for (const Data::Condition& condition : _allConditions) {
        if (condition.Id == conditionId) return &condition;
    }
    for (const OrConditionList& list : _orConditions) {
        if (list.Id == conditionId) return &list;
    }
    return nullptr;
}

const Data::Event* DataManager::Event(int eventId) const {
    return FindFirst(_events, &Data::Event::Id, eventId);
}

const Data::Event* DataManager::CurrentEvent(const GameState& state) const {
    // No running event and a saved EventId that the content does not have look the same to the
    // caller: both give nullptr.
    return state.eventState ? Event(state.eventState->EventId) : nullptr;
}

int DataManager::EventReadableIndex(int eventId) const {
    for (std::size_t i = 0; i < _events.size(); ++i) {
        // Counting from 1 keeps 0 free for "not found": the third event in the list gives 3.
        if (_events[i].Id == eventId) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace Data
