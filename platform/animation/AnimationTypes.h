#pragma once

namespace engine {

class TypeRegistry;

// The animator and the clip player under their content names.
void registerAnimationTypes(TypeRegistry& registry);

}  // namespace engine
