// Loading a content folder and the content check: faults put into a copy of the sample content.
#include "model/content/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "model/content/ContentFiles.h"
#include "model/json/Json.h"

namespace {

using namespace Data;
namespace fs = std::filesystem;

// The sample content is read from the source tree and is only copied from, not written to. The
// messages expected below name its ids and list positions, so a change to the sample can call for
// a change here.
const fs::path kContent = fs::path(TRENDSETTERS_SOURCE_DIR) / "content";

// A scratch copy of the sample content that a test may break.
class ContentFolder : public ::testing::Test {
protected:
    // With default options the copy takes the files directly inside the content folder and leaves
    // out subfolders, so a test sees a flat folder.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Other builds may run these tests at the same time: the folder name must be ours alone.
        _folder = fs::temp_directory_path() / (std::string("trendsetters-content-") + info->name() + "-" +
                                               std::to_string(std::random_device{}()));
        // Copying throws if a file of the same name is already there, so a leftover folder has to
        // go first.
        fs::remove_all(_folder);
        fs::copy(kContent, _folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    Json::Value Load(const std::string& name) const {
        std::ifstream stream(_folder / name);
        return Json::Value::parse(stream);
    }
    void Save(const std::string& name, const Json::Value& value) const { Write(name, value.dump(2)); }
    // Truncating replaces the whole file, and binary mode keeps line ends as given, so positions
    // in parse errors do not shift between platforms. The stream closes on return, which puts the
    // text on disk before the folder is checked.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream stream(_folder / name, std::ios::binary | std::ios::trunc);
        stream << text;
    }
    // The file must still hold valid JSON, because it is parsed first; a file broken through Write
    // cannot be edited afterwards. Load has closed its stream by the time Save opens the same
    // file.
    void Edit(const std::string& name, const std::function<void(Json::Value&)>& edit) const {
        Json::Value value = Load(name);
        edit(value);
        Save(name, value);
    }

    fs::path _folder;
};

TEST_F(ContentFolder, MissingOptionalFilesGiveEmptyListsAndMissingRequiredOnesErrors) {
    fs::remove(_folder / "events.json");
    fs::remove(_folder / "orConditions.json");
    fs::remove(_folder / "sounds.json");
    ContentLoad load = LoadContentFolder(_folder);
    // The streamed text is evaluated only when the check fails, so front() is not called on the
    // empty list of a good load.
    EXPECT_TRUE(load.Ok()) << load.errors.front();
    EXPECT_TRUE(load.files.events.empty());
    EXPECT_TRUE(load.files.orConditions.empty());
    EXPECT_FALSE(load.files.seasons.empty());

    // The three optional files are still gone here. As the whole error list is compared, this also
    // shows that their absence adds no line next to the two required files.
    fs::remove(_folder / "seasons.json");
    fs::remove(_folder / "tutorial.json");
    EXPECT_EQ(LoadContentFolder(_folder).errors,
              (std::vector<std::string>{"seasons.json: file not found", "tutorial.json: file not found"}));
}

TEST_F(ContentFolder, ReadErrorsOfEveryFileAreCollectedTogether) {
    // The bracket opens at column 16 and the brace that wrongly follows it stands at column 17,
    // the position given in the expected message.
    Write("store.json", "{\"HardOffers\": [}");
    Edit("girls.json", [](Json::Value& girls) { girls[2]["rareness"] = "Legendary"; });
    Edit("photos.json", [](Json::Value& photos) { photos[0]["Price"] = "25"; });
    const std::vector<std::string> problems = CheckContentFolder(_folder);
    // The order is that of the load, not of the edits above: girls, store, photos. One unreadable
    // file does not stop the others from being read, and no cross-reference messages are mixed in.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "girls.json:/2/rareness: \"Legendary\" is not a member of Rareness (Common, Rare, Epic)",
                  "store.json: not valid JSON: parse error at line 1, column 17: syntax error while "
                  "parsing value - unexpected '}'; expected '[', '{', or a literal",
                  "photos.json:/0/Price: expected an integer, got a string",
              }));
}

TEST_F(ContentFolder, NotesOfAnotherwiseGoodFolderAreProblemsToo) {
    Edit("quests.json", [](Json::Value& quests) {
        // This adds a key beside the real one instead of changing it. Its note comes after the one
        // for objectsCount, although it is set first.
        quests[0]["Amount"] = "5";  // misspelt key
        quests[0]["objectsCount"] = "ten";
    });
    EXPECT_EQ(CheckContentFolder(_folder),
              (std::vector<std::string>{
                  "quests.json:/0/objectsCount: \"ten\" is not a number; it reads as 0",
                  "quests.json:/0/Amount: unknown key ignored",
              }));
}

TEST_F(ContentFolder, DictionariesMustBeFlatObjectsOfTexts) {
    Edit("Russian.json", [](Json::Value& texts) { texts["dollars"] = 5; });
    EXPECT_EQ(CheckContentFolder(_folder),
              std::vector<std::string>{"Russian.json:/dollars: expected a string, got a number"});
}

