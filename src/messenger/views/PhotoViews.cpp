/** @file PhotoViews.cpp The photo gallery and the photo album. */
#include "messenger/views/PhotoViews.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include <fmt/format.h>

#include "messenger/MessengerManager.h"
#include "messenger/views/ChatItemViews.h"
#include "messenger/views/ChatPopup.h"
#include "messenger/views/ChatViews.h"
#include "model/content/Season.h"
#include "model/service/StateManager.h"
#include "model/state/GameState.h"
#include "model/state/MessengerState.h"
#include "model/store/DataManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Layout.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScrollRect.h"
#include "platform/scene/Tweens.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/cards/RewardCards.h"
#include "ui/kit/Design.h"
#include "ui/kit/Label.h"
#include "ui/kit/Theme.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/PopupManager.h"

namespace UI {

namespace {

// Drives the photo screens: a full-screen gallery that pages sideways through photos, and an album
// that shows either a grid of photos or a line of chat photos per girl. Setup copies the popup's
// record, binds buttons and fills the layout with cells taken from templates. Photo states live in
// the messenger state, and views look them up again by id instead of keeping pointers to them. The
// album re-lays its cells whenever the filter, a favourite mark or the photo list changes. Tapping
// an album photo passes the consent and slot checks in OpenPhotos before the gallery is presented.
void Bind(SceneButton& button, std::function<void()> callback) {
    button.SetOnClick([callback = std::move(callback)] {
        if (callback) callback();
    });
}

std::string Localised(std::string_view key) { return Services::LocalizationManager::instance().Get(key); }

// Gives null when there is no manager, no bound state, no messenger state or no entry for the
// photo. The pointer leads into the Photos vector, so use it at once and look it up again later: a
// change to the vector can invalidate it.
Data::PhotoState* FindState(Managers::StateManager* stateManager, int photoId) {
    if (stateManager == nullptr || !stateManager->IsBound()) return nullptr;
    Data::MessengerState* messenger = stateManager->MessengerState();
    if (messenger == nullptr) return nullptr;
    for (auto& photo : messenger->Photos) {
        if (photo.PhotoId == photoId) return &photo;
    }
    return nullptr;
}

// Collected first: a node destroyed at once leaves its parent's child list.
void DestroyGirlLines(Engine::Node& layout) {
    std::vector<Engine::Node*> lines;
    for (const auto& child : layout.children()) {
        // The layout also holds photo cells, which are pooled and must survive this, so the
        // component decides what is destroyed.
        if (child->GetComponent<GirlLineInAllPhotos>() != nullptr) lines.push_back(child.get());
    }
    for (Engine::Node* line : lines) line->Destroy();
}

}  // namespace

// Maps a page to the scroll view's 0 to 1 range. With 5 pages, index 2 gives 2 / 4 = 0.5, and
// index 9 is clamped to 4 and gives 1.
float GalleryPosition(int index, int count) {
    if (count < 2) return 0;  // one page: the start, not 0 / 0
    return static_cast<float>(std::clamp(index, 0, count - 1)) / static_cast<float>(count - 1);
}

// ---------------------------------------------------------------- gallery

Label& PhotoGalleryControlsView::DescriptionTitle() const { return Get<Label>(kDescriptionTitle); }
Label& PhotoGalleryControlsView::CounterTitle() const { return Get<Label>(kCounterTitle); }

// Binds the arrows once per popup setup; the other overload refreshes the texts at each page
// change and leaves the arrows alone.
void PhotoGalleryControlsView::Setup(std::function<void()> onLeft, std::function<void()> onRight) {
    Bind(LeftButton(), std::move(onLeft));
    Bind(RightButton(), std::move(onRight));
}

void PhotoGalleryControlsView::Setup(const Data::Photo& photo, int index, int amount) {
    // The label re-reads its key at every language change, so one callback stands for the latest page's.
    DescriptionTitle().SetKey(photo.Description);
    // The index is printed as it comes, so callers pass a one-based number: the first of five
    // pages has to arrive as 1 to read "1/5".
    CounterTitle().SetText(fmt::format("{0}/{1}", index, amount));
}

Label& PhotoView::priceLabel() const { return Get<Label>(kPriceLabel); }

// Keeps the manager and the photo's id for the polling in FixedUpdate, so the manager must outlive
// the page. The photoState pointer is used during this call and not kept.
void PhotoView::Setup(const Data::Photo& photo, const Data::PhotoState* photoState,
                      Managers::StateManager& stateManager, std::function<void()> onBuy) {
    _stateManager = &stateManager;
    _photoId = photo.Id;
    // The image is optional in the template, while the lock container, price label and buy button
    // are taken as given.
    if (auto* image = Find<Engine::Image>(kImage)) {
        image->sprite = Services::ResourcesManager::Load<Engine::Sprite>(photo.Path, photo.Bundle, photo.AtlasName);
    }
    // No state of the photo: nothing is known to lock it.
    GetNode(kLockContainer).SetActive(photoState != nullptr && photoState->IsLocked);
    priceLabel().SetText(std::to_string(photo.Price));
    Bind(buyButton(), std::move(onBuy));
}

// Polls the state, so a photo unlocked while its page is open loses the lock cover without a
// message to the page. A missing state counts as unlocked, as in Setup.
void PhotoView::FixedUpdate() {
    const Data::PhotoState* state = FindState(_stateManager, _photoId);
    const bool locked = state != nullptr && state->IsLocked;
    // Touches the node just on a change, not at each fixed step.
    if (lockShown() != locked) GetNode(kLockContainer).SetActive(locked);
}

Engine::ScrollRect& PhotoGalleryPopup::ScrollView() const { return Get<Engine::ScrollRect>(kScrollView); }
Engine::PagedScrollView& PhotoGalleryPopup::ScrollController() const {
    return Get<Engine::PagedScrollView>(kScrollView);
}

// Inactive children are left out, so the result holds the pages in use, in layout order.
std::vector<PhotoView*> PhotoGalleryPopup::Pages() const {
    std::vector<PhotoView*> pages;
    for (const auto& child : GetNode(kLayout).children()) {
        if (child->activeSelf()) {
            if (auto* page = child->GetComponent<PhotoView>()) pages.push_back(page);
        }
    }
    return pages;
}

// Starts from where the scroll view stands now, so a new target continues from a half-finished
// movement. The callback tests its Ref because the scroll view can be gone before the tween ends.
void PhotoGalleryPopup::TweenPosition(float position, float seconds) {
    Engine::ScrollRect& scroll = ScrollView();
    const float from = scroll.horizontalNormalizedPosition();
    Engine::Tweens::Float(*this, from, position, seconds, [ref = Ref<Engine::ScrollRect>(&scroll)](float value) {
        if (Engine::ScrollRect* s = ref.get()) s->SetHorizontalNormalizedPosition(value);
    });
}

void PhotoGalleryPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<PhotoGalleryPopupInitialisingData>(data);
    // A record of another type leaves the popup without photos, handlers or pages.
    if (record == nullptr) return;
    _photos = record->photos;
    _onClose = record->onClose;
    const int count = static_cast<int>(_photos.size());
    // Dropping the earlier subscriptions first keeps a second Setup from handling each scroll
    // event twice.
    _listeners.clear();
    // Arrows stop at the ends instead of wrapping round: on page 0 the left one computes max(0,
    // -1) = 0 and scrolls to the same page.
    Controls().Setup(
        [this] {
            _index = std::max(0, _index - 1);
            ScrollTo(_index);
        },
        [this] {
            _index = std::min(static_cast<int>(_photos.size()) - 1, _index + 1);
            ScrollTo(_index);
        });
    toggleControlsVisibilityButton().SetOnClick([this] {
        Engine::Node& controls = Controls().node();
        controls.SetActive(!controls.activeSelf());
    });
    Engine::PagedScrollView& paged = ScrollController();
    paged.itemCount = count;
    _listeners.push_back(paged.onItemSelected.AddListener([this](int item) {
        // ScrollTo stores _index before it starts the tween, so a report of the page already
        // chosen is ignored here and does not restart the movement.
        if (item != _index) ScrollTo(item);
    }));
    _listeners.push_back(paged.onPositionUpdate.AddListener(
        [](float position) { Engine::Log::Info(fmt::format("position {0}", position)); }));
    _listeners.push_back(paged.onDragEnded.AddListener([this] { OnDragEnded(); }));
    // Bound before the return for an empty list, so a gallery without photos can still be closed.
    // A vertical drag uses the same callback.
    Bind(CloseButton(), _onClose);
    if (count == 0) return;  // nothing to page through
    // A start outside the list opens the first page.
    _index = record->StartIndex >= 0 && record->StartIndex < count ? record->StartIndex : 0;
    // The texts are one-based while _index is zero-based, hence the + 1.
    Controls().Setup(_photos[static_cast<size_t>(_index)], _index + 1, count);

