/*
 * Works out which part of an image's rectangle shows. The stored fill amount may hold an
 * out-of-range number loaded from content, so visibleRect() reads it through fillAmount(), which
 * brings it into 0..1.
 */
#include "platform/ui/Image.h"
#include "platform/core/Describe.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// NaN is tested apart because ordered comparisons with it are false, so a plain clamp could let it
// through; it counts as empty.
float clampedFill(float amount) { return std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }
}  // namespace

void Image::describe(Describe<Image>& d) {
    d.inherit<Graphic>();
    d.field("sprite", &Image::sprite)
        .field("imageType", &Image::type)
        .field("fillMethod", &Image::fillMethod);
    d.field("fillOrigin", &Image::fillOrigin).field("fillClockwise", &Image::fillClockwise);
    d.field("fillAmount", &Image::fillAmount_);
}

// Content fills the raw value; reading clamps it, so a loaded 1.5 reads as 1.
float Image::fillAmount() const { return clampedFill(fillAmount_); }
void Image::SetFillAmount(float amount) { fillAmount_ = clampedFill(amount); }

Rect Image::visibleRect() {
    Rect r = rectTransform().rect();
    if (type != ImageType::Filled) return r;
    const float f = fillAmount();
    if (fillMethod == FillMethod::Horizontal) {
        // A width of 200 at f = 0.25 gives w = 50; with origin 1 and x = -100 the strip starts at
        // 100 - 50 = 50.
        const float w = r.width * f;
        return Rect(fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.height);
    }
    if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * f;
        return Rect(r.x, fillOrigin == 1 ? r.yMax() - h : r.y, r.width, h);
    }
    // A Radial360 fill is no rectangle, so the full one is returned whatever the fill amount.
    return r;
}

}  // namespace engine
