/*
 * Adds a motion smear by mixing a pass's previous picture into the one just drawn. apply first
 * draws the stored history over the framebuffer, then copies the result back as the next history,
 * so old images fade out step by step: at amount 0.5 a picture weighs 0.5, then 0.25, then 0.125.
 * It draws through the viewport and framebuffer the caller left set.
 */
#include "app/render/MotionBlurPass.h"

#include <GL/glew.h>

#include <algorithm>

#include "app/render/ShaderProgram.h"

namespace app {

MotionBlurPass::~MotionBlurPass() {
    for (auto& [pass, history] : history_) {
        glDeleteTextures(1, &history.texture);
    }
}

int MotionBlurPass::apply(int pass, const PixelRect& rect, float amount, long long frame,
                          const ShaderProgram& blit, unsigned int emptyVertexArray) {
    History& history = history_[pass];
    const bool sameRect = history.rect.x == rect.x && history.rect.y == rect.y &&
                          history.rect.width == rect.width && history.rect.height == rect.height;
    // Requires the immediately preceding frame: a pass last drawn in frame 7 and next in frame 9
    // fails, as 7 is not 8, and its stale image is not blended.
    const bool continuous = history.texture != 0 && sameRect && history.frame == frame - 1;
    int drawCalls = 0;
    if (continuous) {
        blend(history, std::clamp(amount, 0.0f, kMaxAmount), blit, emptyVertexArray);
        drawCalls = 1;
    }
    // Must follow the blend, since allocating discards the old picture.
    if (!sameRect || history.texture == 0) {
        allocate(history, rect);
    }
    glBindTexture(GL_TEXTURE_2D, history.texture);
    // Reads the framebuffer after the blend, which is what makes the smear build up.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, rect.x, rect.y, rect.width, rect.height);
    glBindTexture(GL_TEXTURE_2D, 0);
    history.frame = frame;
    return drawCalls;
}

void MotionBlurPass::allocate(History& history, const PixelRect& rect) {
    if (history.texture == 0) {
        glGenTextures(1, &history.texture);
    }
    glBindTexture(GL_TEXTURE_2D, history.texture);
    // Colour only: ES copies into a format only when the picture has every channel of it, and a
    // window's picture may have no alpha.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, rect.width, rect.height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // History texels match screen pixels one to one, so no filtering is needed; the default
    // minifying filter would also demand mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    history.rect = rect;
}

void MotionBlurPass::blend(const History& history, float amount, const ShaderProgram& blit,
                           unsigned int emptyVertexArray) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour becomes old * alpha + new * (1 - alpha), while the framebuffer keeps its own alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    blit.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, history.texture);
    blit.setInt("uImage", 0);
    blit.setFloat("uOpacity", amount);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace app
