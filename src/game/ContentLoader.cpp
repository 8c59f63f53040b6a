// Content loading: download when a newer version is announced, else the cached files; strict reading.
#include "game/ContentLoader.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "model/store/DataManager.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace Game {

namespace {

// Load picks a source, the network or the content folder, and either way a complete set of parsed
// lists reaches the shared GameContext through Take. StartDownload sends the requests together and
// gathers the answers in one shared Downloads record; the answer that brings its count to zero
// runs FinishDownload. That method checks, parses, stores and takes the set, or falls back to
// ReadCache, which turns down a bad cache before changing anything. Answers, failures and names
// are matched by position throughout. AddMissingStates stands apart: it fits a player's state to
// content that is already loaded.
constexpr size_t kFileCount = Data::kContentFileNames.size();  // the dictionary comes after them

// Only names in this list may be absent from a download. A missing file of any other name makes
// FinishDownload fall back to the cache.
bool IsOptional(std::string_view name) {
    return std::find(Data::kOptionalContentFileNames.begin(), Data::kOptionalContentFileNames.end(), name) !=
           Data::kOptionalContentFileNames.end();
}

}  // namespace

/// The answers of one download, by position in the file order (the dictionary last).
struct ContentLoader::Downloads {
    // Held by value, as is the language file: the caller's references may be gone when the last
    // answer arrives.
    Data::Content content;
    std::string languageFile;
    // An empty optional means the request failed; an empty string still counts as an answer and is
    // left to the parser. With 16 files, slots 0 to 15 are content and slot 16 is the dictionary.
    std::array<std::optional<std::string>, kFileCount + 1> texts;
    std::array<std::string, kFileCount + 1> failures;
    // Slots not yet settled, 17 at the start for 16 files and the dictionary. Each slot must
    // settle exactly once, or FinishDownload would run early or not at all.
    size_t pending = kFileCount + 1;
};

ContentLoader::ContentLoader(GameContext& context, Engine::Settings& settings, std::filesystem::path contentFolder,
                             Download download)
    : _context(context), _settings(settings), _folder(std::move(contentFolder)), _download(std::move(download)) {}

// On the cache path the returned promise is already resolved; on the download path it resolves
// with the last answer. The copies of `done` passed along refer to the same promise.
Engine::Promise<ContentLoader::Outcome> ContentLoader::Load(const Data::Content& content,
                                                            const std::string& languageFile) {
    Engine::Promise<Outcome> done;
    _context._loadedContent = content;
    const int stored = _settings.GetInt(kVersionKey, 0);
    // With nothing stored the version reads as 0, so announcing version 1 starts a download.
    // Stored 7 against announced 7 uses the cache, and so does stored 8 against 7.
    if (stored < content.version) {
        StartDownload(content, languageFile, done);
    } else if (ReadCache(languageFile)) {
        done.Resolve(Outcome::Cached);
    } else {
        Engine::Log::Warning("The cached content is incomplete; downloading it");
        // This cannot loop: if the download fails as well, FinishDownload tries the cache once
        // more and then resolves with Failed.
        StartDownload(content, languageFile, done);
    }
    return done;
}

void ContentLoader::StartDownload(const Data::Content& content, const std::string& languageFile,
                                  Engine::Promise<Outcome> done) {
    auto downloads = std::make_shared<Downloads>();
    downloads->content = content;
    downloads->languageFile = languageFile;
    // Records one answer, good or bad, and finishes on the last. As every slot has to settle
    // first, FinishDownload cannot start before all requests are made, even if answers come back
    // immediately. The loader is held by plain `this` and so has to outlive the requests.
    auto settle = [this, downloads, done](size_t index, std::optional<std::string> text, std::string failure) {
        downloads->texts[index] = std::move(text);
        downloads->failures[index] = std::move(failure);
        if (--downloads->pending == 0) FinishDownload(*downloads, done);
    };
    // The bound is inclusive: the extra pass, where i equals kFileCount, requests the dictionary.
    for (size_t i = 0; i <= kFileCount; ++i) {
        const std::string name = i < kFileCount ? std::string(Data::kContentFileNames[i]) : languageFile;
        Engine::Promise<Network::Response> answer;
        try {
            answer = _download(content.url + name);
        } catch (const std::exception& e) {
            // When the call itself throws there is no promise to wait on, so the slot is settled
            // here. Otherwise the count would never reach zero and `done` would stay open.
            settle(i, std::nullopt, e.what());
            continue;
        }
        answer.Then([settle, i](const Network::Response& response) { settle(i, response.rawJson, {}); })
            .Catch([settle, i](std::exception_ptr error) { settle(i, std::nullopt, Engine::ErrorMessage(error)); });
    }
}

