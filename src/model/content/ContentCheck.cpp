/** @file ContentCheck.cpp Cross-reference checks of loaded content. */
#include "model/content/ContentCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

namespace Data {

namespace {

// Ids the game gives a meaning of their own.
constexpr int kTutorialGirlId = 729481471;
constexpr int kFirstSeasonGateStep = 200;  // in season 1 no trend starts before action 6 of this step is done
// Counted from 0, so the step needs at least seven actions for this one to exist.
constexpr int kFirstSeasonGateAction = 6;

// Appends one path segment. Calls are nested to go deeper: Key(Key("girls.json:", 3), "id") gives
// "girls.json:/3/id", which leads straight to the value in the file.
std::string Key(std::string_view pointer, std::string_view key) {
    std::string out(pointer);
    out += '/';
    out += key;
    return out;
}

// The segment for a list element; indexes count from 0, so the first girl is "girls.json:/0".
std::string Key(std::string_view pointer, std::size_t index) {
    return Key(pointer, std::to_string(index));
}

/** The ids of one list, and whether an id was seen twice. */
class IdSet {
public:
    bool Contains(int id) const { return _ids.count(id) > 0; }
    // Returns false when the id was already there; the set itself is then unchanged. Unique builds
    // its duplicate test on this.
    bool Insert(int id) { return _ids.insert(id).second; }

private:
    std::set<int> _ids;
};

/** What a season definition may refer to: the main game's content or one event's own. */
struct Scope {
    const IdSet* girls = nullptr;          // girls a trend of the season can be started with
    const IdSet* quests = nullptr;         // quests its lines may name
    const IdSet* specialOffers = nullptr;  // special offers it may start
    const IdSet* girlOffers = nullptr;     // season girl offers of the store in force
    // The season's own trends. Like the other pointers here it is borrowed from the content or the
    // checker and must stay valid while the season is checked.
    const std::vector<BaseTrend>* trendList = nullptr;
    const std::vector<BaseTrend>* fallbackTrendList =
        nullptr;  // main trends, found first by the content store
};

// Walks the content and collects one text per mistake instead of stopping at the first, so a
// single run shows them all. Ids are gathered before any reference is looked up, which lets a
// record refer to something in a later file or inside an event. The Check methods then compare
// references with these sets and test value ranges. Text keys are queued on the way and compared
// with the dictionaries at the end. Run hands its result list over by moving it, so one object
// serves one run.
class Checker {
public:
    // Keeps references, not copies: the content and the dictionaries must outlive the checker.
    Checker(const ContentFiles& content, const std::map<std::string, Dictionary>& dictionaries)
        : _c(content), _dictionaries(dictionaries) {}

    // The order of calls matters in three places: ids first, the booster store set before anything
    // with rewards, and texts last. The rest of the order decides how the problems are sorted in
    // the result.
    std::vector<std::string> Run() {
        // With the id sets still empty, each reference checked below would be reported as missing.
        CollectIds();
        // Set before CheckSeasons, because the rewards of season milestones already need it. It
        // stays in force for the girls, trends and quests of the main game until CheckEvents
        // replaces it.
        _boosterStore = &_c.store;  // season content saves its boosters for the main store
        CheckSeasons();
        CheckGirls(_c.girls, "girls.json:");
        CheckTrends(_c.trends, "trends.json:");
        CheckQuests(_c.quests, "quests.json:");
        CheckStore(_c.store, "store.json:", true);
        CheckChests();
        CheckConditions();
        CheckSpecialOffers(_c.specialOffers, "specialOffers.json:");
        CheckChats();
        CheckPhotos();
        CheckChatItems();
        CheckTutorial();
        CheckSounds();
        // Comes after the main content, since it points the booster store at each event's store in
        // turn and does not set it back. The two calls that follow look at no rewards.
        CheckEvents();
        CheckOrConditions();
        // Has to be last: the calls above fill the queue of text keys that it works through.
        CheckTexts();
        return std::move(_problems);
    }

private:
    // Joins place and message, for example "chests.json:/2/Id: chest id 5 is used twice".
    void Problem(const std::string& where, std::string_view what) {
        _problems.push_back(fmt::format("{}: {}", where, what));
    }

    // A text key used by a record; checked against every dictionary at the end.
    void Text(const std::string& where, const std::string& key) {
        // An empty key is taken as no text at all, so optional texts can be left out without a
        // report.
        if (!key.empty()) _texts.emplace_back(where, key);
    }

    // Enters the id and reports it if it was there before. The report names the later place, and
    // an id used three times gives two reports.
    void Unique(IdSet& set, int id, const std::string& where, std::string_view kind) {
        if (!set.Insert(id)) Problem(where, fmt::format("{} id {} is used twice", kind, id));
    }

    // For references that must name something. An id of 0 gets no exception here.
    void Exists(const IdSet& set, int id, const std::string& where, std::string_view kind) {
        if (!set.Contains(id)) Problem(where, fmt::format("{} {} does not exist", kind, id));
    }

    // For optional references, where 0 stands for none. Any other value has to exist.
    void ExistsUnlessZero(const IdSet& set, int id, const std::string& where, std::string_view kind) {
        if (id != 0) Exists(set, id, where, kind);
    }

    // Fills two kinds of sets. The wide ones hold the ids of the main game and of all events
    // together, so an id repeated between them is reported. The narrow ones hold just the main
    // game's or one event's ids and serve references that may not leave their own content.
    void CollectIds() {
        for (std::size_t i = 0; i < _c.girls.size(); ++i) {
            Unique(_allGirls, _c.girls[i].id, Key(Key("girls.json:", i), "id"), "girl");
            // Girls go into both sets: the wide one for general references, this one for season
            // trends of the main game, which need a girl from the main game.
            _mainGirls.Insert(_c.girls[i].id);
        }
        // Trends need no narrow set, because FindTrend searches the trend lists themselves.
        for (std::size_t i = 0; i < _c.trends.size(); ++i) {
            Unique(_allTrends, _c.trends[i].id, Key(Key("trends.json:", i), "id"), "trend");
        }
        for (std::size_t i = 0; i < _c.quests.size(); ++i) {
            Unique(_allQuests, _c.quests[i].id, Key(Key("quests.json:", i), "id"), "quest");
            _mainQuests.Insert(_c.quests[i].id);
        }
        for (std::size_t i = 0; i < _c.chests.size(); ++i) {
            Unique(_chests, _c.chests[i].Id, Key(Key("chests.json:", i), "Id"), "chest");
        }
        for (std::size_t i = 0; i < _c.conditions.size(); ++i) {
            Unique(_conditions, _c.conditions[i].Id, Key(Key("conditions.json:", i), "Id"), "condition");
        }
        for (std::size_t i = 0; i < _c.orConditions.size(); ++i) {
            // Goes into the same set as the plain conditions. A reference may therefore name
            // either kind, and an or-list may not reuse the id of a plain condition.
            Unique(_conditions, _c.orConditions[i].Id, Key(Key("orConditions.json:", i), "Id"), "condition");
        }
        for (std::size_t i = 0; i < _c.specialOffers.size(); ++i) {
            // The narrow set answers whether a season may start the offer; the call after it
            // covers uniqueness among offers of all kinds.
            _mainSpecialOffers.Insert(_c.specialOffers[i].Id);
            CollectOffer(_c.specialOffers[i].Id, Key(Key("specialOffers.json:", i), "Id"));
        }
        for (std::size_t i = 0; i < _c.chatItems.size(); ++i) {
            Unique(_chatItems, _c.chatItems[i].Id, Key(Key("chatItems.json:", i), "Id"), "chat item");
        }
        for (std::size_t i = 0; i < _c.photos.size(); ++i) {
            Unique(_photos, _c.photos[i].Id, Key(Key("photos.json:", i), "Id"), "photo");
        }
        for (std::size_t i = 0; i < _c.events.size(); ++i) {
            Unique(_events, _c.events[i].Id, Key(Key("events.json:", i), "Id"), "event");
        }
        CollectStoreOffers(_c.store, "store.json:", _mainGirlOffers);
        // One set per event, at the event's own position in the events list. All four lists get
        // their full size before the loop, so the index is valid and the elements do not move when
        // CheckEvents later takes their addresses.
        _eventGirls.resize(_c.events.size());
        _eventQuests.resize(_c.events.size());
        _eventSpecialOffers.resize(_c.events.size());
        _eventGirlOffers.resize(_c.events.size());
        for (std::size_t e = 0; e < _c.events.size(); ++e) {
            const Event& event = _c.events[e];
            const std::string base = Key("events.json:", e);
            for (std::size_t i = 0; i < event.Girls.size(); ++i) {
                // Uses the same wide set as the main girls, so an event girl with the id of a main
                // girl is reported here, at the event's entry.
                Unique(_allGirls, event.Girls[i].id, Key(Key(Key(base, "Girls"), i), "id"), "girl");
                _eventGirls[e].Insert(event.Girls[i].id);
            }
            for (std::size_t i = 0; i < event.Trends.size(); ++i) {
                Unique(_allTrends, event.Trends[i].id, Key(Key(Key(base, "Trends"), i), "id"), "trend");
            }
            // The quest list of an event is optional; an absent one is read as empty and the loop
            // does nothing.
            const std::vector<Quest>& quests = ListOrEmpty(event.Quests);
            for (std::size_t i = 0; i < quests.size(); ++i) {
                Unique(_allQuests, quests[i].id, Key(Key(Key(base, "Quests"), i), "id"), "quest");
                _eventQuests[e].Insert(quests[i].id);
            }
            for (std::size_t i = 0; i < event.SpecialOffers.size(); ++i) {
                _eventSpecialOffers[e].Insert(event.SpecialOffers[i].Id);
                CollectOffer(event.SpecialOffers[i].Id, Key(Key(Key(base, "SpecialOffers"), i), "Id"));
            }
            // Event stores add their offers to the shared offer ids as well, while their season
            // girl offers stay in a set of this event alone.
            CollectStoreOffers(event.Store, Key(base, "Store"), _eventGirlOffers[e]);
        }
    }

