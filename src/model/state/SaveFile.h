/** @file SaveFile.h Reading and writing the save file "nstate.json": the whole GameState as compact JSON. */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/state/GameState.h"

namespace Data::SaveFile {

/** The save file's name inside the persistent data folder. */
inline constexpr std::string_view kFileName = "nstate.json";

/**
 * The outcome of reading a save. `state` is set on success; it is none also for a file holding the JSON
 * null (a save without a state). On failure `error` says why, one line per problem, naming the file and the
 * JSON pointer; the caller keeps the bad file aside and starts a new game.
 */
struct LoadResult {
    bool ok = false;
    std::optional<GameState> state;
    std::string error;

    explicit operator bool() const { return ok; }
};

/** Reads save text (UTF-8; a leading byte-order mark is skipped). Never throws. */
LoadResult Parse(std::string_view text, std::string_view fileName = kFileName);
/** Reads a save file; a missing or unreadable file is a failure value too. Never throws. First removes the
 * temporary files that killed writes left in the file's folder (Engine::Files::RemoveStaleTempFiles). */
LoadResult Load(const std::filesystem::path& path);

/** The compact JSON text of `state`, keys in the save file's order. */
std::string Serialize(const GameState& state);

}  // namespace Data::SaveFile
