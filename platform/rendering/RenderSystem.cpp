/*
 * Keeps one ordered list for each kind of rendering component and hands out the live entries when
 * a frame is captured. Components add themselves in OnEnable and remove themselves in OnDisable
 * and OnDestroy. The order passed to add is the one the component took in Awake, so switching it
 * off and on does not change its place.
 */
#include "platform/rendering/RenderSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/LineRenderer.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/SceneLighting.h"
#include "platform/rendering/TrailRenderer.h"

namespace engine {

void RenderSystem::add(MeshRenderer& r) { meshes_.add(r, r.registrationOrder()); }
void RenderSystem::add(LineRenderer& r) { lines_.add(r, r.registrationOrder()); }
void RenderSystem::add(TrailRenderer& r) { trails_.add(r, r.registrationOrder()); }
void RenderSystem::add(Light& l) { lights_.add(l, l.registrationOrder()); }
void RenderSystem::add(SceneLighting& l) { lighting_.add(l, l.registrationOrder()); }
void RenderSystem::remove(const MeshRenderer& r) { meshes_.remove(r); }
void RenderSystem::remove(const LineRenderer& r) { lines_.remove(r); }
void RenderSystem::remove(const TrailRenderer& r) { trails_.remove(r); }
void RenderSystem::remove(const Light& l) { lights_.remove(l); }
void RenderSystem::remove(const SceneLighting& l) { lighting_.remove(l); }

std::vector<MeshRenderer*> RenderSystem::meshRenderers() const { return meshes_.live(); }
std::vector<LineRenderer*> RenderSystem::lineRenderers() const { return lines_.live(); }
std::vector<TrailRenderer*> RenderSystem::trailRenderers() const { return trails_.live(); }
std::vector<Light*> RenderSystem::lights() const { return lights_.live(); }
std::vector<SceneLighting*> RenderSystem::lightingSettings() const { return lighting_.live(); }

void RenderSystem::afterLateUpdate() {
    // The time is read once, so all trails age against the same instant. A frame captured before
    // this step would show trails ending where their objects were at the previous sample.
    const int64_t now = engine_.clock().frameTimeNs();
    trails_.forEach([now](TrailRenderer& trail) { trail.sample(trail.transform().position(), now); });
}

}  // namespace engine
