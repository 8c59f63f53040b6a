// Every game-action record: its name and its data keys and values in order, inside the one-record envelope.
#include <gtest/gtest.h>

#include <limits>

#include "backend/BackendFixture.h"
#include "backend/RecordInt.h"
#include "model/state/GameState.h"

using Network::GachaMeta;
using Network::NetworkAPI;
using Network::RecordInt;
using TestSupport::BackendFixture;

namespace {

// One row of the table: `send` makes a single logging call, and the other two fields say what the
// backend must receive for it. Each row has to queue exactly one request, because the test matches
// rows and arrivals by index.
struct RecordCase {
    std::function<void(NetworkAPI&, const Network::Resources&)> send;
    std::string name;
    std::string data;  // the data object's exact JSON text
};

// Builds the table that the first test walks through. Lambdas that use the local chests or the
// spend data capture by value, since the returned rows outlive this function and a reference
// capture would dangle.
std::vector<RecordCase> Cases() {
    // The price of 50 with all three flags off is expected under s_hard, with
    // s_novice_event_premium_soft at 0 and is_free false.
    const GachaMeta hardChest{11, "key-h", 50, false, false, false};
    // The opposite case: the price of 300 moves to s_novice_event_premium_soft, s_hard becomes 0
    // and is_free turns true. Together the two chests show that a price is written under one
    // currency key while the other stays present as 0.
    const GachaMeta softChest{12, "key-s", 300, true, true, true};
    // Shared by the two spend rows. LogSpendHard reports its 40 as s_hard, while
    // LogSpendNovicePremiumSoft reports s_hard as 0 and takes its amount of 300 from the call's
    // arguments.
    const NetworkAPI::SpendHardMeta spend{"spend-1", 40, "store"};
    using R = const Network::Resources&;
    // Upgrades and card purchases come in pairs, because the event flag changes the record itself.
    // LogGirlUpgrade with 250 and false gives "girl_upgrade" with s_martini 250 and no event_id;
    // with true and event 1 it gives "girl_upgrade_in_novice_event" with
    // s_novice_event_premium_soft 250 and event_id 1. Gacha, quest, energy and booster records
    // instead carry event_id in both cases, as 0 outside an event. Argument order is not key order
    // either: LogEventTrendAutomate(9, 8, 3, 4, 2, 1) writes stage_number 2 ahead of girl_level 3
    // and trend_level 4.
    return {
        {[](NetworkAPI& a, R r) { a.LogTutorialStepComplete(4, 2, r); }, "tutorial_step_complete",
         R"({"tutorial_step":4,"tutorial_action":2})"},
        {[](NetworkAPI& a, R r) { a.LogSeasonStart(3, r); }, "season_start", R"({"season_id":3})"},
        {[](NetworkAPI& a, R r) { a.LogSeasonEnd(3, 9, 1500, true, 1000, r); }, "season_end",
         R"({"season_id":3,"studio_id":9,"followers_number":1500,"is_automation":true,)"
         R"("followers_edge":1000})"},
        {[](NetworkAPI& a, R r) { a.LogEventStageEnd(2, 9, 10, false, 5, 1, r); }, "stage_end",
         R"({"stage_number":2,"studio_id":9,"followers_number":10,"is_automation":false,"followers_edge":5,)"
         R"("event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogPhoto(1, 77, r); }, "get_photo", R"({"girl_id":1,"photo_id":77})"},
        {[](NetworkAPI& a, R r) { a.LogPhotoUnlock(77, 15, r); }, "get_photo",
         R"({"photo_id":77,"price":15})"},
        {[=](NetworkAPI& a, R r) { a.LogGachaReward(hardChest, "girl", 5, 1, 0, 0, false, 0, r); },
         "get_gacha",
         R"({"gacha_id":11,"gacha_key":"key-h","s_hard":50,"s_novice_event_premium_soft":0,"is_free":false,)"
         R"("reward_name":"girl","reward_id":5,"quantity":1,"g_hard":0,"g_martini":0,)"
         R"("is_novice_event":false,)"
         R"("event_id":0})"},
        {[=](NetworkAPI& a, R r) { a.LogGachaReward(softChest, "martini", 0, 20, 0, 20, true, 2, r); },
         "get_gacha",
         R"({"gacha_id":12,"gacha_key":"key-s","s_hard":0,"s_novice_event_premium_soft":300,"is_free":true,)"
         R"("reward_name":"martini","reward_id":0,"quantity":20,"g_hard":0,"g_martini":20,)"
         R"("is_novice_event":true,)"
         R"("event_id":2})"},
        {[](NetworkAPI& a, R r) { a.LogGirlUpgrade(8, 3, 10, 250, false, 0, r); }, "girl_upgrade",
         R"({"girl_id":8,"levels":3,"s_cards":10,"s_martini":250})"},
        {[](NetworkAPI& a, R r) { a.LogGirlUpgrade(8, 3, 10, 250, true, 1, r); },
         "girl_upgrade_in_novice_event",
         R"({"girl_id":8,"levels":3,"s_cards":10,"s_novice_event_premium_soft":250,"event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogTrendUpgrade(9, 2, 4, 100, false, 0, r); }, "studio_upgrade",
         R"({"studio_id":9,"levels":2,"s_cards":4,"s_martini":100})"},
        {[](NetworkAPI& a, R r) { a.LogTrendUpgrade(9, 2, 4, 100, true, 3, r); },
         "studio_upgrade_in_novice_event",
         R"({"studio_id":9,"levels":2,"s_cards":4,"s_novice_event_premium_soft":100,"event_id":3})"},
        {[](NetworkAPI& a, R r) { a.LogBuyCard(8, "girl", 2, 60, false, 0, r); }, "buy_card",
         R"({"card_id":8,"type":"girl","g_cards":2,"s_martini":60})"},
        {[](NetworkAPI& a, R r) { a.LogBuyCard(9, "studio", 2, 60, true, 1, r); }, "buy_card_in_novice_event",
         R"({"card_id":9,"type":"studio","g_cards":2,"s_novice_event_premium_soft":60,"event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogTimeRewind(30, 0, true, r); }, "rewind",
         R"({"time":30,"for_ads":false,"s_hard":0,"is_free":true})"},
        {[](NetworkAPI& a, R r) { a.LogBuyMartini(500, 25, r); }, "buy_currency",
         R"({"item_name":"martini","s_hard":25,"s_martini":0,"g_hard":0,"g_martini":500})"},
        {[](NetworkAPI& a, R r) { a.LogGetReward("special_offer", "k1", "hard", 0, 100, 100, 0, r); },
         "get_reward",
         R"({"source":"special_offer","reward_key":"k1","reward_name":"hard","reward_id":0,"quantity":100,)"
         R"("g_hard":100,"g_martini":0})"},
        {[](NetworkAPI& a, R r) {
             // After the two lists, the arguments map to g_energy 5, resize_value 2, soft_bonus
             // true, rewind_time 1, g_hard 10, g_martini 20 and event_id 1. The values are mostly
             // distinct, so two swapped arguments show up in the text.
             a.LogEventGetReward({1, 2}, {"girl", "trend"}, 5, 2, true, 1, 10, 20, 1, r);
         },
         "get_novice_event_reward",
         R"({"cards":[1,2],"types":["girl","trend"],"g_energy":5,"resize_value":2,"soft_bonus":true,)"
         R"("rewind_time":1,"g_hard":10,"g_martini":20,"event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogEventStageReward(3, {4}, {"girl"}, 0, 0, false, 0, 0, 0, 2, r); },
         "get_novice_event_stage_reward",
         R"({"cards":[4],"stage_number":3,"types":["girl"],"g_energy":0,"resize_value":0,"soft_bonus":false,)"
         R"("rewind_time":0,"g_hard":0,"g_martini":0,"event_id":2})"},
        {[](NetworkAPI& a, R r) { a.LogEventStageReached(4, 1, r); }, "novice_event_stage_reached",
         R"({"stage_number":4,"event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogBuySlots(5, 20, false, r); }, "gallery_resize",
         R"({"resize_value":5,"s_hard":20,"is_free":false})"},
        {[](NetworkAPI& a, R r) { a.LogBuyMissingChatItem(1, 33, "roses", 2, 8, true, 1, r); },
         "get_thread_gift",
         R"({"girl_id":1,"thread_id":33,"gift_name":"roses","gift_parts":2,"s_hard":8,)"
         R"("is_novice_event":true,)"
         R"("event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogBuyEnergy(10, 5, false, false, 0, r); }, "buy_energy",
         R"({"s_hard":5,"g_energy":10,"is_free":false,"is_novice_event":false,"event_id":0})"},
        {[](NetworkAPI& a, R r) { a.LogPurchaseStart(0.7 * 4.99, "pack_1", "guid-1", false, 0, r); },
         "pay_start",
         R"({"amount":3.493,"item_id":"pack_1","type":"","id":"guid-1","is_novice_event":false,)"
         R"("event_id":0})"},
        {[](NetworkAPI& a, R r) { a.LogQuestComplete(101, 2, 0, 1, "middle", false, 0, r); },
         "quest_complete",
         R"({"quest_id":101,"season":2,"quest_index":0,"quest_line":1,"line_label":"middle",)"
         R"("is_novice_event":false,"event_id":0})"},
        {[](NetworkAPI& a, R r) { a.LogEventQuestComplete(201, 3, 1, 2, "right", true, 1, r); },
         "event_quest_complete",
         R"({"quest_id":201,"stage":3,"quest_index":1,"quest_line":2,"line_label":"right",)"
         R"("is_novice_event":true,)"
         R"("event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogBuyMissingItem(30, 8, "girl", 3, 0, r); }, "get_missing_item",
         R"({"s_hard":30,"g_martini":0,"card_id":8,"type":"girl","g_cards":3})"},
        {[](NetworkAPI& a, R r) { a.LogAdStart("BuyFollowers_none", r); }, "ad_start",
         R"({"placement":"BuyFollowers_none"})"},
        {[](NetworkAPI& a, R r) { a.LogAdStart("AdvOffer", "k2", r); }, "ad_start",
         R"({"key":"k2","placement":"AdvOffer"})"},
        {[](NetworkAPI& a, R r) { a.LogAdFinish("OpenSafe", true, r); }, "ad_finish",
         R"({"placement":"OpenSafe"})"},
        {[](NetworkAPI& a, R r) { a.LogAdFinish("AdvOffer", "k2", r); }, "ad_finish",
         R"({"key":"k2","placement":"AdvOffer"})"},
        {[](NetworkAPI& a, R r) { a.LogNewGirlOffer(8, 2.0, r); }, "offer_generated_new_girl",
         R"({"girl_id":8,"price":2.0})"},
        {[](NetworkAPI& a, R r) { a.LogSeasonGirlOffer(3, 8, 1.5, r); }, "offer_generated_season_girl",
         R"({"offer_id":3,"girl_id":8,"price":1.5})"},
        {[](NetworkAPI& a, R r) { a.LogEventStarted(1, r); }, "novice_event_start", R"({"event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogEventEnded(4, 6, 900, 3, 2, 1, r); }, "novice_event_end",
         R"({"place":4,"total_stages":6,"total_s_event_premium_soft":900,"total_girls":3,"total_trends":2,)"
         R"("event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogEventTrendStart(9, 8, 2, 1, r); }, "novice_event_trend_start",
         R"({"trend_id":9,"girl_id":8,"stage_number":2,"event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogEventTrendAutomate(9, 8, 3, 4, 2, 1, r); },
         "novice_event_trend_automation",
         R"({"trend_id":9,"girl_id":8,"stage_number":2,"girl_level":3,"trend_level":4,"event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogGetBooster(3600, 2, false, 0, false, true, 0, r); }, "get_booster",
         R"({"duration":3600,"booster_value":2,"is_novice_event":false,"s_hard":0,"is_ad":false,)"
         R"("for_save":true,)"
         R"("event_id":0})"},
        {[](NetworkAPI& a, R r) { a.LogUseBooster(3600, 2, true, true, 1, r); }, "use_booster",
         R"({"duration":3600,"booster_value":2,"is_novice_event":true,"is_saved":true,"event_id":1})"},
        {[](NetworkAPI& a, R r) { a.LogTrendOffer(5, 9, 8, 0.99, r); }, "offer_generated_trend",
         R"({"offer_id":5,"trend_id":9,"girl_id":8,"price":0.99})"},
        {[](NetworkAPI& a, R r) { a.LogOfferGenerated(8, "Mia", 5, 100, 2.99, r); },
         "offer_generated_automate",
         R"({"girl_id":8,"girl_name":"Mia","cards_count":5,"martinis_count":100,"price":2.99})"},
        {[=](NetworkAPI& a, R r) {
             // Reward id 12, quantity 1 and the 300 soft currency come from the call, and the key
             // and source come from `spend`. Note the expected key "rewardName", which is camel
             // case among snake case keys; the comparison is exact, so it must stay that way.
             a.LogSpendNovicePremiumSoft(spend, "gacha", 12, 1, 99, 300, false, 0, r);
         },
         "spend_novice_premium_soft",
         R"({"spend_key":"spend-1","s_hard":0,"source":"store","rewardName":"gacha","reward_id":12,)"
         R"("quantity":1,)"
         R"("s_novice_event_premium_soft":300,"is_novice_event":false,"event_id":0})"},
        {[=](NetworkAPI& a, R r) { a.LogSpendHard(spend, "energy", 0, 10, 0, 0, true, 1, r); }, "spend_hard",
         R"({"spend_key":"spend-1","s_hard":40,"source":"store","rewardName":"energy","reward_id":0,)"
         R"("quantity":10,)"
         R"("g_hard":0,"g_martini":0,"is_novice_event":true,"event_id":1})"},
    };
}