    Engine::Node& layout = GetNode(kLayout);
    const float pageWidth = Design::kWidth;
    // Pages are made in list order, which is what lets _index address both the photo and its
    // scroll position.
    for (const Data::Photo& photo : _photos) {
        auto& page = GetObject(ComponentTemplate<PhotoView>{PhotoViewPaths::kPhotoView}, &layout);
        // GalleryPosition assumes evenly spaced pages, so they must share one width.
        page.rectTransform().sizeDelta.x = pageWidth;
        // Setup takes the manager by reference, so the record must carry a StateManager whenever
        // it carries photos. The buy callback holds its own copy of the photo.
        page.Setup(photo, FindState(record->StateManager, photo.Id), *record->StateManager,
                   [onBuy = record->OnBuyPhoto, photo] {
                       if (onBuy) onBuy(photo);
                   });
    }
    // The normalised position depends on the content's width, which is not up to date until the
    // new pages are laid out. Setting the position before this rebuild would land on the wrong
    // page.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(layout.transform());
    const float position = GalleryPosition(_index, count);
    ScrollView().SetHorizontalNormalizedPosition(position);
    // Moves to the start page once more after 0.1 s, which corrects a shift caused by a later
    // layout pass. If nothing has moved, the tween runs from the position to itself.
    Engine::Tweens::DelayedCall(*this, 0.1f, [this, position] { TweenPosition(position, 0.1f); });
}

