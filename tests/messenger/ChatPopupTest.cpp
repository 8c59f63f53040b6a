// The messenger popup, the photo gallery and album, and the chat-item, chat-reward and memory-slot popups,
// headless over the chat engine on the sample content: tab orders, routing of a photo tap, paging and the swipe
// that closes the gallery, the album's filters and sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "messenger/ChatOrdering.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/ChatPopup.h"
#include "messenger/views/PhotoViews.h"
#include "model/NumbersFormatter.h"
#include "platform/scene/ScrollRect.h"
#include "ui/cards/ChatItemCards.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"

namespace MessengerTest {
namespace {

using Strings = std::vector<std::string>;

// Fixture for the popup tests. OpenSystem must run before the other helpers, because they work on
// the engine, state and content it sets up. Popups are presented through the popup manager, and
// the callbacks handed to them only write to the counters and id lists below, so a test can check
// what a popup asked for without any shop or advert behind it.
class ChatScreens : public ViewsFixture {
protected:
    // Acceptance of the sensitive-content notice is held outside the fixture and reached through
    // free functions. It is reset both before and after a test, otherwise an acceptance given in
    // one test could suppress the notice in the next.
    ChatScreens() { UI::UseSensitiveContentSettings(nullptr); }
    ~ChatScreens() override { UI::UseSensitiveContentSettings(nullptr); }

    // The edit runs after the chat system flag is set, so it sees the flag and could still
    // override it. The empty default is tested first because calling an empty std::function
    // throws.
    void OpenSystem(bool newChatSystem, const std::function<void(Data::ContentFiles&)>& edit = {}) {
        Open([&](Data::ContentFiles& files) {
            files.chatSettings.NewChatSystem = newChatSystem;
            if (edit) edit(files);
        });
        engine->SetRewardPopupQuery([] { return false; });
    }
    // Makes a girl count as owned, which the album test reads as a level other than 0. A failed
    // ASSERT leaves only this helper, not the calling test, but it does keep the null pointer from
    // being used. Callers that need her chats run engine->UpdateChats() afterwards.
    void Unlock(int girlId) {
        Data::BaseGirlState* girl = state->GetGirlById(girlId);
        ASSERT_NE(girl, nullptr) << girlId;
        girl->Level = 1;
        girl->DuplicatesCount = 1;
    }
    // Throws instead of asserting because gtest's ASSERT macros need a function returning void,
    // and this one returns a reference. The reference points into the engine's own state, so tests
    // can write through it.
    Data::ChatsGroupState& GroupState(const std::string& id) {
        Data::ChatsGroupState* group = engine->ChatsGroupState(id);
        if (group == nullptr) throw std::logic_error("no group " + id);
        return *group;
    }
    // Shows the messenger over everything in the content and returns it by reference. The
    // callbacks capture the fixture, so energy offers, shop openings, chests and photo purchases
    // end up in its fields.
    UI::ChatPopup& Present() {
        auto* popup = dynamic_cast<UI::ChatPopup*>(popupManager->PresentPopup(
            UI::PopupType::Messenger,
            UI::ChatPopupInitialisingData(*engine, content->GetAllTrends(true, false), content->GetAllGirls(true, false),
                                          content->AllChatItems(), content->AllPhotos(), *state, *popupManager,
                                          stateManager, *content, nullptr, nullptr, "none",
                                          [this] { ++energyOffers; }, [this] { ++hardShops; },
                                          [this](const Data::Chest& chest, Engine::Node*) { chests.push_back(chest.Id); },
                                          [this](const Data::Photo& photo) { bought.push_back(photo.Id); })));
        // dynamic_cast gives null both for a missing popup and for one of another type, so this
        // one check covers both.
        if (popup == nullptr) throw std::logic_error("no messenger popup");
        return *popup;
    }
    // Presents a gallery directly, without the messenger or its notice. Dismissing is left to the
    // close callback, so galleryCloses counts closes asked for by the gallery itself, and a close
    // only works as meant while the gallery is the top popup.
    UI::PhotoGalleryPopup& Gallery(std::vector<Data::Photo> photos, int start) {
        auto* popup = dynamic_cast<UI::PhotoGalleryPopup*>(popupManager->PresentPopup(
            UI::PopupType::PhotoGallery,
            UI::PhotoGalleryPopupInitialisingData(std::move(photos), start, stateManager, [this] {
                ++galleryCloses;
                popupManager->DismissTop();
            }, [this](const Data::Photo& photo) { bought.push_back(photo.Id); })));
        if (popup == nullptr) throw std::logic_error("no gallery");
        return *popup;
    }
    UI::BasePopupView* Top() const { return popupManager->Top(); }
    static Strings TabIds(const UI::ChatPopup& popup) {
        Strings ids;
        for (UI::ChatTab* tab : popup.Tabs()) ids.push_back(tab->groupId());
        return ids;
    }
    // Builds a group with one started chat. Message ids follow the content's numbering, chat id
    // times 100 plus a position from 1: chat 1005 with two delivered gives 100501 and 100502. With
    // 0 delivered the chat is started but empty.
    static Data::ChatsGroupState Group(std::string id, int chatId, int delivered, bool typing = false) {
        Data::ChatsGroupState group;
        group.GroupId = std::move(id);
        Data::ChatState chat;
        chat.ChatId = chatId;
        chat.IsStarted = true;
        for (int i = 0; i < delivered; ++i) chat.Messages.push_back({chatId * 100 + 1 + i, 0, {}, {}});
        group.Chats.push_back(chat);
        group.IsTyping = typing;
        return group;
    }
    // Keeps the order of the ids asked for, not the order of the content. An id missing from the
    // content is dropped silently, so a test that relies on the number should assert the size.
    std::vector<Data::Photo> Photos(std::vector<int> ids) const {
        std::vector<Data::Photo> photos;
        for (int id : ids) {
            for (const auto& photo : content->AllPhotos()) {
                if (photo.Id == id) photos.push_back(photo);
            }
        }
        return photos;
    }

