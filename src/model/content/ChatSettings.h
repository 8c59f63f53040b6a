/** @file ChatSettings.h The messenger's settings ("chatSettings.json") with its energy and memory-slot
 * offers. */
#pragma once

#include <string>
#include <vector>

#include "model/BigInt.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** An offer of energy. */
struct EnergyOffer {
    std::string Icon;
    int Price = 0;         // hard currency
    int EnergyCount = 0;   // energy given
    bool IsForAd = false;  // taken for an advert instead of paid
    int Cooldown = 0;      // seconds before it can be taken again

    static const Json::FieldList<EnergyOffer>& JsonFields();
};

/** An offer of photo-album memory slots. */
struct MemorySlotsOffer {
    std::string Icon;
    int Price = 0;
    int SlotsCount = 0;
    bool IsForAd = false;
    int Cooldown = 0;  // seconds

    static const Json::FieldList<MemorySlotsOffer>& JsonFields();
};

struct ChatSettings {
    int MaxEnergy = 0;
    BigInt CommonItemPrice = 0;  // hard-currency price of a missing common chat item
    BigInt RareItemPrice = 0;
    BigInt EpicItemPrice = 0;
    float EnergyRecoveryTime = 0;  // seconds in which one energy point recovers
    std::vector<EnergyOffer> EnergyOffers;
    int DefaultMemorySlotsCount = 0;  // memory slots before any purchase
    std::vector<MemorySlotsOffer> MemorySlotsOffers;
    bool CanDoubleVirginiaRewards = false;  // old chat system: a chat chest can be doubled for an advert
    bool ShowAllPhotosView = false;
    bool NewChatSystem = false;  // false: threads open by season and conditions; true: by owning the girl

    static const Json::FieldList<ChatSettings>& JsonFields();
};

}  // namespace Data
