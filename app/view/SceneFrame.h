#pragma once

#include <vector>
#include "app/render/RenderFrame.h"

#include "platform/particles/ParticleBillboard.h"
#include "platform/rendering/FrameSnapshot.h"

namespace app {

// Turns what the scene shows this frame into the renderer's frame description. Particles are drawn
// as camera-facing billboards by every camera.
RenderFrame toRenderFrame(const engine::FrameSnapshot& snapshot,
                          const std::vector<engine::ParticleBillboard>& particles = {});

}  // namespace app
