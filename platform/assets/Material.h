#pragma once

#include "platform/core/Asset.h"
#include "platform/core/ContentObjectReader.h"
#include "platform/math/Color.h"

namespace engine {

// Surface of a mesh. Renderers may change the colour at run time (a wreck turns black).
class Material : public Asset {
  public:
    static constexpr const char* kKindName = "material";
    static constexpr const char* kCatalogueKey = "materials";
    using Asset::Asset;

    Color color = Color::white();     // main colour, default white
    Color emission = Color::black();  // added light, default none
    float smoothness = 0.3f;          // 0..1 highlight sharpness, default 0.3

    void load(ContentObjectReader& p) {
        p.read("color", color);
        p.read("emission", emission);
        p.read("smoothness", smoothness);
    }
};

}  // namespace engine