// Common path of arrows and swipes: it clamps the page, stores it, then moves the view and
// refreshes the texts, so counter and position stay in step. An empty list is left alone, since
// clamp needs an upper bound of at least 0.
void PhotoGalleryPopup::ScrollTo(int index) {
    const int count = static_cast<int>(_photos.size());
    if (count == 0) return;
    _index = std::clamp(index, 0, count - 1);
    TweenPosition(GalleryPosition(_index, count), kPageSeconds);
    Controls().Setup(_photos[static_cast<size_t>(_index)], _index + 1, count);
}

// Dragging the photo up or down by more than a third of the view's height closes the gallery; a
// shorter drag springs back. With a view 1800 high the limit is 600, and a drag of exactly 600
// still springs back.
void PhotoGalleryPopup::OnDragEnded() {
    Engine::ScrollRect& scroll = ScrollView();
    if (scroll.content == nullptr) return;
    const float height = scroll.viewRect().rect().height;
    if (std::fabs(scroll.content->anchoredPosition.y) > height / 3) {
        // Works on a copy, since closing may destroy the popup and with it the member that is
        // being called.
        if (auto close = _onClose) close();
        return;
    }
    Engine::RectTransform& content = *scroll.content;
    // Animates y alone; x belongs to the paging, which may be moving at the same moment.
    Engine::Tweens::Float(*this, content.anchoredPosition.y, 0, kSpringBackSeconds,
                          [ref = Ref<Engine::Node>(&content.node())](float y) {
                              if (Engine::Node* node = ref.get()) node->transform().anchoredPosition.y = y;
                          });
}

// ---------------------------------------------------------------- album cells

void AlbumFilterCell::Setup(const std::string& titleString, int index, bool isSelected,
                            std::function<void(int)> onSelect) {
    // SelectFilter calls this again on existing cells, so both the selected and the unselected
    // look are written in full.
    _selected = isSelected;
    _index = index;
    button().SetOnClick([onSelect = std::move(onSelect), index] {
        if (onSelect) onSelect(index);
    });
    Get<Label>(kTitle).SetKey(titleString);
    if (Engine::Node* background = FindNode(kBackgroundImage)) background->SetActive(isSelected);
    if (auto* selected = Find<Engine::Image>(kSelectedImage)) {
        selected->color = isSelected ? Engine::Color::White() : kUnselectedColor;
    }
}

// Covers two cases: a cell with a photo, and an empty slot when photo is null. Cells are reused,
// so each case has to overwrite what the other may have left behind. The lock and the star follow
// the two flags, not photoState.
void AlbumPhotoView::Setup(const Data::Photo* photo, const Data::PhotoState* photoState, bool isLocked,
                           bool isFavorite, std::function<void()> onOpen, std::function<void()> toggleFavorite,
                           bool isOverLimit, Managers::StateManager* stateManager) {
    _stateManager = stateManager;
    _overLimit = isOverLimit;
    // 0 marks an empty slot and makes FixedUpdate skip the cell.
    _photoId = photo != nullptr ? photo->Id : 0;
    (void)photoState;
    auto& image = Get<Engine::Image>(kImage);
    // The cell's own node must carry an Image, since the result is dereferenced directly.
    auto& background = *node().GetComponent<Engine::Image>();
    auto& favorite = favoriteButton();
    if (auto* fav = favorite.buttonImage()) fav->color = isFavorite ? favOn : favOff;
    Bind(favorite, std::move(toggleFavorite));
    if (photo == nullptr) {
        GetNode(kLockView).SetActive(false);
        image.sprite = nullptr;
        image.node().SetActive(false);
        // An empty slot beyond the player's slot count takes the locked colour; one that could
        // still take a photo has the normal empty colour.
        background.color = isOverLimit ? LockedSprite : NoPhotoSprire;
        favorite.node().SetActive(false);
        // Removes the tap handler of a photo the cell showed earlier, which would otherwise still
        // open it.
        button().SetOnClick({});
        return;
    }
    background.color = NoPhotoSprire;
    GetNode(kLockView).SetActive(isLocked);
    image.sprite = photo->ThumbnailPath.empty()
                       ? nullptr
                       : Services::ResourcesManager::Load<Engine::Sprite>(photo->ThumbnailPath);
    image.node().SetActive(true);
    Bind(button(), std::move(onOpen));
    // A locked photo cannot be marked as favourite until FixedUpdate sees it unlocked.
    favorite.node().SetActive(!isLocked);
}

// Works in one direction: it lifts the lock and brings back the star once the state says unlocked.
// Locking a shown photo again takes a new Setup.
void AlbumPhotoView::FixedUpdate() {
    if (_photoId == 0) return;
    const Data::PhotoState* state = FindState(_stateManager, _photoId);
    if (state == nullptr || state->IsLocked || !lockShown()) return;
    GetNode(kLockView).SetActive(false);
    favoriteButton().node().SetActive(true);
}

Label& AllPhotosHeader::counterTitle() const { return Get<Label>(kCounterTitle); }

