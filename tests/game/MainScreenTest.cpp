// The main screen: tab locks and badges, the openers behind the tab bar, the late refresh, the buying mode, the
// home screen's chat rewards, the settings button and a language switch over the open views.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "SeasonFixture.h"
#include "game/EventActions.h"
#include "game/MainScreen.h"
#include "game/views/ListPopups.h"
#include "game/views/MainScreenView.h"
#include "progression/EventViews.h"
#include "progression/TutorialManager.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/PhotoViews.h"
#include "ui/kit/Label.h"
#include "ui/popups/SettingsPopup.h"

namespace SeasonTest {
namespace {

using Game::MainScreenType;
using UI::SceneButton;

// The helpers address the screen by the path constants of MainScreenView, while the tests reach
// into the controller through the fixture's manager. Comparing the two sides shows that a change
// of state arrives in the view.
class MainScreenTest : public SeasonFixture {
protected:
    const UI::MainScreenView& View() const { return *gameScene.mainScreen.get()->GetComponent<UI::MainScreenView>(); }
    SceneButton& Button(std::string_view path) const { return View().Get<SceneButton>(path); }
    bool Shown(std::string_view path) const { return View().GetNode(path).activeSelf(); }
    // Looks at the newest popup, the last in the stack. Null means either an empty stack or a top
    // popup of another type, so a null result alone does not prove that nothing is open.
    template <class T>
    T* Top() {
        const auto& open = Popups().popups();
        return open.empty() ? nullptr : dynamic_cast<T*>(open.back());
    }
    // Clears the flags in the state and nothing more. The buttons follow when a tab is selected or
    // a refresh has run, so tests do one of these before looking at them.
    void UnlockAll() {
        Data::GameState& state = *manager->_state;
        state.isChatLocked = state.isTrendsListLocked = state.isGirlsListLocked = state.isAlbumsLocked =
            state.isStoreLocked = false;
    }
};

TEST_F(MainScreenTest, ANewGameLocksFiveTabsAndAnUnlockedTabAloneBecomesPressable) {
    using V = UI::MainScreenView;
    EXPECT_FALSE(Button(V::kHomeTab).interactable()) << "the home tab is the current one from the start";
    StartNewSeason();
    // Selecting a tab redraws the bar with the locks of the game just started.
    manager->SelectTabButton(manager->HomeButton.get());
    for (auto path : {V::kChatTab, V::kTrendsTab, V::kGirlsTab, V::kPhotosTab, V::kShopTab}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Button(path).interactable());
        // A locked tab and the current tab both refuse presses; the sprite tells them apart, a
        // lock here and the plain one for the current tab.
        EXPECT_EQ(Button(path).disabledSprite, View().lockedSprite);
    }
    EXPECT_FALSE(Button(V::kHomeTab).interactable());
    // Rating is not among the five lock flags, so it can be pressed in a new game.
    EXPECT_TRUE(Button(V::kRatingTab).interactable());

