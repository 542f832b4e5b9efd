#pragma once

namespace engine {

// What drives a vehicle during the next steps, until changed.
struct VehicleControls {
    float steerAngle = 0.0f;  // angle of the steered wheels, radians; positive turns toward +x, default 0
    float driveForce = 0.0f;  // newtons pushing along the chassis' z, shared by the driven wheels;
                              // negative drives backwards, default 0
    float brakeForce =
        0.0f;  // newtons, at most, slowing the wheels' rolling, shared by all wheels, default 0
    // Parked: the wheels also hold the chassis against gravity pulling it along the ground, as static
    // friction would, so it does not creep down a slope. Default false.
    bool hold = false;
};

}  // namespace engine
