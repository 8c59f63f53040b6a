// The object pool every list-showing view derives from: hidden children taken again instead of rebuilt.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "platform/scene/Canvas.h"
#include "platform/scene/Node.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Scene.h"
#include "ui/kit/Ref.h"
#include "ui/kit/View.h"

namespace UI {

/// A view template whose root carries a T: the typed half of a pool matches its entries by exactly T.
template <class T>
struct ComponentTemplate {
    std::string path;
};
/// A view template by path, for the object half of a pool.
struct ObjectTemplate {
    std::string path;
};

/// A pool of child views owned by the view that derives from it. Entries are made on demand from view
/// templates, handed out (shown, marked in use), given back (hidden, unmarked, their subscriptions dropped)
/// and never destroyed by the pool: they live as long as the owner, or as the parent they were moved under.
/// Entries whose node went with another parent are skipped. Main thread only.
class IObjectsPull : public View {
public:
    using Animation = std::function<void(Engine::RectTransform&)>;

    /// A free entry of the typed half of exactly class T (a subclass never counts), moved under `layout`
    /// (the owner when none) keeping its world position; or a new one from the template there. `animation`
    /// sees its transform before it is shown.
    template <class T>
    T& GetObject(const ComponentTemplate<T>& prefab, Engine::Node* layout = nullptr,
                 const Animation& animation = {}) {
        for (const auto& entry : _objectsPull2) {
            Engine::Component* component = entry.get();
            if (component == nullptr || typeid(*component) != typeid(T) || IsUsed(component->id())) continue;
            component->node().SetParent(Parent(layout), true);
            return static_cast<T&>(HandOut(*component, component->id(), animation));
        }
        T& made = Make<T>(prefab.path, layout);
        _objectsPull2.emplace_back(&made);
        return static_cast<T&>(HandOut(made, made.id(), animation));
    }

    /// A free entry of the object half that carries a T, left where it is (callers move it); or a new one
    /// from the template under `layout` (the owner when none). Returns its T.
    template <class T>
    T& GetObject(const ObjectTemplate& prefab, Engine::Node* layout = nullptr, const Animation& animation = {}) {
        for (const auto& entry : _objectsPull) {
            Engine::Node* object = entry.get();
            if (object == nullptr || IsUsed(object->id())) continue;
            if (T* component = object->GetComponent<T>()) {
                return static_cast<T&>(HandOut(*component, object->id(), animation));
            }
        }
        T& made = Make<T>(prefab.path, layout);
        _objectsPull.emplace_back(&made.node());
        return static_cast<T&>(HandOut(made, made.node().id(), animation));
    }

    /// Fills the typed half in advance with `numberOfObjects` hidden, free entries.
    template <class T>
    void Instantiate(const ComponentTemplate<T>& prefab, int numberOfObjects, Engine::Node* layout = nullptr) {
        for (int i = 0; i < numberOfObjects; ++i) {
            T& made = Make<T>(prefab.path, layout);
            made.node().SetActive(false);
            _objectsPull2.emplace_back(&made);
        }
    }

    /// Every typed entry of exactly class T, free or in use, in pool order.
    template <class T>
    std::vector<T*> GetAll(const ComponentTemplate<T>& /*prefab: names the class*/) const {
        std::vector<T*> result;
        for (const auto& entry : _objectsPull2) {
            Engine::Component* component = entry.get();
            if (component != nullptr && typeid(*component) == typeid(T)) result.push_back(static_cast<T*>(component));
        }
        return result;
    }

    /// Gives back an entry of the object half: hidden, moved under the owner, free.
    void RemovedFromUsed(Engine::Node& object);
    /// Gives back a typed entry, or the component of an object-half entry: hidden where it is, free.
    template <class T>
    void RemovedFromUsed(T& object) {
        static_assert(std::is_base_of_v<Engine::Component, T>);
        Engine::Component& component = object;
        for (const auto& entry : _objectsPull2) {
            if (entry.get() == &component) {
                GiveBack(component.node(), component.id());
                return;
            }
        }
        for (const auto& entry : _objectsPull) {
            if (entry.get() == &component.node()) {
                GiveBack(component.node(), component.node().id());
                return;
            }
        }
    }

    /// Gives back every entry: all hidden and under the owner, none in use.
    void PrepareForReuse();
    /// Puts every typed entry on its own canvas at sorting order `order` (entries made later are not).
    void SetLayerOrder(int order);

    /// How many entries are in use now (tests, benchmarks).
    size_t usedCount() const { return _usedObjects.size(); }

protected:
    std::vector<Ref<Engine::Node>> _objectsPull;     // object half
    std::unordered_set<uint32_t> _usedObjects;       // ids of entries in use (a set: long lists ask per entry)
    std::vector<Ref<Engine::Component>> _objectsPull2;  // typed half

private:
    bool IsUsed(uint32_t id) const { return _usedObjects.contains(id); }
    Engine::Node* Parent(Engine::Node* layout) const { return layout != nullptr ? layout : &node(); }
    template <class T>
    T& Make(const std::string& path, Engine::Node* layout) {
        return scene().templates().Instantiate<T>(path, Parent(layout));
    }
    Engine::Component& HandOut(Engine::Component& component, uint32_t id, const Animation& animation);
    void GiveBack(Engine::Node& object, uint32_t id);
};

}  // namespace UI
