#include "physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/assert.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/portable_math.h"
#include "engine/world.h"
#include "physics/shapes.h"

// The committed state hashes of fixed sessions are Bullet 3.24's numbers: another release steps to
// others (and may change what the scene below relies on), so taking one is a change to check by hand.
static_assert(BT_BULLET_VERSION == 324, "the physics and the committed state hashes were checked with Bullet 3.24");

namespace engine::physics_detail {
namespace {

// A frame that falls short of a whole number of steps by less than this fraction of a step still
// takes them: frame times are rounded and would otherwise drift against the fixed step.
constexpr double kStepTolerance = 1e-3;
// Caps the length of a ray, so that an infinite maxDistance still gives Bullet a finite end point.
constexpr float kLongestRay = 1.0e5f;

Record* recordOf(const btCollisionObject* o) {
    return o ? static_cast<Record*>(o->getUserPointer()) : nullptr;
}

bool takesPart(const Object* o) {
    return o && !o->destroying() && o->activeInHierarchy();
}

// The scale is left out on purpose: makeShape() is given it when the shape is built, and a Bullet
// transform carries only rotation and position.
btTransform colliderTransform(const Collider& c) {
    const Object& o = c.object();
    return toBt(Vec3(o.localToWorld() * Vec4(c.center(), 1.0f)), o.rotation());
}

// This overload hides the engine's own inside this namespace, which is why the calls for vectors
// and quaternions are written engine::isFinite.
bool isFinite(const btTransform& t) {
    return engine::isFinite(toVec3(t.getOrigin())) && engine::isFinite(toQuat(t.getRotation()));
}

// Collects every hit along a ray on the wanted layers, into storage the scene keeps.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(LayerMask layers, bool hitTriggers, std::vector<RayFound>& found)
        : found(found), _layers(layers), _hitTriggers(hitTriggers) {
        found.clear();
    }

    // A cheap test per collision object, made before Bullet intersects its shape;
    // addSingleResult() makes the finer one per part.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Record* r = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!r || !takesPart(r->object)) return false;
        if (r->isTrigger() && !_hitTriggers) return false;
        // A compound's parts may sit on other layers: they are judged one by one.
        return r->kind == RecordKind::Body || _layers.contains(r->object->layer());
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
        const Record* r = recordOf(hit.m_collisionObject);
        // For a compound, Bullet reports the child's index as the triangle index.
        const int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
        Object* part = r ? r->colliderObject(child) : nullptr;
        if (!part || !takesPart(part) || !_layers.contains(part->layer())) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? hit.m_hitNormalLocal
                                     : hit.m_collisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        found.push_back({r, part, float(hit.m_hitFraction), normal, found.size()});
        m_collisionObject = hit.m_collisionObject;
        return m_closestHitFraction;  // unchanged: keep looking for every hit
    }

    std::vector<RayFound>& found;

private:
    LayerMask _layers;
    bool _hitTriggers;
};

}  // namespace

// Maps a Bullet child index back to the scene. A body with three parts gives part 2 for index 2;
// an index out of range, such as -1, falls back to the first part, and a body without parts gives
// its own object. Solids and triggers ignore the index.
Object* Record::colliderObject(int childIndex) const {
    if (kind != RecordKind::Body) return &collider->object();
    if (parts.empty()) return object;
    if (childIndex >= 0 && childIndex < int(parts.size())) return &parts[std::size_t(childIndex)]->object();
    return &parts.front()->object();
}

Object* Record::bodyObject() const {
    return rigidbody ? &rigidbody->object() : object;
}

