#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/BodyId.h"

namespace engine {

// One wheel of a vehicle. The chassis is y up, z forward, x right; a wheel hangs from its connection point
// along the chassis' -y and rolls about its x axis.
struct WheelDesc {
    Vector3 connection{};  // top of the suspension in chassis (body) space, metres, default the body origin
    bool steered = false;  // turns with the steering angle, default false
    bool driven = true;    // takes a share of the drive force, default true
};

// Settings shared by all wheels of a vehicle; they can change while it drives.
struct VehicleTuning {
    float wheelRadius = 0.4f;           // metres, default 0.4
    float suspensionRestLength = 0.3f;  // unloaded spring length, metres, default 0.3
    // Spring force per metre of compression for each kilogram of chassis, N/(m kg); equal on every wheel, the
    // loaded compression is g / (wheels * stiffness) whatever the mass. Default 25.
    float suspensionStiffness = 25.0f;
    float suspensionCompression = 4.4f;  // damping while compressing, N s/(m kg), default 4.4
    float suspensionRelaxation = 2.3f;   // damping while extending, N s/(m kg), default 2.3
    // Tyre grip: the friction a wheel can give as a multiple of the load on it (its forward share counts
    // half); around 1-2 slides easily, 10 and more grips hard. Default 3.
    float frictionSlip = 3.0f;
    // How much of the sideways tyre force tips the chassis: 1 is physical, lower keeps it from rolling over
    // in turns. Default 0.1.
    float rollInfluence = 0.1f;

    friend bool operator==(const VehicleTuning&, const VehicleTuning&) = default;
};

// Everything needed to put a chassis body on wheels.
struct VehicleDesc {
    BodyId chassis;                 // the body carried by the wheels, default none
    std::vector<WheelDesc> wheels;  // at least one, default none
    VehicleTuning tuning;           // default as above
};

}  // namespace engine
