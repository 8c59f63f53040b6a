// A lifetime token: callbacks wrapped by Guard do nothing once their owner's lifetime has ended.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

// Ends when destroyed or End() is called; every callback wrapped by Guard checks it before running, so a
// promise continuation, scheduler call or HTTP answer that arrives after its owner went does nothing. Hold
// one as a member (declared after the data the guarded callbacks use) of whatever queues such callbacks.
// Costs nothing until the first Guard. Main thread only: a guard checks the token where it runs.
//
//   scheduler.Invoke(2.0, _lifetime.Guard([this] { Close(); }));
//   request.Then(_lifetime.Guard([this](const Answer& a) { Show(a); }));
class Lifetime {
public:
    Lifetime() = default;
    ~Lifetime() { End(); }
    // A copy of an object starts a lifetime of its own: copying gives a fresh, running token.
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    // `fn` wrapped so that it runs only while this lifetime lasts. A guarded call after the end does nothing
    // and returns a default value (nothing, false, 0, an empty string, a promise that stays pending).
    template <class F>
    auto Guard(F fn) const {
        return [token = Token(), fn = std::move(fn)](auto&&... args) {
            using Result = std::invoke_result_t<const F&, decltype(args)...>;
            if (token.expired()) {
                if constexpr (std::is_void_v<Result>) {
                    return;
                } else {
                    return Result{};
                }
            } else {
                return std::invoke(fn, std::forward<decltype(args)>(args)...);
            }
        };
    }

    // Ends the lifetime: guards made so far and from now on do nothing. A second call does nothing.
    void End() {
        _token.reset();
        _ended = true;
    }
    // Drops the guards made so far but stays alive for new ones (a pooled view bound to new data).
    void Reset() {
        if (!_ended) _token.reset();
    }
    bool Ended() const { return _ended; }
    // The token guards hold; expired once the guards made before now may no longer run.
    std::weak_ptr<const void> Token() const {
        if (_ended) return {};
        if (!_token) _token = std::make_shared<char>();
        return _token;
    }

private:
    mutable std::shared_ptr<const void> _token;
    bool _ended = false;
};

}  // namespace Engine