// Which pairs of collision objects Bullet looks at: the layer matrix, never two parts of one body,
// triggers only when one side rides on a rigid body, solid contacts only when one side is dynamic.
class BulletScene::PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletScene& scene) : _scene(scene) {}

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Record* a = recordOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Record* b = recordOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        // Catches a trigger riding on a body against that body, and two triggers on the same one.
        // The null test matters: two records without a body would otherwise compare equal and
        // never meet.
        if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
        // A free trigger meets a kinematic body, since the body side is attached, but not a static
        // solid. Two kinematic bodies, or a kinematic one and a static solid, give no pair, as
        // neither side is dynamic.
        const bool meets =
            a->isTrigger() || b->isTrigger() ? a->attached() || b->attached() : a->dynamic() || b->dynamic();
        // Uses the layer of the record's object, so a compound is judged as a whole by its body's
        // layer. `_settings` is read unchecked: prepare() fills it before any object can enter the
        // world.
        return meets && _scene._settings->layersCollide(a->layer, b->layer);
    }

private:
    const BulletScene& _scene;
};

// A new touch found during the steps, held until they are all done. The objects are kept as
// handles and looked up again in deliver(), because an earlier delivery may have destroyed one.
struct BulletScene::PendingContact {
    std::pair<std::uint64_t, std::uint64_t> key;
    Handle<Object> colliderA, bodyA, colliderB, bodyB;
    Vec3 point;
    Vec3 normalOnB;  // on B, pointing toward A
    bool trigger;
};

BulletScene::BulletScene(World& world) : _world(world) {
    // Only the skater's body moves, so few pairs ever touch at once (3 at most over ten minutes of
    // riding). Bullet's pools of 4,096 contacts and algorithms were filled in at every start, 4 MB
    // of memory touched; past these smaller ones Bullet takes more from the heap and computes the same.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 64;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    _configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get());
    _filter = std::make_unique<PairFilter>(*this);
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Room for the contacts and hits of a busy street, taken once: stepping then allocates nothing.
    _touching.reserve(256);
    _touchingNow.reserve(256);
    _pending.reserve(64);
    _rayFound.reserve(16);
    // A long run's street holds a few thousand colliders: objects switched on again (a frame that
    // makes none) then find room in the lists.
    _colliders.reserve(4096);
    _owners.reserve(4096);
    _records.reserve(4096);
    _nextRecords.reserve(4096);
}

BulletScene::~BulletScene() {
    // The world has disabled every component by now; what is left is only taken out of Bullet (the
    // components themselves may be gone).
    for (const auto& r : _records)
        if (r) removeFromWorld(*r);
    _records.clear();
}

// Read on first use and then kept. Gravity reaches Bullet only on that first read, while the pair
// filter looks at the layer matrix each time it judges a pair.
PhysicsSettings& BulletScene::settings() {
    if (!_settings) {
        try {
            const BuildDesc& build = _world.assets().build();
            _settings = readPhysicsSettings(build.physics, build.layers);
        } catch (const AssetError& e) {
            log::warning(std::string("Physics: no build settings (") + e.what() + "); using the defaults");
            _settings = PhysicsSettings{};
        }
        _dynamics->setGravity(toBt(_settings->gravity));
    }
    return *_settings;
}

void BulletScene::relayerAll() {
    for (const auto& r : _records)
        if (r) r->needsRebuild = true;
    _structureDirty = true;
}

void BulletScene::add(Rigidbody& body) {
    if (!body._listed) {
        body._listed = true;
        _bodies.push_back(&body);
    }
    _structureDirty = true;
}

void BulletScene::remove(Rigidbody& body) {
    if (body._listed) {
        body._listed = false;
        std::erase(_bodies, &body);
    }
    if (Record* r = recordOfBody(&body)) forget(r);
    for (const auto& r : _records)
        if (r && r->rigidbody == &body) {
            r->rigidbody = nullptr;
            r->needsRebuild = true;
        }
    _structureDirty = true;
}

void BulletScene::add(Collider& collider) {
    if (!collider._listed) {
        collider._listed = true;
        collider._listSlot = _colliders.size();
        _colliders.push_back(&collider);
    }
    _structureDirty = true;
}

void BulletScene::remove(Collider& collider) {
    if (collider._listed) {
        collider._listed = false;
        _colliders[collider._listSlot] = nullptr;
        _colliderHoles = true;
    }
    // Only bodies have parts, and their records come first.
    for (const auto& r : _records) {
        if (!r) continue;
        if (r->kind != RecordKind::Body) break;
        if (std::erase(r->parts, &collider) > 0) r->needsRebuild = true;
    }
    if (collider._record) forget(collider._record);
    _structureDirty = true;
}

