/** @file MessengerViews.cpp Templates of the energy screens and chat-reward popups, built in code. */
#include "messenger/views/MessengerViews.h"

#include <string>

#include "messenger/views/ChatItemViews.h"
#include "messenger/views/ChatTemplates.h"
#include "messenger/views/EnergyViews.h"
#include "messenger/views/MessageNotificationView.h"
#include "messenger/views/MessengerBanners.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Layout.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/popups/PopupFrame.h"

namespace UI {

namespace {

// Builds node trees in code for the messenger's energy views, item requirement views, notification
// banners and several popups, so they can be instantiated by path like prefabs. A builder receives
// an empty root, lays out named children with Box helpers and then attaches the view component
// that drives them. Popup builders start from PopupFrame and work inside the panel it returns, but
// put their component on the root. RegisterMessengerViews ties the builders to their paths and
// popup kinds, so it has to run before one of these templates is requested.
constexpr TextStyle kSmall{32, false, Theme::kText, Engine::TextAnchor::MiddleCenter};
constexpr TextStyle kCount{48, true, Theme::kText, Engine::TextAnchor::MiddleCenter};

// Shared by the two energy popups and the continue-conversation popup, so their close control has
// one name, place and style.
Box CloseButton(Box& panel) {
    Box close = panel.AddChild("CloseButton").At(Anchor::TopRight, {110, 110}, {20, 20});
    close.Button("close_sign", ButtonStyle::Secondary);
    return close;
}

void BuildEnergyButton(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {520, 110};
    box.Panel(Theme::kSecondary);
    box.Add<SceneButton>();
    box.AddChild("EnergyTitle").Left(120, 10).Text("0", Theme::kButtonText);
    Box sections = box.AddChild("Sections").Fill({140, 30, 30, 30});
    auto& row = sections.Add<Engine::HorizontalLayoutGroup>();
    row.spacing = 8;
    // The count comes from EnergyButton itself, so the template and the view agree on the number
    // of sections; the names run from Section0 to kSectionCount - 1.
    for (int i = 0; i < EnergyButton::kSectionCount; ++i) {
        sections.AddChild("Section" + std::to_string(i)).Image(Engine::Color::White());
    }
    // The component goes on last, when its children already exist; keep this order in the other
    // builders too.
    box.Add<EnergyButton>();
}

void BuildNoEnergyBlock(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {960, 300};
    box.Panel(Theme::kAccent);
    box.AddChild("Title").Top(90, 20, 30).Text("", Theme::kBody);
    box.AddChild("TimerTitle").Top(70, 110, 30).Text("", Theme::kCaption);
    box.AddChild("MoreInfo").Bottom(90, 20, 220).Button("no_energy_more_info");
    auto& height = box.Add<Engine::LayoutElement>();  // its place in the chat's column
    // Minimum and preferred height are both the 300 of sizeDelta, so a column that controls
    // heights keeps the block at its designed size.
    height.preferredHeightValue = height.minHeightValue = 300;
    box.Add<NoEnergyBlock>();
}

void BuildEnergyOfferCard(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {800, 200};
    box.Panel(Theme::kAccent);
    box.AddChild("Icon").At(Anchor::Left, {160, 160}, {20, 0}).Image();
    box.AddChild("CountTitle").At(Anchor::Left, {200, 80}, {200, 0}).Text("0", kCount);
    Box price = box.AddChild("Price").At(Anchor::Right, {260, 60}, {30, 50});
    price.AddChild("PriceTitle").Fill().Text("0", kSmall);
    box.AddChild("BuyButton").At(Anchor::BottomRight, {260, 90}, {30, 20}).Button("buy_energy_buy");
    // Has the same anchor, size and offset as BuyButton, so the two cover each other and just one
    // of them can usefully be visible at a time. The template leaves both active.
    box.AddChild("ViewAdButton").At(Anchor::BottomRight, {260, 90}, {30, 20}).Button("buy_energy_watch_ad");
    box.AddChild("CooldownTitle").At(Anchor::TopRight, {260, 60}, {30, 20}).Text("", kSmall);
    box.Add<EnergyOfferCard>();
}

void BuildBuyEnergy(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 1100});
    panel.AddChild("Title").Top(120, 40, 120).Label("buy_energy_title", Theme::kTitle);
    CloseButton(panel);
    // The side insets leave 900 - 50 - 50 = 800 units, the width of an EnergyOfferCard. The list
    // starts empty.
    Box layout = panel.AddChild("Layout").Fill({50, 260, 50, 180});
    auto& column = layout.Add<Engine::VerticalLayoutGroup>();
    column.spacing = 30;
    // With height expansion and height control both off, a child keeps its own height, for example
    // the 200 of an offer card, instead of being stretched over the free space.
    column.childForceExpandHeight = false;
    column.childControlHeight = false;
    Box recovery = panel.AddChild("FreeEnergyRecovery").Bottom(200, 40, 50);
    recovery.AddChild("TimerLabel").Fill().Text("", Theme::kCaption);
    recovery.Add<FreeEnergyRecovery>();
    root.AddComponent<BuyEnergyPopup>();
}

