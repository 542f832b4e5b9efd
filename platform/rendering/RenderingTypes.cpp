/*
 * Ties the rendering component types to the names they are registered under.
 */
#include "platform/rendering/RenderingTypes.h"
#include "platform/core/Describe.h"

#include "platform/core/TypeRegistry.h"
#include "platform/rendering/Decoration.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/LineRenderer.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/SceneLighting.h"
#include "platform/rendering/TrailRenderer.h"

namespace engine {

// The strings are the names content uses, so changing one breaks content that mentions it. A new
// component type needs its own line here.
void registerRenderingTypes(TypeRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Light>("Light");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<TrailRenderer>("TrailRenderer");
    registry.add<SceneLighting>("SceneLighting");
    registry.add<Decoration>("Decoration");
}

}  // namespace engine
