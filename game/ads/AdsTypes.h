#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The ad service and its bootstrap under their content names.
void registerAdsTypes(engine::TypeRegistry& registry);

}  // namespace game
