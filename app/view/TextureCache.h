#pragma once

#include <map>

namespace engine {
class Texture;
}

namespace app {

// GL textures for the content's texture recipes, painted on first use and kept while the cache
// lives. Needs a current GL context for its whole life.
class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture name for the recipe (a bad size is reported once on the error channel).
    unsigned int get(const engine::Texture& texture);
    std::size_t size() const { return textures_.size(); }

  private:
    std::map<const engine::Texture*, unsigned int> textures_;
};

}  // namespace app
