/** @file MessageNotificationView.h The banner that slides in for a new chat message or for energy that came
 * back. */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/content/BaseGirl.h"
#include "model/content/Chat.h"
#include "platform/scene/Tween.h"
#include "ui/kit/View.h"
#include "ui/widgets/SceneButton.h"

namespace UI {

class Label;

/**
 * A banner at the top of the screen: the girl's avatar and name and, for a message, its text. It slides down
 * from its rest position (y 250), holds, and slides back. The running slide is `animationSequence` (the
 * tutorial stops it to keep a banner on screen).
 */
class MessageNotificationView : public View {
public:
    static constexpr std::string_view kNameLabel = "NameLabel";
    static constexpr std::string_view kMessageTitle = "MessageTitle";
    static constexpr std::string_view kAvatar = "Avatar";
    static constexpr std::string_view kViewButton = "ViewButton";
    static constexpr float kRestY = 250;
    static constexpr float kShownY = -150;      // below the safe area's top offset
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kWaitPollSeconds = 0.2f;

    /** A message banner: the thread's girl (the message's writer in a group chat), the message's text. */
    void Setup(const Data::Message& message, const Data::ChatThread& chat, const std::vector<Data::BaseGirl>& allGirls,
               std::function<void()> onOpen);
    /** A banner of a girl whose text the template gives (the energy banner); `groupId` is not used. */
    void Setup(int girlId, const std::string& groupId, const std::vector<Data::BaseGirl>& allGirls,
               std::function<void()> onOpen);

    /**
     * Slides in, holds `holdSeconds`, slides out, then runs `onEnd`. While `wait()` is true it checks again
     * every 0.2 s before starting. `topOffset` is the safe area's top offset in design units.
     */
    void Animate(float holdSeconds, std::function<bool()> wait, float topOffset, std::function<void()> onEnd);
    /** Stops the slide and goes back up in 0.3 s, then runs `onEnd`. */
    void SlideBack(std::function<void()> onEnd);

    Label& NameLabel() const;
    Label& MessageTitle() const;
    SceneButton& ViewButton() const;

    Engine::Sequence animationSequence;

protected:
    void OnDestroy() override;

private:
    void StartSlide(float holdSeconds, float topOffset, std::function<void()> onEnd);
    void ShowGirl(int girlId, const std::vector<Data::BaseGirl>& allGirls, std::function<void()> onOpen);

    Engine::Tween _wait;
};

}  // namespace UI
