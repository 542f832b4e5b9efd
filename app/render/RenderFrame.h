#pragma once

#include <type_traits>
#include <vector>

#include "app/render/PrimitiveMesh.h"
#include "platform/assets/Material.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace app {

// One primitive placed in the world. Alpha below 1 in `color` makes it blended.
struct DrawItem {
    PrimitiveMesh mesh = PrimitiveMesh::Cube;         // which unit mesh, default Cube
    engine::Matrix4x4 model;                          // object to world, default identity
    engine::Color color = engine::Color::white();     // lit albedo and opacity, default opaque white
    engine::Color emission = engine::Color::black();  // added unlit, rgb only, default black
    engine::SurfacePattern surface =
        engine::SurfacePattern::Plain;  // painted pattern (opaque items), default Plain
};

// Compared byte for byte to tell a scene that stood still.
static_assert(std::is_trivially_copyable_v<DrawItem>);

// A camera-facing soft round sprite (one particle).
struct Billboard {
    engine::Vector3 position;                      // centre, world units, default origin
    float size = 1.0f;                             // diameter, world units, default 1
    engine::Color color = engine::Color::white();  // tint and opacity, default opaque white
    bool glow = false;                             // added to what is behind (fire, sparks), default false
};

// A screen-facing ribbon through the points (a trail or a beam).
struct LineStrip {
    std::vector<engine::Vector3> points;           // world positions, at least 2 to draw, default none
    float width = 0.1f;                            // ribbon width, world units, default 0.1
    engine::Color color = engine::Color::white();  // colour and opacity, default opaque white
};

// Where a pass looks from and how it lands on screen.
struct CameraView {
    engine::Matrix4x4 view;        // world to camera (left-handed, looking down +z), default identity
    engine::Matrix4x4 projection;  // camera to clip, default identity
    engine::Vector3 position;      // camera position, world units, for sorting and ribbons, default origin
    float viewport[4] = {0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as 0..1 of the drawable, y up
    bool clearColour = true;                       // paint the sky gradient first, default true
    bool clearDepth = true;                        // start with an empty depth buffer, default true
    float motionBlur = 0.0f;        // share of the previous frame blended in, 0..0.95, default 0
    float shake[2] = {0.0f, 0.0f};  // screen offset as a fraction of the viewport (x right, y up), default 0
};

// The single directional light, ambient term, sky and fog, shared by all passes.
struct Lighting {
    engine::Vector3 direction{0.3f, -1.0f, 0.5f};     // direction the light travels, default down and ahead
    engine::Color color{1.0f, 0.96f, 0.9f, 1.0f};     // directional light colour, default warm white
    engine::Color ambient{0.25f, 0.27f, 0.3f, 1.0f};  // light from everywhere, default dim blue-grey
    engine::Color skyTop{0.25f, 0.45f, 0.85f, 1.0f};  // sky straight up, default blue
    engine::Color skyHorizon{0.75f, 0.82f, 0.9f, 1.0f};  // sky at and below the horizon, default pale
    engine::Color fogColor{0.75f, 0.82f, 0.9f, 1.0f};    // colour far things fade to, default pale
    float fogStart = 50.0f;  // view depth where fog begins, world units, default 50
    float fogEnd =
        300.0f;  // view depth of full fog, world units; fogEnd <= fogStart disables fog, default 300
    bool sunInSky = true;     // the sun's disc and glow in the sky where the light comes from, default on
    float cloudCover = 0.4f;  // share of the sky under cloud, 0..1, default 0.4
    float shadowDistance = 60.0f;  // view depth the light's shadows reach ahead of the main camera,
                                   // fading over the last fifth, world units; 0 turns them off,
                                   // default 60
};

// Everything one camera draws.
struct CameraPass {
    CameraView camera;                  // default full screen, identity matrices
    std::vector<DrawItem> items;        // default none
    std::vector<Billboard> billboards;  // default none
    std::vector<LineStrip> lines;       // default none
};

// One frame: passes drawn in order (later passes draw over earlier ones, e.g. a minimap).
struct RenderFrame {
    std::vector<CameraPass> passes;  // default none
    Lighting lighting;               // default daylight
    float seconds = 0.0f;            // clock for moving surfaces (water), seconds, default 0
};

}  // namespace app
