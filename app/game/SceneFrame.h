#pragma once

#include "app/render/RenderFrame.h"
#include "platform/rendering/FrameSnapshot.h"

namespace app {

// Turns what the scene shows this frame into the renderer's frame description.
RenderFrame toRenderFrame(const engine::FrameSnapshot& snapshot);

}  // namespace app