void BulletScene::add(Wheel& wheel) {
    if (std::find(_wheels.begin(), _wheels.end(), &wheel) == _wheels.end()) _wheels.push_back(&wheel);
}

void BulletScene::remove(Wheel& wheel) {
    std::erase(_wheels, &wheel);
}

void BulletScene::changed(Rigidbody& body) {
    if (Record* r = recordOfBody(&body)) r->needsRebuild = true;
    _structureDirty = true;
}

void BulletScene::changed(Collider& collider) {
    if (collider._record) collider._record->needsRebuild = true;
    for (const auto& r : _records) {
        if (!r) continue;
        if (r->kind != RecordKind::Body) break;
        if (std::find(r->parts.begin(), r->parts.end(), &collider) != r->parts.end()) r->needsRebuild = true;
    }
    _structureDirty = true;
}

void BulletScene::unlink(Record& r) {
    if (r.kind == RecordKind::Body) {
        if (r.rigidbody && r.rigidbody->_record == &r) r.rigidbody->_record = nullptr;
    } else if (r.collider && r.collider->_record == &r) {
        r.collider->_record = nullptr;
    }
}

void BulletScene::forget(Record* r) {
    removeFromWorld(*r);
    unlink(*r);
    _records[r->slot].reset();
    _structureDirty = true;
}

std::unique_ptr<Record> BulletScene::take(Record* r) {
    if (!r || r->slot >= _records.size() || _records[r->slot].get() != r) return nullptr;
    return std::move(_records[r->slot]);
}

Record* BulletScene::recordOfBody(const Rigidbody* body) const {
    return body ? body->_record : nullptr;
}

Rigidbody* BulletScene::owningBody(const Object& object) const {
    for (const Object* o = &object; o; o = o->parent())
        if (Rigidbody* b = o->getComponent<Rigidbody>(); b && b->_listed) return b;
    return nullptr;
}

// Works out every record from the lists of enabled bodies and colliders, reusing the records of
// what was there before; storage is kept from pass to pass, so a pass that makes no new record
// allocates nothing.
void BulletScene::rebuildStructure() {
    _structureDirty = false;
    if (_colliderHoles) {
        std::erase(_colliders, nullptr);
        for (std::size_t i = 0; i < _colliders.size(); ++i) _colliders[i]->_listSlot = i;
        _colliderHoles = false;
    }
    auto fresh = [&]() {
        auto r = std::make_unique<Record>();
        r->id = _nextId++;
        return r;
    };

    std::vector<std::unique_ptr<Record>>& next = _nextRecords;
    next.clear();
    for (Rigidbody* b : _bodies) {
        std::unique_ptr<Record> r = take(b->_record);
        if (!r) r = fresh();
        r->kind = RecordKind::Body;
        r->rigidbody = b;
        r->object = &b->object();
        r->partsFound.clear();
        b->_record = r.get();
        next.push_back(std::move(r));
    }
    _owners.clear();
    for (Collider* c : _colliders) {
        _owners.push_back(owningBody(c->object()));
        if (_owners.back() && !c->isTrigger()) _owners.back()->_record->partsFound.push_back(c);
    }
    for (const auto& r : next) {
        if (r->parts == r->partsFound) continue;
        r->parts = r->partsFound;  // into the storage parts has: it grows only with a new part
        r->needsRebuild = true;
    }
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        Collider* c = _colliders[i];
        if (_owners[i] && !c->isTrigger()) continue;
        const RecordKind kind = c->isTrigger() ? RecordKind::Trigger : RecordKind::Solid;
        Rigidbody* ridesOn = c->isTrigger() ? _owners[i] : nullptr;
        std::unique_ptr<Record> r = take(c->_record);
        if (!r) r = fresh();
        if (r->kind != kind || r->rigidbody != ridesOn || r->collider != c) r->needsRebuild = true;
        r->kind = kind;
        r->rigidbody = ridesOn;
        r->collider = c;
        r->object = &c->object();
        c->_record = r.get();
        next.push_back(std::move(r));
    }
    for (const auto& stale : _records)
        if (stale) {
            removeFromWorld(*stale);
            unlink(*stale);
        }
    _records.swap(next);
    next.clear();
    for (std::size_t i = 0; i < _records.size(); ++i) _records[i]->slot = i;
    for (const auto& r : _records)
        if (r->needsRebuild) rebuild(*r);
}

