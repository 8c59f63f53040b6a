// Collection cards of one girl or one trend: name, level, duplicates against the next level's need, and the
// locked, collecting, ready-to-upgrade and last-level looks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/content/BaseGirl.h"
#include "model/content/BaseTrend.h"
#include "model/state/CardStates.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Templates.h"
#include "ui/girl/GirlView.h"
#include "ui/kit/Ref.h"
#include "ui/kit/View.h"

namespace Services {
class ViewFactories;
}

namespace UI {

class CardsPull;

/// Which of the four looks a card shows.
enum class OwnershipLook { Collecting, ReadyToUpgrade, LastLevel, Locked };

/// A bar fill of `count` against `needed`, clamped to [0, 1]; a need of 0 is a full bar.
float BarFill(uint64_t count, uint64_t needed);

/// Where a card reads its card state at every redraw: the live state through a service, so the card keeps
/// no pointer into the game state. Returns nullptr while there is none.
using GirlStateSource = std::function<const Data::BaseGirlState*()>;
using TrendStateSource = std::function<const Data::BaseTrendState*()>;

/// The parts both collection cards share.
class CollectionCard : public View {
public:
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kName = "Name";
    static constexpr std::string_view kLevelBackground = "LevelBackground";
    static constexpr std::string_view kLevel = "LevelBackground/Level";
    static constexpr std::string_view kUpgradeAvailable = "UpgradeAvailable";
    static constexpr std::string_view kLock = "Lock";
    static constexpr std::string_view kProgressBlock = "Progress";
    static constexpr std::string_view kDuplicates = "Progress/Count";
    static constexpr std::string_view kDuplicatesBar = "Progress/Bar/Fill";
    static constexpr std::string_view kDebugCounter = "DebugCounter";
    static constexpr std::string_view kBottomCounter = "BottomCounter";
    static constexpr std::string_view kBottomCounter2Frame = "BottomCounter2";
    static constexpr std::string_view kBottomCounter2 = "BottomCounter2/Count";

    std::function<void()> OnClick;

    /// "+{0}" in the debug counter.
    void SetCounterValue(int value);
    /// "x{0}" in the bottom counter.
    void SetBottomCounter(int value);
    /// The plain number in the second bottom counter, its frame shown.
    void SetBottomCounter2(int value);
    /// Counts the duplicates up from `from` to the state's count over 1.2 s; the card then stays as drawn.
    void AnimateProgress(int from);

    OwnershipLook look() const { return _look; }

protected:
    /// The level and duplicates of the card's object, and the next level's need (none at the last level).
    struct Counts {
        uint32_t level = 0;
        uint32_t duplicates = 0;
        const Data::Levelup* next = nullptr;
    };
    virtual bool ReadCounts(Counts& counts) const = 0;
    virtual std::string LockedTitleKey() const = 0;
    virtual std::string LastLevelText() const = 0;
    /// Girl card: rareness look and figure material; trend card: icon tint.
    virtual void ApplyOwned(bool owned) = 0;
    virtual bool fakeFirst() const { return false; }

    void HideCounters();
    void BindButton();
    /// Draws the look from the live counts; `fixedStep` applies the fake first level's ready look.
    void DrawOwnership(bool fixedStep);
    void FixedUpdate() override;

    bool _ignoreAutoUpdate = false;
    bool _bound = false;
    OwnershipLook _look = OwnershipLook::Locked;
};

/// A girl's collection card.
class GirlCardView : public CollectionCard {
public:
    static constexpr std::string_view kGirlType = "GirlType";
    static constexpr std::string_view kTrendIcon = "TrendIcon";
    static constexpr std::string_view kGirlPlace = "GirlPlace";

    const Engine::Sprite* CommonBackground = nullptr;
    const Engine::Sprite* RareBackground = nullptr;
    const Engine::Sprite* EpicBackground = nullptr;
    const Engine::Sprite* NotAvailableBackground = nullptr;
    const Engine::Sprite* CommonGirlTrendIcon = nullptr;

    bool fakeFirstLevel = false;  // drawn as if at level 1 with one card
    bool hideProgress = false;
    /// Where the girl's figure comes from: the view factories the game registered (none: no figure) and the
    /// pool's cached templates (none: the template is loaded from the girl's bundle).
    Services::ViewFactories* figureFactories = nullptr;
    const CardsPull* figurePool = nullptr;

    /// The figure under GirlPlace, or nullptr.
    GirlView* girlView() const { return _girlView.get(); }

    void Setup(const Data::BaseGirl& girl, GirlStateSource state, std::vector<Data::BaseTrend> allTrends,
               std::function<void()> onClick);

protected:
    bool ReadCounts(Counts& counts) const override;
    std::string LockedTitleKey() const override;
    std::string LastLevelText() const override;
    void ApplyOwned(bool owned) override;
    bool fakeFirst() const override { return fakeFirstLevel; }
    void FixedUpdate() override;

private:
    void DrawRareness();
    void CreateFigure();

    Ref<GirlView> _girlView;
    Data::BaseGirl _girl;
    GirlStateSource _state;
    std::vector<Data::BaseTrend> _allTrends;
};

/// A trend's collection card.
class TrendMiniCardView : public CollectionCard {
public:
    static constexpr std::string_view kTrendImage = "TrendImage";

    void Setup(const Data::BaseTrend& trend, TrendStateSource state, std::function<void()> onClick);

protected:
    bool ReadCounts(Counts& counts) const override;
    std::string LockedTitleKey() const override { return "default_locked_title"; }
    std::string LastLevelText() const override { return "MAX"; }
    void ApplyOwned(bool owned) override;

private:
    Data::BaseTrend _trend;
    TrendStateSource _state;
};

namespace CardFactories {
void GirlCardView(Engine::Node& root);
void TrendMiniCardView(Engine::Node& root);
}  // namespace CardFactories

namespace CardPaths {
inline constexpr const char* kGirlCard = "Cards/GirlCard";
inline constexpr const char* kTrendMiniCard = "Cards/TrendMiniCard";
}  // namespace CardPaths

void RegisterCollectionCards(Engine::TemplateRegistry& templates);

}  // namespace UI
