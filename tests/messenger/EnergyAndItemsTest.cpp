// Energy regeneration and time skips, grants of energy and chat items, memory slots and photo unlocking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MessengerFixture.h"
#include "platform/core/Log.h"

namespace MessengerTest {
namespace {

// Checks how the engine changes energy, chat items and photos, using a clock that the tests move
// by hand. Open builds the content with the recovery time, cap and chat system a test asks for,
// starts the engine and records its energy events. Tests then write the starting values straight
// into the messenger state, call one engine method and compare the state, the events and the
// number of saves. The counters are reset just before the call under test, so setup does not show
// up in them.
class EnergyAndItems : public MessengerFixture {
protected:
    // A test may call this repeatedly, as the table of regeneration cases does. The recorded
    // events are cleared and the subscription is replaced each time, so one case does not see
    // another's events.
    void Open(float recoverySeconds = 300, int maxEnergy = 10, bool newSystem = true) {
        Build(newSystem, [&](Data::ContentFiles& files) {
            files.chatSettings.EnergyRecoveryTime = recoverySeconds;
            files.chatSettings.MaxEnergy = maxEnergy;
        });
        Start();
        energyEvents.clear();
        subscription = engine->OnEnergyUpdated.Subscribe([this](int energy) { energyEvents.push_back(energy); });
    }
    Data::PhotoState Photo(int id, bool locked) {
        Data::PhotoState photo;
        photo.PhotoId = id;
        photo.IsLocked = locked;
        return photo;
    }

