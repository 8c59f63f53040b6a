// The small widgets: input lock, check mark, player id line, multiplier lines, tutorial button tag.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/BigInt.h"
#include "model/content/Enums.h"
#include "platform/scene/Math.h"
#include "platform/scene/Texture.h"
#include "ui/kit/Ref.h"
#include "ui/kit/View.h"

namespace Data {
struct BaseTrend;
}

namespace UI {

/// The full-screen input lock with a loader and a text.
class LockScreenView final : public View {
public:
    static constexpr std::string_view kLoaderText = "LoaderText";
    void SetText(std::string text);
    void SetActive(bool active) { node().SetActive(active); }
};

/// A check mark (child "Checkmark") shown when on.
class Checkbox final : public View {
public:
    static constexpr std::string_view kCheckmark = "Checkmark";
    void Set(bool isOn) { GetNode(kCheckmark).SetActive(isOn); }
};

/// The shop's player-id line.
class PlayerIdSection final : public View {
public:
    static constexpr std::string_view kTitle = "Title";
    void SetId(std::string_view playerId);
};

enum class StatsType { Money = 0, Time = 1 };

/// A multiplier line "x2 → x3" of the statistics screens: "Icon", "From", "Arrow", "To".
class StatsInfoView final : public View {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kFrom = "From";
    static constexpr std::string_view kArrow = "Arrow";
    static constexpr std::string_view kTo = "To";

    Engine::Color toColor = Engine::Color::White();
    Engine::Color fromColor = Engine::Color::White();
    const Engine::Sprite* moneyMultiplierIcon = nullptr;
    const Engine::Sprite* timeMultiplierIcon = nullptr;

    /// "x" and the short form of each value; `from` shows at least 1. The arrow and `to` show only when
    /// they differ. The icon is the time icon, or for money `currencySprite` (the money icon when none).
    void Setup(const Data::BigInt& from, const Data::BigInt& to, StatsType statsType,
               const Engine::Sprite* currencySprite);
    /// The same with texts shown as they are.
    void Setup(const std::string& from, const std::string& to, StatsType statsType,
               const Engine::Sprite* currencySprite);

private:
    void SetIcon(StatsType statsType, const Engine::Sprite* currencySprite);
    void ShowTo(bool shown);
};

/// The tag by which the tutorial finds a button, and the objects it lifts above its overlay with it.
class HighlightableButton final : public Engine::Component {
public:
    Data::ButtonType ButtonType = Data::ButtonType::none;
    int objectId = 0;  // girl, trend or safe id; 0 for none
    std::vector<Ref<Engine::Node>> dependencies;

    HighlightableButton() = default;
    std::unique_ptr<Engine::Component> Clone() const override {
        return std::make_unique<HighlightableButton>(*this);
    }

    /// The tag for a tutorial action: of that type, and of that object unless `objectId` is 0.
    bool Matches(Data::ButtonType type, int actionObjectId) const {
        return ButtonType == type && (actionObjectId == 0 || objectId == actionObjectId);
    }
    /// Lifts the dependencies above the highlight overlay (their own canvas at order 100, taking input),
    /// or lets them back down.
    void SetHighlighted(bool highlighted);

    static constexpr int kLiftedOrder = 100;
    static constexpr const char* kTag = "Tutorial";  // the scene tag the tutorial looks its buttons up by

protected:
    void Awake() override;
};

}  // namespace UI

namespace Popups {

/// The trend multiplier widget: "TrendIcon", "ModifierType", "From", "ArrowIcon", "To".
class GirlModifier final : public UI::View {
public:
    static constexpr std::string_view kTrendIcon = "TrendIcon";
    static constexpr std::string_view kModifierType = "ModifierType";
    static constexpr std::string_view kFrom = "From";
    static constexpr std::string_view kArrowIcon = "ArrowIcon";
    static constexpr std::string_view kTo = "To";

    const Engine::Sprite* moneyMultiplierIcon = nullptr;
    const Engine::Sprite* timeMultiplierIcon = nullptr;

    void Setup(const Data::BaseTrend& trend, bool isMoneyMultiplier, int from, int to);
};

}  // namespace Popups
