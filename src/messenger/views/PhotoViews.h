/** @file PhotoViews.h The photo gallery (one page per photo) and the photo album (the grid of received photos by
 * filter, and the girls with one cell per chat thread). */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/content/Chat.h"
#include "model/content/ChatSettings.h"
#include "platform/core/Event.h"
#include "ui/kit/View.h"
#include "ui/popups/BasePopupView.h"
#include "ui/widgets/SceneButton.h"

namespace Data {
class DataManager;
struct MessengerState;
struct PhotoState;
}  // namespace Data
namespace Engine {
class PagedScrollView;
class ScrollRect;
}  // namespace Engine
namespace Managers {
class MessengerManager;
class StateManager;
}  // namespace Managers

namespace UI {

class Label;
class IPopupPresentable;

/** Template paths of the photo views. */
namespace PhotoViewPaths {
inline constexpr const char* kPhotoView = "Messenger/PhotoView";
inline constexpr const char* kAlbumPhotoView = "Messenger/AlbumPhotoView";
inline constexpr const char* kAlbumFilterCell = "Messenger/AlbumFilterCell";
inline constexpr const char* kGirlLineInAllPhotos = "Messenger/GirlLineInAllPhotos";
inline constexpr const char* kPhotoInAllPhotos = "Messenger/PhotoInAllPhotos";
}  // namespace PhotoViewPaths

/** Where page `index` of `count` sits as a horizontal normalised position: 0 for a single page. */
float GalleryPosition(int index, int count);

class PhotoGalleryPopupInitialisingData : public BasePopupInitialisingData {
public:
    PhotoGalleryPopupInitialisingData(std::vector<Data::Photo> pages, int startIndex,
                                      Managers::StateManager& stateManager, std::function<void()> close,
                                      std::function<void(const Data::Photo&)> onBuyPhoto)
        : photos(std::move(pages)), StateManager(&stateManager), StartIndex(startIndex), onClose(std::move(close)),
          OnBuyPhoto(std::move(onBuyPhoto)) {}
    std::vector<Data::Photo> photos;
    Managers::StateManager* StateManager;
    int StartIndex;
    std::function<void()> onClose;
    std::function<void(const Data::Photo&)> OnBuyPhoto;
};

/** The paging buttons, the page's description and the page counter. */
class PhotoGalleryControlsView : public View {
public:
    static constexpr std::string_view kLeftButton = "LeftButton";
    static constexpr std::string_view kRightButton = "RightButton";
    static constexpr std::string_view kDescriptionTitle = "DescriptionTitle";
    static constexpr std::string_view kCounterTitle = "CounterTitle";

    void Setup(std::function<void()> onLeft, std::function<void()> onRight);
    /** `index` is 1-based. */
    void Setup(const Data::Photo& photo, int index, int amount);
    SceneButton& LeftButton() const { return Get<SceneButton>(kLeftButton); }
    SceneButton& RightButton() const { return Get<SceneButton>(kRightButton); }
    Label& DescriptionTitle() const;
    Label& CounterTitle() const;
};

/** One page: the photo, and while it is locked its price and a buy button. */
class PhotoView : public View {
public:
    static constexpr std::string_view kImage = "Image";
    static constexpr std::string_view kLockContainer = "LockContainer";
    static constexpr std::string_view kBuyButton = "LockContainer/BuyButton";
    static constexpr std::string_view kPriceLabel = "LockContainer/PriceLabel";

    /** `photoState` may be none (then the page counts as not locked); looked up again by id each fixed step. */
    void Setup(const Data::Photo& photo, const Data::PhotoState* photoState, Managers::StateManager& stateManager,
               std::function<void()> onBuy);
    SceneButton& buyButton() const { return Get<SceneButton>(kBuyButton); }
    Label& priceLabel() const;
    bool lockShown() const { return GetNode(kLockContainer).activeSelf(); }
    int photoId() const { return _photoId; }

protected:
    void FixedUpdate() override;

private:
    Managers::StateManager* _stateManager = nullptr;
    int _photoId = 0;
};

/** The photos full screen, one page each, with paging, a counter, the controls toggle and a swipe to close. */
class PhotoGalleryPopup : public BasePopupView {
public:
    static constexpr std::string_view kScrollView = "ScrollView";
    static constexpr std::string_view kLayout = "ScrollView/Layout";
    static constexpr std::string_view kControls = "Controls";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kToggleControls = "ToggleControls";
    static constexpr float kPageSeconds = 0.3f;
    static constexpr float kSpringBackSeconds = 0.3f;

    void Setup(const BasePopupInitialisingData& data) override;
    void ScrollTo(int index);

