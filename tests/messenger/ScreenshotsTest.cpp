// The energy screens drawn through the offscreen software renderer into test-output/ of the build folder, to
// be looked at; each check here is only that the popup's panel is drawn where its rect transform puts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "ViewsFixture.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/ChatPopup.h"
#include "messenger/views/ChatViews.h"
#include "messenger/views/PhotoViews.h"
#include "ui/kit/Label.h"
#include "messenger/views/EnergyViews.h"
#include "messenger/views/MessengerBanners.h"
#include "platform/core/Files.h"
#include "platform/scene/DrawList.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"

namespace MessengerTest {
namespace {

const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

class Screenshots : public ViewsFixture {
protected:
    Screenshots() { scene.SetTextMeasurer(&measurer); }

    Engine::PixelImage Shot(const std::string& name) {
        RunFor(1.0);  // past the appear motion
        scene.BuildDrawList(list);
        renderer.Draw(list, scene.textures(), {20, 30, 60, 255});
        Engine::PixelImage shot = window.ReadPixels();
        const auto folder = std::filesystem::path(TRENDSETTERS_BINARY_DIR) / "test-output";
        Engine::Files::CreateFolders(folder);
        Engine::WritePng(folder / ("messenger-" + name + ".png"), shot);
        return shot;
    }
    static Engine::WindowOptions Software() {
        Engine::WindowOptions options;
        options.resizable = false;
        options.softwareRenderer = true;
        return options;
    }

