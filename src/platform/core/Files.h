// The persistent data folder and whole-file text I/O with atomic replace.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// An I/O failure on one path; what() names the operation, the path and the system's reason.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& message, std::filesystem::path path);
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

namespace Files {

// The folder where the game keeps what persists (save, settings, caches). Until SetDataFolder is called it is
// DataFolderFromArgs(0, nullptr). Not created by this call. Thread-safe.
std::filesystem::path DataFolder();
void SetDataFolder(std::filesystem::path folder);

// The data folder a command line asks for: "--data-dir DIR" (or "--data-dir=DIR"), else the environment
// variable TRENDSETTERS_DATA_DIR when set and not empty, else $XDG_DATA_HOME/trendsetters, else
// ~/.local/share/trendsetters ($HOME; the working folder when HOME is unset).
// Throws std::invalid_argument when --data-dir has no value.
std::filesystem::path DataFolderFromArgs(int argc, char** argv);

// The whole file as text, with a leading UTF-8 byte-order mark removed; std::nullopt when the file does not
// exist. Throws FileError on any other failure (unreadable, a folder, ...).
std::optional<std::string> ReadText(const std::filesystem::path& file);

// Replaces `file` with `text` atomically: writes a temporary file in the same folder, flushes and fsyncs it,
// renames it over `file`, then fsyncs the folder. On any failure the temporary file is removed, the old file
// (if any) is left exactly as it was, and FileError is thrown. The folder must exist.
void WriteAtomic(const std::filesystem::path& file, std::string_view text);

// Removes the temporary files that WriteAtomic left in `folder` (not below it) when its process was killed
// mid-write: names "<file>.tmp-<pid>-<n>" whose process is gone. Those of a running process (this one or
// another game on the same folder) are kept, and so is everything else. Returns how many were removed; never
// throws (a file that cannot be removed is logged and left). Call it where a folder of atomic writes opens.
std::size_t RemoveStaleTempFiles(const std::filesystem::path& folder);

// Creates the folder and its missing parents; an existing folder is fine. Throws FileError.
void CreateFolders(const std::filesystem::path& folder);

// Test seam: called by WriteAtomic after the temporary file is written and synced, before the rename, with
// the target and the temporary path. An exception it throws fails the write as a real I/O error would (a
// non-FileError is reported as FileError). Pass an empty function to remove it. Not for game code.
using WriteAtomicHook =
    std::function<void(const std::filesystem::path& file, const std::filesystem::path& temp)>;
void SetWriteAtomicHookForTests(WriteAtomicHook hook);

}  // namespace Files
}  // namespace Engine
