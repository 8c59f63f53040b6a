/** @file LevelFormulas.cpp The level look-ups of girls and trends. */
#include <algorithm>

#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/state/CardStates.h"

namespace Data {

// Looks up the level record of a trend or a girl by its one-based level. The pointers lead into
// the card's own list, so they hold only while that list stays unchanged. A level past the end
// takes the last record as current and has no next one. A trend at level 0 uses its first record,
// but a girl at level 0 has none.
const Data::Levelup* BaseTrend::CurrentLevel(const BaseTrendState& state) const {
    const std::vector<Data::Levelup>& levels = Levels();
    if (levels.empty()) return nullptr;
    if (state.Level >= levels.size()) return &levels.back();
    return &levels[std::max<uint32_t>(state.Level, 1) - 1];
}

const Data::Levelup* BaseTrend::Levelup(int level) const {
    const std::vector<Data::Levelup>& levels = Levels();
    if (level <= 0 || levels.empty()) return nullptr;
    if (static_cast<std::size_t>(level) >= levels.size()) return &levels.back();
    return &levels[static_cast<std::size_t>(level) - 1];
}

const Data::Levelup* BaseTrend::NextLevel(const BaseTrendState& state) const {
    const std::vector<Data::Levelup>& levels = Levels();
    // With three records, Level 2 gives index 2, the third record; Level 3 gives none.
    if (state.Level >= levels.size()) return nullptr;
    return &levels[state.Level];
}

const Levelup* BaseGirl::CurrentLevel(const BaseGirlState& state) const {
    if (levelups.empty() || state.Level == 0) return nullptr;
    if (state.Level >= levelups.size()) return &levelups.back();
    return &levelups[state.Level - 1];
}

const Levelup* BaseGirl::NextLevel(const BaseGirlState& state) const {
    if (state.Level >= levelups.size()) return nullptr;
    return &levelups[state.Level];
}

}  // namespace Data
