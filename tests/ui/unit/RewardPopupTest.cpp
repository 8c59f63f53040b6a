// Reward cards, collection cards and the reward popup: which card each reward gets, the zero-amount and
// ownership looks, the event look and the claim.
#include "ui/popups/RewardPopup.h"

#include <limits>
#include <string>
#include <typeindex>

#include <gtest/gtest.h>

#include "ui/ViewTemplates.h"
#include "ui/cards/ChatItemCards.h"
#include "ui/cards/CollectionCards.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"

#include "UiFixture.h"

namespace UI {
namespace {

// Checks the reward cards one by one and then the popup that picks a card for a reward. The
// fixture registers the real view templates, so cards are instantiated by path and read back
// through their label and node paths. Small builders make one girl, one trend and one chat item
// with fixed ids, and a reward has to use the matching id to find its object. The popup tests pass
// a record whose callback raises a shared claim counter, and look at the chosen card's class and
// the buttons.
class RewardPopupTest : public TestSupport::UiFixture {
protected:
    RewardPopupTest() { RegisterViewTemplates(scene.templates(), popupManager->PrefabsManager); }

    template <class T>
    T& Card(const char* path) {
        // T has to be the class that the template at path puts on its root, because the component
        // pointer is dereferenced without a check.
        Engine::Node& node = scene.templates().Instantiate(path, canvas);
        return *node.GetComponent<T>();
    }

    static std::string Text(const View& view, std::string_view path) { return view.Get<Label>(path).text(); }
    static bool Shown(const View& view, std::string_view path) { return view.GetNode(path).activeSelf(); }

    // Makes one level for each entry of needs. The entry at index n is what the step from level n
    // to n + 1 takes: with {1, 5} a girl at level 1 needs 5 cards for level 2.
    static Data::BaseGirl Girl(int id, std::vector<uint64_t> needs) {
        Data::BaseGirl girl;
        girl.id = id;
        girl.name = "girl_name";
        for (uint64_t need : needs) {
            Data::Levelup level;
            level.neededCount = need;
            girl.levelups.push_back(level);
        }
        return girl;
    }

    RewardPopup* Present(PopupType type, const RewardPopupInitialisingData& data) {
        // Gives null when nothing was presented or when the popup is of another class, so callers
        // check the result before relying on it.
        return dynamic_cast<RewardPopup*>(popupManager->PresentPopup(type, data));
    }

    // Builds a record that suits every kind: value serves as a multiplier and time as 14400
    // seconds, or four hours. The lists hold girl 3, trend 4 and chat item 6, and the three
    // getters at the end are null, so nothing counts as owned.
    RewardPopupInitialisingData Record(Data::ObjectType type, int id, Data::BigInt count) {
        Data::Reward reward;
        reward.type = type;
        reward.objectId = id;
        reward.value = 2;
        reward.time = 14400;
        return {reward, std::move(count), [this] { ++claims; }, {Girl(3, {1, 5})}, {Trend()}, {ChatItem()},
                nullptr, nullptr, nullptr};
    }

    static Data::BaseTrend Trend() {
        Data::BaseTrend trend;
        trend.id = 4;
        trend.Name = "trend_name";
        Data::Levelup level;
        level.neededCount = 1;
        Data::MadeList(trend.levelups).push_back(level);
        return trend;
    }
    static Data::ChatItem ChatItem() {
        Data::ChatItem item;
        item.Id = 6;
        item.Name = "item_name";
        item.Rareness = Data::Rareness::Rare;
        return item;
    }

