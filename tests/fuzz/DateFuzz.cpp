// Date texts: a readable one writes a text that reads as the same instant, and that text is stable.
#include "FuzzSupport.h"
#include "model/DateTime.h"

#include <cstdlib>
#include <ctime>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool zone = [] {
        setenv("TZ", "Europe/Berlin", 1);  // a zone with daylight saving and a local mean time
        tzset();
        return true;
    }();
    (void)zone;
    const auto read = Data::DateTime::Parse(Fuzz::Text(data, size));
    if (!read) return 0;
    const std::string text = read->ToString();
    const auto again = Data::DateTime::Parse(text);
    Fuzz::Require(again.has_value(), "a written date reads back");
    Fuzz::Require(again->UtcTicks() == read->UtcTicks(), "a written date keeps its instant");
    Fuzz::Require(again->ToString() == text, "a written date is stable");
    return 0;
}
