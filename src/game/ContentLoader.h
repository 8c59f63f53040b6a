// Content loading: download when a newer version is announced, else the cached files; strict reading.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backend/Response.h"
#include "game/GameContext.h"
#include "model/content/ContentDescriptor.h"
#include "model/content/ContentFiles.h"
#include "platform/core/Promise.h"

namespace Engine {
class Settings;
}
namespace Data {
class DataManager;
}

namespace Game {

/// Brings the content files into the controller's lists.
///
/// When the stored "content-version" is lower than the announced one, the 16 content files and the
/// language's dictionary are downloaded at once. The download counts only when every required file arrived
/// and the whole set reads strictly; then the files are written to the content folder (each atomically),
/// and only then is "content-version" advanced. A failed download writes nothing and keeps the cached files:
/// the loader falls back to a complete cache, and reports failure when there is none. A failed dictionary
/// download keeps the cached dictionary. An incomplete cache with no newer version announced is downloaded
/// once before failure is reported. Main thread only.
class ContentLoader {
public:
    enum class Outcome { Downloaded, Cached, Failed };
    using Download = std::function<Engine::Promise<Network::Response>(const std::string& url)>;

    static constexpr std::string_view kVersionKey = "content-version";

    /// `settings` must outlive the loader; `contentFolder` is the data folder followed by "Content".
    ContentLoader(GameContext& context, Engine::Settings& settings, std::filesystem::path contentFolder,
                  Download download);

    /// Loads the content of `content` (stored in `_loadedContent`) with the dictionary `languageFile`
    /// ("English.json"). Resolves once the lists are in the context, or with Failed when no complete content
    /// could be had (the lists are then unchanged).
    Engine::Promise<Outcome> Load(const Data::Content& content, const std::string& languageFile);

    /// The dictionary of the last load: the downloaded one, else the cached one; none when neither reads.
    const std::optional<Data::Dictionary>& Dictionary() const { return _dictionary; }
    const std::filesystem::path& ContentFolder() const { return _folder; }

private:
    struct Downloads;
    void StartDownload(const Data::Content& content, const std::string& languageFile, Engine::Promise<Outcome> done);
    void FinishDownload(const Downloads& downloads, Engine::Promise<Outcome> done);
    bool ReadCache(const std::string& languageFile);
    void Take(Data::ContentFiles files, bool eventsPresent, bool orConditionsPresent);

    GameContext& _context;
    Engine::Settings& _settings;
    std::filesystem::path _folder;
    Download _download;
    std::optional<Data::Dictionary> _dictionary;
};

/// Gives an older state a card state (level 0, no cards) for every trend and girl the content added, and a
/// season trend state for every trend of the running season and event that has none, so no view or adapter
/// meets a missing state. Returns how many states were added.
int AddMissingStates(Data::GameState& state, const Data::DataManager& content);

}  // namespace Game
