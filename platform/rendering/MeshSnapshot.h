#pragma once

#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"

namespace engine {

class MeshRenderer;

// One mesh to draw this frame, with the values of the material it is drawn with.
struct MeshSnapshot {
    const MeshRenderer* renderer = nullptr;          // source, valid until the frame ends, default none
    PrimitiveShape shape = PrimitiveShape::Cube;     // which unit mesh, default cube
    Matrix4x4 model;                                 // object to world, default identity
    Color color = Color::white();                    // main colour and opacity, default opaque white
    Color emission = Color::black();                 // light added unlit, default none
    float smoothness = 0.3f;                         // 0..1 highlight sharpness, default 0.3
    SurfacePattern surface = SurfacePattern::Plain;  // painted pattern, default Plain
};

}  // namespace engine