    int index() const { return _index; }
    PhotoGalleryControlsView& Controls() const { return Get<PhotoGalleryControlsView>(kControls); }
    SceneButton& CloseButton() const { return Get<SceneButton>(kCloseButton); }
    SceneButton& toggleControlsVisibilityButton() const { return Get<SceneButton>(kToggleControls); }
    Engine::ScrollRect& ScrollView() const;
    Engine::PagedScrollView& ScrollController() const;
    std::vector<PhotoView*> Pages() const;

private:
    void OnDragEnded();
    void TweenPosition(float position, float seconds);

    std::vector<Data::Photo> _photos;
    std::function<void()> _onClose;
    int _index = 0;
    std::vector<Engine::Subscription> _listeners;
};

class PhotosAlbumPopupInitialisingData : public BasePopupInitialisingData {
public:
    using BuyMemorySlot = std::function<void(const Data::MemorySlotsOffer&, std::function<void(bool)> done)>;

    PhotosAlbumPopupInitialisingData(Managers::MessengerManager& messengerManager, std::vector<Data::Photo> allPhotos,
                                     IPopupPresentable& popupManager, Managers::StateManager& stateManager,
                                     const Data::DataManager& dataManager, BuyMemorySlot onBuyMemorySlot,
                                     std::function<void(const Data::Photo&)> onBuyPhoto)
        : MessengerManager(&messengerManager), AllPhotos(std::move(allPhotos)), PopupManager(&popupManager),
          StateManager(&stateManager), DataManager(&dataManager), OnBuyMemorySlot(std::move(onBuyMemorySlot)),
          OnBuyPhoto(std::move(onBuyPhoto)) {}
    Managers::MessengerManager* MessengerManager;
    std::vector<Data::Photo> AllPhotos;
    UI::IPopupPresentable* PopupManager;
    Managers::StateManager* StateManager;
    const Data::DataManager* DataManager;
    BuyMemorySlot OnBuyMemorySlot;
    std::function<void(const Data::Photo&)> OnBuyPhoto;
};

/** One filter of the album: all, favourites, or a chat group. */
class AlbumFilterCell : public View {
public:
    static constexpr std::string_view kBackgroundImage = "BackgroundImage";
    static constexpr std::string_view kSelectedImage = "SelectedImage";
    static constexpr std::string_view kTitle = "Title";
    static constexpr Engine::Color kUnselectedColor = Engine::Color::FromRgba32(0xC75129FF);

    void Setup(const std::string& titleString, int index, bool isSelected, std::function<void(int)> onSelect);
    SceneButton& button() const { return Get<SceneButton>(""); }
    bool selected() const { return _selected; }
    int index() const { return _index; }

private:
    bool _selected = false;
    int _index = 0;
};

/** One cell of the album grid: a photo (locked, favourite) or an empty place. */
class AlbumPhotoView : public View {
public:
    static constexpr std::string_view kImage = "Image";
    static constexpr std::string_view kLockView = "LockView";
    static constexpr std::string_view kLockIcon = "LockView/LockIcon";
    static constexpr std::string_view kFavoriteButton = "FavoriteButton";
    static constexpr Engine::Color LockedSprite = Engine::Color::FromRgba32(0x4A3A5AFF);   // background over the limit
    static constexpr Engine::Color NoPhotoSprire = Engine::Color::FromRgba32(0xE8D8EEFF);  // an empty place
    static constexpr Engine::Color favOn = Engine::Color::FromRgba32(0xE2559BFF);
    static constexpr Engine::Color favOff = Engine::Color::FromRgba32(0xB8A8C8FF);

    /** `photo` none: an empty cell. */
    void Setup(const Data::Photo* photo, const Data::PhotoState* photoState, bool isLocked, bool isFavorite,
               std::function<void()> onOpen, std::function<void()> toggleFavorite, bool isOverLimit,
               Managers::StateManager* stateManager);
    SceneButton& button() const { return Get<SceneButton>(""); }
    SceneButton& favoriteButton() const { return Get<SceneButton>(kFavoriteButton); }
    bool hasPhoto() const { return _photoId != 0; }
    int photoId() const { return _photoId; }
    bool lockShown() const { return GetNode(kLockView).activeSelf(); }
    bool isOverLimit() const { return _overLimit; }

protected:
    void FixedUpdate() override;

private:
    Managers::StateManager* _stateManager = nullptr;
    int _photoId = 0;
    bool _overLimit = false;
};

/** The girls section's header: the season and how many chat photos are unlocked. */
class AllPhotosHeader : public View {
public:
    static constexpr std::string_view kContractTitle = "ContractTitle";
    static constexpr std::string_view kCounterTitle = "CounterTitle";

