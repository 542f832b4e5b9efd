/*
 * Gives component-level physics tests a scene to build in and a way to see the callbacks.
 * PhysicsScene makes named objects with colliders, and dynamic adds a Rigidbody to one of them. A
 * ContactLog added to an object turns its enter and exit callbacks into debug lines, which
 * linesFrom then picks out by their start, so a test can compare the order of events as text.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

namespace physicstest {

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::GameObject;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::SphereCollider;

// Writes a debug line for each enter and exit ("<object> TriggerEnter <other object>") and counts stays.
class ContactLog : public engine::Behaviour {
  public:
    std::map<std::string, int> stays;  // other object's name -> stay callbacks
    Collision lastCollision;           // the latest collision enter

    void OnTriggerEnter(Collider& other) override { line("TriggerEnter", other.gameObject().name); }
    // Trigger and collision stays share this map, and the key is a name, so other objects with
    // equal names are counted together.
    void OnTriggerStay(Collider& other) override { ++stays[other.gameObject().name]; }
    void OnTriggerExit(Collider& other) override { line("TriggerExit", other.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        // Copied because c is a reference passed to the callback, while tests read it later.
        lastCollision = c;
        line("CollisionEnter", c.collider->gameObject().name);
    }
    void OnCollisionStay(const Collision& c) override { ++stays[c.collider->gameObject().name]; }
    void OnCollisionExit(const Collision& c) override {
        line("CollisionExit", c.collider->gameObject().name);
    }

  private:
    void line(const char* what, const std::string& other) {
        // Gives text such as "Ball CollisionEnter Ground"; linesFrom matches from the left, so the
        // object's own name has to come first.
        engine::Debug::Log(gameObject().name + " " + what + " " + other);
    }
};

// An engine with helpers that build physics objects in code.
class PhysicsScene : public testing_support::EngineTest {
  protected:
    // A static slab whose top face is y = topY.
    GameObject& ground(float topY = 0.0f) {
        GameObject& g = make("Ground");
        // The slab is 1 thick, so its centre lies half of that below the top: topY = 0 puts it at
        // y = -0.5.
        g.transform().SetPosition({0, topY - 0.5f, 0});
        g.AddComponent<BoxCollider>().SetSize({100, 1, 100});
        return g;
    }
    GameObject& box(const std::string& name, Vector3 position, Vector3 size = {1, 1, 1}) {
        GameObject& g = make(name);
        g.transform().SetPosition(position);
        // SetSize takes full edge lengths, so the default box reaches 0.5 from its centre each
        // way.
        g.AddComponent<BoxCollider>().SetSize(size);
        return g;
    }
    GameObject& ball(const std::string& name, Vector3 position, float radius = 0.5f) {
        GameObject& g = make(name);
        g.transform().SetPosition(position);
        g.AddComponent<SphereCollider>().SetRadius(radius);
        return g;
    }
    Rigidbody& dynamic(GameObject& object, float mass = 1.0f) {
        Rigidbody& rb = object.AddComponent<Rigidbody>();
        rb.SetMass(mass);
        return rb;
    }
    // Debug lines that start with prefix, in order.
    std::vector<std::string> linesFrom(const std::string& prefix) const {
        // Searching backwards from position 0 can match only at the very start of a line. "Ball"
        // would also match lines from "Ball2"; ending the prefix with a space prevents that.
        std::vector<std::string> out;
        for (const std::string& l : debugLines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

}  // namespace physicstest
