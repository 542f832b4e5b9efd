#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace engine {

class Engine;
class GameObject;

// A named object description that Instantiate copies. The content layer says how one is read and
// built; the object model only asks for the built objects.
class Template : public Asset {
  public:
    static constexpr const char* kKindName = "template";
    using Asset::Asset;

    // Builds the described objects (the root first), not yet alive; false with the error otherwise.
    virtual bool build(Engine& engine, std::vector<std::unique_ptr<GameObject>>& out,
                       std::string& error) const = 0;

    // The tag the root of every copy gets, read from a build that never comes to life; "Untagged"
    // when the template does not build.
    std::string rootTag(Engine& engine) const;
};

}  // namespace engine
