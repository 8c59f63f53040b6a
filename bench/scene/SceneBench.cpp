// Frame cost of the scene graph: updates, tweens, layout and draw-list building for 2,000 nodes with 200
// running tweens. One iteration is one frame, so the Time column is µs per frame (target: under 1000).
#include <benchmark/benchmark.h>

#include "platform/core/Clock.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/Button.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/Text.h"
#include "platform/scene/Tweens.h"

using namespace Engine;

namespace {

// A home screen: a scroll view with 100 cards of 20 nodes each (backgrounds, icons, texts, a button, a
// progress bar), laid out by a vertical group; every card pulses one node and spins another.
struct HomeScreen {
    ScopedClock clock;
    Scheduler scheduler;
    Scene scene{scheduler};
    DrawList list;
    int nodes = 0;
    int tweens = 0;

    HomeScreen() {
        const TextureId atlas =
            scene.textures().CreateRaw("atlas", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 200));
        const Sprite& panel = scene.textures().CreateSprite("panel", atlas, Rect{0, 0, 32, 32}, {0.5f, 0.5f},
                                                            100, {8, 8, 8, 8});
        const Sprite& icon = scene.textures().CreateSprite("icon", atlas, Rect{32, 0, 32, 32});

        Node& canvas = Make("Canvas", nullptr);
        canvas.AddComponent<Canvas>();
        Node& view = Make("Scroll View", &canvas);
        view.transform().anchorMin = {0, 0};
        view.transform().anchorMax = {1, 1};
        view.transform().sizeDelta = {0, 0};
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        Node& content = Make("Content", &view);
        content.transform().anchorMin = {0, 1};
        content.transform().anchorMax = {1, 1};
        content.transform().pivot = {0.5f, 1};
        auto& group = content.AddComponent<VerticalLayoutGroup>();
        group.spacing = 10;
        group.childForceExpandHeight = false;
        content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        auto& scroll = view.AddComponent<ScrollRect>();
        scroll.content = &content.transform();
        scroll.horizontal = false;

        for (int c = 0; c < 100; ++c) {
            Node& card = Make("Card", &content);
            card.AddComponent<LayoutElement>().preferredHeightValue = 180;
            auto& background = card.AddComponent<Image>();
            background.sprite = &panel;
            background.type = Image::Type::Sliced;
            for (int i = 0; i < 12; ++i) {
                Node& deco = Make("Deco", &card);
                deco.transform().anchoredPosition = {float(i * 30 - 180), float((i % 3) * 30 - 30)};
                deco.transform().sizeDelta = {24, 24};
                deco.AddComponent<Image>().sprite = &icon;
            }
            for (int i = 0; i < 3; ++i) {
                Node& label = Make("Label", &card);
                label.transform().sizeDelta = {300, 30};
                label.transform().anchoredPosition = {0, float(60 - i * 30)};
                auto& text = label.AddComponent<Text>();
                text.text = i == 0 ? "<b>Trend " + std::to_string(c) + "</b>" : "$1.5K per 5s.";
                text.fontSize = 22;
            }
            Node& button = Make("Collect", &card);
            button.transform().sizeDelta = {120, 50};
            button.transform().anchoredPosition = {150, -50};
            button.AddComponent<Image>().sprite = &panel;
            button.AddComponent<Button>();
            Node& bar = Make("Progress", &card);
            bar.transform().sizeDelta = {200, 12};
            auto& fill = bar.AddComponent<Image>();
            fill.type = Image::Type::Filled;
            fill.fillMethod = Image::FillMethod::Horizontal;
            fill.fillAmount = 0.5f;
            Node& girl = Make("Girl", &card);
            girl.AddComponent<Image>().sprite = &icon;
            // Node 20 of the card: the spinning indicator.
            Node& spinner = Make("Spinner", &card);
            spinner.AddComponent<Image>().sprite = &icon;

            Tweens::Scale(button.transform(), 0.95f, 0.5f).SetLoops(-1, LoopType::Yoyo);
            Tweens::RotateBy(spinner.transform(), -1, 0.003f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental);
            tweens += 2;
        }
        scheduler.RunFrames(2);
    }

    Node& Make(const char* name, Node* parent) {
        ++nodes;
        return scene.CreateNode(name, parent);
    }

    void Frame() {
        scheduler.RunFrames(1);
        scene.BuildDrawList(list);
    }
};

void BM_SceneFrame(benchmark::State& state) {
    HomeScreen screen;
    for (auto _ : state) {
        screen.Frame();
        benchmark::DoNotOptimize(screen.list.vertices.data());
    }
    state.counters["nodes"] = screen.nodes;
    state.counters["tweens"] = screen.tweens;
    state.counters["commands"] = double(screen.list.commands.size());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

// The draw list alone (what the renderer asks for each frame).
void BM_DrawList(benchmark::State& state) {
    HomeScreen screen;
    for (auto _ : state) {
        screen.scene.BuildDrawList(screen.list);
        benchmark::DoNotOptimize(screen.list.vertices.data());
    }
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