// The total counts threads, not pictures: a thread with three photo messages adds one, and event
// threads add nothing. The unlocked number is the size of the player's photo list, so 4 entries
// against 12 such threads read "4/12".
void AllPhotosHeader::Setup(Managers::StateManager& stateManager, const Data::DataManager& dataManager) {
    _total = 0;
    for (const Data::ChatThread& thread : dataManager.AllChats()) {
        if (thread.IsEvent) continue;
        if (std::any_of(thread.Messages.begin(), thread.Messages.end(), CarriesPhoto)) ++_total;
    }
    const Data::MessengerState* messenger = stateManager.IsBound() ? stateManager.MessengerState() : nullptr;
    _unlocked = messenger != nullptr ? static_cast<int>(messenger->Photos.size()) : 0;
    const Data::Season* season = dataManager.Season();
    // Stored untranslated, so Write can look it up again in the new language.
    _seasonName = season != nullptr ? season->name : "";
    Write();
    // Clearing first keeps one subscription however often Setup runs.
    languageCallbacks.clear();
    languageCallbacks.push_back(Services::LocalizationManager::instance().OnLangChange.Subscribe([this] { Write(); }));
}

// Rebuilds both texts from the stored numbers and season name, so a language change needs no fresh
// count.
void AllPhotosHeader::Write() {
    Get<Label>(kContractTitle).SetText(Localised(_seasonName));
    std::string text = Localised("photos_unlocked_title");
    const std::string placeholder = "%count%";
    // A translation without the placeholder is shown unchanged, without the numbers.
    if (const auto at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), fmt::format("{0}/{1}", _unlocked, _total));
    }
    counterTitle().SetText(text);
}

void AllPhotosHeader::OnDestroy() {
    // The subscription captures this, so it has to go before the view does.
    languageCallbacks.clear();
    View::OnDestroy();
}

// Picks one of three icons and a background. In season 3, contract 5 gives the photo icon on blue,
// contract 3 the unlocked icon on green if unlocked, and otherwise the photo icon on green; -1
// stands for a cell without a thread.
void PhotoInAllPhotos::Setup(Managers::StateManager& stateManager, int contractNumber, bool isUnlocked) {
    GetNode(kContractNumberTitle).SetActive(false);
    GetNode(kContractNumberSubtitle).SetActive(false);
    // Without a bound state the season is 0, so contracts from 1 upwards count as still to come.
    const auto season = stateManager.IsBound() ? static_cast<int64_t>(stateManager.State().currentSeason) : 0;
    bool lock = false, unlocked = false, photo = false;
    Engine::Color colour = kGreen;
    // Has to be tested first: no season from 0 upwards is below -1, so an empty cell would
    // otherwise fall through to the green photo icon.
    if (contractNumber == -1) {
        lock = true;
        colour = kBlue;
    } else if (season < contractNumber) {
        photo = true;
        colour = kBlue;
    } else if (isUnlocked) {
        unlocked = true;
    } else {
        photo = true;
    }
    GetNode(kLockIcon).SetActive(lock);
    GetNode(kUnlockedIcon).SetActive(unlocked);
    GetNode(kPhotoIcon).SetActive(photo);
    if (auto* image = node().GetComponent<Engine::Image>()) image->color = colour;
}

// Reads the answer from the nodes, so it reports what is really shown, not what was last
// requested.
std::string PhotoInAllPhotos::shownIcon() const {
    if (GetNode(kLockIcon).activeSelf()) return "lock";
    if (GetNode(kUnlockedIcon).activeSelf()) return "unlocked";
    return GetNode(kPhotoIcon).activeSelf() ? "photo" : "";
}

Engine::Color PhotoInAllPhotos::background() const {
    const auto* image = node().GetComponent<Engine::Image>();
    return image != nullptr ? image->color : Engine::Color::White();
}

void GirlLineInAllPhotos::Setup(int girlId, const Data::DataManager& dataManager,
                                Managers::StateManager& stateManager, Managers::MessengerManager& /*messenger*/) {
    _girlId = girlId;
    PrepareForReuse();
    const Data::BaseGirl* girl = dataManager.Girl(girlId);
    auto& background = Get<Engine::Image>(kGirlBgImage);
    auto& picture = Get<Engine::Image>(kGirlImage);
    // For an unknown girl the picture and name keep their former content, and her rareness counts
    // as Common further down.
    if (girl != nullptr) {
        picture.sprite = girl->smallImage.empty()
                             ? nullptr
                             : Services::ResourcesManager::Load<Engine::Sprite>(girl->smallImage, girl->bundle);
        Get<Label>(kGirlName).SetKey(girl->name);
    }
    const Data::BaseGirlState* owned = stateManager.IsBound() ? stateManager.Girl(girlId) : nullptr;
    // A state entry alone is not ownership; level 0 means the girl is not owned yet.
    const bool isOwned = owned != nullptr && owned->Level != 0;
    const Data::Rareness rareness = girl != nullptr ? girl->rareness : Data::Rareness::Common;
    if (isOwned) {
        background.color = rareness == Data::Rareness::Epic   ? Theme::kPanelHeader
                           : rareness == Data::Rareness::Rare ? Theme::kSecondary
                                                              : Theme::kAccent;
        // Both branches set the materials, so a line set up again after the girl was gained does
        // not stay grey.
        background.material = Engine::Material::Normal;
        picture.material = Engine::Material::Normal;
    } else {
        background.color = Theme::kAccent;
        background.material = Engine::Material::Greyscale;
        picture.material = Engine::Material::Greyscale;
    }
    std::vector<const Data::ChatThread*> threads;
    for (const Data::ChatThread& thread : dataManager.AllChats()) {
        // A group chat matches for each of its recipients, so one thread can appear on the lines
        // of several girls.
        if (std::find(thread.Recipients.begin(), thread.Recipients.end(), girlId) != thread.Recipients.end()) {
            threads.push_back(&thread);
        }
    }
    const Data::MessengerState* messenger = stateManager.IsBound() ? stateManager.MessengerState() : nullptr;
    Engine::Node& layout = GetNode(kLayout);
    // The line has a fixed number of cells. Threads beyond kCells are not shown, and missing ones
    // are filled with -1 cells: with two threads, the cells from index 2 on show the lock.
    for (int i = 0; i < kCells; ++i) {
        auto& cell = GetObject(ComponentTemplate<PhotoInAllPhotos>{PhotoViewPaths::kPhotoInAllPhotos}, &layout);
        // Sets the order explicitly, as a reused cell need not already stand in the right place.
        cell.node().SetSiblingIndex(i);
        if (i < static_cast<int>(threads.size())) {
            const Data::ChatThread& thread = *threads[static_cast<size_t>(i)];
            const auto first = std::find_if(thread.Messages.begin(), thread.Messages.end(), CarriesPhoto);
            // The first photo message stands for its thread, so later photos do not affect the
            // cell. The end test must come before the dereference, because a thread may carry no
            // photo.
            const bool unlocked = first != thread.Messages.end() && FindPhotoState(messenger, first->AttachmentId) != nullptr;
            cell.Setup(stateManager, thread.Season, unlocked);
        } else {
            cell.Setup(stateManager, -1, false);
        }
    }
}

