// The outcome of an asynchronous SDK operation: completed with a value, cancelled, or failed with a text.
#pragma once

#include <string>

namespace Engine {

enum class SdkOutcome { Completed, Cancelled, Failed };

template <class T>
struct SdkResult {
    SdkOutcome outcome = SdkOutcome::Completed;
    T value{};          // meaningful only when completed
    std::string error;  // why it failed or was cancelled

    bool IsCompleted() const { return outcome == SdkOutcome::Completed; }
};

}  // namespace Engine