    // What the popups reported through their callbacks. The bought list is shared by the
    // messenger, the gallery and the album.
    int energyOffers = 0;
    int hardShops = 0;
    int galleryCloses = 0;
    std::vector<int> chests;
    std::vector<int> bought;
};

// The groups built by UpdateChats are replaced by hand-made ones, so delivery, typing and dates
// are fully known.
TEST_F(ChatScreens, OldSystemTabsKeepGroupsWithMessagesOpenFirstThenTheTutorialGirlThenTheLatest) {
    OpenSystem(false);
    for (int girl : {101, 102, 103}) Unlock(girl);
    engine->UpdateChats();
    auto& groups = Messenger().ChatGroups;
    groups.clear();
    groups.push_back(Group("103", 1006, 0));  // nothing delivered, nobody typing: no tab
    groups.push_back(Group("101", 1003, 1));
    groups.push_back(Group("102", 1005, 1));
    groups.push_back(Group("729481471", 1001, 0, true));
    // Indexes follow the pushes above: 1 is group 101, a minute old, 2 is 102, updated now, and 3
    // is the tutorial girl's, ten minutes old. Hers is the oldest on purpose, so it can lead only
    // through its own rule and not through its date.
    groups[1].LastUpdateDate = DateTime::Now().AddSeconds(-60);
    groups[2].LastUpdateDate = DateTime::Now();
    groups[3].LastUpdateDate = DateTime::Now().AddSeconds(-600);
    const Strings order = UI::TabOrder(*engine, *state, *content);
    ASSERT_FALSE(order.empty());
    // Group 103 has neither a message nor someone typing. The tutorial girl's group has no message
    // either, but it is typing, which is the other way to earn a tab.
    EXPECT_EQ(std::find(order.begin(), order.end(), "103"), order.end());
    // Among the open groups the tutorial girl's leads, then the latest updated.
    Strings open;
    for (const auto& id : order) {
        if (GroupState(id).IsActive(*state, &engine->AllThreads(), *content)) open.push_back(id);
    }
    // With fewer than two open groups the check on who leads would prove nothing.
    ASSERT_GE(open.size(), 2u);
    if (std::find(open.begin(), open.end(), "729481471") != open.end()) {
        EXPECT_EQ(open.front(), "729481471");
    }
    const auto at102 = std::find(order.begin(), order.end(), "102");
    const auto at101 = std::find(order.begin(), order.end(), "101");
    // The dates decide only between groups that are both open or both closed. If just one were
    // open, the open-first rule would place it ahead whatever its date.
    if (at102 != order.end() && at101 != order.end() &&
        GroupState("102").IsActive(*state, &engine->AllThreads(), *content) ==
            GroupState("101").IsActive(*state, &engine->AllThreads(), *content)) {
        // Iterators into the same vector, so the smaller one is the earlier tab: 102, updated now,
        // comes before 101, updated 60 seconds ago.
        EXPECT_LT(at102, at101);
    }
}

// Compares the popup with the engine's own order instead of a fixed list, so this test covers the
// tabs following that order, while the order itself is tested in ChatOrderingTest.
TEST_F(ChatScreens, NewSystemTabsFollowTheEngineOrderAndTheFirstOpens) {
    OpenSystem(true);
    for (int girl : {101, 102, 103, 104}) Unlock(girl);
    engine->UpdateChats();
    UI::ChatPopup& popup = Present();
    const Strings expected = Managers::OrderedGroupIds(*engine, *state, *content);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TabIds(popup), expected);
    ASSERT_TRUE(popup.OpenedChatGroupId.has_value());
    EXPECT_EQ(*popup.OpenedChatGroupId, expected.front());
    // The selected tab is recognised by its sorting order: it holds the maximum, which puts it
    // above its neighbours.
    EXPECT_EQ(popup.Tabs().front()->DefaultSortingOrder(), UI::ChatPopup::_maxSortingOrder);
    EXPECT_FALSE(popup.ItemsListButton().node().activeSelf());  // the new system has no chat-item list
    EXPECT_EQ(popup.HardCounterTitel().text(), Data::NumbersFormatter::Format(state->hardCurrency));

