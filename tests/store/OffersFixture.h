/** @file OffersFixture.h A small hand-made game with every offer kind, a bound state service and a
 * NetworkAPI whose records are captured. */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/NetworkAPI.h"
#include "economy/TrendEconomy.h"
#include "model/conditions/Condition.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/net/HttpClient.h"
#include "store/OfferServices.h"

namespace OffersTest {

// Builds a small hand-made game with seasons, girls, trends, a store and one event, and gives the
// offer code fake collaborators that record what they are asked. A test first edits the plain data
// in World, then Start() turns it into the content store and a fresh state, binds the state
// manager to both and builds the trend adapters. EnterEvent() comes after Start(), because it
// reads the event from the content, and it moves the store and adapters over to the event. Backend
// records, greetings and journal entries pile up in lists that the test reads afterwards.
class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

/** One backend record as sent. */
struct Record {
    std::string name;
    nlohmann::json data;
};

/** Answers every request with success through the main-thread queue and keeps the records sent. */
class RecordingHttp final : public Engine::IHttpClient {
public:
    void Send(Engine::HttpRequest request, Completion onDone) override {
        // With exceptions switched off, a body that isn't JSON gives a discarded value, for which
        // is_object() is false. Such a request records nothing but is still answered with 200.
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_object() && body.contains("records")) {
            // The body is const, so operator[] can't add a missing key; that is why "records" is
            // checked first. Each record must carry both "name" and "data".
            for (const auto& record : body["records"]) records.push_back({record["name"], record["data"]});
        }
        Engine::HttpResponse response;
        response.status = 200;
        response.body = R"({"status":"ok"})";
        // The records are stored before the completion is posted, so a sender that has been told
        // of success finds them already in the list.
        Engine::MainThreadQueue::Main().Post(
            [done = std::move(onDone), response = std::move(response)]() mutable {
                // The lambda is mutable so that the response can be moved out of it, which makes
                // it good for one call.
                done(std::move(response));
            });
    }
    // Nothing here empties this list, not even a second Start(), so counts cover the whole test.
    std::vector<Record> records;
};

/** The popup stack as the pass sees it: greetings are recorded; a test may mark a tutorial message open. */
class FakeGreeting final : public Managers::IOfferGreeting {
public:
    struct Greeting {
        int girlId;
        std::string message;
        // Kept and not run; a test calls it to play the player's tap.
        std::function<void()> onTap;
    };
    bool IsTutorialMessageShown() const override { return tutorialOpen; }
    void ShowGreeting(int girlId, const std::string& messageKey, std::function<void()> onTap) override {
        // One entry per call, so the size of the list is the number of greetings shown, in order.
        greetings.push_back({girlId, messageKey, std::move(onTap)});
    }
    bool tutorialOpen = false;
    std::vector<Greeting> greetings;
};

// Currencies pass 0 as the object id; kinds that point at something pass its id, as in ChatItem 77
// or Trend 10.
inline Data::OfferReward Item(Data::ObjectType type, int objectId, int amount) {
    return Data::OfferReward{type, objectId, amount};
}

// Builds a condition on the current season. In season 1 a value of 0 makes it hold and a value of
// 99 makes it fail, which is how kHolds and kFails are made.
inline Data::Condition SeasonAbove(int id, int value) {
    Data::Condition condition;
    condition.Id = id;
    condition.Type = Data::ConditionType::GeatherThan;
    condition.CompareObjectType = Data::CompareObjectType::Season;
    condition.CompareValue = value;
    return condition;
}

constexpr int kHolds = 500;  // season above 0
constexpr int kFails = 501;  // season above 99
constexpr int kRich = 502;   // more than 100 martinis
constexpr int kEventId = 5000;

// Starts from a season condition and swaps only what is compared, so the id kRich and the limit
// 100 stay. A fresh state fails it, and 200 martinis meet it.
inline Data::Condition RichInMartinis() {
    Data::Condition condition = SeasonAbove(kRich, 100);
    condition.CompareObjectType = Data::CompareObjectType::Martinis;
    return condition;
}