void BuildGetEnergy(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 1300});
    panel.AddChild("Title").Top(120, 40, 120).Label("get_energy_title", Theme::kTitle);
    panel.AddChild("Subtitle").Top(100, 170, 60).Label("get_energy_subtitle", Theme::kCaption);
    CloseButton(panel);
    // Just an empty coloured panel; the template puts no quest content into it.
    Box quest = panel.AddChild("QuestView").Top(260, 300, 50);
    quest.Panel(Theme::kAccent);
    // The three buttons stand at offsets 620, 800 and 980, a step of 180, so a button added
    // between them means moving those that follow.
    panel.AddChild("OpenGacha").Top(Theme::kButtonHeight, 620, 120).Button("get_energy_open_safe");
    panel.AddChild("OpenMain").Top(Theme::kButtonHeight, 800, 120).Button("get_energy_open_main",
                                                                        ButtonStyle::Secondary);
    panel.AddChild("BuyEnergy").Top(Theme::kButtonHeight, 980, 120).Button("get_energy_buy");
    root.AddComponent<GetEnergyPopup>();
}

void BuildContinueConversation(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 900});
    panel.AddChild("Title").Top(120, 40, 120).Label("continue_conversation_title", Theme::kTitle);
    panel.AddChild("Message").Top(160, 180, 60).Label("continue_conversation_message");
    CloseButton(panel);
    Box card = panel.AddChild("EnergyCard").Center({260, 200}, {0, -20});
    card.Panel(Theme::kSecondary);
    // The zero is a placeholder until the popup writes the energy count.
    card.AddChild("Count").Fill().Text("0", Theme::kButtonText);
    panel.AddChild("ContinueButton").Bottom(Theme::kButtonHeight, 60, 160).Button("continue_conversation_button");
    root.AddComponent<ContinueConversationPopup>();
}

void BuildDoubleChatRewards(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 760});
    panel.AddChild("Title").Top(120, 40, 60).Label("double_chat_rewards_title", Theme::kTitle);
    panel.AddChild("Message").Fill({60, 260, 60, 180}).Label("double_chat_rewards_message");
    // The two buttons share the 900 wide panel: 60 + 360 on the left and 360 + 60 on the right
    // leave a gap of 60 between them. A wider button or margin eats into that gap.
    panel.AddChild("Collect").At(Anchor::BottomLeft, {360, Theme::kButtonHeight}, {60, 60})
        .Button("double_chat_rewards_collect", ButtonStyle::Secondary);
    panel.AddChild("Double").At(Anchor::BottomRight, {360, Theme::kButtonHeight}, {60, 60})
        .Button("double_chat_rewards_double");
    root.AddComponent<DoubleChatRewardsPopup>();
}

void BuildSensitiveContent(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 760});
    panel.AddChild("Title").Top(120, 40, 60).Label("sensitive_content_title", Theme::kTitle);
    panel.AddChild("Message").Fill({60, 260, 60, 180}).Label("sensitive_content_message");
    // Same two-button geometry as the double-rewards popup, with refusal on the left in the
    // secondary style and consent on the right.
    panel.AddChild("Close").At(Anchor::BottomLeft, {360, Theme::kButtonHeight}, {60, 60})
        .Button("close", ButtonStyle::Secondary);
    panel.AddChild("Accept").At(Anchor::BottomRight, {360, Theme::kButtonHeight}, {60, 60})
        .Button("sensitive_content_accept");
    root.AddComponent<SensitiveContentPopup>();
}

