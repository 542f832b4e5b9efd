#pragma once

#include <map>

#include "app/render/PixelRect.h"

namespace app {

class ShaderProgram;

// Blends each pass's previous image over its new one, so fast motion leaves a smear.
// Keeps one history texture per pass; a pass that skipped a frame or changed size starts clean.
class MotionBlurPass {
  public:
    MotionBlurPass() = default;
    ~MotionBlurPass();
    MotionBlurPass(const MotionBlurPass&) = delete;
    MotionBlurPass& operator=(const MotionBlurPass&) = delete;

    // Call after the pass is drawn. Returns the draw calls it made (0 or 1).
    int apply(int pass, const PixelRect& rect, float amount, long long frame, const ShaderProgram& blit,
              unsigned int emptyVertexArray);

    // Largest share of the old image kept; at 1 the picture would never change.
    static constexpr float kMaxAmount = 0.95f;

  private:
    struct History {
        unsigned int texture = 0;
        PixelRect rect;
        long long frame = -2;
    };

    static void allocate(History& history, const PixelRect& rect);
    static void blend(const History& history, float amount, const ShaderProgram& blit,
                      unsigned int emptyVertexArray);

    std::map<int, History> history_;
};

}  // namespace app
