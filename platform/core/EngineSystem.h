#pragma once

namespace engine {

// A platform service (input, physics, audio, rendering, scenes...), with the frame hooks it needs.
// Each hook runs over the services in the order the bootstrap made them.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}             // before anything else: input
    virtual void afterFixedUpdate(float) {}  // each fixed step, after FixedUpdate: physics
    virtual void afterLateUpdate() {}        // before rendering: cameras, audio
    virtual void render() {}                 // draw the frame (windowed builds)
    virtual void endFrame() {}               // after the GUI pass
    virtual void afterDestruction() {}       // after end-of-frame destruction: a pending scene switch
    virtual void sceneUnloading() {}         // before a scene switch removes objects
};

}  // namespace engine