    int claims = 0;
};

TEST_F(RewardPopupTest, ShortDurationsAndClampedCounts) {
    // Parts that are zero are left out: 14400 is exactly 4 hours and gives "4h", while 5400 is
    // 3600 + 1800 and gives "1h 30m". Zero and negative durations give an empty text.
    const std::pair<int, const char*> durations[] = {
        {14400, "4h"}, {5400, "1h 30m"}, {90, "1m 30s"}, {45, "45s"}, {59, "59s"}, {0, ""}, {-5, ""}};
    for (const auto& [seconds, text] : durations) EXPECT_EQ(ShortDuration(seconds), text) << seconds;

    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Negative counts become 0, and counts above the 32-bit maximum stop at that maximum instead
    // of wrapping round.
    EXPECT_EQ(ClampToInt32(Data::BigInt(-7)), 0);
    EXPECT_EQ(ClampToInt32(Data::BigInt(12)), 12);
    EXPECT_EQ(ClampToInt32(Data::BigInt(kMax)), kMax);
    EXPECT_EQ(ClampToInt32(Data::BigInt("100000000000000000000000")), kMax);

    EXPECT_FLOAT_EQ(BarFill(3, 10), 0.3f);
    // More than needed still gives a full bar, not 1.2.
    EXPECT_FLOAT_EQ(BarFill(12, 10), 1.0f);
    EXPECT_FLOAT_EQ(BarFill(0, 0), 1.0f);  // nothing needed: a full bar, no division by zero
}

TEST_F(RewardPopupTest, MiniCardsHideTheCountOfAZeroAmount) {
    // Label rule: only the count hides; frame rule: the whole count frame hides.
    auto check = [&](MiniCard& card, auto setup, bool frameRule) {
        SCOPED_TRACE(typeid(card).name());
        // The cards' Setup methods take different arguments, so each call below wraps its own in a
        // lambda that takes only the amount.
        setup(Data::BigInt(0));
        EXPECT_FALSE(Shown(card, MiniCard::kCountTitle) && Shown(card, MiniCard::kCountFrame));
        EXPECT_EQ(Shown(card, MiniCard::kCountFrame), !frameRule);
        // The text is written even though it is hidden, so a hidden label does not keep an old
        // number.
        EXPECT_EQ(Text(card, MiniCard::kCountTitle), "0");
        setup(Data::BigInt(1500));
        EXPECT_TRUE(Shown(card, MiniCard::kCountFrame));
        if (!frameRule) card.GetNode(MiniCard::kCountTitle).SetActive(true);
        EXPECT_EQ(Text(card, MiniCard::kCountTitle), "1.5K");
    };
    auto& girl = Card<GirlCardMini>(CardPaths::kGirlCardMini);
    // The girl, trend and chat item cards follow the frame rule; the cards after them follow the
    // label rule.
    check(girl, [&](const Data::BigInt& n) { girl.Setup(Girl(1, {}), n); }, true);
    auto& trend = Card<TrendCardMini>(CardPaths::kTrendCardMini);
    check(trend, [&](const Data::BigInt& n) { trend.Setup(Trend(), n); }, true);
    auto& item = Card<ChatItemCardMini>(CardPaths::kChatItemCardMini);
    check(item, [&](const Data::BigInt& n) { item.Setup(ChatItem(), n); }, true);
    auto& resource = Card<ResourceCardMini>(CardPaths::kResourceCardMini);
    check(resource, [&](const Data::BigInt& n) { resource.Setup(Data::CurrencyType::hard, n); }, false);
    auto& energy = Card<EnergyCardMini>(CardPaths::kEnergyCardMini);
    check(energy, [&](const Data::BigInt& n) { energy.Setup(n); }, false);
    auto& booster = Card<BoosterCardMini>(CardPaths::kBoosterCardMini);
    check(booster, [&](const Data::BigInt& n) { booster.Setup(nullptr, 2, 59, n); }, false);
    // The multiplier and the duration were the same in both calls made by check, so they can still
    // be read here.
    EXPECT_EQ(Text(booster, BoosterCardMini::kBooster), "x2");
    EXPECT_EQ(Text(booster, BoosterCardMini::kDuration), "59s");
    auto& skip = Card<TimeSkipCardMini>(CardPaths::kTimeSkipCardMini);
    check(skip, [&](const Data::BigInt& n) { skip.Setup(nullptr, 5400, n); }, false);
    EXPECT_EQ(Text(skip, TimeSkipCardMini::kDuration), "1h 30m");
    auto& slot = Card<SlotCardMini>(CardPaths::kSlotCardMini);
    check(slot, [&](const Data::BigInt& n) { slot.Setup(nullptr, n); }, false);
    auto& gacha = Card<GachaCardMini>(CardPaths::kGachaCardMini);
    check(gacha, [&](const Data::BigInt& n) { gacha.Setup(Data::Chest{}, n); }, false);
}

TEST_F(RewardPopupTest, LargeCardsShowTheirCountersAndAnUnnamedSkipHasNoTitle) {
    auto& currency = Card<CurrencyCard>(CardPaths::kCurrencyCard);
    currency.Setup(Data::CurrencyType::martini, Data::BigInt(1500));
    EXPECT_EQ(currency.Get<Label>(CurrencyCard::kTitle).key(), "Martini");
    EXPECT_EQ(Text(currency, CurrencyCard::kCountTitle), "1.5K");
    // Moves the counter: the frame used by Setup is hidden and the one at the bottom appears with
    // the new number.
    currency.SetBottomCounter2(3);
    EXPECT_FALSE(Shown(currency, CurrencyCard::kCountFrame));
    EXPECT_TRUE(Shown(currency, CurrencyCard::kBottomFrame));
    EXPECT_EQ(Text(currency, CurrencyCard::kBottomCounter), "3");

    auto& skip = Card<SkipTimeCard>(CardPaths::kSkipTimeCard);
    Data::Reward reward;
    reward.type = Data::ObjectType::SkipTime;
    reward.time = 14400;
    skip.Setup(reward, 1);
    // 14400 seconds is a duration with a text key of its own, so the key is compared, not a
    // translated text. A count of 1 hides the counter frame.
    EXPECT_EQ(skip.Get<Label>(SkipTimeCard::kDuration).key(), "skip_4_hours");
    EXPECT_FALSE(Shown(skip, SkipTimeCard::kCounterFrame));
    // Two hours has no such key. The card must accept it and show an empty title, with the count
    // of 3 still visible.
    reward.time = 7200;
    EXPECT_NO_THROW(skip.Setup(reward, 3));
    EXPECT_EQ(Text(skip, SkipTimeCard::kDuration), "");
    EXPECT_EQ(Text(skip, SkipTimeCard::kCounter), "3");

    auto& slots = Card<SlotsCountContainer>(CardPaths::kSlotsCountContainer);
    // Twelve of ten is cut to a full bar, and zero of zero counts as full as well.
    slots.Show(12, 10);
    EXPECT_FLOAT_EQ(slots.Get<Engine::Image>(SlotsCountContainer::kProgress).fillAmount, 1.0f);
    slots.Show(0, 0);
    EXPECT_FLOAT_EQ(slots.Get<Engine::Image>(SlotsCountContainer::kProgress).fillAmount, 1.0f);
}

TEST_F(RewardPopupTest, GirlCardOwnershipLooks) {
    // One row for each look. With needs {1, 5, 0}, level 1 and 2 duplicates give "2/5" and a fill
    // of 0.4, and 5 duplicates make the upgrade available. Level 3 is the last, so the counter
    // shows the duplicates alone. Level 0 is locked unless the card is told to show a false first
    // level, which reads "1/1".
    struct Case {
        uint32_t level, duplicates;
        bool fake;
        OwnershipLook look;
        const char* counter;
        float fill;
        bool levelBackground, lock, upgrade;
    };
    // Needs: level 2 takes 5 cards, level 3 takes 0 (a bar full at once), then the last level.
    const Case cases[] = {
        {1, 2, false, OwnershipLook::Collecting, "2/5", 0.4f, true, false, false},
        {1, 5, false, OwnershipLook::ReadyToUpgrade, "5/5", 1.0f, false, false, true},
        {2, 0, false, OwnershipLook::ReadyToUpgrade, "0/0", 1.0f, false, false, true},
        {3, 7, false, OwnershipLook::LastLevel, "7", 1.0f, true, false, false},
        {0, 0, false, OwnershipLook::Locked, "Locked", 0.0f, true, true, false},
        {0, 0, true, OwnershipLook::Collecting, "1/1", 1.0f, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.duplicates) + (c.fake ? " fake" : ""));
        auto& card = Card<GirlCardView>(CardPaths::kGirlCard);
        Data::BaseGirlState state;
        state.GirlId = 3;
        state.Level = c.level;
        state.DuplicatesCount = c.duplicates;
        int taps = 0;
        // Set before Setup, which is where the card works out its look.
        card.fakeFirstLevel = c.fake;
        // The card is given a function that returns the state, not a copy of it. The function
        // refers to a local of this pass, which is why the card is destroyed before the pass ends.
        card.Setup(Girl(3, {1, 5, 0}), [&state] { return &state; }, {}, [&] { ++taps; });
        EXPECT_EQ(card.look(), c.look);
        EXPECT_EQ(Text(card, CollectionCard::kDuplicates), c.counter);
        EXPECT_FLOAT_EQ(card.Get<Engine::Image>(CollectionCard::kDuplicatesBar).fillAmount, c.fill);
        EXPECT_EQ(Shown(card, CollectionCard::kLevelBackground), c.levelBackground);
        EXPECT_EQ(Shown(card, CollectionCard::kLock), c.lock);
        EXPECT_EQ(Shown(card, CollectionCard::kUpgradeAvailable), c.upgrade);
        card.node().GetComponent<SceneButton>()->Press();
        // A locked card swallows the tap; with the other looks the callback runs once.
        EXPECT_EQ(taps, c.look == OwnershipLook::Locked ? 0 : 1);
        card.node().Destroy();
    }
}

TEST_F(RewardPopupTest, GirlCardFollowsTheStateAtEveryFixedStepUntilItAnimates) {
    auto& card = Card<GirlCardView>(CardPaths::kGirlCard);
    Data::BaseGirlState state;
    state.Level = 1;
    state.DuplicatesCount = 1;
    card.Setup(Girl(3, {1, 10}), [&state] { return &state; }, {}, {});
    // The state changes behind the card's back: there is no new Setup, so the text can only follow
    // through the fixed steps that run next.
    state.DuplicatesCount = 4;
    scheduler.RunFor(0.1);
    EXPECT_EQ(Text(card, CollectionCard::kDuplicates), "4/10");

    state.DuplicatesCount = 5;
    // The counter starts at the given 3, whatever the state says, and climbs to the 5 in the
    // state. With 10 needed the bar ends at 0.5.
    card.AnimateProgress(3);
    EXPECT_EQ(Text(card, CollectionCard::kDuplicates), "3/10");
    RunFor(1.3);
    EXPECT_EQ(Text(card, CollectionCard::kDuplicates), "5/10");
    EXPECT_FLOAT_EQ(card.Get<Engine::Image>(CollectionCard::kDuplicatesBar).fillAmount, 0.5f);
    // Once it has animated, the card stops reading the state, so 9 does not appear.
    state.DuplicatesCount = 9;
    RunFor(0.2);
    EXPECT_EQ(Text(card, CollectionCard::kDuplicates), "5/10");  // a still picture after the animation
}

TEST_F(RewardPopupTest, EachObjectKindGetsItsCard) {
    const std::pair<Data::ObjectType, std::type_index> kinds[] = {
        {Data::ObjectType::Girl, typeid(GirlCardView)},
        {Data::ObjectType::Trend, typeid(TrendMiniCardView)},
        {Data::ObjectType::Dollars, typeid(CurrencyCard)},
        {Data::ObjectType::Martini, typeid(CurrencyCard)},
        {Data::ObjectType::HardCurrency, typeid(CurrencyCard)},
        {Data::ObjectType::ChatItem, typeid(ChatItemCard)},
        {Data::ObjectType::Energy, typeid(EnergyCard)},
        {Data::ObjectType::PhotoSlots, typeid(PhotoSlotCard)},
        {Data::ObjectType::Booster, typeid(BoosterCard)},
        {Data::ObjectType::SkipTime, typeid(SkipTimeCard)},
    };
    // Runs parallel to kinds, so the two must keep the same order and length. The ids 3, 4 and 6
    // match the objects in the record; kinds without an object use 0.
    const int ids[] = {3, 4, 0, 0, 0, 6, 0, 0, 0, 0};
    int i = 0;
    for (const auto& [type, cardType] : kinds) {
        SCOPED_TRACE(static_cast<int>(type));
        // The large count goes through every kind, so cards that count in 32 bits get a value they
        // cannot hold.
        RewardPopup* popup = Present(PopupType::Reward, Record(type, ids[i++], Data::BigInt("99999999999999")));
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->card(), nullptr);
        const View* view = popup->card()->GetComponent<View>();
        ASSERT_NE(view, nullptr);
        // typeid on the dereferenced view gives the class of the actual card, not the View type of
        // the pointer.
        EXPECT_EQ(std::type_index(typeid(*view)), cardType);
        popupManager->DismissAll();
        Frames(1);
    }
    // A chest has no card of its own here: the popup is still presented, but card() is null.
    RewardPopup* chest = Present(PopupType::Reward, Record(Data::ObjectType::Chest, 1, 1));
    EXPECT_EQ(chest->card(), nullptr);
    popupManager->DismissAll();