/** Girls 1 (Common, owned), 2 (Rare), 3 (Epic), 4 (Common); event girl 5 (owned in the event). */
inline Data::BaseGirl MakeGirl(int id, Data::Rareness rareness) {
    Data::BaseGirl girl;
    girl.id = id;
    girl.name = "girl_" + std::to_string(id);
    girl.rareness = rareness;
    // Every level-up costs the same, so needs can be worked out by hand. Going from level 1 to
    // level 3 takes 2 x 2 = 4 cards and 2 x 10 = 20 martinis; a girl who already holds 1 card
    // lacks 3.
    for (int level = 0; level < 5; ++level) {
        Data::Levelup levelup;
        levelup.index = level;
        levelup.neededCount = 2;
        levelup.levelupCost = 10;
        girl.levelups.push_back(levelup);
    }
    return girl;
}

// Trends made here differ only in id, girls and income. The income is a parameter so that one
// trend can be made to earn more than another under equal conditions.
inline Data::BaseTrend MakeTrend(int id, std::vector<int> girlIds, int baseIncome = 5) {
    Data::BaseTrend trend;
    trend.id = id;
    trend.Name = "trend_" + std::to_string(id);
    trend.GirlIds = std::move(girlIds);
    trend.levelups.emplace(3);
    // One settings record for each rareness used by the girls, all with the same numbers, so
    // rareness doesn't change what a trend earns.
    for (Data::Rareness rareness : {Data::Rareness::Common, Data::Rareness::Rare, Data::Rareness::Epic}) {
        Data::RareTrendSettings economy(rareness);
        economy.BaseIncome = baseIncome;
        economy.BaseFollowerCost = 100;
        economy.BaseCooldown = 60;
        trend.RareTrendSettings.push_back(economy);
    }
    return trend;
}

// The girl's distance from levelToAutomate, in cards and martinis, is what the automate offer is
// built on.
inline Data::TrendSeason SeasonTrend(int trendId, int girlId, int levelToAutomate) {
    Data::TrendSeason trend;
    trend.trendId = trendId;
    trend.GirlIdToActivate = girlId;
    trend.GirlLevelToAutomate = levelToAutomate;
    trend.CanBeAutomated = true;
    return trend;
}