void BulletScene::rebuild(Record& r) {
    removeFromWorld(r);
    r.needsRebuild = false;
    r.handedBackAsleep = false;
    r.body.reset();  // before the shapes it points at
    r.compound.reset();
    r.shapes.clear();

    Object& o = *r.object;
    r.lastPosition = o.position();
    r.lastRotation = o.rotation();
    r.lastScale = o.lossyScale();
    r.layer = o.layer();

    if (r.kind == RecordKind::Body) {
        Rigidbody& b = *r.rigidbody;
        r.kinematic = b._isKinematic;
        const Quat toBody = glm::inverse(r.lastRotation);
        r.centerOfMass = toBody * (Vec3(o.localToWorld() * Vec4(b._centerOfMass, 1.0f)) - r.lastPosition);
        r.compound = std::make_unique<btCompoundShape>(true, int(r.parts.size()));
        for (Collider* c : r.parts) {
            const Object& part = c->object();
            const Vec3 center(part.localToWorld() * Vec4(c->center(), 1.0f));
            r.shapes.push_back(makeShape(*c, part.lossyScale()));
            r.compound->addChildShape(
                toBt(toBody * (center - r.lastPosition) - r.centerOfMass, toBody * part.rotation()),
                r.shapes.back().get());
        }
        float mass = b._mass;
        if (!r.kinematic && !(engine::isFinite(mass) && mass > 0.0f)) {
            log::warning("Physics: body on '" + o.name() + "' has mass " + std::to_string(mass) + "; using 1");
            mass = 1.0f;
        }
        btVector3 inertia(0, 0, 0);
        if (!r.kinematic && !r.parts.empty()) r.compound->calculateLocalInertia(mass, inertia);
        r.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(r.kinematic ? 0.0f : mass, nullptr, r.compound.get(), inertia));
        r.body->setWorldTransform(toBt(r.lastPosition + r.lastRotation * r.centerOfMass, r.lastRotation));
        if (r.kinematic) {
            r.body->setCollisionFlags(r.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            r.body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            r.body->setLinearFactor(
                btVector3(b._freezePosition0 ? 0 : 1, b._freezePosition1 ? 0 : 1, b._freezePosition2 ? 0 : 1));
            r.body->setAngularFactor(
                btVector3(b._freezeRotation0 ? 0 : 1, b._freezeRotation1 ? 0 : 1, b._freezeRotation2 ? 0 : 1));
            if (!b._useGravity) r.body->setFlags(r.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            r.body->setLinearVelocity(toBt(b._velocity) * r.body->getLinearFactor());
            r.body->setAngularVelocity(toBt(b._angularVelocity) * r.body->getAngularFactor());
        }
        b._velocityChanged = false;
    } else {
        Collider& c = *r.collider;
        r.shapes.push_back(makeShape(c, r.lastScale));
        r.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, r.shapes.back().get(), btVector3(0, 0, 0)));
        r.body->setWorldTransform(colliderTransform(c));
        if (r.kind == RecordKind::Trigger) {
            // Kinematic and always awake, so that it meets sleeping bodies and other triggers.
            r.body->setCollisionFlags(r.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
            r.body->setActivationState(DISABLE_DEACTIVATION);
        }
    }
    r.body->setUserPointer(&r);
    if (!isFinite(r.body->getWorldTransform())) {
        log::error("Physics: '" + o.name() + "' is too far out to simulate; left out");
        return;
    }
    if (takesPart(&o)) addToWorld(r);
}

