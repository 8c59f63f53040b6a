// The bundle file reader: a file it accepts has every asset's bytes inside the file.
#include "FuzzSupport.h"
#include "ui/bundles/BundleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Services::BundleFile file = Services::BundleFile::Parse(std::string(Fuzz::Text(data, size)));
        std::size_t total = 0;
        for (const auto& asset : file.Assets()) total += file.Bytes(asset).size();
        Fuzz::Require(total <= size, "assets lie inside the file");
    } catch (const Services::BundleFormatError&) {
    }
    return 0;
}
