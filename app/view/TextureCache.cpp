/*
 * Uploads painted texture recipes to GL and hands out their names. get looks the asset up by
 * address and paints only on a miss, so a later change to the asset does not show, and the asset
 * must stay in place. The destructor deletes the names, so callers must not.
 */
#include "app/view/TextureCache.h"

#include <GL/glew.h>

#include <string>

#include "app/view/TextureRecipe.h"
#include "platform/core/Debug.h"

namespace app {

TextureCache::~TextureCache() {
    for (const auto& entry : textures_) glDeleteTextures(1, &entry.second);
}

unsigned int TextureCache::get(const engine::Texture& texture) {
    if (const auto it = textures_.find(&texture); it != textures_.end()) return it->second;
    std::string problem;
    const PixelImage image = TextureRecipe::paint(texture, problem);
    if (!problem.empty()) engine::Debug::LogError(problem);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.data());
    // This leaves no 2D texture bound on the active unit; whatever was bound before get is not
    // restored.
    glBindTexture(GL_TEXTURE_2D, 0);
    textures_[&texture] = name;
    return name;
}

}  // namespace app
