// Cost of the presentation framework: presenting and dismissing 100 popups, and a pooled list of 200 cards
// scrolled every frame. The list's Time column is µs per frame (target: under 1000).
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScrollRect.h"
#include "ui/ViewTemplates.h"
#include "ui/kit/Box.h"
#include "ui/kit/Design.h"
#include "ui/kit/Label.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/pool/IObjectsPull.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/SimpleYesNoPopup.h"
#include "ui/resources/AppResources.h"
#include "ui/widgets/SceneButton.h"

namespace {

// The game's English texts, so labels find their keys.
Services::MemoryAppResources EnglishTexts() {
    Services::MemoryAppResources resources;
    // A file that cannot be opened reads as an empty string here, so a missing English.json gives
    // an empty locale text, not an error at this point.
    std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/content/English.json");
    resources.SetText("Locales/English", std::string(std::istreambuf_iterator<char>(in), {}));
    return resources;
}

// Members are built in the order written, and several take earlier ones by reference: the scene
// needs the scheduler, the texts need the resources, the popups need the canvas. Destruction runs
// backwards, so the log capture goes last and still catches lines written while the rest is torn
// down.
struct Screen {
    Engine::LogCapture log;  // the stack logs every popup; keep those lines off the terminal
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Scene scene{scheduler};
    Services::MemoryAppResources resources = EnglishTexts();
    Services::LocalizationManager texts{resources, nullptr};
    Engine::Node& canvas = UI::CreateScreenCanvas(scene, "Canvas");
    UI::PopupManager& popups = scene.CreateNode("Popups", &canvas).AddComponent<UI::PopupManager>();
    Engine::DrawList list;

    Screen() {
        UI::Box(popups.node()).Fill();
        UI::RegisterViewTemplates(scene.templates(), popups.PrefabsManager);
    }
};

void BM_PresentAndDismiss100Popups(benchmark::State& state) {
    Screen screen;
    const UI::SimpleYesNoPopupInitialisingData data([] {}, [] {});
    for (auto _ : state) {
        // All 100 are presented before one is dismissed, so the stack grows to its full depth
        // instead of holding a single popup at a time.
        for (int i = 0; i < 100; ++i) screen.popups.PresentPopup(UI::PopupType::CloseEvent, data);
        for (int i = 0; i < 100; ++i) screen.popups.DismissTop();
        // Still inside the timed loop: the cost includes the exit motions, and the next iteration
        // does not start on top of popups that are still leaving.
        screen.scheduler.RunFor(screen.popups.duration + 0.05);  // the exit motions, then the popups go
        // Without this the captured lines would pile up over the iterations.
        screen.log.Clear();
    }
    // One item is one popup presented and dismissed, so 10 iterations count as 1000 items.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PresentAndDismiss100Popups)->Unit(benchmark::kMillisecond);

// A card of the list: panel, title, count and a button, like a collection card.
class CardView final : public UI::View {};

void BM_PooledListOf200CardsScrolledEveryFrame(benchmark::State& state) {
    Screen screen;
    screen.scene.templates().Register("Bench/Card", [](Engine::Node& root) {
        UI::Box card(root);
        card.rect().sizeDelta = {0, 180};
        card.Panel();
        card.AddChild("Title").Left(600, 40).Text("Card", UI::Theme::kBody);
        card.AddChild("Count").Right(160, 240).Text("x3", UI::Theme::kCaption);
        card.AddChild("Open").At(UI::Anchor::Right, {200, 110}, {30, 0}).Button("yes");
        root.AddComponent<CardView>();
    });
    UI::Box holder = UI::Box(screen.canvas).AddChild("List").Fill({40, 200, 40, 200});
    auto& pool = holder.Add<UI::IObjectsPull>();
    UI::ScrollList& list = UI::Box(holder.AddChild("Scroll").Fill().node()).ScrollList(UI::ScrollList::Axis::Vertical, 12);
    const UI::ComponentTemplate<CardView> card{"Bench/Card"};
    pool.PrepareForReuse();
    // The cards are taken from the pool once, before timing; the measured loop only scrolls them.
    for (int i = 0; i < 200; ++i) pool.GetObject(card, &list.content());
    // These frames run untimed, so work left over from building the list is not charged to the
    // first measured frame.
    screen.scheduler.RunFrames(2);

    Engine::ScrollRect& scroll = list.scroll();
    int frame = 0;
    for (auto _ : state) {
        // The sine keeps the position within 0 to 1: frame 0 gives 0.5, frame 31 about 1, and a
        // full swing takes about 126 frames. The list therefore moves on every frame measured.
        scroll.SetVerticalNormalizedPosition(0.5f + 0.5f * std::sin(float(frame++) * 0.05f));
        screen.scheduler.RunFrames(1);
        screen.scene.BuildDrawList(screen.list);
        benchmark::DoNotOptimize(screen.list.commands.size());
    }
    state.counters["cards"] = 200;
    // The command count of the last frame drawn, not an average.
    state.counters["commands"] = double(screen.list.commands.size());
}
BENCHMARK(BM_PooledListOf200CardsScrolledEveryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
