// The bundle lists fixed in the build: the start-up bundles (bundle names are lower-case; the girls' bundles
// carry their first names).
#pragma once

#include <string>
#include <vector>

namespace Services::BundleLists {

/// 29 names: "base", "trends", "sounds", one bundle per girl, and last "andrea_photos".
inline const std::vector<std::string> kStreaming{
    "base",   "trends",   "sounds", "rachel", "olivia",       "emily", "adele",  "daniela",
    "stella", "jennifer", "andrea", "niki",   "madeline",     "tracy", "sophie", "michelle",
    "lily",   "virginia", "kelsey", "ashley", "alicia",       "jana",  "zoey",   "linda",
    "naomi",  "mia",      "abby",   "nora",   "andrea_photos"};

/// 18 photo bundles.
inline const std::vector<std::string> kBackground{
    "michelle_photos", "niki_photos",   "adele_photos",  "sophie_photos", "tracy_photos",  "daniela_photos",
    "jennifer_photos", "olivia_photos", "rachel_photos", "lily_photos",   "ashley_photos", "stella_photos",
    "madeline_photos", "emily_photos",  "kelsey_photos", "alicia_photos", "jana_photos",   "linda_photos"};

/// The platform name, also the name of the platform bundle that holds the manifest.
inline constexpr const char* kPlatform = "android";
/// The manifest's asset name inside the platform bundle.
inline constexpr const char* kManifestAsset = "assetbundlemanifest";

}  // namespace Services::BundleLists
