/** @file main.cpp trendsetters-content-check: loads a content folder strictly and reports every problem. */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/content/ContentCheck.h"

// Checks the one folder given as argument and tells the result by its exit code: 0 for no
// problems, 1 when CheckContentFolder returned some, 2 for a wrong call or a path that is not a
// folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "%s: not a folder\n", folder.string().c_str());
        return 2;
    }
    const std::vector<std::string> problems = Data::CheckContentFolder(folder);
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    // Flushed so that the problems come before the count on stderr when both streams share one
    // terminal.
    std::fflush(stdout);
    if (problems.empty()) {
        std::printf("%s: content is sound\n", folder.string().c_str());
        return 0;
    }
    std::fprintf(stderr, "%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}
