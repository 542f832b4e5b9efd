/*
 * Keeps a Bullet simulation behind ids: a caller's id is looked up to a BodyRecord or
 * VehicleRecord, and the change is made on both the record and its Bullet object. Records hold the
 * requested settings, while Bullet holds pose, velocity and activation. Calls that move a body by
 * movePosition or moveRotation wait in a list until step(), which applies them, notes starting
 * velocities, advances Bullet once, gathers contacts and lists what moved. Queries may follow a
 * step directly, because they bring the broadphase bounds up to date first. An unknown id gives
 * nullopt, false or an empty id, never an exception.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "platform/physics/detail/BodyMotion.h"
#include "platform/physics/detail/BodyStore.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/CharacterMover.h"
#include "platform/physics/detail/CharacterSweepCallback.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/OverlapQuery.h"
#include "platform/physics/detail/PairFilter.h"
#include "platform/physics/detail/RayQuery.h"
#include "platform/physics/detail/ShapeFactory.h"
#include "platform/physics/detail/Validation.h"
#include "platform/physics/detail/VehicleStore.h"

namespace engine {

using detail::BodyMotion;
using detail::BodyRecord;
using detail::toBt;
using detail::toEngine;

// State shared by the public methods. A body has a record for as long as its id is valid, but it
// is in Bullet's world only while enabled, so code that touches the broadphase has to check
// inWorld first.
struct PhysicsWorld::Impl {
    // Declaration order is teardown order in reverse: Bullet lets go of the bodies before they are freed,
    // and the filter outlives the pair cache that calls it.
    detail::PairFilter filter;
    detail::BodyStore bodies;
    detail::BulletWorld bullet{filter};
    detail::VehicleStore vehicles;  // their actions leave the world before the world goes
    detail::ContactTracker contacts;
    btVector3 gravity{0, -9.81f, 0};
    btScalar stepSeconds = 0.02f;  // length of the last step; drag is converted for it
    // Ids, not pointers: a body removed between the call and the step is then simply not found and
    // is skipped.
    std::vector<BodyId> pendingMoves;
    bool boundsStale = false;               // a step moved bodies after the broadphase last saw them
    uint64_t steps = 0;                     // taken so far
    // Raw pointers, good only within one step(): recordStepStartVelocities fills the list and
    // listMoved reads it. Bodies may be removed after that, so nothing else should read it.
    std::vector<BodyRecord*> awakeAtStart;  // of the step being taken, in Bullet's order
    std::vector<BodyId> moved;              // by the last step

    // A destructor body runs before any member is destroyed, so both the vehicles and the Bullet
    // world still exist here. Without this the world would be left pointing at actions freed with
    // the vehicle store.
    ~Impl() {
        vehicles.forEach([this](detail::VehicleRecord& v) { bullet.world->removeAction(v.vehicle.get()); });
    }

    // The record's fixed flag remembers which of the two ways the body was added. The mask of -1
    // has all bits set, so it rules nothing out and leaves the decision on each pair to the
    // filter.
    void addToWorld(BodyRecord& r) {
        r.fixed = r.isStatic();
        if (r.fixed)
            bullet.world->addFixedBody(*r.body, r.layerBit(), -1);
        else
            bullet.world->addRigidBody(r.body.get(), r.layerBit(), -1);
        r.inWorld = true;
        // Bullet's addRigidBody lists a body for integration by its static flag, so the same flag
        // is read here. settingsChanged relies on this to know whether the body must still be put
        // on that list.
        r.integrated = !r.body->isStaticObject();  // as Bullet decides it
    }
    // Goes by r.fixed and not by isStatic(), because the settings may have changed since the body
    // was added and removal has to match the way it went in. Calling it for a body outside the
    // world does nothing.
    void removeFromWorld(BodyRecord& r) {
        if (!r.inWorld) return;
        if (r.fixed)
            bullet.world->removeFixedBody(*r.body);
        else
            bullet.world->removeRigidBody(r.body.get());
        r.inWorld = false;
        r.integrated = false;
        r.fixed = false;
    }
    // A setting that changes how the body moves or which pairs the filter lets through. It is applied in
    // place: taking a body out of Bullet's world scans every pair in it, so re-adding per setting made
    // building a scene quadratic.
    // Only static, kinematic, dynamic and trigger change what the filter says; a body that stays what it was
    // keeps its pairs.
    void settingsChanged(BodyRecord& r, bool pairsMayChange) {
        // The flags read below are compared with Bullet's own static flag, so Bullet's body has to
        // be configured from the record before them. For a disabled body this is all there is to
        // do; addToWorld sorts out the rest later.
        BodyMotion::configure(r, gravity, stepSeconds);
        if (!r.inWorld) return;
        // Kinematic bodies are moved from the object array, which a fixed body is not in.
        if (r.fixed && !r.isStatic()) {
            // This goes one way. A body made static again while in the world stays in the object
            // array with fixed false, and settle() puts it to sleep; addToWorld is the one place
            // that sets fixed to true.
            bullet.world->unfix(*r.body);
            r.fixed = false;
        }
        if (!r.integrated && !r.body->isStaticObject()) {
            bullet.world->startMoving(*r.body);
            r.integrated = true;
        }
        settle(r);
        if (pairsMayChange) refilter(r, false);
    }
    // Static bodies rest from the start, as Bullet puts them when they are added.
    static void settle(BodyRecord& r) {
        if (r.isStatic()) r.body->forceActivationState(ISLAND_SLEEPING);
    }
    // Puts the pairs of one body in line with the filter (or drops them all), visiting only the bodies its
    // bounds touch.
    void refilter(BodyRecord& r, bool dropAll);
    // Bullet finds contacts before it integrates, so after a step the stored bounds are those from
    // before the move. The update waits for the first query or sweep, and later ones before the
    // next step find the flag cleared and pay nothing.
    void refreshBounds() {
        if (!boundsStale) return;
        bullet.world->updateAabbs();
        boundsStale = false;
    }
    // To be called after a pose is written directly. It wakes a dynamic body, since a sleeping one
    // would hang where it was put, and corrects the bounds of this body alone, so boundsStale is
    // left as it is.
    void placed(BodyRecord& r) {
        if (r.isDynamic()) r.body->activate(true);
        if (r.inWorld) bullet.world->updateSingleAabb(r.body.get());
    }

    // Looks up the id and hands the record to f. nullopt means that the id is unknown, which keeps
    // a missing body apart from a value of zero or false.
    template <typename T, typename F>
    std::optional<T> read(BodyId id, F&& f) const {
        const BodyRecord* r = bodies.find(id);
        if (r == nullptr) return std::nullopt;
        return f(*r);
    }
    // The result is false both for an unknown id and when f refuses, so callers cannot tell the
    // two apart.
    template <typename F>
    bool change(BodyId id, F&& f) {
        BodyRecord* r = bodies.find(id);
        return r != nullptr && f(*r);
    }
    // Wakes the body after f has run, because Bullet does not integrate a sleeping body and a new
    // force or velocity would have no effect. Static and kinematic bodies are refused without
    // calling f.
    template <typename F>
    bool changeDynamic(BodyId id, F&& f) {
        return change(id, [&](BodyRecord& r) {
            if (!r.isDynamic()) return false;
            f(r);
            r.body->activate(true);
            return true;
        });
    }

    BodyRecord& create(const BodyDesc& desc);
    void setShapes(BodyRecord& r, const std::vector<ShapeDesc>& shapes);
    void forget(BodyRecord& r);
    void dropVehicle(detail::VehicleRecord& v);
    void applyPendingMoves();
    btVector3 sweptOrigin(const BodyRecord& r, const btTransform& from, const btVector3& to);
    void recordStepStartVelocities(btScalar dt);
    void listMoved();
    std::optional<BodyRaycastHit> ray(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                                      bool triggers, std::vector<BodyRaycastHit>* all, float radius = 0);
};

namespace {

// The query reports a shape by its index in the record, which is turned into that shape's tag
// here. The index has to match the record's current shapes, so a hit must be converted before any
// call that replaces them.
BodyRaycastHit toHit(const detail::RayQuery::Hit& h) {
    return BodyRaycastHit{h.record->id,      h.record->userTag,  h.record->shapes[h.shape].tag,
                          toEngine(h.point), toEngine(h.normal), h.distance};
}

// Collects the proxies whose stored bounds meet a box, leaving out the body that asks. Pairs are
// changed only after the walk is over. The const_cast is there because the pair cache takes
// non-const proxies.
struct Neighbours : btBroadphaseAabbCallback {
    const btBroadphaseProxy* self = nullptr;
    std::vector<btBroadphaseProxy*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        if (proxy != self) found.push_back(const_cast<btBroadphaseProxy*>(proxy));
        return true;
    }
};

}  // namespace

void PhysicsWorld::Impl::refilter(BodyRecord& r, bool dropAll) {
    btBroadphaseProxy* proxy = r.body->getBroadphaseHandle();
    // A disabled body has no pairs to correct. Its layer is not lost: addToWorld passes the layer
    // bit again when the body is enabled.
    if (!r.inWorld || proxy == nullptr) return;
    proxy->m_collisionFilterGroup = r.layerBit();  // the queries read the layer from here
    // The broadphase keeps a pair while the (padded) volumes it stores overlap, so look with the same one.
    const btDbvtVolume& volume = static_cast<btDbvtProxy*>(proxy)->leaf->volume;
    Neighbours neighbours;
    neighbours.self = proxy;
    bullet.broadphase->aabbTest(volume.Mins(), volume.Maxs(), neighbours);
    btOverlappingPairCache& cache = *bullet.broadphase->getOverlappingPairCache();
    for (btBroadphaseProxy* other : neighbours.found) {
        if (dropAll || !filter.needBroadphaseCollision(proxy, other))
            cache.removeOverlappingPair(proxy, other, bullet.dispatcher.get());
        else
            cache.addOverlappingPair(proxy, other);  // kept as it is when already there
    }
}

// Validation and shape building come before the record enters the store, so an exception from
// either leaves the world as it was. A body created disabled gets an id and a record but is not
// added to Bullet.
BodyRecord& PhysicsWorld::Impl::create(const BodyDesc& desc) {
    detail::requireValid(desc);
    const btQuaternion rotation = detail::requireRotation(desc.rotation, "body rotation");
    detail::BuiltShapes shapes = detail::ShapeFactory::build(desc.shapes);
    auto record = std::make_unique<BodyRecord>();
    record->mass = desc.mass;
    record->drag = desc.drag;
    record->angularDrag = desc.angularDrag;
    record->kinematic = desc.kinematic;
    record->useGravity = desc.useGravity;
    record->trigger = desc.isTrigger;
    record->enabled = desc.enabled;
    record->layer = desc.layer;
    record->userTag = desc.userTag;
    record->constraints = desc.constraints;
    record->rootShape = std::move(shapes.root);
    record->childShapes = std::move(shapes.children);
    record->shapes = std::move(shapes.instances);
    // Zero mass and no motion state are given to the constructor. The requested mass stays in the
    // record that configure() receives below, and without a motion state the pose has to be
    // written to the body directly.
    record->body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0, nullptr, record->rootShape.get()));
    const btTransform pose(rotation, toBt(desc.position));
    record->body->setWorldTransform(pose);
    // Both transforms start equal. recordStepStartVelocities takes the difference between them as
    // the travel of a kinematic body, so a leftover identity here would read as a huge speed in
    // the first step.
    record->body->setInterpolationWorldTransform(pose);
    record->body->setFriction(desc.friction);
    record->body->setRestitution(desc.restitution);
    detail::setReportsContacts(*record->body, desc.reportsContacts);
    BodyRecord& r = bodies.add(std::move(record));
    // Lets code that meets a Bullet object get back to its record: the step casts this pointer to
    // BodyRecord. The record must therefore stay at one address for as long as the body is in the
    // world.
    r.body->setUserPointer(&r);
    // Settings are final here, so the body joins the world once.
    BodyMotion::configure(r, gravity, stepSeconds);
    if (r.enabled) addToWorld(r);
    return r;
}

// The new shapes are built first, so if that throws, the body keeps its old ones. Both calls to
// refilter do nothing for a body outside the world.
void PhysicsWorld::Impl::setShapes(BodyRecord& r, const std::vector<ShapeDesc>& descs) {
    detail::BuiltShapes shapes = detail::ShapeFactory::build(descs);
    // Each pair caches how it collides its two shapes: drop them, change the shape in place, find them anew.
    refilter(r, true);
    r.body->setCollisionShape(shapes.root.get());
    // The old shapes go only once the body no longer refers to them.
    r.rootShape = std::move(shapes.root);
    // The children follow the root, so the old compound is gone before the shapes it points to are
    // freed.
    r.childShapes = std::move(shapes.children);
    r.shapes = std::move(shapes.instances);
    BodyMotion::configure(r, gravity, stepSeconds);
    if (!r.inWorld) return;
    settle(r);
    // Must come before refilter, which searches with the volume stored in the broadphase. With the
    // old volume, a body that grew would miss neighbours it now touches.
    bullet.world->updateSingleAabb(r.body.get());
    refilter(r, false);
}

// Undoes whatever refers to the record and then frees it, so r must not be used afterwards.
// Vehicles go first, because each holds a plain pointer to its chassis.
void PhysicsWorld::Impl::forget(BodyRecord& r) {
    if (r.vehicles > 0) {
        vehicles.forEach([&](detail::VehicleRecord& v) {
            if (v.chassis == &r) dropVehicle(v);
        });
    }
    removeFromWorld(r);
    // Ignored partners are kept by slot number alone. If this body held slot 5 and a partner kept
    // the 5, an unrelated body later placed in slot 5 would pass through that partner.
    for (uint32_t slot : r.ignoredSlots) {
        if (BodyRecord* partner = bodies.atSlot(slot)) std::erase(partner->ignoredSlots, r.id.index);
    }
    bodies.release(r.id);
}

void PhysicsWorld::Impl::dropVehicle(detail::VehicleRecord& v) {
    bullet.world->removeAction(v.vehicle.get());
    BodyRecord& chassis = *v.chassis;
    // The chassis may sleep again only when its last vehicle is gone: with two vehicles the count
    // goes 2, 1, 0 and the state changes at 0. It has to be forced, because Bullet's
    // setActivationState does not replace DISABLE_DEACTIVATION.
    if (--chassis.vehicles == 0 && chassis.isDynamic()) chassis.body->forceActivationState(ACTIVE_TAG);
    vehicles.release(v.id);
}

// Works through the moves in the order the bodies were first asked to move. Each body's bounds are
// corrected before the next is handled, so a later sweep meets the earlier bodies at their new
// places.
void PhysicsWorld::Impl::applyPendingMoves() {
    for (BodyId id : pendingMoves) {
        BodyRecord* r = bodies.find(id);
        if (r == nullptr) continue;
        btTransform pose = r->body->getWorldTransform();
        // Set before the position, so that a dynamic body is swept in the orientation it will end
        // up with. Characters ignore a requested rotation, as they do in setPose.
        if (r->pendingRotation && !r->character) pose.setRotation(*r->pendingRotation);
        if (r->pendingPosition) {
            // Keeps the whole requested move, even when the sweep below cuts it short.
            // recordStepStartVelocities later divides it by the step length, so a 0.4 m move with
            // a step of 0.02 s counts as 20 m/s.
            if (r->isDynamic()) r->calledMove = *r->pendingPosition - pose.getOrigin();
            pose.setOrigin(r->isDynamic() ? sweptOrigin(*r, pose, *r->pendingPosition) : *r->pendingPosition);
        }
        r->pendingPosition.reset();
        r->pendingRotation.reset();
        r->body->setWorldTransform(pose);
        // A kinematic body keeps its previous pose so the step sees the motion and pushes with it.
        if (!r->kinematic) r->body->setInterpolationWorldTransform(pose);
        placed(*r);
    }
    pendingMoves.clear();
}

// A dynamic body moved by a call goes up to the first solid thing on its way and just into it, so the
// step sees the contact; placed at the target, a move longer than the body and a thin wall together
// would carry it through unseen. Surfaces it moves away from do not hold it.
btVector3 PhysicsWorld::Impl::sweptOrigin(const BodyRecord& r, const btTransform& from, const btVector3& to) {
    constexpr btScalar kContactDepth = 0.01f;  // metres into what it meets, so the contact is not lost
    const btVector3 travel = to - from.getOrigin();
    const btScalar length = travel.length();
    // The target is returned as it is when there is nothing to sweep, when a trigger moves, or
    // when the move is 0.01 m or less. The negated comparison also sends a length that is not a
    // number this way, before the division below.
    if (r.shapes.empty() || r.trigger || !(length > kContactDepth)) return to;
    refreshBounds();
    btTransform end = from;
    end.setOrigin(to);
    btScalar nearest = 1;
    // Sweeps one part from its place in the start pose to its place in the end pose. The smallest
    // hit fraction over all parts limits the whole body. Bullet sweeps only convex shapes, so
    // other parts are passed over.
    const auto sweepPart = [&](const btCollisionShape& shape, const btTransform& local) {
        if (!shape.isConvex()) return;
        const btTransform start = from * local;
        const btTransform finish = end * local;
        detail::CharacterSweepCallback callback(r, filter, start.getOrigin(), finish.getOrigin());
        bullet.world->convexSweepTest(static_cast<const btConvexShape*>(&shape), start, finish, callback);
        if (callback.hasHit()) nearest = std::min(nearest, callback.m_closestHitFraction);
    };
    if (r.rootShape->isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(*r.rootShape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            sweepPart(*compound.getChildShape(i), compound.getChildTransform(i));
    } else {
        sweepPart(*r.rootShape, btTransform::getIdentity());
    }
    if (!(nearest < 1)) return to;
    // With a 10 m move and a first hit at fraction 0.3, reach is 3 + 0.01 = 3.01 m, and the body
    // goes 0.301 of the way. The min keeps a hit near the very end from pushing it beyond the
    // target.
    const btScalar reach = std::min(length, nearest * length + kContactDepth);
    return from.getOrigin() + travel * (reach / length);
}

// Only what Bullet has awake, found in its object array (static bodies are not in it): a resting body has no
// velocity (it was set to zero as the body fell asleep), and a crowd of them must cost nothing here.
void PhysicsWorld::Impl::recordStepStartVelocities(btScalar dt) {
    awakeAtStart.clear();
    const btCollisionObjectArray& objects = bullet.world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& body = *objects[i];
        const bool kinematic = body.isKinematicObject();
        // Kinematic is tested first, so such a body counts even when Bullet also flags it as
        // static or has it asleep.
        if (!kinematic && (body.isStaticObject() || body.getActivationState() == ISLAND_SLEEPING)) continue;
        auto& r = *static_cast<BodyRecord*>(body.getUserPointer());
        awakeAtStart.push_back(&r);
        if (r.kinematic) {
            // The interpolation transform still holds the pose from before the move, since
            // applyPendingMoves leaves it alone for kinematic bodies. A shift of 0.1 m in a step
            // of 0.02 s gives 5 m/s. This has to run before Bullet's step, which brings the two
            // poses together.
            const btVector3 travel =
                body.getWorldTransform().getOrigin() - body.getInterpolationWorldTransform().getOrigin();
            r.stepStartVelocity = travel / dt;
        } else {
            // A body moved by a call meets what it runs into at the speed of the move, not at rest.
            r.stepStartVelocity = r.body->getLinearVelocity() + r.calledMove / dt;
            // Used up by this step; left in place, it would be added again to the starting
            // velocity of the next one.
            r.calledMove.setZero();
        }
    }
}

// Awake as the step began (it may have come to rest during it) or as it ended (woken by a touch).
void PhysicsWorld::Impl::listMoved() {
    moved.clear();
    const auto note = [this](BodyRecord& r) {
        // The step number serves as a mark, so a body awake both at the start and at the end is
        // listed once and no set is needed. It works because step() raises the counter before
        // coming here.
        if (r.movedInStep == steps) return;
        r.movedInStep = steps;
        moved.push_back(r.id);
    };
    for (BodyRecord* r : awakeAtStart) {
        note(*r);
        // A body that fell asleep is skipped by recordStepStartVelocities from the next step on,
        // so its old speed would otherwise stay. step() gathers the contacts before this, while
        // the value is still there.
        if (r->body->getActivationState() == ISLAND_SLEEPING && !r->kinematic) r->stepStartVelocity.setZero();
    }
    const btCollisionObjectArray& objects = bullet.world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject& body = *objects[i];
        if (body.getActivationState() == ISLAND_SLEEPING) continue;
        if (body.isKinematicObject() || !body.isStaticObject())
            note(*static_cast<BodyRecord*>(body.getUserPointer()));
    }
}

// Shared by the ray and sphere casts. With a list in all, the hits are appended there and the
// return value is always nullopt; without one, the closest hit is returned. Unusable input counts
// as no hit and does not throw.
std::optional<BodyRaycastHit> PhysicsWorld::Impl::ray(Vector3 origin, Vector3 direction, float maxDistance,
                                                      uint32_t mask, bool triggers,
                                                      std::vector<BodyRaycastHit>* all, float radius) {
    if (!detail::isFinite(origin) || !detail::isFinite(direction) || !(maxDistance > 0)) return std::nullopt;
    if (!std::isfinite(radius) || radius < 0) return std::nullopt;
    btVector3 unit = toBt(direction);
    const btScalar length = unit.length();
    // The direction need not have unit length: (0, 0, 5) becomes (0, 0, 1), and maxDistance is
    // measured in world units whatever the length was. A direction of nearly zero length cannot be
    // normalised and gives no hit.
    if (!(length > 1e-6f)) return std::nullopt;
    unit /= length;
    refreshBounds();
    // The min makes an infinite maxDistance usable by capping it; one that is not a number was
    // already turned away by the negated test above.
    detail::RayQuery query(toBt(origin), unit, std::min(maxDistance, kMaxQueryDistance), mask, triggers,
                           all != nullptr, radius);
    query.run(*bullet.broadphase);
    if (all != nullptr) {
        for (const auto& h : query.all()) all->push_back(toHit(h));
        return std::nullopt;
    }
    if (!query.closest()) return std::nullopt;
    return toHit(*query.closest());
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

// Defaulted here, where Impl is a complete type, because unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Bodies.

BodyId PhysicsWorld::createBody(const BodyDesc& desc) { return impl_->create(desc).id; }

bool PhysicsWorld::removeBody(BodyId id) {
    return impl_->change(id, [this](BodyRecord& r) {
        impl_->forget(r);
        return true;
    });
}

bool PhysicsWorld::isValid(BodyId id) const { return impl_->bodies.find(id) != nullptr; }

bool PhysicsWorld::setShapes(BodyId id, const std::vector<ShapeDesc>& shapes) {
    return impl_->change(id, [&](BodyRecord& r) {
        if (r.character) return false;  // a character's capsule follows its settings
        impl_->setShapes(r, shapes);
        return true;
    });
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

// Pose and velocity.

std::optional<Vector3> PhysicsWorld::position(BodyId id) const {
    return impl_->read<Vector3>(
        id, [](const BodyRecord& r) { return toEngine(r.body->getWorldTransform().getOrigin()); });
}

std::optional<Quaternion> PhysicsWorld::rotation(BodyId id) const {
    return impl_->read<Quaternion>(
        id, [](const BodyRecord& r) { return toEngine(r.body->getWorldTransform().getRotation()); });
}

// Places the body at once, without a sweep, and cancels any move still waiting, so the latest call
// wins. Equal transforms keep the jump from being read as kinematic motion. Characters stay
// upright: their rotation is always the identity. Velocity is left as it was.
bool PhysicsWorld::setPose(BodyId id, Vector3 position, Quaternion rotation) {
    detail::requireFinite(position, "position");
    const btQuaternion unit = detail::requireRotation(rotation, "rotation");
    return impl_->change(id, [&](BodyRecord& r) {
        const btTransform pose(r.character ? btQuaternion::getIdentity() : unit, toBt(position));
        r.body->setWorldTransform(pose);
        r.body->setInterpolationWorldTransform(pose);
        r.pendingPosition.reset();
        r.pendingRotation.reset();
        impl_->placed(r);
        return true;
    });
}

// Goes through setPose with the rotation the body has now, so it cancels a waiting moveRotation
// too. For an unknown id the position is not checked and the result is false.
bool PhysicsWorld::setPosition(BodyId id, Vector3 position) {
    const auto current = rotation(id);
    return current && setPose(id, position, *current);
}

bool PhysicsWorld::setRotation(BodyId id, Quaternion rotation) {
    const auto current = position(id);
    return current && setPose(id, *current, rotation);
}

std::optional<Vector3> PhysicsWorld::linearVelocity(BodyId id) const {
    return impl_->read<Vector3>(id,
                                [](const BodyRecord& r) { return toEngine(r.body->getLinearVelocity()); });
}

std::optional<Vector3> PhysicsWorld::angularVelocity(BodyId id) const {
    return impl_->read<Vector3>(id,
                                [](const BodyRecord& r) { return toEngine(r.body->getAngularVelocity()); });
}

bool PhysicsWorld::setLinearVelocity(BodyId id, Vector3 velocity) {
    detail::requireFinite(velocity, "linear velocity");
    return impl_->changeDynamic(id, [&](BodyRecord& r) { r.body->setLinearVelocity(toBt(velocity)); });
}

bool PhysicsWorld::setAngularVelocity(BodyId id, Vector3 velocity) {
    detail::requireFinite(velocity, "angular velocity");
    return impl_->changeDynamic(id, [&](BodyRecord& r) { r.body->setAngularVelocity(toBt(velocity)); });
}

// Adds the turning part to the linear velocity: v + w x r, with r measured from the centre of
// mass. In Bullet's axes, v = (1, 0, 0), w = (0, 2, 0) and r = (0, 0, 3) give (1 + 6, 0, 0) = (7,
// 0, 0).
std::optional<Vector3> PhysicsWorld::pointVelocity(BodyId id, Vector3 worldPoint) const {
    return impl_->read<Vector3>(id, [&](const BodyRecord& r) {
        return toEngine(
            r.body->getVelocityInLocalPoint(toBt(worldPoint) - r.body->getCenterOfMassPosition()));
    });
}

// Forces.

bool PhysicsWorld::addForce(BodyId id, Vector3 force, ForceMode mode) {
    detail::requireFinite(force, "force");
    return impl_->changeDynamic(id, [&](BodyRecord& r) { BodyMotion::addForce(r, toBt(force), mode); });
}

bool PhysicsWorld::addRelativeForce(BodyId id, Vector3 localForce, ForceMode mode) {
    detail::requireFinite(localForce, "force");
    // The basis is the rotation part of the pose alone, so it turns the local direction into a
    // world one and the body's position plays no part.
    return impl_->changeDynamic(id, [&](BodyRecord& r) {
        BodyMotion::addForce(r, r.body->getWorldTransform().getBasis() * toBt(localForce), mode);
    });
}

bool PhysicsWorld::addForceAtPosition(BodyId id, Vector3 force, Vector3 worldPoint, ForceMode mode) {
    detail::requireFinite(force, "force");
    detail::requireFinite(worldPoint, "force position");
    return impl_->changeDynamic(
        id, [&](BodyRecord& r) { BodyMotion::addForceAtPosition(r, toBt(force), toBt(worldPoint), mode); });
}

bool PhysicsWorld::addTorque(BodyId id, Vector3 torque, ForceMode mode) {
    detail::requireFinite(torque, "torque");
    return impl_->changeDynamic(id, [&](BodyRecord& r) { BodyMotion::addTorque(r, toBt(torque), mode); });
}

bool PhysicsWorld::addRelativeTorque(BodyId id, Vector3 localTorque, ForceMode mode) {
    detail::requireFinite(localTorque, "torque");
    return impl_->changeDynamic(id, [&](BodyRecord& r) {
        BodyMotion::addTorque(r, r.body->getWorldTransform().getBasis() * toBt(localTorque), mode);
    });
}

// Bad arguments throw before the id is looked up, so they are reported even for a body that no
// longer exists.
bool PhysicsWorld::addExplosionForce(BodyId id, float force, Vector3 centre, float radius,
                                     float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(upwardsModifier)) {
        throw std::invalid_argument("physics: explosion force and upwards modifier must be finite");
    }
    detail::requireFinite(centre, "explosion centre");
    detail::requireNonNegative(radius, "explosion radius");
    return impl_->changeDynamic(id, [&](BodyRecord& r) {
        BodyMotion::addExplosionForce(r, force, toBt(centre), radius, upwardsModifier, mode);
    });
}

// Stores the target for the next step; until then position() returns the old place. A second call
// before the step replaces the target.
bool PhysicsWorld::movePosition(BodyId id, Vector3 position) {
    detail::requireFinite(position, "move position");
    return impl_->change(id, [&](BodyRecord& r) {
        // An id is listed when its first target is set, and the two targets double as the sign
        // that it is listed already. After setPose has cleared them the id can be listed twice;
        // the second visit then finds no target and rewrites the pose the body has.
        if (!r.pendingPosition && !r.pendingRotation) impl_->pendingMoves.push_back(id);
        r.pendingPosition = toBt(position);
        return true;
    });
}

bool PhysicsWorld::moveRotation(BodyId id, Quaternion rotation) {
    const btQuaternion unit = detail::requireRotation(rotation, "move rotation");
    return impl_->change(id, [&](BodyRecord& r) {
        if (!r.pendingPosition && !r.pendingRotation) impl_->pendingMoves.push_back(id);
        r.pendingRotation = unit;
        return true;
    });
}

// Properties.

std::optional<float> PhysicsWorld::mass(BodyId id) const {
    return impl_->read<float>(id, [](const BodyRecord& r) { return r.mass; });
}

bool PhysicsWorld::setMass(BodyId id, float mass) {
    detail::requireNonNegative(mass, "mass");
    return impl_->change(id, [&](BodyRecord& r) {
        if (r.character) return false;
        // Both answers are taken before the mass is stored, because they come from the record. If
        // neither changes, the filter's verdicts stay as they were and the scan of the neighbours
        // is skipped.
        const bool wasDynamic = r.isDynamic();
        const bool wasStatic = r.isStatic();
        r.mass = mass;
        impl_->settingsChanged(r, r.isDynamic() != wasDynamic || r.isStatic() != wasStatic);
        return true;
    });
}

std::optional<float> PhysicsWorld::drag(BodyId id) const {
    return impl_->read<float>(id, [](const BodyRecord& r) { return r.drag; });
}

bool PhysicsWorld::setDrag(BodyId id, float drag) {
    detail::requireNonNegative(drag, "drag");
    return impl_->change(id, [&](BodyRecord& r) {
        r.drag = drag;
        // Bullet's damping depends on the step length, so the drag is converted for the last one
        // used. step() converts it again whenever dt changes.
        BodyMotion::applyDamping(r, impl_->stepSeconds);
        return true;
    });
}

std::optional<float> PhysicsWorld::angularDrag(BodyId id) const {
    return impl_->read<float>(id, [](const BodyRecord& r) { return r.angularDrag; });
}

bool PhysicsWorld::setAngularDrag(BodyId id, float angularDrag) {
    detail::requireNonNegative(angularDrag, "angular drag");
    return impl_->change(id, [&](BodyRecord& r) {
        r.angularDrag = angularDrag;
        BodyMotion::applyDamping(r, impl_->stepSeconds);
        return true;
    });
}

std::optional<bool> PhysicsWorld::isKinematic(BodyId id) const {
    return impl_->read<bool>(id, [](const BodyRecord& r) { return r.kinematic; });
}

bool PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    return impl_->change(id, [&](BodyRecord& r) {
        if (r.character) return false;
        if (r.kinematic == kinematic) return true;
        r.kinematic = kinematic;
        impl_->settingsChanged(r, true);
        return true;
    });
}

std::optional<bool> PhysicsWorld::usesGravity(BodyId id) const {
    return impl_->read<bool>(id, [](const BodyRecord& r) { return r.useGravity; });
}

bool PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    return impl_->change(id, [&](BodyRecord& r) {
        r.useGravity = useGravity;
        BodyMotion::applyGravity(r, impl_->gravity);
        return true;
    });
}

std::optional<bool> PhysicsWorld::isTrigger(BodyId id) const {
    return impl_->read<bool>(id, [](const BodyRecord& r) { return r.trigger; });
}

bool PhysicsWorld::setTrigger(BodyId id, bool isTrigger) {
    return impl_->change(id, [&](BodyRecord& r) {
        if (r.trigger == isTrigger) return true;
        r.trigger = isTrigger;
        impl_->settingsChanged(r, true);
        return true;
    });
}

std::optional<bool> PhysicsWorld::isEnabled(BodyId id) const {
    return impl_->read<bool>(id, [](const BodyRecord& r) { return r.enabled; });
}

// Disabling takes the body out of Bullet but keeps its record, so its id stays valid and settings
// can still be changed. Enabling adds it according to the settings it has by then, and placed()
// wakes it if it is dynamic.
bool PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    return impl_->change(id, [&](BodyRecord& r) {
        if (r.enabled == enabled) return true;
        r.enabled = enabled;
        if (enabled) {
            impl_->addToWorld(r);
            impl_->placed(r);
        } else {
            impl_->removeFromWorld(r);
        }
        return true;
    });
}

std::optional<int> PhysicsWorld::layer(BodyId id) const {
    return impl_->read<int>(id, [](const BodyRecord& r) { return r.layer; });
}

bool PhysicsWorld::setLayer(BodyId id, int layer) {
    detail::requireLayer(layer, "layer");
    return impl_->change(id, [&](BodyRecord& r) {
        if (r.layer == layer) return true;
        r.layer = layer;
        impl_->refilter(r, false);
        return true;
    });
}

std::optional<uint64_t> PhysicsWorld::userTag(BodyId id) const {
    return impl_->read<uint64_t>(id, [](const BodyRecord& r) { return r.userTag; });
}

bool PhysicsWorld::setUserTag(BodyId id, uint64_t tag) {
    return impl_->change(id, [&](BodyRecord& r) {
        r.userTag = tag;
        return true;
    });
}

std::optional<bool> PhysicsWorld::reportsContacts(BodyId id) const {
    return impl_->read<bool>(id, [](const BodyRecord& r) { return detail::reportsContacts(*r.body); });
}

bool PhysicsWorld::setReportsContacts(BodyId id, bool reports) {
    return impl_->change(id, [&](BodyRecord& r) {
        // step() raises the counter before it collects contacts, so the next step has number steps
        // + 1: switched on after 5 steps, reporting counts from step 6. Asking again while it is
        // already on keeps the earlier number.
        if (reports && !detail::reportsContacts(*r.body)) r.reportsSince = impl_->steps + 1;
        detail::setReportsContacts(*r.body, reports);
        return true;
    });
}

std::optional<uint8_t> PhysicsWorld::constraints(BodyId id) const {
    return impl_->read<uint8_t>(id, [](const BodyRecord& r) { return r.constraints; });
}

bool PhysicsWorld::setConstraints(BodyId id, uint8_t constraints) {
    return impl_->change(id, [&](BodyRecord& r) {
        r.constraints = constraints;
        BodyMotion::applyFactors(r);
        // A sleeping body is not integrated, so loosened constraints would have no effect until
        // something else woke it.
        if (r.isDynamic() && r.inWorld) r.body->activate(true);
        return true;
    });
}

std::optional<bool> PhysicsWorld::isSleeping(BodyId id) const {
    // A body that Bullet has merely marked as wanting to deactivate still counts as awake.
    return impl_->read<bool>(
        id, [](const BodyRecord& r) { return r.body->getActivationState() == ISLAND_SLEEPING; });
}

bool PhysicsWorld::wakeUp(BodyId id) {
    // The empty change is enough, since changeDynamic wakes the body after it.
    return impl_->changeDynamic(id, [](BodyRecord&) {});
}

bool PhysicsWorld::sleep(BodyId id) {
    // Uses change() and tests for dynamic itself, because changeDynamic would wake the body again
    // straight after. Velocities and forces are cleared so that the body does not carry on with
    // old motion when it next wakes.
    return impl_->change(id, [](BodyRecord& r) {
        if (!r.isDynamic()) return false;
        r.body->setLinearVelocity(btVector3(0, 0, 0));
        r.body->setAngularVelocity(btVector3(0, 0, 0));
        r.body->clearForces();
        r.body->setActivationState(ISLAND_SLEEPING);
        r.stepStartVelocity.setZero();  // not read again while it rests
        return true;
    });
}

// Layers and ignored pairs.

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    detail::requireLayer(layerA, "layer");
    detail::requireLayer(layerB, "layer");
    if (impl_->filter.layersCollide(layerA, layerB) == collide) return;
    // The filter has to change before the loop, because refilter asks it about each pair. Going
    // through the bodies of these two layers is enough, since a pair affected by the rule has a
    // body in one of them.
    impl_->filter.setLayersCollide(layerA, layerB, collide);
    impl_->bodies.forEach([&](BodyRecord& r) {
        if (r.layer == layerA || r.layer == layerB) impl_->refilter(r, false);
    });
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    detail::requireLayer(layerA, "layer");
    detail::requireLayer(layerB, "layer");
    return impl_->filter.layersCollide(layerA, layerB);
}

bool PhysicsWorld::ignoreCollision(BodyId a, BodyId b, bool ignore) {
    BodyRecord* ra = impl_->bodies.find(a);
    BodyRecord* rb = impl_->bodies.find(b);
    if (ra == nullptr || rb == nullptr || ra == rb) return false;
    // Both lists are always changed together, so asking one side is enough, and a repeated call
    // adds no second entry.
    if (ra->ignores(b.index) == ignore) return true;
    if (ignore) {
        ra->ignoredSlots.push_back(b.index);
        rb->ignoredSlots.push_back(a.index);
    } else {
        std::erase(ra->ignoredSlots, b.index);
        std::erase(rb->ignoredSlots, a.index);
    }
    impl_->refilter(*ra, false);  // drops or restores the pair in the broadphase
    return true;
}

bool PhysicsWorld::isCollisionIgnored(BodyId a, BodyId b) const {
    const BodyRecord* ra = impl_->bodies.find(a);
    // Entries hold slot numbers only, so b must itself be a valid id; an old id whose slot was
    // given to another body would otherwise get that body's answer.
    return ra != nullptr && impl_->bodies.find(b) != nullptr && ra->ignores(b.index);
}

// Simulation.

void PhysicsWorld::setGravity(Vector3 gravity) {
    detail::requireFinite(gravity, "gravity");
    impl_->gravity = toBt(gravity);
    impl_->bullet.world->setGravity(impl_->gravity);
    // Comes second because Bullet's call gives the one vector to bodies of its own choosing. This
    // pass then sets each body again from its record, including disabled bodies, which Bullet does
    // not know about.
    impl_->bodies.forEach([&](BodyRecord& r) { BodyMotion::applyGravity(r, impl_->gravity); });
}

Vector3 PhysicsWorld::gravity() const { return toEngine(impl_->gravity); }

// The order inside matters: moves are applied before the starting velocities are read from them,
// and contacts are gathered before listMoved clears the speed of bodies that came to rest. A dt
// that is zero, negative or not finite returns at once, leaving the events and moved bodies of the
// last step in place.
void PhysicsWorld::step(float dt) {
    if (!std::isfinite(dt) || !(dt > 0)) return;
    Impl& w = *impl_;
    // An exact comparison suits a caller that passes the same dt every time: the pass over all
    // bodies runs only when the value really changes.
    if (dt != w.stepSeconds) {
        w.stepSeconds = dt;
        w.bodies.forEach([dt](BodyRecord& r) { BodyMotion::applyDamping(r, dt); });
    }
    ++w.steps;
    w.applyPendingMoves();
    w.recordStepStartVelocities(dt);
    // No substeps and no interpolation: exactly one step of dt, the same on every run.
    w.bullet.world->stepSimulation(dt, 0, dt);
    w.boundsStale = true;
    w.contacts.collect(*w.bullet.dispatcher, w.steps);
    w.listMoved();
}

// A view of the list itself, which the next step clears and refills, so copy it to keep it longer.
// It may name bodies that were removed after the step.
std::span<const BodyId> PhysicsWorld::movedBodies() const { return impl_->moved; }

const std::vector<ContactEvent>& PhysicsWorld::contactEvents() const { return impl_->contacts.events(); }

std::span<const ContactPoint> PhysicsWorld::contactPoints(const ContactEvent& event) const {
    const std::vector<ContactPoint>& points = impl_->contacts.points();
    // Testing firstPoint first keeps the subtraction from wrapping below zero. With 10 points, an
    // event that starts at 8 and claims 3 is refused, as 3 > 2. An event kept from an earlier step
    // can fail this way or point at other contacts, so pass events from the current list.
    if (event.firstPoint > points.size() || event.pointCount > points.size() - event.firstPoint) return {};
    return std::span<const ContactPoint>(points).subspan(event.firstPoint, event.pointCount);
}

// Queries.

std::optional<BodyRaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                    uint32_t layerMask, bool includeTriggers) const {
    // The casts are const, yet they may refresh the bounds through impl_, so a query can write to
    // the broadphase.
    return impl_->ray(origin, direction, maxDistance, layerMask, includeTriggers, nullptr);
}

std::vector<BodyRaycastHit> PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                     uint32_t layerMask, bool includeTriggers) const {
    std::vector<BodyRaycastHit> hits;
    // The return value is dropped because ray() puts its results into the list and returns
    // nullopt.
    impl_->ray(origin, direction, maxDistance, layerMask, includeTriggers, &hits);
    return hits;
}

std::optional<BodyRaycastHit> PhysicsWorld::linecast(Vector3 from, Vector3 to, uint32_t layerMask,
                                                     bool includeTriggers) const {
    const Vector3 along = to - from;
    // The direction is not normalised here, as ray() does that; the length serves as the distance,
    // so (3, 0, 4) searches 5 units. Two equal points give a distance of 0 and therefore no hit.
    return raycast(from, along, along.magnitude(), layerMask, includeTriggers);
}

std::optional<BodyRaycastHit> PhysicsWorld::sphereCast(Vector3 origin, float radius, Vector3 direction,
                                                       float maxDistance, uint32_t layerMask,
                                                       bool includeTriggers) const {
    // Refuses a radius of 0, which ray() would take as a plain ray, and one that is not a number.
    if (!(radius > 0)) return std::nullopt;
    return impl_->ray(origin, direction, maxDistance, layerMask, includeTriggers, nullptr, radius);
}

std::vector<OverlapHit> PhysicsWorld::overlapSphere(Vector3 centre, float radius, uint32_t layerMask,
                                                    bool includeTriggers) const {
    std::vector<OverlapHit> hits;
    // Unlike sphereCast, this accepts a radius of 0. Input that is negative or not finite gives an
    // empty list.
    if (!detail::isFinite(centre) || !std::isfinite(radius) || radius < 0) return hits;
    impl_->refreshBounds();
    detail::OverlapQuery query(toBt(centre), radius, layerMask, includeTriggers);
    query.run(*impl_->bullet.broadphase);
    for (const auto& h : query.hits()) {
        hits.push_back(OverlapHit{h.record->id, h.record->userTag, h.record->shapes[h.shape].tag});
    }
    return hits;
}

// Characters.

BodyId PhysicsWorld::createCharacter(const CharacterDesc& desc) {
    detail::requireValid(desc.settings);
    BodyDesc body;
    body.shapes = {ShapeDesc::capsule(desc.settings.radius, desc.settings.height, desc.shapeTag)};
    body.position = desc.position;
    // Kinematic and without gravity, so the simulation does not push or drop a character; its
    // motion comes from calls. It does push dynamic bodies that it moves into.
    body.kinematic = true;
    body.useGravity = false;
    body.layer = desc.layer;
    body.userTag = desc.userTag;
    BodyRecord& r = impl_->create(body);
    // Attached after creation, since create() knows only plain bodies. From here on setShapes,
    // setMass and setKinematic refuse this id, which keeps the capsule and the kinematic state as
    // they were set up.
    r.character = std::make_unique<detail::CharacterState>();
    r.character->settings = desc.settings;
    return r.id;
}

bool PhysicsWorld::isCharacter(BodyId id) const {
    return impl_->read<bool>(id, [](const BodyRecord& r) { return r.character != nullptr; }).value_or(false);
}

std::optional<CharacterMoveResult> PhysicsWorld::moveCharacter(BodyId id, Vector3 motion) {
    detail::requireFinite(motion, "character motion");
    BodyRecord* r = impl_->bodies.find(id);
    // A disabled character gives nullopt, just like an id that is not a character, because there
    // is nothing in the world for it to move through.
    if (r == nullptr || !r->character || !r->inWorld) return std::nullopt;
    // The mover works at once, not at the next step, so the bounds left by the last step have to
    // be corrected first.
    impl_->refreshBounds();
    detail::CharacterMover mover(*impl_->bullet.world, impl_->filter, *r);
    return mover.move(toBt(motion));
}

std::optional<bool> PhysicsWorld::isCharacterGrounded(BodyId id) const {
    const BodyRecord* r = impl_->bodies.find(id);
    if (r == nullptr || !r->character) return std::nullopt;
    return r->character->grounded;
}

std::optional<CharacterSettings> PhysicsWorld::characterSettings(BodyId id) const {
    const BodyRecord* r = impl_->bodies.find(id);
    if (r == nullptr || !r->character) return std::nullopt;
    return r->character->settings;
}

bool PhysicsWorld::setCharacterSettings(BodyId id, const CharacterSettings& settings) {
    detail::requireValid(settings);
    BodyRecord* r = impl_->bodies.find(id);
    if (r == nullptr || !r->character) return false;
    const uint64_t tag = r->shapes.empty() ? 0 : r->shapes[0].tag;
    // Calls the inner setShapes, because the public one refuses characters. The tag of the old
    // capsule is carried over, so hits keep reporting it. The settings are stored only after the
    // new capsule has been built.
    impl_->setShapes(*r, {ShapeDesc::capsule(settings.radius, settings.height, tag)});
    r->character->settings = settings;
    // Whatever idle holds was recorded under the old capsule and settings, so it must not be used
    // again.
    r->character->idle.valid = false;
    return true;
}

// Vehicles.

VehicleId PhysicsWorld::createVehicle(const VehicleDesc& desc) {
    detail::requireValid(desc);
    BodyRecord* chassis = impl_->bodies.find(desc.chassis);
    if (chassis == nullptr || chassis->character) return {};
    auto record = std::make_unique<detail::VehicleRecord>();
    record->chassis = chassis;
    record->raycaster =
        std::make_unique<detail::WheelRaycaster>(*impl_->bullet.broadphase, impl_->filter, *chassis);
    record->vehicle = std::make_unique<detail::ChassisVehicle>(*chassis, *record->raycaster, desc);
    detail::VehicleRecord& v = impl_->vehicles.add(std::move(record));
    impl_->bullet.world->addAction(v.vehicle.get());
    // Keeps the chassis awake while it has a vehicle, as a sleeping one would not react to the
    // controls. Only the first vehicle sets this, and dropVehicle undoes it when the count is back
    // at 0.
    if (++chassis->vehicles == 1 && chassis->isDynamic())
        chassis->body->forceActivationState(DISABLE_DEACTIVATION);
    return v.id;
}

bool PhysicsWorld::removeVehicle(VehicleId id) {
    detail::VehicleRecord* v = impl_->vehicles.find(id);
    if (v == nullptr) return false;
    impl_->dropVehicle(*v);
    return true;
}

bool PhysicsWorld::isValid(VehicleId id) const { return impl_->vehicles.find(id) != nullptr; }

std::size_t PhysicsWorld::vehicleCount() const { return impl_->vehicles.size(); }

bool PhysicsWorld::setVehicleTuning(VehicleId id, const VehicleTuning& tuning) {
    detail::requireValid(tuning);
    detail::VehicleRecord* v = impl_->vehicles.find(id);
    if (v == nullptr) return false;
    v->vehicle->setTuning(tuning);
    return true;
}

bool PhysicsWorld::setVehicleControls(VehicleId id, const VehicleControls& controls) {
    detail::requireValid(controls);
    detail::VehicleRecord* v = impl_->vehicles.find(id);
    if (v == nullptr) return false;
    v->vehicle->setControls(controls);
    return true;
}

std::optional<WheelState> PhysicsWorld::wheelState(VehicleId id, std::size_t wheel) const {
    const detail::VehicleRecord* v = impl_->vehicles.find(id);
    // The index is compared as size_t before it is cast, so a huge value is refused and cannot
    // turn into a negative int.
    if (v == nullptr || wheel >= static_cast<std::size_t>(v->vehicle->getNumWheels())) return std::nullopt;
    return v->vehicle->wheelState(static_cast<int>(wheel));
}

}  // namespace engine
