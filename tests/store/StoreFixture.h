/** @file StoreFixture.h The offers' hand-made game with the shop service over the in-app store stand-in, a
 * journal for the controller's side and a popup stack that keeps the records it is given. */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "OffersFixture.h"
#include "backend/PurchaseManager.h"
#include "platform/sdk/InAppStoreSdk.h"
#include "store/PurchaseFlow.h"
#include "store/StoreInForce.h"
#include "store/StoreService.h"
#include "ui/popups/IPopupPresentable.h"

namespace StoreTest {

using namespace OffersTest;

/** One presented popup: its kind and a copy of its record. */
struct Presented {
    UI::PopupType type;
    // Shared, so copies of this entry point to one record, and a reference got through As stays
    // valid when the list of popups grows.
    std::shared_ptr<UI::BasePopupInitialisingData> record;
    // Gives the record as the type the test expects. A mismatch throws, which gtest reports as a
    // failure of that test, instead of handing back a null pointer to trip over. The result can be
    // modified even through a const entry, which lets tests run its callbacks.
    template <class T>
    T& As() const {
        auto* typed = dynamic_cast<T*>(record.get());
        if (typed == nullptr) throw std::logic_error("unexpected record");
        return *typed;
    }
};

/** The popup stack: presented records are kept; dismissals are counted. */
class FakePopups final : public UI::IPopupPresentable {
public:
    // The caller's data is only a reference, so it is copied before it is kept. No view exists
    // here, and callers have to cope with the null result.
    UI::BasePopupView* PresentPopup(UI::PopupType type, const UI::BasePopupInitialisingData& data,
                                    Engine::Node*, std::optional<int>) override {
        shown.push_back({type, Copy(data)});
        return nullptr;
    }
    void DismissAll() override { ++dismissedAll; }
    void DismissTop() override { ++dismissed; }
    // Not counted: tests that check dismissals see only DismissTop and DismissAll.
    void DismissSpecific(UI::BasePopupView*, bool) override {}

    std::vector<UI::PopupType> Types() const {
        std::vector<UI::PopupType> types;
        for (const auto& entry : shown) types.push_back(entry.type);
        return types;
    }
    // Needs at least one presented popup, as back() on an empty vector is undefined. The entry
    // itself may move when another popup is presented, so hold on to the record and not to this
    // reference.
    const Presented& Last() const { return shown.back(); }

