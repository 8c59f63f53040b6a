/** @file ChatSettings.cpp JSON mappings of the messenger settings. */
#include "model/content/ChatSettings.h"

#include "model/json/Json.h"

namespace Data {

// Maps the messenger settings and their two kinds of offer to JSON keys. The settings record holds
// a list of each offer type, and each type brings its own field table, built once on the first
// call and then returned by reference.
const Json::FieldList<EnergyOffer>& EnergyOffer::JsonFields() {
    using R = EnergyOffer;
    static const auto fields = Json::FieldList<R>()
                                   .Add("Icon", &R::Icon)
                                   .Add("Price", &R::Price)
                                   .Add("EnergyCount", &R::EnergyCount)
                                   .Add("IsForAd", &R::IsForAd)
                                   .Add("Cooldown", &R::Cooldown);
    return fields;
}

const Json::FieldList<MemorySlotsOffer>& MemorySlotsOffer::JsonFields() {
    using R = MemorySlotsOffer;
    // Differs from the energy offer's table in one key, SlotsCount in place of EnergyCount, so an
    // entry moved from one list to the other loses its count unless that key is changed too.
    static const auto fields = Json::FieldList<R>()
                                   .Add("Icon", &R::Icon)
                                   .Add("Price", &R::Price)
                                   .Add("SlotsCount", &R::SlotsCount)
                                   .Add("IsForAd", &R::IsForAd)
                                   .Add("Cooldown", &R::Cooldown);
    return fields;
}

const Json::FieldList<ChatSettings>& ChatSettings::JsonFields() {
    using R = ChatSettings;
    // The strings are the keys of the settings file and must stay as they are when a member is
    // renamed. A member without an entry here would keep the default from the struct, whatever the
    // file says.
    static const auto fields = Json::FieldList<R>()
                                   .Add("MaxEnergy", &R::MaxEnergy)
                                   .Add("CommonItemPrice", &R::CommonItemPrice)
                                   .Add("RareItemPrice", &R::RareItemPrice)
                                   .Add("EpicItemPrice", &R::EpicItemPrice)
                                   .Add("EnergyRecoveryTime", &R::EnergyRecoveryTime)
                                   .Add("EnergyOffers", &R::EnergyOffers)
                                   .Add("DefaultMemorySlotsCount", &R::DefaultMemorySlotsCount)
                                   .Add("MemorySlotsOffers", &R::MemorySlotsOffers)
                                   .Add("CanDoubleVirginiaRewards", &R::CanDoubleVirginiaRewards)
                                   .Add("ShowAllPhotosView", &R::ShowAllPhotosView)
                                   .Add("NewChatSystem", &R::NewChatSystem);
    return fields;
}

}  // namespace Data