std::vector<PhotoInAllPhotos*> GirlLineInAllPhotos::Cells() const {
    std::vector<PhotoInAllPhotos*> cells;
    for (const auto& child : GetNode(kLayout).children()) {
        if (!child->activeSelf()) continue;
        if (auto* cell = child->GetComponent<PhotoInAllPhotos>()) cells.push_back(cell);
    }
    return cells;
}

// ---------------------------------------------------------------- album

std::string PhotosAlbumPopup::FilterTitle(int index) const {
    // Indices 0 and 1 are fixed filters, and from 2 on they address the chat groups. With three
    // groups the last valid index is 4, which gives position 2. FilteredPhotos uses the same
    // offset, so change both together.
    if (index == 0) return "filter_title_all";
    if (index == 1) return "filter_title_favorite";
    const PhotosAlbumPopupInitialisingData* d = Data();
    if (d == nullptr) return "";
    const auto& groups = d->MessengerManager->GroupedThreads;
    const auto position = static_cast<size_t>(index - 2);
    if (position >= groups.size()) return "";
    const auto& entry = *(groups.begin() + static_cast<std::ptrdiff_t>(position));
    if (entry.second.empty() || entry.second.front() == nullptr) return "";
    const Data::ChatThread& thread = *entry.second.front();
    // A group chat is titled with its own name, a chat with one recipient with the girl's name.
    if (thread.Recipients.size() > 1) return thread.Name;
    if (thread.Recipients.empty()) return "";
    const Data::BaseGirl* girl = d->DataManager->Girl(thread.Recipients.front());
    return girl != nullptr ? girl->name : "";
}

void PhotosAlbumPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<PhotosAlbumPopupInitialisingData>(data);
    if (record == nullptr) return;
    // The popup keeps its own copy, because button handlers and later layouts read it through
    // Data() long after this call.
    _initialisingData = *record;
    const PhotosAlbumPopupInitialisingData& d = *_initialisingData;
    // The new chat system has no slot limit to show. This must be settled before the counter is
    // bound and the photos are laid out, since both read the flag.
    if (d.DataManager->ChatSettings().NewChatSystem) showSlotsCount = false;
    if (auto* header = Find<AllPhotosHeader>(kHeader)) {
        header->Setup(*d.StateManager, *d.DataManager);
        // The album opens on the photo grid; the header belongs to the per-girl section, and
        // ShowGridSection brings it up there.
        header->node().SetActive(false);
    }
    if (auto* all = Find<SceneButton>(kAllYearsLabel)) all->SetOnClick([this] { ShowGridSection(false); });
    if (auto* grid = Find<SceneButton>(kThisYearLabel)) grid->SetOnClick([this] { ShowGridSection(true); });
    if (auto* counter = Find<SlotsCountContainer>(kSlotsCounter); counter != nullptr && showSlotsCount) {
        if (auto* buy = counter->Find<SceneButton>(SlotsCountContainer::kBuySlots)) {
            buy->SetOnClick([this] {
                // Reads the record at the moment of the tap, not the one that was current when the
                // button was bound.
                const PhotosAlbumPopupInitialisingData* current = Data();
                if (current == nullptr) return;
                IPopupPresentable* popups = current->PopupManager;
                popups->PresentPopup(
                    PopupType::BuyMemorySlots,
                    BuyPhotoSlotsPopupInitialisingData(
                        current->MessengerManager->ChatSettings(), *current->StateManager,
                        [onBuy = current->OnBuyMemorySlot, popups](const Data::MemorySlotsOffer& offer) {
                            if (!onBuy) return;
                            onBuy(offer, [popups](bool bought) {
                                // The offer closes after a successful purchase; a failed or
                                // cancelled one leaves it open for another try.
                                if (bought) popups->DismissTop();
                            });
                        },
                        [popups] { popups->DismissTop(); }));
            });
        }
    }
    LayoutPhotos();
    _listeners.clear();
    // Redraws the grid when photos arrive or change while the album is open. The handler captures
    // this, so OnDestroy drops it.
    _listeners.push_back(d.MessengerManager->OnPhotosUpdated.Subscribe([this] { LayoutPhotos(); }));
    if (auto* filters = Find<SceneButton>(kFiltersButton)) {
        filters->SetOnClick([this] {
            Engine::Node& place = GetNode(kFiltersPlace);
            place.SetActive(!place.activeSelf());
        });
        if (auto* title = Find<Label>(kFiltersButtonTitle)) title->SetKey("filter_title_all");
        Engine::Node& place = GetNode(kFiltersPlace);
        // Two fixed filters plus one per group: three groups give last = 4 and five cells, 0 to 4.
        const int last = static_cast<int>(d.MessengerManager->GroupedThreads.size()) + 1;
        for (int index = 0; index <= last; ++index) {
            auto& cell = GetObject(ComponentTemplate<AlbumFilterCell>{PhotoViewPaths::kAlbumFilterCell}, &place);
            cell.Setup(FilterTitle(index), index, index == _selectedFilterIndex, [this](int i) { SelectFilter(i); });
        }
    }
}

