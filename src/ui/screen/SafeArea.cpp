// Safe-area fitting, the cut-out listener, fixed ratios and the girl views' scaler.
#include "ui/screen/SafeArea.h"

#include <cmath>
#include <mutex>

#include "platform/scene/Canvas.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Skeleton.h"

namespace UI {

namespace {

// Screen pixels per unit of the canvas `node` is drawn on.
float PixelsPerUnit(const Engine::Node& node) {
    float scale = 1;
    for (const Engine::Node* n = &node; n != nullptr; n = n->parent()) {
        // There is no break, so the topmost canvas has the last word. A scale of zero or less
        // counts as 1, which lets Fit divide by the result.
        if (const Engine::Canvas* canvas = Engine::CanvasOnNode(*n)) scale = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
    }
    return scale;
}

// One record for the whole process, shared by the static AndroidSafeArea methods. They take the
// mutex around each access, so a report and a reading on different threads can't mix old and new
// values.
struct CutoutInsets {
    std::mutex mutex;
    bool installed = false;
    bool reported = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    int displayWidth = 0, displayHeight = 0;
};

CutoutInsets& Insets() {
    static CutoutInsets insets;
    return insets;
}

}  // namespace

int SafeAreaManager::TopOffset(const Engine::Screen& screen) {
    // Heights count from the bottom: on a screen 2400 pixels high with a safe area ending at 2310,
    // the offset is 90.
    return int(float(screen.height()) - screen.safeArea().yMax());
}

int SafeAreaManager::BottomOffset(const Engine::Screen& screen) {
    return int(screen.safeArea().yMin());
}

float SafeAreaManager::CurrentAspect(const Engine::Screen& screen) {
    // Height over width, so a portrait screen gives more than 1: 1080 by 2400 is about 2.22.
    return float(screen.height()) / float(screen.width());
}

// Remembers the layout as it was before fitting. Fit works out heights and offsets from these
// values, so repeated fits don't add the inset again and again.
void SafeAreaManager::Awake() {
    const Engine::RectTransform& rect = rectTransform();
    _startRect = rect.rect();
    _startAnchoredPosition = rect.anchoredPosition;
    _startSizeDelta = rect.sizeDelta;
    _startOffsetMin = rect.offsetMin();
    _startOffsetMax = rect.offsetMax();
}

void SafeAreaManager::Update() {
    // Fitting is repeated for a limited number of updates, then stops. Counting from 0, that makes
    // 51 fits, or 2 with Once.
    if (_counter > 50 || (Once && _counter >= 2)) return;
    ++_counter;
    Fit();
}

void SafeAreaManager::Fit() {
    const Engine::Screen& screen = scene().screen();
    const float unitsPerPixel = 1 / PixelsPerUnit(node());
    const float top = float(TopOffset(screen)) * unitsPerPixel;
    const float bottom = float(BottomOffset(screen)) * unitsPerPixel;
    const float height = _startRect.height;
    Engine::RectTransform& rect = rectTransform();
    using Edge = Engine::RectTransform::Edge;
    if (TrackMode == UI::TrackMode::Both) {
        // Pulls the top edge down and, below, the bottom edge up by their insets, and sets both
        // side offsets to 0. A top inset of 90 pixels at 2 pixels per unit is 45 units.
        rect.SetOffsetMax({0, _startOffsetMax.y - top});
        rect.SetOffsetMin({0, _startOffsetMin.y + bottom});
    } else if (TrackMode == UI::TrackMode::Top) {
        if (ClipMode == UI::ClipMode::Move) {
            // The start position is negative below the parent's top edge, so subtracting it adds
            // the original gap: at -100 with an inset of 45, the new inset is 145.
            rect.SetInsetAndSizeFromParentEdge(Edge::Top, top - _startAnchoredPosition.y, height);
            // Setting the inset also writes the size, so the original size is put back afterwards.
            rect.sizeDelta = _startSizeDelta;
        } else {
            // The rect grows instead of moving: a height of 200 with an inset of 45 becomes 245.
            // The start height is used, so the next fit gives 245 again.
            rect.sizeDelta = {rect.sizeDelta.x, height + top};
        }
    } else if (ClipMode == UI::ClipMode::Move) {
        // The start position less the height is the gap below a rect placed by its top edge: at
        // 200 with a height of 150 and an inset of 30, the new inset is 80.
        rect.SetInsetAndSizeFromParentEdge(Edge::Bottom, bottom + _startAnchoredPosition.y - height, height);
    } else {
        rect.sizeDelta = {rect.sizeDelta.x, height + bottom};
    }
}

bool AndroidSafeArea::m_insetsListenerInstalled() {
    std::lock_guard lock(Insets().mutex);
    return Insets().installed;
}

void AndroidSafeArea::InstallListener() {
    // Android has had display cut-outs in its API since level 28. Below that nothing is installed,
    // and safeArea keeps to the screen's own area.
    if (platformApiLevel < 28) return;
    std::lock_guard lock(Insets().mutex);
    Insets().installed = true;
}

void AndroidSafeArea::ReportInsets(int left, int top, int right, int bottom, int displayWidth, int displayHeight) {
    CutoutInsets& insets = Insets();
    std::lock_guard lock(insets.mutex);
    insets.reported = true;
    insets.left = left;
    insets.top = top;
    insets.right = right;
    insets.bottom = bottom;
    insets.displayWidth = displayWidth;
    insets.displayHeight = displayHeight;
}

Engine::Rect AndroidSafeArea::safeArea(const Engine::Screen& screen) {
    CutoutInsets& insets = Insets();
    std::lock_guard lock(insets.mutex);
    // Needs both an installed listener and a report with a real display size, since the sizes are
    // divisors below.
    if (!insets.installed || !insets.reported || insets.displayWidth <= 0 || insets.displayHeight <= 0) {
        return screen.safeArea();
    }
    const float w = float(screen.width()), h = float(screen.height());
    // Insets are in display pixels and are scaled to the render size. For a 1080 by 2400 display
    // drawn at 540 by 1200, a top inset of 90 becomes 45, and the area is 540 by 1155 from (0, 0).
    const float sx = w / float(insets.displayWidth), sy = h / float(insets.displayHeight);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return {std::nearbyint(sx * float(insets.left)), std::nearbyint(sy * float(insets.bottom)),
            std::nearbyint(w - sx * float(insets.left + insets.right)),
            std::nearbyint(h - sy * float(insets.bottom + insets.top))};
}

// The old inset numbers stay in the record but go unused until the next report. Level 0 also keeps
// InstallListener from doing anything until a level is set again.
void AndroidSafeArea::ResetForTests() {
    CutoutInsets& insets = Insets();
    std::lock_guard lock(insets.mutex);
    insets.installed = false;
    insets.reported = false;
    platformApiLevel = 0;
}

void RatioController::Apply() {
    Engine::Node* parent = ParentTr.get();
    if (parent == nullptr) return;
    const Engine::Vector2 size = parent->transform().size();
    if (size.y <= 0 || aspectRatio <= 0) return;
    debugRatio = size.x / size.y;
    // Covers the parent completely and keeps the ratio, so one side may stick out. In a parent of
    // 1000 by 500, a ratio of 1.5 gives 1000 by about 667, and a ratio of 3 gives 1500 by 500.
    rectTransform().sizeDelta =
        aspectRatio < debugRatio ? Engine::Vector2{size.x, size.x / aspectRatio} : Engine::Vector2{size.y * aspectRatio, size.y};
}

void AspectRatioScaler::Apply() {
    const auto* girlGraphic = node().GetComponent<Engine::SkeletonGraphic>();
    const Engine::Node* parent = node().parent();
    if (girlGraphic == nullptr || parent == nullptr || girlGraphic->skeletonData() == nullptr) return;
    const float w = girlGraphic->skeletonData()->width, h = girlGraphic->skeletonData()->height;
    if (w <= 0) return;  // a skeleton without a size cannot be fitted
    const Engine::Vector2 frame = parent->transform().size();
    Engine::RectTransform& rect = rectTransform();
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, frame.x);
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, frame.y);
    // The width decides the scale. A skeleton of 300 by 400 in a frame of 600 by 900 is scaled by
    // 2 and stands 800 high, which leaves a spare of 100.
    const float s = frame.x / w;
    rect.localScale = s;
    const float spare = frame.y - s * h;
    // Only the vertical offsets change. A skeleton taller than the frame once scaled makes spare
    // negative, which pushes both edges outwards.
    rect.SetOffsetMin({rect.offsetMin().x, spare});
    rect.SetOffsetMax({rect.offsetMax().x, -spare});
}

}  // namespace UI