// Relies on ordered_json keeping insertion order. With plain nlohmann::json the keys would come
// back sorted, and a changed order in the record would go unnoticed.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

}  // namespace

using LogRecords = BackendFixture;

TEST_F(LogRecords, EveryRecordHasItsNameAndDataKeysInOrder) {
    const auto cases = Cases();
    const auto resources = TestSupport::SampleResources();
    // All rows are queued before the first frame runs. The queue sends one request at a time in
    // order, which is what lets arrivals[i] be compared with cases[i] below.
    for (const auto& c : cases) c.send(Api(), resources);
    ASSERT_TRUE(FrameUntilArrivals(cases.size()));
    // An arrival is recorded before its answer is sent, so the last request can still be in flight
    // after the previous wait. An empty queue shows that its answer has been handled as well.
    ASSERT_TRUE(FrameUntil([&] { return Api().QueueLength() == 0; }));

    const auto arrivals = Arrivals();
    // Fatal on purpose: the loop indexes both vectors with the same `i`, and a retried or missing
    // request would shift every later pair or read past the end.
    ASSERT_EQ(arrivals.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(arrivals[i].path, "/api/v1/log/");
        const auto body = nlohmann::ordered_json::parse(arrivals[i].body);
        // The body may hold nothing besides "records", and the next check allows one record in it,
        // so queued records are not merged into a shared request.
        EXPECT_EQ(Keys(body), std::vector<std::string>{"records"});
        ASSERT_EQ(body["records"].size(), 1u);
        const auto& record = body["records"][0];
        EXPECT_EQ(Keys(record), (std::vector<std::string>{"resources", "ts", "name", "data"}));
        // Comparing dumped text also pins key order and number form: s_usd must arrive as 0.0,
        // which a comparison of JSON values would treat as equal to 0.
        EXPECT_EQ(record["resources"].dump(), resources.dump());
        // The clock stands still during FrameUntil, so the records all carry the same second and
        // can be compared with the present time even though they were queued earlier.
        EXPECT_EQ(record["ts"], clock->UnixSeconds());
        EXPECT_EQ(record["name"], cases[i].name);
        // As with the resources, this is a text comparison. LogNewGirlOffer with 2.0 must give
        // "price":2.0 and not 2, and the amount 0.7 * 4.99 must come out as 3.493.
        EXPECT_EQ(record["data"].dump(), cases[i].data);
    }
}