TEST_F(ContentFolder, CrossReferenceProblemsAreReportedOneLineEach) {
    // The edited file and the file named in the message can differ: removing a rarity from
    // trends.json is reported at the season that uses it. The problems list must not be empty,
    // since its first line labels the case.
    struct Case {
        const char* file;
        std::function<void(Json::Value&)> edit;
        std::vector<std::string> problems;
    };
    // Paths count from 0 and give the place after the edit. A girl id pushed behind two others is
    // reported at /2, and a copy of the first trend pushed behind twelve at /12.
    const std::vector<Case> cases = {
        {"seasons.json",
         [](Json::Value& s) { s[0]["StartGirlsIds"].push_back(999); },
         {"seasons.json:/0/StartGirlsIds/2: girl 999 does not exist"}},
        {"seasons.json",
         [](Json::Value& s) { s[0]["quests2"][0] = 31230; },
         {"seasons.json:/0/quests2/0: quest 31230 is not a quest of this season's content"}},
        {"seasons.json",
         [](Json::Value& s) { s[0]["trends"][3]["trendId"] = 9111; },
         {"seasons.json:/0/trends/3/trendId: trend 9111 is not a trend of this season's content"}},
        {"events.json",
         [](Json::Value& e) { e[0]["SeasonSettings"]["trends"][0]["GirlIdToActivate"] = 101; },
         {"events.json:/0/SeasonSettings/trends/0/GirlIdToActivate: girl 101 is not a girl of this season's "
          "content, so the trend can never start"}},
        {"trends.json",
         [](Json::Value& t) { t[6]["RareTrendSettings"].erase(2); },
         {"seasons.json:/2/trends/3/SeasonRareness: trend 207 has no RareTrendSettings for Epic"}},
        {"girls.json",
         [](Json::Value& g) { g[0]["name"] = "girl_nobody"; },
         {"girls.json:/0/name: text key \"girl_nobody\" is missing in English",
          "girls.json:/0/name: text key \"girl_nobody\" is missing in Russian"}},
        {"trends.json",
         [](Json::Value& t) { t.push_back(t[0]); },
         {"trends.json:/12/id: trend id 201 is used twice"}},
        {"chests.json",
         [](Json::Value& c) { c[0]["RewardGroups"][0]["ChestRewards"][0]["ObjectType"] = "Booster"; },
         {"chests.json:/0/RewardGroups/0/ChestRewards/0/ObjectType: a chest grants nothing for Booster"}},
        {"orConditions.json",
         [](Json::Value& o) { o[1]["IncludedConditions"].push_back(603); },
         {"orConditions.json:/1/IncludedConditions: or-list 602 includes itself",
          "orConditions.json:/2/IncludedConditions: or-list 603 includes itself"}},
        {"quests.json",
         [](Json::Value& q) { q[0]["possibleRewards"][0]["type"] = "Energy"; },
         {"quests.json:/0/possibleRewards/0/type: an Energy reward grants nothing"}},
        // A saved booster is spent only on a booster of its own mode's store: x4 for four hours is sold in
        // the first event's store but not in the main one.
        {"quests.json",
         [](Json::Value& q) { q[11]["possibleRewards"][0]["value"] = 4; },
         {"quests.json:/11/possibleRewards/0: a saved x4 booster of 14400 s matches no booster of its store, "
          "so it can never be used"}},
        {"events.json",
         [](Json::Value& e) {
             // This edit brings no message, because x4 is sold in this event's own store. Only the
             // x2 booster cut to 1800 s below is reported, so the rewards of an event are matched
             // against the event's store.
             e[0]["Quests"][6]["possibleRewards"][0]["value"] = 4;
             e[0]["Steps"][3]["Rewards"][1]["time"] = 1800;
         },
         {"events.json:/0/Steps/3/Rewards/1: a saved x2 booster of 1800 s matches no booster of its store, "
          "so it can never be used"}},
        {"tutorial.json",
         [](Json::Value& t) {
             // Index 5 lies before the erased entry, so the next line reaches the same action
             // whether it runs before or after the erase.
             t[1]["Actions"].erase(6);
             t[1]["Actions"][5]["LastImportantAction"] = true;
         },
         {"tutorial.json: step 200 needs an action 6: until it is done no trend of the first season can be "
          "started"}},
        {"chatThreads.json",
         [](Json::Value& t) { t[1]["Messages"][0]["Id"] = t[0]["Messages"][0]["Id"]; },
         {"chatThreads.json:/1/Messages/0/Id: message id 100101 is used twice"}},
        {"chatThreads.json",
         [](Json::Value& t) { t[0]["Messages"][2]["Answers"] = Json::Value::array(); },
         {"chatThreads.json:/0/Messages/2/Answers: a message with a chest needs answers"}},
        {"events.json",
         [](Json::Value& e) { e[0]["Steps"][2]["CurrencyGoal"] = "5000"; },
         {"events.json:/0/Steps/2/CurrencyGoal: each milestone's goal must be above the one before"}},
        {"events.json",
         [](Json::Value& e) { e[1]["RatingLeagues"][1]["MinPlace"] = 2; },
         {"events.json:/1/RatingLeagues/1/MinPlace: place 2 is in two leagues"}},
        {"store.json",
         [](Json::Value& s) {
             // The changed girl id adds nothing to the expected list; the blank product id alone
             // is reported.
             s["SeasonGirlOffers"][0]["GirlId"] = 9101;
             s["TrendOffers"][0]["ProductId"] = "";
         },
         {"store.json:/TrendOffers/0/ProductId: a real-money offer needs a product id"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problems.front());
        // Edits stay on disk, so each case starts from a fresh copy. Without this the faults of
        // earlier cases would pile up in later lists.
        fs::remove_all(_folder);
        fs::copy(kContent, _folder);
        Edit(c.file, c.edit);
        // The whole list is compared, so an extra message fails the case just as a missing one
        // does. A failure does not stop the cases after it.
        EXPECT_EQ(CheckContentFolder(_folder), c.problems);
    }
}

}  // namespace
