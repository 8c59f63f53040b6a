// The bundle manifest reader: what it keeps writes back and reads the same.
#include "FuzzSupport.h"
#include "ui/bundles/BundleFile.h"
#include "ui/bundles/BundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto manifest = Services::BundleManifest::Parse(Fuzz::Text(data, size));
        const std::string dumped = manifest.Dump();
        Fuzz::Require(Services::BundleManifest::Parse(dumped).Dump() == dumped, "a manifest round-trips");
    } catch (const Services::BundleFormatError&) {
    }
    return 0;
}