TEST_F(LogRecords, CarriesTheModelsSnapshot) {
    // Ties the model's default snapshot to the wire format: it must have the same nine keys in the
    // same order as SampleResources, with s_usd a floating-point zero so that it prints as 0.0.
    Api().LogSeasonStart(1, Data::GameState::DefaultResourcesState());
    ASSERT_TRUE(FrameUntilArrivals(1));
    const auto body = nlohmann::ordered_json::parse(Arrivals()[0].body);
    EXPECT_EQ(
        body["records"][0]["resources"].dump(),
        R"({"hard":0,"soft":0,"martini":0,"season":0,"s_hard":0,"s_martini":0,"s_usd":0.0,"s_payments":0,)"
        R"("g_photos":0})");
}

TEST_F(LogRecords, FollowerRecordHasNoEnvelope) {
    // This call takes no resource snapshot, and its body has "type" and "data" at the top level.
    // Code that reads body["records"] can't be used on it.
    Api().LogFollowerBought(9, 25);
    ASSERT_TRUE(FrameUntilArrivals(1));
    EXPECT_EQ(Arrivals()[0].body, R"({"type":"buyFollower","data":{"trendId":9,"followersCount":25}})");
}

TEST_F(LogRecords, TutorialStepIsReportedToAnalyticsOncePerRun) {
    std::vector<std::pair<std::string, std::string>> events;
    // The sink refers to the local `events`, while the client lives until the fixture is
    // destroyed, so no tutorial step may be logged once this body has ended.
    Api().SetAnalyticsSink([&](const std::string& name, const nlohmann::ordered_json& parameters) {
        events.emplace_back(name, parameters.dump());
    });
    // Set before the first step, because the group has to appear as ab_group in the events checked
    // below.
    Api().PlayerGroup = "test_group_b";
    Api().LogTutorialStepComplete(4, 2, TestSupport::SampleResources());
    Api().LogTutorialStepComplete(4, 2, TestSupport::SampleResources());
    Api().LogTutorialStepComplete(4, 3, TestSupport::SampleResources());
    // The repeated step still reaches the backend, giving three requests; the once-per-run rule
    // applies to the analytics event alone.
    ASSERT_TRUE(FrameUntilArrivals(3));

    // Steps are told apart by step and action together: 4 and 2 give "4_2", whose second report is
    // dropped, while 4 and 3 give "4_3" and count as new.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "tutorial");
    EXPECT_EQ(events[0].second, R"({"step_name":"4_2","ab_group":"test_group_b"})");
    EXPECT_EQ(events[1].second, R"({"step_name":"4_3","ab_group":"test_group_b"})");
}

