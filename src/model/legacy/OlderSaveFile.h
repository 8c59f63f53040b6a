/** @file OlderSaveFile.h The older save file "state": read once to carry a player over, never written by the
 * game. */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/state/GameState.h"

namespace Data::Legacy::OlderSaveFile {

/** The older save file's name inside the persistent data folder. */
inline constexpr std::string_view kFileName = "state";

/**
 * The outcome of reading the older file: `state` on success, else `error` (one line per problem, naming the
 * file and the JSON pointer). The start-up logs "Exception: " and the error, and begins a new game.
 */
struct LoadResult {
    std::optional<GameState> state;
    std::string error;

    explicit operator bool() const { return state.has_value(); }
};

/**
 * True when the start-up should read the older file from `folder`: "nstate.json" does not exist there and
 * "state" does. Never throws; a folder that cannot be inspected counts as having no older file.
 */
bool ShouldRead(const std::filesystem::path& folder);

/**
 * Reads older-format text (UTF-8 JSON whose root is the GameState object; a leading byte-order mark is
 * skipped). The state starts from GameState's construction values; any value of the wrong kind fails the
 * whole read. Never throws.
 */
LoadResult Parse(std::string_view text, std::string_view fileName = kFileName);
/** Reads an older save file; a missing or unreadable file is a failure value too. Never throws. */
LoadResult Load(const std::filesystem::path& path);

/**
 * The older-format text of `state` (every property the readers read, indented by `indent` blanks; -1 for
 * compact). The game never writes the older file; this makes test files.
 */
std::string Serialize(const GameState& state, int indent = -1);

}  // namespace Data::Legacy::OlderSaveFile
