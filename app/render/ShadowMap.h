#pragma once

#include "app/render/PixelRect.h"
#include "app/render/RenderFrame.h"

namespace app {

// Depth of the scene as the directional light sees it, over a square of ground around what the
// main camera looks at. Needs a current GL context for its whole life.
class ShadowMap {
  public:
    static constexpr int kSize = 1024;  // texels a side

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The light's world-to-clip matrix (column-major) covering `distance` units ahead of the
    // camera. Its centre moves in whole texels so shadow edges stay put while the camera moves.
    struct Fit {
        float lightViewProjection[16];
        float texelWorld = 0.0f;  // world units one texel spans
    };
    static Fit fit(const CameraView& camera, engine::Vector3 lightDirection, float distance);

    // Binds the map as the target with a cleared depth, or with `startFrom`'s depth copied over
    // `region` (texels; all of it when null); end() puts back the target bound before.
    void begin(const ShadowMap* startFrom = nullptr, const PixelRect* region = nullptr);
    void end() const;
    unsigned int texture() const { return texture_; }

  private:
    unsigned int framebuffer_ = 0;
    unsigned int texture_ = 0;
    unsigned int previousFramebuffer_ = 0;
};

}  // namespace app
