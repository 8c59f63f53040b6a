// The small widgets.
#include "ui/widgets/SmallWidgets.h"

#include <algorithm>

#include "model/NumbersFormatter.h"
#include "model/content/BaseTrend.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Layout.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Label.h"

namespace UI {

// Fills small views by looking up their named child nodes and writing texts, sprites, colours and
// visibility into them. The multiplier lines follow one pattern: the starting value is written,
// then the arrow and the target are shown or hidden together. HighlightableButton works on other
// nodes instead, giving each of its dependencies a canvas whose sorting it switches on and off.
void LockScreenView::SetText(std::string text) {
    Get<Label>(kLoaderText).SetText(std::move(text));
}

void PlayerIdSection::SetId(std::string_view playerId) {
    Get<Label>(kTitle).SetText("your id: " + std::string(playerId));
}

void StatsInfoView::SetIcon(StatsType statsType, const Engine::Sprite* currencySprite) {
    // Time wins over any currency sprite passed in; the money icon is the fallback when a money
    // line has no currency sprite.
    const Engine::Sprite* icon = statsType == StatsType::Time ? timeMultiplierIcon
                                 : currencySprite != nullptr  ? currencySprite
                                                              : moneyMultiplierIcon;
    Get<Engine::Image>(kIcon).sprite = icon;
}

void StatsInfoView::ShowTo(bool shown) {
    GetNode(kArrow).SetActive(shown);
    GetNode(kTo).SetActive(shown);
}

// Forces both texts opaque, unlike the string overload, which keeps their alpha. Only the
// displayed start is raised to 1: a `from` of 0 reads "x1", while the comparison with `to` uses
// the value as given.
void StatsInfoView::Setup(const Data::BigInt& from, const Data::BigInt& to, StatsType statsType,
                          const Engine::Sprite* currencySprite) {
    Label& fromLabel = Get<Label>(kFrom);
    Label& toLabel = Get<Label>(kTo);
    Engine::Text& fromText = fromLabel.textComponent();
    Engine::Text& toText = toLabel.textComponent();
    fromText.color = fromColor;
    fromText.color.a = 1;
    toText.color = toColor;
    toText.color.a = 1;
    const Data::BigInt shownFrom = from > 1 ? from : Data::BigInt(1);
    fromLabel.SetText("x" + Data::NumbersFormatter::Format(shownFrom));
    ShowTo(from != to);
    if (from != to) toLabel.SetText("x" + Data::NumbersFormatter::Format(to));
    SetIcon(statsType, currencySprite);
    // The row is optional. Where there is one, the layout is rebuilt at once because the new texts
    // and the hidden arrow change the widths.
    if (auto* row = node().GetComponent<Engine::HorizontalLayoutGroup>()) {
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
        row->SetEnabled(true);
    }
}

void StatsInfoView::Setup(const std::string& from, const std::string& to, StatsType statsType,
                          const Engine::Sprite* currencySprite) {
    Label& fromLabel = Get<Label>(kFrom);
    Label& toLabel = Get<Label>(kTo);
    // Assigning a colour replaces its alpha too, so both alphas are saved first and put back
    // afterwards; a half-faded line stays half-faded.
    const float fromAlpha = fromLabel.textComponent().color.a;
    const float toAlpha = toLabel.textComponent().color.a;
    fromLabel.textComponent().color = fromColor;
    fromLabel.textComponent().color.a = fromAlpha;
    toLabel.textComponent().color = toColor;
    toLabel.textComponent().color.a = toAlpha;
    fromLabel.SetText(from);
    ShowTo(from != to);
    if (from != to) toLabel.SetText(to);
    SetIcon(statsType, currencySprite);
}

void HighlightableButton::Awake() { node().tag = kTag; }

void HighlightableButton::SetHighlighted(bool highlighted) {
    for (const auto& dependency : dependencies) {
        Engine::Node* object = dependency.get();
        // A dependency may no longer resolve to a node; it is skipped and the rest are still
        // handled.
        if (object == nullptr) continue;
        auto& canvas = object->GetOrAddComponent<Engine::Canvas>();
        // Lowering only turns the sorting override off. The canvas and the raycaster stay on the
        // node and are found again at the next lift.
        canvas.overrideSorting = highlighted;
        if (highlighted) {
            canvas.sortingOrder = kLiftedOrder;
            object->GetOrAddComponent<Engine::GraphicRaycaster>();
        }
    }
}

}  // namespace UI

namespace Popups {

// A `to` of 0 means there is no next step, so the arrow and target are hidden. From 0 and to 3
// reads "x1", arrow, "x3"; from 2 and to 0 reads just "x2".
void GirlModifier::Setup(const Data::BaseTrend& trend, bool isMoneyMultiplier, int from, int to) {
    Get<Engine::Image>(kTrendIcon).sprite =
        Services::ResourcesManager::Load<Engine::Sprite>(trend.Icon, trend.Bundle, trend.Atlas);
    Get<Engine::Image>(kModifierType).sprite = isMoneyMultiplier ? moneyMultiplierIcon : timeMultiplierIcon;
    Get<UI::Label>(kFrom).SetText("x" + std::to_string(std::max(from, 1)));
    Get<UI::Label>(kTo).SetText("x" + std::to_string(std::max(to, 1)));
    GetNode(kArrowIcon).SetActive(to != 0);
    GetNode(kTo).SetActive(to != 0);
}

}  // namespace Popups
