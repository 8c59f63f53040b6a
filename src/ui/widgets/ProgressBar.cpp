// The width-based progress bar.
#include "ui/widgets/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/RectTransform.h"

namespace UI {

// Reduces a have/need pair to a fraction and sizes the bar child from the stored progress.
float ProgressBar::Ratio(double have, double need) {
    // Written as a negation so that a NaN need also counts as full.
    if (!(need > 0)) return 1;
    const double ratio = have / need;
    return std::isnan(ratio) ? 0.0f : float(std::clamp(ratio, 0.0, 1.0));
}

void ProgressBar::SetProgress(float value) {
    // NaN is caught first, because clamp would let it through.
    _progress = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    Resize();
}

void ProgressBar::Resize() {
    const float inner = rectTransform().width() - Offset.left - Offset.right;
    // With an inner width of 280, progress 0.1 gives 28, which MinWidth raises to 45.
    const float width = std::max(_progress * inner, MinWidth);
    Engine::RectTransform& bar = GetNode(kBar).transform();
    bar.SetInsetAndSizeFromParentEdge(Engine::RectTransform::Edge::Left, Offset.left, width);
}

}  // namespace UI
