// A list of callbacks owned by a widget (a button's click listeners), added and removed by the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {

// Unlike Event, listeners stay until removed (RemoveListener, RemoveAllListeners) or their owner goes.
// Invoke calls a snapshot: listeners may add or remove listeners (removed ones are not called afterwards)
// or destroy the owner. Copying gives an empty list: a cloned widget does not call the original's listeners.
template <class... Args>
class Listeners {
public:
    using Handler = std::function<void(Args...)>;

    Listeners() = default;
    Listeners(const Listeners&) {}
    Listeners& operator=(const Listeners&) { return *this; }
    Listeners(Listeners&&) noexcept = default;
    Listeners& operator=(Listeners&&) noexcept = default;

    // Adds `handler` and returns its id for RemoveListener. Throws std::invalid_argument for an empty one.
    uint64_t AddListener(Handler handler) {
        if (!handler) throw std::invalid_argument("Listeners::AddListener: empty handler");
        auto slot = std::make_shared<Slot>(Slot{_nextId++, std::move(handler), true});
        _slots.push_back(slot);
        return slot->id;
    }
    void RemoveListener(uint64_t id) {
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                _slots.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() {
        for (auto& slot : _slots) slot->alive = false;
        _slots.clear();
    }
    size_t Count() const { return _slots.size(); }
    void Invoke(Args... args) const {
        if (_slots.empty()) return;
        const auto snapshot = _slots;
        for (const auto& slot : snapshot) {
            if (slot->alive) slot->handler(args...);
        }
    }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Slot>> _slots;
    uint64_t _nextId = 1;
};

}  // namespace Engine