// Runs once per download, after every slot has settled. The checks come first and leave by way of
// fallBack, so neither the folder nor the lists are touched until the whole set has parsed.
void ContentLoader::FinishDownload(const Downloads& downloads, Engine::Promise<Outcome> done) {
    auto fallBack = [&] {
        if (ReadCache(downloads.languageFile)) {
            Engine::Log::Warning("Content download failed; playing the cached content");
            done.Resolve(Outcome::Cached);
        } else {
            done.Resolve(Outcome::Failed);
        }
    };
    bool complete = true;
    // The loop stops short of the dictionary, whose absence never fails a load. It does not break
    // at the first gap, so the log names every required file that failed.
    for (size_t i = 0; i < kFileCount; ++i) {
        const std::string_view name = Data::kContentFileNames[i];
        if (downloads.texts[i] || IsOptional(name)) continue;
        Engine::Log::Error(fmt::format("Content download failed: {}: {}", name, downloads.failures[i]));
        complete = false;
    }
    if (!complete) return fallBack();

    // Serves the parser from memory by file name. Past the check above, only an optional file can
    // be reported as Missing here.
    Data::ContentLoad load = Data::LoadContent([&downloads](std::string_view name) {
        for (size_t i = 0; i < kFileCount; ++i) {
            if (Data::kContentFileNames[i] != name) continue;
            if (!downloads.texts[i]) return Data::ContentText{Data::ContentText::Status::Missing, {}, {}};
            return Data::ContentText{Data::ContentText::Status::Found, *downloads.texts[i], {}};
        }
        return Data::ContentText{};
    });
    if (!load.Ok()) {
        for (const auto& error : load.errors) Engine::Log::Error("Downloaded content: " + error);
        return fallBack();
    }

    try {
        Engine::Files::CreateFolders(_folder);
        for (size_t i = 0; i < kFileCount; ++i) {
            const std::filesystem::path file = _folder / std::string(Data::kContentFileNames[i]);
            if (downloads.texts[i]) {
                Engine::Files::WriteAtomic(file, *downloads.texts[i]);
            } else {
                // Not part of this version: a copy from an older one must not come back from the cache.
                std::error_code ignored;
                std::filesystem::remove(file, ignored);
            }
        }
    } catch (const std::exception& e) {
        // The version stays: the next start downloads again over whatever was written.
        Engine::Log::Error(fmt::format("Content not cached: {}", e.what()));
    }

    // Cleared first so that a dictionary from an earlier load, perhaps in another language, cannot
    // pass for this one and skip the cached read below.
    _dictionary.reset();
    if (const auto& text = downloads.texts[kFileCount]) {
        auto read = Data::Json::ReadText<Data::Dictionary>(*text, downloads.languageFile);
        // The cached dictionary is overwritten only by text that parses, so a broken download
        // leaves the older copy for the fallback.
        if (read) {
            _dictionary = std::move(read.value);
            try {
                Engine::Files::WriteAtomic(_folder / downloads.languageFile, *text);
            } catch (const std::exception& e) {
                Engine::Log::Warning(fmt::format("Dictionary not cached: {}", e.what()));
            }
        }
    }
    if (!_dictionary) {
        auto cached = Data::ReadDictionaryFile(_folder / downloads.languageFile);
        if (cached) _dictionary = std::move(cached.value);
    }

    // Relies on positions 14 and 15 of the file order being the two files ReadCache looks up as
    // events.json and orConditions.json. Reordering the names means changing these indices too.
    const bool events = downloads.texts[14].has_value();
    const bool orConditions = downloads.texts[15].has_value();
    Take(std::move(load.files), events, orConditions);
    _settings.SetInt(kVersionKey, downloads.content.version);
    // A failed save is only logged: the lists are already in the context, so the outcome is still
    // Downloaded.
    try {
        _settings.Save();
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("Content version not stored: {}", e.what()));
    }
    done.Resolve(Outcome::Downloaded);
}