void BuildItemView(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {200, 240};
    box.Panel(Theme::kAccent);
    box.AddChild("ItemImage").Top(140, 10, 30).Image();
    box.AddChild("ProgressTitle").Bottom(50, 50, 10).Text("0/0", kSmall);
    Box bar = box.AddChild("ProgressBar").Bottom(24, 16, 20);
    bar.Image(Theme::kBackground);
    Engine::Image& fill = bar.AddChild("Fill").Fill().Image(Theme::kPrimary);
    // A horizontally filled image shows progress through its fill amount, so the node itself keeps
    // the full width of the bar.
    fill.type = Engine::Image::Type::Filled;
    fill.fillMethod = Engine::Image::FillMethod::Horizontal;
    box.Add<ItemView>();
}

// Unlike BuildItemView this one has no panel and no progress bar, so the icon and count stand
// directly on whatever lies behind them.
void BuildItemViewMini(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {140, 170};
    box.AddChild("Icon").Top(120, 0, 10).Image();
    box.AddChild("NumberOfItemsTitle").Bottom(50).Text("0", kSmall);
    box.Add<ItemViewMini>();
}

// A banner hanging above the top edge (y 250) until it slides in.
void BuildNotification(Engine::Node& root, const char* messageKey) {
    Box box(root);
    Engine::RectTransform& rect = box.rect();
    // Anchor and pivot both sit at the top centre, so y is measured from the parent's top edge and
    // positive values lie above it. At y 250 the 200 tall banner has its lower edge 50 units above
    // the screen area; a banner taller than 250 would show while at rest.
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {1000, 200};
    rect.anchoredPosition = {0, MessageNotificationView::kRestY};
    box.Panel(Theme::kPanel);
    box.AddChild("Avatar").At(Anchor::Left, {160, 160}, {20, 0}).Image(Theme::kAccent);
    constexpr TextStyle kName{44, true, Theme::kText, Engine::TextAnchor::MiddleLeft};
    constexpr TextStyle kMessage{36, false, Theme::kText, Engine::TextAnchor::UpperLeft};
    box.AddChild("NameLabel").At(Anchor::TopLeft, {780, 60}, {200, 20}).Text("", kName);
    box.AddChild("MessageTitle").At(Anchor::TopLeft, {780, 100}, {200, 85}).Label(messageKey, kMessage);
    // Comes after the avatar and the labels, so as the last sibling it lies over them and receives
    // the tap.
    Box view = box.AddChild("ViewButton").Fill();
    view.Image(Engine::Color(1, 1, 1, 0));  // catches the tap over the whole banner
    view.Add<SceneButton>();
    box.Add<MessageNotificationView>();
}

}  // namespace

// Plain views are registered by path alone. Popups go through the catalogue, which also binds the
// path to a PopupType so that they can be presented by kind.
void RegisterMessengerViews(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    using namespace MessengerViewPaths;
    templates.Register(kEnergyButton, BuildEnergyButton);
    templates.Register(kNoEnergyBlock, BuildNoEnergyBlock);
    templates.Register(kEnergyOfferCard, BuildEnergyOfferCard);
    templates.Register(kItemView, BuildItemView);
    templates.Register(kItemViewMini, BuildItemViewMini);
    // The registry calls a builder with just the root, so a lambda supplies the message key. Both
    // banners thereby share one layout and differ in that key.
    templates.Register(MessengerBanners::kNotificationPrefab, [](Engine::Node& root) { BuildNotification(root, ""); });
    templates.Register(MessengerBanners::kEnergyRecoveredNotificationPrefab,
                       [](Engine::Node& root) { BuildNotification(root, "energy_recovered_banner"); });
    catalogue.Register(templates, PopupType::BuyEnergy, "Popups/BuyEnergy", BuildBuyEnergy);
    catalogue.Register(templates, PopupType::GetEnergy, "Popups/GetEnergy", BuildGetEnergy);
    catalogue.Register(templates, PopupType::ContinueConversation, "Popups/ContinueConversation",
                       BuildContinueConversation);
    catalogue.Register(templates, PopupType::DoubleChatRewards, "Popups/DoubleChatRewards",
                       BuildDoubleChatRewards);
    catalogue.Register(templates, PopupType::SensitiveContent, "Popups/SensitiveContent", BuildSensitiveContent);
    RegisterChatTemplates(templates, catalogue);
}

}  // namespace UI
