// The game-action log records: one record per call, its data keys in their fixed order.
#include "backend/NetworkAPI.h"

#include <fmt/format.h>

namespace Network {

namespace {

using Json = nlohmann::ordered_json;

// The data object, keys in the order given.
Json Data(std::initializer_list<std::pair<const char*, Json>> members) {
    // Starting from an explicit object means an empty member list gives {} and not null, which is
    // what a default-constructed Json would be.
    Json data = Json::object();
    // ordered_json keeps insertion order, so the order of the braces at the call site is the order
    // of the keys in the output. A repeated key would not add a second entry: the later value
    // replaces the earlier one and stays in the earlier one's position. The values are copied,
    // because the elements of an initializer_list are const.
    for (const auto& [key, value] : members) data[key] = value;
    return data;
}

// Unwraps the number so that it can stand as a value in a Data list. Nothing is clamped or checked
// here: a zero or negative amount goes into the record as it is.
Json Int(RecordInt value) {
    return value.value;
}

// The records named apart in an event: the same data, then the soft currency spent, which in an event is the
// event's and is followed by the event's id.
struct SoftSpendRecord {
    // Both members are views, and SoftSpend hands them back to its caller, so the text behind them
    // must outlive the call. The string literals used below live for the whole program; a name
    // built at run time would not.
    std::string_view name;       // out of an event: spends martinis, "s_martini"
    std::string_view eventName;  // in an event: "s_novice_event_premium_soft", then "event_id"
};
// Each constant pairs the two names of one action, so a call site picks the action and SoftSpend
// picks the name. The name and the extra keys are therefore chosen together and cannot disagree.
constexpr SoftSpendRecord kGirlUpgradeRecord{"girl_upgrade", "girl_upgrade_in_novice_event"};
constexpr SoftSpendRecord kTrendUpgradeRecord{"studio_upgrade", "studio_upgrade_in_novice_event"};
constexpr SoftSpendRecord kBuyCardRecord{"buy_card", "buy_card_in_novice_event"};

// Completes `data` with the soft currency spent and returns the record's name for the mode.
std::string_view SoftSpend(const SoftSpendRecord& record, Json& data, RecordInt softSpent, bool inEvent,
                           RecordInt eventId) {
    // The amount goes under one currency key or the other, never both. With 50 spent, a girl
    // upgrade outside an event ends in "s_martini": 50 and is named girl_upgrade. With eventId 3
    // in an event it ends in "s_novice_event_premium_soft": 50, "event_id": 3 and is named
    // girl_upgrade_in_novice_event. Outside an event, eventId is ignored and no event_id key is
    // written.
    if (!inEvent) {
        data["s_martini"] = Int(softSpent);
        return record.name;
    }
    // These keys are appended after whatever the caller has already put into data, so the caller
    // must fill in its own keys first for them to come last.
    data["s_novice_event_premium_soft"] = Int(softSpent);
    data["event_id"] = Int(eventId);
    return record.eventName;
}

}  // namespace

// Wraps one action in the envelope shared by the records and queues it. The result has the shape
// {"records": [{"resources": ..., "ts": ..., "name": ..., "data": {...}}]}. The data object is
// taken by value, so callers can move theirs in, and the returned promise is the one
// QueueWithPromise gives for this single request.
Engine::Promise<Response> NetworkAPI::SendRecord(std::string_view name, nlohmann::ordered_json data,
                                                 const Resources& resources) {
    Json record = Json::object();
    // Copied into the record, so the queued request keeps the resources as they were at the call,
    // even if the caller changes its own object afterwards.
    record["resources"] = resources.json;
    // The time is taken when the record is built, before it is queued, so it marks the logged
    // action and not the moment of sending.
    record["ts"] = GetTimestamp();
    // The view is copied into a JSON string here, so the name only has to stay valid until this
    // call returns.
    record["name"] = name;
    record["data"] = std::move(data);
    Json body = Json::object();
    // The records sit in an array although each call adds just one; calls are not batched here, so
    // two logged actions make two queued requests.
    body["records"] = Json::array();
    body["records"].push_back(std::move(record));
    return QueueWithPromise(EventType::SendLog, std::move(body));
}

// Reports a tutorial step to two places with different rules: the analytics callback hears of each
// step and action pair at most once while its key stays in the cache, whereas the backend record
// is queued on every call, repeats included.
Engine::Promise<Response> NetworkAPI::LogTutorialStepComplete(RecordInt tutorialStepId, RecordInt actionIndex,
                                                              const Resources& resources) {
    // The underscore keeps pairs apart that would otherwise run together: step 1 with action 12
    // gives "1_12", step 11 with action 2 gives "11_2". The same string is both the cache key and
    // the step_name sent to analytics.
    const std::string key = fmt::format("{0}_{1}", tutorialStepId.value, actionIndex.value);
    if (!_sentTutorialStepsCache.contains(key)) {
        // The callback is optional and is tested before use. When none is set, the pair is still
        // marked as sent below, so a callback installed later is not called for pairs already
        // seen.
        if (_analytics) _analytics("tutorial", Data({{"step_name", key}, {"ab_group", PlayerGroup}}));
        _sentTutorialStepsCache[key] = true;
    }
    // Outside the cache check on purpose of the flow: the caller needs a promise for repeated
    // steps too. The two numbers go out separately here, not as the joined key.
    return SendRecord("tutorial_step_complete",
                      Data({{"tutorial_step", Int(tutorialStepId)}, {"tutorial_action", Int(actionIndex)}}),
                      resources);
}

// The inner braces form one key and value pair, and the braces around them form the member list;
// both levels are needed even for a single key.
Engine::Promise<Response> NetworkAPI::LogSeasonStart(RecordInt seasonId, const Resources& resources) {
    return SendRecord("season_start", Data({{"season_id", Int(seasonId)}}), resources);
}

// The trend id goes out under the key studio_id, as it does in LogEventStageEnd and
// LogTrendUpgrade, while the novice_event_trend records use trend_id. The adjacent RecordInt
// parameters share one type, so the compiler will not notice two swapped arguments.
Engine::Promise<Response> NetworkAPI::LogSeasonEnd(RecordInt seasonId, RecordInt trendId,
                                                   RecordInt followersCount, bool isAutomated,
                                                   RecordInt followersEdge, const Resources& resources) {
    return SendRecord("season_end",
                      Data({{"season_id", Int(seasonId)},
                            {"studio_id", Int(trendId)},
                            {"followers_number", Int(followersCount)},
                            {"is_automation", isAutomated},
                            {"followers_edge", Int(followersEdge)}}),
                      resources);
}

// The event counterpart of LogSeasonEnd: stage_number takes the place of season_id, and event_id
// is added at the end.
Engine::Promise<Response> NetworkAPI::LogEventStageEnd(RecordInt stageNumber, RecordInt trendId,
                                                       RecordInt followersCount, bool isAutomated,
                                                       RecordInt followersEdge, RecordInt eventId,
                                                       const Resources& resources) {
    return SendRecord("stage_end",
                      Data({{"stage_number", Int(stageNumber)},
                            {"studio_id", Int(trendId)},
                            {"followers_number", Int(followersCount)},
                            {"is_automation", isAutomated},
                            {"followers_edge", Int(followersEdge)},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// Shares the record name get_photo with LogPhotoUnlock. The two are told apart by their keys: this
// one carries girl_id and no price.
Engine::Promise<Response> NetworkAPI::LogPhoto(RecordInt girlId, RecordInt photoId,
                                               const Resources& resources) {
    return SendRecord("get_photo", Data({{"girl_id", Int(girlId)}, {"photo_id", Int(photoId)}}), resources);
}

// Also a get_photo record, but with the price paid and without a girl_id, so a reader of these
// records cannot count on either key being present.
Engine::Promise<Response> NetworkAPI::LogPhotoUnlock(RecordInt photoId, RecordInt price,
                                                     const Resources& resources) {
    return SendRecord("get_photo", Data({{"photo_id", Int(photoId)}, {"price", Int(price)}}), resources);
}

// Describes one draw result: what was paid, taken from meta, and what was received, taken from the
// arguments. The event_id key is written whether or not isEvent is set, so is_novice_event is the
// key that tells if the draw belongs to an event.
Engine::Promise<Response> NetworkAPI::LogGachaReward(const GachaMeta& meta, const std::string& rewardName,
                                                     RecordInt rewardId, RecordInt quantity, RecordInt hards,
                                                     RecordInt martini, bool isEvent, RecordInt eventId,
                                                     const Resources& resources) {
    // The single price in meta is split over two keys, with 0 in the one that does not apply. A
    // price of 50 with isForSoft set gives "s_hard": 0 and "s_novice_event_premium_soft": 50;
    // without it the two values change places. The choice rests on isForSoft alone, not on
    // isEvent, and is_free does not zero the price.
    return SendRecord("get_gacha",
                      Data({{"gacha_id", Int(meta.id)},
                            {"gacha_key", meta.key},
                            {"s_hard", meta.isForSoft ? 0 : meta.price.value},
                            {"s_novice_event_premium_soft", meta.isForSoft ? meta.price.value : 0},
                            {"is_free", meta.isFree},
                            {"reward_name", rewardName},
                            {"reward_id", Int(rewardId)},
                            {"quantity", Int(quantity)},
                            {"g_hard", Int(hards)},
                            {"g_martini", Int(martini)},
                            {"is_novice_event", isEvent},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// Builds the keys common to both modes, then lets SoftSpend add the currency keys and choose the
// record name.
Engine::Promise<Response> NetworkAPI::LogGirlUpgrade(RecordInt girlId, RecordInt level, RecordInt cardsUsed,
                                                     RecordInt martiniUsed, bool inEvent, RecordInt eventId,
                                                     const Resources& resources) {
    Json data = Data({{"girl_id", Int(girlId)}, {"levels", Int(level)}, {"s_cards", Int(cardsUsed)}});
    // This has to stay a statement of its own, ahead of SendRecord. SoftSpend writes into data,
    // and the order in which function arguments are evaluated is not fixed, so calling it beside
    // std::move(data) in one argument list could fill an object that has already been moved from.
    const std::string_view name = SoftSpend(kGirlUpgradeRecord, data, martiniUsed, inEvent, eventId);
    return SendRecord(name, std::move(data), resources);
}

// Follows the same two steps as LogGirlUpgrade, with the trend id sent as studio_id.
Engine::Promise<Response> NetworkAPI::LogTrendUpgrade(RecordInt trendId, RecordInt level, RecordInt cardsUsed,
                                                      RecordInt martiniUsed, bool inEvent, RecordInt eventId,
                                                      const Resources& resources) {
    Json data = Data({{"studio_id", Int(trendId)}, {"levels", Int(level)}, {"s_cards", Int(cardsUsed)}});
    // Must run before data is moved into SendRecord, since it still adds the spent amount and, in
    // an event, the event id.
    const std::string_view name = SoftSpend(kTrendUpgradeRecord, data, martiniUsed, inEvent, eventId);
    return SendRecord(name, std::move(data), resources);
}

// Here the cards are gained, so their count goes under g_cards, whereas the upgrade records spend
// cards and use s_cards.
Engine::Promise<Response> NetworkAPI::LogBuyCard(RecordInt cardId, const std::string& type,
                                                 RecordInt cardBought, RecordInt martiniUsed, bool inEvent,
                                                 RecordInt eventId, const Resources& resources) {
    Json data = Data({{"card_id", Int(cardId)}, {"type", type}, {"g_cards", Int(cardBought)}});
    // As in the upgrades, the name and the last keys are settled while data is still owned by this
    // function.
    const std::string_view name = SoftSpend(kBuyCardRecord, data, martiniUsed, inEvent, eventId);
    return SendRecord(name, std::move(data), resources);
}

// The for_ads key is fixed to false, so a rewind logged through this method is never marked as
// paid for with an ad. The price is written even when isFree is set; a caller that wants 0 there
// must pass 0.
Engine::Promise<Response> NetworkAPI::LogTimeRewind(RecordInt time, RecordInt price, bool isFree,
                                                    const Resources& resources) {
    return SendRecord(
        "rewind",
        Data({{"time", Int(time)}, {"for_ads", false}, {"s_hard", Int(price)}, {"is_free", isFree}}),
        resources);
}

// An exchange of hard currency for martinis, written with all four spent and gained keys. Buying
// 200 martinis for 5 gives s_hard 5, s_martini 0, g_hard 0 and g_martini 200: the s_ keys hold
// what is spent, the g_ keys what is gained, and the zeros state the sides not involved.
Engine::Promise<Response> NetworkAPI::LogBuyMartini(RecordInt count, RecordInt price,
                                                    const Resources& resources) {
    return SendRecord("buy_currency",
                      Data({{"item_name", "martini"},
                            {"s_hard", Int(price)},
                            {"s_martini", 0},
                            {"g_hard", 0},
                            {"g_martini", Int(count)}}),
                      resources);
}

// Three strings in a row share one type, so their order matters: source, then key, sent as
// reward_key, then type, which goes out as reward_name.
Engine::Promise<Response> NetworkAPI::LogGetReward(const std::string& source, const std::string& key,
                                                   const std::string& type, RecordInt id, RecordInt count,
                                                   RecordInt getHard, RecordInt getMartini,
                                                   const Resources& resources) {
    return SendRecord("get_reward",
                      Data({{"source", source},
                            {"reward_key", key},
                            {"reward_name", type},
                            {"reward_id", Int(id)},
                            {"quantity", Int(count)},
                            {"g_hard", Int(getHard)},
                            {"g_martini", Int(getMartini)}}),
                      resources);
}

// The cards and their types are written as two separate arrays, and their lengths are not
// compared, so keeping them in step is up to the caller. An empty vector becomes [], so both keys
// are present even when no cards were won. The rewinds count is sent under rewind_time.
Engine::Promise<Response> NetworkAPI::LogEventGetReward(const std::vector<int>& cards,
                                                        const std::vector<std::string>& cardTypes,
                                                        RecordInt gotEnergy, RecordInt resizeValue,
                                                        bool gotSoftBonus, RecordInt rewindsCount,
                                                        RecordInt getHard, RecordInt getMartini,
                                                        RecordInt eventId, const Resources& resources) {
    return SendRecord("get_novice_event_reward",
                      Data({{"cards", cards},
                            {"types", cardTypes},
                            {"g_energy", Int(gotEnergy)},
                            {"resize_value", Int(resizeValue)},
                            {"soft_bonus", gotSoftBonus},
                            {"rewind_time", Int(rewindsCount)},
                            {"g_hard", Int(getHard)},
                            {"g_martini", Int(getMartini)},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// Carries the same rewards as LogEventGetReward plus the stage. The stage_number key sits between
// cards and types, so it cannot simply be appended to a list shared with that method without
// changing the key order.
Engine::Promise<Response> NetworkAPI::LogEventStageReward(RecordInt stage, const std::vector<int>& cards,
                                                          const std::vector<std::string>& cardTypes,
                                                          RecordInt gotEnergy, RecordInt resizeValue,
                                                          bool gotSoftBonus, RecordInt rewindsCount,
                                                          RecordInt getHard, RecordInt getMartini,
                                                          RecordInt eventId, const Resources& resources) {
    return SendRecord("get_novice_event_stage_reward",
                      Data({{"cards", cards},
                            {"stage_number", Int(stage)},
                            {"types", cardTypes},
                            {"g_energy", Int(gotEnergy)},
                            {"resize_value", Int(resizeValue)},
                            {"soft_bonus", gotSoftBonus},
                            {"rewind_time", Int(rewindsCount)},
                            {"g_hard", Int(getHard)},
                            {"g_martini", Int(getMartini)},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// Only marks that the stage was reached; what the stage paid out is logged separately by
// LogEventStageReward.
Engine::Promise<Response> NetworkAPI::LogEventStageReached(RecordInt stage, RecordInt eventId,
                                                           const Resources& resources) {
    return SendRecord("novice_event_stage_reached",
                      Data({{"stage_number", Int(stage)}, {"event_id", Int(eventId)}}), resources);
}

// The number of slots goes out as resize_value, the same key the event reward records use for the
// slots they grant.
Engine::Promise<Response> NetworkAPI::LogBuySlots(RecordInt count, RecordInt price, bool isFree,
                                                  const Resources& resources) {
    return SendRecord("gallery_resize",
                      Data({{"resize_value", Int(count)}, {"s_hard", Int(price)}, {"is_free", isFree}}),
                      resources);
}

// The event id is sent in both modes, so a reader should look at is_novice_event before using it.
Engine::Promise<Response> NetworkAPI::LogBuyMissingChatItem(RecordInt girlId, RecordInt threadId,
                                                            const std::string& itemName, RecordInt count,
                                                            RecordInt price, bool isEvent, RecordInt eventId,
                                                            const Resources& resources) {
    return SendRecord("get_thread_gift",
                      Data({{"girl_id", Int(girlId)},
                            {"thread_id", Int(threadId)},
                            {"gift_name", itemName},
                            {"gift_parts", Int(count)},
                            {"s_hard", Int(price)},
                            {"is_novice_event", isEvent},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// The arguments come as count then price, while the record lists the price first. Both are
// RecordInt, so a swapped call would compile and report the price as energy.
Engine::Promise<Response> NetworkAPI::LogBuyEnergy(RecordInt count, RecordInt price, bool isFree,
                                                   bool isEvent, RecordInt eventId,
                                                   const Resources& resources) {
    return SendRecord("buy_energy",
                      Data({{"s_hard", Int(price)},
                            {"g_energy", Int(count)},
                            {"is_free", isFree},
                            {"is_novice_event", isEvent},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// The price is a double and skips Int, so a fraction such as 4.99 is kept. nlohmann writes a NaN
// or infinite double as null, so the caller should pass a finite amount. The productId goes out as
// item_id and key as id.
Engine::Promise<Response> NetworkAPI::LogPurchaseStart(double price, const std::string& productId,
                                                       const std::string& key, bool isEvent,
                                                       RecordInt eventId, const Resources& resources) {
    return SendRecord("pay_start",
                      Data({{"amount", price},
                            {"item_id", productId},
                            {"type", ""},
                            {"id", key},
                            {"is_novice_event", isEvent},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// Differs from LogEventQuestComplete in the record name and in the season key, which is stage
// there. isEvent comes from the caller and does not affect which name is used.
Engine::Promise<Response> NetworkAPI::LogQuestComplete(RecordInt questId, RecordInt season,
                                                       RecordInt questIndexInLine, RecordInt questLine,
                                                       const std::string& lineLabel, bool isEvent,
                                                       RecordInt eventId, const Resources& resources) {
    return SendRecord("quest_complete",
                      Data({{"quest_id", Int(questId)},
                            {"season", Int(season)},
                            {"quest_index", Int(questIndexInLine)},
                            {"quest_line", Int(questLine)},
                            {"line_label", lineLabel},
                            {"is_novice_event", isEvent},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// The method fixes the name event_quest_complete, but is_novice_event still reports the caller's
// flag, so the two agree only if the caller passes true.
Engine::Promise<Response> NetworkAPI::LogEventQuestComplete(RecordInt questId, RecordInt stage,
                                                            RecordInt questIndexInLine, RecordInt questLine,
                                                            const std::string& lineLabel, bool isEvent,
                                                            RecordInt eventId, const Resources& resources) {
    return SendRecord("event_quest_complete",
                      Data({{"quest_id", Int(questId)},
                            {"stage", Int(stage)},
                            {"quest_index", Int(questIndexInLine)},
                            {"quest_line", Int(questLine)},
                            {"line_label", lineLabel},
                            {"is_novice_event", isEvent},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// Cards and martinis can both be reported in one record; the one that was not bought should be
// passed as 0, since both keys are written regardless. The argument order differs from the key
// order, with getMartini last here but second in the record.
Engine::Promise<Response> NetworkAPI::LogBuyMissingItem(RecordInt price, RecordInt id,
                                                        const std::string& type, RecordInt count,
                                                        RecordInt getMartini, const Resources& resources) {
    return SendRecord("get_missing_item",
                      Data({{"s_hard", Int(price)},
                            {"g_martini", Int(getMartini)},
                            {"card_id", Int(id)},
                            {"type", type},
                            {"g_cards", Int(count)}}),
                      resources);
}

// The overload without a key leaves the key member out altogether instead of sending it empty.
Engine::Promise<Response> NetworkAPI::LogAdStart(const std::string& placement, const Resources& resources) {
    return SendRecord("ad_start", Data({{"placement", placement}}), resources);
}

// Uses the same record name as the shorter overload, with key placed ahead of placement.
Engine::Promise<Response> NetworkAPI::LogAdStart(const std::string& placement, const std::string& key,
                                                 const Resources& resources) {
    return SendRecord("ad_start", Data({{"key", key}, {"placement", placement}}), resources);
}

Engine::Promise<Response> NetworkAPI::LogAdFinish(const std::string& placement, bool /*adViewed*/,
                                                  const Resources& resources) {
    return SendRecord("ad_finish", Data({{"placement", placement}}), resources);
}

// The key must be passed as a std::string. A bare string literal would convert to bool more
// readily than to std::string, and the call would pick the overload taking a bool, sending a
// record without the key.
Engine::Promise<Response> NetworkAPI::LogAdFinish(const std::string& placement, const std::string& key,
                                                  const Resources& resources) {
    return SendRecord("ad_finish", Data({{"key", key}, {"placement", placement}}), resources);
}

// Offer prices are doubles and are written directly, unlike the in-game prices, which are
// RecordInt and pass through Int.
Engine::Promise<Response> NetworkAPI::LogNewGirlOffer(RecordInt girlId, double price,
                                                      const Resources& resources) {
    return SendRecord("offer_generated_new_girl", Data({{"girl_id", Int(girlId)}, {"price", price}}),
                      resources);
}

// Adds the offer_id that LogNewGirlOffer does not have, and goes out under a different name, so
// the two kinds of offer can be separated by name alone.
Engine::Promise<Response> NetworkAPI::LogSeasonGirlOffer(RecordInt offerId, RecordInt girlId, double price,
                                                         const Resources& resources) {
    return SendRecord("offer_generated_season_girl",
                      Data({{"offer_id", Int(offerId)}, {"girl_id", Int(girlId)}, {"price", price}}),
                      resources);
}

Engine::Promise<Response> NetworkAPI::LogEventStarted(RecordInt eventId, const Resources& resources) {
    return SendRecord("novice_event_start", Data({{"event_id", Int(eventId)}}), resources);
}

// Six RecordInt values in a row cannot be told apart by the compiler; check a call against the
// order place, stages, soft spent, girls, trends, event id.
Engine::Promise<Response> NetworkAPI::LogEventEnded(RecordInt place, RecordInt totalStages,
                                                    RecordInt totalSoftSpent, RecordInt totalGirls,
                                                    RecordInt totalTrends, RecordInt eventId,
                                                    const Resources& resources) {
    return SendRecord("novice_event_end",
                      Data({{"place", Int(place)},
                            {"total_stages", Int(totalStages)},
                            {"total_s_event_premium_soft", Int(totalSoftSpent)},
                            {"total_girls", Int(totalGirls)},
                            {"total_trends", Int(totalTrends)},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// Here the trend id is sent as trend_id, and the stage as stage_number.
Engine::Promise<Response> NetworkAPI::LogEventTrendStart(RecordInt trendId, RecordInt girlId, RecordInt stage,
                                                         RecordInt eventId, const Resources& resources) {
    return SendRecord("novice_event_trend_start",
                      Data({{"trend_id", Int(trendId)},
                            {"girl_id", Int(girlId)},
                            {"stage_number", Int(stage)},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// The stage is the fifth argument but the third key, ahead of both levels, so the argument order
// cannot be read off the record.
Engine::Promise<Response> NetworkAPI::LogEventTrendAutomate(RecordInt trendId, RecordInt girlId,
                                                            RecordInt girlLevel, RecordInt trendLevel,
                                                            RecordInt stage, RecordInt eventId,
                                                            const Resources& resources) {
    return SendRecord("novice_event_trend_automation",
                      Data({{"trend_id", Int(trendId)},
                            {"girl_id", Int(girlId)},
                            {"stage_number", Int(stage)},
                            {"girl_level", Int(girlLevel)},
                            {"trend_level", Int(trendLevel)},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// The spent amount and the ad flag are written independently: isForAd does not clear s_hard, so a
// booster obtained through an ad needs spentHard passed as 0. saveForLater goes out as for_save.
Engine::Promise<Response> NetworkAPI::LogGetBooster(RecordInt duration, RecordInt boosterValue, bool isEvent,
                                                    RecordInt spentHard, bool isForAd, bool saveForLater,
                                                    RecordInt eventId, const Resources& resources) {
    return SendRecord("get_booster",
                      Data({{"duration", Int(duration)},
                            {"booster_value", Int(boosterValue)},
                            {"is_novice_event", isEvent},
                            {"s_hard", Int(spentHard)},
                            {"is_ad", isForAd},
                            {"for_save", saveForLater},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// The counterpart of LogGetBooster for the moment of use. It has no price, and is_saved replaces
// for_save.
Engine::Promise<Response> NetworkAPI::LogUseBooster(RecordInt duration, RecordInt boosterValue, bool isEvent,
                                                    bool isSaved, RecordInt eventId,
                                                    const Resources& resources) {
    return SendRecord("use_booster",
                      Data({{"duration", Int(duration)},
                            {"booster_value", Int(boosterValue)},
                            {"is_novice_event", isEvent},
                            {"is_saved", isSaved},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// Ties the offer to both a trend and a girl, where LogSeasonGirlOffer names only the girl.
Engine::Promise<Response> NetworkAPI::LogTrendOffer(RecordInt offerId, RecordInt trendId, RecordInt girlId,
                                                    double price, const Resources& resources) {
    return SendRecord("offer_generated_trend",
                      Data({{"offer_id", Int(offerId)},
                            {"trend_id", Int(trendId)},
                            {"girl_id", Int(girlId)},
                            {"price", price}}),
                      resources);
}

// The record name ends in automate although the method name does not say so; search for the
// string, not the method, when matching records to code.
Engine::Promise<Response> NetworkAPI::LogOfferGenerated(RecordInt girlId, const std::string& girlName,
                                                        RecordInt cardsCount, RecordInt martinisCount,
                                                        double price, const Resources& resources) {
    return SendRecord("offer_generated_automate",
                      Data({{"girl_id", Int(girlId)},
                            {"girl_name", girlName},
                            {"cards_count", Int(cardsCount)},
                            {"martinis_count", Int(martinisCount)},
                            {"price", price}}),
                      resources);
}

// Takes the same argument list as LogSpendHard but reads martini differently: here it is the
// amount spent and goes under s_novice_event_premium_soft, while there it is a gain under
// g_martini. With martini 30 this record says s_hard 0 and s_novice_event_premium_soft 30. The
// amount does not come from meta.price.
Engine::Promise<Response> NetworkAPI::LogSpendNovicePremiumSoft(
    const SpendHardMeta& meta, const std::string& rewardName, RecordInt rewardId, RecordInt quantity,
    RecordInt /*hards*/, RecordInt martini, bool isEvent, RecordInt eventId, const Resources& resources) {
    return SendRecord("spend_novice_premium_soft",
                      Data({{"spend_key", meta.key},
                            {"s_hard", 0},
                            {"source", meta.source},
                            {"rewardName", rewardName},
                            {"reward_id", Int(rewardId)},
                            {"quantity", Int(quantity)},
                            {"s_novice_event_premium_soft", Int(martini)},
                            {"is_novice_event", isEvent},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// The cost comes from meta.price, and hards and martini are what was received in return. The
// reward's name is keyed rewardName here and in LogSpendNovicePremiumSoft, but reward_name in
// LogGachaReward and LogGetReward, so a reader of the records has to handle both spellings.
Engine::Promise<Response> NetworkAPI::LogSpendHard(const SpendHardMeta& meta, const std::string& rewardName,
                                                   RecordInt rewardId, RecordInt quantity, RecordInt hards,
                                                   RecordInt martini, bool isEvent, RecordInt eventId,
                                                   const Resources& resources) {
    return SendRecord("spend_hard",
                      Data({{"spend_key", meta.key},
                            {"s_hard", Int(meta.price)},
                            {"source", meta.source},
                            {"rewardName", rewardName},
                            {"reward_id", Int(rewardId)},
                            {"quantity", Int(quantity)},
                            {"g_hard", Int(hards)},
                            {"g_martini", Int(martini)},
                            {"is_novice_event", isEvent},
                            {"event_id", Int(eventId)}}),
                      resources);
}

// Goes around SendRecord and builds a body of a different shape: type and data at the top level,
// with no records array, timestamp or resources. For trend 7 and 100 followers it is {"type":
// "buyFollower", "data": {"trendId": 7, "followersCount": 100}}.
Engine::Promise<Response> NetworkAPI::LogFollowerBought(RecordInt trendId, RecordInt followersCount) {
    Json body = Json::object();
    body["type"] = "buyFollower";
    body["data"] = Data({{"trendId", Int(trendId)}, {"followersCount", Int(followersCount)}});
    // Queued with the same event type as the other records, so the body's own shape is what sets
    // this message apart from theirs.
    return QueueWithPromise(EventType::SendLog, std::move(body));
}

}  // namespace Network
