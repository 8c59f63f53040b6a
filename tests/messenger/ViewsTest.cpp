// The energy screens and chat-reward popups, headless: built from their templates, driven through their
// named buttons, over the chat engine on the sample content.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/EnergyViews.h"
#include "messenger/views/MessengerViews.h"
#include "messenger/views/TimeTexts.h"
#include "platform/core/Log.h"
#include "ui/kit/Label.h"

namespace MessengerTest {
namespace {

using Views = ViewsFixture;

// Walks each registered path, so a newly registered template is covered without editing this test.
// The popup types further down are a hand-written list and need a new entry for a new popup.
TEST_F(Views, EveryTemplateBuildsWithItsChildrenAndTexts) {
    // Must exist before the first template is built, because the checks at the end read what was
    // logged during the whole loop.
    Engine::LogCapture log;
    for (const std::string& path : scene.templates().Paths()) {
        SCOPED_TRACE(path);
        Engine::Node* built = nullptr;
        ASSERT_NO_THROW(built = &scene.templates().Instantiate(path, canvas));
        // One frame runs before the node is destroyed, so problems that show up only in a frame
        // update reach the log too.
        Frames(1);
        built->Destroy();
    }
    for (const UI::PopupType type : {UI::PopupType::BuyEnergy, UI::PopupType::GetEnergy,
                                     UI::PopupType::ContinueConversation, UI::PopupType::DoubleChatRewards,
                                     UI::PopupType::SensitiveContent, UI::PopupType::Messenger,
                                     UI::PopupType::PhotoGallery, UI::PopupType::PhotosAlbum,
                                     UI::PopupType::PhotosAlbum2, UI::PopupType::PhotosAlbum3,
                                     UI::PopupType::ChatItemsList, UI::PopupType::RewardsFromChat,
                                     UI::PopupType::BuyMemorySlots}) {
        EXPECT_NE(popupManager->PrefabsManager.Find(type), nullptr) << UI::PopupTypeName(type);
    }
    EXPECT_FALSE(log.Has(Engine::LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains("wasn't found")) << "a text key is missing from the dictionary";
}

// A part that is zero is dropped wherever it stands: 86400 + 3600 + 5 seconds has no minutes and
// reads "1d 1h 5s". Zero and negative durations give an empty text. CooldownText keeps a trailing
// space and leaves out the seconds once there are hours, so 2 h 5 min 12 s becomes "2h 5m ".
TEST_F(Views, TimeTextsLeaveOutEmptyParts) {
    EXPECT_EQ(UI::TimeParts(Seconds(18 * 60 + 20)), "18m 20s");
    EXPECT_EQ(UI::TimeParts(Seconds(86400 + 3600 + 5)), "1d 1h 5s");
    EXPECT_EQ(UI::TimeParts(Seconds(0)), "");
    EXPECT_EQ(UI::TimeParts(Seconds(-30)), "");
    EXPECT_EQ(UI::CooldownText(Seconds(59 * 60 + 30)), "59m 30s ");
    EXPECT_EQ(UI::CooldownText(Seconds(2 * 3600 + 5 * 60 + 12)), "2h 5m ");
}

// The section count is energy times sections over maximum, rounded down and held between 0 and the
// number of sections: 7 * 10 / 20 = 3.5 gives 3, while 25 of 20 stays at 10 and -3 gives 0.
TEST_F(Views, EnergyGaugeFillsSectionsAndBlinksTheNextOne) {
    EXPECT_EQ(UI::FilledEnergySections(7, 20, 10), 3);
    EXPECT_EQ(UI::FilledEnergySections(20, 20, 10), 10);
    EXPECT_EQ(UI::FilledEnergySections(25, 20, 10), 10);
    EXPECT_EQ(UI::FilledEnergySections(-3, 20, 10), 0);
    EXPECT_EQ(UI::FilledEnergySections(0, 0, 10), 10);  // no maximum: shown full
    EXPECT_EQ(UI::FilledEnergySections(5, -1, 10), 10);

    Open();
    // Written straight to the state before Setup, which draws the gauge at once: the title is
    // checked without running a frame.
    Messenger().Energy = 7;
    auto& gauge = Make<UI::EnergyButton>(UI::MessengerViewPaths::kEnergyButton);
    int clicks = 0;
    gauge.Setup(*engine, [&] { ++clicks; });
    const auto sections = gauge.progressSection();
    ASSERT_EQ(sections.size(), 10U);
    EXPECT_EQ(gauge.EnergyTitle().text(), "7");
    // Sections 0 to 2 are filled and section 3 is the blinking one. It is active as well, hence
    // "up to and including 3".
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sections[static_cast<std::size_t>(i)]->node().activeSelf(), i <= 3);
    }
    EXPECT_EQ(gauge.blinkingSection(), 3);