    std::vector<Presented> shown;
    int dismissed = 0;
    int dismissedAll = 0;

private:
    // Copies the data when its dynamic type is T or derives from it, and gives null otherwise.
    template <class T>
    static std::shared_ptr<UI::BasePopupInitialisingData> Try(const UI::BasePopupInitialisingData& data) {
        if (const auto* typed = dynamic_cast<const T*>(&data)) return std::make_shared<T>(*typed);
        return nullptr;
    }
    static std::shared_ptr<UI::BasePopupInitialisingData> Copy(const UI::BasePopupInitialisingData& data) {
        // Records are told apart by trying each known type; all five attempts run before the loop
        // starts. A type missing from this list is kept as a bare base record, on which As then
        // throws, so a new popup record that tests want to read has to be added here.
        for (auto copy :
             {Try<UI::StorePopupInitialisingData>(data), Try<UI::BuyHardsPopupInitialisingData>(data),
              Try<UI::BuyMultiplyIncomePopupData>(data), Try<UI::SkipTimePopupInitialisingData>(data),
              Try<UI::EarnMoneyPopupInitialisingData>(data)}) {
            if (copy) return copy;
        }
        return std::make_shared<UI::BasePopupInitialisingData>();
    }
};

/** The controller's side of the shop, writing what it is asked into one journal. */
class StoreJournal final : public Managers::IStoreHost {
public:
    void SaveCurrentState(bool forced) override { entries.push_back(fmt::format("save {}", forced)); }
    void UpdateTrends() override { entries.push_back("update"); }
    double AutomatedIncomeInSeconds() const override { return incomePerSecond; }
    void PresentReward(const Data::OfferReward& reward, const Data::BigInt& count) override {
        entries.push_back(
            fmt::format("popup {} {} x{}", TypeName(reward.Type), reward.ObjectId, count.str()));
    }
    // The callback is dropped, so whatever the service wants to do after the chest closes never
    // runs in these tests.
    void OpenChest(const Data::Chest& chest, const Data::BigInt& price, std::function<void()>, bool isFree,
                   Engine::Node*) override {
        entries.push_back(fmt::format("chest {} price={} free={}", chest.Id, price.str(), isFree));
    }
    void OpenCardOffer(const Data::CardOfferState& offer) override {
        entries.push_back(fmt::format("card offer {}", offer.CardId));
    }
    // Uses group "b", the same one the purchase flow is given in Start.
    std::string AdPlacement(Game::AdsType type) const override {
        return Game::AdsManager::GetPlacement(type, "b");
    }
    void ShowAdvert(Game::AdsType type, std::function<void(bool)> callback) override {
        entries.push_back(fmt::format("advert {}", Game::AdsTypeName(type)));
        // Nothing plays by itself: the test decides the outcome by calling advert with true for
        // watched or false for not. A second advert replaces the callback of the first.
        advert = std::move(callback);
    }
    int Energy() const override { return energy; }
    int MaxEnergy() const override { return maxEnergy; }
    float EnergyRecoveryTime() const override { return recovery; }
    void SkipMessengerSeconds(int seconds) override {
        entries.push_back(fmt::format("messenger skip {}", seconds));
    }
    void IncreaseItemsCount(int itemId, int count) override {
        entries.push_back(fmt::format("items {} +{}", itemId, count));
    }
    // Writes the same text for any quest type and currency; only the amount can be checked.
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt& amount, Data::CurrencyType) override {
        entries.push_back(fmt::format("quest cards +{}", amount.str()));
    }
    bool IsStoreScreen() const override { return storeScreen; }
    void EnterStoreScreen(bool playEffect) override {
        // Remembered so that IsStoreScreen answers true from now on, which OpenStore relies on to
        // see that the shop is already open.
        storeScreen = true;
        entries.push_back(fmt::format("enter store effect={}", playEffect));
    }
    void SelectShopTab() override { entries.push_back("shop tab"); }
    void LeaveStoreScreen() override { entries.push_back("home"); }
    Engine::Node* PopupsParent() const override { return nullptr; }
    int PlayerId() const override { return 4711; }

    // Hands over the entries and empties the journal in one go, so each check covers only what
    // happened since the last Take. Calling it without using the result discards earlier entries.
    std::vector<std::string> Take() { return std::exchange(entries, {}); }

    std::vector<std::string> entries;
    std::function<void(bool)> advert;
    double incomePerSecond = 2.5;
    int energy = 3;
    int maxEnergy = 10;
    // Seconds for one point of energy: 14400 s bring back 14400 / 600 = 24, but from 3 of 10 only
    // 7 fit.
    float recovery = 600;
    bool storeScreen = false;
};

