/*
 * Declares the registry that rendering components join and leave, and that scene capture reads.
 */
#pragma once

#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;
class Light;
class LineRenderer;
class MeshRenderer;
class SceneLighting;
class TrailRenderer;

// The engine's enabled renderers, lights and lighting settings, in scene order; records trail paths
// once a frame after every update.
class RenderSystem : public EngineSystem {
  public:
    explicit RenderSystem(Engine& engine) : engine_(engine) {}

    // The component must already have its registration order, as add reads it at once.
    void add(MeshRenderer& renderer);
    void add(LineRenderer& renderer);
    void add(TrailRenderer& renderer);
    void add(Light& light);
    void add(SceneLighting& lighting);
    void remove(const MeshRenderer& renderer);
    void remove(const LineRenderer& renderer);
    void remove(const TrailRenderer& renderer);
    void remove(const Light& light);
    void remove(const SceneLighting& lighting);

    // Each getter returns its own vector, so callers may hold or reorder it without touching the
    // registry; the pointers do not own the components.
    std::vector<MeshRenderer*> meshRenderers() const;
    std::vector<LineRenderer*> lineRenderers() const;
    std::vector<TrailRenderer*> trailRenderers() const;
    std::vector<Light*> lights() const;
    std::vector<SceneLighting*> lightingSettings() const;

    void afterLateUpdate() override;

  private:
    // Held by reference, so the engine must outlive this system; its clock times the trail
    // samples.
    Engine& engine_;
    ComponentList<MeshRenderer> meshes_;
    ComponentList<LineRenderer> lines_;
    ComponentList<TrailRenderer> trails_;
    ComponentList<Light> lights_;
    ComponentList<SceneLighting> lighting_;
};

}  // namespace engine
