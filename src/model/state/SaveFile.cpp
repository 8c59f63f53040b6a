/** @file SaveFile.cpp Reading and writing "nstate.json" through the strict JSON layer. */
#include "model/state/SaveFile.h"

#include <atomic>
#include <exception>

#include "model/json/Json.h"
#include "platform/core/Files.h"

namespace Data::SaveFile {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

LoadResult FromRead(Json::ReadResult<std::optional<GameState>>&& read) {
    LoadResult result;
    if (!read) {
        result.error = read.ErrorText();
        return result;
    }
    result.ok = true;
    result.state = std::move(*read.value);
    return result;
}

}  // namespace

LoadResult Parse(std::string_view text, std::string_view fileName) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    try {
        // A save is only ever a state or null: any other document is a failure.
        return FromRead(Json::ReadText<std::optional<GameState>>(text, fileName));
    } catch (const std::exception& e) {
        // The layer reports problems as values; this only guards against the unexpected (out of memory).
        LoadResult result;
        result.error = std::string(fileName) + ": " + e.what();
        return result;
    }
}

LoadResult Load(const std::filesystem::path& path) {
    // A write killed before its rename leaves a save-sized temporary file; the save is read only at start.
    Engine::Files::RemoveStaleTempFiles(path.parent_path().empty() ? "." : path.parent_path());
    try {
        return FromRead(Json::ReadFile<std::optional<GameState>>(path));
    } catch (const std::exception& e) {
        LoadResult result;
        result.error = path.filename().string() + ": " + e.what();
        return result;
    }
}

std::string Serialize(const GameState& state) {
    // Saves grow slowly: reserving for the previous one avoids regrowing a text of hundreds of kilobytes.
    static std::atomic<std::size_t> lastSize{4096};
    std::string text;
    const std::size_t hint = lastSize.load(std::memory_order_relaxed);
    text.reserve(hint + hint / 8);
    Json::AppendJson(text, state);
    lastSize.store(text.size(), std::memory_order_relaxed);
    return text;
}

}  // namespace Data::SaveFile