    // Bought offers of every kind share one list of ids in the player state, so offer ids must not repeat.
    void CollectOffer(int id, const std::string& where) { Unique(_offers, id, where, "offer"); }

    // Registers the offers of one store, the main one or an event's. The base path tells the two
    // apart in reports, and girlOffers receives the ids that a season using this store may list.
    void CollectStoreOffers(const StoreSettings& store, const std::string& base, IdSet& girlOffers) {
        // A generic lambda, since the lists hold different types that have just the member Id in
        // common. The key must be the list's name in the JSON, because it becomes part of the
        // reported path.
        const auto each = [&](const auto& list, std::string_view key) {
            for (std::size_t i = 0; i < list.size(); ++i)
                CollectOffer(list[i].Id, Key(Key(Key(base, key), i), "Id"));
        };
        each(store.StoreOffers, "StoreOffers");
        each(store.SeasonGirlOffers, "SeasonGirlOffers");
        each(store.AdvOffers, "AdvOffers");
        each(store.ChainOffers, "ChainOffers");
        each(store.OffersForNewGirls, "OffersForNewGirls");
        each(store.SaleOffers, "SaleOffers");
        each(store.TrendOffers, "TrendOffers");
        each(store.MultiplyIncomeOffers, "MultiplyIncomeOffers");
        // A second entry for the season girl offers, already registered above: seasons refer to
        // them by id, and just this kind is allowed there.
        for (const Data::SeasonGirlOffer& offer : store.SeasonGirlOffers) girlOffers.Insert(offer.Id);
    }

    // ---------------------------------------------------------------- rewards

    void CheckObject(ObjectType type, int objectId, const std::string& where, bool anyExisting = false) {
        // Decides by kind whether the object id means anything. Girls, trends, chests and chat
        // items are looked up in the wide sets, so a reward may name an event's girl; for the
        // other kinds the id is ignored.
        switch (type) {
            case ObjectType::Girl:
                // When the girl is picked at the draw from those the player has, the id is not
                // used and may hold any value.
                if (!anyExisting) Exists(_allGirls, objectId, where, "girl");
                break;
            case ObjectType::Trend:
                if (!anyExisting) Exists(_allTrends, objectId, where, "trend");
                break;
            case ObjectType::Chest:
                Exists(_chests, objectId, where, "chest");
                break;
            case ObjectType::ChatItem:
                Exists(_chatItems, objectId, where, "chat item");
                break;
            default:
                break;
        }
    }

    // Covers the rewards of levels, quests, follower milestones and event milestones. Chest
    // rewards and offer rewards are other types with checks of their own.
    void CheckReward(const Reward& reward, const std::string& where) {
        CheckObject(reward.type, reward.objectId, Key(where, "objectId"));
        // Equal bounds are fine and give a fixed amount: 5 to 5 passes, 6 to 5 is reported.
        if (reward.minCount > reward.maxCount) {
            Problem(Key(where, "minCount"),
                    fmt::format("minCount {} is above maxCount {}", reward.minCount, reward.maxCount));
        }
        // Concerns this reward type alone; CheckChestReward lets Energy pass.
        if (reward.type == ObjectType::Energy) Problem(Key(where, "type"), "an Energy reward grants nothing");
        // Tested before the search in the store, and the search hangs on the else branch, so a
        // booster with a missing value or time gives one report and not two.
        if (reward.type == ObjectType::Booster && (reward.value <= 0 || reward.time <= 0)) {
            Problem(where, "a Booster reward needs a value and a time above 0");
        } else if (reward.type == ObjectType::Booster && !BoosterCanBeUsed(reward)) {
            Problem(where, fmt::format("a saved x{} booster of {} s matches no booster of its store, so it "
                                       "can never be used",
                                       reward.value, reward.time));
        }
        if (reward.type == ObjectType::SkipTime && reward.time <= 0) {
            Problem(Key(where, "time"), "a SkipTime reward needs a time above 0");
        }
    }

    // A saved booster is only ever spent on a booster of its mode's store with the same multiplier and
    // duration, or on the free x2 booster of four hours.
    bool BoosterCanBeUsed(const Reward& reward) const {
        // The free booster is in no store list, so it is accepted before the search. Times are in
        // seconds: 4 * 60 * 60 = 14400.
        if (reward.value == 2 && reward.time == 14400) return true;
        // With no store in force there is nothing to compare with, and the booster counts as
        // usable.
        if (_boosterStore == nullptr) return true;
        const auto& offers = _boosterStore->MultiplyIncomeOffers;
        return std::any_of(offers.begin(), offers.end(), [&](const MultiplyIncomeOffer& offer) {
            // Both values must match within one offer. With x2 for 3600 s and x3 for 7200 s in the
            // store, a saved x2 for 7200 s matches neither.
            return offer.Multiplier == reward.value && offer.Duration == reward.time;
        });
    }

    // Adds the position to the path, so a mistake in the second reward of a list is reported under
    // ".../1".
    void CheckRewards(const std::vector<Reward>& rewards, const std::string& where) {
        for (std::size_t i = 0; i < rewards.size(); ++i) CheckReward(rewards[i], Key(where, i));
    }

    void CheckOfferRewards(const std::vector<OfferReward>& rewards, const std::string& where) {
        for (std::size_t i = 0; i < rewards.size(); ++i) CheckOfferReward(rewards[i], Key(where, i));
    }

    void CheckOfferReward(const OfferReward& reward, const std::string& where) {
        CheckObject(reward.Type, reward.ObjectId, Key(where, "ObjectId"));
        // An offer item has one amount instead of a range, and 0 is reported as well as negative
        // values.
        if (reward.Amount <= 0) Problem(Key(where, "Amount"), "an offer item needs an amount above 0");
    }

    void CheckConditionIds(const std::vector<int>& ids, const std::string& where) {
        // Uses the strict look-up: a list without conditions is simply empty, so an entry of 0 is
        // reported like any other unknown id.
        for (std::size_t i = 0; i < ids.size(); ++i) Exists(_conditions, ids[i], Key(where, i), "condition");
    }

    // Tests just that the id is filled in. Its spelling is not compared with anything here.
    void CheckProduct(const std::string& productId, const std::string& where) {
        if (productId.empty()) Problem(where, "a real-money offer needs a product id");
    }

    // ---------------------------------------------------------------- seasons

    void CheckSeasons() {
        if (_c.seasons.empty()) Problem("seasons.json", "no season is defined");
        // Season ids are compared among the entries of this file. The season inside an event is
        // not part of this set.
        IdSet ids;
        // The main game's scope has no fallback, as its trends are already the main ones. The
        // values are matched to the members of Scope by position, here and in CheckEvents, so
        // reordering those members means changing both places.
        Scope scope{&_mainGirls, &_mainQuests, &_mainSpecialOffers, &_mainGirlOffers, &_c.trends, nullptr};
        for (std::size_t i = 0; i < _c.seasons.size(); ++i) {
            const std::string where = Key("seasons.json:", i);
            Unique(ids, _c.seasons[i].id, Key(where, "id"), "season");
            // The last definition is only the state after the last season: it need not be playable.
            CheckSeason(_c.seasons[i], where, scope, i + 1 < _c.seasons.size());
        }
    }

