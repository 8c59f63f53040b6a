// Promises settled on the main thread: Resolve, Reject, Then, Catch, All.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class Promise;

// The text of an error carried by a rejected promise: what() of a std::exception, else "unknown error".
std::string ErrorMessage(const std::exception_ptr& error);

namespace detail {

struct Unit {};
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;

template <class R>
struct PromiseTraits {
    static constexpr bool kIsPromise = false;
    using Value = R;
};
template <class U>
struct PromiseTraits<Promise<U>> {
    static constexpr bool kIsPromise = true;
    using Value = U;
};

bool OnMainThread();
void PostToMainThread(std::function<void()> task);
void ReportSettledTwice();

enum class PromiseStatus { Pending, Resolved, Rejected };

// Shared state of one promise. Touched only on the main thread.
template <class T>
struct PromiseState {
    using Handler = std::function<void(const PromiseState&)>;

    PromiseStatus status = PromiseStatus::Pending;
    std::optional<Stored<T>> value;
    std::exception_ptr error;
    // Handlers take the state as an argument rather than capturing it, so a pending promise holds no cycle.
    std::vector<Handler> handlers;

    void Resolve(Stored<T> v) {
        if (status != PromiseStatus::Pending) return ReportSettledTwice();
        value.emplace(std::move(v));
        status = PromiseStatus::Resolved;
        RunHandlers();
    }
    void Reject(std::exception_ptr e) {
        if (status != PromiseStatus::Pending) return ReportSettledTwice();
        error = e ? std::move(e) : std::make_exception_ptr(std::runtime_error("rejected without an error"));
        status = PromiseStatus::Rejected;
        RunHandlers();
    }
    void OnSettled(Handler handler) {
        if (status == PromiseStatus::Pending) {
            handlers.push_back(std::move(handler));
        } else {
            handler(*this);
        }
    }

private:
    void RunHandlers() {
        std::vector<Handler> list = std::move(handlers);
        handlers.clear();
        for (auto& handler : list) handler(*this);
    }
};

struct PromiseAccess;

// What Promise<T> and Promise<void> share.
template <class T>
class PromiseBase {
public:
    bool IsPending() const { return _state->status == PromiseStatus::Pending; }
    bool IsResolved() const { return _state->status == PromiseStatus::Resolved; }
    bool IsRejected() const { return _state->status == PromiseStatus::Rejected; }
    // The rejection's error; null unless rejected.
    std::exception_ptr Error() const { return _state->error; }

    // Rejects with `error` (a null pointer becomes a generic error). From any thread; off the main thread the
    // settlement is posted to MainThreadQueue::Main(). A second settlement is ignored with a warning.
    void Reject(std::exception_ptr error) const {
        if (OnMainThread()) return _state->Reject(std::move(error));
        PostToMainThread([state = _state, error]() { state->Reject(error); });
    }
    // Rejects with a std::runtime_error carrying `message`.
    void Reject(std::string message) const { Reject(std::make_exception_ptr(std::runtime_error(message))); }

    // Runs `fn` with the value once this resolves (at once if it already has) and returns a promise of its
    // result: `fn` returning U gives Promise<U>, returning Promise<U> gives a Promise<U> that follows it,
    // returning nothing gives Promise<void>. A rejection skips `fn` and passes on; an exception thrown by
    // `fn` rejects the returned promise. Main thread only.
    template <class F>
    auto Then(F&& fn) const;

    // Runs `fn(std::exception_ptr)` if this rejects; the returned promise goes on: it resolves with this
    // promise's value, or after the handler with what the handler returns (T, Promise<T>, or nothing, which
    // gives a default T). An exception thrown by `fn` rejects it. Main thread only.
    template <class F>
    Promise<T> Catch(F&& fn) const;

protected:
    using State = PromiseState<T>;
    PromiseBase() : _state(std::make_shared<State>()) {}

