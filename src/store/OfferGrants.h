/** @file OfferGrants.h Buying and claiming personal offers, and granting what was shown. */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/content/Enums.h"
#include "model/content/Offers.h"
#include "platform/core/Lifetime.h"
#include "store/OfferServices.h"

namespace Data {
class DataManager;
}
namespace Network {
class NetworkAPI;
}

namespace Managers {

class StateManager;

/**
 * What a girl-offer buy sells, taken from the store state and the store settings in force when the buy
 * starts. The grant gives exactly this, whatever an offers pass changed while the purchase ran.
 */
struct GirlOfferPurchase {
    GirlOfferType type = GirlOfferType::NewGirl;
    std::string productId;
    float price = 0;
    std::string inAppType;  // "new_girl_offer", "automate_offer" or "girl_offer"
    int girlId = 0;
    int cardsCount = 0;     // girl cards granted
    int martinisCount = 0;  // automate offer only
    int offerId = 0;        // the season-girl offer's id, or the automate offer's store offer
    std::vector<Data::OfferReward> additionalRewards;
};

/**
 * The root controller's offer actions: the buys of the girl, trend and chain offers through the purchase
 * flow, the advert offer's claim through a rewarded advert, and each grant with its "get_reward" records
 * (one reward key per purchase or claim) and one reward popup per item, presented in order so the last is
 * on top. Services are borrowed and must outlive this object; a purchase or advert that answers after it is
 * gone grants nothing. Main thread only.
 */
class OfferGrants {
public:
    struct Services {
        StateManager& stateManager;
        const Data::DataManager& dataManager;
        Network::NetworkAPI* network;  // none: no records
        IOfferPurchases& purchases;
        IOfferAdvert& advert;
        IOfferRewards& rewards;
        IOfferMessenger* messenger;  // none: chat items and energy are not granted
        IOffersHost& host;
    };

    explicit OfferGrants(Services services);
    OfferGrants(const OfferGrants&) = delete;
    OfferGrants& operator=(const OfferGrants&) = delete;

    /**
     * What a buy of the girl offer of that kind would sell now; none when there is nothing to sell (no
     * automate offer or its store offer is not in the store in force, no season-girl offer, no new girl).
     */
    std::optional<GirlOfferPurchase> CaptureGirlOffer(GirlOfferType type) const;
    /** The girl-offer popup's buy (the popup is already dismissed): purchase, then refresh. False: nothing
     * sold. */
    bool BuyGirlOffer(GirlOfferType type);
    /** The grant of a paid girl offer. */
    void GrantGirlOffer(const GirlOfferPurchase& purchase);

    /** The trend-offer popup's buy (the popup is already dismissed). */
    void BuyTrendOffer(const Data::TrendOffer& offer);
    void GrantTrendOffer(const Data::TrendOffer& offer);

    /** The chain-offer popup's buy; the popup stays open until the purchase succeeds. */
    void BuyChainOffer(const Data::ChainOffer& offer);
    void GrantChainOffer(const Data::ChainOffer& offer);

    /** The offer as its popup shows it: a dollars reward pays Amount seconds of the income of all trends. */
    Data::AdvOffer MakeAdvOfferCopy(const Data::AdvOffer& offer) const;
    /** The advert-offer popup's claim with the copy it shows: "ad_start", the advert, then the grant. */
    void ClaimAdvOffer(const Data::AdvOffer& copy);

    /** One additional reward of a girl offer: grant, record under `source` and `key`, reward popup. */
    void GrantAdditionalReward(const Data::OfferReward& reward, const std::string& source,
                               const std::string& key);

private:
    void GrantNewGirl(const GirlOfferPurchase& purchase);
    void GrantAutomate(const GirlOfferPurchase& purchase);
    void GrantSeasonGirl(const GirlOfferPurchase& purchase);
    void GrantAdvOffer(const Data::AdvOffer& copy, const std::string& key);
    /** Grants by type without any record; false for the kinds that grant nothing here. */
    bool Grant(const Data::OfferReward& reward);
    void LogGetReward(const std::string& source, const std::string& key, const std::string& type, int id,
                      const Data::BigInt& count, const Data::BigInt& hard, const Data::BigInt& martini);

    Services _services;
    Engine::Lifetime _lifetime;  // purchases and adverts that answer later run only while it lasts
};

}  // namespace Managers