    // Serves the main seasons and the season inside each event. Start girls, start trends and
    // chests may come from anywhere in the content, while quests, offers and trends must belong to
    // the scope passed in.
    void CheckSeason(const Season& season, const std::string& where, const Scope& scope, bool playable) {
        Text(Key(where, "name"), season.name);
        Text(Key(where, "CompanyName"), season.CompanyName);
        for (std::size_t i = 0; i < season.StartGirlsIds.size(); ++i) {
            Exists(_allGirls, season.StartGirlsIds[i], Key(Key(where, "StartGirlsIds"), i), "girl");
        }
        for (std::size_t i = 0; i < season.StartTrensIds.size(); ++i) {
            Exists(_allTrends, season.StartTrensIds[i], Key(Key(where, "StartTrensIds"), i), "trend");
        }
        // The chest ids of a season are optional: 0 means that the season has no such chest, and
        // other values must exist.
        ExistsUnlessZero(_chests, season.GoldChestId, Key(where, "GoldChestId"), "chest");
        ExistsUnlessZero(_chests, season.SilverChestId, Key(where, "SilverChestId"), "chest");
        ExistsUnlessZero(_chests, season.FreeChestId, Key(where, "FreeChestId"), "chest");
        ExistsUnlessZero(_chests, season.DefaultFollowersLevelChest, Key(where, "DefaultFollowersLevelChest"),
                         "chest");
        ExistsUnlessZero(_chests, season.EndSeasonChest, Key(where, "EndSeasonChest"), "chest");
        // Pairs each quest line with its JSON key, so one loop checks all three and still reports
        // the right path. The second and third line are optional and are read as empty when
        // absent.
        const std::pair<const std::vector<int>*, std::string_view> lines[] = {
            {&season.quests, "quests"},
            {&ListOrEmpty(season.quests2), "quests2"},
            {&ListOrEmpty(season.quests3), "quests3"}};
        for (const auto& [line, key] : lines) {
            for (std::size_t i = 0; i < line->size(); ++i) {
                // Looks in the scope's quests, not in all of them: a main season that lists an
                // event's quest is reported even though the quest exists. The message says so,
                // which is why Exists is not used.
                if (!scope.quests->Contains((*line)[i])) {
                    Problem(Key(Key(where, key), i),
                            fmt::format("quest {} is not a quest of this season's content", (*line)[i]));
                }
            }
        }
        const std::vector<int>& specialOffers = ListOrEmpty(season.specialOffers);
        for (std::size_t i = 0; i < specialOffers.size(); ++i) {
            // Taken from the scope too, so an event's season can start just the special offers of
            // that event.
            Exists(*scope.specialOffers, specialOffers[i], Key(Key(where, "specialOffers"), i), "special offer");
        }
        const std::vector<int>& girlOffers = ListOrEmpty(season.girlOffers);
        for (std::size_t i = 0; i < girlOffers.size(); ++i) {
            Exists(*scope.girlOffers, girlOffers[i], Key(Key(where, "girlOffers"), i), "season girl offer");
        }
        // CheckSeasons passes false for its last definition alone. With three seasons, the first
        // two need trends and the third may have none.
        if (playable && season.trends.empty())
            Problem(Key(where, "trends"), "a playable season needs trends");
        // A fresh set for each season: a trend may return in a later season but may appear once
        // within one.
        IdSet trendIds;
        for (std::size_t i = 0; i < season.trends.size(); ++i) {
            CheckTrendSeason(season.trends[i], Key(Key(where, "trends"), i), scope, trendIds);
        }
    }

    const BaseTrend* FindTrend(const Scope& scope, int id) const {
        // The main trends come first to match the order of the content store, and for a main
        // season that list is null and skipped. An event's season can thus name a main trend as
        // well as one of its own.
        for (const std::vector<BaseTrend>* list : {scope.fallbackTrendList, scope.trendList}) {
            if (list == nullptr) continue;
            for (const BaseTrend& trend : *list) {
                if (trend.id == id) return &trend;
            }
        }
        // Null tells the caller that the trend is outside the season's content. The returned
        // pointer otherwise points into the content and must not be kept beyond it.
        return nullptr;
    }

    // Checks one trend entry of a season: that its trend and starting girl belong to the content,
    // that the trend has an economy for the chosen rarity, and that the follower milestones can be
    // reached. trendIds is shared by all entries of the season.
    void CheckTrendSeason(const TrendSeason& entry, const std::string& where, const Scope& scope,
                          IdSet& trendIds) {
        Unique(trendIds, entry.trendId, Key(where, "trendId"), "season trend");
        const BaseTrend* trend = FindTrend(scope, entry.trendId);
        if (trend == nullptr) {
            Problem(Key(where, "trendId"),
                    fmt::format("trend {} is not a trend of this season's content", entry.trendId));
        }
        // The trend's economy only sees the girls of its own content (the event's girls during an event).
        if (!scope.girls->Contains(entry.GirlIdToActivate)) {
            Problem(
                Key(where, "GirlIdToActivate"),
                fmt::format("girl {} is not a girl of this season's content, so the trend can never start",
                            entry.GirlIdToActivate));
        }
        ExistsUnlessZero(_chests, entry.GatchaIdForRift, Key(where, "GatchaIdForRift"), "chest");
        // Stays null when the trend is unknown or lacks the rarity. Both cases are reported once,
        // and the milestones below then skip the comparison with follower levels instead of adding
        // a report each.
        const RareTrendSettings* economy = nullptr;
        if (trend != nullptr) {
            for (const RareTrendSettings& settings : trend->RareTrendSettings) {
                if (settings.Rareness == entry.SeasonRareness) {
                    // The first entry of a rarity is used; CheckTrends reports any further one.
                    economy = &settings;
                    break;
                }
            }
            if (economy == nullptr) {
                Problem(Key(where, "SeasonRareness"),
                        fmt::format("trend {} has no RareTrendSettings for {}", entry.trendId,
                                    Json::EnumName(entry.SeasonRareness)));
            }
        }
        // The count of the milestone just before, used to test the order. It is not read for the
        // first milestone, which may start at any count.
        uint32_t previous = 0;
        for (std::size_t i = 0; i < entry.FollowerLevelups.size(); ++i) {
            const TrendSeasonFollowersLevelup& milestone = entry.FollowerLevelups[i];
            const std::string at = Key(Key(where, "FollowerLevelups"), i);
            // Equal counts are reported too: for 10, 25, 25 the third milestone is at fault.
            if (i > 0 && milestone.FollowersCount <= previous) {
                Problem(Key(at, "FollowersCount"), "milestones must rise in FollowersCount");
            }
            // Updated even after a report, so each milestone is compared with its direct
            // neighbour. In 10, 50, 20, 30 just the 20 is reported.
            previous = milestone.FollowersCount;
            // A purchase lands on a milestone only at a follower level of the same count.
            if (economy != nullptr && milestone.Enabled &&
                std::none_of(economy->Steps().begin(), economy->Steps().end(),
                             [&](const FollowerLevel& level) {
                                 // The counts must be equal, not merely within a step. With
                                 // follower levels at 0, 10 and 50, an enabled milestone at 25 is
                                 // reported; a disabled one is not tested.
                                 return level.FollowersCount == milestone.FollowersCount;
                             })) {
                Problem(
                    Key(at, "FollowersCount"),
                    fmt::format("no follower level has {} followers, so this milestone is never announced",
                                milestone.FollowersCount));
            }
            CheckRewards(milestone.PossibleRewards, Key(at, "PossibleRewards"));
            // An empty reward list is accepted as long as the milestone does not claim to replace
            // the usual reward.
            if (milestone.OverrideReward && milestone.PossibleRewards.empty()) {
                Problem(Key(at, "PossibleRewards"), "a milestone that overrides its reward needs rewards");
            }
        }
    }

    // ---------------------------------------------------------------- girls and trends

    void CheckLevels(const std::vector<Levelup>& levels, const std::string& where) {
        // An absent list reaches this point as an empty one and is reported in the same way.
        if (levels.empty()) Problem(where, "needs at least one level");
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string at = Key(where, i);
            // The stored index counts from 0 and must equal the position, because levels are
            // fetched by position: level 1 is element 0. An entry removed from the middle makes
            // all later ones show up here.
            if (levels[i].index != static_cast<int>(i)) {
                Problem(Key(at, "index"), fmt::format("index {} at position {}", levels[i].index, i));
            }
            CheckRewards(levels[i].possibleRewards, Key(at, "possibleRewards"));
        }
    }

