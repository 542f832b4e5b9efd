#include "platform/PlatformTypes.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

void RegisterPlatformTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    [[maybe_unused]] TypeRegistry& registry = TypeRegistry::global();
    // One line per service folder, each registering its components:
}

}  // namespace engine