    // Tapping the selected tab again redraws nothing; another tab opens its group and takes the selection.
    const int draws = popup.chatDraws();
    popup.Tabs().front()->button().Press();
    EXPECT_EQ(popup.chatDraws(), draws);
    if (popup.Tabs().size() > 1) {
        UI::ChatTab* second = popup.Tabs()[1];
        const std::string id = second->groupId();
        second->button().Press();
        EXPECT_EQ(*popup.OpenedChatGroupId, id);
        EXPECT_EQ(popup.chatDraws(), draws + 1);
        // A frame runs before the sorting orders are read, so that the tabs have had a chance to
        // take on the new selection.
        Frames(1);
        for (UI::ChatTab* tab : popup.Tabs()) {
            // Comparing two booleans checks both directions at once: the opened group's tab has
            // the maximum, and no other tab does.
            EXPECT_EQ(tab->DefaultSortingOrder() == UI::ChatPopup::_maxSortingOrder, tab->groupId() == id)
                << tab->groupId();
        }
    }
}

TEST_F(ChatScreens, AnAnswerFromThePopupGoesToTheEngineAndTheChatRedraws) {
    OpenSystem(true);
    Unlock(103);
    engine->UpdateChats();
    UI::ChatPopup& popup = Present();
    popup.OpenChat("103", false);
    // Deliver the group's first question.
    for (int i = 0; i < 100 && GroupState("103").Chats.empty(); ++i) RunFor(1);
    // The loop above waits for the chat to exist, this one for its first message. The emptiness
    // test comes first because Chats[0] is invalid on an empty list. Both loops are bounded, so a
    // delivery that never comes fails at the next assertion instead of hanging.
    for (int i = 0; i < 20 && (GroupState("103").Chats.empty() || GroupState("103").Chats[0].Messages.empty()); ++i) RunFor(1);
    ASSERT_FALSE(GroupState("103").Chats.at(0).Messages.empty());
    // Set to a known amount so the cost of the answer can be read off below: 10 before the tap, 9
    // after, so one energy was paid.
    Messenger().Energy = 10;
    popup.OpenChat("103", true);
    auto buttons = popup.chatView().node().GetComponentsInChildren<UI::AnswerWithEnergy>();
    ASSERT_FALSE(buttons.empty());
    buttons.front()->button().Press();
    EXPECT_EQ(Messenger().Energy, 9);
    EXPECT_NE(GroupState("103").Chats[0].Messages[0].SelectedAnswerId, 0);
    const Strings sequence = popup.chatView().Sequence();
    // The answer now stands in the drawn chat as the player's own line for message 100601, so the
    // view was redrawn and not only the state changed.
    EXPECT_NE(std::find(sequence.begin(), sequence.end(), "self:100601"), sequence.end());
}

TEST_F(ChatScreens, PhotoProgressCountsAnsweredQuestionsAndIsZeroWithoutQuestions) {
    OpenSystem(true);
    Unlock(102);
    engine->UpdateChats();
    Data::ChatsGroupState group = Group("102", 1005, 2);
    group.Chats[0].Messages[1].SelectedAnswerId = 1;  // 100502 answered; 1005 asks only that
    // Only the chats are replaced. The group stays the engine's own object, so the lookup by id on
    // the next line finds the prepared answer.
    GroupState("102").Chats = group.Chats;
    const auto progress = UI::PhotoProgressOf(engine->ChatsGroupState("102"), *engine);
    ASSERT_TRUE(progress.has_value());
    // Two messages were delivered but only one of them is a question, so the total is 1 and not 2,
    // and the fraction is 1 / 1.
    EXPECT_EQ(progress->total, 1);
    EXPECT_EQ(progress->answered, 1);
    EXPECT_FLOAT_EQ(progress->fraction(), 1.0f);
    EXPECT_EQ(UI::PhotoProgress{}.fraction(), 0.0f);  // nothing asked: 0, not 0 / 0
    // No group gives no progress at all, which differs from a progress of 0.
    EXPECT_FALSE(UI::PhotoProgressOf(nullptr, *engine).has_value());
}

TEST_F(ChatScreens, APhotoTapAsksForTheNoticeFirstThenRoutesByTheChatSystem) {
    OpenSystem(true);
    UI::ChatPopup& popup = Present();
    // The second value marks a favourite and the last a locked photo. Only 1302 has a state here;
    // 1301 is in the list of photos without one.
    Messenger().Photos = {{1302, false, {}, true}};
    const auto photos = Photos({1301, 1302});

    // Closing the notice opens nothing; accepting stores the answer and opens the photo at once.
    popup.OpenPhotos(photos, 1);
    ASSERT_NE(dynamic_cast<UI::SensitiveContentPopup*>(Top()), nullptr);
    // Dismissing the notice must not count as consent, or the second attempt below would skip it.
    dynamic_cast<UI::SensitiveContentPopup*>(Top())->closeButton().Press();
    Frames(1);
    EXPECT_EQ(Top(), &popup);
    EXPECT_FALSE(UI::SensitiveContentAccepted());
    popup.OpenPhotos(photos, 1);
    dynamic_cast<UI::SensitiveContentPopup*>(Top())->acceptButton().Press();
    EXPECT_TRUE(UI::SensitiveContentAccepted());
    auto* gallery = dynamic_cast<UI::PhotoGalleryPopup*>(Top());
    ASSERT_NE(gallery, nullptr);  // new system: a locked photo opens in the gallery, where it is sold
    // The start index given before the notice survives it: the gallery opens on page 1, the locked
    // 1302.
    EXPECT_EQ(gallery->index(), 1);
    ASSERT_EQ(gallery->Pages().size(), 2u);
    EXPECT_TRUE(gallery->Pages()[1]->lockShown());
    gallery->Pages()[1]->buyButton().Press();
    EXPECT_EQ(bought, (std::vector<int>{1302}));
    popupManager->DismissTop();
    Frames(1);

    // A start outside the list opens the first page; an empty list opens nothing.
    popup.OpenPhotos(photos, 7);
    ASSERT_NE(dynamic_cast<UI::PhotoGalleryPopup*>(Top()), nullptr);
    // An index of 7 for two photos falls back to the first page and is not clamped to the last.
    // The notice does not come up again, since its acceptance is stored by now.
    EXPECT_EQ(dynamic_cast<UI::PhotoGalleryPopup*>(Top())->index(), 0);
    popupManager->DismissTop();
    Frames(1);
    popup.OpenPhotos({}, 0);
    EXPECT_EQ(Top(), &popup);
}

TEST_F(ChatScreens, OldSystemLockedPhotoOpensTheSlotPurchaseWhichPaysInHardCurrency) {
    OpenSystem(false);
    // Accepted in advance so that the tap goes straight to the slot purchase instead of stopping
    // at the notice.
    UI::AcceptSensitiveContent();
    UI::ChatPopup& popup = Present();
    Messenger().Photos = {{1301, false, {}, true}};
    popup.OpenPhotos(Photos({1301}), 0);
    auto* slots = dynamic_cast<UI::BuyPhotoSlotsPopup*>(Top());
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->Cards().size(), content->ChatSettings().MemorySlotsOffers.size());

