// Packs the generated art, sounds, templates and skeletons into every bundle the game loads.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Art.h"
#include "ContentScan.h"
#include "SdlIo.h"
#include "ui/bundles/BundleFile.h"
#include "ui/bundles/BundleManifest.h"

namespace Assets {

/// The generator's output in memory.
struct PackOutput {
    std::map<std::string, std::string> bundles;  // name -> file bytes, the platform bundle included
    Services::BundleManifest manifest;
    std::string appResources;      // the app's packed resources (dictionaries, the app's sounds)
    std::vector<Canvas> previews;  // a few pictures for a contact sheet
};

/// Fixed pictures of the "base" bundle that screens use without content naming them.
const std::vector<std::pair<std::string, ArtKind>>& BaseUiPictures();

/// Builds every bundle: the fixed start-up lists, every bundle the content names, the "sounds" bundle and the
/// platform bundle "android" with the manifest. `contentFolder` supplies the dictionaries.
PackOutput Pack(const ContentUses& uses, const std::filesystem::path& contentFolder, TextRenderer& text);

}  // namespace Assets
