#pragma once

#include <string>

#include "platform/core/Asset.h"
#include "platform/core/ContentObjectReader.h"
#include "platform/core/EnumNames.h"

namespace engine {

enum class PrimitiveShape { Cube, Sphere, Cylinder, Capsule, Plane, Cone, Quad };

template <>
struct EnumTable<PrimitiveShape> {
    static constexpr const char* name = "primitive";
    static constexpr std::pair<const char*, PrimitiveShape> entries[] = {
        {"Cube", PrimitiveShape::Cube},         {"Sphere", PrimitiveShape::Sphere},
        {"Cylinder", PrimitiveShape::Cylinder}, {"Capsule", PrimitiveShape::Capsule},
        {"Plane", PrimitiveShape::Plane},       {"Cone", PrimitiveShape::Cone},
        {"Quad", PrimitiveShape::Quad}};
};

// A drawable shape. Models are composed of primitives in templates, so a mesh is one primitive.
class Mesh : public Asset {
  public:
    static constexpr const char* kKindName = "mesh";
    static constexpr const char* kCatalogueKey = "meshes";
    using Asset::Asset;

    PrimitiveShape primitive = PrimitiveShape::Cube;  // default a unit cube

    void load(ContentObjectReader& p) { p.read("primitive", primitive); }
};

}  // namespace engine