    // Used for girls.json and for the girls of each event. In the second case the argument is a
    // deeper path such as "events.json:/0/Girls", and the entries are appended to it.
    void CheckGirls(const std::vector<BaseGirl>& girls, const std::string& file) {
        for (std::size_t i = 0; i < girls.size(); ++i) {
            const std::string where = Key(file, i);
            Text(Key(where, "name"), girls[i].name);
            Text(Key(where, "lockTitle"), girls[i].lockTitle);
            CheckLevels(girls[i].levelups, Key(where, "levelups"));
            // Absent means the default bundle; an empty name finds no bundle at all.
            if (girls[i].bundle && girls[i].bundle->empty())
                Problem(Key(where, "bundle"), "an empty bundle name finds no bundle (leave it out for \"base\")");
        }
    }

    // Works for the main file and for event trends alike, with the path prefix passed in by the
    // caller.
    void CheckTrends(const std::vector<BaseTrend>& trends, const std::string& file) {
        for (std::size_t i = 0; i < trends.size(); ++i) {
            const BaseTrend& trend = trends[i];
            const std::string where = Key(file, i);
            Text(Key(where, "Name"), trend.Name);
            Text(Key(where, "TrendLockedTitle"), trend.TrendLockedTitle);
            for (std::size_t g = 0; g < trend.GirlIds.size(); ++g) {
                // Looks in the wide set, so the id has to exist somewhere in the content; whether
                // the girl belongs to the same season is not tested here.
                Exists(_allGirls, trend.GirlIds[g], Key(Key(where, "GirlIds"), g), "girl");
            }
            // Levels() turns an absent list into an empty one, so a trend without levels is
            // reported and needs no test of its own.
            CheckLevels(trend.Levels(), Key(where, "levelups"));
            if (trend.RareTrendSettings.empty())
                Problem(Key(where, "RareTrendSettings"), "needs at least one rarity");
            // Starts anew for each trend, as a rarity may be listed once per trend.
            std::set<Rareness> seen;
            for (std::size_t r = 0; r < trend.RareTrendSettings.size(); ++r) {
                const RareTrendSettings& economy = trend.RareTrendSettings[r];
                const std::string at = Key(Key(where, "RareTrendSettings"), r);
                // insert reports false for a rarity already seen. The look-up in CheckTrendSeason
                // stops at the first match, so a second entry would have no effect.
                if (!seen.insert(economy.Rareness).second) {
                    Problem(Key(at, "Rareness"), fmt::format("{} is listed twice; only the first counts",
                                                             Json::EnumName(economy.Rareness)));
                }
                // A file that leaves the key out ends up here too, because a settings record read
                // from JSON starts with a cooldown of 0.
                if (economy.BaseCooldown == 0)
                    Problem(Key(at, "BaseCooldown"), "a cooldown of 0 pays every frame");
                if (economy.BaseFollowerCost <= 0)
                    Problem(Key(at, "BaseFollowerCost"), "followers must cost money");
                // Starts at the second step and looks back, so lists with no step or one step pass
                // without a comparison.
                for (std::size_t l = 1; l < economy.Steps().size(); ++l) {
                    // The steps are read as ascending, each beginning at its count, so two steps
                    // with the same count are reported as well: 0, 10, 10 fails at the third.
                    if (economy.Steps()[l].FollowersCount <=
                        economy.Steps()[l - 1].FollowersCount) {
                        Problem(Key(Key(Key(at, "FollowerLevels"), l), "FollowersCount"),
                                "follower levels must rise in FollowersCount");
                    }
                }
            }
        }
    }

    // ---------------------------------------------------------------- quests

    void CheckQuests(const std::vector<Quest>& quests, const std::string& file) {
        // Which fields matter depends on the quest type, so most of the work is in the switch;
        // condition and rewards are checked the same way for all types.
        for (std::size_t i = 0; i < quests.size(); ++i) {
            const Quest& quest = quests[i];
            const std::string where = Key(file, i);
            // A quest may do without a condition, which is written as 0.
            ExistsUnlessZero(_conditions, quest.conditionId, Key(where, "conditionId"), "condition");
            // There is no default label, so a compiler that warns about unhandled enumerators
            // points here when a quest type is added.
            switch (quest.type) {
                case QuestType::None:
                    Problem(Key(where, "type"), "a quest of type None can never be fulfilled");
                    break;
                case QuestType::StartTrend:
                case QuestType::FindTrend:
                case QuestType::AutomateTrend:
                    // These types are about one certain trend and need no amount, so the trend's
                    // existence is all that is tested.
                    Exists(_allTrends, quest.objectId, Key(where, "objectId"), "trend");
                    break;
                case QuestType::ReachFollewersForTrend:
                    // This type needs both a trend and an amount. It checks the trend and then
                    // falls through on purpose to the amount test shared with the types below.
                    Exists(_allTrends, quest.objectId, Key(where, "objectId"), "trend");
                    [[fallthrough]];
                case QuestType::ReachFollowersAtAll:
                case QuestType::EarnDollarsFromStart:
                case QuestType::EarnMoneyFromNow:
                case QuestType::SpendMoneyFromNow:
                case QuestType::GetFollowerBonuses:
                case QuestType::GetCards:
                case QuestType::CollectMoneyNTimes:
                    if (quest.amount <= 0)
                        Problem(Key(where, "amount"), "this quest needs an amount above 0");
                    break;
                // Needs two numbers, an amount and a count of objects. The first is tested here
                // and the second by falling through to the upgrade types.
                case QuestType::ReachFollewersForTrends:
                    if (quest.amount <= 0)
                        Problem(Key(where, "amount"), "this quest needs an amount above 0");
                    [[fallthrough]];
                case QuestType::UpgradeGirl:
                case QuestType::UpgradeTrend:
                    // Tests how many objects are asked for. The object id is not looked at for
                    // these types.
                    if (quest.objectsCount <= 0) {
                        Problem(Key(where, "objectsCount"), "this quest needs an objectsCount above 0");
                    }
                    break;
            }
            if (quest.possibleRewards.empty())
                Problem(Key(where, "possibleRewards"), "a quest needs a reward");
            // The number of rewards handed out must lie between 1 and the number on offer: 3 with
            // 2 possible rewards is reported. With an empty list no value can pass, so such a
            // quest gets this report besides the one above. The cast keeps the comparison signed,
            // so negative values compare correctly.
            if (quest.rewardsDrop < 1 || quest.rewardsDrop > static_cast<int>(quest.possibleRewards.size())) {
                Problem(Key(where, "rewardsDrop"),
                        fmt::format("rewardsDrop {} with {} possible rewards", quest.rewardsDrop,
                                    quest.possibleRewards.size()));
            }
            CheckRewards(quest.possibleRewards, Key(where, "possibleRewards"));
        }
    }

    // ---------------------------------------------------------------- store and offers

