// Frame cost of the scene graph: updates, tweens, layout and draw-list building for 2,000 nodes with 200
// running tweens, and for a screen-like scene of eight layouts with changing texts. One iteration is one
// frame, so the Time column is µs per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/Button.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/Text.h"
#include "platform/scene/Tweens.h"

#include "../HeapCounter.h"

using namespace Engine;

namespace {

// A home screen: a scroll view with 100 cards of 20 nodes each (backgrounds, icons, texts, a button, a
// progress bar), laid out by a vertical group; every card pulses one node and spins another.
struct HomeScreen {
    // The scene is built on the scheduler, so the scheduler has to be declared before it and
    // outlive it.
    ScopedClock clock;
    Scheduler scheduler;
    Scene scene{scheduler};
    DrawList list;
    int nodes = 0;
    int tweens = 0;

    // Builds three container nodes and 100 cards of 20 nodes, 2,003 nodes in all, with two endless
    // tweens per card.
    HomeScreen() {
        const TextureId atlas =
            scene.textures().CreateRaw("atlas", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 200));
        // Both sprites are cut from the one atlas. The panel has 8-pixel borders, which the sliced
        // card backgrounds use. The images keep the sprites' addresses, so the sprites must stay
        // in place as long as the scene draws.
        const Sprite& panel = scene.textures().CreateSprite("panel", atlas, Rect{0, 0, 32, 32}, {0.5f, 0.5f},
                                                            100, {8, 8, 8, 8});
        const Sprite& icon = scene.textures().CreateSprite("icon", atlas, Rect{32, 0, 32, 32});

        Node& canvas = Make("Canvas", nullptr);
        canvas.AddComponent<Canvas>();
        Node& view = Make("Scroll View", &canvas);
        // Anchors at opposite corners with a zero sizeDelta make the view fill its parent.
        view.transform().anchorMin = {0, 0};
        view.transform().anchorMax = {1, 1};
        view.transform().sizeDelta = {0, 0};
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        Node& content = Make("Content", &view);
        // The content hangs from the top edge of the view with its pivot at the top, so it grows
        // downwards as cards are added.
        content.transform().anchorMin = {0, 1};
        content.transform().anchorMax = {1, 1};
        content.transform().pivot = {0.5f, 1};
        auto& group = content.AddComponent<VerticalLayoutGroup>();
        group.spacing = 10;
        // Without the forced expansion the cards keep their preferred height of 180. With the gaps
        // of 10 they come to 100 * 180 + 99 * 10 = 18,990, the height the size fitter works from,
        // so most cards lie outside the view's mask.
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
                // Spreads the 12 decorations from x = -180 to 150 in steps of 30, cycling through
                // the heights -30, 0 and 30.
                deco.transform().anchoredPosition = {float(i * 30 - 180), float((i % 3) * 30 - 30)};
                deco.transform().sizeDelta = {24, 24};
                deco.AddComponent<Image>().sprite = &icon;
            }
            for (int i = 0; i < 3; ++i) {
                Node& label = Make("Label", &card);
                label.transform().sizeDelta = {300, 30};
                label.transform().anchoredPosition = {0, float(60 - i * 30)};
                auto& text = label.AddComponent<Text>();
                // The first label carries markup and a number of its own, so the rich text path is
                // measured along with plain text.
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

            // Loops of -1 never end, so both tweens of a card are still running in the last
            // measured frame, however many iterations the benchmark takes.
            Tweens::Scale(button.transform(), 0.95f, 0.5f).SetLoops(-1, LoopType::Yoyo);
            // A loop lasts only 0.003 s, so at 60 frames a second the tween passes through about
            // five and a half loops per frame. Incremental loops go on from where the last one
            // ended, which keeps the node turning instead of jumping back.
            Tweens::RotateBy(spinner.transform(), -1, 0.003f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental);
            tweens += 2;
        }
        // Runs the first frames here, so that the work new nodes cause at their start stays out of
        // the measurement.
        scheduler.RunFrames(2);
    }

    // Nodes have to be created through this method, since the reported node count comes from its
    // counter and not from the scene.
    Node& Make(const char* name, Node* parent) {
        ++nodes;
        return scene.CreateNode(name, parent);
    }

    // The scheduler goes first, so the draw list shows the positions this frame produced. The same
    // list is passed in each time.
    void Frame() {
        scheduler.RunFrames(1);
        scene.BuildDrawList(list);
    }
};

