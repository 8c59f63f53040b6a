// A checked reference to a node or component that may be destroyed while it is held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace UI {

/// Holds a node or component across frames without trusting it: get() gives it back only while it lives and
/// no Destroy was asked for (ids are never reused, so a freed object is never mistaken for a new one). The
/// scene itself must outlive the reference, which holds for everything the scene owns.
template <class T>
class Ref {
public:
    Ref() = default;
    constexpr Ref(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor): needs no complete T
    Ref(T* object)  // NOLINT(google-explicit-constructor): a checked copy of a plain pointer
        : _object(object), _id(object != nullptr ? object->id() : 0),
          _scene(object != nullptr ? &object->scene() : nullptr) {}

    T* get() const {
        if (_object == nullptr || !_scene->IsAlive(_id) || _object->destroyed()) return nullptr;
        if constexpr (std::is_base_of_v<Engine::Component, T>) {
            if (_object->node().destroyed()) return nullptr;
        }
        return _object;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    uint32_t id() const { return _id; }
    bool operator==(const Ref& other) const { return _id == other._id; }
    void Reset() { *this = Ref(); }

private:
    T* _object = nullptr;
    uint32_t _id = 0;
    Engine::Scene* _scene = nullptr;
};

}  // namespace UI
