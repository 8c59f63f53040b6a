// Every content file reader over one input: errors are values, never crashes.
#include "FuzzSupport.h"
#include "model/content/ContentFiles.h"
#include "platform/core/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::ScopedClock clock;
    const std::string text(Fuzz::Text(data, size));
    const Data::ContentLoad load = Data::LoadContent([&](std::string_view) {
        return Data::ContentText{Data::ContentText::Status::Found, text, {}};
    });
    Fuzz::Require(!load.Ok() || load.errors.empty(), "a good load has no errors");
    return 0;
}
