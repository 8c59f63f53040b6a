// The versioned bundle cache on disk.
#include "ui/bundles/BundleCache.h"

#include "platform/core/Files.h"
#include "ui/bundles/Sha256.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "TempFolder.h"

namespace Services {
namespace {

// Checks that downloaded bundles are kept on disk as <bundle name>/<content hash>, and that what
// is read or listed is a complete version. Each test works in its own temporary folder, stores
// bytes under their SHA-256 and then looks at the cache's answers or at the files themselves.
// Unfinished writes carry a ".tmp-" suffix with the writer's process id, which a cache uses when
// it is opened to tell dead writers from running ones.
TEST(BundleCache, StoresOneFilePerVersionUnderTheBundleFolder) {
    TestSupport::TempFolder folder;
    BundleCache cache(folder.Path() / "Bundles");
    const std::string v1 = "first", v2 = "second";
    cache.Store("base", Sha256Hex(v1), v1);
    cache.Store("base", Sha256Hex(v2), v2);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "Bundles" / "base" / Sha256Hex(v1)));
    EXPECT_EQ(cache.Read("base", Sha256Hex(v2)), v2);
    EXPECT_EQ(cache.Versions("base").size(), 2u);
    // A version belongs to its bundle: a hash stored for "base" is not found under "trends".
    EXPECT_FALSE(cache.Read("trends", Sha256Hex(v1)).has_value());

    cache.Remove("base", Sha256Hex(v1));
    EXPECT_EQ(cache.Versions("base"), std::vector<std::string>{Sha256Hex(v2)});
    cache.ClearAll("base");
    EXPECT_TRUE(cache.Versions("base").empty());
}

TEST(BundleCache, RefusesBytesThatDoNotMatchTheirHash) {
    TestSupport::TempFolder folder;
    BundleCache cache(folder.Path());
    EXPECT_THROW(cache.Store("base", Sha256Hex("expected"), "tampered"), std::invalid_argument);
    // The check comes before the file becomes visible, so a refused store leaves no version
    // behind.
    EXPECT_TRUE(cache.Versions("base").empty());
}

TEST(BundleCache, NamesAndHashesNeverLeaveTheCacheFolder) {
    TestSupport::TempFolder folder;
    BundleCache cache(folder.Path() / "cache");
    const std::string hash = Sha256Hex("x");
    EXPECT_THROW(cache.Store("../escape", hash, "x"), std::invalid_argument);
    EXPECT_THROW(cache.Read("base", "../../settings.json"), std::invalid_argument);
    // Joining a folder with an absolute path in std::filesystem yields the absolute path alone, so
    // such a name must be refused before any path is built from it.
    EXPECT_THROW(cache.ClearAll("/etc"), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escape"));
}

TEST(BundleCache, LeftoverTemporaryFilesAreNotVersions) {
    TestSupport::TempFolder folder;
    BundleCache cache(folder.Path());
    cache.Store("base", Sha256Hex("x"), "x");
    std::ofstream(folder.Path() / "base" / (Sha256Hex("x") + ".tmp-1234")) << "partial";
    EXPECT_EQ(cache.Versions("base"), std::vector<std::string>{Sha256Hex("x")});
}

TEST(BundleCache, OpeningRemovesWhatKilledDownloadsLeft) {
    TestSupport::TempFolder folder;
    const std::string hash = Sha256Hex("x");
    BundleCache(folder.Path()).Store("base", hash, "x");
    // 999999999 is above any process id: that writer was killed mid-write.
    const auto stale = folder.Path() / "base" / (hash + ".tmp-999999999-0");
    const auto live = folder.Path() / "base" / (hash + ".tmp-" + std::to_string(::getpid()) + "-0");
    std::ofstream(stale) << "partial";
    std::ofstream(live) << "partial";
    // The clean-up happens in the constructor, so a second cache is opened on the same folder to
    // trigger it.
    BundleCache reopened(folder.Path());
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live)) << "a write of this process may still be running";
    EXPECT_EQ(reopened.Read("base", hash), "x");
}

}  // namespace
}  // namespace Services
