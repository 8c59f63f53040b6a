/** @file ChatItemViews.h The requirement views of item answers, and the popups about chat rewards and photos.
 */
#pragma once

#include <functional>
#include <string_view>

#include "model/content/Chat.h"
#include "ui/kit/View.h"
#include "ui/popups/BasePopupView.h"
#include "ui/widgets/SceneButton.h"

namespace Data {
struct MessengerState;
}
namespace Engine {
class Image;
}

namespace UI {

class Label;

/** Owned against needed as a bar fill: more than 1 when more are owned; a need of 0 or less shows full. */
float ItemProgress(int owned, int needed);

/** One requirement of an item answer: the item, owned against needed. */
class ItemView : public View {
public:
    static constexpr std::string_view kItemImage = "ItemImage";
    static constexpr std::string_view kProgressTitle = "ProgressTitle";
    static constexpr std::string_view kProgressBar = "ProgressBar/Fill";

    void Setup(const Data::ChatItem& item, const Data::ItemRequirement& itemRequirement,
               const Data::MessengerState& messengerState);
    Label& ProgressTitle() const;
    Engine::Image& ProgressBar() const;
    /** The fill as set, before the bar clamps it for drawing. */
    float progress() const { return _progress; }

private:
    float _progress = 0;
};

/** An item's icon with a number. */
class ItemViewMini : public View {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kNumberOfItemsTitle = "NumberOfItemsTitle";

    void Setup(const Data::ChatItem& item, int numberOfItems);
    Label& NumberOfItemsTitle() const;
};

class DoubleChatRewardsPopupInitialisingData : public BasePopupInitialisingData {
public:
    DoubleChatRewardsPopupInitialisingData(std::function<void()> onCollect, std::function<void()> onDouble)
        : OnCollect(std::move(onCollect)), OnDouble(std::move(onDouble)) {}
    std::function<void()> OnCollect;
    std::function<void()> OnDouble;
};

/** A chest won in a chat of the old system: take it, or watch an advert for it twice. */
class DoubleChatRewardsPopup : public BasePopupView {
public:
    static constexpr std::string_view kCollect = "Content/Collect";
    static constexpr std::string_view kDouble = "Content/Double";

    void Setup(const BasePopupInitialisingData& data) override;
    SceneButton& collectButton() const { return Get<SceneButton>(kCollect); }
    SceneButton& doubleButton() const { return Get<SceneButton>(kDouble); }
};

class SensitiveContentPopupInitialisingData : public BasePopupInitialisingData {
public:
    SensitiveContentPopupInitialisingData(std::function<void()> accept, std::function<void()> close)
        : onClose(std::move(close)), onAccept(std::move(accept)) {}
    std::function<void()> onClose;
    std::function<void()> onAccept;
};

/** The notice before the first photo is shown. */
class SensitiveContentPopup : public BasePopupView {
public:
    static constexpr std::string_view kAccept = "Content/Accept";
    static constexpr std::string_view kClose = "Content/Close";

    void Setup(const BasePopupInitialisingData& data) override;
    SceneButton& acceptButton() const { return Get<SceneButton>(kAccept); }
    SceneButton& closeButton() const { return Get<SceneButton>(kClose); }
};

}  // namespace UI