    // Changing the flag alone does not touch the button: UpdateTrends asks for the refresh and the
    // next frame carries it out.
    manager->_state->isGirlsListLocked = false;
    manager->UpdateTrends();
    scheduler.RunFrames(1);
    EXPECT_TRUE(Button(V::kGirlsTab).interactable()) << "the refresh opens the unlocked tab";
    for (auto path : {V::kChatTab, V::kTrendsTab, V::kPhotosTab, V::kShopTab}) EXPECT_FALSE(Button(path).interactable());
    // The controller's GirlsListButton and the view's kGirlsTab path are two ways to one button,
    // which is why the effect is read through the path.
    manager->SelectTabButton(manager->GirlsListButton.get());
    EXPECT_EQ(Button(V::kGirlsTab).disabledSprite, View().unlockedSprite) << "the current tab, no lock";
    EXPECT_EQ(Button(V::kShopTab).disabledSprite, View().lockedSprite);
}

TEST_F(MainScreenTest, BadgesLightForAnUpgradableCardOrARunningChatAndStayOffBehindALock) {
    using V = UI::MainScreenView;
    StartNewSeason();
    Data::GameState& state = *manager->_state;
    state.martinis = 0;  // soft currency is not looked at
    // With the duplicates of girls here and of trends below at zero, the card picked later is the
    // sole one that can light a badge.
    for (auto& girlState : state.girls) girlState.DuplicatesCount = 0;
    state.currentSeason = 2;  // the season-one fix-up would hand out a card at each step
    // A started chat with a message: the chat engine drops groups the content does not hold; keep it out.
    manager->MessengerManager = nullptr;
    for (auto& trendState : state.trends) trendState.DuplicatesCount = 0;
    const Data::BaseGirl& girl = manager->_allGirls.front();
    Data::BaseGirlState* card = state.GetGirlById(girl.id);
    ASSERT_NE(card, nullptr);
    card->Level = 1;
    const Data::Levelup* next = girl.NextLevel(*card);
    ASSERT_NE(next, nullptr);
    // Exactly the needed number, the lowest that counts as upgradable: if 10 are needed, 10 lights
    // the badge and the 9 set further down does not.
    card->DuplicatesCount = static_cast<uint32_t>(next->neededCount);
    state.MessengerState.emplace();
    Data::ChatsGroupState group;
    // A group with one chat that is started, has a message and is not ended, which is what the
    // chat badge looks for. The message and the flag go in through back(), so the chat must be
    // added first.
    group.GroupId = "g";
    group.Chats.emplace_back(1);
    group.Chats.back().IsStarted = true;
    group.Chats.back().Messages.emplace_back();
    // The group is copied into the state; later changes therefore go through the state and not
    // through this local.
    state.MessengerState->ChatGroups.push_back(group);

    // Asks for the refresh and runs the one frame that performs it; without the frame the checks
    // would read the old badges.
    const auto refresh = [&] {
        manager->UpdateTrends();
        scheduler.RunFrames(1);
    };
    refresh();
    EXPECT_FALSE(Shown(V::kGirlsIndicator)) << "locked tabs show no badge";
    EXPECT_FALSE(Shown(V::kChatIndicator));
    // The data stays as it was and just the locks go, so the badges that now light were held back
    // by the locks.
    UnlockAll();
    refresh();
    EXPECT_TRUE(Shown(V::kGirlsIndicator));
    EXPECT_TRUE(Shown(V::kChatIndicator));
    // The trends tab is unlocked too, but no trend has a duplicate.
    EXPECT_FALSE(Shown(V::kTrendsIndicator));
    // The count is unsigned, so this relies on the level needing at least one card; at zero it
    // would wrap to a huge number.
    card->DuplicatesCount -= 1;
    state.MessengerState->ChatGroups.back().Chats.back().IsEnded = true;
    refresh();
    EXPECT_FALSE(Shown(V::kGirlsIndicator)) << "one card short";
    EXPECT_FALSE(Shown(V::kChatIndicator)) << "the chat ended";
}

TEST_F(MainScreenTest, EachTabOpensItsWindowUnderThePopupParentAndMarksItsTab) {
    using V = UI::MainScreenView;
    StartNewSeason();
    UnlockAll();
    manager->SelectTabButton(manager->HomeButton.get());

    // Pressing the button, not calling the opener, also tests that the tab is wired to it.
    Button(V::kGirlsTab).Press();
    auto* girls = Top<UI::GirlsListPopup>();
    ASSERT_NE(girls, nullptr);
    // The parent decides where the window sits in the scene: under the node for popups that leave
    // the tab bar in reach.
    EXPECT_EQ(girls->node().parent(), manager->BasePopupsTransform.get());
    EXPECT_EQ(manager->_actualScreen, MainScreenType::Girls);
    EXPECT_FALSE(Button(V::kGirlsTab).interactable());
    EXPECT_TRUE(Button(V::kHomeTab).interactable());
    // Opening the girls again while they show changes nothing.
    manager->OpenGirlsList();
    EXPECT_EQ(Top<UI::GirlsListPopup>(), girls);
    EXPECT_EQ(Popups().popups().size(), 1u);

    Button(V::kTrendsTab).Press();
    // A frame runs before the count, so that the list being replaced has left the stack.
    scheduler.RunFrames(1);
    ASSERT_NE(Top<UI::TrendsListPopup>(), nullptr);
    EXPECT_EQ(Popups().popups().size(), 1u) << "the girls list was closed";
    EXPECT_EQ(manager->_actualScreen, MainScreenType::Trends);
    EXPECT_FALSE(Button(V::kTrendsTab).interactable());

    Button(V::kPhotosTab).Press();
    scheduler.RunFrames(1);
    // The base type is enough here, since which album opens depends on the chat settings.
    EXPECT_NE(Top<UI::BasePopupView>(), nullptr);
    EXPECT_EQ(manager->_actualScreen, MainScreenType::Albums);
    EXPECT_FALSE(Button(V::kPhotosTab).interactable());

    Button(V::kHomeTab).Press();
    scheduler.RunFrames(1);
    EXPECT_TRUE(Popups().popups().empty());
    EXPECT_EQ(manager->_actualScreen, MainScreenType::Home);
    EXPECT_FALSE(Button(V::kHomeTab).interactable());
    // Home again (as after a level-up): every popup closes again and the tab stays the current one.
    manager->OpenTrendsList();
    manager->OpenHome();
    EXPECT_TRUE(Popups().popups().empty());
    EXPECT_FALSE(Button(V::kHomeTab).interactable());
}

TEST_F(MainScreenTest, TheEventButtonSitsOnTheStripFacingTheBuyingModeAndTheEventsShowIt) {
    using V = UI::MainScreenView;
    Engine::Node* button = gameScene.mainScreen.get()->scene().Find("Canvas/Main/Home/SwitchModes");
    ASSERT_NE(button, nullptr);
    // The controller shows and hides the button through this reference, so it must be the very
    // node found by path.
    EXPECT_EQ(manager->switchModesButton.get(), button);
    EXPECT_FALSE(button->activeSelf()) << "hidden until an event runs or is announced";
    ASSERT_NE(button->GetComponent<UI::SwitchToEventButton>(), nullptr);

    // Disjoint from the top bar, the buying mode and the trend list; the screen holds it whole.
    struct Bounds {
        float left, right, bottom, top;
    };
    // Takes the least and greatest of all four corners, so the result does not depend on their
    // order.
    const auto bounds = [](const Engine::Node& node) {
        const auto corners = node.transform().GetWorldCorners();
        Bounds box{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
        for (const auto& corner : corners) {
            box.left = std::min(box.left, corner.x);
            box.right = std::max(box.right, corner.x);
            box.bottom = std::min(box.bottom, corner.y);
            box.top = std::max(box.top, corner.y);
        }
        return box;
    };
    // Strict comparisons let neighbours touch: boxes from 0 to 100 and from 100 to 200 share an
    // edge and do not overlap, as 100 < 100 is false.
    const auto overlap = [](const Bounds& a, const Bounds& b) {
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    };
    const Bounds event = bounds(*button);
    for (auto path : {V::kTopBar, V::kBuyingMode, V::kTrendList}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(overlap(event, bounds(View().GetNode(path))));
    }
    const Bounds screen = bounds(View().node());
    // Unlike the overlap test this one allows equality, so a button flush with the screen's edge
    // passes.
    EXPECT_TRUE(event.left >= screen.left && event.right <= screen.right && event.bottom >= screen.bottom &&
                event.top <= screen.top);
    EXPECT_LT(event.right, bounds(View().GetNode(V::kBuyingMode)).left) << "on the left, facing the mode button";

    // A running event shows it through the controller's reference, and a tap opens the event's popup.
    StartNewSeason();
    // The state is made directly from the first event in the content, so the test need not wait
    // for the event to start; CheckEvent then brings the button up.
    manager->Events().Events().CreateEventState(manager->_events->front());
    manager->CheckEvent();
    ASSERT_TRUE(button->activeSelf());
    EXPECT_EQ(button->GetComponent<UI::SwitchToEventButton>()->Get<UI::Label>(UI::SwitchToEventButton::kTitle).text(),
              "EVENT");
    button->GetComponent<SceneButton>()->Press();
    EXPECT_NE(Top<UI::EventPopup>(), nullptr);
}

TEST_F(MainScreenTest, TheAlbumKindFollowsTheChatSettings) {
    StartNewSeason();
    const struct {
        bool showAll;
        int slots;
        // With the full view off, the slot count does not matter: 900 still gives the first album.
        // With it on, 500 is the last count for PhotosAlbum3 and 501 the first for PhotosAlbum2.
        UI::PopupType kind;
    } cases[] = {{false, 900, UI::PopupType::PhotosAlbum},
                 {true, 500, UI::PopupType::PhotosAlbum3},
                 {true, 501, UI::PopupType::PhotosAlbum2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slots);
        // The settings are changed before opening because the kind is chosen at that moment.
        manager->_chatSettings.ShowAllPhotosView = c.showAll;
        manager->_chatSettings.DefaultMemorySlotsCount = c.slots;
        manager->OpenPhotosAlbum();
        ASSERT_FALSE(Popups().popups().empty());
        const UI::PopupPrefab* prefab = Popups().PrefabsManager.Find(c.kind);
        ASSERT_NE(prefab, nullptr);
        // The opened popup is recognised by its node name, the part of the prefab path after the
        // last slash: "A/B" gives "B". Without a slash rfind returns npos, adding 1 wraps to 0,
        // and the whole path is the name.
        EXPECT_EQ(Popups().popups().back()->node().name,
                  std::string(prefab->prefab.substr(prefab->prefab.rfind('/') + 1)));
        scheduler.RunFrames(1);
    }
}

TEST_F(MainScreenTest, ShopButtonsReachTheShopAtTheirSections) {
    using V = UI::MainScreenView;
    using Game::StoreShortcut;
    StartNewSeason();
    UnlockAll();
    manager->SelectTabButton(manager->HomeButton.get());
    std::vector<StoreShortcut> opened;
    // The two openers are replaced by recorders, so no shop covers the screen and the next button
    // in the loop can be pressed at once.
    manager->openStore = [&opened](StoreShortcut where) { opened.push_back(where); };
    int hards = 0;
    manager->displayBuyHardsPopup = [&hards] { ++hards; };
    for (auto path : {V::kShopTab, V::kAddDollars, V::kAddMartinis, V::kGatcha, V::kAddHards, V::kSale}) {
        Button(path).Press();
    }
    // Six presses give five calls to the shop, compared in order with their sections, and one call
    // to the hard currency popup, which is counted apart.
    EXPECT_EQ(opened, (std::vector<StoreShortcut>{StoreShortcut::Top, StoreShortcut::TimeSkips, StoreShortcut::Martinis,
                                                   StoreShortcut::FreeSafe, StoreShortcut::HardCurrency}));
    EXPECT_EQ(hards, 1);
}

TEST_F(MainScreenTest, TheModeButtonSwitchesBetweenOneAndMaxAndIsSaved) {
    StartNewSeason();
    SceneButton& mode = Button(UI::MainScreenView::kBuyingMode);
    auto& text = View().Get<UI::Label>(UI::MainScreenView::kBuyingModeText);
    mode.Press();
    // The mode lives twice, in the controller for buying and in the state for saving, and both
    // must change with one press.
    EXPECT_EQ(manager->followersBuyingMode, Game::FollowersBuyingMode::Max);
    EXPECT_EQ(manager->_state->followersBuyingMode, Game::FollowersBuyingMode::Max);
    // Max is a localised text and is checked by its key and by the words drawn, while the other
    // mode shows a plain "+1".
    EXPECT_EQ(text.key(), "buy_followers_max_mode");
    EXPECT_EQ(text.textComponent().text, "Max");
    mode.Press();
    EXPECT_EQ(manager->_state->followersBuyingMode, Game::FollowersBuyingMode::One);
    EXPECT_EQ(text.text(), "+1");
    scheduler.RunFrames(2);
    EXPECT_EQ(text.text(), "+1") << "the refresh keeps the mode's text";
}

TEST_F(MainScreenTest, TheLateRefreshAsksForOffersOnceIn51FramesAndNothingAfterTheLastSeason) {
    StartNewSeason();
    int offers = 0;
    manager->Tick().Services().reevaluateOffers = [&offers] { ++offers; };
    // Minus 50 puts the last request far enough back for the first one to fall due at the start of
    // the loop.
    manager->_lastOffersUpdateFrames = -50;
    // Each pass asks for a refresh again. The offers come at about passes 0, 51 and 102; the next
    // would be at 153, beyond the 120 run here, so three are counted.
    for (int i = 0; i < 120; ++i) {
        manager->UpdateTrends();
        scheduler.RunFrames(1);
    }
    EXPECT_EQ(offers, 3) << "frames 51 apart";

    // With the season number at the number of seasons and no event, nothing is redrawn.
    UnlockAll();
    // The unlocked girls tab would become pressable in any refresh that redraws, so its staying
    // shut shows that the redraw was skipped.
    manager->_state->currentSeason = static_cast<uint32_t>(manager->_seasons.size());
    manager->UpdateTrends();
    scheduler.RunFrames(1);
    EXPECT_FALSE(Button(UI::MainScreenView::kGirlsTab).interactable()) << "the tabs keep their state";
}

TEST_F(MainScreenTest, TheTutorialScrollsTheHomeListToARunningTrendOnly) {
    StartNewSeason();
    // Several blocks are needed for the last one to lie far enough down that the list has to move.
    ASSERT_GE(manager->adapters.size(), 3u);
    Engine::Node& list = *manager->content.get();
    const float before = list.transform().localPosition().y;
    // An id without a block must leave the list where it is; a full second is run so that even a
    // slow scroll would show.
    manager->TutorialManager->onScrollToTrend(-1);  // no such trend
    scheduler.RunFor(1);
    EXPECT_EQ(list.transform().localPosition().y, before);
    // The id comes from the last block itself, so the test does not depend on which trends the
    // season holds.
    manager->TutorialManager->onScrollToTrend(manager->adapters.back()->BaseObject.id);
    scheduler.RunFor(1);
    EXPECT_NE(list.transform().localPosition().y, before) << "the last block is scrolled into view";
}

TEST(MainScreenRewards, ChatRewardsMergeByKindAndObjectButGirlsAndTrendsStayApart) {
    const auto reward = [](Data::ObjectType type, int id) {
        Data::ChestReward r;
        r.ObjectType = type;
        r.ObjectId = id;
        return r;
    };
    using Data::ObjectType;
    // Chat item 7 comes twice and adds up to 3 + 2 = 5, while item 8 stays apart. Dollars merge
    // although their ids differ, 100 + 50 = 150, and keep the first id, 0. Girl 1 comes twice and
    // stays two entries. Eight rewards thus become six.
    const std::vector<std::pair<Data::ChestReward, Data::BigInt>> won = {
        {reward(ObjectType::ChatItem, 7), 3}, {reward(ObjectType::Dollars, 0), 100},
        {reward(ObjectType::ChatItem, 8), 4}, {reward(ObjectType::Girl, 1), 1},
        {reward(ObjectType::ChatItem, 7), 2}, {reward(ObjectType::Girl, 1), 1},
        {reward(ObjectType::Dollars, 5), 50}, {reward(ObjectType::Energy, 0), 5},
    };
    const auto merged = Game::MainScreen::MergeRewardsFromChat(won);
    // Stops the test on a wrong count, since the loop below indexes the expected list by the
    // merged one's positions.
    ASSERT_EQ(merged.size(), 6u);
    const std::vector<std::tuple<ObjectType, int, int>> expected = {
        {ObjectType::ChatItem, 7, 5}, {ObjectType::Dollars, 0, 150}, {ObjectType::ChatItem, 8, 4},
        {ObjectType::Girl, 1, 1},     {ObjectType::Girl, 1, 1},      {ObjectType::Energy, 0, 5}};
    // The order is checked as well: a merged reward stands where its kind first appeared.
    for (size_t i = 0; i < merged.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(merged[i].first.ObjectType, std::get<0>(expected[i]));
        EXPECT_EQ(merged[i].first.ObjectId, std::get<1>(expected[i]));
        EXPECT_EQ(merged[i].second, std::get<2>(expected[i]));
    }
}

TEST_F(MainScreenTest, HomeShowsChatRewardsAndTheirDoublingGrantsThemAgainOrComesBackAfterAFailedAdvert) {
    StartNewSeason();
    manager->_chatSettings.NewChatSystem = true;
    std::vector<std::pair<Data::ChestReward, uint64_t>> granted;
    // The grant is recorded instead of carried out, so the test can tell exactly when and how much
    // is given.
    manager->Main().Services().processChestReward = [&granted](const Data::ChestReward& reward, uint64_t count) {
        granted.emplace_back(reward, count);
    };
    std::function<void(bool)> answer;
    // The callback is kept, not called, so the test plays the advert's outcome itself, first
    // failed and then watched.
    manager->Main().Services().showRewardedAd = [&answer](Game::AdsType type, std::function<void(bool)> done) {
        EXPECT_EQ(type, Game::AdsType::DoubleGachaFromChat);
        answer = std::move(done);
    };
    Data::ChestReward item;
    item.ObjectType = Data::ObjectType::ChatItem;
    item.ObjectId = manager->_allChatItems.empty() ? 1 : manager->_allChatItems.front().Id;
    // Two entries for one item, which OpenHome must merge in the stored list to a single entry of
    // 3 + 4 = 7.
    manager->_rewardsFromChat = {{item, 3}, {item, 4}};

    manager->OpenHome();
    auto* popup = Top<UI::RewardsFromChatPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(manager->_rewardsFromChat.size(), 1u);
    EXPECT_EQ(manager->_rewardsFromChat.front().second, 7);
    popup->doubleButton().Press();
    // Calling an empty std::function would throw, so the test stops here if the button did not ask
    // for an advert.
    ASSERT_TRUE(answer);
    answer(false);
    EXPECT_TRUE(granted.empty());
    // Gives the first popup time to close, so that the next OpenHome has to bring up a new one.
    scheduler.RunFrames(30);

    manager->OpenHome();
    popup = Top<UI::RewardsFromChatPopup>();
    ASSERT_NE(popup, nullptr) << "a failed advert keeps the rewards for the next visit";
    // The press goes to the popup fetched again, and it puts a new callback in answer in place of
    // the one already used.
    popup->doubleButton().Press();
    answer(true);
    // The doubling is one further grant of the merged 7, not a single grant of 14, and the stored
    // rewards are cleared with it.
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted.front().second, 7u);
    EXPECT_TRUE(manager->_rewardsFromChat.empty());
    scheduler.RunFrames(30);
    manager->OpenHome();
    EXPECT_EQ(Top<UI::RewardsFromChatPopup>(), nullptr);
}

TEST_F(MainScreenTest, SettingsButtonOpensTheSettingsAndTheDeveloperPanelOnlyBehindItsSetting) {
    using V = UI::MainScreenView;
    StartNewSeason();
    manager->_state->hardCurrency = 7;
    Button(V::kSettings).Press();
    EXPECT_NE(Top<UI::SettingsPopup>(), nullptr);
    EXPECT_FALSE(Shown(V::kDebugMenu));
    // Press is called on the button although its panel is hidden, so it is the handler that has to
    // refuse.
    Button(V::kDebugDoubleHard).Press();
    EXPECT_EQ(manager->_state->hardCurrency, 7) << "the panel does nothing in a player's game";
    Popups().DismissAll();
    scheduler.RunFrames(30);

    // The setting is changed with the screen already built, so it has to be looked up at the
    // press. The same button now opens the panel in place of the settings.
    settings.SetInt(Game::kDebugMenuSetting, 1);
    Button(V::kSettings).Press();
    EXPECT_TRUE(Shown(V::kDebugMenu));
    EXPECT_EQ(Top<UI::SettingsPopup>(), nullptr);
    Button(V::kDebugDoubleHard).Press();
    EXPECT_EQ(manager->_state->hardCurrency, 14);
    // Doubling zero would stay zero, so an empty purse gets 500 instead.
    manager->_state->hardCurrency = 0;
    Button(V::kDebugDoubleHard).Press();
    EXPECT_EQ(manager->_state->hardCurrency, 500);
    // The panel offers its own way to the settings and hides itself when that is used.
    Button(V::kDebugSettings).Press();
    EXPECT_FALSE(Shown(V::kDebugMenu));
    EXPECT_NE(Top<UI::SettingsPopup>(), nullptr);
}

TEST_F(MainScreenTest, TheRatingAsksForANicknameInTheSettingsPopup) {
    StartNewSeason();
    // The nickname is optional in the state, and without one the rating leads to the settings with
    // the name row already open.
    manager->_state->nickname.reset();
    manager->OpenRating();
    auto* settingsPopup = Top<UI::SettingsPopup>();
    ASSERT_NE(settingsPopup, nullptr);
    EXPECT_TRUE(settingsPopup->GetNode(UI::SettingsPopup::kEditingName).activeSelf());
}

TEST_F(MainScreenTest, ALanguageSwitchReLocalisesTheTabBarAndTheOpenList) {
    StartNewSeason();
    UnlockAll();
    manager->OpenTrendsList();
    auto* list = Top<UI::TrendsListPopup>();
    ASSERT_NE(list, nullptr);
    // The text components are fetched before the switch and read after it, so the labels already
    // on screen must change, not ones built anew.
    auto& tabLabel = View().GetNode(UI::MainScreenView::kHomeTab).Find("Label")->GetComponent<UI::Label>()->textComponent();
    auto& title = list->GetNode("Content/Header/Title").GetComponent<UI::Label>()->textComponent();
    // A copy, since the switch rewrites the text behind the reference.
    const std::string englishTitle = title.text;
    // The built-in dictionaries, as the app's packed resources carry them.
    for (const char* language : {"English", "Russian"}) {
        std::ifstream in(fs::path(TRENDSETTERS_SOURCE_DIR) / "content" / (std::string(language) + ".json"));
        resources.SetText(std::string("Locales/") + language, nlohmann::json::parse(in).dump());
    }
    manager->LocalizationManager->ChangeCurrentLanguage(Services::LocalizationManager::Language::Russian);
    EXPECT_EQ(tabLabel.text, "Главная");
    // The title only has to differ from the English one, so its Russian wording may be edited
    // without breaking the test; the tab is held to its exact word.
    EXPECT_NE(title.text, englishTitle);
}

}  // namespace
}  // namespace SeasonTest