/** The base store: every offer kind, each starting from season 1. */
inline Data::StoreSettings MakeStore() {
    Data::StoreSettings store;
    store.AdvOffers = {{21, 3600, Item(Data::ObjectType::Martini, 0, 15)},
                       {22, 1800, Item(Data::ObjectType::Dollars, 0, 600)},
                       {23, 1800, Item(Data::ObjectType::Energy, 0, 5)}};
    // In seconds, counted from the last claim: a claim 1700 seconds ago still blocks a new draw,
    // one 1801 seconds ago doesn't.
    store.AdvOffersCooldown = 1800;
    store.AdvOffersSeasonNumber = 1;
    // The last number is the fewest martinis the offer gives, here 20 and 60 for the large one.
    // The two prices leave a gap, so a need worth 6.5 picks this offer at 9.99 and not the one at
    // 19.99.
    Data::StoreOffer small{31, 9.99f, "automate.small", {Item(Data::ObjectType::Dollars, 0, 500)}, 20};
    Data::StoreOffer large{
        32,
        19.99f,
        "automate.large",
        {Item(Data::ObjectType::HardCurrency, 0, 30), Item(Data::ObjectType::ChatItem, 77, 2)},
        60};
    store.StoreOffers = {small, large};
    // Prices of a single card, and below them of a single martini, used to value what a girl
    // lacks. Two Epic cards and 10 martinis come to 2 x 3.0 + 10 x 0.05 = 6.5.
    store.CommonGirlPrice = 0.5f;
    store.RareGirlPrice = 1.2f;
    store.EpicGirlPrice = 3.0f;
    store.MartiniPrice = 0.05f;
    // Girl 1 is left out because the season starts with her owned.
    store.AvailableGirlsForGirlsOffer = {2, 3, 4};
    store.SeasonStartGeneratingNewGirlOffers = 1;
    store.CommonGirlOfferId = "girl.common";
    store.CommonGirlOfferPrice = 1.99f;
    store.RareGirlOfferId = "girl.rare";
    store.RareGirlOfferPrice = 2.99f;
    store.EpicGirlOfferId = "girl.epic";
    store.EpicGirlOfferPrice = 4.99f;
    store.NewGirlAdditionalRewards = {Item(Data::ObjectType::Martini, 0, 50)};
    store.NewEpicGirlAdditionalRewards = {Item(Data::ObjectType::Martini, 0, 100),
                                          Item(Data::ObjectType::HardCurrency, 0, 50)};
    Data::SeasonGirlOffer girlOffer;
    girlOffer.Id = 901;
    girlOffer.ProductId = "season.girl";
    girlOffer.Price = 4.99f;
    girlOffer.GirlId = 2;
    girlOffer.GirlCardsAmount = 3;
    girlOffer.Duration = 86400;
    girlOffer.StartOfferMessage = "offer_901_message";
    girlOffer.AdditionalRewards = {Item(Data::ObjectType::Energy, 0, 10)};
    // A copy, so price, duration, card count and rewards match the first offer. Only id, product,
    // girl and message differ, which lets a test tell which of the two started.
    Data::SeasonGirlOffer second = girlOffer;
    second.Id = 902;
    second.ProductId = "season.girl2";
    second.GirlId = 4;
    second.StartOfferMessage = "offer_902_message";
    store.SeasonGirlOffers = {girlOffer, second};
    Data::SaleOffer half;
    half.Id = 41;
    half.Type = Data::SaleOfferType::Discount50Percent;
    half.Duration = 86400;
    // A second sale is needed for one sale to follow another with a different id. Its duration is
    // half as long, so a test must look up the end of the sale that was drawn.
    Data::SaleOffer twice = half;
    twice.Id = 42;
    twice.Type = Data::SaleOfferType::MultiplyX2;
    twice.Duration = 43200;
    store.SaleOffers = {half, twice};
    store.StartSeasonSaleOffers = 1;
    Data::TrendOffer trendOffer;
    trendOffer.Id = 61;
    trendOffer.TrendId = 10;
    trendOffer.GirlId = 1;
    trendOffer.ProductId = "trend.ten";
    trendOffer.Price = 2.99f;
    // Item ids name real content: trend 10 is the trend the offer is for.
    trendOffer.Rewards = {Item(Data::ObjectType::Trend, 10, 3), Item(Data::ObjectType::Dollars, 0, 1000)};
    store.TrendOffers = {trendOffer};
    store.StartSeasonTrendOffers = 1;
    Data::ChainOffer chain;
    chain.Id = 71;
    chain.Duration = 21600;
    chain.ProductId = "chain.one";
    chain.Price = 0.99f;
    chain.Reward = Item(Data::ObjectType::HardCurrency, 0, 80);
    // Same duration, price and reward as the first, so a test can accept either id from the draw.
    Data::ChainOffer chain2 = chain;
    chain2.Id = 72;
    chain2.ProductId = "chain.two";
    store.ChainOffers = {chain, chain2};
    store.ChainOffersCooldown = 86400;
    store.CardsOffersCooldown = 14400;
    store.FreeChestCooldown = 14400;
    store.CommonCardsBuyMultiplier = 1;
    store.RareCardsBuyMultiplier = 2;
    store.EpicCardsBuyMultiplier = 3;
    return store;
}

