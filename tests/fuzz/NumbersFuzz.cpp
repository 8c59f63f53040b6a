// Number texts: reading never fails loudly, and a plain decimal reads back from what is written.
#include "FuzzSupport.h"
#include "model/NumbersFormatter.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Data::BigInt value = Data::NumbersFormatter::Format(Fuzz::Text(data, size));
    (void)Data::NumbersFormatter::Format(value);
    const std::string plain = Data::ToString(value);
    if (plain.size() <= Data::NumbersFormatter::kMaxTextLength) {
        Fuzz::Require(Data::NumbersFormatter::Format(std::string_view(plain)) == value, "digits read back");
    }
    std::uint64_t small = 0;
    std::memcpy(&small, data, std::min(size, sizeof small));
    (void)Data::NumbersFormatter::Format(small);
    return 0;
}