    void CheckStore(const StoreSettings& store, const std::string& base, bool isBase) {
        // Goes through the store list by list. Each kind of offer needs its product id, the
        // objects it names, its conditions and its texts checked, but the member names differ, so
        // each list has its own loop.
        for (std::size_t i = 0; i < store.HardOffers.size(); ++i) {
            CheckProduct(store.HardOffers[i].ProductId, Key(Key(Key(base, "HardOffers"), i), "ProductId"));
        }
        for (std::size_t i = 0; i < store.AvailableGirlsForGirlsOffer.size(); ++i) {
            Exists(_allGirls, store.AvailableGirlsForGirlsOffer[i],
                   Key(Key(base, "AvailableGirlsForGirlsOffer"), i), "girl");
        }
        for (std::size_t i = 0; i < store.StoreOffers.size(); ++i) {
            const std::string at = Key(Key(base, "StoreOffers"), i);
            CheckProduct(store.StoreOffers[i].ProductId, Key(at, "ProductId"));
            CheckOfferRewards(store.StoreOffers[i].AdditionalRewards, Key(at, "AdditionalRewards"));
        }
        CheckOfferRewards(store.NewGirlAdditionalRewards, Key(base, "NewGirlAdditionalRewards"));
        CheckOfferRewards(store.NewEpicGirlAdditionalRewards, Key(base, "NewEpicGirlAdditionalRewards"));
        // Event stores pass false and may leave these three ids empty.
        if (isBase) {  // the new-girl offers are always sold with the base settings' product ids
            CheckProduct(store.CommonGirlOfferId, Key(base, "CommonGirlOfferId"));
            CheckProduct(store.RareGirlOfferId, Key(base, "RareGirlOfferId"));
            CheckProduct(store.EpicGirlOfferId, Key(base, "EpicGirlOfferId"));
        }
        // A single optional condition, unlike the condition lists further down, where an entry of
        // 0 is reported.
        ExistsUnlessZero(_conditions, store.NewGirlOfferCondition, Key(base, "NewGirlOfferCondition"),
                         "condition");
        for (std::size_t i = 0; i < store.SeasonGirlOffers.size(); ++i) {
            const Data::SeasonGirlOffer& offer = store.SeasonGirlOffers[i];
            const std::string at = Key(Key(base, "SeasonGirlOffers"), i);
            CheckProduct(offer.ProductId, Key(at, "ProductId"));
            // The girl is what this offer sells, so an id of 0 is not accepted, while the unlock
            // condition after it may be 0.
            Exists(_allGirls, offer.GirlId, Key(at, "GirlId"), "girl");
            ExistsUnlessZero(_conditions, offer.UnlockCondition, Key(at, "UnlockCondition"), "condition");
            CheckOfferRewards(offer.AdditionalRewards, Key(at, "AdditionalRewards"));
            Text(Key(at, "Name"), offer.Name);
            Text(Key(at, "StartOfferMessage"), offer.StartOfferMessage);
            Text(Key(at, "Title"), offer.Title);
            Text(Key(at, "Subtitle"), offer.Subtitle);
            Text(Key(at, "UnderCardTitle"), offer.UnderCardTitle);
        }
        for (std::size_t i = 0; i < store.AdvOffers.size(); ++i) {
            // An advert offer has one reward and not a list, so the path ends in "Reward" without
            // an index.
            CheckOfferReward(store.AdvOffers[i].Reward, Key(Key(Key(base, "AdvOffers"), i), "Reward"));
        }
        for (std::size_t i = 0; i < store.ChainOffers.size(); ++i) {
            const ChainOffer& offer = store.ChainOffers[i];
            const std::string at = Key(Key(base, "ChainOffers"), i);
            CheckProduct(offer.ProductId, Key(at, "ProductId"));
            CheckOfferReward(offer.Reward, Key(at, "Reward"));
            Text(Key(at, "Title"), offer.Title);
            Text(Key(at, "Subtitle"), offer.Subtitle);
            Text(Key(at, "BadgeTitle"), offer.BadgeTitle);
            Text(Key(at, "BadgeSubtitle"), offer.BadgeSubtitle);
        }
        // The conditions belong to the chain as a whole and are stored beside the offers, not in
        // each of them.
        CheckConditionIds(store.ChainOffersConditions, Key(base, "ChainOffersConditions"));
        for (std::size_t i = 0; i < store.OffersForNewGirls.size(); ++i) {
            const OfferForNewGirl& offer = store.OffersForNewGirls[i];
            const std::string at = Key(Key(base, "OffersForNewGirls"), i);
            Exists(_allGirls, offer.GirlId, Key(at, "GirlId"), "girl");
            CheckConditionIds(offer.Conditions, Key(at, "Conditions"));
            CheckProduct(offer.ProductId, Key(at, "ProductId"));
            CheckOfferRewards(offer.Rewards, Key(at, "Rewards"));
            Text(Key(at, "Title"), offer.Title);
            Text(Key(at, "Subtitle"), offer.Subtitle);
            Text(Key(at, "UnderCardTitle"), offer.UnderCardTitle);
        }
        for (std::size_t i = 0; i < store.SaleOffers.size(); ++i) {
            const SaleOffer& offer = store.SaleOffers[i];
            const std::string at = Key(Key(base, "SaleOffers"), i);
            CheckConditionIds(offer.Conditions, Key(at, "Conditions"));
            if (offer.HardOffers.empty()) Problem(Key(at, "HardOffers"), "a sale needs packs");
            // A sale holds packs of its own, each bought with real money, so each needs a product
            // id just like the packs at the top of the store.
            for (std::size_t p = 0; p < offer.HardOffers.size(); ++p) {
                CheckProduct(offer.HardOffers[p].ProductId, Key(Key(Key(at, "HardOffers"), p), "ProductId"));
            }
        }
        for (std::size_t i = 0; i < store.TrendOffers.size(); ++i) {
            const TrendOffer& offer = store.TrendOffers[i];
            const std::string at = Key(Key(base, "TrendOffers"), i);
            // This offer names both a trend and a girl, and each must exist. That the two belong
            // together is not tested.
            Exists(_allTrends, offer.TrendId, Key(at, "TrendId"), "trend");
            Exists(_allGirls, offer.GirlId, Key(at, "GirlId"), "girl");
            CheckProduct(offer.ProductId, Key(at, "ProductId"));
            CheckOfferRewards(offer.Rewards, Key(at, "Rewards"));
            CheckConditionIds(offer.Conditions, Key(at, "Conditions"));
            Text(Key(at, "Title"), offer.Title);
            Text(Key(at, "Subtitle"), offer.Subtitle);
            Text(Key(at, "BadgeTitle"), offer.BadgeTitle);
        }
        for (std::size_t i = 0; i < store.MultiplyIncomeOffers.size(); ++i) {
            const MultiplyIncomeOffer& offer = store.MultiplyIncomeOffers[i];
            // A multiplier of 1 would leave the income as it is. The same list is what
            // BoosterCanBeUsed searches for saved boosters, so its values decide which booster
            // rewards are accepted.
            if (offer.Multiplier < 2 || offer.Duration <= 0) {
                Problem(Key(Key(base, "MultiplyIncomeOffers"), i),
                        "a booster needs a multiplier of 2 or more and a duration");
            }
        }
    }

    // Serves the main file and the special offers of each event. That the ids are unique was
    // already settled while they were collected.
    void CheckSpecialOffers(const std::vector<SpecialOffer>& offers, const std::string& file) {
        for (std::size_t i = 0; i < offers.size(); ++i) {
            const SpecialOffer& offer = offers[i];
            const std::string where = Key(file, i);
            // An offer with 0 here has no start condition.
            ExistsUnlessZero(_conditions, offer.StartConditionId, Key(where, "StartConditionId"),
                             "condition");
            CheckOfferRewards(offer.Rewards, Key(where, "Rewards"));
            CheckProduct(offer.ProductId, Key(where, "ProductId"));
            Text(Key(where, "Name"), offer.Name);
            Text(Key(where, "BadgeText"), offer.BadgeText);
        }
    }

    // ---------------------------------------------------------------- chests

    void CheckChests() {
        // Chests exist in the main content alone, and events refer to these same ones, so one pass
        // covers them all.
        for (std::size_t i = 0; i < _c.chests.size(); ++i) {
            const Chest& chest = _c.chests[i];
            const std::string where = Key("chests.json:", i);
            Text(Key(where, "Name"), chest.Name);
            if (chest.RewardGroups.empty())
                Problem(Key(where, "RewardGroups"), "a chest needs reward groups");
            for (std::size_t g = 0; g < chest.RewardGroups.size(); ++g) {
                const ChestRewardGroup& group = chest.RewardGroups[g];
                const std::string at = Key(Key(where, "RewardGroups"), g);
                ExistsUnlessZero(_conditions, group.ConditionId, Key(at, "ConditionId"), "condition");
                // A group that draws 0 rewards may be empty; one that draws 1 or more needs
                // something to draw from.
                if (group.MaxRewardsCount > 0 && group.ChestRewards.empty()) {
                    Problem(Key(at, "ChestRewards"), "a group that draws needs rewards");
                }
                for (std::size_t r = 0; r < group.ChestRewards.size(); ++r) {
                    CheckChestReward(group.ChestRewards[r], Key(Key(at, "ChestRewards"), r));
                }
            }
        }
    }

