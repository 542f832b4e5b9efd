#include "app/render/Screenshot.h"

#include "app/render/GlApi.h"

#include <GL/glew.h>
#include <stb_image_write.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace app {

PixelImage Screenshot::capture(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("screenshot: size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Read what was drawn: the window's back buffer, or the framebuffer object standing in for it.
    GLint drawFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    if (drawFramebuffer == 0) {
        // ES names the window's one drawn buffer GL_BACK even when single-buffered, and has
        // neither GL_FRONT to read nor GL_DOUBLEBUFFER to ask.
        GLboolean doubleBuffered = GL_TRUE;
        if (currentGlApi() == GlApi::Desktop) glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
        glReadBuffer(doubleBuffered == GL_TRUE ? GL_BACK : GL_FRONT);
    } else {
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL counts rows from the bottom; images from the top.
    PixelImage image(width, height);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.data() + static_cast<std::size_t>(y) * stride,
                    rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride);
    }
    return image;
}

void Screenshot::writePng(const PixelImage& image, const std::string& path) {
    if (image.empty()) {
        throw std::runtime_error("screenshot: nothing to write to '" + path + "' (empty image)");
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width()) *
                                  static_cast<std::size_t>(image.height()) * 3);
    const std::uint8_t* src = image.data();
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        std::memcpy(rgb.data() + i * 3, src + i * 4, 3);
    }
    if (stbi_write_png(path.c_str(), image.width(), image.height(), 3, rgb.data(), image.width() * 3) == 0) {
        throw std::runtime_error("screenshot: cannot write PNG '" + path + "'");
    }
}

void Screenshot::save(int width, int height, const std::string& path) {
    writePng(capture(width, height), path);
}

}  // namespace app