void BM_SceneFrame(benchmark::State& state) {
    HomeScreen screen;
    // Opened after the screen is built, so the allocations of the construction are not counted.
    // The first draw list is built inside the loop, so its allocations are part of the average.
    const HeapCounter::Scope heap;
    uint64_t frames = 0;
    for (auto _ : state) {
        screen.Frame();
        benchmark::DoNotOptimize(screen.list.vertices.data());
        ++frames;
    }
    // The lower bound of 1 keeps the division valid if no frame ran.
    state.counters["allocs"] = double(heap.Allocations()) / double(std::max<uint64_t>(frames, 1));
    state.counters["nodes"] = screen.nodes;
    state.counters["tweens"] = screen.tweens;
    state.counters["commands"] = double(screen.list.commands.size());
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

// The draw list alone (what the renderer asks for each frame).
void BM_DrawList(benchmark::State& state) {
    // The scheduler doesn't run inside the loop, so tweens and layout stand still and the same
    // scene is drawn each time.
    HomeScreen screen;
    for (auto _ : state) {
        screen.scene.BuildDrawList(screen.list);
        benchmark::DoNotOptimize(screen.list.vertices.data());
    }
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);


// A screen as the game will show it: 2,000 nodes under eight layout groups (a header row, a tab bar, a row of
// three pages, two scroll lists, a grid, a badge row and a toast column on an overriding canvas). The first
// page shows; the other two lie outside the pager's mask. 100 texts change every frame, half of them shown.
struct GameScreen {
    ScopedClock clock;
    Scheduler scheduler;
    Scene scene{scheduler};
    DrawList list;
    int nodes = 0;
    // These point at components that belong to the scene's nodes, so the nodes must not be
    // destroyed while ChangeTexts is in use.
    std::vector<Text*> shownTexts;
    std::vector<Text*> hiddenTexts;
    uint64_t amount = 1000;

    GameScreen() {
        // The size is set before the nodes are made; the strips and pages below are measured for
        // 1080 by 1920.
        scene.screen().SetSize(1080, 1920);
        const TextureId atlas =
            scene.textures().CreateRaw("atlas", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 200));
        // Set before any node is made, because Card, Cell and the loops below hand these pointers
        // to their images.
        panel = &scene.textures().CreateSprite("panel", atlas, Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 100,
                                               {8, 8, 8, 8});
        icon = &scene.textures().CreateSprite("icon", atlas, Rect{32, 0, 32, 32});

        Node& canvas = Make("Canvas", nullptr);
        canvas.AddComponent<Canvas>();

        // Header: the balances in a row that sizes its labels.
        Node& header = Box(canvas, "Header", {0, 1}, {1, 1}, {0, -100}, {0, 200});
        header.AddComponent<Image>().sprite = panel;
        auto& headerRow = header.AddComponent<HorizontalLayoutGroup>();
        headerRow.spacing = 20;
        // The labels take the width their text asks for, so a changed balance can move its
        // neighbours in the row.
        headerRow.childForceExpandWidth = false;
        for (int i = 0; i < 4; ++i) {
            Make("Icon", &header).AddComponent<Image>().sprite = icon;
            shownTexts.push_back(&Label(header, "Balance", "1.5K"));
        }

        // Tab bar.
        Node& tabs = Box(canvas, "Tabs", {0, 0}, {1, 0}, {0, 80}, {0, 160});
        tabs.AddComponent<HorizontalLayoutGroup>();
        for (int i = 0; i < 5; ++i) {
            Node& tab = Make("Tab", &tabs);
            tab.AddComponent<Image>().sprite = panel;
            tab.AddComponent<Button>();
            Make("Icon", &tab).AddComponent<Image>().sprite = icon;
            Label(tab, "Label", "Tab");
        }

        // The pager: three pages side by side in a masked viewport; only the first is inside it.
        Node& pager = Box(canvas, "Pager", {0, 0}, {1, 1}, {0, -20}, {0, -360});
        pager.AddComponent<RectMask2D>();
        // The row is anchored to the left edge of the pager and is three pages wide, 3 * 1080 =
        // 3240. Its centre at 1620 puts the left edge at 0, so the first page fills the pager and
        // the next ones start at 1080 and 2160.
        Node& row = Box(pager, "Pages", {0, 0}, {0, 1}, {1620, 0}, {3240, 0});
        auto& pageRow = row.AddComponent<HorizontalLayoutGroup>();
        // Lets the pages keep the width set in their sizeDelta.
        pageRow.childControlWidth = false;
        for (int page = 0; page < 3; ++page) {
            Node& view = Make("Page", &row);
            view.transform().sizeDelta = {1080, 1560};
            view.AddComponent<Image>();
            view.AddComponent<RectMask2D>();
            Node& content = Box(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0});
            content.transform().pivot = {0.5f, 1};
            content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
            auto& scroll = view.AddComponent<ScrollRect>();
            scroll.content = &content.transform();
            scroll.horizontal = false;
            if (page == 2) {
                auto& grid = content.AddComponent<GridLayoutGroup>();
                // A page of 1080 has room for four cells in a row (4 * 240 + 3 * 20 = 1020), so 40
                // cells make ten rows, taller than the page.
                grid.cellSize = {240, 240};
                grid.spacing = {20, 20};
                for (int i = 0; i < 40; ++i) Cell(content);
            } else {
                auto& cards = content.AddComponent<VerticalLayoutGroup>();
                cards.spacing = 10;
                cards.childForceExpandHeight = false;
                if (page == 0) {
                    Node& badges = Make("Badges", &content);
                    badges.AddComponent<LayoutElement>().preferredHeightValue = 60;
                    badges.AddComponent<HorizontalLayoutGroup>().spacing = 8;
                    for (int i = 0; i < 6; ++i) Make("Badge", &badges).AddComponent<Image>().sprite = icon;
                }
                // Only the first ten cards of the shown page change, with four labels each. The
                // other twenty there stay fixed, and all 30 cards of the second page offer their
                // three amounts, 90 texts.
                for (int c = 0; c < 30; ++c) Card(content, page == 0 ? (c < 10 ? &shownTexts : nullptr) : &hiddenTexts);
            }
        }

        // Toasts on a canvas of their own, over the rest.
        Node& overlay = Box(canvas, "Toasts", {1, 1}, {1, 1}, {-220, -400}, {400, 300});
        auto& overlayCanvas = overlay.AddComponent<Canvas>();
        // Gives the toasts a sorting order of their own instead of their place in the tree.
        overlayCanvas.overrideSorting = true;
        overlayCanvas.sortingOrder = 10;
        auto& column = overlay.AddComponent<VerticalLayoutGroup>();
        column.childForceExpandHeight = false;
        for (int i = 0; i < 6; ++i) {
            Node& toast = Make("Toast", &overlay);
            toast.AddComponent<LayoutElement>().preferredHeightValue = 40;
            toast.AddComponent<Image>().sprite = panel;
            shownTexts.push_back(&Label(toast, "Message", "+1.5K"));
        }
        while (nodes < 2000) Make("Spare", &row.child(1).child(0).child(0)).AddComponent<Image>().sprite = icon;
        // The loop above has filled the scene up to 2,000 nodes: 1,794 come from the layout and
        // 206 spares go into the first card of the second page, out of sight. Here the 90 hidden
        // texts are cut to 50. The shown ones are exactly 50 already: 4 balances, 40 card labels
        // and 6 toasts. The minimum makes sure that resize never grows a list with null pointers.
        hiddenTexts.resize(std::min<std::size_t>(hiddenTexts.size(), 50));
        shownTexts.resize(std::min<std::size_t>(shownTexts.size(), 50));
        scheduler.RunFrames(2);
    }

    Node& Make(const char* name, Node* parent) {
        ++nodes;
        return scene.CreateNode(name, parent);
    }

    // Where the two anchors are equal on an axis, size is the length itself; where they differ, it
    // is added to the span between them. The header's {0, 200} thus means the full width of the
    // canvas and a height of 200.
    Node& Box(Node& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
              Vector2 size) {
        Node& node = Make(name, &parent);
        node.transform().anchorMin = anchorMin;
        node.transform().anchorMax = anchorMax;
        node.transform().anchoredPosition = position;
        node.transform().sizeDelta = size;
        return node;
    }

    // Returns the component, so that the caller can keep its address for ChangeTexts. The node's
    // rectangle is left as it was created, for the parent's layout to size where there is one.
    Text& Label(Node& parent, const char* name, const char* value) {
        auto& text = Make(name, &parent).AddComponent<Text>();
        text.text = value;
        text.fontSize = 28;
        return text;
    }

    // A trend card: background, decorations, four labels (three amounts), a button and a progress bar.
    void Card(Node& content, std::vector<Text*>* changing) {
        // Adds 19 nodes. A null list leaves the card's texts fixed; otherwise pointers to its
        // changing labels are appended.
        Node& card = Make("Card", &content);
        card.AddComponent<LayoutElement>().preferredHeightValue = 140;
        auto& background = card.AddComponent<Image>();
        background.sprite = panel;
        background.type = Image::Type::Sliced;
        for (int i = 0; i < 10; ++i) {
            Node& deco = Make("Deco", &card);
            // Ten decorations from x = -300 to 60, cycling through three heights.
            deco.transform().anchoredPosition = {float(i * 40 - 300), float((i % 3) * 30 - 30)};
            deco.transform().sizeDelta = {32, 32};
            deco.AddComponent<Image>().sprite = icon;
        }
        for (int i = 0; i < 4; ++i) {
            Node& label = Make("Label", &card);
            label.transform().sizeDelta = {300, 30};
            label.transform().anchoredPosition = {100, float(50 - i * 30)};
            auto& text = label.AddComponent<Text>();
            text.text = i == 0 ? "<b>Trend</b>" : "$1.5K per 5s.";
            text.fontSize = 22;
            // On the shown page every label of a card changes; elsewhere its three amounts.
            if (changing != nullptr && (i > 0 || changing == &shownTexts)) changing->push_back(&text);
        }
        Node& button = Make("Collect", &card);
        button.transform().sizeDelta = {160, 60};
        button.transform().anchoredPosition = {400, -40};
        button.AddComponent<Image>().sprite = panel;
        button.AddComponent<Button>();
        Node& bar = Make("Progress", &card);
        bar.transform().sizeDelta = {300, 12};
        auto& fill = bar.AddComponent<Image>();
        fill.type = Image::Type::Filled;
        fill.fillMethod = Image::FillMethod::Horizontal;
        fill.fillAmount = 0.5f;
        Make("Girl", &card).AddComponent<Image>().sprite = icon;
        Make("Badge", &card).AddComponent<Image>().sprite = icon;
    }

    void Cell(Node& grid) {
        // Adds 15 nodes, so the 40 cells of the grid make 600.
        Node& cell = Make("Cell", &grid);
        cell.AddComponent<Image>().sprite = panel;
        for (int i = 0; i < 12; ++i) Make("Part", &cell).AddComponent<Image>().sprite = icon;
        Label(cell, "Name", "Girl");
        Make("Lock", &cell).AddComponent<Image>().sprite = icon;
    }

    // The amounts the tick changed: short texts, assigned in place.
    void ChangeTexts() {
        // Raising the amount gives each text a new value in each frame: the first call writes 1001
        // to 1050 over the 50 shown texts and the same numbers over the hidden ones.
        ++amount;
        // A 64-bit number has at most 20 digits, so to_chars can't run out of room. No terminator
        // is needed, because assign takes the range up to end.
        char buffer[24];
        for (std::size_t i = 0; i < shownTexts.size(); ++i) {
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, amount + i).ptr;
            shownTexts[i]->text.assign(buffer, end);
            // The loop runs over the shown texts, so hidden ones beyond their count would not
            // change; both lists hold 50.
            if (i < hiddenTexts.size()) hiddenTexts[i]->text.assign(buffer, end);
        }
    }

    void Frame() {
        // Runs the updates and layout before the draw list is built, so texts changed just before
        // the call are drawn in the same frame.
        scheduler.RunFrames(1);
        scene.BuildDrawList(list);
    }

    // Declared last but set to null before the constructor body runs, which then assigns them.
    const Sprite* panel = nullptr;
    const Sprite* icon = nullptr;
};

