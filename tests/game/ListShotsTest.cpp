/** @file ListShotsTest.cpp Scripted play on the desktop app, drawn offscreen: the trends list and, by a tap on a
 * card's statistics button, the trend statistics; the girls list and, by a tap on a card, the girl info; the
 * settings popup with its name row open. Each is checked not blank and drawn where its rect transforms put
 * it. The pictures stay in test-output/play for a look. */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "game/views/ListPopups.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "platform/core/Files.h"
#include "platform/scene/PlayScript.h"
#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/PixelImage.h"
#include "ui/ViewTemplates.h"
#include "ui/cards/CardsPull.h"
#include "ui/kit/Box.h"
#include "ui/kit/Design.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/SettingsPopup.h"
#include "ui/resources/AppResources.h"

namespace UI {
namespace {

namespace fs = std::filesystem;

// Both popups and StateManager work here without quest counting: the override ignores its
// arguments, so Setup gets a valid object and no quest data is needed.
class NoQuests final : public Managers::IQuestsManager {
public:
    void IncreaseQuestCounter(Data::QuestType, const Data::BigInt&, Data::CurrencyType) override {}
};

// The folder is made on each call, so the script writer and the picture readers can both ask for
// it with no setup step before them.
fs::path Folder() {
    auto folder = fs::path(TRENDSETTERS_BINARY_DIR) / "test-output" / "play";
    Engine::Files::CreateFolders(folder);
    return folder;
}

// A file that cannot be read gives a default image instead of an exception, and the checks on the
// picture then decide the test.
Engine::PixelImage Read(const fs::path& file) {
    const auto bytes = Engine::Files::ReadText(file);
    if (!bytes) return {};
    return Engine::DecodeImage(*bytes);
}

// Scene y grows upwards while image rows count down from the top, so y is flipped. In an image 960
// high, scene y 0 reads row 959 and y 959.5 is cut to 959 and reads row 0. One scene unit is taken
// as one pixel.
Engine::PixelImage::Rgba At(const Engine::PixelImage& image, Engine::Vector2 scene) {
    return image.At(int(scene.x), image.height - 1 - int(scene.y));
}

// Corner 0 is taken as the minimum and corner 2, opposite it, as the maximum, which holds for a
// rectangle that is neither turned nor mirrored.
Engine::Rect WorldRect(const Engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return Engine::Rect::MinMax(corners[0], corners[2]);
}

// Takes 200 points on the diagonal and 200 along the middle row and counts the different colours
// among them. Nine or more pass, so a flat background with a few plain bars still counts as blank.
bool NotBlank(const Engine::PixelImage& image) {
    std::set<uint32_t> colours;
    for (int i = 0; i < 200; ++i) {
        // Multiplying before dividing spreads the points over the whole width in integers: at
        // width 540, i = 0 reads column 0, i = 100 column 270 and i = 199 column 539, the last
        // valid one.
        const auto a = image.At(i * (image.width - 1) / 199, i * (image.height - 1) / 199);
        const auto b = image.At(i * (image.width - 1) / 199, image.height / 2);
        // Red, green and blue are packed into one number so that the set can compare them; alpha
        // is left out.
        colours.insert(uint32_t(a.r) << 16 | uint32_t(a.g) << 8 | a.b);
        colours.insert(uint32_t(b.r) << 16 | uint32_t(b.g) << 8 | b.b);
    }
    return colours.size() > 8;
}

Data::Levelup Level(uint64_t needed, int cost, int money, int speed) {
    Data::Levelup level;
    level.neededCount = needed;
    level.levelupCost = cost;
    level.moneyMultiplier = money;
    level.speedMultiplier = speed;
    return level;
}

/** A desktop app on the game's English texts with the popup stack, list templates and a small season. */
class Shots {
public:
    // The app comes first because the scene belongs to it. The texts, the popup stack, its
    // templates and the card pool follow, and then the records. A test can present a popup as soon
    // as this returns.
    explicit Shots(const fs::path& script) : app(Options(script)) {
        Engine::Scene& scene = app.scene();
        std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/content/English.json");
        // Parsing and writing out again makes a missing or malformed dictionary throw here, before
        // the texts are built over the resources.
        resources.SetText("Locales/English", nlohmann::json::parse(in).dump());
        texts = std::make_unique<Services::LocalizationManager>(resources, nullptr);
        Engine::Node& canvas = CreateScreenCanvas(scene, "Canvas");
        popups = &scene.CreateNode("Popups", &canvas).AddComponent<PopupManager>();
        Box(popups->node()).Fill();
        popups->SetLocalizationManager(texts.get());
        // Both registrations write into the popup manager's own PrefabsManager, so they come after
        // the manager exists and before the first PresentPopup.
        RegisterViewTemplates(scene.templates(), popups->PrefabsManager);
        RegisterListPopups(scene.templates(), popups->PrefabsManager);
        pool = &Box(canvas).AddChild("Pool").Fill().Add<CardsPull>();
        // The pool was added after the popups; moving it to the front puts it before them in
        // sibling order.
        pool->node().SetAsFirstSibling();
        pool->Populate();

        const char* names[] = {"trend_dance_challenge_locked", "trend_latte_art_locked", "trend_neon_art_locked",
                               "trend_pet_tricks_locked", "trend_surf_school_locked"};
        // Trend, girl and both cards of one pass share an id, and girl N belongs to trend N. The
        // names array counts from 0, hence id - 1.
        for (int id = 1; id <= 5; ++id) {
            Data::BaseTrend trend;
            trend.id = id;
            trend.Name = names[id - 1];
            trend.TrendLockedTitle = "default_locked_title";
            trend.GirlIds = {id};
            // The thresholds are chosen against the cards below: the step after level 1 needs 10,
            // which trend 2 holds exactly and trends 1 and 3, with 6, do not.
            trend.levelups = std::vector<Data::Levelup>{Level(0, 0, 1, 1), Level(10, 1500, 2, 1), Level(20, 45000, 3, 2)};
            Data::RareTrendSettings economy(Data::Rareness::Common);
            economy.BaseIncome = 12;
            economy.BaseCooldown = 30;
            trend.RareTrendSettings = {economy};
            trends.push_back(trend);
            Data::BaseGirl girl;
            girl.id = id;
            // The sum is an int and must be cast back to char to append a letter: id 1 gives "Girl
            // A", id 5 "Girl E".
            girl.name = std::string("Girl ") + char('A' + id - 1);
            // Ids 1 to 5 give 1, 2, 0, 1, 2, so the list mixes three rareness values.
            girl.rareness = static_cast<Data::Rareness>(id % 3);
            girl.levelups = {Level(0, 0, 2, 1), Level(5, 2500, 3, 2), Level(8, 90000, 4, 3)};
            girls.push_back(girl);
            Data::BaseTrendState card;
            card.trendId = id;
            // Cards 1 to 3 are at level 1 and cards 4 and 5 at level 0 without duplicates, so both
            // sorts of card are in the picture.
            card.Level = id <= 3 ? 1 : 0;
            card.DuplicatesCount = id == 2 ? 10 : 6;
            if (id > 3) card.DuplicatesCount = 0;
            state.trends.push_back(card);
            Data::BaseGirlState girlCard;
            girlCard.GirlId = id;
            girlCard.Level = id <= 3 ? 1 : 0;
            girlCard.DuplicatesCount = id <= 3 ? 3 : 0;
            state.girls.push_back(girlCard);
        }
        // The season holds three of the five trends, in an order other than by id, so a season
        // view and an all-years view differ.
        for (int id : {2, 1, 3}) {
            Data::TrendSeason entry;
            entry.trendId = id;
            season.trends.push_back(entry);
            Data::TrendSeasonState progress;
            progress.trendId = id;
            progress.FollowersCount = 25;
            progress.IsAutomated = id == 2;
            state.seasonState.trends.push_back(progress);
        }
        state.martinis = 5000;
        // Setup runs last, when the state is complete. The final argument is a callback that does
        // nothing.
        states.Setup(state, {}, quests, content, [] {});
    }