    // Takes the last offer that is not for an advert. The assertion on the price then fails if
    // there was none with a price, and it also keeps Price - 1 from going below zero.
    Data::MemorySlotsOffer offer;
    for (const auto& o : content->ChatSettings().MemorySlotsOffers) {
        if (!o.IsForAd) offer = o;
    }
    ASSERT_GT(offer.Price, 0);
    // One short of the price, the closest case that must be refused: the hard-currency shop is
    // called for and the slots are not sold.
    state->hardCurrency = offer.Price - 1;
    popup.BuyMemorySlots(offer);
    EXPECT_EQ(hardShops, 1);
    EXPECT_EQ(Top(), slots);  // short: nothing paid, the slot popup stays
    state->hardCurrency = offer.Price;
    const int before = Messenger().MemorySlotsCount;
    popup.BuyMemorySlots(offer);
    // A balance equal to the price is enough and is used up completely.
    EXPECT_EQ(state->hardCurrency, Data::BigInt(0));
    EXPECT_EQ(Messenger().MemorySlotsCount, before + offer.SlotsCount);
    // The new slots also release the photo that was locked, so the purchase changes both the slot
    // count and the photo state.
    EXPECT_FALSE(Messenger().Photos[0].IsLocked);
    Frames(1);
    EXPECT_EQ(Top(), &popup);
}

