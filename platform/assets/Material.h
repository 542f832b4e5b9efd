#pragma once

#include "platform/core/Asset.h"
#include "platform/core/ContentObjectReader.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Color.h"

namespace engine {

// A pattern the renderer paints over a material's colour, so plain boxes read as what they are.
enum class SurfacePattern { Plain, Windows, Road, Water };

template <>
struct EnumTable<SurfacePattern> {
    static constexpr const char* name = "surface";
    static constexpr std::pair<const char*, SurfacePattern> entries[] = {{"Plain", SurfacePattern::Plain},
                                                                         {"Windows", SurfacePattern::Windows},
                                                                         {"Road", SurfacePattern::Road},
                                                                         {"Water", SurfacePattern::Water}};
};

// Surface of a mesh. Renderers may change the colour at run time (a wreck turns black).
class Material : public Asset {
  public:
    static constexpr const char* kKindName = "material";
    static constexpr const char* kCatalogueKey = "materials";
    using Asset::Asset;

    Color color = Color::white();                    // main colour, default white
    Color emission = Color::black();                 // added light, default none
    float smoothness = 0.3f;                         // 0..1 highlight sharpness, default 0.3
    SurfacePattern surface = SurfacePattern::Plain;  // painted pattern, default Plain

    void load(ContentObjectReader& p) {
        p.read("color", color);
        p.read("emission", emission);
        p.read("smoothness", smoothness);
        p.read("surface", surface);
    }
};

}  // namespace engine
