/** @file RatingViews.cpp The rating popup, league blocks, rows and league reward cards. */
#include "progression/RatingViews.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "model/NumbersFormatter.h"
#include "model/service/StateManager.h"
#include "model/store/DataManager.h"
#include "progression/QuestViews.h"
#include "progression/RewardMiniCards.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/kit/ScrollList.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupFrame.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

namespace {

// Without a localization service the key itself is shown, so the views can be built and filled on
// their own.
std::string Tr(std::string_view key) {
    return Services::LocalizationManager::HasInstance() ? Services::LocalizationManager::instance().Get(key)
                                                        : std::string(key);
}

// Shifts the colour up by one byte and sets full opacity: 0xE8B923 becomes 0xE8B923FF.
constexpr Engine::Color Rgb(uint32_t rgb) { return Engine::Color::FromRgba32((rgb << 8) | 0xFF); }

// Gives nullptr for an event without an icon; the callers hide the image in that case.
const Engine::Sprite* CurrencySprite(const Data::Event& event) {
    if (event.CurrencyIcon.empty()) return nullptr;
    return Services::ResourcesManager::Load<Engine::Sprite>(event.CurrencyIcon);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned pointer
// can be kept. The values are positional and must follow the field order of LeagueColorSettings. A
// league that is not in the table gives nullptr.
const LeagueColorSettings* LeagueColors(::League league) {
    static const std::array<LeagueColorSettings, 4> kColors = {{
        {::League::Gold, Rgb(0xE8B923), Rgb(0x4A3500), Rgb(0xF6D365), Rgb(0xFFF6D8), Rgb(0xB8860B)},
        {::League::Silver, Rgb(0xA7B1BC), Rgb(0x24303C), Rgb(0xD5DCE3), Rgb(0xF1F4F7), Rgb(0x6C7A89)},
        {::League::Bronze, Rgb(0xC47A3F), Rgb(0x3A1E08), Rgb(0xE3A46D), Rgb(0xFBEBDD), Rgb(0x8B4E1E)},
        {::League::Other, Rgb(0x7A6CD9), Rgb(0xFFFFFF), Rgb(0xB3A9F0), Rgb(0xEFECFF), Rgb(0x4C3FA8)},
    }};
    for (const auto& colours : kColors) {
        if (colours.League == league) return &colours;
    }
    return nullptr;
}

// --- rows ---

void PlaceView::SetData(int place, const std::string& name, const Data::BigInt& /*cash*/, const Data::BigInt& speed) {
    Get<Label>(kPlace).SetText(fmt::format("{0}", place));
    Get<Label>(kName).SetText(name);
    // The rating ranks by income per second, so that is what the row shows.
    Get<Label>(kCash).SetText(Data::NumbersFormatter::Format(speed) + "/" + Tr("seconds_short"));
}

void PlaceView::SetData(int place, const std::string& name, const Data::BigInt& /*cash*/, float speed) {
    Get<Label>(kPlace).SetText(fmt::format("{0}", place));
    Get<Label>(kName).SetText(name);
    Get<Label>(kCash).SetText(fmt::format("{:.1f}", speed) + "/" + Tr("seconds_short"));
}

namespace {
// The common body of both row templates. Place ends at 20 + 110 = 130, before the name starts at
// 150. On the right the cash text takes 30 + 260 = 290 and the league row's currency icon 300 + 56
// = 356, which is why the name stops 360 short of the edge.
void BuildRow(Engine::Node& root, float width) {
    Box row(root);
    row.rect().sizeDelta = {width, 96};
    row.Panel(Theme::kPanel);
    row.AddChild("Place").At(Anchor::Left, {110, 80}, {20, 0}).Text("", Theme::kTitle);
    // A row may show the player's nickname as typed: markup in it stays plain text.
    row.AddChild("Name")
        .Fill({150, 0, 360, 0})
        .Text("", {44, false, Theme::kText, Engine::TextAnchor::MiddleLeft})
        .textComponent()
        .supportRichText = false;
    row.AddChild("Cash").At(Anchor::Right, {260, 80}, {30, 0}).Text("", {44, true, Theme::kText, Engine::TextAnchor::MiddleRight});
}
}  // namespace

void PlaceView::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplate, [](Engine::Node& root) {
        BuildRow(root, 900);
        // The view is added last, when the children it looks up already exist.
        root.AddComponent<PlaceView>();
    });
}

