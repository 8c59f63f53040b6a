// trendsetters-assets: generates the placeholder art and sounds and packs every asset bundle of the game.
//   trendsetters-assets --content DIR --out DIR [--version V]
// writes DIR/bundles/android/V/<name> (the bundle address layout: platform, app version, bundle name; the
// platform bundle "android" included), DIR/app/app.bundle (the app's packed resources), DIR/manifest.json and
// DIR/preview/contact_sheet.png.
#include "ContentScan.h"
#include "Packer.h"
#include "SdlIo.h"

#include "platform/core/Files.h"
#include "ui/bundles/BundleLists.h"
#include "ui/bundles/BundleNames.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <iostream>
#include <set>

namespace {

// Writes a file only when its bytes change, so unchanged bundles keep their time stamps.
bool WriteIfChanged(const std::filesystem::path& file, const std::string& bytes) {
    // Without an old text to compare, the file counts as changed. The result tells main whether to
    // count the file as updated.
    if (auto old = Engine::Files::ReadText(file); old && *old == bytes) return false;
    Engine::Files::CreateFolders(file.parent_path());
    Engine::Files::WriteAtomic(file, bytes);
    return true;
}

// Lays the pictures out in rows of six, each scaled to fit 150 pixels and centred in a cell of
// 160.
Assets::Canvas ContactSheet(const std::vector<Assets::Canvas>& pictures) {
    constexpr int kCell = 160, kColumns = 6;
    // Rounds up: 13 pictures give (13 + 5) / 6 = 3 rows. An empty list still gets one row, so the
    // sheet never has zero height.
    const int rows = std::max(1, static_cast<int>((pictures.size() + kColumns - 1) / kColumns));
    Assets::Canvas sheet(kColumns * kCell, rows * kCell);
    sheet.Clear({0.96f, 0.95f, 0.98f, 1});
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& p = pictures[i];
        // The smaller ratio keeps the proportions. A 300x600 picture gets scale 0.25, becomes
        // 75x150 and sits 42.5 pixels from the left and 5 from the top of its cell.
        const float scale = std::min(150.0f / p.Width(), 150.0f / p.Height());
        const float w = p.Width() * scale, h = p.Height() * scale;
        const float x = (i % kColumns) * kCell + (kCell - w) / 2,
                    y = (i / kColumns) * kCell + (kCell - h) / 2;
        sheet.Draw(p, x, y, w, h);
    }
    return sheet;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when an exception stops the run and 0 otherwise. Warnings from
// the scan do not change the result.
int main(int argc, char** argv) {
    std::filesystem::path content, out;
    std::string version = "0.1.0";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without a value fails the bounds test and ends in the usage branch,
        // as an unknown argument does.
        if (arg == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--version" && i + 1 < argc) {
            version = argv[++i];
        } else {
            std::cerr << "usage: trendsetters-assets --content DIR --out DIR [--version V]\n";
            return 2;
        }
    }
    if (content.empty() || out.empty()) {
        std::cerr << "usage: trendsetters-assets --content DIR --out DIR [--version V]\n";
        return 2;
    }
    try {
        IMG_Init(IMG_INIT_PNG);
        int written = 0;
        {
            // Lives in an inner block so that its fonts are closed before IMG_Quit and SDL_Quit
            // run.
            Assets::TextRenderer text;
            const Assets::ContentUses uses = Assets::ScanContent(content);
            for (const auto& warning : uses.warnings) std::cerr << "warning: " << warning << "\n";
            Assets::PackOutput output = Assets::Pack(uses, content, text);

            // The version becomes a single folder name, and the clean-up below deletes from that
            // folder. Separators and ".." must therefore be refused before the path is built.
            if (!Services::IsValidAssetPath(version) || version.find('/') != std::string::npos ||
                version.find("..") != std::string::npos) {
                throw std::invalid_argument("invalid version '" + version + "'");
            }
            const std::filesystem::path folder = out / "bundles" / Services::BundleLists::kPlatform / version;
            // Gathers what this run produced, the platform bundle included, so the clean-up keeps
            // exactly those files.
            std::set<std::string> names;
            std::size_t totalBytes = 0;
            for (const auto& [name, bytes] : output.bundles) {
                names.insert(name);
                totalBytes += bytes.size();
                written += WriteIfChanged(folder / name, bytes) ? 1 : 0;
            }
            // Bundles of an earlier run that the content no longer names.
            std::error_code error;
            // The error_code form yields an empty range instead of throwing when the folder cannot
            // be opened.
            for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
                if (!names.contains(entry.path().filename().string()))
                    std::filesystem::remove(entry.path(), error);
            }
            written += WriteIfChanged(out / "app" / "app.bundle", output.appResources) ? 1 : 0;
            written += WriteIfChanged(out / "manifest.json", output.manifest.Dump()) ? 1 : 0;
            // Left out of the count, so the figure printed below covers only bundles, app
            // resources and manifest.
            WriteIfChanged(out / "preview" / "contact_sheet.png",
                           Assets::EncodePng(ContactSheet(output.previews)));
            std::cout << "trendsetters-assets: " << output.bundles.size() << " bundles, " << totalBytes / 1024
                      << " KiB, " << written << " files updated in " << out.string() << "\n";
        }
        IMG_Quit();
        SDL_Quit();
    } catch (const std::exception& e) {
        std::cerr << "trendsetters-assets: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