    // Tests one candidate of a group: its condition, the object it names, whether a chest can
    // grant its kind at all, its amounts and its weight.
    void CheckChestReward(const ChestReward& reward, const std::string& where) {
        ExistsUnlessZero(_conditions, reward.ConditionId, Key(where, "ConditionId"), "condition");
        // Passes AnyExisting on, so a girl or trend picked at the draw needs no valid id.
        CheckObject(reward.ObjectType, reward.ObjectId, Key(where, "ObjectId"), reward.AnyExisting);
        // The listed kinds are valid elsewhere but not inside a chest. A chest within a chest has
        // its id looked up above all the same, so a wrong id there gives two reports.
        switch (reward.ObjectType) {
            case ObjectType::Chest:
            case ObjectType::PhotoSlots:
            case ObjectType::Booster:
            case ObjectType::SkipTime:
                Problem(Key(where, "ObjectType"),
                        fmt::format("a chest grants nothing for {}", Json::EnumName(reward.ObjectType)));
                break;
            default:
                break;
        }
        // Equal amounts pass. From 10 to 10 is a fixed amount, from 11 to 10 is reported.
        if (reward.MinCount > reward.MaxCount) {
            Problem(Key(where, "MinCount"),
                    fmt::format("MinCount {} is above MaxCount {}", reward.MinCount, reward.MaxCount));
        }
        // A weight of 0 is accepted and not reported.
        if (reward.Weight < 0) Problem(Key(where, "Weight"), "a weight below 0 is never drawn");
    }

    // ---------------------------------------------------------------- conditions

    void CheckConditions() {
        // Checks the object id of each plain condition; or-lists have their own method. What the
        // id refers to depends on the condition's type, so the switch chooses the set to look in.
        for (std::size_t i = 0; i < _c.conditions.size(); ++i) {
            const Condition& condition = _c.conditions[i];
            const std::string at = Key(Key("conditions.json:", i), "ObjectId");
            switch (condition.Type) {
                case ConditionType::AlreadyHave:
                case ConditionType::DoesNotHave:
                    // The id alone does not tell its kind, so it is reported when all three sets
                    // lack it. The offers include those of the stores and of events, which is why
                    // all ids must have been collected before.
                    if (!_allTrends.Contains(condition.ObjectId) && !_allGirls.Contains(condition.ObjectId) &&
                        !_offers.Contains(condition.ObjectId)) {
                        Problem(at, fmt::format("{} is neither a trend, a girl nor an offer",
                                                condition.ObjectId));
                    }
                    break;
                case ConditionType::GeatherThan:
                case ConditionType::LowerThan:
                    // Comparisons with a level name a girl or a trend. For other compared values
                    // the object id is not looked at.
                    if (condition.CompareObjectType == CompareObjectType::GirlLevel) {
                        Exists(_allGirls, condition.ObjectId, at, "girl");
                    } else if (condition.CompareObjectType == CompareObjectType::TrendLevel) {
                        Exists(_allTrends, condition.ObjectId, at, "trend");
                    }
                    break;
                case ConditionType::TrendStarted:
                    Exists(_allTrends, condition.ObjectId, at, "trend");
                    break;
                case ConditionType::EventEndedSeasonsBefore:
                case ConditionType::EventEndedTimeBefore:
                    // Both types count from the end of a certain event, so that event must be
                    // defined.
                    Exists(_events, condition.ObjectId, at, "event");
                    break;
                default:
                    break;
            }
        }
    }

    // Checks that the members of each or-list exist and that no list leads back to itself, either
    // directly or through other lists.
    void CheckOrConditions() {
        std::map<int, const OrConditionList*> lists;
        // Maps each id to its list for the walk below. emplace keeps the first list when an id
        // repeats; the repetition itself was reported while collecting the ids.
        for (const OrConditionList& list : _c.orConditions) lists.emplace(list.Id, &list);
        for (std::size_t i = 0; i < _c.orConditions.size(); ++i) {
            const OrConditionList& list = _c.orConditions[i];
            const std::string where = Key("orConditions.json:", i);
            if (list.IncludedConditions.empty())
                Problem(Key(where, "IncludedConditions"), "an empty or-list never holds");
            CheckConditionIds(list.IncludedConditions, Key(where, "IncludedConditions"));
            // A list that reaches itself again is evaluated as not fulfilled; in content it is a mistake.
            std::vector<int> stack{list.Id};
            // Makes the walk end. If list 1 includes 2, and 2 and 3 include each other, the walk
            // from 1 meets 2 a second time and skips it. No report is made for 1, while 2 and 3
            // are each reported on their own turn.
            std::set<int> visited;
            bool cycle = false;
            while (!stack.empty() && !cycle) {
                const int id = stack.back();
                stack.pop_back();
                const auto found = lists.find(id);
                // An id without a list is a plain condition, which includes nothing, so the branch
                // ends there. Lists already visited end here too.
                if (found == lists.end() || !visited.insert(id).second) continue;
                for (int included : found->second->IncludedConditions) {
                    // Compares with the list the walk began at. If 5 includes 8 and 8 includes 5,
                    // the walk from 5 goes to 8, finds 5 there and stops. A list that names itself
                    // is caught in the first round.
                    if (included == list.Id) cycle = true;
                    stack.push_back(included);
                }
            }
            if (cycle)
                Problem(Key(where, "IncludedConditions"), fmt::format("or-list {} includes itself", list.Id));
        }
    }

    // ---------------------------------------------------------------- messenger

    void CheckChats() {
        IdSet threads;
        // Declared outside the thread loop, because message ids must be unique over all threads
        // and not just within one.
        IdSet messages;
        for (std::size_t t = 0; t < _c.chatThreads.size(); ++t) {
            const ChatThread& thread = _c.chatThreads[t];
            const std::string where = Key("chatThreads.json:", t);
            Unique(threads, thread.Id, Key(where, "Id"), "chat thread");
            Text(Key(where, "Name"), thread.Name);
            // An empty list also makes each message of the thread fail the recipient test below,
            // as no writer can be found in it.
            if (thread.Recipients.empty()) Problem(Key(where, "Recipients"), "a thread needs recipients");
            for (std::size_t r = 0; r < thread.Recipients.size(); ++r) {
                Exists(_allGirls, thread.Recipients[r], Key(Key(where, "Recipients"), r), "girl");
            }
            CheckConditionIds(thread.UnlockConditions, Key(where, "UnlockConditions"));
            // The event id counts just for event threads; in others it may hold anything.
            if (thread.IsEvent) Exists(_events, thread.EventId, Key(where, "EventId"), "event");
            if (thread.Messages.empty()) Problem(Key(where, "Messages"), "a thread needs messages");
            for (std::size_t m = 0; m < thread.Messages.size(); ++m) {
                const Message& message = thread.Messages[m];
                const std::string at = Key(Key(where, "Messages"), m);
                // Queued messages are keyed by id alone, across all threads.
                Unique(messages, message.Id, Key(at, "Id"), "message");
                // The writer has to be one of the thread's own girls; existing somewhere in the
                // content is not enough.
                if (std::find(thread.Recipients.begin(), thread.Recipients.end(), message.RecipientId) ==
                    thread.Recipients.end()) {
                    Problem(Key(at, "RecipientId"),
                            fmt::format("girl {} is not a recipient of the thread", message.RecipientId));
                }
                Text(Key(at, "Text"), message.Text);
                // The flag decides what AttachmentId means. With it the id must name a chest and 0
                // is reported; without it the id names a photo and 0 means no photo.
                if (message.RewardAttached) {
                    Exists(_chests, message.AttachmentId, Key(at, "AttachmentId"), "chest");
                    // The chest comes with the answer; delivered without one it would be lost.
                    if (message.Answers.empty())
                        Problem(Key(at, "Answers"), "a message with a chest needs answers");
                } else {
                    ExistsUnlessZero(_photos, message.AttachmentId, Key(at, "AttachmentId"), "photo");
                }
                // Created anew for each message, so answer ids may repeat from one message to the
                // next.
                IdSet answers;
                for (std::size_t a = 0; a < message.Answers.size(); ++a) {
                    const Answer& answer = message.Answers[a];
                    const std::string ans = Key(Key(at, "Answers"), a);
                    Unique(answers, answer.Id, Key(ans, "Id"), "answer");
                    Text(Key(ans, "Text"), answer.Text);
                    Text(Key(ans, "AnswerText"), answer.AnswerText);
                    // A cost of 0 is normal: such an answer is paid for with chat items or is
                    // free.
                    if (answer.EnergyCost < 0)
                        Problem(Key(ans, "EnergyCost"), "energy costs cannot be negative");
                    for (std::size_t r = 0; r < answer.ItemRequirements.size(); ++r) {
                        const ItemRequirement& item = answer.ItemRequirements[r];
                        const std::string req = Key(Key(ans, "ItemRequirements"), r);
                        // An entry in the list must name an item; an answer that costs no items
                        // leaves the list empty.
                        Exists(_chatItems, item.ItemId, Key(req, "ItemId"), "chat item");
                        if (item.Amount <= 0)
                            Problem(Key(req, "Amount"), "an item requirement needs an amount");
                    }
                }
            }
        }
    }

