#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/Vehicle.h"
#include "tests/platform/physics/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

namespace vehicletest {

using engine::BoxCollider;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;
using engine::Vehicle;
using physicstest::Near;

inline constexpr float kKmh = 1.0f / 3.6f;

// Flat or tilted ground and cars on the default wheels, driven by stepping the engine's clock.
class VehicleScene : public testing_support::EngineTest {
  protected:
    // A wide static slab whose top face passes through the origin.
    GameObject& ground(Quaternion tilt = Quaternion::identity()) {
        GameObject& g = make("Ground");
        g.transform().SetPositionAndRotation(tilt * Vector3{0, -0.5f, 0}, tilt);
        g.AddComponent<BoxCollider>().SetSize({4000, 1, 4000});
        return g;
    }
    // A 1.8 x 0.8 x 4.2 m body riding above its origin, which is its centre of mass, on the default wheels.
    Vehicle& car(Vector3 position = {0, 1.0f, 0}, float mass = 1500.0f,
                 Quaternion rotation = Quaternion::identity(), const std::string& name = "Car") {
        GameObject& c = make(name);
        c.transform().SetPositionAndRotation(position, rotation);
        BoxCollider& box = c.AddComponent<BoxCollider>();
        box.SetSize({1.8f, 0.8f, 4.2f});
        box.SetCenter({0, 0.5f, 0});
        c.AddComponent<Rigidbody>().SetMass(mass);
        return c.AddComponent<Vehicle>();
    }
    static Rigidbody& body(Vehicle& v) { return *v.GetComponent<Rigidbody>(); }
    static Vector3 position(Vehicle& v) { return v.transform().position(); }
    // Compass heading of the car's nose, degrees; positive turns toward +x (right).
    static float heading(Vehicle& v) {
        const Vector3 f = v.transform().forward();
        return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    }
    // 1 when upright, 0 on its side, -1 on its roof.
    static float upright(Vehicle& v) { return Vector3::Dot(v.transform().up(), Vector3::up()); }

    // Steps for the given seconds, calling check after each frame.
    template <class F>
    void drive(double seconds, F&& check) {
        const int frames = static_cast<int>(std::lround(seconds / 0.02));
        for (int i = 0; i < frames; ++i) {
            step(0.02);
            check();
        }
    }
};

}  // namespace vehicletest
