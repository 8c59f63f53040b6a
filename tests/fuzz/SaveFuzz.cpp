// The save reader: a state it reads writes back to text that reads again into the same text.
#include "FuzzSupport.h"
#include "model/state/SaveFile.h"
#include "platform/core/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::ScopedClock clock;
    const Data::SaveFile::LoadResult read = Data::SaveFile::Parse(Fuzz::Text(data, size));
    if (!read || !read.state) return 0;
    const std::string written = Data::SaveFile::Serialize(*read.state);
    const Data::SaveFile::LoadResult again = Data::SaveFile::Parse(written);
    Fuzz::Require(again && again.state, "a written save reads back");
    Fuzz::Require(Data::SaveFile::Serialize(*again.state) == written, "a written save round-trips");
    return 0;
}