    void CheckPhotos() {
        for (std::size_t i = 0; i < _c.photos.size(); ++i) {
            const std::string where = Key("photos.json:", i);
            Text(Key(where, "Description"), _c.photos[i].Description);
            // A price of 0 is allowed and means that the photo is not sold locked.
            if (_c.photos[i].Price < 0) Problem(Key(where, "Price"), "a price cannot be negative");
            // Tests that the name is present before reading it. An absent name is valid and stands
            // for the default bundle.
            if (_c.photos[i].Bundle && _c.photos[i].Bundle->empty())
                Problem(Key(where, "Bundle"), "an empty bundle name finds no bundle (leave it out for \"base\")");
        }
    }

    void CheckChatItems() {
        for (std::size_t i = 0; i < _c.chatItems.size(); ++i) {
            Text(Key(Key("chatItems.json:", i), "Name"), _c.chatItems[i].Name);
        }
    }

    // ---------------------------------------------------------------- tutorial, sounds

    void CheckTutorial() {
        // Step ids are compared among the tutorial steps; no other records share them.
        IdSet ids;
        // The quest and status pairs that already have a step. One quest may have several steps as
        // long as their statuses differ.
        std::set<std::pair<int, QuestStatus>> phases;
        // Becomes true once some first-start step has at least one action; the test after the loop
        // needs it.
        bool firstStart = false;
        for (std::size_t s = 0; s < _c.tutorial.size(); ++s) {
            const TutorialStep& step = _c.tutorial[s];
            const std::string where = Key("tutorial.json:", s);
            Unique(ids, step.Id, Key(where, "Id"), "tutorial step");
            // First-start steps belong to no quest, so their quest id is not looked up and several
            // of them may exist.
            if (step.QuestStatus == QuestStatus::onFirstStart) {
                firstStart = firstStart || !step.Actions.empty();
            } else {
                Exists(_allQuests, step.QuestId, Key(where, "QuestId"), "quest");
                // Two steps with the same quest and the same status would wait for the same
                // moment, and the second is the one reported.
                if (!phases.emplace(step.QuestId, step.QuestStatus).second) {
                    Problem(Key(where, "QuestStatus"),
                            "another step has the same quest and status; only the first runs");
                }
            }
            // Gathers over all actions of the step, so the marked action may stand at any
            // position. It is read after the action loop.
            bool lastImportant = false;
            for (std::size_t a = 0; a < step.Actions.size(); ++a) {
                const TutorialAction& action = step.Actions[a];
                const std::string at = Key(Key(where, "Actions"), a);
                lastImportant = lastImportant || action.LastImportantAction;
                // Each action type uses other fields, and just those are tested. Types that fall
                // to the default need none of them.
                switch (action.Type) {
                    case ActionType::message:
                        if (action.message.empty())
                            Problem(Key(at, "message"), "a message action needs a text key");
                        Text(Key(at, "message"), action.message);
                        // A girl id of 0 stands for the tutorial girl. The replacement happens
                        // before the look-up, so this girl must be in the content as soon as one
                        // message relies on it.
                        Exists(_allGirls, action.GirlId == 0 ? kTutorialGirlId : action.GirlId,
                               Key(at, "GirlId"), "girl");
                        break;
                    case ActionType::highlightButton:
                        if (action.ButtonToHighlight == ButtonType::none) {
                            Problem(Key(at, "ButtonToHighlight"), "a highlight needs a button");
                        }
                        break;
                    case ActionType::unblock:
                        // Unblocking works on the tabs listed here; the other buttons, none
                        // included, reach the default and are reported.
                        switch (action.ButtonToHighlight) {
                            case ButtonType::girlsList:
                            case ButtonType::trendsList:
                            case ButtonType::store:
                            case ButtonType::photosList:
                            case ButtonType::chats:
                                break;
                            default:
                                Problem(Key(at, "ButtonToHighlight"),
                                        "only the five lockable tabs can be unblocked");
                        }
                        break;
                    case ActionType::scrollTo:
                        // The target of scrolling is a trend, so the object id is looked up among
                        // trends.
                        Exists(_allTrends, action.ObjectId, Key(at, "ObjectId"), "trend");
                        break;
                    default:
                        break;
                }
            }
            // Steps that are not important may do without a marked action.
            if (step.IsImportant && !lastImportant) {
                Problem(Key(where, "Actions"),
                        "an important step needs a LastImportantAction, or it replays for ever");
            }
        }
        // These demands come from the first season's start, so they are skipped when there is no
        // season or the first one has no trends. The empty test must stand first, as front() on an
        // empty list is undefined.
        if (!_c.seasons.empty() && !_c.seasons.front().trends.empty()) {
            if (!firstStart)
                Problem("tutorial.json", "the first season's intro needs an onFirstStart step with actions");
            const auto gate =
                std::find_if(_c.tutorial.begin(), _c.tutorial.end(),
                             [](const TutorialStep& step) { return step.Id == kFirstSeasonGateStep; });
            // The end test comes first, so a missing step is not read. Positions count from 0: six
            // actions have the positions 0 to 5 and fail, seven pass.
            if (gate == _c.tutorial.end() || gate->Actions.size() <= kFirstSeasonGateAction) {
                Problem("tutorial.json",
                        fmt::format("step {} needs an action {}: until it is done no trend of the "
                                    "first season can be started",
                                    kFirstSeasonGateStep, kFirstSeasonGateAction));
            }
        }
    }

    // Reports empty and repeated keys. Empty keys enter the set as well, so a second one gets both
    // reports.
    void CheckSounds() {
        std::set<std::string> keys;
        for (std::size_t i = 0; i < _c.sounds.size(); ++i) {
            const std::string where = Key(Key("sounds.json:", i), "Key");
            if (_c.sounds[i].Key.empty()) Problem(where, "a sound needs a key");
            if (!keys.insert(_c.sounds[i].Key).second)
                Problem(where, fmt::format("sound {} is listed twice", _c.sounds[i].Key));
        }
    }

    // ---------------------------------------------------------------- events

    void CheckEvents() {
        // Runs the same checks on each event as on the main content, with the event's own sets and
        // a path below "events.json:", and adds the checks for milestones, bots and leagues.
        for (std::size_t e = 0; e < _c.events.size(); ++e) {
            const Event& event = _c.events[e];
            const std::string where = Key("events.json:", e);
            _boosterStore = &event.Store;  // boosters won in an event are saved for the event's store
            Text(Key(where, "Name"), event.Name);
            Text(Key(where, "CurrencyName"), event.CurrencyName);
            Text(Key(where, "SoftName"), event.SoftName);
            Text(Key(where, "PromoSubtitle"), event.PromoSubtitle);
            Text(Key(where, "PromoIconText"), event.PromoIconText);
            Text(Key(where, "PromoTitle"), event.PromoTitle);
            Text(Key(where, "PromoEventRewardSubtitle"), event.PromoEventRewardSubtitle);
            Text(Key(where, "GrandPrixTitle"), event.GrandPrixTitle);
            Text(Key(where, "ExitFromEventTitle"), event.ExitFromEventTitle);
            if (event.Duration <= 0) Problem(Key(where, "Duration"), "an event needs a duration");
            CheckConditionIds(event.ConditionsToStart, Key(where, "ConditionsToStart"));
            // The promo conditions are optional as a whole; an absent list is read as empty.
            CheckConditionIds(ListOrEmpty(event.ConditionsForPromo), Key(where, "ConditionsForPromo"));
            for (std::size_t b = 0; b < event.Bundles.size(); ++b) {
                if (event.Bundles[b].empty()) Problem(Key(Key(where, "Bundles"), b), "a bundle needs a name");
            }
            // The event's own sets, with the main trends as fallback. Girls have no fallback, so
            // even a main trend used in an event must be started with one of the event's girls.
            Scope scope{&_eventGirls[e],      &_eventQuests[e], &_eventSpecialOffers[e],
                        &_eventGirlOffers[e], &event.Trends,    &_c.trends};
            // An event has one season, and it is always played, so it needs trends.
            CheckSeason(event.SeasonSettings, Key(where, "SeasonSettings"), scope, true);
            CheckGirls(event.Girls, Key(where, "Girls"));
            CheckTrends(event.Trends, Key(where, "Trends"));
            CheckQuests(ListOrEmpty(event.Quests), Key(where, "Quests"));
            // With false, the product ids for new-girl offers are not demanded, since those come
            // from the main store.
            CheckStore(event.Store, Key(where, "Store"), false);
            CheckSpecialOffers(event.SpecialOffers, Key(where, "SpecialOffers"));
            if (event.Steps.empty()) Problem(Key(where, "Steps"), "an event needs milestones");
            for (std::size_t s = 0; s < event.Steps.size(); ++s) {
                const EventStep& step = event.Steps[s];
                const std::string at = Key(Key(where, "Steps"), s);
                // Each goal is compared with its direct predecessor and must be higher: 100, 250,
                // 250 is reported at the third. The test on s keeps the first milestone from
                // reading before the list.
                if (s > 0 && step.CurrencyGoal <= event.Steps[s - 1].CurrencyGoal) {
                    Problem(Key(at, "CurrencyGoal"), "each milestone's goal must be above the one before");
                }
                CheckRewards(step.Rewards, Key(at, "Rewards"));
                // A milestone may have no girl, written as 0.
                ExistsUnlessZero(_allGirls, step.GirlId, Key(at, "GirlId"), "girl");
                Text(Key(at, "GirlMessage"), step.GirlMessage);
            }
            CheckBots(event.Bots, Key(where, "Bots"));
            CheckLeagues(event.RatingLeagues, Key(where, "RatingLeagues"));
        }
    }

