// Main-thread hand-off and diagnostics for promises.
#include "platform/core/Promise.h"

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

namespace Engine {

// Turns a rejection's exception into text and links the promise templates to the process queue,
// whose thread check decides whether a settlement runs at once or is posted.
std::string ErrorMessage(const std::exception_ptr& error) {
    if (!error) return "no error";
    try {
        // Rethrowing inside the try lets the catch clauses tell the types apart.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

namespace detail {

bool OnMainThread() {
    return MainThreadQueue::Main().IsMainThread();
}

void PostToMainThread(std::function<void()> task) {
    MainThreadQueue::Main().Post(std::move(task));
}

void ReportSettledTwice() {
    Log::Warning("Promise settled twice; the second settlement is ignored");
}

}  // namespace detail
}  // namespace Engine
