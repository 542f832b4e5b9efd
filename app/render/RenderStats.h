#pragma once

namespace app {

// What the last Renderer::render call submitted.
struct RenderStats {
    int drawCalls = 0;      // GL draw calls, default 0
    int items = 0;          // draw items (mesh instances) drawn, default 0
    int billboards = 0;     // particles drawn, default 0
    int lines = 0;          // line strips drawn, default 0
    int passes = 0;         // camera passes drawn, default 0
    int shadowCasters = 0;  // instances drawn into the shadow map, default 0
};

}  // namespace app