// Returns false before touching the lists or the dictionary, so a failed read leaves the previous
// load in place.
bool ContentLoader::ReadCache(const std::string& languageFile) {
    std::error_code error;
    if (!std::filesystem::is_directory(_folder, error)) return false;
    Data::ContentLoad load = Data::LoadContentFolder(_folder);
    if (!load.Ok()) {
        for (const auto& line : load.errors) Engine::Log::Error("Cached content: " + line);
        return false;
    }
    auto dictionary = Data::ReadDictionaryFile(_folder / languageFile);
    // An unreadable dictionary does not fail the cache; it only leaves Dictionary() empty.
    _dictionary = dictionary ? std::optional<Data::Dictionary>(std::move(dictionary.value)) : std::nullopt;
    // The error_code overload does not throw: a file that cannot be checked counts as absent.
    Take(std::move(load.files), std::filesystem::exists(_folder / "events.json", error),
         std::filesystem::exists(_folder / "orConditions.json", error));
    return true;
}

// The two flags carry what the parsed lists alone do not: whether the optional file was there. An
// absent file becomes nullopt, while a present file without entries becomes an empty list.
void ContentLoader::Take(Data::ContentFiles files, bool eventsPresent, bool orConditionsPresent) {
    _context._seasons = std::move(files.seasons);
    _context._allGirls = std::move(files.girls);
    _context._allTrends = std::move(files.trends);
    _context._allQuests = std::move(files.quests);
    _context._storeSettings = std::move(files.store);
    _context._allChests = std::move(files.chests);
    _context._allConditions = std::move(files.conditions);
    _context._allSpecialOffers = std::move(files.specialOffers);
    _context._allChatThreads = std::move(files.chatThreads);
    _context._allPhotos = std::move(files.photos);
    _context._allChatItems = std::move(files.chatItems);
    _context._chatSettings = std::move(files.chatSettings);
    _context._tutorialSteps = std::move(files.tutorial);
    _context._events = eventsPresent ? std::optional(std::move(files.events)) : std::nullopt;
    _context._orConditions = orConditionsPresent ? std::optional(std::move(files.orConditions)) : std::nullopt;
}

// Only adds: existing entries keep their values, and states whose content is gone stay. Running it
// twice adds nothing the second time, and an id repeated in the content gets one state, since each
// search sees the entries just added.
int AddMissingStates(Data::GameState& state, const Data::DataManager& content) {
    int added = 0;
    for (const auto& trend : content.AllTrends()) {
        const bool has = std::any_of(state.trends.begin(), state.trends.end(),
                                     [&](const Data::BaseTrendState& s) { return s.trendId == trend.id; });
        if (!has) {
            state.trends.emplace_back(trend);
            ++added;
        }
    }
    for (const auto& girl : content.AllGirls()) {
        const bool has = std::any_of(state.girls.begin(), state.girls.end(),
                                     [&](const Data::BaseGirlState& s) { return s.GirlId == girl.id; });
        if (!has) {
            state.girls.emplace_back(girl);
            ++added;
        }
    }
    auto addSeasonTrends = [&added](std::vector<Data::TrendSeasonState>& states,
                                    const std::vector<Data::TrendSeason>& trends) {
        for (const auto& trend : trends) {
            const bool has = std::any_of(states.begin(), states.end(),
                                         [&](const Data::TrendSeasonState& s) { return s.trendId == trend.trendId; });
            if (!has) {
                states.emplace_back(trend);
                ++added;
            }
        }
    };
    const auto& seasons = content.Seasons();
    // Seasons are numbered from 1 and stored from 0, so season 3 reads seasons[2]. Season 0, or 6
    // when there are five, has no entry and is skipped.
    if (state.currentSeason >= 1 && state.currentSeason <= seasons.size()) {
        addSeasonTrends(state.seasonState.trends, seasons[state.currentSeason - 1].trends);
    }
    if (state.eventState) {
        // An event state whose event is no longer in the content is left as it is.
        if (const Data::Event* event = content.CurrentEvent(state)) {
            for (const auto& trend : event->Trends) {
                const bool has = std::any_of(state.eventState->Trends.begin(), state.eventState->Trends.end(),
                                             [&](const Data::BaseTrendState& s) { return s.trendId == trend.id; });
                if (!has) {
                    state.eventState->Trends.emplace_back(trend);
                    ++added;
                }
            }
            for (const auto& girl : event->Girls) {
                const bool has = std::any_of(state.eventState->Girls.begin(), state.eventState->Girls.end(),
                                             [&](const Data::BaseGirlState& s) { return s.GirlId == girl.id; });
                if (!has) {
                    state.eventState->Girls.emplace_back(girl);
                    ++added;
                }
            }
            addSeasonTrends(state.eventState->SeasonTrends, event->SeasonSettings.trends);
        }
    }
    // The lists may have reallocated under whatever holds their states by address.
    if (added > 0) state.generation.Bump();
    return added;
}

}  // namespace Game
