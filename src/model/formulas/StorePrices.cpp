/** @file StorePrices.cpp The price of the next card of a card offer. */
#include "model/content/StoreSettings.h"

namespace Data {

BigInt StoreSettings::PriceForCard(uint32_t alreadyBought, Rareness rareness) const {
    // Computed in big integers throughout, so even absurd card counts cannot wrap. n(n + 9), 9n(n + 3) and
    // 5n(5n + 19) are always even, so the halving is exact.
    const BigInt n = BigInt(alreadyBought) + 1;
    switch (rareness) {
        case Rareness::Common:
            return (n * n + 9 * n) / 2;
        case Rareness::Rare:
            return ((3 * n) * (3 * n) + 27 * n) / 2;
        case Rareness::Epic:
            return ((5 * n) * (5 * n) + 95 * n) / 2;
    }
    return 0;
}

}  // namespace Data