    // Static because it runs in the initialiser list, before any member exists.
    static Engine::DesktopOptions Options(const fs::path& script) {
        Engine::DesktopOptions options;
        options.play = script;
        return options;
    }

    // Declared first and so destroyed last: popups and pool point at components in its scene, and
    // states goes before the state, quests and content it was set up with.
    Engine::DesktopApp app;
    Services::MemoryAppResources resources;
    std::unique_ptr<Services::LocalizationManager> texts;
    PopupManager* popups = nullptr;
    CardsPull* pool = nullptr;
    std::vector<Data::BaseTrend> trends;
    std::vector<Data::BaseGirl> girls;
    Data::Season season;
    Data::GameState state;
    // The tables stay empty because the tests hand trends and girls to the popups in the
    // initialising records.
    Data::DataManager content{{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, std::nullopt, std::nullopt, std::nullopt};
    NoQuests quests;
    Managers::StateManager states;
};

// Old pictures are deleted first, so a picture found after the run was drawn by that run. Removing
// a file that is not there is no error.
fs::path Script(const std::string& name, const nlohmann::json& steps, std::initializer_list<const char*> shots) {
    const auto folder = Folder();
    for (const char* shot : shots) fs::remove(folder / shot);
    const auto file = folder / (name + ".json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the app opens the script.
    std::ofstream(file) << steps.dump();
    return file;
}

TEST(ListShots, TheTrendsListAndTheStatisticsOfATrend) {
    const std::string card = "Canvas/Popups/TrendsList/Content/Grid/Viewport/Content/TrendCard";
    // Each step is an object with one key, played in order. The waits give the popups time to
    // settle before a picture is taken.
    const auto script = Script("trends", nlohmann::json::array({{{"wait", 0.6}}, {{"screenshot", "trends.png"}},
                                                                {{"tap", card + "/Stats"}}, {{"wait", 0.8}},
                                                                {{"screenshot", "trend_stats.png"}}}),
                               {"trends.png", "trend_stats.png"});
    Shots shots(script);
    TrendsListPopupInitialisingData record;
    record.Trends = shots.trends;
    record.Season = shots.season;
    record.SeasonTrends = shots.season.trends;
    record.Girls = shots.girls;
    record.popupManager = shots.popups;
    record.StateManager = &shots.states;
    auto* list = dynamic_cast<TrendsListPopup*>(shots.popups->PresentPopup(PopupType::TrendsList, record));
    ASSERT_NE(list, nullptr);
    // The season alone would give three cards; all years gives the five checked next.
    list->Select(ListViewOption::AllYears);
    ASSERT_EQ(list->cards().size(), 5u);

    // The list is presented before Run because the script expects it open. The pictures are read
    // after Run has returned.
    ASSERT_EQ(shots.app.Run(), 0);
    const auto trendsShot = Read(Folder() / "trends.png");
    // An assertion that stops the test, since the pixel lookups below need a picture of the
    // expected size.
    ASSERT_EQ(trendsShot.width, 540);
    EXPECT_TRUE(NotBlank(trendsShot));
    // The first card's picture (the purple stand-in while no trend picture is loaded) is drawn where the
    // card's rectangle puts it: above the card's middle.
    list->ContentView()->SetLocalPosition(list->startLocalPosition);  // the statistics pushed it out
    const Engine::Rect first = WorldRect(list->cards().at(0)->node().transform());
    EXPECT_GT(first.width, 100);
    // The point lies 15% of the height above the middle: for a card 200 high centred at y 500 that
    // is y 530. White and grey have equal blue and red, so the margin of 40 tells the purple from
    // them.
    const auto picture = At(trendsShot, {first.center().x, first.center().y + first.height * 0.15f});
    EXPECT_GT(int(picture.b), int(picture.r) + 40) << first.center().x << ", " << first.center().y;
    // Left of the card, between the grid's cells, the list's light panel shows.
    const auto gap = At(trendsShot, {first.xMin() - 4, first.center().y});
    EXPECT_GT(int(gap.r), 200);
    // The script closes nothing, so the popup opened by its tap is still on top.
    EXPECT_TRUE(shots.popups->Top() != nullptr && dynamic_cast<TrendStatsPopup*>(shots.popups->Top()) != nullptr);
    const auto statsShot = Read(Folder() / "trend_stats.png");
    EXPECT_TRUE(NotBlank(statsShot));
}

TEST(ListShots, TheGirlsListAndTheInfoOfAGirl) {
    // Here the tap goes to the card itself, while the trends script taps a button inside the card.
    const auto script = Script("girls", nlohmann::json::array({{{"wait", 0.6}}, {{"screenshot", "girls.png"}},
                                                               {{"tap", "Canvas/Popups/GirlsList/Content/Grid/Viewport/Content/GirlCard"}},
                                                               {{"wait", 0.8}}, {{"screenshot", "girl_info.png"}}}),
                               {"girls.png", "girl_info.png"});
    Shots shots(script);
    GirlsListPopupInitialisingData record;
    record.Girls = shots.girls;
    record.Season = shots.season;
    // This record wants whole trends, ids 1 to 3, where the trends list takes the season's short
    // entries.
    record.SeasonTrends = {shots.trends[0], shots.trends[1], shots.trends[2]};
    record.AllTrends = shots.trends;
    record.popupManager = shots.popups;
    record.StateManager = &shots.states;
    record.cardsPull = shots.pool;
    auto* list = dynamic_cast<GirlsListPopup*>(shots.popups->PresentPopup(PopupType::GirlsList, record));
    ASSERT_NE(list, nullptr);
    list->Select(ListViewOption::AllYears);
    ASSERT_EQ(shots.app.Run(), 0);
    const auto girlsShot = Read(Folder() / "girls.png");
    EXPECT_TRUE(NotBlank(girlsShot));
    auto* info = dynamic_cast<GirlInfoPopup*>(shots.popups->Top());
    ASSERT_NE(info, nullptr);
    const auto infoShot = Read(Folder() / "girl_info.png");
    EXPECT_TRUE(NotBlank(infoShot));
    // The upgrade button is green where its rectangle is.
    info->ContentView()->SetLocalPosition(info->startLocalPosition);
    const Engine::Rect button = WorldRect(info->GetNode(GirlInfoPopup::kUpgradeButton).transform());
    // Eight units in from the left edge at mid-height keeps the sample on the button's own fill,
    // off its border and away from its centre.
    const auto pixel = At(infoShot, {button.xMin() + 8, button.center().y});
    EXPECT_GT(pixel.g, pixel.r) << button.xMin() << ", " << button.center().y;
}

TEST(ListShots, TheSettingsPopupWithItsNameRowOpen) {
    // The text is typed after the tap on Edit, and the short wait lets the typed name reach the
    // picture.
    const auto script = Script("settings", nlohmann::json::array({{{"wait", 0.6}},
                                                                  {{"tap", "Canvas/Popups/Settings/Content/CurrentName/Edit"}},
                                                                  {{"type", "Mia"}}, {{"wait", 0.2}},
                                                                  {{"screenshot", "settings.png"}}}),
                               {"settings.png"});
    Shots shots(script);
    auto* popup = dynamic_cast<SettingsPopup*>(
        shots.popups->PresentPopup(PopupType::Settings, SettingsPopupInitialisingData([] {}, &shots.states)));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(shots.app.Run(), 0);
    const auto shot = Read(Folder() / "settings.png");
    EXPECT_TRUE(NotBlank(shot));
    // The script types but does not confirm, so the editing row must still be open after the run.
    EXPECT_TRUE(popup->GetNode(SettingsPopup::kEditingName).activeSelf());
    const Engine::Rect confirm = WorldRect(popup->GetNode(SettingsPopup::kConfirmEdit).transform());
    const auto pixel = At(shot, {confirm.xMin() + 8, confirm.center().y});
    EXPECT_GT(pixel.g, pixel.r);
}

}  // namespace
}  // namespace UI
