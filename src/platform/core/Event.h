// Typed events with move-only subscriptions that disconnect themselves.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {

namespace detail {
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void Disconnect(uint64_t id) = 0;
    virtual bool IsConnected(uint64_t id) const = 0;
};
}  // namespace detail

// A handler's connection to an Event. Move-only; disconnects when destroyed or Reset(). Outliving the Event
// is safe (it then does nothing). Declare it after the data its handler uses, so it disconnects first.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, uint64_t id) : _core(std::move(core)), _id(id) {}
    Subscription(Subscription&& other) noexcept
        : _core(std::move(other._core)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _core = std::move(other._core);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Disconnects now; the handler is not called again, even later in a dispatch that is running.
    void Reset() {
        if (auto core = _core.lock()) core->Disconnect(_id);
        _core.reset();
        _id = 0;
    }
    // True while the handler is connected to a living Event.
    bool Connected() const {
        auto core = _core.lock();
        return core && core->IsConnected(_id);
    }

private:
    std::weak_ptr<detail::EventCore> _core;
    uint64_t _id = 0;
};

// A list of handlers called in subscription order. Main-thread only. Dispatch iterates a snapshot: handlers
// may subscribe (called from the next dispatch on), unsubscribe themselves or others (not called afterwards),
// or destroy the Event's owner. An exception from a handler stops the dispatch and reaches the caller.
// Movable (subscriptions follow the moved event), not copyable.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&& other) noexcept {
        if (this != &other) _core = std::move(other._core);
        return *this;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds `handler`; throws std::invalid_argument for an empty function. Keep the Subscription: dropping it
    // disconnects at once.
    Subscription Subscribe(Handler handler) {
        if (!handler) throw std::invalid_argument("Event::Subscribe: empty handler");
        auto& core = Core();
        const uint64_t id = core->nextId++;
        core->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), true}));
        return Subscription(std::weak_ptr<detail::EventCore>(core), id);
    }

    // Calls every connected handler with `args`.
    void Invoke(Args... args) const {
        if (!_core || _core->slots.empty()) return;
        // Keep the core and the slots alive: a handler may destroy this Event or its own subscription.
        const std::shared_ptr<CoreImpl> core = _core;
        const std::size_t count = core->slots.size();
        if (count <= kInlineSnapshot) {
            // Most events have a handler or two: their snapshot stays on the stack, so a dispatch allocates
            // nothing.
            std::array<std::shared_ptr<Slot>, kInlineSnapshot> snapshot;
            std::copy(core->slots.begin(), core->slots.end(), snapshot.begin());
            for (std::size_t i = 0; i < count; ++i) {
                if (snapshot[i]->connected) snapshot[i]->handler(args...);
            }
            return;
        }
        const std::vector<std::shared_ptr<Slot>> snapshot = core->slots;
        for (const auto& slot : snapshot) {
            if (slot->connected) slot->handler(args...);
        }
    }

    // Connected handlers.
    size_t Count() const { return _core ? _core->slots.size() : 0; }

    // Disconnects every handler.
    void Clear() {
        if (!_core) return;
        for (auto& slot : _core->slots) slot->connected = false;
        _core->slots.clear();
    }

private:
    static constexpr std::size_t kInlineSnapshot = 4;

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
                    slots.erase(it);  // a running dispatch still holds the slot in its snapshot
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

    std::shared_ptr<CoreImpl>& Core() {
        if (!_core) _core = std::make_shared<CoreImpl>();
        return _core;
    }

    std::shared_ptr<CoreImpl> _core;
};

}  // namespace Engine