    // 7 + 13 = 20 reaches the maximum, so all ten sections fill and no next one is left to blink,
    // which the gauge reports as -1.
    engine->IncreaseEnergy(13);
    EXPECT_EQ(gauge.EnergyTitle().text(), "7");  // redrawn in the late update, once
    Frames(1);
    EXPECT_EQ(gauge.EnergyTitle().text(), "20");
    EXPECT_EQ(gauge.blinkingSection(), -1);
    for (auto* section : gauge.progressSection()) EXPECT_TRUE(section->node().activeSelf());

    gauge.node().GetComponent<UI::SceneButton>()->Press();
    EXPECT_EQ(clicks, 1);
    gauge.node().Destroy();
    Frames(1);
    engine->IncreaseEnergy(1);  // the destroyed gauge no longer listens
    Frames(1);
}

// The countdown covers all the energy still lacking, not just the next point: 5 needed less 3
// owned is 2, times 600 s is 1200 s, less the 100 s already passed is 1100 s, or 18m 20s.
TEST_F(Views, NoEnergyBlockCountsDownThenReloadsAndHides) {
    Open([](Data::ContentFiles& files) { files.chatSettings.EnergyRecoveryTime = 600; });
    Messenger().Energy = 3;
    Messenger().LastEnergyChangeDate = DateTime::Now().AddSeconds(-100);
    auto& block = Make<UI::NoEnergyBlock>(UI::MessengerViewPaths::kNoEnergyBlock);
    int reloads = 0, getEnergy = 0;
    block.Setup(5, *engine, stateManager, [&] { ++getEnergy; }, [&] { ++reloads; });
    EXPECT_EQ(block.title().text(), "You need 5 energy to answer");
    EXPECT_EQ(block.timerTitle().text(), "18m 20s");
    // 1100 - 1.05 = 1098.95 s remain, and the fraction is cut off, so the label reads 18m 18s and
    // not 18m 19s.
    RunFor(1.05);
    EXPECT_EQ(block.timerTitle().text(), "18m 18s");
    block.moreInfoButtton().Press();
    EXPECT_EQ(getEnergy, 1);

    // 3 + 2 = 5 meets the need. The block notices this while frames run, calls the reload callback
    // a single time and hides itself.
    engine->IncreaseEnergy(2);
    RunFor(0.1);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(block.node().activeSelf());
}

// Cooldowns are matched to offers by energy count, so two offers of 5 energy share one cache
// entry. The popup itself neither buys nor closes: both actions go out through the callbacks given
// in its data.
TEST_F(Views, BuyEnergyPopupShowsEveryOfferWithItsCooldownAndBuysThroughItsCallback) {
    Open([](Data::ContentFiles& files) {
        files.chatSettings.EnergyOffers[0].Cooldown = 3600;   // the advert offer, 5 energy
        files.chatSettings.EnergyOffers[1].EnergyCount = 5;  // a paid offer keyed the same
        files.chatSettings.EnergyOffers[1].Cooldown = 3600;
    });
    // The entry is 30 s old, so 3600 - 30 = 3570 s remain, shown as "59m 30s " on the first two
    // cards. The third offer gives 30 energy, matches no entry and shows no cooldown.
    Messenger().EnergyAdsCache = std::vector<Data::OfferCooldownCache>{{5, DateTime::Now().AddSeconds(-30)}};
    std::vector<int> bought;
    int closes = 0;
    auto* popup = static_cast<UI::BuyEnergyPopup*>(popupManager->PresentPopup(
        UI::PopupType::BuyEnergy,
        UI::BuyEnergyPopupInitialisingData(content->ChatSettings(), *engine, stateManager,
                                           [&](const Data::EnergyOffer& offer) { bought.push_back(offer.Price); },
                                           [&] { ++closes; })));
    ASSERT_NE(popup, nullptr);
    const auto cards = popup->Cards();
    ASSERT_EQ(cards.size(), 3U);
    // The advert offer: its advert button, disabled while the cooldown runs.
    EXPECT_TRUE(cards[0]->ViewAdButton().node().activeSelf());
    EXPECT_FALSE(cards[0]->BuyButton().node().activeSelf());
    EXPECT_FALSE(cards[0]->ViewAdButton().interactable());
    EXPECT_EQ(cards[0]->CooldownTitle().text(), "59m 30s ");
    EXPECT_EQ(cards[1]->CooldownTitle().text(), "59m 30s ");
    EXPECT_FALSE(cards[2]->CooldownTitle().node().activeSelf());
    EXPECT_EQ(cards[2]->PriceTitle().text(), "40");
    EXPECT_EQ(cards[2]->CountTitle().text(), "30");

    cards[2]->BuyButton().Press();
    cards[0]->ViewAdButton().Press();  // disabled while the cooldown runs
    // Only the price 40 is recorded: the press on the disabled advert button never reaches the
    // callback.
    EXPECT_EQ(bought, std::vector<int>{40});
    popup->CloseButton().Press();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popupManager->popups().size(), 1U);  // the caller closes it