// Rows are reused between refreshes, so both the icon and the player's mark are set each time, off
// as well as on. Otherwise the mark would stay on a row that now shows a rival.
void LeaguePlaceView::Mark(const Engine::Sprite* currencySprite, bool isPlayer) {
    auto& currency = Get<Engine::Image>(kCurrencyImage);
    currency.sprite = currencySprite;
    currency.node().SetActive(currencySprite != nullptr);
    GetNode(kYourPlaceMark).SetActive(isPlayer);
}

void LeaguePlaceView::SetData(int place, const std::string& name, const Data::BigInt& cash,
                              const Data::BigInt& speed, const Engine::Sprite* currencySprite, bool isPlayer) {
    PlaceView::SetData(place, name, cash, speed);
    Mark(currencySprite, isPlayer);
}

void LeaguePlaceView::SetData(int place, const std::string& name, const Data::BigInt& cash, float speed,
                              const Engine::Sprite* currencySprite, bool isPlayer) {
    PlaceView::SetData(place, name, cash, speed);
    Mark(currencySprite, isPlayer);
}

void LeaguePlaceView::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplate, [](Engine::Node& root) {
        // The row is 860 wide because the league block is 900 and LeagueView insets its rows by 20
        // on each side.
        BuildRow(root, 860);
        Box row(root);
        Box mark = row.AddChild("YourPlaceMark").At(Anchor::Left, {12, 96});
        mark.Image(Theme::kPrimary);
        // Hidden until Mark finds the player in this row.
        mark.node().SetActive(false);
        row.AddChild("Currency").At(Anchor::Right, {56, 56}, {300, 0}).Image();
        root.AddComponent<LeaguePlaceView>();
    });
}

// --- league block ---

std::vector<LeaguePlaceView*> LeagueView::placeViews() const {
    // The list holds references that turn null when a row is destroyed; such entries are left out,
    // so positions here may differ from those in _placeViews.
    std::vector<LeaguePlaceView*> rows;
    for (const auto& row : _placeViews) {
        if (auto* view = row.get()) rows.push_back(view);
    }
    return rows;
}

void LeagueView::SetData(const Data::DataManager& dataManager, const Data::Event& event,
                         const Data::RatingLeague& league, const std::vector<Managers::PlaceData>& placeDatas) {
    // Both are kept because SetRewards, ApplyColors and GetTitle read them from the members, not
    // from parameters; they must be set before those calls.
    _dataManager = &dataManager;
    _ratingLeague = league;
    const Engine::Sprite* currency = CurrencySprite(event);
    for (size_t i = 0; i < placeDatas.size(); ++i) {
        // Rows are made only when the block has too few: a block that had 3 rows and now gets 5
        // places reuses the 3 and adds 2.
        if (_placeViews.size() < i + 1) {
            _placeViews.emplace_back(
                &node().scene().templates().Instantiate<LeaguePlaceView>(LeaguePlaceView::kTemplate, &GetNode(kPlacesParent)));
        }
        LeaguePlaceView* row = _placeViews[i].get();
        // A destroyed row keeps its slot, so the rows after it still match their places.
        if (row == nullptr) continue;
        // Rows are positioned by hand: the first at 0, the third at 2 × kRowStep.
        Box(row->node()).Top(kRowHeight, kRowStep * static_cast<float>(i), 20);
        const Managers::PlaceData& data = placeDatas[i];
        // Matches the ranking, which compares exact speeds below 1000. The player's data carries
        // no exact speed, so the integer is converted and 12 shows as 12.0. The type of the speed
        // argument picks the SetData overload.
        if (data.Speed < 1000) {
            const float speed = data.PreciseSpeed ? *data.PreciseSpeed : data.Speed.convert_to<float>();
            row->SetData(data.Place, data.Name, data.Cash, speed, currency, data.IsPlayer);
        } else {
            row->SetData(data.Place, data.Name, data.Cash, data.Speed, currency, data.IsPlayer);
        }
    }
    // Must come before the layout below, because it sets the height of the rewards strip that is
    // read there.
    SetRewards();
    ApplyColors();
    Get<Label>(kLeagueTitle).SetText(GetTitle());
    // The block grows with its header and its rows (rows left from a longer fill keep their place).
    const float header = GetNode(kRewardsTransform).transform().sizeDelta.y;
    const size_t rows = std::max(placeDatas.size(), _placeViews.size());
    // The block stacks from the top: the title, the strip with or without rewards, then the rows
    // 10 below it. The background starts under the strip.
    Box(GetNode(kHeaderBackground)).Top(header, kTitleHeight);
    Box(GetNode(kPlacesParent)).Fill({0, 0, 0, kTitleHeight + header + 10});
    Box(GetNode(kBackground)).Fill({0, 0, 0, kTitleHeight + header});
    // For 3 rows the height is title + strip + 10 + 3 × kRowStep + 14, the last 14 being the
    // margin at the bottom.
    node().transform().sizeDelta.y = kTitleHeight + header + 10 + kRowStep * static_cast<float>(rows) + 14;
}