    std::shared_ptr<State> _state;
    friend struct PromiseAccess;
};

struct PromiseAccess {
    template <class T>
    static const std::shared_ptr<PromiseState<T>>& StateOf(const PromiseBase<T>& promise) {
        return promise._state;
    }
};

// Makes `next` follow `inner`.
template <class U>
void Follow(const Promise<U>& inner, const std::shared_ptr<PromiseState<U>>& next) {
    PromiseAccess::StateOf(inner)->OnSettled([next](const PromiseState<U>& settled) {
        if (settled.status == PromiseStatus::Resolved) {
            next->Resolve(Stored<U>(*settled.value));
        } else {
            next->Reject(settled.error);
        }
    });
}

template <class T, class F>
struct HandlerResult {
    using Type = std::invoke_result_t<F&, const T&>;
};
template <class F>
struct HandlerResult<void, F> {
    using Type = std::invoke_result_t<F&>;
};

template <class T, class F>
decltype(auto) CallWithValue(F& fn, const PromiseState<T>& settled) {
    if constexpr (std::is_void_v<T>) {
        return fn();
    } else {
        return fn(*settled.value);
    }
}

template <class T>
template <class F>
auto PromiseBase<T>::Then(F&& fn) const {
    using Result = typename HandlerResult<T, std::decay_t<F>>::Type;
    using U = typename PromiseTraits<std::decay_t<Result>>::Value;
    Promise<U> next;
    _state->OnSettled([next, fn = std::forward<F>(fn)](const State& settled) mutable {
        const auto& nextState = PromiseAccess::StateOf(next);
        if (settled.status == PromiseStatus::Rejected) return nextState->Reject(settled.error);
        try {
            if constexpr (PromiseTraits<std::decay_t<Result>>::kIsPromise) {
                Follow<U>(CallWithValue<T>(fn, settled), nextState);
            } else if constexpr (std::is_void_v<Result>) {
                CallWithValue<T>(fn, settled);
                nextState->Resolve(Unit{});
            } else {
                nextState->Resolve(CallWithValue<T>(fn, settled));
            }
        } catch (...) {
            nextState->Reject(std::current_exception());
        }
    });
    return next;
}

template <class T>
template <class F>
Promise<T> PromiseBase<T>::Catch(F&& fn) const {
    using Result = std::invoke_result_t<F&, std::exception_ptr>;
    Promise<T> next;
    _state->OnSettled([next, fn = std::forward<F>(fn)](const State& settled) mutable {
        const auto& nextState = PromiseAccess::StateOf(next);
        if (settled.status == PromiseStatus::Resolved) return nextState->Resolve(Stored<T>(*settled.value));
        try {
            if constexpr (PromiseTraits<std::decay_t<Result>>::kIsPromise) {
                static_assert(std::is_same_v<typename PromiseTraits<std::decay_t<Result>>::Value, T>,
                              "Catch handler must return the promise's own type");
                Follow<T>(fn(settled.error), nextState);
            } else if constexpr (std::is_void_v<Result>) {
                static_assert(std::is_default_constructible_v<Stored<T>>,
                              "a Catch handler that returns nothing needs a default-constructible value");
                fn(settled.error);
                nextState->Resolve(Stored<T>{});
            } else {
                nextState->Resolve(Stored<T>(fn(settled.error)));
            }
        } catch (...) {
            nextState->Reject(std::current_exception());
        }
    });
    return next;
}

}  // namespace detail

// A copyable handle to a value that arrives later, or an error. Settles once; handlers run on the main
// thread, in the order they were added. Values are copied to each handler's chain.
template <class T>
class Promise : public detail::PromiseBase<T> {
public:
    using ValueType = T;

    // A new pending promise.
    Promise() = default;

    // Resolves with `value`. From any thread; off the main thread the settlement is posted to
    // MainThreadQueue::Main(). A second settlement is ignored with a warning.
    void Resolve(T value) const {
        if (detail::OnMainThread()) return this->_state->Resolve(std::move(value));
        auto boxed = std::make_shared<T>(std::move(value));
        detail::PostToMainThread([state = this->_state, boxed]() { state->Resolve(std::move(*boxed)); });
    }