    std::vector<int> energyEvents;
    Engine::Subscription subscription;
};

TEST_F(EnergyAndItems, RegenerationGivesWholePeriodsUpToTheCapAndRestartsTheClock) {
    struct Case {
        const char* name;
        float recovery;
        int energy;
        double secondsAgo;  // NaN: the date was never set
        int expected;
        // The new energy total, not the gain, or 0 when nothing changed. Going from 4 to 7 returns
        // 7, while lastEnergyIncome becomes 3.
        int returned;
    };
    const double unset = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases{
        {"three periods, the rest lost", 300, 4, 1000, 7, 7},
        {"less than a period", 300, 4, 299, 4, 0},
        {"capped at the maximum", 300, 4, 100000, 10, 10},
        {"thirty days away", 300, 0, 30 * 86400.0, 10, 10},
        {"above the cap after a grant", 300, 12, 100000, 12, 0},
        {"clock set backwards", 300, 4, -5000, 4, 0},
        {"date never set", 300, 4, unset, 10, 10},
        {"no recovery time", 0, 4, 100000, 4, 0},
        {"negative recovery time", -5, 4, 100000, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.recovery);
        Messenger().Energy = c.energy;
        Messenger().LastEnergyChangeDate =
            std::isnan(c.secondsAgo) ? Data::DateTime() : Data::DateTime::Now().AddSeconds(-c.secondsAgo);
        const Data::DateTime before = Messenger().LastEnergyChangeDate;
        engine->lastEnergyIncome = -1;
        saves = 0;
        // Opened after the setup, so only messages logged by the call below are seen.
        Engine::LogCapture log;

        EXPECT_EQ(engine->RecoverEnergyIfNeeded(), c.returned);
        EXPECT_EQ(Messenger().Energy, c.expected);
        if (c.returned != 0) {
            EXPECT_EQ(Messenger().LastEnergyChangeDate, Data::DateTime::Now());
            EXPECT_EQ(engine->lastEnergyIncome, c.expected - c.energy);
            EXPECT_EQ(energyEvents, std::vector<int>{c.expected});
            EXPECT_EQ(saves, 1);
        } else {
            // The date has to stay when nothing was gained. If each check moved it, frequent
            // checks would keep pushing the next period away and energy would never come back.
            EXPECT_EQ(Messenger().LastEnergyChangeDate, before);
            EXPECT_TRUE(energyEvents.empty());
            EXPECT_EQ(saves, 0);
        }
        // The log names the setting exactly in the cases where it is zero or negative, the values
        // that cannot be used as a period.
        EXPECT_EQ(log.Contains("EnergyRecoveryTime"), c.recovery <= 0);
    }
}

TEST_F(EnergyAndItems, RegenerationOnTheTickAcrossALongAbsence) {
    Open(180, 20);
    Messenger().Energy = 2;
    Messenger().LastEnergyChangeDate = Data::DateTime::Now();
    clock->Advance(179);
    EXPECT_EQ(engine->RecoverEnergyIfNeeded(), 0);
    // The check at 179 s did not restart the clock, so one more second completes the 180 s period
    // and energy goes from 2 to 3.
    clock->Advance(1);
    EXPECT_EQ(engine->RecoverEnergyIfNeeded(), 3);
    // Eight hours are 160 periods of 180 s, far more than the 17 needed to reach the cap of 20.
    // The second absence starts at the cap, so it returns 0 and raises no event.
    clock->Advance(8 * 3600);
    EXPECT_EQ(engine->RecoverEnergyIfNeeded(), 20);
    clock->Advance(8 * 3600);
    EXPECT_EQ(engine->RecoverEnergyIfNeeded(), 0);
    EXPECT_EQ(energyEvents, (std::vector<int>{3, 20}));
}

TEST_F(EnergyAndItems, SkipSecondsRegeneratesAsIfTheTimeHadPassed) {
    Open(600, 10);
    Messenger().Energy = 2;
    Messenger().LastEnergyChangeDate = Data::DateTime::Now();
    engine->lastEnergyIncome = -1;
    clock->Advance(30);
    // The 30 s already passed count along with the skip: 3630 s hold six periods of 600 s, so 2
    // becomes 8.
    engine->SkipSeconds(3600);
    EXPECT_EQ(Messenger().Energy, 8);
    EXPECT_EQ(Messenger().LastEnergyChangeDate, Data::DateTime::Now());  // now, not now + the skip
    EXPECT_EQ(engine->lastEnergyIncome, -1);
    EXPECT_EQ(energyEvents, std::vector<int>{8});
    // The largest int must still end at the cap and not overflow, and the negative skip after it
    // must take nothing away.
    engine->SkipSeconds(std::numeric_limits<int>::max());
    EXPECT_EQ(Messenger().Energy, 10);
    engine->SkipSeconds(-100000);
    EXPECT_EQ(Messenger().Energy, 10);
}

TEST_F(EnergyAndItems, GrantsOfEnergyAndItems) {
    Open(300, 10);
    int itemEvents = 0;
    // Stays at -1 if the event never fires, which the final check would catch.
    int savesAtItemEvent = -1;
    auto items = engine->OnItemsCountChanged.Subscribe([&] {
        ++itemEvents;
        savesAtItemEvent = saves;
    });
    // Moves the present away from the starting time, so the date check below can tell that the
    // grant restarted the clock.
    clock->Advance(50);
    saves = 0;
    engine->IncreaseEnergy(15);  // no cap on grants
    EXPECT_EQ(Messenger().Energy, 25);
    EXPECT_EQ(Messenger().LastEnergyChangeDate, Data::DateTime::Now());
    EXPECT_EQ(energyEvents, std::vector<int>{25});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(engine->RecoverEnergyIfNeeded(), 0);

    // A repeated item adds to its existing entry, 2 + 3 = 5, and entries keep the order in which
    // they were first granted.
    engine->IncreaseItemsCount(1203, 2);
    engine->IncreaseItemsCount(1201, 1);
    engine->IncreaseItemsCount(1203, 3);
    ASSERT_EQ(Messenger().Equipment.size(), 2U);
    EXPECT_EQ(Messenger().Equipment[0].ItemId, 1203);
    EXPECT_EQ(Messenger().Equipment[0].Amount, 5);
    EXPECT_EQ(Messenger().Equipment[1].ItemId, 1201);
    EXPECT_EQ(itemEvents, 3);
    // One save from the energy grant and one from each of the three item grants, read inside the
    // handler of the last event.
    EXPECT_EQ(savesAtItemEvent, 4);  // saved before the event
}

TEST_F(EnergyAndItems, MemorySlotsUnlockTheFirstPhotosAndKeepTheSurplus) {
    Open(300, 10, false);
    Messenger().MemorySlotsCount = 10;
    // Ten open photos fill the ten slots exactly, and the last two are locked.
    for (int i = 0; i < 12; ++i) Messenger().Photos.push_back(Photo(1301 + i, i >= 10));
    int photoEvents = 0;
    auto photos = engine->OnPhotosUpdated.Subscribe([&] { ++photoEvents; });
    saves = 0;

    engine->IncreaseMemorySlots(Data::MemorySlotsOffer{"", 20, 1, false, 0});
    EXPECT_EQ(Messenger().MemorySlotsCount, 11);
    EXPECT_FALSE(Messenger().Photos[10].IsLocked);
    EXPECT_TRUE(Messenger().Photos[11].IsLocked);
    // Sixteen slots for twelve photos: the last photo opens and the four spare slots stay in the
    // count.
    engine->IncreaseMemorySlots(uint64_t{5});
    EXPECT_EQ(Messenger().MemorySlotsCount, 16);
    EXPECT_FALSE(Messenger().Photos[11].IsLocked);
    EXPECT_EQ(photoEvents, 2);
    EXPECT_EQ(saves, 2);
    // The count stops at the largest int; a plain conversion or addition could wrap to a wrong
    // number.
    engine->IncreaseMemorySlots(std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(Messenger().MemorySlotsCount, std::numeric_limits<int>::max());
}

TEST_F(EnergyAndItems, UnlockingPhotos) {
    Open();
    Messenger().Photos = {Photo(1302, true)};
    saves = 0;
    engine->UnlockPhoto(1302);
    engine->UnlockPhoto(1304);  // not owned: added unlocked
    ASSERT_EQ(Messenger().Photos.size(), 2U);
    EXPECT_FALSE(Messenger().Photos[0].IsLocked);
    EXPECT_EQ(Messenger().Photos[1].PhotoId, 1304);
    EXPECT_FALSE(Messenger().Photos[1].IsLocked);
    EXPECT_EQ(saves, 2);

    engine->UnlockAllPhotos();
    // Equal sizes mean that the missing photos were added and the two already owned were not
    // duplicated. The save count stays at 2, so unlocking everything does not save by itself.
    EXPECT_EQ(Messenger().Photos.size(), content->AllPhotos().size());
    EXPECT_EQ(saves, 2);
}

}  // namespace
}  // namespace MessengerTest
