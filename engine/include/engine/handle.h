#pragma once
// Weak handles to objects and behaviours. A handle holds an index and a serial number; once its target
// is destroyed the serial no longer matches and the handle reads as none. Serials are unique for the
// whole process, so a handle never finds a newer object that reused the slot, even in another World.
// A handle resolves on the thread its target was made on (each thread keeps its own table).
#include <cstdint>
#include <type_traits>

namespace engine {

struct EntityId {
    std::uint32_t index = 0;
    std::uint32_t serial = 0;  // 0 means none
    bool operator==(const EntityId&) const = default;
};

class Entity;

namespace detail {
Entity* resolveEntity(EntityId id);
EntityId registerEntity(Entity* entity);
void unregisterEntity(EntityId id);
}  // namespace detail

// Base of everything a handle can point at. Not copyable: identity is the point.
class Entity {
public:
    Entity() : _entityId(detail::registerEntity(this)) {}
    virtual ~Entity() { detail::unregisterEntity(_entityId); }
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    EntityId entityId() const { return _entityId; }

private:
    EntityId _entityId;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : _id(target ? static_cast<const Entity*>(target)->entityId() : EntityId{}) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    // The target, or nullptr once it has been destroyed.
    T* get() const { return static_cast<T*>(detail::resolveEntity(_id)); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { _id = {}; }
    EntityId id() const { return _id; }

private:
    EntityId _id;
};

}  // namespace engine
