/** @file ChatItemViews.cpp Requirement views of item answers and the chat-reward and photo popups. */
#include "messenger/views/ChatItemViews.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "model/state/MessengerState.h"
#include "platform/scene/Graphic.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Label.h"
#include "ui/kit/Theme.h"

namespace UI {

namespace {

void Bind(SceneButton& button, const std::function<void()>& callback) {
    button.SetOnClick([callback] {
        if (callback) callback();
    });
}

const Engine::Sprite* Icon(const std::string& path) {
    return path.empty() ? nullptr : Services::ResourcesManager::Load<Engine::Sprite>(path);
}

Engine::Color RarenessColor(Data::Rareness rareness) {
    switch (rareness) {
        case Data::Rareness::Rare: return Theme::kSecondary;
        case Data::Rareness::Epic: return Theme::kPanelHeader;
        case Data::Rareness::Common: break;
    }
    return Theme::kAccent;
}

}  // namespace

float ItemProgress(int owned, int needed) {
    if (needed <= 0) return 1.0F;
    return static_cast<float>(std::max(owned, 0)) / static_cast<float>(needed);
}

Label& ItemView::ProgressTitle() const { return Get<Label>(kProgressTitle); }
Engine::Image& ItemView::ProgressBar() const { return Get<Engine::Image>(kProgressBar); }

void ItemView::Setup(const Data::ChatItem& item, const Data::ItemRequirement& itemRequirement,
                     const Data::MessengerState& messengerState) {
    if (auto* image = Find<Engine::Image>(kItemImage)) image->sprite = Icon(item.Icon);
    const auto entry = std::find_if(messengerState.Equipment.begin(), messengerState.Equipment.end(),
                                    [&](const Data::ItemState& state) { return state.ItemId == item.Id; });
    const int owned = entry == messengerState.Equipment.end() ? 0 : entry->Amount;
    ProgressTitle().SetText(fmt::format("{0}/{1}", owned, itemRequirement.Amount));
    _progress = ItemProgress(owned, itemRequirement.Amount);
    ProgressBar().fillAmount = std::clamp(_progress, 0.0F, 1.0F);
    if (auto* background = node().GetComponent<Engine::Image>()) background->color = RarenessColor(item.Rareness);
}

Label& ItemViewMini::NumberOfItemsTitle() const { return Get<Label>(kNumberOfItemsTitle); }

void ItemViewMini::Setup(const Data::ChatItem& item, int numberOfItems) {
    if (auto* icon = Find<Engine::Image>(kIcon)) icon->sprite = Icon(item.Icon);
    NumberOfItemsTitle().SetText(std::to_string(numberOfItems));
}

void DoubleChatRewardsPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<DoubleChatRewardsPopupInitialisingData>(data);
    if (record == nullptr) return;
    Bind(collectButton(), record->OnCollect);
    Bind(doubleButton(), record->OnDouble);
}

void SensitiveContentPopup::Setup(const BasePopupInitialisingData& data) {
    BasePopupView::Setup(data);
    const auto* record = As<SensitiveContentPopupInitialisingData>(data);
    if (record == nullptr) return;
    Bind(acceptButton(), record->onAccept);
    Bind(closeButton(), record->onClose);
}

}  // namespace UI
