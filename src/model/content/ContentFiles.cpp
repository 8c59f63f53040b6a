/** @file ContentFiles.cpp Strict loading of every content file of a folder. */
#include "model/content/ContentFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

namespace Data {

namespace {

// Exact, case-sensitive comparison with the list in the header, so making another file optional
// means adding its name there.
bool IsOptional(std::string_view fileName) {
    return std::find(kOptionalContentFileNames.begin(), kOptionalContentFileNames.end(), fileName) !=
           kOptionalContentFileNames.end();
}

// Reads one file into `out` and appends what went wrong to `load`. Every failure leaves `out` as
// it was, which here is its default value, and returns normally, so one bad file does not hide the
// problems of the files after it.
template <class T>
void LoadOne(const ContentSource& source, std::string_view fileName, T& out, ContentLoad& load) {
    const ContentText text = source(fileName);
    switch (text.status) {
        case ContentText::Status::Missing:
            // An absent "events.json" returns without a word and its list stays empty, while an
            // absent "girls.json" adds "girls.json: file not found".
            if (!IsOptional(fileName)) load.errors.push_back(fmt::format("{}: file not found", fileName));
            return;
        case ContentText::Status::Unreadable:
            load.errors.push_back(fmt::format("{}: {}", fileName, text.problem));
            return;
        case ContentText::Status::Found:
            break;
    }
    Json::ReadResult<T> read = Json::ReadText<T>(text.text, fileName);
    // Notes are copied before the result is tested, so those of a file that fails to read are kept
    // too.
    load.notes.insert(load.notes.end(), read.notes.begin(), read.notes.end());
    if (read) {
        out = std::move(*read.value);
    } else {
        load.errors.insert(load.errors.end(), read.errors.begin(), read.errors.end());
    }
}

// Turns the state of the path into a status instead of throwing for a bad path. `result` starts as
// Missing, so the early return below needs no assignment.
ContentText ReadFolderFile(const std::filesystem::path& folder, std::string_view fileName) {
    const std::filesystem::path path = folder / std::string(fileName);
    std::error_code error;
    ContentText result;
    if (!std::filesystem::exists(path, error)) return result;
    // Binary mode keeps the bytes as stored, without newline translation on Windows.
    std::ifstream stream(path, std::ios::binary);
    // Some platforms let a stream open a directory, so being open is not enough; the path must
    // also be a regular file.
    if (!std::filesystem::is_regular_file(path, error) || !stream.is_open()) {
        result.status = ContentText::Status::Unreadable;
        result.problem = "cannot be read";
        return result;
    }
    result.text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        result.status = ContentText::Status::Unreadable;
        result.problem = "cannot be read";
        return result;
    }
    result.status = ContentText::Status::Found;
    return result;
}

}  // namespace

// The call order sets the order of errors and notes. The names are spelled out here and not taken
// from `kContentFileNames`, so a new file needs an entry there, a member in `ContentFiles` and a
// call here.
ContentLoad LoadContent(const ContentSource& source) {
    ContentLoad load;
    ContentFiles& f = load.files;
    LoadOne(source, "seasons.json", f.seasons, load);
    LoadOne(source, "girls.json", f.girls, load);
    LoadOne(source, "trends.json", f.trends, load);
    LoadOne(source, "quests.json", f.quests, load);
    LoadOne(source, "store.json", f.store, load);
    LoadOne(source, "chests.json", f.chests, load);
    LoadOne(source, "conditions.json", f.conditions, load);
    LoadOne(source, "specialOffers.json", f.specialOffers, load);
    LoadOne(source, "chatThreads.json", f.chatThreads, load);
    LoadOne(source, "photos.json", f.photos, load);
    LoadOne(source, "chatItems.json", f.chatItems, load);
    LoadOne(source, "chatSettings.json", f.chatSettings, load);
    LoadOne(source, "tutorial.json", f.tutorial, load);
    LoadOne(source, "sounds.json", f.sounds, load);
    LoadOne(source, "events.json", f.events, load);
    LoadOne(source, "orConditions.json", f.orConditions, load);
    return load;
}

ContentLoad LoadContentFolder(const std::filesystem::path& folder) {
    // Capturing `folder` by reference is sound because the source is called only while LoadContent
    // runs and is not kept.
    return LoadContent([&folder](std::string_view fileName) { return ReadFolderFile(folder, fileName); });
}

Json::ReadResult<Dictionary> ReadDictionaryFile(const std::filesystem::path& path) {
    return Json::ReadFile<Dictionary>(path);
}

}  // namespace Data
