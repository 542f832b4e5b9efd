#pragma once

#include "platform/assets/Sprite.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumTable<ImageType> {
    static constexpr const char* name = "image type";
    static constexpr std::pair<const char*, ImageType> entries[] = {{"Simple", ImageType::Simple},
                                                                    {"Filled", ImageType::Filled}};
};

template <>
struct EnumTable<FillMethod> {
    static constexpr const char* name = "fill method";
    static constexpr std::pair<const char*, FillMethod> entries[] = {{"Horizontal", FillMethod::Horizontal},
                                                                     {"Vertical", FillMethod::Vertical},
                                                                     {"Radial360", FillMethod::Radial360}};
};

// A picture (a sprite, or a plain rectangle in its colour), optionally drawn only in part: a
// health bar is a Filled image whose fill amount falls.
class Image final : public Graphic {
  public:
    Ref<Sprite> sprite;                              // none: a plain rectangle, default none
    ImageType type = ImageType::Simple;              // default Simple
    FillMethod fillMethod = FillMethod::Horizontal;  // how a Filled image is cut, default Horizontal
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0
    // bottom, 1 right, 2 top, 3 left. Default 0.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 direction, default true

    static void describe(Describe<Image>& d);

    // Fraction shown of a Filled image, 0..1; values outside (from code or content) are clamped.
    // Default 1.
    float fillAmount() const;
    void SetFillAmount(float amount);

    // The part that shows, in the rect transform's own space: the whole rect unless the image is
    // Filled horizontally or vertically.
    Rect visibleRect();

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
