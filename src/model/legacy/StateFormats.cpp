/** @file StateFormats.cpp Older property names of the records of the "state" file. */
#include "model/legacy/Formats.h"

namespace Data::Legacy {

// Maps the JSON keys of the older save file to the members of the state records, one table per
// record. The same table serves reading and writing, so Parse and Serialize agree on every key.
// Each table is a function-local static: it is built on the first call, and later calls return a
// reference to that one object. The key strings are the file's format and stay as they are even
// when a member is renamed. SeasonState is the exception in form: besides its keys, the order of
// its entries matters too.
const Properties<GameState>& Format<GameState>::Get() {
    using R = GameState;
    // There is no entry for eventState or multiplierIncome, which GameState also has, so a file
    // read through this table leaves them at their construction values. An older boost arrives
    // through moneyMultiplierEnd and commonMoneyMultiplier instead; StateManager::MoveOlderBoost
    // later turns the pair into an entry of multiplierIncome.
    static const auto properties = Properties<R>()
                                       .Add("currentSeason", &R::currentSeason)
                                       .Add("martinis", &R::martinis)
                                       .Add("seasonState", &R::seasonState)
                                       .Add("trends", &R::trends)
                                       .Add("girls", &R::girls)
                                       .Decimal("hardCurrency", &R::hardCurrency)
                                       .Add("storeState", &R::StoreState)
                                       .Add("messengerState", &R::MessengerState)
                                       .Add("isChatLocked", &R::isChatLocked)
                                       .Add("isTrendsListLocked", &R::isTrendsListLocked)
                                       .Add("isGirlsListLocked", &R::isGirlsListLocked)
                                       .Add("isAlbumsLocked", &R::isAlbumsLocked)
                                       .Add("isStoreLocked", &R::isStoreLocked)
                                       .Add("moneyMultiplierEnd", &R::MoneyMultiplierEnd)
                                       .Add("commonMoneyMultiplier", &R::CommonMoneyMultiplier)
                                       .Add("boughtOffers", &R::boughtOffers)
                                       .Add("followersBuyingMode", &R::followersBuyingMode);
    return properties;
}

// Used by name like the other tables and by position by the two hooks below. In the positional
// form the place in this chain is the index in the array: dollars is 0, trends is 3, quests2 is 5
// and displayedSeasonGirlOfferIds is 9. Inserting or moving an entry therefore changes the meaning
// of arrays already written, even when every key stays the same.
const Properties<SeasonState>& Format<SeasonState>::Get() {
    using R = SeasonState;
    // The same ten values, in the same order, as the format's hooks below.
    static const auto properties = Properties<R>()
                                       .Decimal("dollars", &R::dollars)
                                       .Decimal("dollarsFromStart", &R::dollarsFromStart)
                                       .Add("seasonStartDate", &R::seasonStartDate)
                                       .Add("trends", &R::trends)
                                       .Add("quests", &R::quests)
                                       .Add("quests2", &R::quests2)
                                       .Add("quests3", &R::quests3)
                                       .Add("actualQuests", &R::actualQuests)
                                       .Add("specialOffers", &R::specialOffers)
                                       .Add("displayedSeasonGirlOfferIds", &R::displayedSeasonGirlOfferIds);
    return properties;
}

// Writes through the table that ReadSeasonStateHook reads with, so the order is stated once and
// the two directions cannot drift apart.
Value WriteSeasonStateHook(const SeasonState& state) {
    return Format<SeasonState>::Get().WriteByPosition(state);
}

// Fills `out` in place and returns nothing; a caller learns of a problem from `reader`, not from
// `out`.
void ReadSeasonStateHook(Reader& reader, const Value& array, SeasonState& out) {
    Format<SeasonState>::Get().ReadByPosition(reader, array, out);
}

// The progress of a trend within a season, which is separate from the lasting card in
// BaseTrendState although both use the key trendId. The key lastIcome has to keep this spelling,
// because files that hold the value hold it under that name.
const Properties<TrendSeasonState>& Format<TrendSeasonState>::Get() {
    using R = TrendSeasonState;
    static const auto properties = Properties<R>()
                                       .Add("trendId", &R::trendId)
                                       .Add("activationDate", &R::ActivationDate)
                                       .Add("isActivated", &R::IsActivated)
                                       .Add("isAutomated", &R::IsAutomated)
                                       .Add("followersCount", &R::FollowersCount)
                                       .Add("lastIcome", &R::LastIcome);
    return properties;
}

// One table describes the entries of quests, quests2 and quests3 alike, so a change here reaches
// all three lists. counter and cachedGoal are registered through Short, while the id and the flag
// use Add.
const Properties<QuestState>& Format<QuestState>::Get() {
    using R = QuestState;
    static const auto properties = Properties<R>()
                                       .Add("questId", &R::QuestId)
                                       .Add("isComplete", &R::IsComplete)
                                       .Short("counter", &R::counter)
                                       .Short("cachedGoal", &R::cachedGoal);
    return properties;
}

// A level of 0 stands for a trend not owned yet: StateManager's GrantCards raises it to 1 with the
// first cards. duplicatesCount holds the cards not yet used up by level purchases.
const Properties<BaseTrendState>& Format<BaseTrendState>::Get() {
    using R = BaseTrendState;
    static const auto properties = Properties<R>()
                                       .Add("trendId", &R::trendId)
                                       .Add("level", &R::Level)
                                       .Add("duplicatesCount", &R::DuplicatesCount);
    return properties;
}

// Same shape as the trend card apart from the id. The card templates in StateManager.cpp rely on
// both records having members called Level and DuplicatesCount.
const Properties<BaseGirlState>& Format<BaseGirlState>::Get() {
    using R = BaseGirlState;
    static const auto properties = Properties<R>()
                                       .Add("girlId", &R::GirlId)
                                       .Add("level", &R::Level)
                                       .Add("duplicatesCount", &R::DuplicatesCount);
    return properties;
}

// GameState holds this record as an optional, so having no store state differs from having one
// with default values. freeChestOpenedDate is also set to the current time when
// StateManager::UnlockSection opens the store.
const Properties<StoreState>& Format<StoreState>::Get() {
    using R = StoreState;
    static const auto properties = Properties<R>()
                                       .Add("cardOffers", &R::CardOffers)
                                       .Add("cardOffersStartDate", &R::CardOffersStartDate)
                                       .Add("freeChestOpenedDate", &R::FreeChestOpenedDate)
                                       .Add("startedSeasonGirlOffer", &R::StartedSeasonGirlOffer)
                                       .Add("seasonGirlOfferId", &R::SeasonGirlOfferId);
    return properties;
}

const Properties<CardOfferState>& Format<CardOfferState>::Get() {
    using R = CardOfferState;
    static const auto properties =
        Properties<R>().Add("cardId", &R::CardId).Add("alreadyBought", &R::AlreadyBought);
    return properties;
}

// Lists only the group's own values; the layout of a single chat belongs to the ChatState table
// below, so a new chat value is added there.
const Properties<ChatsGroupState>& Format<ChatsGroupState>::Get() {
    using R = ChatsGroupState;
    static const auto properties = Properties<R>()
                                       .Add("groupId", &R::GroupId)
                                       .Add("chats", &R::Chats)
                                       .Add("lastUpdateDate", &R::LastUpdateDate)
                                       .Add("newMessagesCount", &R::NewMessagesCount);
    return properties;
}

// The ended and started flags are two separate values in the file, and neither is derived from the
// other on reading.
const Properties<ChatState>& Format<ChatState>::Get() {
    using R = ChatState;
    static const auto properties = Properties<R>()
                                       .Add("chatId", &R::ChatId)
                                       .Add("messages", &R::Messages)
                                       .Add("isEnded", &R::IsEnded)
                                       .Add("isStarted", &R::IsStarted)
                                       .Add("startSeason", &R::StartSeason);
    return properties;
}

// Keeps the time of receipt and the time of the answer under separate keys, next to the id of the
// chosen answer.
const Properties<MessageState>& Format<MessageState>::Get() {
    using R = MessageState;
    static const auto properties = Properties<R>()
                                       .Add("messageId", &R::MessageId)
                                       .Add("selectedAnswerId", &R::SelectedAnswerId)
                                       .Add("receiveDate", &R::ReceiveDate)
                                       .Add("answerDate", &R::AnswerDate);
    return properties;
}

const Properties<ItemState>& Format<ItemState>::Get() {
    using R = ItemState;
    static const auto properties = Properties<R>().Add("itemId", &R::ItemId).Add("amount", &R::Amount);
    return properties;
}

const Properties<PhotoState>& Format<PhotoState>::Get() {
    using R = PhotoState;
    static const auto properties = Properties<R>()
                                       .Add("photoId", &R::PhotoId)
                                       .Add("isFavorite", &R::IsFavorite)
                                       .Add("receiveDate", &R::ReceiveDate)
                                       .Add("isLocked", &R::IsLocked);
    return properties;
}

// From here on the keys begin with a capital, while the tables above use a small first letter.
// Serialize writes the keys exactly as they stand here, so a new entry should copy the style of
// its own table.
const Properties<MessengerState>& Format<MessengerState>::Get() {
    using R = MessengerState;
    static const auto properties = Properties<R>()
                                       .Add("Energy", &R::Energy)
                                       .Add("ChatGroups", &R::ChatGroups)
                                       .Add("Equipment", &R::Equipment)
                                       .Add("LastEnergyChangeDate", &R::LastEnergyChangeDate)
                                       .Add("MemorySlotsCount", &R::MemorySlotsCount)
                                       .Add("Photos", &R::Photos)
                                       .Add("EnergyAdsCache", &R::EnergyAdsCache)
                                       .Add("MemoryAdsCache", &R::MemoryAdsCache);
    return properties;
}

const Properties<SpecialOfferState>& Format<SpecialOfferState>::Get() {
    using R = SpecialOfferState;
    static const auto properties =
        Properties<R>().Add("OfferId", &R::OfferId).Add("StartDate", &R::StartDate);
    return properties;
}

// Pairs a count with a date; both come from the file, and nothing is computed from them at this
// point.
const Properties<OfferCooldownCache>& Format<OfferCooldownCache>::Get() {
    using R = OfferCooldownCache;
    static const auto properties =
        Properties<R>().Add("OfferCount", &R::OfferCount).Add("OfferBoughtDate", &R::OfferBoughtDate);
    return properties;
}

}  // namespace Data::Legacy
