/** @file OlderSaveFile.cpp Reading the older save file through the older readers. */
#include "model/legacy/OlderSaveFile.h"

#include <exception>
#include <system_error>

#include "model/legacy/Formats.h"
#include "model/state/SaveFile.h"

namespace Data::Legacy::OlderSaveFile {

namespace {

// Turns older-format JSON text into a GameState or an error text. Load reads the file and hands
// its text to Parse, which drops a byte-order mark, parses the JSON and passes the outcome to
// ReadRoot. Problems gather in a Reader along the way, and ReadRoot decides from it whether the
// result holds the state or the joined errors.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

LoadResult ReadRoot(Reader& reader, std::optional<Value> parsed) {
    LoadResult result;
    if (parsed) {
        if (parsed->is_object()) {
            GameState state = Read<GameState>(reader, *parsed);
            // One problem anywhere in the tree discards the whole state, so a half-read game is
            // not returned.
            if (!reader.Failed()) result.state = std::move(state);
        } else {
            reader.Fail(Json::Detail::Expected("the game state object", *parsed));
        }
    }
    // Joins the errors with line breaks between them and none at the end: "a" and "b" become
    // "a\nb".
    if (!result.state) {
        for (const std::string& line : reader.TakeErrors()) {
            if (!result.error.empty()) result.error += '\n';
            result.error += line;
        }
    }
    return result;
}

LoadResult Failure(std::string error) {
    LoadResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

bool ShouldRead(const std::filesystem::path& folder) {
    std::error_code error;
    const bool hasSave = std::filesystem::exists(folder / SaveFile::kFileName, error);
    // A failed look-up also returns false, so `error` has to be tested before "no save" can be
    // believed.
    if (error || hasSave) return false;
    const bool hasOlder = std::filesystem::is_regular_file(folder / kFileName, error);
    return !error && hasOlder;
}

LoadResult Parse(std::string_view text, std::string_view fileName) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    try {
        Reader reader{std::string(fileName)};
        return ReadRoot(reader, Json::Detail::Parse(text, reader));
    } catch (const std::exception& e) {
        // Problems are values; this only guards against the unexpected (out of memory).
        return Failure(std::string(fileName) + ": " + e.what());
    }
}

LoadResult Load(const std::filesystem::path& path) {
    const std::string fileName = path.filename().string();
    try {
        Reader reader{fileName};
        std::optional<std::string> text = Json::Detail::ReadFileText(path, reader);
        if (!text) return ReadRoot(reader, std::nullopt);
        return Parse(*text, fileName);
    } catch (const std::exception& e) {
        return Failure(fileName + ": " + e.what());
    }
}

std::string Serialize(const GameState& state, int indent) {
    // With the replace handler, invalid UTF-8 in a string is written as U+FFFD; the default
    // handler would throw.
    return Write(state).dump(indent, ' ', false, Value::error_handler_t::replace);
}

}  // namespace Data::Legacy::OlderSaveFile