void BulletScene::addToWorld(Record& r) {
    if (r.inWorld || !r.body) return;
    _dynamics->addRigidBody(r.body.get());
    if (r.dynamic() && !r.rigidbody->_useGravity) r.body->setGravity(btVector3(0, 0, 0));
    r.inWorld = true;
}

// Does nothing for a record that is not in the world, so callers need not check first.
void BulletScene::removeFromWorld(Record& r) {
    if (!r.inWorld) return;
    _dynamics->removeRigidBody(r.body.get());
    r.inWorld = false;
}

void BulletScene::prepare() {
    settings();
    // Rays cast one after another (a coin row) find the scene as the last one left it: nothing to follow.
    if (!_structureDirty && _world.sceneChanges() == _followedChanges) return;
    if (_structureDirty) rebuildStructure();
    for (const auto& r : _records) {
        ENGINE_ASSERT(r != nullptr);  // no holes: the structure pass closed them
        followScene(*r);
    }
    _followedChanges = _world.sceneChanges();
}

void BulletScene::followScene(Record& r) {
    Object& o = *r.object;
    if (!takesPart(&o)) {
        removeFromWorld(r);  // being destroyed: it leaves the simulation at once
        return;
    }
    if (o.lossyScale() != r.lastScale) {
        rebuild(r);
        return;
    }
    if (!r.inWorld) return;
    if (o.layer() != r.layer) {
        // Bullet filters pairs when they appear: take the object out and back in to judge them again.
        r.layer = o.layer();
        removeFromWorld(r);
        addToWorld(r);
    }
    const Vec3 p = o.position();
    const Quat q = o.rotation();
    if (p != r.lastPosition || q != r.lastRotation) {
        const btTransform t =
            r.kind == RecordKind::Body ? toBt(p + q * r.centerOfMass, q) : colliderTransform(*r.collider);
        if (isFinite(t)) {
            // A sphere turning about its centre (a spinning coin) keeps its bounds: the broadphase is
            // left as it is, and Bullet's own pass over every object at the start of the step makes
            // the same call with the same bounds that this one would have made.
            const bool sameBounds = !r.dynamic() &&
                                    r.body->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
                                    t.getOrigin() == r.body->getWorldTransform().getOrigin();
            r.lastPosition = p;
            r.lastRotation = q;
            r.body->setWorldTransform(t);
            // A kinematic object keeps its previous interpolation transform, from which Bullet works out
            // the velocity it pushes with; a dynamic body is placed there outright.
            if (r.dynamic()) {
                r.body->setInterpolationWorldTransform(t);
                r.body->activate(true);
            }
            if (!sameBounds) _dynamics->updateSingleAabb(r.body.get());
        }
    }
    if (r.kind == RecordKind::Body && r.rigidbody->_velocityChanged) {
        Rigidbody& b = *r.rigidbody;
        b._velocityChanged = false;
        if (r.dynamic()) {
            r.body->setLinearVelocity(toBt(b._velocity) * r.body->getLinearFactor());
            r.body->setAngularVelocity(toBt(b._angularVelocity) * r.body->getAngularFactor());
            r.body->activate(true);
        }
    }
}

void BulletScene::applyWheels(float dt) {
    for (Wheel* w : _wheels) {
        Record* r = recordOfBody(owningBody(w->object()));
        if (!r || !r->dynamic() || !r->inWorld) continue;
        const float angle = glm::radians(std::clamp(w->steerAngle(), -Wheel::kMaxSteerAngle, Wheel::kMaxSteerAngle));
        const float grip = std::max(0.0f, w->grip());
        const btMatrix3x3& basis = r->body->getWorldTransform().getBasis();
        const btVector3 forward = basis * btVector3(0, 0, 1);
        const btVector3 right = basis * btVector3(1, 0, 0);
        btVector3 v = r->body->getLinearVelocity();
        const btScalar lateral = v.dot(right);
        const btScalar target = v.dot(forward) * portable::tan(angle);
        const btScalar pull = (target - lateral) * (1.0f - portable::exp(-grip * dt));
        if (pull == 0) continue;
        v += right * pull;
        r->body->setLinearVelocity(v * r->body->getLinearFactor());
        r->body->activate(true);
    }
}

