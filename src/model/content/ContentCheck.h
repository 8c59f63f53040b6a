/** @file ContentCheck.h Cross-reference checks of loaded content: every id a record names exists, every text
 * has a key. */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/content/ContentFiles.h"

namespace Data {

/**
 * Checks the content after every file loaded: ids named by records exist in their lists, ids are unique,
 * rules the game relies on hold (a tutorial step the first season waits for, rising event goals, ...), and
 * every text key exists in every dictionary given (by language name, e.g. "English"). Returns every problem
 * found, one line each ("file:/pointer: problem"), in file order; empty when the content is sound.
 */
std::vector<std::string> CheckContent(const ContentFiles& content,
                                      const std::map<std::string, Dictionary>& dictionaries);

/**
 * Loads a folder strictly (content files and the dictionaries "English.json" and "Russian.json") and checks
 * it. Every read error, read note and cross-reference problem is returned, one line each; empty when sound.
 */
std::vector<std::string> CheckContentFolder(const std::filesystem::path& folder);

}  // namespace Data
