// Data folder resolution, whole-file reads and atomic replace.
#include "platform/core/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace Engine {

FileError::FileError(const std::string& message, std::filesystem::path path)
    : std::runtime_error(message), _path(std::move(path)) {}

namespace Files {

namespace {
std::mutex gMutex;
std::optional<std::filesystem::path> gDataFolder;
Files::WriteAtomicHook gWriteHook;

std::string Reason(int error) {
    return std::system_category().message(error);
}

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path, int error) {
    throw FileError(fmt::format("Cannot {} \"{}\": {}", action, path.string(), Reason(error)), path);
}

// Closes the descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    // Closes now and reports the result (a deferred write error can surface here).
    int Close() {
        const int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

constexpr std::string_view kTempMarker = ".tmp-";

std::filesystem::path TempPathFor(const std::filesystem::path& file) {
    static std::atomic<uint64_t> counter{0};
    auto temp = file;
    temp += fmt::format("{}{}-{}", kTempMarker, ::getpid(), counter.fetch_add(1));
    return temp;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() <= 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id of a name TempPathFor made, or none for any other name.
std::optional<long long> TempFileWriter(std::string_view name) {
    const auto marker = name.rfind(kTempMarker);
    if (marker == std::string_view::npos || marker == 0) return std::nullopt;
    const std::string_view rest = name.substr(marker + kTempMarker.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view pid = rest.substr(0, dash);
    if (!AllDigits(pid) || !AllDigits(rest.substr(dash + 1))) return std::nullopt;
    return std::stoll(std::string(pid));
}

bool ProcessRuns(long long pid) {
    if (pid == ::getpid()) return true;
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void WriteAll(int fd, std::string_view text, const std::filesystem::path& temp) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write", temp, errno);
        }
        written += static_cast<size_t>(n);
    }
}

// Makes the rename durable. The new file is already in place, so a failure here is only worth a warning.
void SyncFolder(const std::filesystem::path& folder) {
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || (::fsync(dir.Get()) != 0 && errno != EINVAL)) {
        Log::Warning(fmt::format("Cannot sync folder \"{}\": {}", folder.string(), Reason(errno)));
    }
}
}  // namespace

std::filesystem::path DataFolder() {
    {
        std::lock_guard lock(gMutex);
        if (gDataFolder) return *gDataFolder;
    }
    return DataFolderFromArgs(0, nullptr);
}

void SetDataFolder(std::filesystem::path folder) {
    std::lock_guard lock(gMutex);
    gDataFolder = std::move(folder);
}

std::filesystem::path DataFolderFromArgs(int argc, char** argv) {
    constexpr std::string_view kOption = "--data-dir";
    std::optional<std::string> fromArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == kOption) {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                throw std::invalid_argument("--data-dir needs a folder");
            }
            fromArgs = argv[++i];
        } else if (arg.substr(0, kOption.size() + 1) == "--data-dir=") {
            if (arg.size() == kOption.size() + 1) throw std::invalid_argument("--data-dir needs a folder");
            fromArgs = std::string(arg.substr(kOption.size() + 1));
        }
    }
    if (fromArgs) return std::filesystem::absolute(*fromArgs);
    if (const char* env = std::getenv("TRENDSETTERS_DATA_DIR"); env != nullptr && *env != '\0') {
        return std::filesystem::absolute(env);
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "trendsetters";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "trendsetters";
    }
    return std::filesystem::absolute(".local/share/trendsetters");
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("open", file, errno);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) Fail("read", file, errno);
    if (!S_ISREG(info.st_mode))
        throw FileError(fmt::format("Cannot read \"{}\": not a file", file.string()), file);
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("read", file, errno);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

void WriteAtomic(const std::filesystem::path& file, std::string_view text) {
    const auto temp = TempPathFor(file);
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.Get() < 0) Fail("create", temp, errno);
    try {
        // Keep the permissions of the file being replaced.
        struct stat old {};
        if (::stat(file.c_str(), &old) == 0 && ::fchmod(fd.Get(), old.st_mode & 07777) != 0) {
            Fail("set permissions of", temp, errno);
        }
        WriteAll(fd.Get(), text, temp);
        if (::fsync(fd.Get()) != 0) Fail("sync", temp, errno);
        if (fd.Close() != 0) Fail("close", temp, errno);
        WriteAtomicHook hook;
        {
            std::lock_guard lock(gMutex);
            hook = gWriteHook;
        }
        if (hook) {
            try {
                hook(file, temp);
            } catch (const FileError&) {
                throw;
            } catch (const std::exception& error) {
                throw FileError(fmt::format("Cannot write \"{}\": {}", file.string(), error.what()), file);
            }
        }
        if (::rename(temp.c_str(), file.c_str()) != 0) Fail("replace", file, errno);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw;
    }
    SyncFolder(file.parent_path());
}

std::size_t RemoveStaleTempFiles(const std::filesystem::path& folder) {
    std::size_t removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const auto writer = TempFileWriter(name);
        std::error_code kindError;
        if (!writer || ProcessRuns(*writer) || !it->is_regular_file(kindError)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) {
            ++removed;
        } else if (removeError) {
            Log::Warning(fmt::format("Cannot remove stale temporary file \"{}\": {}", it->path().string(),
                                     removeError.message()));
        }
    }
    if (removed > 0) {
        Log::Info(fmt::format("Removed {} stale temporary file(s) in \"{}\"", removed, folder.string()));
    }
    return removed;
}

void CreateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw FileError(fmt::format("Cannot create folder \"{}\": {}", folder.string(), error.message()),
                        folder);
    }
    if (!std::filesystem::is_directory(folder, error)) {
        throw FileError(fmt::format("Cannot create folder \"{}\": a file is in the way", folder.string()),
                        folder);
    }
}

void SetWriteAtomicHookForTests(WriteAtomicHook hook) {
    std::lock_guard lock(gMutex);
    gWriteHook = std::move(hook);
}

}  // namespace Files
}  // namespace Engine
