#pragma once

namespace app {

// The ImGui GL3 backend the game links was built for desktop GL: on a context that reports 3.1 or
// later it sets polygon mode and primitive restart, which ES lacks, and ES answers each of those
// calls with an error, every frame. On an ES context this drops just those calls from the
// backend's own function table, so the frame ends with no GL error. Call right after the
// backend's init, which fills that table.
void keepImGuiBackendToEs();

}  // namespace app