// A frame of the screen in which 100 texts change (50 of them shown).
void BM_ScreenFrame(benchmark::State& state) {
    GameScreen screen;
    for (auto _ : state) {
        // Comes before the frame, so that the frame pays for the new texts.
        screen.ChangeTexts();
        screen.Frame();
        benchmark::DoNotOptimize(screen.list.vertices.data());
    }
    state.counters["nodes"] = screen.nodes;
    state.counters["changing_texts"] = double(screen.shownTexts.size() + screen.hiddenTexts.size());
    state.counters["commands"] = double(screen.list.commands.size());
}
BENCHMARK(BM_ScreenFrame)->Unit(benchmark::kMicrosecond);

// A frame of the same screen in which nothing changes; allocs is the heap allocations per frame.
void BM_ScreenSteadyFrame(benchmark::State& state) {
    GameScreen screen;
    // One full frame before counting builds the first draw list, so the growth of its buffers is
    // not taken for a cost of steady frames.
    screen.Frame();
    const HeapCounter::Scope heap;
    uint64_t frames = 0;
    for (auto _ : state) {
        screen.Frame();
        benchmark::DoNotOptimize(screen.list.vertices.data());
        ++frames;
    }
    state.counters["allocs"] = double(heap.Allocations()) / double(std::max<uint64_t>(frames, 1));
}
BENCHMARK(BM_ScreenSteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
