// A component that turns pointer events of its node into callbacks.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Input.h"
#include "platform/scene/Listeners.h"

namespace Engine {

// Calls the entries of the matching kind for pointer down, up and click on its node. It takes no drag, so
// a trigger inside a scroll view does not stop the view from scrolling.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler {
public:
    enum class EventTriggerType { PointerDown, PointerUp, PointerClick };
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Listeners<PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    EventTrigger() = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EventTrigger>(*this); }

    // Adds an entry of that kind with one listener.
    void Add(EventTriggerType type, std::function<void(PointerEventData&)> callback);

    void OnPointerDown(PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Raise(EventTriggerType::PointerClick, data); }

private:
    void Raise(EventTriggerType type, PointerEventData& data);
};

}  // namespace Engine
