// Template bodies of ExecuteEvents (included by Input.h).
#pragma once

#include <exception>
#include <string>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/scene/Input.h"

namespace Engine::ExecuteEvents {

template <class Handler, class Call>
bool Execute(Node& target, Call&& call) {
    if (target.destroyed()) return false;
    CallbackScope scope(target);
    // Snapshot: a handler may add or destroy components of this node.
    std::vector<Component*> components;
    for (const auto& c : target.components()) components.push_back(c.get());
    bool called = false;
    for (Component* c : components) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(c)) {
            // A failing handler is logged; the event still reaches the node's other handlers.
            try {
                call(*handler);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in the input handler ") + typeid(*c).name() + " on '" +
                           target.name + "': " + e.what());
            }
            called = true;
            if (target.destroyed()) break;
        }
    }
    return called;
}

template <class Handler>
Node* GetEventHandler(Node* start) {
    for (Node* n = start; n != nullptr; n = n->parent()) {
        if (n->destroyed()) continue;
        for (const auto& c : n->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) return n;
        }
    }
    return nullptr;
}

template <class Handler, class Call>
Node* ExecuteHierarchy(Node* start, Call&& call) {
    Node* target = GetEventHandler<Handler>(start);
    if (target != nullptr) Execute<Handler>(*target, std::forward<Call>(call));
    return target;
}

}  // namespace Engine::ExecuteEvents