// Positions run from 0 at the first page to 1 at the last, index / (count - 1): index 2 of 5 gives
// 2 / 4 = 0.5. The counter is one-based, so the same page reads 3/5.
TEST_F(ChatScreens, GalleryPagesWithItsButtonsAndCounter) {
    OpenSystem(true);
    EXPECT_EQ(UI::GalleryPosition(0, 1), 0.0f);  // one photo: the start, not 0 / 0
    EXPECT_EQ(UI::GalleryPosition(2, 5), 0.5f);

    auto photos = Photos({1301, 1302, 1303, 1304, 1305});
    ASSERT_EQ(photos.size(), 5u);
    UI::PhotoGalleryPopup& gallery = Gallery(photos, 2);
    EXPECT_EQ(gallery.Controls().CounterTitle().text(), "3/5");
    EXPECT_NEAR(gallery.ScrollView().horizontalNormalizedPosition(), 0.5f, 1e-3);
    gallery.Controls().RightButton().Press();
    gallery.Controls().RightButton().Press();
    gallery.Controls().RightButton().Press();  // stays on the last page
    // Time passes before the position is read, because the scroll needs to reach the page the
    // buttons chose.
    RunFor(0.5);
    EXPECT_EQ(gallery.index(), 4);
    EXPECT_EQ(gallery.Controls().CounterTitle().text(), "5/5");
    EXPECT_NEAR(gallery.ScrollView().horizontalNormalizedPosition(), 1.0f, 1e-3);
    // Four presses lead from index 4 to 0; the other two check that the first page holds and does
    // not wrap round to the last.
    for (int i = 0; i < 6; ++i) gallery.Controls().LeftButton().Press();
    RunFor(0.5);
    EXPECT_EQ(gallery.index(), 0);
    EXPECT_EQ(gallery.Controls().CounterTitle().text(), "1/5");
    EXPECT_NEAR(gallery.ScrollView().horizontalNormalizedPosition(), 0.0f, 1e-3);

    gallery.toggleControlsVisibilityButton().Press();
    EXPECT_FALSE(gallery.Controls().node().activeSelf());
    gallery.toggleControlsVisibilityButton().Press();
    EXPECT_TRUE(gallery.Controls().node().activeSelf());
    gallery.CloseButton().Press();
    EXPECT_EQ(galleryCloses, 1);

    // One photo: page 0, counter 1/1.
    Frames(1);
    UI::PhotoGalleryPopup& single = Gallery(Photos({1301}), 0);
    RunFor(0.5);
    EXPECT_EQ(single.Controls().CounterTitle().text(), "1/1");
    EXPECT_EQ(single.ScrollView().horizontalNormalizedPosition(), 0.0f);
}

TEST_F(ChatScreens, GallerySwipeClosesPastAThirdAndSpringsBackBelow) {
    OpenSystem(true);
    UI::PhotoGalleryPopup& gallery = Gallery(Photos({1301, 1303}), 0);
    RunFor(0.5);
    Engine::ScrollRect& scroll = gallery.ScrollView();
    // Corners 0 and 2 lie diagonally opposite, which is what MinMax needs to build the rectangle
    // of the view.
    const Engine::Rect view = [&] {
        const auto corners = scroll.viewRect().GetWorldCorners();
        return Engine::Rect::MinMax(corners[0], corners[2]);
    }();
    // Drags from the centre towards smaller y by a share of the view's height, in 20 moves with a
    // frame after each, so the scroll sees a real drag and not a jump. Starting at the centre, a
    // share must stay below 0.5 to end inside the view. The release happens at the last point and
    // adds no movement.
    auto swipe = [&](float share) {
        const Engine::Vector2 from = view.center();
        scene.input().PointerDown(from);
        for (int i = 1; i <= 20; ++i) {
            scene.input().PointerMove({from.x, from.y - view.height * share * float(i) / 20});
            Frames(1);
        }
        scene.input().PointerUp({from.x, from.y - view.height * share});
    };
    swipe(0.2f);
    EXPECT_EQ(galleryCloses, 0);
    // Read right after the release, before another frame: the content is still displaced, which
    // shows the drag did move it and that the return to 0 below is a real spring back.
    EXPECT_LT(scroll.content->anchoredPosition.y, -10);
    RunFor(0.35);
    EXPECT_NEAR(scroll.content->anchoredPosition.y, 0, 0.5);
    // 0.45 of the height is past a third, where 0.2 was not. The close is expected on release,
    // without waiting for a frame.
    swipe(0.45f);
    EXPECT_EQ(galleryCloses, 1);
}

TEST_F(ChatScreens, GalleryPageDropsItsLockOnceBoughtAndAPageWithoutStateIsNotLocked) {
    OpenSystem(true);
    Messenger().Photos = {{1302, false, {}, true}};
    UI::PhotoGalleryPopup& gallery = Gallery(Photos({1302, 1303}), 0);
    ASSERT_EQ(gallery.Pages().size(), 2u);
    EXPECT_TRUE(gallery.Pages()[0]->lockShown());
    EXPECT_EQ(gallery.Pages()[0]->priceLabel().text(), std::to_string(Photos({1302})[0].Price));
    EXPECT_FALSE(gallery.Pages()[1]->lockShown());  // no state of 1303
    // The photo is unlocked through the engine and not through the page's button, so the page has
    // to notice the changed state by itself while it is open.
    engine->UnlockPhoto(1302);
    RunFor(0.1);
    EXPECT_FALSE(gallery.Pages()[0]->lockShown());
}