/** An event with trend 13 (girl 5), its own store (one trend offer, a cheaper automate store offer). */
inline Data::Event MakeEvent() {
    Data::Event event;
    event.Id = kEventId;
    event.Name = "Summer";
    event.Duration = 7 * 86400;
    event.SeasonSettings.id = 1;
    // Both trends hang on girl 5 with the same automation level, so only their income tells them
    // apart.
    event.SeasonSettings.trends = {SeasonTrend(13, 5, 3), SeasonTrend(14, 5, 3)};
    // Must name the id given to the girl offer in the event's own store below.
    event.SeasonSettings.girlOffers = {903};
    event.Girls = {MakeGirl(5, Data::Rareness::Common)};
    // Incomes of 5 and 50 make trend 14 earn ten times what trend 13 does.
    event.Trends = {MakeTrend(13, {5}, 5), MakeTrend(14, {5}, 50)};
    // Starts as the full season store and is then cut down. What isn't replaced below stays, the
    // sale offers among them, so a test can show that an event pass starts no sale although the
    // list has some.
    event.Store = MakeStore();
    // With no advert offers to draw from, a pass in the event clears any advert offer it finds.
    event.Store.AdvOffers.clear();
    event.Store.StoreOffers = {{35, 0.49f, "event.automate", {}, 10}};
    // Copied out before the list is replaced below, because the assignment destroys the element
    // that front() refers to.
    Data::SeasonGirlOffer girlOffer = event.Store.SeasonGirlOffers.front();
    girlOffer.Id = 903;
    girlOffer.GirlId = 5;
    event.Store.SeasonGirlOffers = {girlOffer};
    Data::TrendOffer low = event.Store.TrendOffers.front();
    low.Id = 63;
    low.TrendId = 13;
    low.GirlId = 5;
    // Listed after the low earner, so picking simply the first trend offer would give 63 and not
    // 64.
    Data::TrendOffer high = low;
    high.Id = 64;
    high.TrendId = 14;
    event.Store.TrendOffers = {low, high};
    return event;
}

/** The pieces of the game, changeable before Start() builds the content store and the state. */
struct World {
    std::vector<Data::BaseGirl> girls{MakeGirl(1, Data::Rareness::Common), MakeGirl(2, Data::Rareness::Rare),
                                      MakeGirl(3, Data::Rareness::Epic), MakeGirl(4, Data::Rareness::Common)};
    // Trend 11 lists the Rare girl before the Common one, so offering girl 4 shows a choice by
    // price and not by position.
    std::vector<Data::BaseTrend> trends{MakeTrend(10, {1}), MakeTrend(11, {2, 4}), MakeTrend(12, {3})};
    // A lambda called on the spot, so that the member gets its full value without a constructor
    // and World stays plain data to edit.
    Data::Season season = [] {
        Data::Season s;
        s.id = 1;
        s.StartGirlsIds = {1};
        s.StartTrensIds = {10};
        s.trends = {SeasonTrend(10, 1, 3), SeasonTrend(11, 2, 2), SeasonTrend(12, 3, 2)};
        // These ids must exist among the store's season girl offers, and their order is the order
        // in which they start.
        s.girlOffers = {901, 902};
        s.specialOffers = {950, 951};
        return s;
    }();
    Data::StoreSettings store = MakeStore();
    std::vector<Data::Condition> conditions{SeasonAbove(kHolds, 0), SeasonAbove(kFails, 99),
                                            RichInMartinis()};
    // Offer 950 has no start condition and starts at once; 951 waits until the player has more
    // than 100 martinis.
    std::vector<Data::SpecialOffer> specialOffers = [] {
        Data::SpecialOffer open;
        open.Id = 950;
        open.Duration = 3600;
        Data::SpecialOffer gated = open;
        gated.Id = 951;
        gated.StartConditionId = kRich;
        return std::vector<Data::SpecialOffer>{open, gated};
    }();
    std::vector<Data::Event> events{MakeEvent()};
    std::vector<Data::Chest> chests = [] {
        Data::Chest chest;
        chest.Id = 403;
        return std::vector<Data::Chest>{chest};
    }();
};

