/** @file MessageNotificationView.cpp The new-message and energy banners. */
#include "messenger/views/MessageNotificationView.h"

#include <algorithm>

#include "platform/scene/Graphic.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Tweens.h"
#include "ui/bundles/ResourcesManager.h"
#include "ui/kit/Label.h"
#include "ui/kit/Ref.h"

namespace UI {

// Fills a banner with a girl's name and picture and moves it in and out of the screen with tweens.
// A Setup overload supplies the content, then Animate waits until the screen is free, slides the
// banner down, holds it and slides it back; SlideBack cuts this short. Waiting and sliding use
// separate tweens, and both are stopped before either is replaced by a new run or the view is
// destroyed.
Label& MessageNotificationView::NameLabel() const { return Get<Label>(kNameLabel); }
Label& MessageNotificationView::MessageTitle() const { return Get<Label>(kMessageTitle); }
SceneButton& MessageNotificationView::ViewButton() const { return Get<SceneButton>(kViewButton); }

void MessageNotificationView::ShowGirl(int girlId, const std::vector<Data::BaseGirl>& allGirls,
                                       std::function<void()> onOpen) {
    const auto girl = std::find_if(allGirls.begin(), allGirls.end(), [&](const Data::BaseGirl& g) { return g.id == girlId; });
    // An unknown id blanks the name but leaves the avatar's sprite as it was; the button is bound
    // either way.
    if (girl != allGirls.end()) {
        NameLabel().SetKey(girl->name);
        if (auto* avatar = Find<Engine::Image>(kAvatar); avatar != nullptr && !girl->smallImage.empty()) {
            avatar->sprite = Services::ResourcesManager::Load<Engine::Sprite>(girl->smallImage, girl->bundle);
        }
    } else {
        NameLabel().SetText("");
    }
    ViewButton().SetOnClick([onOpen = std::move(onOpen)] {
        if (onOpen) onOpen();
    });
}

void MessageNotificationView::Setup(const Data::Message& message, const Data::ChatThread& chat,
                                    const std::vector<Data::BaseGirl>& allGirls, std::function<void()> onOpen) {
    // With several recipients the message names the girl: recipients 7 and 9 with RecipientId 9
    // show girl 9. A single recipient is used directly, and an empty list gives id 0.
    const int girlId = chat.Recipients.size() > 1 ? message.RecipientId
                                                  : (chat.Recipients.empty() ? 0 : chat.Recipients.front());
    ShowGirl(girlId, allGirls, std::move(onOpen));
    MessageTitle().SetKey(message.Text);
}

void MessageNotificationView::Setup(int girlId, const std::string& groupId, const std::vector<Data::BaseGirl>& allGirls,
                                    std::function<void()> onOpen) {
    (void)groupId;
    ShowGirl(girlId, allGirls, std::move(onOpen));
}

void MessageNotificationView::Animate(float holdSeconds, std::function<bool()> wait, float topOffset,
                                      std::function<void()> onEnd) {
    // Drops a check still pending from an earlier call, so two calls cannot both start a slide.
    _wait.Kill();
    if (wait && wait()) {
        // The delayed call is the scene's; it checks the banner still lives before going on.
        Ref<MessageNotificationView> self(this);
        _wait = Engine::Tweens::DelayedCall(*this, kWaitPollSeconds,
                                            [self, holdSeconds, wait, topOffset, onEnd] {
                                                // Runs the whole method again with the same
                                                // arguments, so `wait` is asked anew each time. If
                                                // it clears after 0.5 s, the check at about 0.6 s
                                                // starts the slide.
                                                if (auto* banner = self.get()) banner->Animate(holdSeconds, wait, topOffset, onEnd);
                                            });
        return;
    }
    StartSlide(holdSeconds, topOffset, std::move(onEnd));
}

void MessageNotificationView::StartSlide(float holdSeconds, float topOffset, std::function<void()> onEnd) {
    animationSequence.Kill();
    Engine::RectTransform& rect = rectTransform();
    // Keeping the current x makes the movement purely vertical.
    const float x = rect.anchoredPosition.x;
    Ref<MessageNotificationView> self(this);
    animationSequence = Engine::Tweens::CreateSequence(*this);
    // A larger top offset puts the banner lower: with 40 it stops at y -190. The whole run lasts
    // 0.3 s, the hold, and 0.3 s more.
    animationSequence.Append(Engine::Tweens::AnchorPos(rect, {x, kShownY - topOffset}, kSlideSeconds))
        .AppendInterval(holdSeconds)
        .Append(Engine::Tweens::AnchorPos(rect, {x, kRestY}, kSlideSeconds))
        .AppendCallback([self, onEnd = std::move(onEnd)] {
            // `onEnd` is skipped if the banner is gone by then.
            if (self.get() != nullptr && onEnd) onEnd();
        });
}

void MessageNotificationView::SlideBack(std::function<void()> onEnd) {
    // A banner still waiting its turn must not slide in after it was sent back.
    _wait.Kill();
    animationSequence.Kill();
    Engine::RectTransform& rect = rectTransform();
    Ref<MessageNotificationView> self(this);
    animationSequence = Engine::Tweens::CreateSequence(*this);
    // Starts from wherever the banner is now, so a slide interrupted halfway returns without a
    // jump.
    animationSequence.Append(Engine::Tweens::AnchorPos(rect, {rect.anchoredPosition.x, kRestY}, kSlideSeconds))
        .AppendCallback([self, onEnd = std::move(onEnd)] {
            if (self.get() != nullptr && onEnd) onEnd();
        });
}

void MessageNotificationView::OnDestroy() {
    _wait.Kill();
    animationSequence.Kill();
    View::OnDestroy();
}

}  // namespace UI