// Adds the album, presented on its own without the messenger popup around it. Its slot purchase
// callback reports success at once and pays nothing, so these tests cover the album's display and
// routing, not the payment.
class AlbumTest : public ChatScreens {
protected:
    UI::PhotosAlbumPopup& Album(UI::PopupType kind, std::vector<Data::Photo> catalogue) {
        auto* album = dynamic_cast<UI::PhotosAlbumPopup*>(popupManager->PresentPopup(
            kind, UI::PhotosAlbumPopupInitialisingData(
                      *engine, std::move(catalogue), *popupManager, stateManager, *content,
                      [this](const Data::MemorySlotsOffer&, std::function<void(bool)> done) { done(true); },
                      [this](const Data::Photo& photo) { bought.push_back(photo.Id); })));
        if (album == nullptr) throw std::logic_error("no album");
        return *album;
    }
    // Makes photos with ids 5001 upwards, all with the same description, so a grid can be filled
    // to a chosen size whatever the sample content holds.
    static std::vector<Data::Photo> Catalogue(int count) {
        std::vector<Data::Photo> photos;
        for (int i = 1; i <= count; ++i) {
            Data::Photo photo;
            photo.Id = 5000 + i;
            photo.Description = "photo_lily_1";
            photos.push_back(photo);
        }
        return photos;
    }
};

TEST_F(AlbumTest, OldSystemGridCountsSlotsLocksTheSurplusAndFillsTheCatalogue) {
    OpenSystem(false);
    Messenger().MemorySlotsCount = 10;
    Messenger().Photos.clear();
    // Twelve photos for ten slots: 5011 and 5012 are the surplus and are marked locked. The
    // counter below still reads 10/10, so it does not count them.
    for (int i = 1; i <= 12; ++i) Messenger().Photos.push_back({5000 + i, false, {}, i > 10});
    UI::PhotosAlbumPopup& album = Album(UI::PopupType::PhotosAlbum3, Catalogue(30));
    auto* counter = album.Find<UI::SlotsCountContainer>(UI::PhotosAlbumPopup::kSlotsCounter);
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->node().activeSelf());
    EXPECT_EQ(counter->Get<UI::Label>(UI::SlotsCountContainer::kTitle).text(),
              Services::LocalizationManager::instance().Get("album_memory_slots_counter") + " 10/10");
    const auto cells = album.Cells();
    ASSERT_EQ(cells.size(), 30u);
    int photos = 0, locked = 0, overLimit = 0;
    for (UI::AlbumPhotoView* cell : cells) {
        // The booleans add up as 0 or 1. The 30 cells split into 12 with a photo, 2 of those
        // locked, and 30 - 12 = 18 empty ones, all over the limit because the ten slots are taken.
        photos += cell->hasPhoto();
        locked += cell->hasPhoto() && cell->lockShown();
        overLimit += !cell->hasPhoto() && cell->isOverLimit();
    }
    EXPECT_EQ(photos, 12);
    EXPECT_EQ(locked, 2);
    EXPECT_EQ(overLimit, 18);
    EXPECT_TRUE(cells[11]->lockShown());

    // A locked photo routes to the slot purchase.
    UI::AcceptSensitiveContent();
    cells[11]->button().Press();
    EXPECT_NE(dynamic_cast<UI::BuyPhotoSlotsPopup*>(Top()), nullptr);
}

TEST_F(AlbumTest, FiltersShowFavouritesAndAGroupsPhotosButNeverItsChests) {
    OpenSystem(true);
    Unlock(729481471);
    Unlock(101);
    engine->UpdateChats();
    Messenger().Photos = {{1301, false, {}, false}, {1303, true, {}, false}, {406, false, {}, false}};
    UI::PhotosAlbumPopup& album = Album(UI::PopupType::PhotosAlbum, content->AllPhotos());
    const size_t catalogue = content->AllPhotos().size();
    // The two extra filters are all photos and favourites. They come first, so the filters of the
    // chat groups start at index 2.
    EXPECT_EQ(album.Filters().size(), engine->GroupedThreads.size() + 2);
    EXPECT_EQ(album.FilterTitle(0), "filter_title_all");
    EXPECT_EQ(album.FilterTitle(1), "filter_title_favorite");

    album.SelectFilter(1);
    auto cells = album.Cells();
    ASSERT_EQ(cells.size(), catalogue);
    // The only favourite moves up to the first cell, although it is second in the state. The rest
    // of the grid stays empty but keeps the size of the catalogue.
    EXPECT_EQ(cells[0]->photoId(), 1303);
    EXPECT_FALSE(cells[1]->hasPhoto());
    EXPECT_TRUE(album.Filters()[1]->selected());
    EXPECT_FALSE(album.Filters()[0]->selected());

    // No favourite: only empty cells, as many as the catalogue holds.
    Messenger().Photos[1].IsFavorite = false;
    // The state was changed directly, so the layout has to be asked for. The cells are fetched
    // again as well, because the earlier pointers belong to the previous layout.
    album.LayoutPhotos();
    cells = album.Cells();
    EXPECT_EQ(cells.size(), catalogue);
    EXPECT_TRUE(std::none_of(cells.begin(), cells.end(), [](auto* c) { return c->hasPhoto(); }));

    // The tutorial girl's group: its chest message's attachment (406) is not a photo of hers.
    int index = -1;
    int i = 2;
    // A group's filter index is its place in GroupedThreads plus 2. Starting from -1 makes the
    // assertion below fail if the group is missing, instead of selecting a wrong filter.
    for (const auto& [groupId, threads] : engine->GroupedThreads) {
        if (groupId == "729481471") index = i;
        ++i;
    }
    ASSERT_GE(index, 2);
    album.SelectFilter(index);
    cells = album.Cells();
    // 406 is in the state and not locked, so only the group filter can keep it out.
    EXPECT_TRUE(std::none_of(cells.begin(), cells.end(), [](auto* c) { return c->photoId() == 406; }));

    // The favourite toggle flips the state and redraws.
    album.SelectFilter(0);
    album.Cells()[0]->favoriteButton().Press();
    EXPECT_TRUE(Messenger().Photos[0].IsFavorite);
}