    // 3600 s is more than the 3570 s left. The cards change only when a frame runs, so the clock
    // step alone would not enable the button.
    clock->Advance(3600);
    Frames(1);
    EXPECT_TRUE(cards[0]->ViewAdButton().interactable());
    EXPECT_FALSE(cards[0]->CooldownTitle().node().activeSelf());

    auto& recovery = popup->Get<UI::FreeEnergyRecovery>(UI::BuyEnergyPopup::kFreeEnergyRecovery);
    EXPECT_EQ(recovery.timerLabel().text(), "Energy is full");
    // Energy and date are changed behind the open popup, so the label must read the state again
    // each time it refreshes instead of keeping what it saw when presented.
    Messenger().Energy = 3;
    Messenger().LastEnergyChangeDate = DateTime::Now().AddSeconds(-60);
    RunFor(0.05);
    // 1m 59s fits a recovery time of 180 s in the sample content: 180 - 60 - 0.05 = 119.95 s, cut
    // to 119.
    EXPECT_EQ(recovery.timerLabel().text(), "Next energy in\n1m 59s");  // 0.05 s later
}

// Runs the popup once without and once with active quests. The quest callback fires while the
// popup is being presented, so the shown ids can be checked right away.
TEST_F(Views, GetEnergyPopupShowsAQuestOnlyWhenOneIsActive) {
    Open();
    for (const bool withQuest : {false, true}) {
        SCOPED_TRACE(withQuest);
        state->seasonState.actualQuests.clear();
        const Data::Season& season = *content->Season();
        // Two quests are active and the quests2 id comes first, yet the popup is expected to show
        // only the one from quests. Position in the list therefore does not decide which quest
        // appears.
        if (withQuest) state->seasonState.actualQuests = {Data::ListOrEmpty(season.quests2).front(), season.quests.front()};
        std::vector<int> shownQuests;
        std::vector<std::string> pressed;
        auto* popup = static_cast<UI::GetEnergyPopup*>(popupManager->PresentPopup(
            UI::PopupType::GetEnergy,
            UI::GetEnergyPopupInitialisingData(
                stateManager, *content,
                [&](Engine::Node&, const Data::Quest& quest) { shownQuests.push_back(quest.id); },
                [&] { pressed.push_back("shop"); }, [&] { pressed.push_back("main"); },
                [&] { pressed.push_back("energy"); }, [&] { pressed.push_back("close"); })));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->questView().activeSelf(), withQuest);
        EXPECT_EQ(shownQuests, withQuest ? std::vector<int>{season.quests.front()} : std::vector<int>{});
        popup->openGachaButton().Press();
        popup->openMainButton().Press();
        popup->buyEnergyButton().Press();
        popup->closeButton().Press();
        // The order of the names matches the order of the presses, so two buttons with swapped
        // callbacks would fail here.
        EXPECT_EQ(pressed, (std::vector<std::string>{"shop", "main", "energy", "close"}));
        // Clears the popup and lets a frame pass, so the second round does not start with the
        // first round's popup still open.
        popupManager->DismissAll();
        Frames(1);
    }
}