    // The value; throws std::logic_error unless resolved.
    const T& Value() const {
        if (!this->IsResolved()) throw std::logic_error("Promise::Value: not resolved");
        return *this->_state->value;
    }

    // Resolves with every value, in input order, once all resolve; rejects with the first rejection.
    // An empty list resolves at once.
    static Promise<std::vector<T>> All(std::vector<Promise<T>> promises) {
        Promise<std::vector<T>> all;
        const auto& allState = detail::PromiseAccess::StateOf(all);
        if (promises.empty()) {
            allState->Resolve({});
            return all;
        }
        struct Gather {
            std::vector<std::optional<T>> values;
            size_t remaining;
        };
        auto gather =
            std::make_shared<Gather>(Gather{std::vector<std::optional<T>>(promises.size()), promises.size()});
        for (size_t i = 0; i < promises.size(); ++i) {
            detail::PromiseAccess::StateOf(promises[i])
                ->OnSettled([gather, i, allState](const detail::PromiseState<T>& settled) {
                    if (allState->status != detail::PromiseStatus::Pending) return;
                    if (settled.status == detail::PromiseStatus::Rejected)
                        return allState->Reject(settled.error);
                    gather->values[i].emplace(*settled.value);
                    if (--gather->remaining > 0) return;
                    std::vector<T> values;
                    values.reserve(gather->values.size());
                    for (auto& value : gather->values) values.push_back(std::move(*value));
                    allState->Resolve(std::move(values));
                });
        }
        return all;
    }
};

// A promise without a value.
template <>
class Promise<void> : public detail::PromiseBase<void> {
public:
    using ValueType = void;

    Promise() = default;

    // Resolves. From any thread; off the main thread the settlement is posted to MainThreadQueue::Main().
    void Resolve() const {
        if (detail::OnMainThread()) return _state->Resolve(detail::Unit{});
        detail::PostToMainThread([state = _state]() { state->Resolve(detail::Unit{}); });
    }

    // Resolves once all resolve; rejects with the first rejection. An empty list resolves at once.
    static Promise<void> All(std::vector<Promise<void>> promises) {
        Promise<void> all;
        const auto& allState = detail::PromiseAccess::StateOf(all);
        if (promises.empty()) {
            allState->Resolve(detail::Unit{});
            return all;
        }
        auto remaining = std::make_shared<size_t>(promises.size());
        for (const auto& promise : promises) {
            detail::PromiseAccess::StateOf(promise)->OnSettled(
                [remaining, allState](const detail::PromiseState<void>& settled) {
                    if (allState->status != detail::PromiseStatus::Pending) return;
                    if (settled.status == detail::PromiseStatus::Rejected)
                        return allState->Reject(settled.error);
                    if (--*remaining == 0) allState->Resolve(detail::Unit{});
                });
        }
        return all;
    }
};

// An already resolved promise, on any thread.
template <class T>
Promise<std::decay_t<T>> Resolved(T&& value) {
    Promise<std::decay_t<T>> promise;
    detail::PromiseAccess::StateOf(promise)->Resolve(std::forward<T>(value));
    return promise;
}
inline Promise<void> Resolved() {
    Promise<void> promise;
    detail::PromiseAccess::StateOf(promise)->Resolve(detail::Unit{});
    return promise;
}

// An already rejected promise, on any thread.
template <class T>
Promise<T> Rejected(std::exception_ptr error) {
    Promise<T> promise;
    detail::PromiseAccess::StateOf(promise)->Reject(std::move(error));
    return promise;
}
template <class T>
Promise<T> Rejected(std::string message) {
    return Rejected<T>(std::make_exception_ptr(std::runtime_error(message)));
}

}  // namespace Engine