void LeagueView::SetRewards() {
    // The cards of the previous fill are given up before new ones are taken, so a refresh replaces
    // them instead of adding a second set. Cards already destroyed are skipped.
    for (const auto& card : _rewardCards) {
        if (Engine::Node* shown = card.get()) RemovedFromUsed(*shown);
    }
    _rewardCards.clear();
    Engine::RectTransform& rewards = GetNode(kRewardsTransform).transform();
    if (!_ratingLeague.Rewards.empty() && _dataManager != nullptr) {
        for (const Data::RatingReward& reward : _ratingLeague.Rewards) {
            MiniCardReward card{reward.Type, reward.ObjectId, reward.Amount, 0, 0};
            // No card may come back for a reward; only real ones are remembered for the next
            // clean-up.
            if (Engine::Node* made = TakeRewardMiniCard(*this, GetNode(kRewardsParent), card, *_dataManager, true, false))
                _rewardCards.emplace_back(made);
        }
        // Each branch switches both objects and sets the matching height, since a reused block may
        // have shown the other state before.
        GetNode(kNoRewardsObject).SetActive(false);
        GetNode(kRewardsObject).SetActive(true);
        rewards.sizeDelta.y = REWARDS_HEIGHT;
    } else {
        GetNode(kNoRewardsObject).SetActive(true);
        GetNode(kRewardsObject).SetActive(false);
        rewards.sizeDelta.y = NO_REWARDS_HEIGHT;
    }
}

void LeagueView::ApplyColors() {
    const LeagueColorSettings* colours = LeagueColors(_ratingLeague.League);
    // An unknown league keeps the colours the block already has.
    if (colours == nullptr) return;
    Get<Engine::Image>(kLeftArrow).color = colours->ArrowsColor;
    Get<Engine::Image>(kRightArrow).color = colours->ArrowsColor;
    Get<Engine::Image>(kHeaderBackground).color = colours->TopBackgroundColor;
    Get<Engine::Image>(kTopBackground).color = colours->TopBackgroundColor;
    Get<Engine::Image>(kBackground).color = colours->BacgroundColor;
    Get<Label>(kLeagueTitle).textComponent().color = colours->HeaderTextColor;
    Get<Engine::Image>(kTitleBackground).color = colours->HeaderBackgroundColor;
}

std::string LeagueView::GetTitle() const {
    // A league of a single place gets one number and any other a range: 1 to 1 gives the one_place
    // text with 1, 4 to 10 the range_places text with both ends. Without localization these are
    // plain "1" and "4-10".
    if (_ratingLeague.MinPlace == _ratingLeague.MaxPlace)
        return Services::LocalizationManager::HasInstance()
                   ? Services::LocalizationManager::instance().Get("one_place", {std::to_string(_ratingLeague.MinPlace)})
                   : std::to_string(_ratingLeague.MinPlace);
    return Services::LocalizationManager::HasInstance()
               ? Services::LocalizationManager::instance().Get(
                     "range_places", {std::to_string(_ratingLeague.MinPlace), std::to_string(_ratingLeague.MaxPlace)})
               : fmt::format("{}-{}", _ratingLeague.MinPlace, _ratingLeague.MaxPlace);
}

