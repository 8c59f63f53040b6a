// Cost of the reward screens: 30 pooled girl cards redrawn at every fixed step, and 20 flying rewards in the
// air. Time is µs per frame (target: under 500 for the two together).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/scene/Scene.h"
#include "ui/ViewTemplates.h"
#include "ui/cards/CardsPull.h"
#include "ui/kit/Box.h"
#include "ui/kit/Design.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/resources/AppResources.h"
#include "ui/rewards/RewardsPresenter.h"

namespace {

// The file is read byte for byte through stream iterators, the empty braces being the end
// iterator. If it cannot be opened the text is simply empty, and no error is raised.
Services::MemoryAppResources Texts() {
    Services::MemoryAppResources resources;
    std::ifstream in(std::string(TRENDSETTERS_SOURCE_DIR) + "/content/English.json");
    resources.SetText("Locales/English", std::string(std::istreambuf_iterator<char>(in), {}));
    return resources;
}

// Initialisation follows the order of declaration: the scene needs the scheduler, the texts need
// the resources, and the popups node needs the canvas. The canvas and popups are references,
// obtained from the scene.
struct CardsScreen {
    Engine::LogCapture log;
    Engine::ScopedClock clock;
    Engine::Scheduler scheduler;
    Engine::Scene scene{scheduler};
    Services::MemoryAppResources resources = Texts();
    Services::LocalizationManager texts{resources, nullptr};
    Engine::Node& canvas = UI::CreateScreenCanvas(scene, "Canvas");
    UI::PopupManager& popups = scene.CreateNode("Popups", &canvas).AddComponent<UI::PopupManager>();

    // Templates have to be registered before a benchmark creates cards or a presenter from them.
    CardsScreen() {
        UI::RegisterViewTemplates(scene.templates(), popups.PrefabsManager);
        UI::RegisterFlyingRewards(scene.templates());
    }
};

void BM_ThirtyPooledGirlCardsRedrawnEveryFixedStep(benchmark::State& state) {
    CardsScreen screen;
    auto& pool = UI::Box(screen.canvas).AddChild("Cards").Fill().Add<UI::CardsPull>();
    pool.Populate();
    Data::BaseGirl girl;
    girl.name = "girl";
    for (uint64_t need : {1u, 10u, 20u}) {
        Data::Levelup level;
        level.neededCount = need;
        girl.levelups.push_back(level);
    }
    Data::BaseGirlState girlState;
    girlState.Level = 1;
    girlState.DuplicatesCount = 3;
    for (int i = 0; i < UI::CardsPull::kPreparedCards; ++i) {
        // The card receives a function returning the address of the local girlState, so a change
        // made in the loop can be seen without another Setup.
        pool.GetObject(pool.GirlCard).Setup(girl, [&girlState] { return &girlState; }, {}, {});
    }
    screen.scheduler.RunFrames(2);
    for (auto _ : state) {
        // The count runs 3, 4, up to 11, then 0, so it differs on every frame and no redraw meets
        // an unchanged value. It passes the needs of 1 and 10 but stays below 20.
        girlState.DuplicatesCount = (girlState.DuplicatesCount + 1) % 12;
        screen.scheduler.RunFrames(1);
    }
    state.counters["cards"] = UI::CardsPull::kPreparedCards;
}
BENCHMARK(BM_ThirtyPooledGirlCardsRedrawnEveryFixedStep)->Unit(benchmark::kMicrosecond);

void BM_TwentyFlightsInTheAir(benchmark::State& state) {
    CardsScreen screen;
    auto& presenter = screen.scene.templates().Instantiate<UI::RewardsPresenter>(UI::RewardPaths::kPresenter,
                                                                                 &screen.canvas);
    Engine::Node& source = UI::Box(screen.canvas).AddChild("Source").Center({100, 100}).node();
    Engine::Node& target = UI::Box(screen.canvas).AddChild("Target").At(UI::Anchor::TopLeft, {100, 100}).node();
    // Both kinds of reward fly to the same target node.
    presenter.MoneyPosition = &target;
    presenter.GirlsPosition = &target;
    presenter.animationDuration = 1e6f;  // stay in the air for the whole run
    presenter.Populate();
    // Ten money rewards and ten girl rewards make the 20 flights, all launched before timing
    // starts.
    for (int i = 0; i < 10; ++i) presenter.ShowReward(source.transform(), Data::CurrencyType::dollars);
    for (int i = 0; i < 10; ++i) presenter.ShowGirlReward(source.transform(), 0, 2);
    screen.scheduler.RunFrames(2);
    for (auto _ : state) screen.scheduler.RunFrames(1);
    // Read after the loop, so flights that ended during the run would show in the report.
    state.counters["flights"] = double(presenter.usedCount());
}
BENCHMARK(BM_TwentyFlightsInTheAir)->Unit(benchmark::kMicrosecond);

}  // namespace