/** The shop over the store stand-in; `Start()` builds the game, the store registers every content product. */
class StoreWorld : public OffersWorld {
public:
    // Order matters here. The settings go into game before OffersWorld::Start, because the
    // products are read from content right after it. Then come the prices, the purchase manager,
    // the flow that points to it, and last the shop service that uses the flow.
    void Start() {
        game.store.HardOffers = {{"hard.small", "", "0.99", 0, 100, 0, "Icons/hard1.png"},
                                 {"hard.big", "hard.big.old", "9.99", 0, 1000, 500, "Icons/hard2.png"}};
        game.store.MartinisOffer = {{20, 200, ""}, {50, 600, ""}};
        // Read as id, multiplier, price in hard currency and seconds: the first is x3 for 30 over
        // an hour, the second x2 for 60 over four hours.
        game.store.MultiplyIncomeOffers = {{81, 3, 30, 3600, "", std::nullopt},
                                           {82, 2, 60, 14400, "", std::nullopt}};
        game.store.SkipOneHourPrice = 10;
        game.store.SkipFourHoursPrice = 35;
        game.store.SkipDayPrice = 180;
        game.store.CanSkipTimeForAds = true;
        game.store.AdCooldown = 3600;
        game.store.TrendExchangePrice = 7;
        game.store.CommonGirlExchangePrice = 10;
        game.store.RareGirlExchangePrice = 20;
        game.store.EpicGirlExchangePrice = 40;
        game.store.MartiniExchangePrice = 2;
        game.store.SaleOffers.front().HardOffers = {{"hard.sale", "hard.small", "0.99", 0, 200, 100, ""}};
        // The event's store differs from the base on purpose: one martini pack against two, so a
        // test can tell by the count which store it was given.
        game.events.front().Store.MartinisOffer = {{5, 40, ""}};
        game.events.front().Store.MultiplyIncomeOffers = {};
        OffersWorld::Start();
        products = content->StoreSettings().GetAllInAppProducts();
        // Differs from the "0.99" and "9.99" in the offers, so a report shows whether its price
        // came from the store or from the caller.
        for (const auto& product : products) sdk.SetPrice(product.ProductId, "1.99 USD");
        purchaseManager = std::make_unique<Services::PurchaseManager>(sdk, products);
        // Lets the store's answers to the purchase manager arrive before any test buys something.
        Pump();
        flow = std::make_unique<Managers::PurchaseFlow>(Managers::PurchaseFlow::Services{
            scheduler, stateManager, *content, purchaseManager.get(), &network,
            [this](bool shown, const std::string& text) {
                // The text lookup wraps the key in angle brackets, so "lock <processing_purchase>"
                // proves that the key went through it.
                lockLog.push_back(shown ? "lock " + text : "unlock");
            },
            [](const std::string& key) { return "<" + key + ">"; }, [] { return std::string("b"); },
            Managers::PurchaseReports{
                [this] { return socialReady; },
                [this](float amount, const std::string& currency, const std::string& product) {
                    // Three decimals hide float noise, so 0.99f × 0.7 prints as 0.693.
                    reports.push_back(fmt::format("social {:.3f} {} {}", amount, currency, product));
                },
                [this](const std::string& name, const nlohmann::ordered_json& parameters) {
                    reports.push_back("analytics " + name + " " + parameters.dump());
                },
                [this] { reports.push_back("flush"); },
                [this](const std::string& name, const auto& values) {
                    std::string text = "attribution " + name;
                    for (const auto& [key, value] : values) text += " " + key + "=" + value;
                    reports.push_back(text);
                }}});
        // The popup stack is dereferenced here, so a test that wants another one must change
        // presenter before Start.
        store = std::make_unique<Managers::StoreService>(Managers::StoreService::Services{
            stateManager, *content, &network, *flow, *presenter, host, [this](const std::string& id) {
                // An id the store does not know gives an empty price text instead of a null
                // dereference.
                const auto* product = purchaseManager->FetchProduct(id);
                return product != nullptr ? product->localizedPriceString : std::string();
            }});
    }

    /** Runs frames so the store's answers (through the main-thread queue) arrive. */
    void Pump(int frames = 3) {
        // Purchases that need no frames are unaffected; for the others a single frame is enough in
        // some tests, and three leave room for answers that take more than one hop.
        for (int i = 0; i < frames; ++i) scheduler.Frame();
    }

    // Members are destroyed in reverse order, so the shop service goes before the flow, the flow
    // before the purchase manager, and that one before the store it was built on.
    Engine::InAppStoreSdk sdk{Engine::MainThreadQueue::Main()};
    std::vector<Data::InAppProduct> products;
    std::unique_ptr<Services::PurchaseManager> purchaseManager;
    std::unique_ptr<Managers::PurchaseFlow> flow;
    std::unique_ptr<Managers::StoreService> store;
    FakePopups popups;
    UI::IPopupPresentable* presenter = &popups;  // a real stack for scripted play
    StoreJournal host;
    std::vector<std::string> lockLog;
    std::vector<std::string> reports;
    // Read at each report, not when the flow is built, so a test may change it after Start.
    bool socialReady = true;
};

class StoreFixture : public ::testing::Test, public StoreWorld {
protected:
    // gtest creates a fresh fixture for each test, so balances, journals and held answers never
    // carry over.
    void SetUp() override { Start(); }
};

}  // namespace StoreTest
