#pragma once

namespace app {

// Figures shown by the frame-time overlay.
struct OverlayStats {
    float frameTimeMs = 0.0f;  // last frame's duration, milliseconds, default 0
    int drawCalls = 0;         // GL draw calls of the last frame, default 0
    int objectCount = 0;       // objects the caller counts (e.g. active objects), default 0
};

}  // namespace app