std::vector<AlbumFilterCell*> PhotosAlbumPopup::Filters() const {
    std::vector<AlbumFilterCell*> filters;
    if (Engine::Node* place = FindNode(kFiltersPlace)) {
        for (const auto& child : place->children()) {
            if (auto* cell = child->GetComponent<AlbumFilterCell>(); cell != nullptr && child->activeSelf()) {
                filters.push_back(cell);
            }
        }
    }
    return filters;
}

// The index is stored first because FilteredPhotos reads it when LayoutPhotos runs at the end.
void PhotosAlbumPopup::SelectFilter(int index) {
    _selectedFilterIndex = index;
    if (Engine::Node* place = FindNode(kFiltersPlace)) place->SetActive(false);
    // Hiding the parent leaves the cells' own active flags set, so Filters() still finds them.
    // They are set up again to move the selected look, not created anew.
    for (AlbumFilterCell* cell : Filters()) {
        const int i = cell->index();
        cell->Setup(FilterTitle(i), i, i == index, [this](int selected) { SelectFilter(selected); });
    }
    if (auto* title = Find<Label>(kFiltersButtonTitle)) title->SetKey(FilterTitle(index));
    LayoutPhotos();
}

// Switches one layout node between the photo grid and the per-girl lines. Cell size and padding
// are changed before the matching layout function fills the node.
void PhotosAlbumPopup::ShowGridSection(bool grid) {
    auto* allYears = Find<SceneButton>(kAllYearsLabel);
    auto* thisYear = Find<SceneButton>(kThisYearLabel);
    if (Engine::Node* marker = FindNode(kSectionSelection); marker != nullptr) {
        if (SceneButton* under = grid ? thisYear : allYears) {
            Engine::Vector2 at = marker->transform().localPosition();
            // Just x follows the chosen label; the marker keeps its height.
            at.x = under->node().transform().localPosition().x;
            marker->transform().SetLocalPosition(at);
        }
    }
    auto colour = [](SceneButton* button, Engine::Color c) {
        if (button == nullptr) return;
        if (auto* label = button->node().GetComponentInChildren<Label>()) label->textComponent().color = c;
    };
    colour(thisYear, grid ? SelectedColor : DeselectedColor);
    colour(allYears, grid ? DeselectedColor : SelectedColor);
    auto* layoutGroup = GetNode(kLayout).GetComponent<Engine::GridLayoutGroup>();
    if (Engine::Node* header = FindNode(kHeader)) header->SetActive(!grid);
    if (grid) {
        if (layoutGroup != nullptr) {
            // Square cells put several photos in a row, while the 1020 wide cell of the other
            // section leaves one girl per row. The larger top padding applies when the slot
            // counter is shown.
            layoutGroup->cellSize = {230, 230};
            layoutGroup->padding.top = showSlotsCount ? 100 : 20;
        }
        LayoutPhotos();
    } else {
        if (layoutGroup != nullptr) {
            layoutGroup->cellSize = {1020, 260};
            layoutGroup->padding.top = 120;
        }
        LayoutAllPhotos();
    }
}

// Returns copies, so the grid and its tap handlers work on a fixed list. To change a photo, look
// up its state by id as the favourite handler does.
std::vector<Data::PhotoState> PhotosAlbumPopup::FilteredPhotos() const {
    std::vector<Data::PhotoState> photos;
    const PhotosAlbumPopupInitialisingData* d = Data();
    const Data::MessengerState* messenger = d != nullptr ? d->MessengerManager->messengerState() : nullptr;
    if (messenger == nullptr) return photos;
    if (_selectedFilterIndex == 0) return messenger->Photos;
    if (_selectedFilterIndex == 1) {
        std::copy_if(messenger->Photos.begin(), messenger->Photos.end(), std::back_inserter(photos),
                     [](const Data::PhotoState& p) { return p.IsFavorite; });
        return photos;
    }
    const auto& groups = d->MessengerManager->GroupedThreads;
    const auto position = static_cast<size_t>(_selectedFilterIndex - 2);
    if (position >= groups.size()) return photos;
    const auto& entry = *(groups.begin() + static_cast<std::ptrdiff_t>(position));
    // Photos follow thread and message order here, not the order of the player's list. A photo
    // attached to two messages is listed twice, and one without a state entry is left out.
    for (const Data::ChatThread* thread : entry.second) {
        if (thread == nullptr) continue;
        for (const Data::Message& message : thread->Messages) {
            if (!CarriesPhoto(message)) continue;
            if (const Data::PhotoState* state = FindPhotoState(messenger, message.AttachmentId)) photos.push_back(*state);
        }
    }
    return photos;
}