TEST_F(Views, SmallPopupsAnswerThroughTheirRecords) {
    std::vector<std::string> pressed;
    // Makes a callback that records a name. The pointer is captured by value, which holds because
    // the names passed in are string literals. The list is captured by reference and must outlive
    // the popups' use of it.
    auto note = [&](const char* what) { return [&pressed, what] { pressed.emplace_back(what); }; };

    auto* proceed = static_cast<UI::ContinueConversationPopup*>(popupManager->PresentPopup(
        UI::PopupType::ContinueConversation, UI::ContinueConversationPopupData(17, note("continue"), note("close"))));
    ASSERT_NE(proceed, nullptr);
    EXPECT_EQ(proceed->energyCount().text(), "17");
    proceed->continueButton().Press();
    proceed->closeButton().Press();

    auto* twice = static_cast<UI::DoubleChatRewardsPopup*>(popupManager->PresentPopup(
        UI::PopupType::DoubleChatRewards, UI::DoubleChatRewardsPopupInitialisingData(note("collect"), note("double"))));
    ASSERT_NE(twice, nullptr);
    twice->collectButton().Press();
    twice->doubleButton().Press();

    auto* notice = static_cast<UI::SensitiveContentPopup*>(popupManager->PresentPopup(
        UI::PopupType::SensitiveContent, UI::SensitiveContentPopupInitialisingData(note("accept"), note("no"))));
    ASSERT_NE(notice, nullptr);
    notice->acceptButton().Press();
    notice->closeButton().Press();
    // One list gathers the presses of all three popups, so this single comparison checks both that
    // each button calls its own callback and that none calls twice.
    EXPECT_EQ(pressed, (std::vector<std::string>{"continue", "close", "collect", "double", "accept", "no"}));
}

TEST_F(Views, ItemViewsShowOwnedAgainstNeeded) {
    // Progress is owned over needed and is not capped: 6 / 4 = 1.5. The bar caps it separately, so
    // the view below reports 1.5 while its fill amount stops at 1.
    EXPECT_FLOAT_EQ(UI::ItemProgress(6, 4), 1.5F);
    EXPECT_FLOAT_EQ(UI::ItemProgress(1, 4), 0.25F);
    EXPECT_FLOAT_EQ(UI::ItemProgress(3, 0), 1.0F);  // nothing needed: full, never NaN

    Data::ChatItem rose{1201, "Red rose", "", Data::Rareness::Common};
    Data::MessengerState messenger;
    // The matching entry stands second, so the count must be found by item id. Taking the first
    // entry would show "9/4" instead of "6/4".
    messenger.Equipment = {{1202, 9}, {1201, 6}};
    auto& view = Make<UI::ItemView>(UI::MessengerViewPaths::kItemView);
    view.Setup(rose, Data::ItemRequirement{1201, 4}, messenger);
    EXPECT_EQ(view.ProgressTitle().text(), "6/4");
    EXPECT_FLOAT_EQ(view.progress(), 1.5F);
    EXPECT_FLOAT_EQ(view.ProgressBar().fillAmount, 1.0F);
    // With no entry for the item the owned count is 0. The same view is set up a second time, so
    // Setup must overwrite the earlier text.
    messenger.Equipment.clear();
    view.Setup(rose, Data::ItemRequirement{1201, 4}, messenger);
    EXPECT_EQ(view.ProgressTitle().text(), "0/4");

    auto& mini = Make<UI::ItemViewMini>(UI::MessengerViewPaths::kItemViewMini);
    mini.Setup(rose, 3);
    EXPECT_EQ(mini.NumberOfItemsTitle().text(), "3");
}

}  // namespace
}  // namespace MessengerTest
