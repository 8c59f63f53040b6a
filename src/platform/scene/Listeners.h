// The callbacks of a widget (a button's click listeners): scoped connections, and one replaceable action.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/Event.h"

namespace Engine {

// A widget's callbacks, called in the order they were added. AddListener returns a Subscription that
// disconnects when dropped, so a view that goes takes its handlers with it. Set keeps one action owned by the
// widget itself and replaces it on the next Set (a pooled cell bound again runs only its latest action).
// Invoke calls a snapshot: handlers may add or remove handlers (removed ones are not called afterwards) or
// destroy the widget. Copying gives an empty list: a cloned widget does not call the original's handlers.
template <class... Args>
class Listeners {
public:
    using Handler = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) {}
    Listeners& operator=(const Listeners& other) {
        if (this != &other) RemoveAllListeners();
        return *this;
    }
    Listeners(Listeners&&) noexcept = default;
    Listeners& operator=(Listeners&&) noexcept = default;
    ~Listeners() { RemoveAllListeners(); }

    // Adds `handler` until the returned Subscription is dropped or reset. Throws std::invalid_argument for an
    // empty one.
    Subscription AddListener(Handler handler) {
        if (!handler) throw std::invalid_argument("Listeners::AddListener: empty handler");
        const uint64_t id = Add(std::move(handler));
        return Subscription(std::weak_ptr<detail::EventCore>(_core), id);
    }
    // Replaces the action set by the last Set (keeping its place in the order); an empty `handler` removes
    // it. Subscribed listeners stay.
    void Set(Handler handler) {
        if (_setId != 0) {
            for (auto& slot : Core()->slots) {
                if (slot->id == _setId) {
                    if (handler) {
                        // A new slot, so a dispatch running now does not call the new action.
                        slot->connected = false;
                        slot = std::make_shared<Slot>(Slot{_setId, std::move(handler), true});
                    } else {
                        _core->Disconnect(_setId);
                        _setId = 0;
                    }
                    return;
                }
            }
            _setId = 0;
        }
        if (handler) _setId = Add(std::move(handler));
    }
    // Disconnects every handler (their subscriptions become empty) and the set action.
    void RemoveAllListeners() {
        if (!_core) return;
        for (auto& slot : _core->slots) slot->connected = false;
        _core->slots.clear();
        _setId = 0;
    }
    size_t Count() const { return _core ? _core->slots.size() : 0; }
    void Invoke(Args... args) const {
        if (!_core || _core->slots.empty()) return;
        const auto core = _core;  // a handler may destroy the widget
        const auto snapshot = core->slots;
        for (const auto& slot : snapshot) {
            if (slot->connected) slot->handler(args...);
        }
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
        bool connected;
    };
    struct CoreImpl final : detail::EventCore {
        std::vector<std::shared_ptr<Slot>> slots;
        uint64_t nextId = 1;
        void Disconnect(uint64_t id) override {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->connected = false;
                    slots.erase(it);
                    return;
                }
            }
        }
        bool IsConnected(uint64_t id) const override {
            for (const auto& slot : slots) {
                if (slot->id == id) return true;
            }
            return false;
        }
    };

    const std::shared_ptr<CoreImpl>& Core() {
        if (!_core) _core = std::make_shared<CoreImpl>();
        return _core;
    }
    uint64_t Add(Handler handler) {
        auto& core = Core();
        const uint64_t id = core->nextId++;
        core->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), true}));
        return id;
    }

    std::shared_ptr<CoreImpl> _core;
    uint64_t _setId = 0;
};

}  // namespace Engine