std::vector<AlbumPhotoView*> PhotosAlbumPopup::Cells() const {
    std::vector<AlbumPhotoView*> cells;
    for (const auto& child : GetNode(kLayout).children()) {
        if (!child->activeSelf()) continue;
        if (auto* cell = child->GetComponent<AlbumPhotoView>()) cells.push_back(cell);
    }
    return cells;
}

std::vector<GirlLineInAllPhotos*> PhotosAlbumPopup::GirlLines() const {
    std::vector<GirlLineInAllPhotos*> lines;
    for (const auto& child : GetNode(kLayout).children()) {
        // A line already destroyed is skipped even if the layout still lists it.
        if (child->destroyed() || !child->activeSelf()) continue;
        if (auto* line = child->GetComponent<GirlLineInAllPhotos>()) lines.push_back(line);
    }
    return lines;
}

// Rebuilds the grid from scratch: cells in use go back to the pool, girl lines are destroyed, then
// come the filtered photos and finally empty slots up to the number of known photos.
void PhotosAlbumPopup::LayoutPhotos() {
    const PhotosAlbumPopupInitialisingData* d = Data();
    if (d == nullptr) return;
    Engine::Node& layout = GetNode(kLayout);
    for (AlbumPhotoView* cell : GetAll(ComponentTemplate<AlbumPhotoView>{PhotoViewPaths::kAlbumPhotoView})) {
        cell->node().SetActive(false);
        // Parked cells move under the popup, so they take up no sibling positions in the layout
        // while new cells are placed by index.
        cell->node().SetParent(&node(), true);
        RemovedFromUsed(*cell);
    }
    DestroyGirlLines(layout);
    const Data::MessengerState* messenger = d->MessengerManager->messengerState();
    // Without a messenger state both numbers are 0, and in the old chat system each empty cell
    // then counts as over the limit.
    const int slots = messenger != nullptr ? messenger->MemorySlotsCount : 0;
    const int owned = messenger != nullptr ? static_cast<int>(messenger->Photos.size()) : 0;
    if (auto* counter = Find<SlotsCountContainer>(kSlotsCounter)) {
        counter->node().SetActive(showSlotsCount);
        if (showSlotsCount) counter->Show(owned, slots);
    }
    const std::vector<Data::PhotoState> photos = FilteredPhotos();
    int position = 0;
    for (const Data::PhotoState& state : photos) {
        auto& cell = GetObject(ComponentTemplate<AlbumPhotoView>{PhotoViewPaths::kAlbumPhotoView}, &layout);
        cell.node().SetSiblingIndex(position);
        const int index = position++;
        // The handlers below capture the id and the list by value, since the loop's own variables
        // are gone when a tap comes.
        const int photoId = state.PhotoId;
        cell.Setup(FindPhoto(d->AllPhotos, photoId), &state, state.IsLocked, state.IsFavorite,
                   [this, photos, index] { OpenPhotos(photos[static_cast<size_t>(index)], photos, index); },
                   [this, photoId] {
                       const PhotosAlbumPopupInitialisingData* current = Data();
                       if (current == nullptr) return;
                       // The mark goes to the kept state, because the loop's entry is a copy and a
                       // change there would be lost.
                       if (Data::PhotoState* kept = FindState(current->StateManager, photoId)) {
                           kept->IsFavorite = !kept->IsFavorite;
                       }
                       // Refreshes the star, and under the favourites filter also drops a photo
                       // that has just lost its mark.
                       LayoutPhotos();
                   },
                   false, d->StateManager);
    }
    const bool newSystem = d->DataManager->ChatSettings().NewChatSystem;
    // With 10 known photos, 4 shown and 6 slots, cells 4 and 5 are free and cells 6 to 9 are over
    // the limit. The new chat system marks none as over the limit.
    for (int i = position; i < static_cast<int>(d->AllPhotos.size()); ++i) {
        auto& cell = GetObject(ComponentTemplate<AlbumPhotoView>{PhotoViewPaths::kAlbumPhotoView}, &layout);
        cell.node().SetSiblingIndex(i);
        cell.Setup(nullptr, nullptr, false, false, {}, {}, !newSystem && i >= slots, d->StateManager);
    }
}