void LeagueView::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplate, [](Engine::Node& root) {
        Box block(root);
        // The template is sized as a block without rewards or rows; SetData gives it its real
        // height.
        block.rect().sizeDelta = {900, kTitleHeight + NO_REWARDS_HEIGHT};
        Box background = block.AddChild("Background").Fill({0, 0, 0, kTitleHeight + NO_REWARDS_HEIGHT});
        background.Panel(Theme::kPanel);
        Box title = block.AddChild("TitleBackground").Top(kTitleHeight);
        title.Panel(Theme::kPanelHeader);
        title.AddChild("Title").Fill().Text("", Theme::kTitle);
        Box header = block.AddChild("Header").Top(NO_REWARDS_HEIGHT, kTitleHeight);
        header.Image(Theme::kAccent);
        header.AddChild("Top").Top(12).Image(Theme::kAccent);
        header.AddChild("Left").At(Anchor::Left, {40, 80}, {10, 0}).Image(Theme::kSecondary);
        header.AddChild("Right").At(Anchor::Right, {40, 80}, {10, 0}).Image(Theme::kSecondary);
        Box rewards = header.AddChild("Rewards").Fill({70, 10, 70, 10});
        auto& row = rewards.Add<Engine::HorizontalLayoutGroup>();
        row.spacing = 16;
        row.childAlignment = Engine::TextAnchor::MiddleCenter;
        // The layout only spaces and centres the cards; with control and expansion off they keep
        // their own size.
        row.childControlWidth = row.childControlHeight = false;
        row.childForceExpandWidth = row.childForceExpandHeight = false;
        header.AddChild("NoRewards").Fill({70, 10, 70, 10}).Label("no_gifts_title", Theme::kCaption);
        block.AddChild("Places").Fill({0, 0, 0, kTitleHeight + NO_REWARDS_HEIGHT + 10});
        root.AddComponent<LeagueView>();
    });
}

// --- popup ---

std::vector<LeagueView*> RatingPopup::leagueViews() const {
    // Destroyed blocks are left out, as in LeagueView::placeViews.
    std::vector<LeagueView*> blocks;
    for (const auto& block : _leagueViews) {
        if (auto* view = block.get()) blocks.push_back(view);
    }
    return blocks;
}

// Looked up anew on each call instead of being stored, so an event that ends while the popup is
// open is noticed at the next refresh. A non-null result also proves that both services are set
// and a state is bound, which Refresh relies on.
const Data::Event* RatingPopup::event() const {
    if (_stateManager == nullptr || _dataManager == nullptr || !_stateManager->IsBound()) return nullptr;
    return _dataManager->CurrentEvent(_stateManager->State());
}

void RatingPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<RatingPopupInitialisingData>(data);
    // With data of another type the popup stays unfilled, and both service pointers keep their
    // values.
    if (record == nullptr) return;
    _stateManager = record->StateManager;
    _dataManager = record->DataManager;
    Get<SceneButton>(kRefreshButton).SetOnClick([this] { Refresh(); });
    const Data::Event* ev = event();
    if (ev == nullptr) return;
    // A colour that cannot be parsed leaves the bar in its template colour.
    if (auto color = ParseHtmlColor(ev->AccentColor)) Get<Engine::Image>(kTopBar).color = *color;
    if (auto color = ParseHtmlColor(ev->LightColor)) Get<Engine::Image>(kUnderTopBar).color = *color;
    const Engine::Sprite* currency = CurrencySprite(*ev);
    Get<Engine::Image>(kCurrencyIcon).sprite = currency;
    GetNode(kCurrencyIcon).SetActive(currency != nullptr);
    Refresh();
}

// Ranks everyone again and hands the rows out to the league blocks. Calling it repeatedly is
// normal: blocks and rows are reused, and the bots are brought up to the present by GetPlacesData.
void RatingPopup::Refresh() {
    const Data::Event* ev = event();
    if (ev == nullptr || !_stateManager->State().eventState) return;
    // The adapter lives for this one call only. What must last is in the game state, and the rows
    // and the player's row are returned by value, so they outlive it.
    auto [rows, player] = Managers::RatingAdapter(*ev, *_stateManager->State().eventState, *_stateManager).GetPlacesData();
    // The player's own row is filled apart from the list, so it is set even when the list is not
    // found. Its speed is passed as a big integer, which selects the overload without decimals.
    Get<PlaceView>(kYourPlace).PlaceView::SetData(player.Place, player.Name, player.Cash, player.Speed);
    auto* list = Find<ScrollList>(kScrollTransform);
    if (list == nullptr) return;
    // Leagues take consecutive slices of the rows, so they are expected in place order and without
    // gaps. With leagues 1 to 1, 2 to 3 and 4 to 10 and five rows, the slices are row 1, rows 2
    // and 3, and rows 4 and 5.
    size_t start = 0;
    size_t block = 0;
    for (const Data::RatingLeague& league : ev->RatingLeagues) {
        // Both ends belong to the league, hence the 1: places 4 to 10 are 7 rows. A maximum below
        // the minimum counts as an empty league.
        const size_t size = static_cast<size_t>(std::max(league.MaxPlace - league.MinPlace + 1, 0));
        // Leagues that begin after the last row get no block.
        if (start < rows.size()) {
            // The last league shown may be only partly filled.
            const size_t count = std::min(size, rows.size() - start);
            // A block is created only when none exists yet at this position; it lands in the
            // content of the scroll list.
            if (_leagueViews.size() < block + 1) {
                _leagueViews.emplace_back(
                    &node().scene().templates().Instantiate<LeagueView>(LeagueView::kTemplate, &list->content()));
            }
            // A destroyed block is passed over but still counted, so later leagues keep their own
            // blocks.
            if (LeagueView* view = _leagueViews[block].get()) {
                std::vector<Managers::PlaceData> part(rows.begin() + static_cast<std::ptrdiff_t>(start),
                                                      rows.begin() + static_cast<std::ptrdiff_t>(start + count));
                view->SetData(*_dataManager, *ev, league, part);
            }
            ++block;
        }
        // Advances by the league's full size, not by the rows shown, which is what ends the
        // drawing once the rows are used up.
        start += size;
    }
}