TEST_F(AlbumTest, GirlsSectionShowsFiveCellsPerGirlByThreadSeason) {
    OpenSystem(true, [](Data::ContentFiles& files) {
        // Lily gets seven threads: the first five are shown; one of them belongs to a later season.
        const Data::ChatThread model = [&] {
            for (const auto& t : files.chatThreads) {
                if (t.Id == 1003) return t;
            }
            return Data::ChatThread{};
        }();
        for (int k = 0; k < 6; ++k) {
            Data::ChatThread copy = model;
            copy.Id = 1900 + k;
            copy.Season = k == 0 ? 3 : 1;
            // Each copy shifts its message ids by a different multiple of 100000, so they stay
            // unique: 100301 becomes 200301 in the first copy and 700301 in the sixth.
            for (auto& message : copy.Messages) message.Id += (k + 1) * 100000;
            files.chatThreads.push_back(copy);
        }
    });
    Unlock(101);
    Messenger().Photos = {{1301, false, {}, false}};
    UI::PhotosAlbumPopup& album = Album(UI::PopupType::PhotosAlbum2, content->AllPhotos());
    EXPECT_FALSE(album.showSlotsCount);
    album.ShowGridSection(false);
    const auto lines = album.GirlLines();
    ASSERT_FALSE(lines.empty());
    auto owned = [&](int girlId) { return state->GetGirlById(girlId) != nullptr && state->GetGirlById(girlId)->Level != 0; };
    // Owned girls must all come before the others. is_partitioned checks just that and leaves the
    // order inside each part open.
    EXPECT_TRUE(std::is_partitioned(lines.begin(), lines.end(), [&](auto* line) { return owned(line->girlId()); }));
    const auto found = std::find_if(lines.begin(), lines.end(), [](auto* line) { return line->girlId() == 101; });
    ASSERT_NE(found, lines.end());
    UI::GirlLineInAllPhotos* lily = *found;
    auto cells = lily->Cells();
    // Lily has more threads than fit, so the line is cut at five and shows no lock cells.
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0]->shownIcon(), "unlocked");  // 1003's photo 1301 is owned
    EXPECT_EQ(cells[0]->background(), UI::PhotoInAllPhotos::kGreen);
    EXPECT_EQ(cells[1]->shownIcon(), "photo");  // 1012: Lily's group chat, photo 1313 not owned
    EXPECT_EQ(cells[2]->shownIcon(), "photo");  // the later season's thread: on blue, owned or not
    EXPECT_EQ(cells[2]->background(), UI::PhotoInAllPhotos::kBlue);

    // A girl with two threads: two thread cells and three lock cells.
    for (UI::GirlLineInAllPhotos* line : lines) {
        if (line->girlId() != 102) continue;
        const auto olivia = line->Cells();
        ASSERT_EQ(olivia.size(), 5u);
        EXPECT_NE(olivia[1]->shownIcon(), "lock");
        EXPECT_EQ(olivia[2]->shownIcon(), "lock");
        EXPECT_EQ(olivia[4]->shownIcon(), "lock");
        EXPECT_EQ(olivia[4]->background(), UI::PhotoInAllPhotos::kBlue);
    }
    auto* header = album.Find<UI::AllPhotosHeader>(UI::PhotosAlbumPopup::kHeader);
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->node().activeSelf());
    // Counts owned photos, here only 1301, and not the cells that show a photo icon.
    EXPECT_EQ(header->unlocked(), 1);

    album.ShowGridSection(true);
    // Right after the switch the lines may still exist but must no longer be visible. One frame
    // later they have to be gone.
    EXPECT_TRUE(album.GirlLines().empty() || !album.GirlLines().front()->node().activeInHierarchy());
    Frames(1);
    EXPECT_TRUE(album.GirlLines().empty());
    EXPECT_FALSE(header->node().activeSelf());
}

