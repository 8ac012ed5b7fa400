#pragma once
// A scene object: name, tag, layer, active flag, transform, parent and children, behaviours.
// Objects are created and destroyed only through the World; game code keeps Handle<Object>
// across frames, never a raw pointer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Behaviour;
class World;
class Object;

// The objects that bear one name, in creation order, each with its place in that order: a list
// is searched without touching the objects themselves.
struct NamedObject {
    std::uint64_t sequence;
    Object* object;
};
using NameList = std::vector<NamedObject>;

class Object final : public Entity {
public:
    // `named`: the world's list of the objects of that name, when the caller has it at hand already
    // (template copies); otherwise it is looked up.
    Object(World& world, std::string name, NameList* named = nullptr);
    ~Object() override;

    World& world() const { return _world; }
    Handle<Object> handle() { return Handle<Object>(this); }

    const std::string& name() const { return _name; }
    void setName(std::string name);
    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void setLayer(int layer);  // 0..31; other values are logged and ignored

    // Active flags: an object takes part (updates, contacts, ray hits) only when it and every
    // ancestor are active. Switching calls onEnable/onDisable on the behaviours concerned.
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void setActive(bool active);

    // Survives scene changes. Only a root object can survive on its own: on a child this marks its root.
    void setPersistent();
    bool persistent() const { return _persistent; }
    // Set once destroy() has been asked for; the object goes at the end of the frame.
    bool destroying() const { return _lifecycle != Lifecycle::Live; }

    // Transform. Local values are relative to the parent; the others are in world space.
    const Vec3& localPosition() const { return _localPosition; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return _localRotation; }
    void setLocalRotation(const Quat& q);
    const Vec3& localScale() const { return _localScale; }
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return eulerDegreesFromQuat(_localRotation); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEulerDegrees(degrees)); }

    // The world values are kept until this object or an ancestor moves (see refreshWorld).
    Vec3 position() const { return worldTransform().position; }
    void setPosition(const Vec3& p);
    Quat rotation() const { return worldTransform().rotation; }
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEulerDegrees(degrees)); }
    Vec3 lossyScale() const { return worldTransform().scale; }
    const glm::mat4& localToWorld() const { return worldTransform().matrix; }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void translate(const Vec3& delta) { setPosition(position() + delta); }

    // Hierarchy.
    Object* parent() const { return _parent; }
    // keepWorld keeps the world transform (true) or the local one (false).
    void setParent(Object* parent, bool keepWorld = true);
    const std::vector<Object*>& children() const { return _children; }
    // A descendant by a path of names ("Board/WheelFront"); the empty path is the object itself.
    Object* findChild(std::string_view path) const;
    Object* root();
    bool isDescendantOf(const Object* ancestor) const;

    // Behaviours.
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return _behaviours; }
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Adds a registered behaviour type; its hooks run as for a template copy.
    template <class T>
    T* addComponent();

private:
    friend class SceneAccess;  // the engine's scene code: the store, the builder, the lifecycles

    // Where the object is in its life, moved on only by the world's lifecycles:
    //   Live --destroy()--> Destroying --its behaviours retired, at the end of the frame--> Retired,
    // and a retired object is freed in the same pass.
    enum class Lifecycle : std::uint8_t {
        Live,        // in the world
        Destroying,  // destroy() asked for (of it or an ancestor): it leaves at the end of the frame
        Retired,     // its behaviours have had their last hooks; about to be freed
    };
    void markDestroying();
    void markRetired();
    // Exchanges the local transform with the given one as it is, unchecked: drawing in between two
    // steps puts a blended transform in and the live one back, bit for bit.
    void swapLocalTransform(Vec3& position, Quat& rotation, Vec3& scale);
    // The world transform, worked out from the parent's on first use after a change.
    struct WorldTransform {
        glm::mat4 matrix{1.0f};
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        // The matrix's inverse, once asked for: children placed in world space under a still parent
        // (coins flying off, everything laid under a container) share one inversion.
        glm::mat4 inverse{1.0f};
        bool inverseKnown = false;
    };
    const WorldTransform& worldTransform() const {
        if (_worldStale) refreshWorld();
        return _worldTransform;
    }
    void refreshWorld() const;
    // The inverse of localToWorld, worked out on first use after a change.
    const glm::mat4& worldToLocal() const;
    // This object and its descendants moved. A stale object's descendants are stale already.
    void markWorldStale();
    // The active-in-hierarchy flags of this object and its descendants, after a flag or a parent changed.
    void refreshActive();
    void addChild(Object* c);
    void removeChild(Object* c);
    Behaviour* addBehaviourByType(std::string_view typeName);

    World& _world;
    std::uint64_t _sequence = 0;  // creation order in the world
    std::string _name;
    NameList* _named;  // the world's list of the objects of this name
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;
    Lifecycle _lifecycle = Lifecycle::Live;
    Vec3 _localPosition{0.0f};
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};
    Object* _parent = nullptr;
    std::vector<Object*> _children;
    std::vector<std::unique_ptr<Behaviour>> _behaviours;
    mutable WorldTransform _worldTransform;
    mutable bool _worldStale = true;
};

}  // namespace engine

#include "engine/behaviour.h"

namespace engine {

template <class T>
T* Object::getComponent() const {
    for (const auto& b : _behaviours)
        if (auto* t = Behaviour::as<T>(b.get())) return t;
    return nullptr;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Object* c : _children)
        if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void Object::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& b : _behaviours)
        if (auto* t = Behaviour::as<T>(b.get())) out.push_back(t);
    for (Object* c : _children) c->getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Object::addComponent() {
    return dynamic_cast<T*>(addBehaviourByType(T::kTypeName));
}

}  // namespace engine
