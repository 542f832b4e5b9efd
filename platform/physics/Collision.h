#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The other side of a contact, as OnCollisionEnter, Stay and Exit see it. Valid during the callback;
// hold a Ref to keep one of its objects.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the rigidbody the other collider is part of; none when static
    GameObject* gameObject = nullptr;    // the other rigidbody's object, or the other collider's when static
    Transform* transform = nullptr;      // gameObject's transform
    std::vector<ContactPoint> contacts;  // this step's points, normals from the other side towards the
                                         // receiver; empty on exit
    Vector3 relativeVelocity;            // other's velocity minus the receiver's as the step began, m/s;
                                         // zero on exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Throws std::out_of_range outside 0..contactCount()-1 (an exit has no contacts).
    const ContactPoint& GetContact(int index) const {
        if (index < 0 || index >= contactCount())
            throw std::out_of_range("Collision.GetContact(" + std::to_string(index) +
                                    "): the collision has " + std::to_string(contacts.size()) +
                                    " contact points");
        return contacts[static_cast<std::size_t>(index)];
    }
};

}  // namespace engine