void RatingPopup::Register(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    catalogue.Register(templates, PopupType::Rating, kTemplate, [](Engine::Node& root) {
        // A tab window: it sits between the main screen's top bar and tab bar (160 high each), which keep their
        // input, so the player leaves it by a tab.
        Box panel = PopupFrame(root, {1000, 1600});
        Box(*root.FindChild(BasePopupView::kDimm)).Fill({0, 160, 0, 160});
        Box top = panel.AddChild("TopBar").Top(150);
        top.Image(Theme::kPanelHeader);
        // The close button reaches 20 + 110 = 130 from the right and the currency icon 150 + 90 =
        // 240, so the title stops at 260.
        top.AddChild("Title").Fill({40, 0, 260, 0}).Label("rating_title", Theme::kTitle).textComponent().color =
            Theme::kTextLight;
        top.AddChild("Currency").At(Anchor::Right, {90, 90}, {150, 0}).Image();
        panel.AddChild("Close").At(Anchor::TopRight, {110, 110}, {20, 20}).Button("close_sign", ButtonStyle::Secondary);
        Box under = panel.AddChild("UnderTopBar").Top(130, 150);
        under.Image(Theme::kAccent);
        // This runs when the popup is built and needs the PlaceView template to be registered by
        // then.
        Engine::Node& yourPlace = root.scene().templates().Instantiate(PlaceView::kTemplate, &under.node());
        yourPlace.name = "YourPlace";
        yourPlace.SetParent(&panel.node(), false);
        // Centres the 96 high row in the bar below the top bar: 150 + (130 - 96) / 2 = 167.
        Box(yourPlace).Top(96, 167, 50);
        // The list starts at 300, just under the two bars, which end at 150 + 130 = 280.
        panel.AddChild("Leagues").Fill({0, 200, 0, 300}).ScrollList(ScrollList::Axis::Vertical, 20, {0, 0, 20, 20});
        panel.AddChild("Refresh").At(Anchor::Bottom, {420, Theme::kButtonHeight}, {0, 40}).Button("rating_refresh");
        root.AddComponent<RatingPopup>();
    });
}

// --- league reward card ---

void RatingRewardWrapperView::SetData(const Data::RatingReward& reward, const Data::DataManager& dataManager) {
    MiniCardReward card{reward.Type, reward.ObjectId, reward.Amount, 0, 0};
    // The earlier card is released before another is requested, so the wrapper uses one card at a
    // time.
    if (Engine::Node* old = _cached.get()) RemovedFromUsed(*old);
    Engine::Node* made = TakeRewardMiniCard(*this, GetNode(kRewardsPosition), card, dataManager, true, false);
    if (made != nullptr) _cached = made;
    if (Engine::Node* shown = _cached.get()) {
        shown->SetActive(true);
        // Placed first among its siblings, the card stays behind anything else under the same
        // parent.
        shown->SetAsFirstSibling();
    }
}

void RatingRewardWrapperView::Register(Engine::TemplateRegistry& templates) {
    templates.Register(kTemplate, [](Engine::Node& root) {
        Box wrapper(root);
        wrapper.rect().sizeDelta = {200, 240};
        wrapper.AddChild("Reward").Fill();
        root.AddComponent<RatingRewardWrapperView>();
    });
}

// The templates depend on each other when they are built: the popup creates a PlaceView and
// LeagueViews, and those create LeaguePlaceViews. All of them must therefore be registered before
// the popup is first opened.
void RegisterRatingViews(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    PlaceView::Register(templates);
    LeaguePlaceView::Register(templates);
    LeagueView::Register(templates);
    RatingRewardWrapperView::Register(templates);
    RatingPopup::Register(templates, catalogue);
}

}  // namespace UI
