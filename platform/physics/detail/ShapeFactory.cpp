/*
 * Validates collider descriptions and builds the Bullet shapes for one body from them. build first
 * turns every description into a ShapeInstance, then makes a Bullet primitive from each and
 * chooses the root: an empty shape, the lone primitive, or a compound. The instances are returned
 * beside the Bullet shapes in description order, so an index means the same collider in both.
 * inertia works on a root that is already built.
 */
#include "platform/physics/detail/ShapeFactory.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/UnitRotation.h"

namespace engine::detail {
namespace {

// Bullet rounds box corners by the margin; keep it small next to the box so thin boxes stay thin.
constexpr btScalar kBoxMargin = 0.04f;

[[noreturn]] void fail(std::size_t index, const std::string& what) {
    throw std::invalid_argument("physics collider " + std::to_string(index) + ": " + what);
}

bool positiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

ShapeInstance ShapeFactory::instance(const ShapeDesc& desc, std::size_t index) {
    ShapeInstance s;
    s.type = desc.type;
    s.tag = desc.shapeTag;
    if (!isFinite(desc.position)) fail(index, "position is not finite");
    const auto rotation = unitRotation(desc.rotation);
    if (!rotation) fail(index, "rotation is zero or not finite");
    s.local = btTransform(*rotation, toBt(desc.position));
    // Marks whether the collider is moved or turned from the body origin. build needs a compound
    // for it if so, and RayQuery skips multiplying in the local transform if not.
    s.offset = desc.position != Vector3::zero() || *rotation != btQuaternion::getIdentity();
    switch (desc.type) {
        case ShapeType::Box:
            if (!positiveFinite(desc.halfExtents.x) || !positiveFinite(desc.halfExtents.y) ||
                !positiveFinite(desc.halfExtents.z)) {
                fail(index, "box half extents must be positive");
            }
            s.halfExtents = toBt(desc.halfExtents);
            break;
        case ShapeType::Sphere:
            if (!positiveFinite(desc.radius)) fail(index, "sphere radius must be positive");
            s.radius = desc.radius;
            break;
        case ShapeType::Capsule:
            if (!positiveFinite(desc.radius)) fail(index, "capsule radius must be positive");
            if (!std::isfinite(desc.height)) fail(index, "capsule height is not finite");
            s.radius = desc.radius;
            // The height covers the whole capsule, round ends included. Height 2 with radius 0.5
            // leaves a half segment of 0.5; height 0.8 would give -0.1, so it is held at 0 and the
            // capsule becomes a ball.
            s.halfSegment = std::max(0.0f, desc.height * 0.5f - desc.radius);
            break;
        default:
            fail(index, "unknown shape type");
    }
    return s;
}

std::unique_ptr<btCollisionShape> ShapeFactory::primitive(const ShapeInstance& shape) {
    switch (shape.type) {
        case ShapeType::Box: {
            auto box = std::make_unique<btBoxShape>(shape.halfExtents);
            const btScalar smallest = shape.halfExtents[shape.halfExtents.minAxis()];
            // A smallest half extent of 0.05 gets a margin of 0.01; from 0.2 upwards the margin
            // stays at 0.04.
            box->setMargin(std::min(kBoxMargin, smallest * 0.2f));
            return box;
        }
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ShapeType::Capsule:
            // Bullet wants the distance between the centres of the two end balls, not the full
            // height.
            return std::make_unique<btCapsuleShape>(shape.radius, shape.halfSegment * 2.0f);
    }
    return nullptr;
}

BuiltShapes ShapeFactory::build(const std::vector<ShapeDesc>& descs) {
    BuiltShapes out;
    // All descriptions are checked before the first Bullet shape is made, so a malformed one
    // throws with nothing half built.
    for (std::size_t i = 0; i < descs.size(); ++i) out.instances.push_back(instance(descs[i], i));
    if (out.instances.empty()) {
        out.root = std::make_unique<btEmptyShape>();
        return out;
    }
    if (out.instances.size() == 1 && !out.instances[0].offset) {
        out.root = primitive(out.instances[0]);
        return out;
    }
    // The flag turns on the compound's own bounds tree, used here from five children up.
    auto compound = std::make_unique<btCompoundShape>(out.instances.size() > 4);
    for (const ShapeInstance& s : out.instances) {
        out.children.push_back(primitive(s));
        // The compound keeps a plain pointer and does not own the child, so out.children must live
        // as long as the root is in use.
        compound->addChildShape(s.local, out.children.back().get());
    }
    out.root = std::move(compound);
    return out;
}

btVector3 ShapeFactory::inertia(const btCollisionShape& root, bool hasShapes, float mass) {
    // Written as a negated comparison so that a NaN mass also gives zero inertia.
    if (!(mass > 0)) return {0, 0, 0};
    // A tenth of the mass is the inertia of a solid ball of radius 0.5: 0.4 * 0.5 * 0.5 = 0.1.
    if (!hasShapes) return btVector3(1, 1, 1) * (0.1f * mass);
    btVector3 inertia;
    root.calculateLocalInertia(mass, inertia);
    return inertia;
}

}  // namespace engine::detail
