#pragma once
// The Bullet simulation behind PhysicsSystem. The components register here when they become enabled
// and leave when they are disabled or destroyed; the collision objects are (re)built lazily, the next
// time the simulation steps or a ray is cast, once the whole object tree has been enabled.
//
// Each collision object is a Record:
//   Body     one per rigid body: a compound of its solid colliders
//   Solid    a solid collider without a rigid body: static, follows its object when game code moves it
//   Trigger  every trigger: its own object with no contact response, following its object (which may
//            ride on a rigid body)
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/colliders.h"
#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/wheel.h"
#include "physics/bullet_convert.h"
#include "physics/physics_settings.h"

namespace engine::physics_detail {

enum class RecordKind { Body, Solid, Trigger };

struct Record;

// One hit of a ray, as the scene collects it.
struct RayFound {
    const Record* record;
    Object* part;
    float fraction;
    btVector3 normal;
    std::size_t order;  // the order Bullet reported it in
};

struct Record {
    std::uint64_t id = 0;  // stable while the record lives: contacts are keyed by it
    RecordKind kind = RecordKind::Solid;
    Object* object = nullptr;           // the object whose transform the collision object follows
    Rigidbody* rigidbody = nullptr;     // Body: its own; Trigger: the body it rides on, if any
    Collider* collider = nullptr;       // Solid, Trigger
    std::vector<Collider*> parts;       // Body: the solid colliders, in compound child order
    std::vector<Collider*> partsFound;  // Body: scratch of the structure pass, storage kept
    bool kinematic = false;             // Body: built as kinematic
    Vec3 centerOfMass{0.0f};            // Body: in the object's rotated frame, world units
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    Vec3 lastPosition{0.0f};  // the object's transform as last seen or written
    Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 lastScale{1.0f};
    int layer = 0;
    bool inWorld = false;
    bool needsRebuild = true;
    // Body: asleep in Bullet when last handed back. A body that has slept since has not moved: a car
    // waiting ahead costs nothing to hand back.
    bool handedBackAsleep = false;
    std::size_t slot = 0;  // its place in the scene's list of records

    bool attached() const { return rigidbody != nullptr; }
    bool dynamic() const { return kind == RecordKind::Body && !kinematic; }
    bool isTrigger() const { return kind == RecordKind::Trigger; }
    // The object carrying the collider of a compound child (or the record's own collider).
    Object* colliderObject(int childIndex) const;
    Object* bodyObject() const;
};

class BulletScene {
public:
    explicit BulletScene(World& world);
    ~BulletScene();

    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Wheel& wheel);
    void remove(Wheel& wheel);
    // A body's or collider's authored settings changed: rebuild it before the next use.
    void changed(Rigidbody& body);
    void changed(Collider& collider);

    void step(float scaledDeltaTime);
    // Every hit along the ray, nearest first, kept until the next ray: the count, then each by rayHit.
    std::size_t castRay(const Ray& ray, float maxDistance, LayerMask layers, TriggerHits triggers);
    RaycastHit rayHit(std::size_t i) const;

    PhysicsSettings& settings();
    // The layer matrix changed: every pair is judged again.
    void relayerAll();

private:
    struct PendingContact;
    class PairFilter;

    void prepare();
    void rebuildStructure();
    void rebuild(Record& r);
    void addToWorld(Record& r);
    void removeFromWorld(Record& r);
    void followScene(Record& r);
    void applyWheels(float dt);
    void scanContacts(std::vector<PendingContact>& out);
    void writeBack();
    void deliver(const std::vector<PendingContact>& contacts);
    Record* recordOfBody(const Rigidbody* body) const;
    Rigidbody* owningBody(const Object& object) const;
    void forget(Record* r);
    // The record's body or collider no longer points at it.
    static void unlink(Record& r);
    std::unique_ptr<Record> take(Record* r);

    World& _world;
    std::optional<PhysicsSettings> _settings;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::unique_ptr<PairFilter> _filter;

    // Enabled, in the order they were enabled. A collider that leaves leaves a hole (null), and a
    // record that goes leaves one in _records: the next structure pass closes them, so that taking
    // a batch of objects out searches nothing.
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders;
    bool _colliderHoles = false;
    std::vector<Wheel*> _wheels;
    // Every body's record first, then every collider's, in the order of the lists above.
    std::vector<std::unique_ptr<Record>> _records;
    std::vector<std::unique_ptr<Record>> _nextRecords;  // scratch of the structure pass
    std::vector<Rigidbody*> _owners;                    // scratch: each collider's body
    std::uint64_t _nextId = 1;
    bool _structureDirty = false;
    std::uint64_t _followedChanges = ~std::uint64_t{0};  // the world's scene changes when last followed
    double _accumulator = 0.0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> _touching;     // sorted pairs of record ids
    std::vector<std::pair<std::uint64_t, std::uint64_t>> _touchingNow;  // scratch of scanContacts
    std::vector<PendingContact> _pending;                               // storage of step's contacts
    std::vector<RayFound> _rayFound;                                    // the last ray's hits
    Vec3 _rayOrigin{0.0f};
    Vec3 _rayDirection{0.0f};
    float _rayReach = 0.0f;
};

}  // namespace engine::physics_detail