    Engine::FontLibrary fonts;
    Engine::TtfTextMeasurer measurer{fonts};
    Engine::GameWindow window{Software()};
    Engine::SceneRenderer renderer{window.Renderer(), fonts};
    Engine::DrawList list;
};

// The pixel at a point of a node's rectangle, (0.5, 0.5) its centre (scene space is y-up, the image y-down).
Engine::PixelImage::Rgba AtCentreOf(const Engine::PixelImage& shot, const Engine::Node& node,
                                    Engine::Vector2 at = {0.5f, 0.5f}) {
    const auto corners = node.transform().GetWorldCorners();
    const Engine::Vector2 point{corners[0].x + (corners[2].x - corners[0].x) * at.x,
                                corners[0].y + (corners[2].y - corners[0].y) * at.y};
    return shot.At(int(point.x), shot.height - 1 - int(point.y));
}

bool Light(Engine::PixelImage::Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// How many distinct colours a shot holds: a blank one has one or two.
size_t Colours(const Engine::PixelImage& shot) {
    std::set<uint32_t> seen;
    for (int y = 0; y < shot.height; y += 7) {
        for (int x = 0; x < shot.width; x += 7) {
            const auto c = shot.At(x, y);
            seen.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    }
    return seen.size();
}

// The panel's colour at the centre of the screen, where every popup's panel sits.
bool PanelAtCentre(const Engine::PixelImage& shot) {
    const auto c = shot.At(shot.width / 2, shot.height / 2);
    return c.r > 200 && c.g > 200 && c.b > 200;
}

TEST_F(Screenshots, EnergyPopups) {
    Open();
    state->MessengerState->Energy = 7;
    state->MessengerState->EnergyAdsCache =
        std::vector<Data::OfferCooldownCache>{{5, DateTime::Now().AddSeconds(-30)}};
    popupManager->PresentPopup(UI::PopupType::BuyEnergy,
                               UI::BuyEnergyPopupInitialisingData(content->ChatSettings(), *engine, stateManager,
                                                                  [](const Data::EnergyOffer&) {}, [] {}));
    EXPECT_TRUE(PanelAtCentre(Shot("buy-energy")));
    popupManager->DismissAll();

    popupManager->PresentPopup(UI::PopupType::GetEnergy,
                               UI::GetEnergyPopupInitialisingData(stateManager, *content, {}, {}, {}, {}, {}));
    EXPECT_FALSE(PanelAtCentre(Shot("get-energy")));  // the centre shows the buttons' row
    popupManager->DismissAll();

    popupManager->PresentPopup(UI::PopupType::ContinueConversation, UI::ContinueConversationPopupData(12, {}, {}));
    Shot("continue-conversation");
    popupManager->DismissAll();

    popupManager->PresentPopup(UI::PopupType::DoubleChatRewards, UI::DoubleChatRewardsPopupInitialisingData({}, {}));
    EXPECT_TRUE(PanelAtCentre(Shot("double-chat-rewards")));
    popupManager->DismissAll();

    auto& gauge = scene.templates().Instantiate<UI::EnergyButton>(UI::MessengerViewPaths::kEnergyButton, canvas);
    gauge.Setup(*engine, {});
    auto& block = scene.templates().Instantiate<UI::NoEnergyBlock>(UI::MessengerViewPaths::kNoEnergyBlock, canvas);
    block.rectTransform().anchoredPosition = {0, -400};
    block.Setup(9, *engine, stateManager, {}, {});
    Shot("energy-gauge-and-block");
}

TEST_F(Screenshots, MessageBanner) {
    Open();
    UI::MessengerBannersHost host;
    host.notifications = &scene.CreateNode("Notifications", canvas);
    host.notifications->transform().anchorMin = {0, 0};
    host.notifications->transform().anchorMax = {1, 1};
    host.notifications->transform().sizeDelta = {0, 0};
    UI::MessengerBanners banners(*engine, host);
    const Data::ChatThread& thread = *engine->Thread(1003);
    banners.OnMessageReceived(thread.Messages[0], thread, content->GetAllGirls(true, false));
    const Engine::PixelImage shot = Shot("message-banner");
    const auto c = shot.At(shot.width - 35, 100);  // the banner's panel, 150 design units below the top
    EXPECT_GT(c.r, 200);
}

TEST_F(Screenshots, ChatMidConversationTheAlbumAndTheGallery) {
    Open();
    engine->SetRewardPopupQuery([] { return false; });
    for (int girl : {729481471, 101, 102, 103}) {
        state->GetGirlById(girl)->Level = 1;
        state->GetGirlById(girl)->DuplicatesCount = 1;
    }
    engine->UpdateChats();
    engine->IncreaseItemsCount(1201, 1);
    Messenger().Energy = 12;
    std::vector<int> chests;
    auto* popup = dynamic_cast<UI::ChatPopup*>(popupManager->PresentPopup(
        UI::PopupType::Messenger,
        UI::ChatPopupInitialisingData(*engine, content->GetAllTrends(true, false), content->GetAllGirls(true, false),
                                      content->AllChatItems(), content->AllPhotos(), *state, *popupManager,
                                      stateManager, *content, nullptr, nullptr, "none", {}, {},
                                      [&](const Data::Chest& chest, Engine::Node*) { chests.push_back(chest.Id); },
                                      {})));
    ASSERT_NE(popup, nullptr);
    // The player taps as a player does: at the centre of what is on screen, through the input system.
    RunFor(0.5);  // past the appear motion
    auto tapTab = [&](const std::string& groupId) {
        RunFor(0.05);  // tabs rebuilt by a delivery are laid out at the end of its frame
        for (UI::ChatTab* tab : popup->Tabs()) {
            if (tab->groupId() == groupId) {
                scene.input().ClickNode(tab->node());
                return true;
            }
        }
        return false;
    };
    // Waits for the girl to write up to a button of kind T, then taps it.
    auto answer = [&]<class T>(T* /*kind*/) {
        for (int i = 0; i < 40; ++i) {
            for (T* button : popup->chatView().node().GetComponentsInChildren<T>()) {
                RunFor(0.1);  // the list settles where the new message put it
                scene.input().ClickNode(button->node());
                return true;
            }
            RunFor(1);
        }
        return false;
    };
    ASSERT_TRUE(tapTab("101"));
    const int energy = Messenger().Energy;
    ASSERT_TRUE(answer(static_cast<UI::AnswerWithEnergy*>(nullptr)));
    EXPECT_EQ(Messenger().Energy, energy - 1);
    // Lily sends a photo and asks again; the shot is taken at her question, its item answer on screen.
    for (int i = 0; i < 40 && popup->chatView().node().GetComponentsInChildren<UI::AnswerWithOneItem>().empty(); ++i) {
        RunFor(1);
    }
    const Engine::PixelImage chat = Shot("chat");
    EXPECT_GT(Colours(chat), 8u);
    const UI::ChatTab* selected = nullptr;
    for (UI::ChatTab* tab : popup->Tabs()) {
        if (tab->DefaultSortingOrder() == UI::ChatPopup::_maxSortingOrder) selected = tab;
    }
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->groupId(), "101");
    EXPECT_TRUE(Light(AtCentreOf(chat, selected->node(), {0.92f, 0.5f}))) << "the selected tab's panel";
    // The newest part of the chat is in view: the photo bubble where its layout put it.
    auto bubblesShown = popup->chatView().node().GetComponentsInChildren<UI::PhotoMessage>();
    ASSERT_FALSE(bubblesShown.empty());
    const auto pink = AtCentreOf(chat, bubblesShown.back()->imageButton().node());
    EXPECT_GT(pink.r, pink.g + 20) << "the pink photo place";
    const auto beside = AtCentreOf(chat, bubblesShown.back()->node(), {0.9f, 0.5f});
    EXPECT_GT(beside.b, pink.b) << "the screen's lilac back beside the photo";
    ASSERT_TRUE(answer(static_cast<UI::AnswerWithOneItem*>(nullptr)));
    EXPECT_EQ(Messenger().Equipment.front().Amount, 0);  // the item paid for the answer

    // Her photo opens after the notice.
    auto bubbles = popup->chatView().node().GetComponentsInChildren<UI::PhotoMessage>();
    ASSERT_FALSE(bubbles.empty());
    scene.input().ClickNode(bubbles.front()->imageButton().node());
    auto* notice = popupManager->FindOpen<UI::SensitiveContentPopup>();
    ASSERT_NE(notice, nullptr);
    RunFor(0.5);
    scene.input().ClickNode(notice->acceptButton().node());
    RunFor(0.5);
    auto* opened = popupManager->FindOpen<UI::PhotoGalleryPopup>();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Controls().CounterTitle().text(), "1/1");
    scene.input().ClickNode(opened->CloseButton().node());
    RunFor(0.6);
    EXPECT_EQ(popupManager->FindOpen<UI::PhotoGalleryPopup>(), nullptr);

    // The tutorial girl's chat ends its first part with a chest.
    ASSERT_TRUE(tapTab("729481471"));
    ASSERT_TRUE(answer(static_cast<UI::AnswerWithEnergy*>(nullptr)));
    ASSERT_TRUE(answer(static_cast<UI::AnswerWithEnergy*>(nullptr)));
    ASSERT_TRUE(answer(static_cast<UI::AnswerWithGatcha*>(nullptr)));
    EXPECT_EQ(chests, (std::vector<int>{406}));

    popupManager->DismissAll();
    Messenger().Photos = {{1301, true, {}, false}, {1303, false, {}, false}, {1302, false, {}, true}};
    popupManager->PresentPopup(UI::PopupType::PhotosAlbum2,
                               UI::PhotosAlbumPopupInitialisingData(*engine, content->AllPhotos(), *popupManager,
                                                                    stateManager, *content, {}, {}));
    auto* album = popupManager->FindOpen<UI::PhotosAlbumPopup>();
    ASSERT_NE(album, nullptr);
    const Engine::PixelImage albumShot = Shot("album");
    EXPECT_GT(Colours(albumShot), 5u);
    const auto cells = album->Cells();
    ASSERT_GT(cells.size(), 3u);
    const auto empty = AtCentreOf(albumShot, cells[3]->node());
    EXPECT_TRUE(Light(empty)) << "an empty cell's light back at its grid place";
    const auto locked = AtCentreOf(albumShot, cells[2]->GetNode(UI::AlbumPhotoView::kLockView), {0.15f, 0.15f});
    EXPECT_LT(locked.r, 150) << "the locked photo's dark veil";

    popupManager->DismissAll();
    std::vector<Data::Photo> photos;
    for (const auto& photo : content->AllPhotos()) {
        if (photo.Id == 1301 || photo.Id == 1302) photos.push_back(photo);
    }
    ASSERT_EQ(photos.size(), 2u);
    popupManager->PresentPopup(UI::PopupType::PhotoGallery,
                               UI::PhotoGalleryPopupInitialisingData(photos, 1, stateManager, {}, {}));
    auto* gallery = popupManager->FindOpen<UI::PhotoGalleryPopup>();
    ASSERT_NE(gallery, nullptr);
    const Engine::PixelImage galleryShot = Shot("gallery");
    EXPECT_GT(Colours(galleryShot), 5u);
    EXPECT_EQ(gallery->Controls().CounterTitle().text(), "2/2");
    ASSERT_EQ(gallery->Pages().size(), 2u);
    EXPECT_TRUE(gallery->Pages()[1]->lockShown());
    const auto lock = AtCentreOf(galleryShot, gallery->Pages()[1]->GetNode(UI::PhotoView::kLockContainer));
    EXPECT_LT(lock.r, 120) << "the second page's lock panel fills the screen's middle";
    const auto controls = AtCentreOf(galleryShot, gallery->Controls().node());
    EXPECT_LT(controls.r, 200);
}

}  // namespace
}  // namespace MessengerTest
