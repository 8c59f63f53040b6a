// The older save reader: whatever it accepts becomes a state the save file can hold.
#include "FuzzSupport.h"
#include "model/legacy/OlderSaveFile.h"
#include "model/state/SaveFile.h"
#include "platform/core/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::ScopedClock clock;
    const auto read = Data::Legacy::OlderSaveFile::Parse(Fuzz::Text(data, size));
    if (!read.state) return 0;
    const Data::SaveFile::LoadResult again = Data::SaveFile::Parse(Data::SaveFile::Serialize(*read.state));
    Fuzz::Require(again && again.state, "a converted older save reads as a save");
    return 0;
}