    void Setup(Managers::StateManager& stateManager, const Data::DataManager& dataManager);
    Label& counterTitle() const;
    int unlocked() const { return _unlocked; }
    int total() const { return _total; }

protected:
    void OnDestroy() override;

private:
    void Write();

    int _unlocked = 0;
    int _total = 0;
    std::string _seasonName;
    std::vector<Engine::Subscription> languageCallbacks;
};

/** One cell of a girl's line: a thread's photo, owned, to come, or no thread. */
class PhotoInAllPhotos : public View {
public:
    static constexpr std::string_view kBackgroundImage = "";
    static constexpr std::string_view kLockIcon = "LockIcon";
    static constexpr std::string_view kUnlockedIcon = "UnlockedIcon";
    static constexpr std::string_view kPhotoIcon = "PhotoIcon";
    static constexpr std::string_view kContractNumberTitle = "ContractNumberTitle";
    static constexpr std::string_view kContractNumberSubtitle = "ContractNumberSubtitle";
    static constexpr Engine::Color kBlue = Engine::Color::FromRgba32(0x477DB0FF);
    static constexpr Engine::Color kGreen = Engine::Color::FromRgba32(0x1DB965FF);

    void Setup(Managers::StateManager& stateManager, int contractNumber, bool isUnlocked);
    /** Which icon shows: "lock", "unlocked" or "photo". */
    std::string shownIcon() const;
    Engine::Color background() const;
};

/** A girl who has chat threads, with one cell for each of her first five threads. */
class GirlLineInAllPhotos : public IObjectsPull {
public:
    static constexpr std::string_view kGirlBgImage = "GirlBgImage";
    static constexpr std::string_view kGirlImage = "GirlBgImage/GirlImage";
    static constexpr std::string_view kGirlName = "GirlName";
    static constexpr std::string_view kLayout = "Layout";
    static constexpr int kCells = 5;

    void Setup(int girlId, const Data::DataManager& dataManager, Managers::StateManager& stateManager,
               Managers::MessengerManager& messengerManager);
    std::vector<PhotoInAllPhotos*> Cells() const;
    int girlId() const { return _girlId; }

private:
    int _girlId = 0;
};

/**
 * The photos tab (kinds PhotosAlbum, PhotosAlbum2, PhotosAlbum3: three templates of this class). Works with
 * whichever optional parts its template has: the header, the section switch, the slot counter, the filters.
 */
class PhotosAlbumPopup : public BasePopupView {
public:
    static constexpr std::string_view kLayout = "Content/List/Viewport/Content";
    static constexpr std::string_view kFiltersButton = "Content/FiltersButton";
    static constexpr std::string_view kFiltersButtonTitle = "Content/FiltersButton/Label";
    static constexpr std::string_view kFiltersPlace = "Content/FiltersPlace";
    static constexpr std::string_view kSectionSelection = "Content/Sections/SectionSelection";
    static constexpr std::string_view kAllYearsLabel = "Content/Sections/AllYearsLabel";
    static constexpr std::string_view kThisYearLabel = "Content/Sections/ThisYearLabel";
    static constexpr std::string_view kHeader = "Content/Header";
    static constexpr std::string_view kSlotsCounter = "Content/SlotsCounter";
    static constexpr Engine::Color SelectedColor = Engine::Color::FromRgba32(0xE2559BFF);
    static constexpr Engine::Color DeselectedColor = Engine::Color::FromRgba32(0x8A7A9AFF);

    void Setup(const BasePopupInitialisingData& data) override;
    void LayoutPhotos();
    void LayoutAllPhotos();
    void SelectFilter(int index);
    void OpenPhotos(const Data::PhotoState& photoState, const std::vector<Data::PhotoState>& photos, int index);
    /** The grid section (true) or the girls section. */
    void ShowGridSection(bool grid);

    bool showSlotsCount = true;
    int selectedFilterIndex() const { return _selectedFilterIndex; }
    std::vector<AlbumPhotoView*> Cells() const;
    std::vector<AlbumFilterCell*> Filters() const;
    std::vector<GirlLineInAllPhotos*> GirlLines() const;
    /** The filter's title key ("filter_title_all", "filter_title_favorite", or a chat group's name key). */
    std::string FilterTitle(int index) const;

protected:
    /** A tab window: it stays under the popups opened over it. */
    void Awake() override;
    void OnDestroy() override;

private:
    const PhotosAlbumPopupInitialisingData* Data() const { return _initialisingData ? &*_initialisingData : nullptr; }
    std::vector<Data::PhotoState> FilteredPhotos() const;

    std::optional<PhotosAlbumPopupInitialisingData> _initialisingData;
    int _selectedFilterIndex = 0;
    std::vector<Engine::Subscription> _listeners;
};

}  // namespace UI