    // A count past 32 bits is clamped for the cards that count in 32 bits.
    RewardPopup* slots = Present(PopupType::Reward, Record(Data::ObjectType::PhotoSlots, 0, Data::BigInt("99999999999999")));
    // 2147483647 is the largest signed 32-bit number, the point at which the count is cut off.
    EXPECT_EQ(Text(*slots->card()->GetComponent<View>(), PhotoSlotCard::kCounterTitle), "2147483647");
}

TEST_F(RewardPopupTest, ABoosterFromAChestOrOfferLeavesTheCardEmpty) {
    Data::ChestReward fromChest;
    // This reward type goes through another constructor of the record. The booster card is still
    // created, but its multiplier text stays empty.
    fromChest.ObjectType = Data::ObjectType::Booster;
    RewardPopup* popup = Present(PopupType::Reward, RewardPopupInitialisingData(fromChest, 1, {}, {}, {}, {}, nullptr,
                                                                                nullptr, nullptr));
    ASSERT_NE(popup->card(), nullptr);
    EXPECT_EQ(Text(*popup->card()->GetComponent<View>(), BoosterCard::kMultiply), "");
}

TEST_F(RewardPopupTest, ClaimAndCloseBothClaimAndTheEventLookHoldsClaimBackASecond) {
    RewardPopup* popup = Present(PopupType::Reward, Record(Data::ObjectType::Dollars, 0, 10));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->eventMode);
    popup->ClaimButton()->Press();
    ASSERT_NE(popup->closeButton(), nullptr);
    // The popup is still on the stack after the claim button, as the callback does nothing but
    // count. Pressing close therefore raises the counter a second time.
    popup->closeButton()->Press();
    EXPECT_EQ(claims, 2);
    popupManager->DismissAll();
    Frames(1);

    RewardPopup* event = Present(PopupType::EventReward, Record(Data::ObjectType::Girl, 3, 1));
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->eventMode);
    EXPECT_TRUE(event->GetNode(RewardPopup::kStars).activeSelf());
    EXPECT_TRUE(event->GetNode(RewardPopup::kNewGirl).activeSelf());  // not owned yet
    auto* girl = event->card()->GetComponent<GirlCardView>();
    // The record's state getter is null, so the girl is not owned. The false first level keeps her
    // card from looking locked, and her progress is hidden.
    EXPECT_TRUE(girl->fakeFirstLevel);
    EXPECT_TRUE(girl->hideProgress);
    EXPECT_FALSE(event->ClaimButton()->node().activeSelf());
    // The claim button must still be hidden after half a second and visible after 1.1 seconds in
    // total, on either side of the one-second wait.
    RunFor(0.5);
    EXPECT_FALSE(event->ClaimButton()->node().activeSelf());
    // Read partway through, so that the later comparison shows the lights still turning.
    const float turned = event->GetNode(RewardPopup::kLights).transform().localRotation;
    RunFor(0.6);
    EXPECT_TRUE(event->ClaimButton()->node().activeSelf());
    EXPECT_NE(event->GetNode(RewardPopup::kLights).transform().localRotation, turned);
    event->ClaimButton()->Press();
    // Two claims from the ordinary popup and one from the event popup: dismissing popups in
    // between added none.
    EXPECT_EQ(claims, 3);
}

}  // namespace
}  // namespace UI