void BulletScene::scanContacts(std::vector<PendingContact>& out) {
    // The pairs touching now are gathered in storage kept from step to step: no allocation per frame.
    std::vector<std::pair<std::uint64_t, std::uint64_t>>& now = _touchingNow;
    now.clear();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const Record* a = recordOf(m->getBody0());
        const Record* b = recordOf(m->getBody1());
        if (!a || !b || !a->inWorld || !b->inWorld) continue;
        // The pair filter keeps the parts of one body apart: a record never meets itself.
        ENGINE_ASSERT(a != b);
        // Touching means overlapping: Bullet also keeps points that are merely close.
        int deepest = -1;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btScalar d = m->getContactPoint(k).getDistance();
            if (d <= 0 && (deepest < 0 || d < m->getContactPoint(deepest).getDistance())) deepest = k;
        }
        if (deepest < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(deepest);
        Object* colliderA = a->colliderObject(pt.m_index0);
        Object* colliderB = b->colliderObject(pt.m_index1);
        if (!takesPart(colliderA) || !takesPart(colliderB) || !takesPart(a->object) || !takesPart(b->object)) continue;
        const std::pair<std::uint64_t, std::uint64_t> key(std::min(a->id, b->id), std::max(a->id, b->id));
        now.push_back(key);
        if (std::binary_search(_touching.begin(), _touching.end(), key)) continue;
        if (std::any_of(out.begin(), out.end(), [&](const PendingContact& c) { return c.key == key; })) continue;
        out.push_back({key, colliderA, a->bodyObject(), colliderB, b->bodyObject(),
                       (toVec3(pt.getPositionWorldOnA()) + toVec3(pt.getPositionWorldOnB())) * 0.5f,
                       toVec3(pt.m_normalWorldOnB), a->isTrigger() || b->isTrigger()});
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    _touching.swap(now);
}

void BulletScene::writeBack() {
    for (const auto& r : _records) {
        if (!r || !r->inWorld || !r->dynamic()) continue;
        Rigidbody& b = *r->rigidbody;
        btRigidBody& body = *r->body;
        // Anything that moves a body or changes its velocity wakes it (followScene), and once woken it
        // stays awake for seconds: one asleep now and when last handed back is where it was left.
        const bool asleep = !body.isActive();
        if (asleep && r->handedBackAsleep) continue;
        r->handedBackAsleep = asleep;
        const Vec3 c = toVec3(body.getWorldTransform().getOrigin());
        const Quat q = toQuat(body.getWorldTransform().getRotation());
        const Vec3 v = toVec3(body.getLinearVelocity());
        const Vec3 w = toVec3(body.getAngularVelocity());
        if (!engine::isFinite(c) || !engine::isFinite(q) || !engine::isFinite(v) || !engine::isFinite(w)) {
            log::error("Physics: body on '" + r->object->name() + "' left the finite range; put back at rest");
            body.setWorldTransform(toBt(r->lastPosition + r->lastRotation * r->centerOfMass, r->lastRotation));
            body.setInterpolationWorldTransform(body.getWorldTransform());
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            b._velocity = Vec3(0.0f);
            b._angularVelocity = Vec3(0.0f);
            r->handedBackAsleep = false;
            continue;
        }
        Object& o = *r->object;
        o.setRotation(q);
        o.setPosition(c - q * r->centerOfMass);
        r->lastPosition = o.position();
        r->lastRotation = o.rotation();
        b._velocity = v;
        b._angularVelocity = w;
    }
}

