// Fraction texts: a readable one writes back to a text that reads as the same fraction.
#include "FuzzSupport.h"
#include "model/Fraction.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Data::Fraction read = Data::Fraction::ToFraction(Fuzz::Text(data, size));
        const std::string text = read.ToString();
        Fuzz::Require(Data::Fraction::Compare(Data::Fraction::ToFraction(text), read) == 0,
                      "a fraction round-trips");
    } catch (
        const std::exception&) {  // FractionException, invalid_argument, out_of_range: documented refusals
    }
    return 0;
}
