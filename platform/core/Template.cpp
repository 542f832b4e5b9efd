/*
 * Finds a template's root tag by building its objects and dropping them again when the call
 * returns.
 */
#include "platform/core/Template.h"

#include "platform/core/GameObject.h"

namespace engine {

std::string Template::rootTag(Engine& engine) const {
    std::vector<std::unique_ptr<GameObject>> built;
    std::string error;
    if (!build(engine, built, error) || built.empty()) return "Untagged";
    return built.front()->tag();
}

}  // namespace engine
