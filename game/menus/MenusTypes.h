#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the front-end, level selection, loading bar and garage behaviours, and joins the
// second garage to the ad service that pays its reward.
void registerMenusTypes(engine::TypeRegistry& registry);

}  // namespace game
