/** @file Formats.h The records the older save format knows: their readers and writers are their property
 * lists. */
#pragma once

#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/content/Chat.h"
#include "model/content/ChatSettings.h"
#include "model/content/Event.h"
#include "model/content/Levelup.h"
#include "model/content/Offers.h"
#include "model/content/Quest.h"
#include "model/content/Reward.h"
#include "model/content/Season.h"
#include "model/legacy/LegacyFormat.h"
#include "model/state/CardStates.h"
#include "model/state/GameState.h"
#include "model/state/MessengerState.h"
#include "model/state/QuestState.h"
#include "model/state/SeasonState.h"
#include "model/state/StoreState.h"

// Every specialisation is declared here, before any read or write is instantiated, so that nested records
// always find their own reader. The property lists are in StateFormats.cpp and ContentFormats.cpp.

namespace Data::Legacy {

#define TRENDSETTERS_LEGACY_FORMAT(R)      \
    template <>                            \
    struct Format<R> {                     \
        static const Properties<R>& Get(); \
    }

// The records of the "state" file, reachable from its root GameState.
TRENDSETTERS_LEGACY_FORMAT(GameState);
TRENDSETTERS_LEGACY_FORMAT(SeasonState);
TRENDSETTERS_LEGACY_FORMAT(TrendSeasonState);
TRENDSETTERS_LEGACY_FORMAT(QuestState);
TRENDSETTERS_LEGACY_FORMAT(BaseTrendState);
TRENDSETTERS_LEGACY_FORMAT(BaseGirlState);
TRENDSETTERS_LEGACY_FORMAT(StoreState);
TRENDSETTERS_LEGACY_FORMAT(CardOfferState);
TRENDSETTERS_LEGACY_FORMAT(ChatsGroupState);
TRENDSETTERS_LEGACY_FORMAT(ChatState);
TRENDSETTERS_LEGACY_FORMAT(MessageState);
TRENDSETTERS_LEGACY_FORMAT(ItemState);
TRENDSETTERS_LEGACY_FORMAT(PhotoState);
// Read by the general object reader: keyed by their field names.
TRENDSETTERS_LEGACY_FORMAT(MessengerState);
TRENDSETTERS_LEGACY_FORMAT(SpecialOfferState);
TRENDSETTERS_LEGACY_FORMAT(OfferCooldownCache);

// Content records that carry a reader and a writer of the format; no stored file holds them.
TRENDSETTERS_LEGACY_FORMAT(Season);
TRENDSETTERS_LEGACY_FORMAT(TrendSeason);
TRENDSETTERS_LEGACY_FORMAT(TrendSeasonFollowersLevelup);
TRENDSETTERS_LEGACY_FORMAT(BaseGirl);
TRENDSETTERS_LEGACY_FORMAT(BaseTrend);
TRENDSETTERS_LEGACY_FORMAT(Levelup);
TRENDSETTERS_LEGACY_FORMAT(RareTrendSettings);
TRENDSETTERS_LEGACY_FORMAT(FollowerLevel);
TRENDSETTERS_LEGACY_FORMAT(Reward);
TRENDSETTERS_LEGACY_FORMAT(OfferReward);
TRENDSETTERS_LEGACY_FORMAT(SpecialOffer);
TRENDSETTERS_LEGACY_FORMAT(RatingLeague);
TRENDSETTERS_LEGACY_FORMAT(RatingReward);
TRENDSETTERS_LEGACY_FORMAT(ChatThread);
TRENDSETTERS_LEGACY_FORMAT(Message);
TRENDSETTERS_LEGACY_FORMAT(Answer);
TRENDSETTERS_LEGACY_FORMAT(ItemRequirement);
TRENDSETTERS_LEGACY_FORMAT(ChatItem);
TRENDSETTERS_LEGACY_FORMAT(Photo);
TRENDSETTERS_LEGACY_FORMAT(ChatSettings);
TRENDSETTERS_LEGACY_FORMAT(Quest);
// Read by the general object reader inside ChatSettings.
TRENDSETTERS_LEGACY_FORMAT(EnergyOffer);
TRENDSETTERS_LEGACY_FORMAT(MemorySlotsOffer);

#undef TRENDSETTERS_LEGACY_FORMAT

/** The SeasonState hooks of the format: its ten saved values as one array, by position, in the writer's
 * order. */
Value WriteSeasonStateHook(const SeasonState& state);
/** Reads the ten values written by WriteSeasonStateHook by position; names are not looked at. */
void ReadSeasonStateHook(Reader& reader, const Value& array, SeasonState& out);

}  // namespace Data::Legacy