/** A started season 1 of the hand-made game with its adapters, the clock, a seeded random and records. */
class OffersWorld {
public:
    OffersWorld()
        : network(scheduler, http,
                  Network::NetworkAPI::Options{"http://backend.test/api/v1/", "1.0", 10, {}}) {}

    // May be called again in one test after editing the game. It replaces the content and the
    // whole state, so ownership and running offers are lost, while the clock and the captured
    // records and greetings carry on. References into the old state are then out of date.
    void Start() {
        // A copy under id 2, so a test can set the current season to 2 and still find its content.
        Data::Season second = game.season;
        second.id = 2;
        content = std::make_unique<Data::DataManager>(
            std::vector<Data::Season>{game.season, second}, game.trends, game.girls,
            std::vector<Data::Quest>{}, game.store, game.chests, game.conditions, game.specialOffers,
            std::vector<Data::ChatThread>{}, std::vector<Data::ChatItem>{}, std::vector<Data::Photo>{},
            Data::ChatSettings{}, std::vector<Data::TutorialStep>{}, std::nullopt, game.events, std::nullopt);
        state = Data::GameState(game.season, game.trends, game.girls);
        // Store() dereferences this, so it has to exist before a test or a pass asks for the
        // store.
        state.StoreState.emplace();
        state.isStoreLocked = false;
        // The state is bound, not copied: tests change it directly after this call and the next
        // pass sees it. The callback counts save requests in place of writing anything.
        stateManager.Setup(state, {}, quests, *content, [this] { ++saves; });
        // Last, because the adapters are built from the content and the state manager set up
        // above.
        Rebuild();
    }

    /** New adapters for the running mode (after card lists changed, or a switch into the event). */
    void Rebuild() {
        if (stateManager.inEvent) {
            adapters = ::Game::BuildEventAdapters(*content, content->Events().front(), state, stateManager);
        } else {
            adapters = ::Game::BuildSeasonAdapters(*content, *content->Season(), state, stateManager);
        }
    }

    /** Creates the event state (its girl 5 owned) and switches into the event. */
    void EnterEvent() {
        state.eventState.emplace(content->Events().front());
        state.eventState->StoreState.emplace();
        // Level 1 makes the girl owned, and she also gets 1 card.
        for (auto& girl : state.eventState->Girls) girl.Level = girl.DuplicatesCount = 1;
        // Set before Rebuild(), which picks the event or the season adapters by this flag.
        stateManager.inEvent = true;
        Rebuild();
    }

    // The store of the running mode: the season's, or the event's after EnterEvent(). A test that
    // means one of them in particular goes through state.StoreState or state.eventState.
    Data::StoreState& Store() { return *stateManager.StoreState(); }

    /** Sends what is queued and returns every record sent so far. */
    const std::vector<Record>& Records() {
        // The limit of 400 frames ends the loop if the queue doesn't drain, so a test then fails
        // on its expectations and doesn't hang. One more frame runs afterwards in every case.
        for (int i = 0; i < 400 && network.QueueLength() > 0; ++i) scheduler.Frame();
        scheduler.Frame();
        return http.records;
    }
    // Returns copies, so a result stays valid when later passes send more records; it sends what
    // is queued first.
    std::vector<Record> RecordsNamed(const std::string& name) {
        std::vector<Record> found;
        for (const Record& record : Records()) {
            if (record.name == name) found.push_back(record);
        }
        return found;
    }

    Engine::LogCapture log;
    Engine::ScopedClock clock;
    // The fixed seed makes the draws the same on every run.
    Engine::ScopedRandom random{20261229};
    World game;
    std::unique_ptr<Data::DataManager> content;
    // Declared before the state manager that is bound to it, so it is destroyed after it. The same
    // order holds for the scheduler and http, which the network is built from.
    Data::GameState state;
    NoQuests quests;
    Managers::StateManager stateManager;
    ::Game::TrendAdapterList adapters;
    int saves = 0;
    Engine::Scheduler scheduler;
    RecordingHttp http;
    Network::NetworkAPI network;
    FakeGreeting greeting;
};

