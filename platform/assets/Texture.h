#pragma once

#include "platform/core/Asset.h"
#include "platform/core/ContentObjectReader.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Color.h"

namespace engine {

// Frame: the outline of a rounded box, an eighth of the shorter side thick. Bars: three upright bars with
// rounded tops, side by side (a clip of rounds). Arrow: an upright dart, a pointed head on a narrow shaft
// with swept fins at its foot.
enum class TexturePattern { Solid, VerticalGradient, Checker, Circle, RoundedBox, Frame, Bars, Arrow };

template <>
struct EnumTable<TexturePattern> {
    static constexpr const char* name = "pattern";
    static constexpr std::pair<const char*, TexturePattern> entries[] = {
        {"Solid", TexturePattern::Solid},
        {"VerticalGradient", TexturePattern::VerticalGradient},
        {"Checker", TexturePattern::Checker},
        {"Circle", TexturePattern::Circle},
        {"RoundedBox", TexturePattern::RoundedBox},
        {"Frame", TexturePattern::Frame},
        {"Bars", TexturePattern::Bars},
        {"Arrow", TexturePattern::Arrow}};
};

// An image made from a recipe (no image files ship with the game).
class Texture : public Asset {
  public:
    static constexpr const char* kKindName = "texture";
    static constexpr const char* kCatalogueKey = "textures";
    using Asset::Asset;

    int width = 64;   // pixels, default 64
    int height = 64;  // pixels, default 64
    TexturePattern pattern = TexturePattern::Solid;
    Color color = Color::white();        // main colour, default white
    Color secondColor = Color::black();  // gradient end or checker colour, default black

    void load(ContentObjectReader& p) {
        p.read("width", width);
        p.read("height", height);
        p.read("pattern", pattern);
        p.read("color", color);
        p.read("secondColor", secondColor);
    }
};

}  // namespace engine