TEST(RecordInt, WideAmountsSaturateAtThe32BitEnds) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* what;
        // The table initialises this field straight from int, int64_t, uint64_t, uint32_t and
        // BigInt values, so RecordInt has to stay implicitly convertible from each of them.
        RecordInt value;
        int32_t expected;
    };
    // Out-of-range values must stop at the nearer end instead of wrapping. Narrowed to 32 bits,
    // 3,000,000,000 would turn into -1,294,967,296 and the largest uint64 into -1. The 30-digit
    // numbers don't fit in 64 bits either, so they can't be clamped by way of int64. The last row,
    // 2,000,000,000, lies below 2,147,483,647 and must pass unchanged.
    const Case cases[] = {
        {"int", 42, 42},
        {"negative int", -7, -7},
        {"int64 above", int64_t{5'000'000'000}, kMax},
        {"int64 below", int64_t{-5'000'000'000}, kMin},
        {"uint64 max", std::numeric_limits<uint64_t>::max(), kMax},
        {"uint32 above", uint32_t{3'000'000'000u}, kMax},
        {"big integer", Data::BigInt("123456789012345678901234567890"), kMax},
        {"negative big integer", Data::BigInt("-123456789012345678901234567890"), kMin},
        {"big integer in range", Data::BigInt(2'000'000'000), 2'000'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.value, c.expected);
    }
}