void BulletScene::deliver(const std::vector<PendingContact>& contacts) {
    for (const PendingContact& c : contacts) {
        Object* colliderA = c.colliderA.get();
        Object* bodyA = c.bodyA.get();
        Object* colliderB = c.colliderB.get();
        Object* bodyB = c.bodyB.get();
        // Checked afresh for each contact, so one whose object was destroyed or deactivated by an
        // earlier delivery is dropped.
        if (!takesPart(colliderA) || !takesPart(bodyA) || !takesPart(colliderB) || !takesPart(bodyB)) continue;
        const Contact forA{colliderB, bodyB, c.point, c.normalOnB};
        const Contact forB{colliderA, bodyA, c.point, -c.normalOnB};
        _world.deliverContact(*colliderA, forA, c.trigger);
        // A collider on a child object tells both the child and the body's object; when they are
        // the same object it hears once.
        if (bodyA != colliderA) _world.deliverContact(*bodyA, forA, c.trigger);
        _world.deliverContact(*colliderB, forB, c.trigger);
        if (bodyB != colliderB) _world.deliverContact(*bodyB, forB, c.trigger);
    }
}

void BulletScene::step(float dt) {
    // The negated test also turns away NaN.
    if (!(dt > 0.0f) || !engine::isFinite(dt)) return;
    const PhysicsSettings& s = settings();
    const double fixed = s.fixedStep;
    _accumulator += dt;
    // With a step of 0.02 a frame of 0.033 gives 1.65, so one step and 0.013 left over; the next
    // such frame has 0.046, so two steps and 0.006 left.
    const double due = std::floor(_accumulator / fixed + kStepTolerance);
    // The limit is applied before the cast, since a very long frame could give a count too large
    // for an int.
    const int steps = int(std::min(due, double(s.maxSubSteps)));
    if (due > s.maxSubSteps) {
        _accumulator = 0.0;  // a long frame drops the time it cannot catch up with
    } else {
        _accumulator -= steps * fixed;
        // A step taken early under the tolerance leaves a remainder just below zero, which is
        // cleared here.
        if (std::abs(_accumulator) < kStepTolerance * fixed) _accumulator = 0.0;
    }
    if (steps == 0) return;

    prepare();
    std::vector<PendingContact> contacts;
    contacts.swap(_pending);  // reuses the storage of the last step's contacts
    contacts.clear();
    for (int i = 0; i < steps; ++i) {
        applyWheels(float(fixed));
        // With 0 substeps Bullet takes exactly one step of the given length and keeps no clock of
        // its own, leaving `_accumulator` the only one.
        _dynamics->stepSimulation(btScalar(fixed), 0, btScalar(fixed));
        scanContacts(contacts);
    }
    writeBack();
    // Comes after writeBack(), so that receivers find the objects where the whole frame's steps
    // left them.
    deliver(contacts);
    contacts.clear();  // drops the handles now; the storage stays for the next step
    contacts.swap(_pending);
}

std::size_t BulletScene::castRay(const Ray& ray, float maxDistance, LayerMask layers, TriggerHits triggers) {
    _rayFound.clear();
    if (!engine::isFinite(ray.origin) || !engine::isFinite(ray.direction) || std::isnan(maxDistance)) {
        log::warning("Physics: refused a ray that is not finite");
        return 0;
    }
    const float length = glm::length(ray.direction);
    if (!(maxDistance > 0.0f) || !(length > 0.0f) || !engine::isFinite(length)) return 0;
    _rayOrigin = ray.origin;
    _rayDirection = ray.direction / length;
    _rayReach = std::min(maxDistance, kLongestRay);
    prepare();

    const btVector3 from = toBt(_rayOrigin);
    const btVector3 to = toBt(_rayOrigin + _rayDirection * _rayReach);
    RayCollector collector(layers, triggers == TriggerHits::Hit, _rayFound);
    _dynamics->rayTest(from, to, collector);
    // Nearest first, equals in the order Bullet found them (a stable sort without its buffer).
    std::sort(_rayFound.begin(), _rayFound.end(), [](const RayFound& a, const RayFound& b) {
        return a.fraction < b.fraction || (a.fraction == b.fraction && a.order < b.order);
    });
    return _rayFound.size();
}

RaycastHit BulletScene::rayHit(std::size_t i) const {
    const RayFound& f = _rayFound[i];
    const float distance = _rayReach * f.fraction;
    return {f.part, f.record->bodyObject(), _rayOrigin + _rayDirection * distance, glm::normalize(toVec3(f.normal)),
            distance};
}

}  // namespace engine::physics_detail
