/** @file TrendViewLayouts.cpp The six layouts of a trend block, the dollar graphic, and the factories the
 * bundles' trend and girl templates name. */
#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "game/views/TrendView.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Skeleton.h"
#include "platform/scene/Templates.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/bundles/ViewFactories.h"
#include "ui/girl/GirlView.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/widgets/SceneButton.h"
#include "ui/widgets/SmallWidgets.h"

namespace UI {

namespace {

// Every offset in BuildLayout is worked out against this 1000 by 400 area. A 380 wide picture at
// 600 ends at 980, leaving 20 at the edge, so a change of size here means going over those numbers
// too.
constexpr Engine::Vector2 kBlockSize{1000, 400};

/// What sets one layout apart from the others.
struct LayoutLook {
    // Mirrors the block. When true the picture starts at 600 and the texts at 30; when false they
    // start at 20 and 430.
    bool girlOnRight;
    Engine::Color accent;
    bool progressBar;      // the milestone bar
    // Has an effect only together with progressBar, because the potential bar is a child of the
    // milestone bar's block.
    bool potential;        // the bar of what the next purchase adds
    bool badge;            // the milestone badge
    // Adds no node to the tree; it only decides whether the view gets a MoneyPrefab path.
    bool money;            // the dollar graphic
    bool incomePeriod;     // the "per ...s." label
    bool trendIcon;
    bool secondAutomated;  // AutomatedView2
};

// The rows are filled by position, so a flag added or moved in LayoutLook silently shifts the
// meaning of the ones after it. Row Two, for example, reads: girl on the right, no milestone bar,
// no potential, a badge, no dollars, the period label, no trend icon, a second automated mark.
LayoutLook LookOf(TrendViewType type) {
    switch (type) {
        case TrendViewType::One:
            return {false, Engine::Color::FromRgba32(0xE2559BFF), true, true, true, false, true, true, false};
        case TrendViewType::Two:
            return {true, Engine::Color::FromRgba32(0x7A6CD9FF), false, false, true, false, true, false, true};
        case TrendViewType::Three:
            return {false, Engine::Color::FromRgba32(0x3FB77AFF), true, false, false, false, false, true, false};
        case TrendViewType::Four:
            return {true, Engine::Color::FromRgba32(0xF29B38FF), true, false, true, true, true, true, true};
        case TrendViewType::Five:
            return {false, Engine::Color::FromRgba32(0x3A9AD9FF), false, false, false, false, true, false, false};
        case TrendViewType::Six:
            return {true, Engine::Color::FromRgba32(0xC2408AFF), true, true, true, true, false, true, true};
    }
    // Reached only by a value outside the six enumerators, such as a bad cast; it gets the look of
    // layout One.
    return LookOf(TrendViewType::One);
}

// Turns a plain image into a horizontal progress bar. It starts empty and shows nothing until
// fillAmount is raised.
Engine::Image& Filled(Box box, Engine::Color color) {
    Engine::Image& image = box.Image(color);
    image.type = Engine::Image::Type::Filled;
    image.fillMethod = Engine::Image::FillMethod::Horizontal;
    image.fillOrigin = 0;
    image.fillAmount = 0;
    return image;
}

// Builds the whole tree under `root` and attaches the TrendView at the end. The child names here
// must match the path constants in TrendView.h, because the view finds its parts by those paths;
// renaming a node means changing both. Parts belonging to different trend states are laid over
// each other, and the view's redraw has to choose between them.
void BuildLayout(Engine::Node& root, TrendViewType type) {
    const LayoutLook look = LookOf(type);
    Box block(root);
    block.rect().sizeDelta = kBlockSize;
    auto& element = block.Add<Engine::LayoutElement>();
    element.preferredWidthValue = kBlockSize.x;
    element.preferredHeightValue = kBlockSize.y;
    block.Panel(Theme::kPanel);

    // The picture, the girl's anchors and the cover of a trend not started.
    const float pictureLeft = look.girlOnRight ? 600 : 20;
    Box picture = block.AddChild("TrendBackground");
    picture.At(Anchor::Left, {380, 370}, {pictureLeft, 0});
    picture.Image(Engine::Color::FromRgba32(0xEADCF2FF)).preserveAspect = false;
    // The two girl positions are empty nodes that only mark a place and size. The big one equals
    // the picture's rectangle.
    block.AddChild("GirlPositionBig").At(Anchor::Left, {380, 370}, {pictureLeft, 0});
    // The small place is 280 wide inside a picture of 380, so the shift of 50 centres it across.
    block.AddChild("GirlPositionSmall").At(Anchor::Left, {280, 290}, {pictureLeft + 50, -40});
    // Same rectangle as the picture and added after it, with an alpha of 0.55, so the picture is
    // dimmed and still visible.
    block.AddChild("Cover").At(Anchor::Left, {380, 370}, {pictureLeft, 0}).Image(Engine::Color(0.16f, 0.1f, 0.24f, 0.55f));

    // The text column is 540 wide. On the right it begins 30 after the picture (20 + 380 + 30 =
    // 430); on the left it ends at 570, 30 before the picture at 600.
    const float infoLeft = look.girlOnRight ? 30 : 430;
    // Status strip.
    Box status = block.AddChild("Status");
    status.At(Anchor::TopLeft, {540, 60}, {infoLeft, 10});
    status.AddChild("LiveIcon").At(Anchor::Left, {28, 28}, {0, 0}).Image(Engine::Color::FromRgba32(0x3FB77AFF));
    status.AddChild("LiveTitle").At(Anchor::Left, {120, 50}, {36, 0}).Label("trend_status_offline", Theme::kCaption);
    status.AddChild("TrendStatusImage").At(Anchor::Left, {40, 40}, {160, 0}).Image(look.accent);
    status.AddChild("TrendAndGirlTitle").At(Anchor::Left, {300, 50}, {210, 0}).Text("", Theme::kCaption);

    // The income of a started trend.
    Box info = block.AddChild("MainInfoBlock");
    // Starts at 70, exactly where the status strip ends (10 + 60).
    info.At(Anchor::TopLeft, {540, 170}, {infoLeft, 70});
    info.AddChild("TitleText").Top(60, 0, 0).Label("", Theme::kBody);
    Box bar = info.AddChild("IncomeBar");
    bar.At(Anchor::TopLeft, {300, 40}, {0, 62});
    bar.Image(Engine::Color::FromRgba32(0xD9CCE3FF));
    Filled(bar.AddChild("IncomeProgress").Fill(4), look.accent);
    bar.AddChild("FastIncomeIndicator").At(Anchor::Right, {40, 40}, {-50, 0}).Active(false).Image(look.accent);
    info.AddChild("IncomeText").At(Anchor::TopLeft, {200, 50}, {0, 110}).Text("0", Theme::kBody);
    // The label and the icon below are left out entirely, not hidden, when the look lacks them.
    // Code that uses them must allow for a missing node.
    if (look.incomePeriod) info.AddChild("IncomeTimeTitle").At(Anchor::TopLeft, {180, 50}, {200, 110}).Text("", Theme::kCaption);
    if (look.trendIcon) info.AddChild("TrendIcon").At(Anchor::TopLeft, {80, 80}, {310, 60}).Image();

    // Collect.
    Box collect = block.AddChild("CollectMoneyButton");
    // In the mirrored layouts the right inset grows to 410, which puts the button's right edge at
    // 590, just short of the picture at 600. The automation controls use the same inset.
    collect.At(Anchor::TopRight, {220, 100}, {look.girlOnRight ? 410.0f : 20.0f, 80});
    collect.Button("trend_collect");
    // An empty marker above the button, for the place the money animation starts from.
    collect.AddChild("MoneyStart").At(Anchor::Top, {10, 10}, {0, -40});

    // Followers.
    Box followers = block.AddChild("FollowersInfoBlock");
    followers.At(Anchor::BottomLeft, {320, 150}, {infoLeft, 16});
    followers.AddChild("FollowersCountText").At(Anchor::TopLeft, {200, 50}, {0, 0}).Text("0", Theme::kBody);
    followers.AddChild("BuyFollowerButton").At(Anchor::BottomLeft, {150, 90}, {0, 0}).Button("");
    Box price = followers.AddChild("PriceArea");
    price.At(Anchor::BottomLeft, {160, 90}, {160, 0});
    price.AddChild("FollowerCostText").Fill().Text("0", Theme::kBody);
    // Occupies the same rectangle as BuyFollowerButton and starts hidden. Showing one without
    // hiding the other would stack two buttons.
    followers.AddChild("BuyFollowersForAds").At(Anchor::BottomLeft, {150, 90}, {0, 0}).Active(false)
        .Button("trend_followers_for_ad", ButtonStyle::Secondary);
    if (look.progressBar) {
        Box progress = block.AddChild("FollowersProgressBlock");
        progress.At(Anchor::BottomLeft, {200, 24}, {infoLeft + 110, 135});
        progress.Image(Engine::Color::FromRgba32(0xD9CCE3FF));
        if (look.potential) {
            // Added before the current progress so that bar is drawn over it, leaving only the
            // extra part of the potential in sight.
            Filled(progress.AddChild("FollowersCountProgressPotential").Fill(2), Engine::Color(1, 1, 1, 0.6f));
        }
        Filled(progress.AddChild("FollowersCountProgress").Fill(2), look.accent);
        progress.AddChild("FollowersIndicator").At(Anchor::Right, {24, 24}, {-30, 0}).Active(false).Image(look.accent);
    }
    if (look.badge) {
        Box badge = block.AddChild("MultiplierBadge");
        // The width is 0 at first, so the badge's background has no area until something widens
        // it.
        badge.At(Anchor::TopLeft, {0, 70}, {look.girlOnRight ? 600.0f : 20.0f, 20});
        badge.Image(look.accent);
        badge.AddChild("Title").Fill().Text("", Theme::kButtonText);
    }

    // A trend not started.
    Box start = block.AddChild("StartTrendBlock");
    // Lies over the same area as MainInfoBlock, since the two belong to different states of the
    // trend. Inside it, the girl's and the trend's pictures, the two titles, and the start and
    // girl buttons also share places. None of them is hidden here.
    start.At(Anchor::TopLeft, {540, 300}, {infoLeft, 80});
    Box girlBackground = start.AddChild("GirlBackground");
    girlBackground.At(Anchor::TopLeft, {120, 120}, {0, 0});
    girlBackground.Image(Engine::Color::FromRgba32(0xF3E6F8FF));
    girlBackground.AddChild("GirlImage").Fill(6).Image().preserveAspect = true;
    start.AddChild("TrendImage").At(Anchor::TopLeft, {120, 120}, {0, 0}).Image().preserveAspect = true;
    start.AddChild("TrendTitle").At(Anchor::TopLeft, {370, 60}, {140, 30}).Label("", Theme::kBody);
    start.AddChild("NotActivatedDescriptionTitle").At(Anchor::TopLeft, {370, 60}, {140, 30}).Label("", Theme::kBody);
    start.AddChild("StartTrendButton").At(Anchor::BottomLeft, {260, 100}, {0, 10}).Button("trend_start");
    Box startPrice = start.AddChild("PriceContainer");
    startPrice.At(Anchor::BottomLeft, {230, 100}, {270, 10});
    startPrice.AddChild("StartTrendCostTitle").Fill().Text("0", Theme::kBody);
    start.AddChild("BuyGirlButton").At(Anchor::BottomLeft, {300, 100}, {0, 10}).Button("trend_buy_girl", ButtonStyle::Secondary);

    // Automation and the advert speed-up.
    Box automate = block.AddChild("AutomateButton");
    automate.At(Anchor::BottomRight, {220, 90}, {look.girlOnRight ? 410.0f : 20.0f, 16});
    automate.Button("trend_automate", ButtonStyle::Secondary);
    automate.AddChild("Icon").At(Anchor::Left, {40, 40}, {10, 0}).Image();
    // Covers part of the automate button's place, so it starts hidden.
    block.AddChild("AutomatedView").At(Anchor::BottomRight, {220, 60}, {look.girlOnRight ? 410.0f : 20.0f, 30})
        .Active(false)
        .Label("trend_automated", Theme::kCaption);
    if (look.secondAutomated) {
        // Its left is the picture's left plus 20 (620 or 40), which puts it over the lower edge of
        // the picture.
        block.AddChild("AutomatedView2").At(Anchor::TopLeft, {120, 30}, {look.girlOnRight ? 620.0f : 40.0f, 350})
            .Active(false)
            .Image(look.accent);
    }
    // Sits 16 below the collect button (80 + 100 + 16 = 196). Being 20 narrower, it is inset 10
    // more to stay centred under it.
    block.AddChild("SpeedupButton").At(Anchor::TopRight, {200, 80}, {look.girlOnRight ? 420.0f : 30.0f, 196}).Active(false)
        .Button("trend_speedup", ButtonStyle::Secondary);
    block.AddChild("DebugView").At(Anchor::Bottom, {200, 40}, {0, 0}).Active(false).Text("debug", Theme::kCaption);

    // The tutorial finds these buttons by their kind (and, once bound, by the trend).
    const std::pair<std::string_view, Data::ButtonType> tags[] = {
        {TrendView::kStartTrendButton, Data::ButtonType::startTrend},
        {TrendView::kCollectMoneyButton, Data::ButtonType::collectMoney},
        {TrendView::kBuyFollowerButton, Data::ButtonType::buyFollowers},
        {TrendView::kAutomateButton, Data::ButtonType::automateTrend}};
    // Must run after the buttons above exist, because they are looked up by path. A path that is
    // not found is skipped without an error.
    for (const auto& [path, kind] : tags) {
        if (Engine::Node* button = root.Find(path)) {
            auto& tag = button->AddComponent<HighlightableButton>();
            tag.ButtonType = kind;
            tag.dependencies = {button};
        }
    }

    // The component goes on the root, from which all its paths are resolved. The values set below
    // belong to the template, and the view's copy constructor carries them into each clone.
    auto& view = root.AddComponent<TrendView>();
    view.viewType = type;
    // Only looks Four and Six have the money flag; for the others the path stays empty and no
    // dollar graphic is used.
    view.MoneyPrefab = look.money ? std::string(TrendView::kDollarTemplate) : std::string();
    view.LiveColor = Engine::Color::FromRgba32(0x3FB77AFF);
    view.OfflineColor = Engine::Color::FromRgba32(0x9A8DA8FF);
    view.AutomatedTextColor = look.accent;
    view.NotAutomatedTextColor = Theme::kText;
    view.automateAvailableColor = Theme::kTextLight;
    view.automateUnavailableColor = Engine::Color(1, 1, 1, 0.45f);
}

/// The dollar's skeleton: its arrival, idle and departure animations.
std::shared_ptr<const Engine::SkeletonData> DollarSkeleton() {
    static const auto data = [] {
        auto skeleton = std::make_shared<Engine::SkeletonData>();
        skeleton->name = "dollar";
        skeleton->width = 80;
        skeleton->height = 80;
        skeleton->animations = {{"action_4_in", 0.8f}, {"idle_1", 1.0f}, {"idle_2", 1.2f}, {"action_4_out_2", 0.7f}};
        return std::shared_ptr<const Engine::SkeletonData>(skeleton);
    }();
    return data;
}

void BuildDollar(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {80, 80};
    auto& graphic = box.Add<Engine::SkeletonGraphic>();
    graphic.SetSkeletonData(DollarSkeleton());
    graphic.color = Engine::Color::FromRgba32(0x3FB77AFF);
    // Dollars fly over the block, so they must not take the clicks meant for the buttons under
    // them.
    graphic.raycastTarget = false;
    // The sprite is asked for only when a bundles manager exists. Without one the dollar keeps its
    // size, colour and animations but has no sprite.
    if (Services::BundlesManager::SharedInstance != nullptr) {
        graphic.sprite = Services::ResourcesManager::Load<Engine::Sprite>("UI/Icons/dollars");
    }
}

// Reads an optional string parameter. A missing key or a value of another type, such as a number,
// gives an empty string and does not throw.
std::string Text(const nlohmann::json& params, const char* key) {
    const auto found = params.find(key);
    return found != params.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// A girl's template from her bundle: her skeleton and figure, and the animation lists of GirlView.
void BuildGirl(Engine::Node& root, const nlohmann::json& params) {
    Box box(root);
    box.Fill();
    auto& graphic = box.Add<Engine::SkeletonGraphic>();
    const std::string bundle = Text(params, "bundle");
    // An absent bundle name is passed on as no value, not as an empty name. The view points into
    // the local `bundle`, which therefore has to outlive both loads below.
    const std::optional<std::string_view> from =
        bundle.empty() ? std::nullopt : std::optional<std::string_view>(bundle);
    // The skeleton is set only when the load returned one, while the picture below is assigned
    // whatever the load gives.
    if (auto skeleton = Services::ResourcesManager::Load<Engine::SkeletonData>(Text(params, "skeleton"), from)) {
        graphic.SetSkeletonData(skeleton);
    }
    graphic.sprite = Services::ResourcesManager::Load<Engine::Sprite>(Text(params, "picture"), from);
    graphic.raycastTarget = false;
    auto& girl = root.AddComponent<GirlView>();
    // Animation names missing from the parameters end up as empty strings.
    girl.interfaceIdle = Text(params, "interfaceIdle");
    girl.idle = Text(params, "idle");
    girl.idleSmall = Text(params, "idleSmall");
    girl.getMoney = Text(params, "getMoney");
    girl.getMoneySmall = Text(params, "getMoneySmall");
    girl.automated = Text(params, "automated");
    girl.automatedSmall = Text(params, "automatedSmall");
}

}  // namespace

// The number is the enumerator's value, so Three gives "Trends/Layout3". Register uses the same
// function, which keeps names and lookups in step.
std::string TrendView::LayoutPath(TrendViewType type) {
    return "Trends/Layout" + std::to_string(static_cast<int>(type));
}

// An explicit 1 to 6 wins. Anything else, including the 0 that stands for a missing parameter,
// falls through to a hash of the path. The path "a" hashes to 3826002220; the remainder by 6 is 4,
// plus 1 gives layout Five.
TrendViewType TrendView::LayoutFor(std::string_view templatePath, int viewTypeParameter) {
    if (viewTypeParameter >= 1 && viewTypeParameter <= 6) return static_cast<TrendViewType>(viewTypeParameter);
    // FNV-1a: the same path gets the same layout on every build and platform.
    uint32_t hash = 2166136261u;
    // The bytes are read as unsigned because plain char is signed on some platforms, which would
    // change the hash for non-ASCII paths. The 32-bit multiplication is meant to wrap.
    for (unsigned char c : templatePath) hash = (hash ^ c) * 16777619u;
    return static_cast<TrendViewType>(hash % 6 + 1);
}

void TrendView::Register(Engine::TemplateRegistry& templates, Services::ViewFactories* factories) {
    for (int type = 1; type <= 6; ++type) {
        const auto layout = static_cast<TrendViewType>(type);
        // The layout is captured by value, because the builder runs later, when the loop variable
        // is gone.
        templates.Register(LayoutPath(layout), [layout](Engine::Node& root) { BuildLayout(root, layout); });
    }
    templates.Register(std::string(kDollarTemplate), BuildDollar);
    // With no factories the plain templates above are still registered; only the bundle ones are
    // left out.
    if (factories == nullptr) return;
    factories->Register("TrendView", [](Engine::Node& root, const nlohmann::json& params) {
        const auto found = params.find("viewType");
        // A "viewType" that is missing or not an integer becomes 0, which LayoutFor answers from
        // the path.
        const int parameter = found != params.end() && found->is_number_integer() ? found->get<int>() : 0;
        // The node's name serves as the template path, so it must already be set when the factory
        // runs, and renaming a template may change its layout.
        BuildLayout(root, LayoutFor(root.name, parameter));
    });
    factories->Register("GirlView", BuildGirl);
}

}  // namespace UI