TEST_F(ChatScreens, ItemsRewardsAndSlotPopupsShowTheirCardsAndAnswerThroughTheirRecords) {
    OpenSystem(false);
    Messenger().Equipment = {{1201, 3}, {1202, 0}, {9999, 2}};
    int closes = 0;
    auto* items = dynamic_cast<UI::ItemsListPopup*>(popupManager->PresentPopup(
        UI::PopupType::ChatItemsList,
        UI::ItemsListPopupInitialisingData(Messenger(), content->AllChatItems(), [&] { ++closes; })));
    ASSERT_NE(items, nullptr);
    // Two cards for three entries: a count of 0 does not hide an item, but an id unknown to the
    // catalogue does.
    EXPECT_EQ(items->cardCount(), 2u);  // the item at 0 too; one not in the catalogue is left out
    items->CloseButton().Press();
    EXPECT_EQ(closes, 1);

    std::vector<std::pair<Data::ChestReward, Data::BigInt>> rewards(3);
    rewards[0].first.ObjectType = Data::ObjectType::Dollars;
    rewards[0].second = 500;
    rewards[1].first.ObjectType = Data::ObjectType::ChatItem;
    rewards[1].first.ObjectId = 1201;
    rewards[1].second = 2;
    rewards[2].first.ObjectType = Data::ObjectType::Chest;
    rewards[2].second = 1;
    int doubles = 0;
    auto* fromChat = dynamic_cast<UI::RewardsFromChatPopup*>(popupManager->PresentPopup(
        UI::PopupType::RewardsFromChat,
        UI::RewardsFromChatPopupData(rewards, *content, [&] { ++closes; }, [&] { ++doubles; })));
    ASSERT_NE(fromChat, nullptr);
    const auto cards = fromChat->Cards();
    // The chest reward gets no card, so three rewards give two cards, dollars first and then the
    // chat item, in the order of the list.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_NE(cards[0]->GetComponent<UI::ResourceCardMini>(), nullptr);
    EXPECT_NE(cards[1]->GetComponent<UI::ChatItemCardMini>(), nullptr);
    fromChat->doubleButton().Press();
    fromChat->closeButton().Press();
    EXPECT_EQ(doubles, 1);
    // The count stood at 1 after the item list was closed. It reaches 2 through the close button
    // alone, so doubling the reward does not close the popup by itself.
    EXPECT_EQ(closes, 2);

    std::vector<int> offered;
    auto* slots = dynamic_cast<UI::BuyPhotoSlotsPopup*>(popupManager->PresentPopup(
        UI::PopupType::BuyMemorySlots,
        UI::BuyPhotoSlotsPopupInitialisingData(content->ChatSettings(), stateManager,
                                               [&](const Data::MemorySlotsOffer& o) { offered.push_back(o.SlotsCount); },
                                               [&] { ++closes; })));
    ASSERT_NE(slots, nullptr);
    const auto offers = slots->Cards();
    ASSERT_EQ(offers.size(), content->ChatSettings().MemorySlotsOffers.size());
    // The test relies on the advert offer being the first in the settings; the assertion on the
    // next line fails if that order changes.
    auto& advert = *offers[0]->GetComponent<UI::MemorySlotsOfferCard>();
    ASSERT_TRUE(advert.offer().IsForAd);
    EXPECT_TRUE(advert.ViewAdButton().node().activeSelf());
    EXPECT_FALSE(advert.BuyButton().node().activeSelf());
    advert.ViewAdButton().Press();
    EXPECT_EQ(offered, (std::vector<int>{advert.offer().SlotsCount}));
    // An advert watched 10 minutes ago cools down: the button waits and the time left shows.
    Messenger().MemoryAdsCache = std::vector<Data::OfferCooldownCache>{{advert.offer().SlotsCount,
                                                                        DateTime::Now().AddSeconds(-600)}};
    // The open card picks up the cooldown on the next frame, without being presented again.
    Frames(1);
    EXPECT_TRUE(advert.CooldownTitle().node().activeSelf());
    const std::string minutes = Services::LocalizationManager::instance().Get("minutes_short");
    EXPECT_NE(advert.CooldownTitle().text().find(minutes), std::string::npos) << advert.CooldownTitle().text();
    EXPECT_FALSE(advert.ViewAdButton().interactable());
    // 7512 seconds are 2 hours, 5 minutes and 12 seconds. The seconds are dropped, and the text
    // ends in a space after the minutes.
    EXPECT_EQ(UI::OfferCooldownText(2 * 3600 + 5 * 60 + 12), "2" + Services::LocalizationManager::instance().Get("hours_short") +
                                                                 " 5" + minutes + " ");
}

}  // namespace
}  // namespace MessengerTest
