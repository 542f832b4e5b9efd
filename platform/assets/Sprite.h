#pragma once

#include "platform/assets/Texture.h"
#include "platform/core/Asset.h"
#include "platform/core/ContentObjectReader.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace engine {

// A UI picture: a texture (or plain colour) with a tint.
class Sprite : public Asset {
  public:
    static constexpr const char* kKindName = "sprite";
    static constexpr const char* kCatalogueKey = "sprites";
    using Asset::Asset;

    Ref<Texture> texture;         // none: a plain rectangle
    Color tint = Color::white();  // multiplied with the texture, default white

    void load(ContentObjectReader& p) {
        p.read("texture", texture);
        p.read("tint", tint);
    }
};

}  // namespace engine
