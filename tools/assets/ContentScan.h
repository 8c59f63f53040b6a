// What the content names: every picture, template and sound with the bundle (and atlas) it is loaded from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Art.h"

namespace Assets {

struct PictureUse {
    std::string bundle;
    std::string path;   // as the content writes it (the key is "Assets/Bundles/" + path)
    std::string atlas;  // empty: not in an atlas
    ArtKind kind = ArtKind::Icon;
    std::string label;  // what the picture shows as letters
};

/// A view template the content names (a girl's, a trend's or an event cover's).
struct TemplateUse {
    enum class Kind { Girl, Trend, Cover };
    Kind kind = Kind::Girl;
    std::string bundle;
    std::string path;
    std::string label;
};

struct SoundUse {
    std::string key;
    std::string bundle;
    std::string path;
};

struct ContentUses {
    std::vector<PictureUse> pictures;
    std::vector<TemplateUse> templates;
    std::vector<SoundUse> sounds;
    std::vector<std::string> bundles;  // every bundle name the content mentions, events' lists included
    std::vector<std::string> warnings;
};

/// Reads every content file of the folder that exists (missing files are skipped) and collects what it
/// names. Names that are not valid bundle names or asset paths are left out with a warning.
ContentUses ScanContent(const std::filesystem::path& folder);

}  // namespace Assets
