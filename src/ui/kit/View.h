// The base of every screen, popup and card: checked child look-ups and one redraw per frame when dirty.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Node.h"

namespace UI {

/// A view finds its children by path constants from its own node ("Content/Yes"), never by pointers kept
/// from its factory, so a missing child is a clear error and not a dangling pointer. Model events only
/// MarkDirty(); LateUpdate then calls Redraw() once, however many events came in the frame. A hidden view
/// stays dirty and redraws in its first frame back on screen.
class View : public Engine::Component {
public:
    View() = default;
    /// A copy listens to nothing: subscriptions belong to the original.
    View(const View& other) : Engine::Component(other), _dirty(other._dirty) {}

    /// Asks for one Redraw() in this frame's late update (or the next one, when that has passed).
    void MarkDirty() { _dirty = true; }
    bool isDirty() const { return _dirty; }

    /// Redraws now when dirty (tests, and owners that must read the drawn state in the same frame).
    void RedrawIfDirty();

    /// The child at `path` carrying a T. Throws std::logic_error naming the view, the path and T when the
    /// template lacks it: a template fault, found by the test that builds every template.
    template <class T>
    T& Get(std::string_view path) const {
        if (T* found = Find<T>(path)) return *found;
        throw std::logic_error(MissingChild(path, typeid(T)));
    }
    /// The child node at `path`; throws std::logic_error like Get.
    Engine::Node& GetNode(std::string_view path) const;
    /// The same for children a template may leave out: nullptr when absent.
    template <class T>
    T* Find(std::string_view path) const {
        Engine::Node* child = FindNode(path);
        return child != nullptr ? child->GetComponent<T>() : nullptr;
    }
    Engine::Node* FindNode(std::string_view path) const;

    /// Keeps a subscription for the view's life (or until Unbind).
    void Keep(Engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    /// Marks the view dirty whenever `event` is raised, for the view's life (or until Unbind).
    template <class... Args>
    void RedrawOn(Engine::Event<Args...>& event) {
        Keep(event.Subscribe([this](Args...) { MarkDirty(); }));
    }
    /// Drops every subscription: a pooled view calls it when it is given back, so it shows nothing stale.
    virtual void Unbind() { _subscriptions.clear(); }

protected:
    /// Draws the view from what it was given. Runs in late update, at most once per frame.
    virtual void Redraw() {}
    void LateUpdate() override { RedrawIfDirty(); }
    void OnDestroy() override { _subscriptions.clear(); }

private:
    std::string MissingChild(std::string_view path, const std::type_info& type) const;

    bool _dirty = false;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace UI
