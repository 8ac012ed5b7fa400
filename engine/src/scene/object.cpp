#include "engine/object.h"

#include <algorithm>

#include "engine/assert.h"
#include "engine/log.h"
#include "engine/world.h"
#include "scene/scene_access.h"
#include "scene/world_state.h"

namespace engine {
namespace {

ObjectStore& storeOf(World& world) {
    return SceneAccess::state(world).store;
}

Lifecycles& lifecyclesOf(World& world) {
    return SceneAccess::state(world).lifecycles;
}

}  // namespace

Object::Object(World& world, std::string name, NameList* named)
    : _world(world),
      _sequence(storeOf(world).takeObjectSequence()),
      _name(std::move(name)),
      _named(named ? named : &storeOf(world).namedList(_name)) {
    _named->push_back({_sequence, this});  // the newest object comes last in creation order
}

Object::~Object() {
    storeOf(_world).removeFromNameIndex(*this);
}

void Object::setName(std::string name) {
    if (name == _name) return;
    storeOf(_world).removeFromNameIndex(*this);
    _name = std::move(name);
    storeOf(_world).addToNameIndex(*this);
}

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::error("Object '" + _name + "': layer " + std::to_string(layer) + " is outside 0..31; unchanged");
        return;
    }
    if (_layer == layer) return;
    _layer = layer;
    _world.noteSceneChange();
}

void Object::refreshActive() {
    const bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    if (active == _activeInHierarchy) return;  // then nothing below changes either
    _activeInHierarchy = active;
    _world.noteSceneChange();
    for (Object* c : _children) c->refreshActive();
}

void Object::setActive(bool active) {
    if (_activeSelf == active) return;
    const bool parentActive = !_parent || _parent->activeInHierarchy();
    _activeSelf = active;
    refreshActive();
    if (!parentActive || destroying()) return;
    if (active)
        lifecyclesOf(_world).activateTree(*this);
    else
        lifecyclesOf(_world).deactivateTree(*this);
}

void Object::setPersistent() {
    root()->_persistent = true;
}

void Object::setLocalPosition(const Vec3& p) {
    if (!isFinite(p)) {
        log::error("Object '" + _name + "': refused a position that is not finite");
        return;
    }
    _localPosition = p;
    markWorldStale();
}

void Object::setLocalRotation(const Quat& q) {
    const float length = glm::length(q);
    if (!isFinite(q) || length < 1e-6f) {
        log::error("Object '" + _name + "': refused a rotation that is not finite");
        return;
    }
    // What glm::normalize gives, with the length already at hand.
    const float inverseLength = 1.0f / length;
    _localRotation = Quat(q.w * inverseLength, q.x * inverseLength, q.y * inverseLength, q.z * inverseLength);
    markWorldStale();
}

void Object::setLocalScale(const Vec3& s) {
    if (!isFinite(s)) {
        log::error("Object '" + _name + "': refused a scale that is not finite");
        return;
    }
    _localScale = s;
    markWorldStale();
}

// The arguments receive the old values, so a second call with the same variables restores the
// object. Nothing is checked or normalized here, unlike in the setters.
void Object::swapLocalTransform(Vec3& position, Quat& rotation, Vec3& scale) {
    std::swap(_localPosition, position);
    std::swap(_localRotation, rotation);
    std::swap(_localScale, scale);
    markWorldStale();
}

void Object::refreshWorld() const {
    // translate * rotate * scale and the parent's product, written out. Every entry has the value the
    // full 4x4 products give: the terms left out are products with the exact zeros and ones of those
    // matrices, and the sums keep glm's order. The translation column and the position keep their
    // signs of zero too (+ 0.0f makes a -0 what translate() makes of it), so what the world hashes
    // and simulates is bit for bit what it was with the full products, at a fraction of their cost.
    const glm::mat3 r = glm::mat3_cast(_localRotation);
    const Vec3 axes[3] = {r[0] * _localScale.x, r[1] * _localScale.y, r[2] * _localScale.z};
    const Vec3& l = _localPosition;
    WorldTransform& w = _worldTransform;
    if (_parent) {
        const WorldTransform& p = _parent->worldTransform();
        const Vec3 m0(p.matrix[0]), m1(p.matrix[1]), m2(p.matrix[2]), m3(p.matrix[3]);
        for (int j = 0; j < 3; ++j) w.matrix[j] = Vec4(m0 * axes[j].x + m1 * axes[j].y + m2 * axes[j].z, 0.0f);
        w.matrix[3] = Vec4(m0 * l.x + m1 * l.y + m2 * l.z + m3, 1.0f);
        // The order of a matrix times a vector, which sums in pairs.
        w.position = (m0 * l.x + m1 * l.y) + (m2 * l.z + m3);
        w.rotation = p.rotation * _localRotation;
        w.scale = p.scale * _localScale;
    } else {
        for (int j = 0; j < 3; ++j) w.matrix[j] = Vec4(axes[j], 0.0f);
        w.matrix[3] = Vec4(l + Vec3(0.0f), 1.0f);
        w.position = l;
        w.rotation = _localRotation;
        w.scale = _localScale;
    }
    w.inverseKnown = false;
    _worldStale = false;
}