// Start() isn't called here, so each test can change the game first.
class OffersFixture : public ::testing::Test, public OffersWorld {};

// Indexed by the enum's value, so the names must keep the enum's order and a new type needs its
// name at the matching place.
inline const char* TypeName(Data::ObjectType type) {
    static constexpr const char* kNames[] = {"Girl",       "Trend",   "Dollars",  "Martini",
                                             "Hard",       "Chest",   "ChatItem", "Energy",
                                             "PhotoSlots", "Booster", "SkipTime"};
    return kNames[static_cast<int>(type)];
}

/** Every collaborator of the grants, writing what it is asked into one journal. */
class Journal final : public Managers::IOfferPurchases,
                      public Managers::IOfferAdvert,
                      public Managers::IOfferRewards,
                      public Managers::IOfferMessenger,
                      public Managers::IOffersHost {
public:
    // One purchase that was asked for and is still open; running onSuccess completes it.
    struct Purchase {
        std::string productId;
        float price;
        std::function<void()> onSuccess;
        std::string inAppType;
    };

    // Grants nothing by itself. The journal shows "purchase" first, and what the grant does
    // appears only after the test runs onSuccess.
    void ProcessPurchase(const std::string& productId, float price, std::function<void()> onSuccess,
                         const std::string& inAppType) override {
        purchases.push_back({productId, price, std::move(onSuccess), inAppType});
        entries.push_back("purchase " + productId);
    }
    std::string GetPlacement() const override { return "MainScreenOffer_b"; }
    // Keeps just the latest callback and writes no entry; the test calls it with true or false to
    // play the advert's result.
    void Show(std::function<void(bool)> callback) override { advert = std::move(callback); }
    void PresentReward(const Data::OfferReward& reward, const Data::BigInt& count) override {
        entries.push_back(
            fmt::format("popup {} {} x{}", TypeName(reward.Type), reward.ObjectId, count.str()));
    }
    // The completion callback is dropped, so nothing that depends on it runs. The entry shows the
    // range, as in "reward Dollars 0 5..5 popup=true".
    void ProcessReward(const Data::Reward& reward, std::function<void()>, bool showPopup) override {
        entries.push_back(fmt::format("reward {} {} {}..{} popup={}", TypeName(reward.type), reward.objectId,
                                      reward.minCount, reward.maxCount, showPopup));
    }
    // Writes only the key's length, so an expected entry doesn't depend on the key's text.
    void ProcessChest(const Data::Chest& chest, const std::string& key) override {
        entries.push_back(fmt::format("chest {} key={}", chest.Id, key.size()));
    }
    void IncreaseItemsCount(int itemId, int count) override {
        entries.push_back(fmt::format("items {} +{}", itemId, count));
    }
    void IncreaseEnergy(int count) override { entries.push_back(fmt::format("energy +{}", count)); }
    void SaveCurrentState(bool forced) override { entries.push_back(fmt::format("save {}", forced)); }
    void UpdateTrends() override { entries.push_back("update"); }
    // Only notes the request; no offers pass runs from here.
    void StartSpecialOffersIfNeeded(bool forced) override {
        entries.push_back(fmt::format("pass {}", forced));
    }
    void SetupOffersBar() override { entries.push_back("bar"); }
    double AutomatedIncomeInSeconds() const override { return incomePerSecond; }
    void DismissTopPopup() override { entries.push_back("dismiss"); }

    /** The entries since the last call. */
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    // One list for all the interfaces, so the order of entries is the order of calls across them.
    std::vector<std::string> entries;
    std::vector<Purchase> purchases;
    std::function<void(bool)> advert;
    // A query that leaves no entry; a test may set another value before the call it checks.
    double incomePerSecond = 12.5;
};

}  // namespace OffersTest