    void CheckBots(const Bots& bots, const std::string& where) {
        // Bot ids need to be unique within one event; another event may use them again.
        IdSet ids;
        for (std::size_t i = 0; i < bots.Settings.size(); ++i) {
            const BotSettings& bot = bots.Settings[i];
            const std::string at = Key(Key(where, "Settings"), i);
            Unique(ids, bot.Id, Key(at, "Id"), "bot");
            // Equal bounds are valid and give a fixed step.
            if (bot.MinSpeedStep > bot.MaxSpeedStep)
                Problem(Key(at, "MinSpeedStep"), "MinSpeedStep is above MaxSpeedStep");
            if (bot.StartSpeed > bot.MaxSpeed) Problem(Key(at, "StartSpeed"), "StartSpeed is above MaxSpeed");
            if (bot.SpeedUpDuration <= 0)
                Problem(Key(at, "SpeedUpDuration"), "a bot needs a speed-up interval");
        }
        // Counts the names against the bots. More names than bots are fine; three names for five
        // bots are reported once, not once per bot.
        if (bots.Names.size() < bots.Settings.size()) {
            Problem(Key(where, "Names"), fmt::format("{} names for {} bots: the rest are called noname",
                                                     bots.Names.size(), bots.Settings.size()));
        }
    }

    void CheckLeagues(const std::vector<RatingLeague>& leagues, const std::string& where) {
        // The places taken by the leagues so far, used to find overlaps between them.
        std::set<int> places;
        for (std::size_t i = 0; i < leagues.size(); ++i) {
            const RatingLeague& league = leagues[i];
            const std::string at = Key(where, i);
            // Places count from 1 and both ends belong to the league, so 1 to 1 is a league for
            // the winner alone. When the lower bound is above the upper one, the loop below does
            // not run.
            if (league.MinPlace < 1 || league.MinPlace > league.MaxPlace) {
                Problem(Key(at, "MinPlace"),
                        fmt::format("places {} to {} are not a range", league.MinPlace, league.MaxPlace));
            }
            // Enters at most 1000 places per league, which bounds time and memory for a very wide
            // range: 1 to 5000 enters the places 1 to 1000.
            for (int place = league.MinPlace; place <= league.MaxPlace && place - league.MinPlace < 1000;
                 ++place) {
                if (!places.insert(place).second) {
                    Problem(Key(at, "MinPlace"), fmt::format("place {} is in two leagues", place));
                    // One report per league is enough. With 1 to 3 and 3 to 10, place 3 is
                    // reported for the second league and its remaining places are not entered.
                    break;
                }
            }
            for (std::size_t r = 0; r < league.Rewards.size(); ++r) {
                const RatingReward& reward = league.Rewards[r];
                const std::string rew = Key(Key(at, "Rewards"), r);
                // Rating rewards are a type of their own but name objects by the same kinds, so
                // the shared look-up is used. The flag for a free pick is left at false, so girls
                // and trends need a valid id.
                CheckObject(reward.Type, reward.ObjectId, Key(rew, "ObjectId"));
                if (reward.Amount <= 0)
                    Problem(Key(rew, "Amount"), "a league reward needs an amount above 0");
            }
        }
    }

    // ---------------------------------------------------------------- texts

    void CheckTexts() {
        // Makes three passes for each language: the queued keys, the keys of the other languages,
        // and empty texts. With no dictionaries nothing is reported.
        for (const auto& [language, dictionary] : _dictionaries) {
            // Holds the keys already reported for this language. A key used by ten records is
            // reported once, at the first place that queued it, and again for each further
            // language that lacks it.
            std::set<std::string> reported;
            for (const auto& [where, key] : _texts) {
                // The insert is evaluated just for a missing key, so the set holds no others.
                if (dictionary.count(key) == 0 && reported.insert(key).second) {
                    Problem(where, fmt::format("text key \"{}\" is missing in {}", key, language));
                }
            }
            // Every language has the same keys, so a player never sees a bare key in one language only.
            for (const auto& [otherLanguage, other] : _dictionaries) {
                if (otherLanguage == language) continue;
                for (const auto& [key, text] : other) {
                    // Each pair of languages is visited in both directions by the outer loop, so a
                    // key missing on either side is found. A missing key that a record also uses
                    // is reported in both passes, once at the record and once for the dictionary
                    // file.
                    if (dictionary.count(key) == 0) {
                        Problem(language + ".json",
                                fmt::format("text key \"{}\" of {} is missing", key, otherLanguage));
                    }
                }
            }
            for (const auto& [key, text] : dictionary) {
                // The key serves as the path here, as in "English.json:/some_key".
                if (text.empty()) Problem(language + ".json:/" + key, "empty text");
            }
        }
    }

    const ContentFiles& _c;
    const std::map<std::string, Dictionary>& _dictionaries;
    // Filled in the order the checks find mistakes and returned in that order, without sorting.
    std::vector<std::string> _problems;
    const StoreSettings* _boosterStore = nullptr;  // the store in force for the rewards being checked
    std::vector<std::pair<std::string, std::string>> _texts;  // (where, key), in check order

    // The sets named all span the main game and the events, while those named main hold the main
    // game's share. The remaining ones need no such split.
    IdSet _allGirls, _mainGirls, _allTrends, _allQuests, _mainQuests, _chests, _conditions;
    IdSet _mainSpecialOffers, _mainGirlOffers, _offers, _chatItems, _photos, _events;
    // Indexed like the events list, one set per event.
    std::vector<IdSet> _eventGirls, _eventQuests, _eventSpecialOffers, _eventGirlOffers;
};

}  // namespace

// Works on content already in memory and reads no files. An empty result means that none of the
// checks found anything.
std::vector<std::string> CheckContent(const ContentFiles& content,
                                      const std::map<std::string, Dictionary>& dictionaries) {
    return Checker(content, dictionaries).Run();
}

// Reads a folder and checks it in three stages: read errors of the content and the dictionaries,
// then cross-references if there were none, then the notes of the readers. An empty result means
// that all three were silent.
std::vector<std::string> CheckContentFolder(const std::filesystem::path& folder) {
    ContentLoad load = LoadContentFolder(folder);
    // Takes the messages out of the load result; the content files in it are still needed further
    // down.
    std::vector<std::string> problems = std::move(load.errors);
    // Kept apart from the errors at first, because the cross-check runs just when the error list
    // is empty and a note should not prevent it.
    std::vector<std::string> notes = std::move(load.notes);
    std::map<std::string, Dictionary> dictionaries;
    // The languages are listed by file name without the extension. A further dictionary is checked
    // once its name is added here.
    for (const char* language : {"English", "Russian"}) {
        Json::ReadResult<Dictionary> read = ReadDictionaryFile(folder / (std::string(language) + ".json"));
        problems.insert(problems.end(), read.errors.begin(), read.errors.end());
        notes.insert(notes.end(), read.notes.begin(), read.notes.end());
        // A dictionary that could not be read is left out of the map. Its errors are in the list
        // by then, so the cross-check does not run with a language missing.
        if (read) dictionaries.emplace(language, std::move(*read.value));
    }
    // Cross-references of a partly read folder would only repeat the read errors in other words.
    if (problems.empty()) problems = CheckContent(load.files, dictionaries);
    // Notes never fail a read, but in content they are mistakes too (a misspelt key, a price that reads as
    // 0).
    problems.insert(problems.end(), notes.begin(), notes.end());
    return problems;
}

}  // namespace Data