// Shows one line for each girl who is a recipient of at least one chat. Photo cells are parked
// first, as in LayoutPhotos, because both sections share the layout node.
void PhotosAlbumPopup::LayoutAllPhotos() {
    const PhotosAlbumPopupInitialisingData* d = Data();
    if (d == nullptr) return;
    Engine::Node& layout = GetNode(kLayout);
    for (AlbumPhotoView* cell : GetAll(ComponentTemplate<AlbumPhotoView>{PhotoViewPaths::kAlbumPhotoView})) {
        cell->node().SetActive(false);
        cell->node().SetParent(&node(), true);
        RemovedFromUsed(*cell);
    }
    if (auto* counter = Find<SlotsCountContainer>(kSlotsCounter)) counter->node().SetActive(false);
    DestroyGirlLines(layout);
    std::vector<const Data::BaseGirl*> girls;
    for (const Data::BaseGirl& girl : d->DataManager->AllGirls()) {
        const bool writes = std::any_of(d->DataManager->AllChats().begin(), d->DataManager->AllChats().end(),
                                        [&](const Data::ChatThread& thread) {
                                            return std::find(thread.Recipients.begin(), thread.Recipients.end(),
                                                             girl.id) != thread.Recipients.end();
                                        });
        if (writes) girls.push_back(&girl);
    }
    auto owned = [&](const Data::BaseGirl* girl) {
        const Data::BaseGirlState* state = d->StateManager->Girl(girl->id);
        return state != nullptr && state->Level != 0;
    };
    // Owned girls come first, and the stable sort keeps the content order within both parts: A, B,
    // C, D with B and D owned becomes B, D, A, C.
    std::stable_sort(girls.begin(), girls.end(),
                     [&](const Data::BaseGirl* a, const Data::BaseGirl* b) { return owned(a) && !owned(b); });
    for (const Data::BaseGirl* girl : girls) {
        // Lines are instantiated directly, not taken from the pool, which is why DestroyGirlLines
        // destroys them instead of parking them.
        auto& line = scene().templates().Instantiate<GirlLineInAllPhotos>(PhotoViewPaths::kGirlLineInAllPhotos, &layout);
        line.Setup(girl->id, *d->DataManager, *d->StateManager, *d->MessengerManager);
    }
}

// Runs three steps in order: consent to sensitive content, the offer of more slots for a locked
// photo in the old chat system, and then the gallery. The first two present their own popup and
// return.
void PhotosAlbumPopup::OpenPhotos(const Data::PhotoState& photoState, const std::vector<Data::PhotoState>& photos,
                                  int /*index*/) {
    const PhotosAlbumPopupInitialisingData* d = Data();
    if (d == nullptr) return;
    IPopupPresentable* popups = d->PopupManager;
    if (!SensitiveContentAccepted()) {
        popups->PresentPopup(PopupType::SensitiveContent,
                             SensitiveContentPopupInitialisingData(
                                 [this, popups, photoState, photos, self = Ref<PhotosAlbumPopup>(this)] {
                                     AcceptSensitiveContent();
                                     // The consent popup must go before the gallery is presented,
                                     // since DismissTop acts on whatever is on top.
                                     popups->DismissTop();
                                     // Starts over with the captured copies and now passes the
                                     // consent test. The Ref is tested because the album may have
                                     // been closed meanwhile.
                                     if (self.get() != nullptr) OpenPhotos(photoState, photos, 0);
                                 },
                                 [popups] { popups->DismissTop(); }));
        return;
    }
    const bool newSystem = d->DataManager->ChatSettings().NewChatSystem;
    if (photoState.IsLocked && !newSystem) {
        popups->PresentPopup(
            PopupType::BuyMemorySlots,
            BuyPhotoSlotsPopupInitialisingData(
                d->MessengerManager->ChatSettings(), *d->StateManager,
                [onBuy = d->OnBuyMemorySlot, popups](const Data::MemorySlotsOffer& offer) {
                    if (!onBuy) return;
                    onBuy(offer, [popups](bool bought) {
                        if (bought) popups->DismissTop();
                    });
                },
                [popups] { popups->DismissTop(); }));
        return;
    }
    const Data::MessengerState* messenger = d->MessengerManager->messengerState();
    const int slots = messenger != nullptr ? messenger->MemorySlotsCount : 0;
    std::vector<Data::Photo> gallery;
    int start = -1;
    for (const Data::PhotoState& state : photos) {
        // In the old system locked photos are skipped and the gallery stops growing at the slot
        // count: with 3 slots and 5 unlocked photos it holds the first 3.
        if (!newSystem && (state.IsLocked || static_cast<int>(gallery.size()) >= slots)) continue;
        const Data::Photo* photo = FindPhoto(d->AllPhotos, state.PhotoId);
        if (photo == nullptr) continue;
        // The start page counts gallery entries, not positions in the list, since skipped photos
        // shift them. If A is locked and C is tapped in A, B, C, the start is 1. The start < 0
        // test keeps the first match when a photo occurs twice.
        if (state.PhotoId == photoState.PhotoId && start < 0) start = static_cast<int>(gallery.size());
        gallery.push_back(*photo);
    }
    // A tapped photo beyond the slots the gallery holds opens it at the first page; nothing, at nothing.
    if (gallery.empty()) return;
    popups->PresentPopup(PopupType::PhotoGallery,
                         PhotoGalleryPopupInitialisingData(gallery, std::max(start, 0), *d->StateManager,
                                                           [popups] { popups->DismissTop(); }, d->OnBuyPhoto));
}

void PhotosAlbumPopup::Awake() {
    BasePopupView::Awake();
    // Keeps the album visible beneath the popups it presents, such as the gallery and the slot
    // offer.
    hidesWhenOtherPopupPushed = false;
}

void PhotosAlbumPopup::OnDestroy() {
    // The photo-update handler captures this, so it must be dropped before the popup is torn down.
    _listeners.clear();
    BasePopupView::OnDestroy();
}

}  // namespace UI
