/** @file ChatTemplates.cpp Templates of the messenger screen, the chat view, the gallery and the album, built in
 * code. */
#include "messenger/views/ChatTemplates.h"

#include <string>

#include "messenger/views/ChatItemViews.h"
#include "messenger/views/ChatPopup.h"
#include "messenger/views/ChatViews.h"
#include "messenger/views/EnergyViews.h"
#include "messenger/views/MessengerViews.h"
#include "messenger/views/PhotoViews.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScrollRect.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/Box.h"
#include "ui/kit/Label.h"
#include "ui/popups/PopupFrame.h"
#include "ui/widgets/ProgressBar.h"

namespace UI {

namespace {

// Pairs with the light kSelfText, while the other side's bubble sits on Theme::kPanel with the
// dark kBubbleText. Change a bubble colour and its text style together, or the message may lose
// its contrast.
constexpr Engine::Color kSelfBubble = Engine::Color::FromRgba32(0x7A6CD9FF);
constexpr Engine::Color kScreen = Engine::Color::FromRgba32(0xF3E6F5FF);
// Upper-left alignment suits text that grows downwards: the first line stays put while Wrapping
// adds more lines below it.
constexpr TextStyle kBubbleText{42, false, Theme::kText, Engine::TextAnchor::UpperLeft};
constexpr TextStyle kSelfText{42, false, Theme::kTextLight, Engine::TextAnchor::UpperLeft};
constexpr TextStyle kDateText{28, false, Engine::Color(0.45f, 0.4f, 0.5f, 1), Engine::TextAnchor::MiddleRight};
constexpr TextStyle kSmall{32, false, Theme::kText, Engine::TextAnchor::MiddleCenter};
constexpr TextStyle kAnswerText{40, true, Theme::kText, Engine::TextAnchor::MiddleLeft};

// Fixes a node's height for the layout group above it. Setting the minimum as well as the
// preferred height keeps a crowded group from squeezing the node. GetOrAddComponent reuses a
// LayoutElement that is already there, so a node never gets two competing ones from this helper.
Engine::LayoutElement& Height(Engine::Node& node, float height) {
    auto& element = node.GetOrAddComponent<Engine::LayoutElement>();
    element.preferredHeightValue = height;
    element.minHeightValue = height;
    return element;
}

// A text that wraps and grows downwards: never cut, whatever its length.
void Wrapping(Label& label) {
    Engine::Text& text = label.textComponent();
    text.horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    text.verticalOverflow = Engine::VerticalWrapMode::Overflow;
}

// Stacks children from top to bottom at full width and at the height they ask for. Without
// childForceExpandHeight, spare room stays empty instead of stretching the rows. The group is
// returned so that a caller can change a flag, as BuildAlbum does for its filter list.
Engine::VerticalLayoutGroup& Column(Engine::Node& node, float spacing, Engine::Padding padding = {}) {
    auto& column = node.AddComponent<Engine::VerticalLayoutGroup>();
    column.spacing = spacing;
    column.padding = padding;
    column.childControlWidth = true;
    column.childForceExpandWidth = true;
    column.childControlHeight = true;
    column.childForceExpandHeight = false;
    return column;
}

// A bubble hugging its text up to the row's width less `far` on the far side.
Box Bubble(Engine::Node& root, Engine::Color colour, TextStyle style, bool right) {
    Box view(root);
    view.rect().sizeDelta = {1000, 200};
    auto& row = view.Add<Engine::HorizontalLayoutGroup>();
    // Padding runs left, right, top, bottom. In a row 1000 wide, 220 on the far side and 30 on the
    // near side leave at most 750 for the bubble. Its own 34 on either side then leaves 682 for
    // text before it wraps.
    row.padding = right ? Engine::Padding{220, 30, 10, 0} : Engine::Padding{30, 220, OtherMessageView::kTopPadding, 0};
    row.childAlignment = right ? Engine::TextAnchor::UpperRight : Engine::TextAnchor::UpperLeft;
    // The row controls the bubble's size but does not expand it, so a short message gets a narrow
    // bubble and a long one stops at the padding. With force expand on, the bubbles would fill the
    // row.
    row.childControlWidth = true;
    row.childControlHeight = true;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    Box bubble = view.AddChild("Bubble");
    bubble.Panel(colour);
    Column(bubble.node(), 4, {34, 34, 24, 16});
    Wrapping(bubble.AddChild("Title").Text("", style));
    Box date = bubble.AddChild("Date");
    date.Text("", kDateText);
    // The date starts out empty, and the fixed height keeps its line in the bubble even then, so
    // filling in the time later does not change the height.
    Height(date.node(), 34);
    // Returns the whole row, not the coloured bubble, so whatever a caller adds becomes a sibling
    // of "Bubble" and takes part in the horizontal layout unless it opts out.
    return view;
}

// A row of the chat list: as tall as what it holds, whatever the list does.
void FitsItsContent(Engine::Node& root) {
    root.AddComponent<Engine::ContentSizeFitter>().verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
}

// The common base of the answer buttons. The SceneButton sits on the root, so the entire frame is
// the press area, and Height repeats the size as a layout request because a column that controls
// its children's heights would ignore sizeDelta.
Box AnswerFrame(Engine::Node& root, float height) {
    Box box(root);
    box.rect().sizeDelta = {960, height};
    box.Image(Theme::kAccent, &Theme::ButtonSprite(root.scene()));
    box.Add<SceneButton>();
    Height(root, height);
    return box;
}

// Instantiates a registered template under the parent and renames the result. The name matters:
// callers fetch the node with FindChild right afterwards, and the views reach it by a path
// containing that name. The template must be in the scene's registry by the time this runs.
void Instance(Engine::Node& parent, const char* path, const char* name) {
    Engine::Node& made = parent.scene().templates().Instantiate(path, &parent);
    made.name = name;
}

// A scrolling grid under "<list>/Viewport/Content".
void GridList(Box list, Engine::Vector2 cellSize, Engine::Padding padding) {
    Box viewport = list.AddChild("Viewport").Fill();
    viewport.Add<Engine::RectMask2D>();
    // A fully transparent graphic still receives pointer input, so a drag that starts in a gap
    // between cells can scroll the list. The mask beside it cuts off cells that leave the
    // viewport.
    viewport.Image(Engine::Color::Clear());
    Box layout = viewport.AddChild("Content");
    Engine::RectTransform& rect = layout.rect();
    // The content is pinned to the viewport's top edge and stretched to its width, with the pivot
    // at the top. When the fitter below makes it taller, it therefore grows downwards and the
    // first row stays where it was.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 0};
    auto& cells = layout.Add<Engine::GridLayoutGroup>();
    cells.cellSize = cellSize;
    cells.spacing = {16, 16};
    cells.padding = padding;
    cells.childAlignment = Engine::TextAnchor::UpperCenter;
    auto& fitter = layout.Add<Engine::ContentSizeFitter>();
    // The scroll range comes from the content's height, and this makes that height follow the
    // number of cells. Without it the content would keep its initial height of 0.
    fitter.verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = list.Add<Engine::ScrollRect>();
    scroll.content = &rect;
    scroll.viewport = &viewport.rect();
    scroll.horizontal = false;
}

// Groups messages in a column with gaps of 14. The fitter is here and not on the single message
// rows, because this column already sizes those.
void BuildOtherMessageContainer(Engine::Node& root) {
    FitsItsContent(root);
    Box(root).rect().sizeDelta = {1000, 200};
    Column(root, 14);
    root.AddComponent<OtherMessageContainer>();
}

void BuildOtherMessageView(Engine::Node& root) {
    Box view = Bubble(root, Theme::kPanel, kBubbleText, false);
    Box author = view.AddChild("AuthorTitle").Top(44, 50, 40);
    author.Text("", {32, true, Theme::kPanelHeader, Engine::TextAnchor::MiddleLeft});
    // The author line is a child of the row, so without ignoreLayout the horizontal group would
    // place it beside the bubble and take width from it. It keeps its own anchored position
    // instead, and starts hidden.
    author.Add<Engine::LayoutElement>().ignoreLayout = true;
    author.Active(false);
    root.AddComponent<OtherMessageView>();
}

void BuildSelfMessageContainer(Engine::Node& root) {
    FitsItsContent(root);
    Box(root).rect().sizeDelta = {1000, 200};
    Column(root, 0);
    root.AddComponent<SelfMessageConainer>();
}

void BuildSelfMessageView(Engine::Node& root) {
    Bubble(root, kSelfBubble, kSelfText, true);
    root.AddComponent<SelfMessageView>();
}

void BuildPhotoMessage(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {1000, 520};
    // Photo rows have a fixed height, as there is no text to measure. The 460 square, centred in
    // 520, leaves 30 above and below, the same as its left margin.
    Height(root, 520);
    Box image = box.AddChild("Image").At(Anchor::Left, {460, 460}, {30, 0});
    image.Image(Theme::kAccent);
    image.Add<SceneButton>();
    // The lock is a child of the image and fills it, so it dims the photo and follows its size. It
    // starts out visible, so a photo looks locked until the view hides it.
    Box lock = image.AddChild("LockedImage").Fill();
    lock.Image(Engine::Color(0.1f, 0.05f, 0.15f, 0.7f));
    lock.AddChild("Label").Center({300, 80}).Label("photo_locked", Theme::kOnDark);
    root.AddComponent<PhotoMessage>();
}

void BuildChatBlockedView(Engine::Node& root) {
    FitsItsContent(root);
    Box box(root);
    box.rect().sizeDelta = {1000, 160};
    Column(root, 0, {60, 60, 30, 30});
    Wrapping(box.AddChild("ChatBlockedTitle").Text("", {38, false, Theme::kSecondary, Engine::TextAnchor::MiddleCenter}));
    root.AddComponent<ChatBlockedView>();
}

void BuildTypingIndicator(Engine::Node& root) {
    FitsItsContent(root);
    Box box(root);
    box.rect().sizeDelta = {1000, 110};
    Height(root, 110);
    Box dots = box.AddChild("DotsContainer").At(Anchor::Left, {180, 80}, {30, 0});
    dots.Panel(Theme::kPanel);
    auto& row = dots.Add<Engine::HorizontalLayoutGroup>();
    row.spacing = 14;
    // The padding is worked out for three dots of 30: 3 x 30 + 2 x 14 = 118, plus 24 on both sides
    // gives 166 of the 180 width, and 30 + 25 + 25 fills the height of 80. Another dot would need
    // a wider container.
    row.padding = {24, 24, 25, 25};
    row.childAlignment = Engine::TextAnchor::MiddleCenter;
    // The dots have no preferred size of their own to offer, so the row must leave their 30 x 30
    // alone and only place them.
    row.childControlWidth = false;
    row.childControlHeight = false;
    for (int i = 0; i < 3; ++i) {
        Box dot = dots.AddChild("Dot" + std::to_string(i));
        dot.rect().sizeDelta = {30, 30};
        dot.Image(Theme::kSecondary, &Theme::PanelSprite(root.scene()));
    }
    // Starts at 230 because the dots' panel covers 30 to 210, which leaves a gap of 20.
    box.AddChild("TypeingTitle").At(Anchor::Left, {500, 60}, {230, 0})
        .Label("chat_typing", {32, false, Theme::kSecondary, Engine::TextAnchor::MiddleLeft});
    root.AddComponent<TypingIndicator>();
}

void BuildAnswerWithEnergy(Engine::Node& root) {
    Box box = AnswerFrame(root, 130);
    // Fill takes its margins as left, bottom, right, top. The right one keeps the text clear of
    // the energy box: 150 wide + 30 from the edge + 30 gap = 210. The other answer kinds reserve
    // their right side the same way, so change both numbers together.
    Wrapping(box.AddChild("AnswerTitle").Fill({40, 10, 210, 10}).Text("", kAnswerText));
    Box energy = box.AddChild("Energy").At(Anchor::Right, {150, 90}, {30, 0});
    energy.Image(Engine::Color::White(), &Theme::PanelSprite(root.scene()));
    energy.AddChild("EnergyCostTitle").Fill().Text("0", {40, true, Theme::kSecondary, Engine::TextAnchor::MiddleCenter});
    root.AddComponent<AnswerWithEnergy>();
}

void BuildAnswerWithGatcha(Engine::Node& root) {
    Box box = AnswerFrame(root, 150);
    box.AddChild("AnswerTitle").Fill({40, 10, 180, 10}).Text("", kAnswerText);
    box.AddChild("ChestImage").At(Anchor::Right, {120, 120}, {30, 0}).Image(Theme::kPanelHeader);
    root.AddComponent<AnswerWithGatcha>();
}

void BuildAnswerWithOneItem(Engine::Node& root) {
    Box box = AnswerFrame(root, 270);
    Wrapping(box.AddChild("AnswerTitle").Fill({40, 10, 260, 10}).Text("", kAnswerText));
    // Order matters: the item has to be instantiated and named before FindChild can return it,
    // since the result is dereferenced at once. At then overrides the size and place that came
    // with the item template.
    Instance(root, MessengerViewPaths::kItemView, "ItemView");
    Box item(*root.FindChild("ItemView"));
    item.At(Anchor::Right, {200, 240}, {30, 0});
    root.AddComponent<AnswerWithOneItem>();
}

void BuildAnswerWithMultipleItems(Engine::Node& root) {
    Box box = AnswerFrame(root, 270);
    // The 500 on the right is the 460 wide items row + 20 from the edge + 20 gap. The text gets
    // what is left, in a 960 wide frame 960 - 40 - 500 = 420.
    Wrapping(box.AddChild("AnswerTitle").Fill({40, 10, 500, 10}).Text("", kAnswerText));
    Box items = box.AddChild("ItemsLayout").At(Anchor::Right, {460, 240}, {20, 0});
    auto& row = items.Add<Engine::HorizontalLayoutGroup>();
    row.spacing = 16;
    row.childAlignment = Engine::TextAnchor::MiddleRight;
    // Items keep the size they are created with. With right alignment and no expansion, one or two
    // of them gather at the right edge instead of spreading over the row.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    root.AddComponent<AnswerWithMultipleItems>();
}

void BuildChatView(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {1080, 1200};
    ScrollList& list = box.ScrollList(ScrollList::Axis::Vertical, 18, {0, 0, 30, 40});
    Engine::Node& content = list.content();
    // Relies on a vertical ScrollList putting a VerticalLayoutGroup on its content. Its settings
    // are then changed so that rows get the height they ask for: bubbles grow with their text, and
    // a short chat is not stretched to fill the view.
    auto* column = content.GetComponent<Engine::VerticalLayoutGroup>();
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
    // A group on the content lets one alpha value or input switch act on all the rows of the chat
    // together.
    content.AddComponent<Engine::CanvasGroup>();
    root.AddComponent<ChatView>();
}

void BuildChatTab(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {230, 270};
    // A canvas of its own lets a tab be given a sorting order apart from its neighbours, which
    // ChatTab's DefaultSortingOrder and ChatPopup's _maxSortingOrder work with.
    box.Add<Engine::Canvas>();
    box.Panel(Engine::Color::White());
    box.Add<SceneButton>();
    Box frame = box.AddChild("GirlFrame").At(Anchor::Top, {150, 150}, {0, 24});
    frame.Image(Theme::kSecondary, &Theme::PanelSprite(root.scene()));
    // Nested under the frame to match ChatTab::kGirlAvatar, "GirlFrame/GirlAvatar". Node names
    // here form the paths ChatTab looks its parts up by, so a rename must be made in both places.
    frame.AddChild("GirlAvatar").Fill(8).Image(Theme::kAccent, &Theme::PanelSprite(root.scene()));
    box.AddChild("GirlNameTitle").Bottom(70, 14, 8).Label("", {30, true, Theme::kText, Engine::TextAnchor::MiddleCenter});
    Box badge = box.AddChild("BadgeView").At(Anchor::TopRight, {64, 64}, {8, 8});
    badge.Image(Theme::kDanger, &Theme::PanelSprite(root.scene()));
    badge.AddChild("BadgeText").Fill().Text("", {32, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});
    box.AddChild("OnlineIndicator").At(Anchor::TopLeft, {34, 34}, {22, 22}).Image(Engine::Color::White(),
                                                                                  &Theme::PanelSprite(root.scene()));
    Box noEnergy = box.AddChild("NoEnergyIcon").At(Anchor::BottomRight, {56, 56}, {12, 80});
    noEnergy.Image(Theme::kDanger, &Theme::PanelSprite(root.scene()));
    noEnergy.AddChild("Label").Fill().Text("!", {36, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});
    noEnergy.Active(false);
    // Attached after the children, so the nodes the view looks up already exist when it is added.
    // The other builders keep the same order.
    root.AddComponent<ChatTab>();
}

void BuildChatPopup(Engine::Node& root) {
    Box frame(root);
    frame.Fill();
    // The messenger is a tab window: it sits between the main screen's top bar and tab bar, which keep their input.
    Box content = frame.AddChild(std::string(BasePopupView::kContentView)).Fill({0, 160, 0, 160});
    content.Image(kScreen);
    Box top = content.AddChild("TopBar").Top(150, 0, 0);
    top.Image(Theme::kPanelHeader);
    Instance(top.node(), MessengerViewPaths::kEnergyButton, "EnergyButton");
    // The top bar is laid out by hand: energy covers 30 to 550 from the left, hard currency 30 to
    // 230 from the right, and the items button 250 to 400 from the right. Widening one means
    // moving its neighbour.
    Box(*top.node().FindChild("EnergyButton")).At(Anchor::Left, {520, 110}, {30, 0});
    Box items = top.AddChild("ItemsListButton").At(Anchor::Right, {150, 110}, {250, 0});
    items.Button("chat_items_button", ButtonStyle::Secondary);
    Box hards = top.AddChild("HardsButton").At(Anchor::Right, {200, 110}, {30, 0});
    hards.Image(Theme::kSecondary, &Theme::ButtonSprite(root.scene()));
    hards.Add<SceneButton>();
    // The spelling of this name, like that of "PhotoPorgressContainer" below, is repeated in
    // ChatPopup's path constants. Correcting it only here would break the lookup.
    hards.AddChild("HardCounterTitel").Fill().Text("0", Theme::kButtonText);
    Box tabs = content.AddChild("Tabs").Top(300, 150, 0);
    tabs.Image(Engine::Color::FromRgba32(0xFBEFF7FF));
    // The list builds the "Viewport/Content" nodes that kTabsLayout points into, so tabs belong
    // under that content and not directly under "Tabs".
    tabs.ScrollList(ScrollList::Axis::Horizontal, 16, {24, 24, 15, 15});
    Box progress = content.AddChild("PhotoPorgressContainer").Top(130, 450, 0);
    progress.Image(Theme::kPanel);
    progress.AddChild("NewPhotoLabel").Top(50, 12, 40).Text("", {34, true, Theme::kText, Engine::TextAnchor::MiddleLeft});
    Box bar = progress.AddChild("PhotoProgressBar").Bottom(34, 24, 40);
    // Bottom leaves a margin of 40 on both sides. Shrinking the stretched bar by 280 and moving it
    // 100 to the left keeps the left margin (140 - 100 = 40) and makes the right one 140 + 100 =
    // 240. The count label takes 40 to 190 from the right, so 50 remain between them.
    bar.rect().sizeDelta.x = -280;
    bar.rect().anchoredPosition.x = -100;
    bar.Image(Theme::kAccent, &Theme::PanelSprite(root.scene()));
    Box fill = bar.AddChild("Bar").Fill();
    fill.Image(Theme::kPrimary, &Theme::PanelSprite(root.scene()));
    bar.Add<ProgressBar>();
    progress.AddChild("PhotoProgressLabel").At(Anchor::BottomRight, {150, 50}, {40, 16}).Text("0/0", kSmall);
    progress.Active(false);
    Instance(content.node(), ChatViewPaths::kChatView, "ChatView");
    Box chat(*content.node().FindChild("ChatView"));
    // The top margin is the sum of the strips above: top bar 150 + tabs 300 + photo progress 130 =
    // 580. The space for the progress strip is reserved although the strip starts hidden. Changing
    // one of the heights means changing this number and the offsets of the strips below it.
    chat.Fill({0, 0, 0, 580});
    root.AddComponent<ChatPopup>();
}

void BuildPhotoView(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {1080, 1920};
    box.AddChild("Image").Center({1000, 1400}).Image(Theme::kAccent);
    // Added after the image, so it is drawn over it. Title, price and button are its children, so
    // hiding this one node reveals the photo and removes the offer with it.
    Box lock = box.AddChild("LockContainer").Center({700, 420});
    lock.Panel(Engine::Color(0.1f, 0.05f, 0.15f, 0.85f));
    lock.AddChild("Title").Top(90, 30, 30).Label("photo_locked", Theme::kOnDark);
    lock.AddChild("PriceLabel").Top(80, 130, 30).Text("0", {56, true, Theme::kTextLight, Engine::TextAnchor::MiddleCenter});
    lock.AddChild("BuyButton").Bottom(Theme::kButtonHeight, 40, 120).Button("photo_buy");
    root.AddComponent<PhotoView>();
}

void BuildPhotoGallery(Engine::Node& root) {
    Box frame(root);
    frame.Fill();
    frame.Image(Engine::Color(0.05f, 0.03f, 0.08f, 1));
    Box scroll = frame.AddChild("ScrollView").Fill();
    scroll.Image(Engine::Color::Clear());
    scroll.Add<Engine::RectMask2D>();
    Box layout = scroll.AddChild("Layout");
    Engine::RectTransform& content = layout.rect();
    // Anchored to the left edge at full height with the pivot on the left, so the strip of photos
    // grows to the right as the fitter widens it, and the first photo stays in place.
    content.anchorMin = {0, 0};
    content.anchorMax = {0, 1};
    content.pivot = {0, 0.5f};
    content.sizeDelta = {0, 0};
    auto& row = layout.Add<Engine::HorizontalLayoutGroup>();
    // Photos keep their own width, 1080 in BuildPhotoView, but take the height of the gallery, so
    // a screen of another height does not leave them cut or short.
    row.childControlWidth = false;
    row.childControlHeight = true;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = true;
    auto& fitter = layout.Add<Engine::ContentSizeFitter>();
    fitter.horizontalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& rect = scroll.Add<Engine::ScrollRect>();
    rect.content = &content;
    rect.vertical = false;
    // With inertia on, the strip would go on gliding after a release and work against the paging
    // added next, which settles on a page.
    rect.inertia = false;
    auto& paged = scroll.Add<Engine::PagedScrollView>();
    paged.verticalDrag = true;
    Box controls = frame.AddChild("Controls").Bottom(360, 0, 0);
    controls.Image(Engine::Color(0, 0, 0, 0.45f));
    controls.AddChild("LeftButton").At(Anchor::Left, {160, 160}, {30, 40}).Button("gallery_left", ButtonStyle::Secondary);
    controls.AddChild("RightButton").At(Anchor::Right, {160, 160}, {30, 40}).Button("gallery_right", ButtonStyle::Secondary);
    // The margins clear the neighbours: the side buttons reach 30 + 160 = 190, leaving 30, and the
    // counter reaches 30 + 70 = 100 from the bottom, leaving 10.
    Wrapping(controls.AddChild("DescriptionTitle").Fill({220, 110, 220, 40}).Label("", Theme::kOnDark));
    controls.AddChild("CounterTitle").Bottom(70, 30, 300).Text("1/1", Theme::kOnDark);
    controls.Add<PhotoGalleryControlsView>();
    // This button and the toggle belong to the frame and not to "Controls", so they stay available
    // while the controls are hidden.
    frame.AddChild("CloseButton").At(Anchor::TopRight, {120, 120}, {30, 60}).Button("close_sign", ButtonStyle::Secondary);
    frame.AddChild("ToggleControls").At(Anchor::TopLeft, {120, 120}, {30, 60}).Button("gallery_toggle", ButtonStyle::Secondary);
    root.AddComponent<PhotoGalleryPopup>();
}

void BuildAlbumPhotoView(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {230, 230};
    box.Image(AlbumPhotoView::NoPhotoSprire, &Theme::PanelSprite(root.scene()));
    box.Add<SceneButton>();
    box.AddChild("Image").Fill(8).Image(Theme::kAccent);
    Box lock = box.AddChild("LockView").Fill(8);
    lock.Image(Engine::Color(0.1f, 0.05f, 0.15f, 0.6f));
    lock.AddChild("LockIcon").Center({90, 90}).Image(Theme::kTextLight, &Theme::PanelSprite(root.scene()));
    // Comes after the lock so that it is drawn on top of the dimming. It has a SceneButton of its
    // own, so a press on the corner is separate from a press on the photo.
    Box fav = box.AddChild("FavoriteButton").At(Anchor::TopRight, {60, 60}, {10, 10});
    fav.Image(AlbumPhotoView::favOff, &Theme::PanelSprite(root.scene()));
    fav.Add<SceneButton>();
    root.AddComponent<AlbumPhotoView>();
}

void BuildAlbumFilterCell(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {600, 100};
    box.Image(Engine::Color::Clear());
    box.Add<SceneButton>();
    box.AddChild("BackgroundImage").Fill().Image(Theme::kPanelHeader, &Theme::PanelSprite(root.scene()));
    box.AddChild("SelectedImage").At(Anchor::Left, {30, 30}, {30, 0}).Image(Engine::Color::White(),
                                                                           &Theme::PanelSprite(root.scene()));
    box.AddChild("Title").Fill({90, 0, 20, 0}).Label("", {38, true, Theme::kText, Engine::TextAnchor::MiddleLeft});
    root.AddComponent<AlbumFilterCell>();
}

void BuildPhotoInAllPhotos(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {150, 150};
    box.Image(PhotoInAllPhotos::kGreen, &Theme::PanelSprite(root.scene()));
    // The lock, unlocked and photo icons share the centre of the cell and all start active, so
    // what a cell shows depends on which of them are switched off after it is created.
    box.AddChild("LockIcon").Center({60, 60}).Image(Theme::kTextLight);
    box.AddChild("UnlockedIcon").Center({70, 70}).Image(Theme::kPanel, &Theme::PanelSprite(root.scene()));
    box.AddChild("PhotoIcon").Center({70, 56}).Image(Theme::kAccent);
    box.AddChild("ContractNumberTitle").Top(40, 5).Text("", kSmall);
    box.AddChild("ContractNumberSubtitle").Bottom(40, 5).Text("", kSmall);
    root.AddComponent<PhotoInAllPhotos>();
}

void BuildGirlLine(Engine::Node& root) {
    Box box(root);
    box.rect().sizeDelta = {1020, 260};
    box.Panel(Theme::kPanel);
    Box bg = box.AddChild("GirlBgImage").At(Anchor::Left, {200, 200}, {20, 0});
    bg.Image(Theme::kAccent, &Theme::PanelSprite(root.scene()));
    bg.AddChild("GirlImage").Fill(10).Image();
    box.AddChild("GirlName").At(Anchor::TopLeft, {760, 50}, {240, 14})
        .Label("", {36, true, Theme::kText, Engine::TextAnchor::MiddleLeft});
    // The width fits five photo cells of 150 with gaps of 4: 5 x 150 + 4 x 4 = 766 of 770. The
    // left offset of 240 clears the portrait, which ends at 220.
    Box layout = box.AddChild("Layout").At(Anchor::BottomLeft, {770, 160}, {240, 20});
    auto& row = layout.Add<Engine::HorizontalLayoutGroup>();
    row.spacing = 4;
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childAlignment = Engine::TextAnchor::MiddleLeft;
    root.AddComponent<GirlLineInAllPhotos>();
}

// The album: a scrolling grid; `sections` adds the section switch and the girls' header, `counter` the memory
// slots, `filters` the filter list.
void BuildAlbum(Engine::Node& root, bool sections, bool counter, bool filters) {
    Box frame(root);
    frame.Fill();
    Box content = frame.AddChild(std::string(BasePopupView::kContentView)).Fill();
    content.Image(kScreen);
    content.AddChild("Title").Top(120, 20, 0).Label("album_title", Theme::kTitle);
    // Running offset of the next free strip below the title. Sections add 120 and the filter
    // button 110, so the list starts at 260 for PhotosAlbum, 270 for PhotosAlbum2 and 380 for
    // PhotosAlbum3. Blocks that use `top` must stay after the additions.
    float top = 150;
    if (sections) {
        Box switcher = content.AddChild("Sections").Top(110, top, 60);
        switcher.AddChild("ThisYearLabel").At(Anchor::Left, {460, 100}).Button("album_this_season", ButtonStyle::Secondary);
        switcher.AddChild("AllYearsLabel").At(Anchor::Right, {460, 100}).Button("album_all_girls", ButtonStyle::Secondary);
        switcher.AddChild("SectionSelection").At(Anchor::BottomLeft, {460, 10}, {0, -10}).Image(Theme::kPanelHeader);
        top += 120;
    }
    if (filters) {
        content.AddChild("FiltersButton").Top(100, top, 240).Button("filter_title_all", ButtonStyle::Secondary);
        top += 110;
    }
    GridList(content.AddChild("List").Fill({30, 0, 30, top}), {230, 230},
             {10, 10, counter ? 100.0f : 20.0f, 40});
    if (counter) {
        Instance(content.node(), CardPaths::kSlotsCountContainer, "SlotsCounter");
        Box(*content.node().FindChild("SlotsCounter")).Top(90, top + 5, 60);
    }
    if (sections) {
        Box header = content.AddChild("Header").Top(110, top, 30);
        header.Panel(Theme::kPanel);
        header.AddChild("ContractTitle").Top(50, 5, 20).Text("", {36, true, Theme::kText, Engine::TextAnchor::MiddleLeft});
        header.AddChild("CounterTitle").Bottom(50, 5, 20).Text("", {32, false, Theme::kText, Engine::TextAnchor::MiddleLeft});
        header.Add<AllPhotosHeader>();
    }
    if (filters) {
        Box place = content.AddChild("FiltersPlace").Top(700, top, 240);
        place.Panel(Theme::kPanel);
        // Unlike the other columns, this one leaves the heights alone, so cells keep the 100 set
        // in BuildAlbumFilterCell. The panel is added after the list, so it opens above the
        // photos, and it starts hidden.
        Column(place.node(), 8, {20, 20, 20, 20}).childControlHeight = false;
        place.Active(false);
    }
    root.AddComponent<PhotosAlbumPopup>();
}

void BuildItemsList(Engine::Node& root) {
    Box panel = PopupFrame(root, {980, 1400});
    panel.AddChild("Title").Top(120, 30, 120).Label("chat_items_title", Theme::kTitle);
    panel.AddChild("CloseButton").At(Anchor::TopRight, {110, 110}, {20, 20}).Button("close_sign", ButtonStyle::Secondary);
    // The panel is 980 wide. Less 60 of margins and 40 of padding that is 880, and three cells
    // with two gaps take 3 x 280 + 2 x 16 = 872, so a slightly wider cell would cost a column.
    GridList(panel.AddChild("List").Fill({30, 40, 30, 170}), {280, 360}, {20, 20, 20, 20});
    root.AddComponent<ItemsListPopup>();
}

void BuildRewardsFromChat(Engine::Node& root) {
    Box panel = PopupFrame(root, {960, 900});
    panel.AddChild("Title").Top(120, 30, 60).Label("rewards_from_chat_title", Theme::kTitle);
    // The bottom margin of 230 keeps the rewards above the two buttons, and the top margin of 180
    // starts them 30 below the title, which ends at 150.
    Box rewards = panel.AddChild("Rewards").Fill({40, 230, 40, 180});
    auto& row = rewards.Add<Engine::HorizontalLayoutGroup>();
    row.spacing = 20;
    row.childAlignment = Engine::TextAnchor::MiddleCenter;
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    panel.AddChild("CloseButton").At(Anchor::BottomLeft, {380, Theme::kButtonHeight}, {60, 60})
        .Button("collect", ButtonStyle::Secondary);
    panel.AddChild("DoubleButton").At(Anchor::BottomRight, {380, Theme::kButtonHeight}, {60, 60})
        .Button("double_chat_rewards_double");
    root.AddComponent<RewardsFromChatPopup>();
}

void BuildBuyMemorySlots(Engine::Node& root) {
    Box panel = PopupFrame(root, {900, 1100});
    panel.AddChild("Title").Top(120, 40, 120).Label("buy_slots_title", Theme::kTitle);
    panel.AddChild("CloseButton").At(Anchor::TopRight, {110, 110}, {20, 20}).Button("close_sign", ButtonStyle::Secondary);
    Box layout = panel.AddChild("Layout").Fill({50, 60, 50, 200});
    auto& column = layout.Add<Engine::VerticalLayoutGroup>();
    column.spacing = 30;
    column.childForceExpandHeight = false;
    // Rows placed here keep the height they are created with, stacked with gaps of 30. There is no
    // scroll view, so they have to fit in the panel's 1100 less 260 of margins.
    column.childControlHeight = false;
    root.AddComponent<BuyPhotoSlotsPopup>();
}

}  // namespace

// Ties the builders to the paths they are instantiated by. Parts go straight into the registry,
// while popups go through the catalogue, which also links a PopupType to the path. It has to run
// before a popup is opened, as BuildChatPopup instantiates kChatView by its path.
void RegisterChatTemplates(Engine::TemplateRegistry& templates, PrefabsManager& catalogue) {
    using namespace ChatViewPaths;
    templates.Register(kOtherMessageContainer, BuildOtherMessageContainer);
    templates.Register(kOtherMessageView, BuildOtherMessageView);
    templates.Register(kSelfMessageContainer, BuildSelfMessageContainer);
    templates.Register(kSelfMessageView, BuildSelfMessageView);
    templates.Register(kPhotoMessage, BuildPhotoMessage);
    templates.Register(kChatBlockedView, BuildChatBlockedView);
    templates.Register(kTypingIndicator, BuildTypingIndicator);
    templates.Register(kAnswerWithEnergy, BuildAnswerWithEnergy);
    templates.Register(kAnswerWithGatcha, BuildAnswerWithGatcha);
    templates.Register(kAnswerWithOneItem, BuildAnswerWithOneItem);
    templates.Register(kAnswerWithMultipleItems, BuildAnswerWithMultipleItems);
    templates.Register(kChatView, BuildChatView);
    templates.Register(ChatPopup::kTabTemplate, BuildChatTab);
    templates.Register(PhotoViewPaths::kPhotoView, BuildPhotoView);
    templates.Register(PhotoViewPaths::kAlbumPhotoView, BuildAlbumPhotoView);
    templates.Register(PhotoViewPaths::kAlbumFilterCell, BuildAlbumFilterCell);
    templates.Register(PhotoViewPaths::kPhotoInAllPhotos, BuildPhotoInAllPhotos);
    templates.Register(PhotoViewPaths::kGirlLineInAllPhotos, BuildGirlLine);
    catalogue.Register(templates, PopupType::Messenger, "Popups/Messenger", BuildChatPopup);
    catalogue.Register(templates, PopupType::PhotoGallery, "Popups/PhotoGallery", BuildPhotoGallery);
    // The three albums share one builder and one view class and differ in the flags, given as
    // sections, counter, filters. The lambdas are needed because a builder receives nothing but
    // the root node.
    catalogue.Register(templates, PopupType::PhotosAlbum, "Popups/PhotosAlbum",
                       [](Engine::Node& root) { BuildAlbum(root, false, true, true); });
    catalogue.Register(templates, PopupType::PhotosAlbum2, "Popups/PhotosAlbum2",
                       [](Engine::Node& root) { BuildAlbum(root, true, false, false); });
    catalogue.Register(templates, PopupType::PhotosAlbum3, "Popups/PhotosAlbum3",
                       [](Engine::Node& root) { BuildAlbum(root, true, true, true); });
    catalogue.Register(templates, PopupType::ChatItemsList, "Popups/ChatItemsList", BuildItemsList);
    catalogue.Register(templates, PopupType::RewardsFromChat, "Popups/RewardsFromChat", BuildRewardsFromChat);
    catalogue.Register(templates, PopupType::BuyMemorySlots, "Popups/BuyMemorySlots", BuildBuyMemorySlots);
}

}  // namespace UI