const glm::mat4& Object::worldToLocal() const {
    WorldTransform& w = _worldTransform;
    if (_worldStale) refreshWorld();
    if (!w.inverseKnown) {
        w.inverse = glm::inverse(w.matrix);
        w.inverseKnown = true;
    }
    return w.inverse;
}

void Object::markWorldStale() {
    _world.noteSceneChange();
    if (_worldStale) return;
    _worldStale = true;
    for (Object* c : _children) c->markWorldStale();
}

void Object::setPosition(const Vec3& p) {
    if (!_parent) return setLocalPosition(p);
    setLocalPosition(Vec3(_parent->worldToLocal() * Vec4(p, 1.0f)));
}

void Object::setRotation(const Quat& q) {
    // Under a parent that does not turn (a container of the street), the local turn is the world one.
    const bool turned = _parent && _parent->rotation() != Quat(1.0f, 0.0f, 0.0f, 0.0f);
    setLocalRotation(turned ? glm::inverse(_parent->rotation()) * q : q);
}

void Object::setParent(Object* parent, bool keepWorld) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->isDescendantOf(this))) {
        log::error("Object '" + _name + "': cannot become a child of its own descendant");
        return;
    }
    const bool wasActive = activeInHierarchy();
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (_parent) _parent->removeChild(this);
    _parent = parent;
    if (_parent) _parent->addChild(this);
    _worldStale = false;  // so that the whole subtree is marked, whatever it was
    markWorldStale();
    refreshActive();
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 ps = _parent ? _parent->lossyScale() : Vec3(1.0f);
        setLocalScale(worldScale / glm::max(ps, Vec3(1e-6f)));
    }
    const bool isActive = activeInHierarchy();
    if (wasActive != isActive && !destroying()) {
        if (isActive)
            lifecyclesOf(_world).activateTree(*this);
        else
            lifecyclesOf(_world).deactivateTree(*this);
    }
}

// Takes a path such as "arm/hand", one level per part. Among children with equal names the one
// added first wins, and an empty path gives the object itself.
Object* Object::findChild(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const Object* c : current->_children)
            if (c->_name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

Object* Object::root() {
    Object* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* p = _parent; p; p = p->_parent)
        if (p == ancestor) return true;
    return false;
}

void Object::addChild(Object* c) {
    _children.push_back(c);
}

void Object::removeChild(Object* c) {
    std::erase(_children, c);
}

Behaviour* Object::addBehaviourByType(std::string_view typeName) {
    const TypeInfo* type = _world.types().find(typeName);
    if (!type) {
        log::error("Object '" + _name + "': behaviour type '" + std::string(typeName) + "' is not registered");
        return nullptr;
    }
    std::unique_ptr<Behaviour> b = SceneAccess::make(*type, true);
    Behaviour* raw = b.get();
    storeOf(_world).attach(*this, std::move(b));
    if (activeInHierarchy() && !destroying()) lifecyclesOf(_world).activateTree(*this);
    return raw;
}

void Object::markDestroying() {
    ENGINE_ASSERT(_lifecycle == Lifecycle::Live);
    _lifecycle = Lifecycle::Destroying;
}

void Object::markRetired() {
    ENGINE_ASSERT(_lifecycle == Lifecycle::Destroying);  // its behaviours leave once, when it was marked
    _lifecycle = Lifecycle::Retired;
}

}  // namespace engine
