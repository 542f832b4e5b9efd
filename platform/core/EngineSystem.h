#pragma once

namespace engine {

// A platform service that takes part in the frame (input, physics, audio, rendering...). Systems
// run in the order they were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}             // before anything else: input
    virtual void afterFixedUpdate(float) {}  // each fixed step, after FixedUpdate: physics
    virtual void afterLateUpdate() {}        // before rendering: cameras, audio
    virtual void render() {}                 // draw the frame (windowed builds)
    virtual void endFrame() {}               // after the GUI pass
    virtual void sceneUnloading() {}         // before a scene switch removes objects
};

}  // namespace engine
