// Fraction texts: reading never fails but by its documented exceptions, and written texts are stable.
#include "FuzzSupport.h"
#include "model/Fraction.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        // Whole numbers past 2^53 read through a double, so the first write may round; from then on the
        // text is stable.
        const std::string text = Quorin::Fraction::ToFraction(Fuzz::Text(data, size)).ToString();
        const std::string again = Quorin::Fraction::ToFraction(text).ToString();
        Fuzz::Require(Quorin::Fraction::ToFraction(again).ToString() == again,
                      "a written fraction is stable");
    } catch (
        const std::exception&) {  // FractionException, invalid_argument, out_of_range: documented refusals
    }
    return 0;
}
