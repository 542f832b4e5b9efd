#pragma once

namespace app {

// The built-in unit meshes every draw item picks from.
enum class PrimitiveMesh { Cube, Sphere, Cylinder, Capsule, Plane, Cone, Quad };

inline constexpr int kPrimitiveMeshCount = 7;

inline constexpr int meshIndex(PrimitiveMesh mesh) { return static_cast<int>(mesh); }

}  // namespace app
