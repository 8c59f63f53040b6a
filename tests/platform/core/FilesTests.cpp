// Tests of the data folder, whole-file reads and atomic replace.
#include "platform/core/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "platform/core/TempFolder.h"

namespace fs = std::filesystem;
namespace Files = Engine::Files;
using Engine::FileError;
using Engine::Testing::TempFolder;

namespace {
// Checks whole-file reads, atomic replacement, removal of stale temporary files, folder creation
// and the choice of data folder, mostly on real files in a TempFolder made by each test. Raw bytes
// are written past the code under test, so reads are checked independently of WriteAtomic, and
// entry counts reveal leftover temporary files. Failures are injected through a hook that runs
// between writing the temporary file and renaming it. Tests that depend on the environment change
// it through ScopedEnv, which puts the old values back.
void WriteRaw(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Counts direct entries only, without descending into subfolders; a default-constructed
// directory_iterator is the end of the range.
size_t EntriesIn(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Sets or clears environment variables for one test and restores them afterwards.
class ScopedEnv {
public:
    // A null value removes the variable, which is a different state from setting it to an empty
    // string. The old value has to be remembered before either change.
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    // A saved nullopt means the variable did not exist before, so it is removed again instead of
    // being left behind as an empty string.
    ~ScopedEnv() {
        for (auto& [name, value] : _saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    // Keeps just the first value seen for a name. If Set is called twice for one variable, the
    // second call must not record the test's own value as the one to restore.
    void Remember(const char* name) {
        for (auto& [saved, value] : _saved) {
            if (saved == name) return;
        }
        // The text is copied into a string at once, because a later setenv or unsetenv may
        // invalidate the pointer that getenv returned.
        const char* current = std::getenv(name);
        _saved.emplace_back(name, current ? std::optional<std::string>(current) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};
}  // namespace

TEST(Files, ReadTextGivesNoneForAbsentAndStripsTheByteOrderMark) {
    TempFolder temp;
    EXPECT_EQ(Files::ReadText(temp / "absent.json"), std::nullopt);

    WriteRaw(temp / "bom.json", "\xEF\xBB\xBF{\"a\":1}");
    EXPECT_EQ(Files::ReadText(temp / "bom.json"), "{\"a\":1}");

    WriteRaw(temp / "empty.json", "");
    EXPECT_EQ(Files::ReadText(temp / "empty.json"), "");

    // The length is given because the zero byte would otherwise end the literal after one
    // character: a, zero, b and the three mark bytes make 6.
    const std::string binary("a\0b\xEF\xBB\xBF", 6);  // a mark later in the text is content
    WriteRaw(temp / "binary", binary);
    EXPECT_EQ(Files::ReadText(temp / "binary"), binary);
}

TEST(Files, ReadTextThrowsForAFolder) {
    TempFolder temp;
    EXPECT_THROW(Files::ReadText(temp.Path()), FileError);
}

TEST(Files, WriteAtomicReplacesTheWholeFileAndLeavesNoTemporary) {
    TempFolder temp;
    const auto file = temp / "nstate.json";
    // The first text is longer than the second, so overwriting in place without truncation would
    // leave a visible tail.
    Files::WriteAtomic(file, "a much longer first version");
    Files::WriteAtomic(file, "second");
    EXPECT_EQ(Files::ReadText(file), "second");
    EXPECT_EQ(EntriesIn(temp.Path()), 1u);
}

TEST(Files, FailedWriteLeavesTheOldFileIntact) {
    TempFolder temp;
    const auto file = temp / "nstate.json";
    Files::WriteAtomic(file, "old save");
    // Gives the file a mode of its own, so that the check at the end can tell whether replacement
    // carried it over to the new file.
    chmod(file.c_str(), 0600);

    struct Case {
        const char* name;
        std::function<void()> fail;
    };
    // One failure is already a FileError and the other is a plain runtime_error; WriteAtomic must
    // report both as FileError and clean up after both.
    const Case cases[] = {
        {"file error", [&] { throw FileError("disk full", file); }},
        {"other error", [] { throw std::runtime_error("power cut"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path tempSeen;
        // The hook receives the target and the temporary path. Throwing from it stops the write at
        // the last moment before the old file would be replaced.
        Files::SetWriteAtomicHookForTests([&](const fs::path&, const fs::path& tempFile) {
            tempSeen = tempFile;
            EXPECT_EQ(Files::ReadText(tempFile), "new save") << "the new text is complete before the rename";
            c.fail();
        });
        EXPECT_THROW(Files::WriteAtomic(file, "new save"), FileError);
        // An empty function removes the hook. It holds references to this iteration's locals, and
        // the successful write after the loop must not run it.
        Files::SetWriteAtomicHookForTests({});

        // A rename is atomic only within one file system, which a temporary file beside its target
        // ensures.
        EXPECT_EQ(tempSeen.parent_path(), temp.Path()) << "the temporary file is in the target's folder";
        EXPECT_EQ(Files::ReadText(file), "old save");
        EXPECT_FALSE(fs::exists(tempSeen));
        EXPECT_EQ(EntriesIn(temp.Path()), 1u);
    }

    Files::WriteAtomic(file, "new save");
    EXPECT_EQ(Files::ReadText(file), "new save");
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the replaced file keeps its permissions";
}

TEST(Files, WriteAtomicIntoAMissingFolderThrowsAndCreatesNothing) {
    TempFolder temp;
    try {
        Files::WriteAtomic(temp / "missing" / "file.json", "x");
        FAIL() << "expected FileError";
    } catch (const FileError& error) {
        // The message has to name the path, so that a failed save can be traced to its folder.
        EXPECT_NE(std::string(error.what()).find("missing"), std::string::npos) << error.what();
    }
    EXPECT_EQ(EntriesIn(temp.Path()), 0u);
}

TEST(Files, StaleTemporaryFilesOfKilledWritersAreRemoved) {
    TempFolder temp;
    // 999999999 is above any process id this system gives out: that writer is gone.
    const std::string ours = ".tmp-" + std::to_string(::getpid()) + "-3";
    const char* stale[] = {"nstate.json.tmp-999999999-0", "settings.json.tmp-999999999-12"};
    // Near misses that must survive: a plain file, a temporary file of this running process, a
    // counter that is not a number, no target name before the suffix, an empty counter and an
    // empty process id.
    const std::string kept[] = {"nstate.json",      "nstate.json" + ours, "notes.tmp-1-x",
                                ".tmp-999999999-1", "a.tmp-999999999-",   "a.tmp--1"};
    for (const char* name : stale) WriteRaw(temp / name, "x");
    for (const std::string& name : kept) WriteRaw(temp / name, "x");
    fs::create_directory(temp / "folder.tmp-999999999-2");  // not a file: kept

    EXPECT_EQ(Files::RemoveStaleTempFiles(temp.Path()), 2u);
    for (const char* name : stale) EXPECT_FALSE(fs::exists(temp / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(temp / name)) << name;
    EXPECT_TRUE(fs::exists(temp / "folder.tmp-999999999-2"));
    // A folder that does not exist counts as nothing to remove and does not throw.
    EXPECT_EQ(Files::RemoveStaleTempFiles(temp / "missing"), 0u);
}

TEST(Files, CreateFoldersMakesParentsAndRefusesAFileInTheWay) {
    TempFolder temp;
    Files::CreateFolders(temp / "a/b/c");
    EXPECT_TRUE(fs::is_directory(temp / "a/b/c"));
    Files::CreateFolders(temp / "a/b/c");  // already there

    WriteRaw(temp / "file", "x");
    // An existing folder is accepted, but a plain file is refused both as the folder itself and as
    // one of its parents.
    EXPECT_THROW(Files::CreateFolders(temp / "file"), FileError);
    EXPECT_THROW(Files::CreateFolders(temp / "file/sub"), FileError);
}

TEST(Files, DataFolderComesFromOptionThenEnvironmentThenUserDataFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* dataDir;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // A null entry means the variable is unset. The order is option, TRENDSETTERS_DATA_DIR,
    // XDG_DATA_HOME, then HOME with .local/share; the last two get the application's folder name
    // appended, while the first two are used as given. An empty variable counts as unset, so ""
    // with /xdg gives /xdg/trendsetters. A relative option is made absolute against the current
    // folder.
    const std::vector<Case> cases = {
        {"option", {"--data-dir", "/tmp/a"}, "/tmp/env", "/xdg", "/home/p", "/tmp/a"},
        {"option with =",
         {"--quit-after", "3", "--data-dir=/tmp/b"},
         "/tmp/env",
         "/xdg",
         "/home/p",
         "/tmp/b"},
        {"last option wins",
         {"--data-dir", "/tmp/a", "--data-dir", "/tmp/c"},
         nullptr,
         nullptr,
         "/h",
         "/tmp/c"},
        {"environment", {}, "/tmp/env", "/xdg", "/home/p", "/tmp/env"},
        {"empty environment", {}, "", "/xdg", "/home/p", "/xdg/trendsetters"},
        {"xdg", {}, nullptr, "/xdg", "/home/p", "/xdg/trendsetters"},
        {"home", {}, nullptr, nullptr, "/home/p", "/home/p/.local/share/trendsetters"},
        {"relative option", {"--data-dir", "rel"}, nullptr, nullptr, "/h", fs::absolute("rel")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop, so each case's variables are restored before the next case sets
        // its own.
        ScopedEnv env;
        env.Set("TRENDSETTERS_DATA_DIR", c.dataDir);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        // The first element stands in for the program name that argv[0] holds.
        std::vector<std::string> storage = {"trendsetters"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers refer into storage, so they are taken only after the last insertion;
        // growing the vector later could move the strings and leave them dangling.
        for (auto& arg : storage) argv.push_back(arg.data());
        EXPECT_EQ(Files::DataFolderFromArgs(static_cast<int>(argv.size()), argv.data()), c.expected);
    }
}

TEST(Files, DataDirOptionWithoutAValueIsRefused) {
    // The value can be missing in three ways: the option is the last argument, nothing follows the
    // equals sign, or the next argument is empty.
    for (std::vector<std::string> storage :
         {std::vector<std::string>{"app", "--data-dir"}, std::vector<std::string>{"app", "--data-dir="},
          std::vector<std::string>{"app", "--data-dir", ""}}) {
        std::vector<char*> argv;
        for (auto& arg : storage) argv.push_back(arg.data());
        EXPECT_THROW(Files::DataFolderFromArgs(static_cast<int>(argv.size()), argv.data()),
                     std::invalid_argument);
    }
}

TEST(Files, SetDataFolderOverridesTheDefault) {
    ScopedEnv env;
    env.Set("TRENDSETTERS_DATA_DIR", "/tmp/from-env");
    EXPECT_EQ(Files::DataFolder(), "/tmp/from-env");
    Files::SetDataFolder("/tmp/chosen");
    // The variable is still set at this point, so this shows that the explicit choice outranks it.
    EXPECT_EQ(Files::DataFolder(), "/tmp/chosen");
}
