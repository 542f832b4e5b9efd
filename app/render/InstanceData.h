#pragma once

namespace app {

// Per-instance attributes of an instanced mesh draw, laid out as the mesh shader reads them.
struct InstanceData {
    float model[16];    // object to world, column-major
    float color[4];     // albedo rgb and opacity
    float emission[4];  // added rgb; alpha: the surface pattern's number
};

static_assert(sizeof(InstanceData) == 24 * sizeof(float), "instance layout is read by the shader");

}  // namespace app
