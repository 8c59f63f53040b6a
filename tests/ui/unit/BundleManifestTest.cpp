// The manifest's reading: only valid names and hashes are kept.
#include "ui/bundles/BundleManifest.h"

#include "ui/bundles/BundleFile.h"
#include "ui/bundles/BundleNames.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/bundles/Sha256.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace Services {
namespace {

// Checks how bundle names and version hashes are validated, both on their own and when a manifest
// is read or written. Parse drops bad entries one by one but throws when the text as a whole is
// unusable, while Set throws on a single bad name or hash. kHash is the digest of a real text, so
// an entry that carries it can only be refused for its name. The last test holds bundles and
// ResourcesManager to the same rule for turning a path into an asset name.
const std::string kHash = Sha256Hex("base bundle");

TEST(BundleManifest, KeepsValidEntriesAndReportsTheRest) {
    // Six entries go in and two survive: "../etc" and "Trends" have bad names, "sounds" has a bad
    // hash and "girls" holds a number.
    const std::string json = R"({"base":")" + kHash + R"(","../etc":")" + kHash + R"(","Trends":")" + kHash +
                             R"(","sounds":"not-a-hash","girls":42,"rachel_photos":")" + kHash + R"("})";
    std::vector<std::string> rejected;
    const BundleManifest manifest = BundleManifest::Parse(json, &rejected);
    EXPECT_EQ(manifest.Entries().size(), 2u);
    ASSERT_NE(manifest.Hash("base"), nullptr);
    EXPECT_EQ(*manifest.Hash("base"), kHash);
    EXPECT_TRUE(manifest.Contains("rachel_photos"));
    EXPECT_FALSE(manifest.Contains("sounds"));
    // Rejected names are expected in name order, not text order: "girls" comes before "sounds"
    // although the JSON has them the other way round.
    EXPECT_EQ(rejected, (std::vector<std::string>{"../etc", "Trends", "girls", "sounds"}));
}

TEST(BundleManifest, DumpReadsBack) {
    BundleManifest manifest;
    manifest.Set("trends", kHash);
    manifest.Set("base", Sha256Hex("other"));
    EXPECT_EQ(BundleManifest::Parse(manifest.Dump()), manifest);
    EXPECT_THROW(manifest.Set("bad name", kHash), std::invalid_argument);
    EXPECT_THROW(manifest.Set("base", "ABC"), std::invalid_argument);
}

TEST(BundleManifest, TextThatIsNotAnObjectIsAnError) {
    EXPECT_THROW(BundleManifest::Parse("[]"), BundleFormatError);
    EXPECT_THROW(BundleManifest::Parse("{"), BundleFormatError);
}

TEST(BundleManifest, NestingTooDeepIsRefusedWithItsPointer) {
    try {
        // The brackets are also left unclosed, so the depth limit has to stop the reading before
        // the missing end is noticed.
        BundleManifest::Parse(R"({"base": )" + std::string(100'000, '['));
        FAIL() << "no throw";
    } catch (const BundleFormatError& e) {
        const std::string message = e.what();
        EXPECT_TRUE(message.starts_with("manifest:/base/0/0/")) << message.substr(0, 80);
        EXPECT_TRUE(message.ends_with(": nested deeper than 256 levels"));
    }
}

TEST(BundleNames, AcceptOnlyLowerCaseLettersDigitsAndUnderscore) {
    struct Case {
        std::string name;
        bool valid;
    };
    // The last name uses only allowed letters and fails for its length of 65 alone.
    const std::vector<Case> cases{{"base", true},
                                  {"rachel_photos", true},
                                  {"event2", true},
                                  {"", false},
                                  {"Base", false},
                                  {"a-b", false},
                                  {"a/b", false},
                                  {"..", false},
                                  {"a b", false},
                                  {"a%2f", false},
                                  {std::string(65, 'a'), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidBundleName(c.name), c.valid);
    }
}

TEST(Sha256, KnownDigest) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(IsValidVersionHash(Sha256Hex("")));
}

}  // namespace
}  // namespace Services

TEST(BundleNames, BundlesAndTheResourceLoaderNameAssetsByOneRule) {
    // The stem starts after the last slash of either kind and ends at the last dot: "a.b/c.tar.gz"
    // gives "c.tar". A leading dot is kept, and a path that ends in a slash gives an empty stem.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ui/icons/dollar.png", "dollar"}, {"ui\\icons\\dollar.png", "dollar"}, {"dollar", "dollar"},
        {"a.b/c.tar.gz", "c.tar"},         {"ui/.hidden", ".hidden"},           {"ui/", ""},
    };
    for (const auto& [path, stem] : cases) {
        EXPECT_EQ(Services::AssetFileStem(path), stem) << path;
        EXPECT_EQ(Services::ResourcesManager::SpriteName(path), stem) << path;
    }
}
