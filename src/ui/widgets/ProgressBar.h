// A bar whose width shows a progress from 0 to 1.
#pragma once

#include <string_view>

#include "platform/scene/Math.h"
#include "ui/kit/View.h"

namespace UI {

/// The bar (child "Bar") spans Progress of the background's width (its own node) between the left and
/// right offsets, never less than MinWidth. Progress is kept in [0, 1].
class ProgressBar final : public View {
public:
    static constexpr std::string_view kBar = "Bar";

    Engine::Border Offset;  // insets of the bar in the background; only left and right are used
    float MinWidth = 45;    // design units

    float Progress() const { return _progress; }
    void SetProgress(float value);

    /// The fill for `have` of `need`: full when nothing (or less) is needed, else have / need in [0, 1].
    static float Ratio(double have, double need);

    ProgressBar() = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<ProgressBar>(*this); }

protected:
    void Start() override { Resize(); }

private:
    void Resize();
    float _progress = 0;
};

}  // namespace UI
