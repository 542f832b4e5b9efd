#pragma once

#include <memory>
#include <vector>

#include "app/render/CasterMesh.h"
#include "app/render/ItemBatcher.h"
#include "app/render/MeshLibrary.h"
#include "app/render/MotionBlurPass.h"
#include "app/render/PixelRect.h"
#include "app/render/RenderFrame.h"
#include "app/render/RenderStats.h"
#include "app/render/RibbonBuilder.h"
#include "app/render/ShaderProgram.h"
#include "app/render/ShadowMap.h"

namespace app {

// Draws a RenderFrame into the current default framebuffer with OpenGL 3.3 core.
// Opaque items of one mesh share a single instanced draw per pass; blended items, ribbons and
// particles follow, far to near. Needs a current GL context for its whole life.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws every pass into a drawable of the given size (framebuffer pixels).
    // Throws std::invalid_argument for an item with an unknown mesh kind.
    void render(const RenderFrame& frame, int drawableWidth, int drawableHeight);

    // What the last render call submitted.
    const RenderStats& stats() const { return stats_; }

    // The pass's viewport in pixels; fractions are clamped to the drawable.
    static PixelRect viewportPixels(const CameraView& camera, int drawableWidth, int drawableHeight);

    // The part of the screen (NDC, x y pairs, a convex fan) where view rays point above the
    // horizon, for the sky's inverse view-projection (column-major). Returns the corner count,
    // 0 when no sky shows, at most kSkyCorners.
    static constexpr int kSkyCorners = 8;
    static int skyPolygon(const float* inverseSkyViewProjection, float* corners);

  private:
    struct PassMatrices {
        float view[16];
        float projection[16];  // with the shake offset applied
        float viewProjection[16];
        float inverseSkyViewProjection[16];
        bool mirrored = false;
    };

    void renderShadows(const RenderFrame& frame);
    int buildCasterMesh(const std::vector<DrawItem>& items, const CameraView& camera,
                        const ShadowMap::Fit& fit, engine::Vector3 lightDirection);
    void drawShadowMap(ShadowMap& target, const ShadowMap* startFrom, const ShadowMap::Fit& fit,
                       const PixelRect* region = nullptr);
    PixelRect casterFootprint(const ShadowMap::Fit& fit) const;
    void setShadowUniforms(const ShaderProgram& program) const;
    void renderPass(int index, const CameraPass& pass, const Lighting& lighting, float seconds, int width,
                    int height);
    static PassMatrices passMatrices(const CameraView& camera);
    static void setSceneUniforms(const ShaderProgram& program, const PassMatrices& m,
                                 const Lighting& lighting);
    static void clearTargets(const CameraView& camera, const Lighting& lighting, const PixelRect& rect,
                             int width, int height);
    void drawSky(const PassMatrices& m, const Lighting& lighting, bool behindGeometry);
    void drawOpaque();
    void drawTransparent();
    void drawRibbons(const CameraPass& pass);
    void drawBillboards(const CameraPass& pass);
    void createStreams();

    std::unique_ptr<ShaderProgram> meshProgram_;
    std::unique_ptr<ShaderProgram> patternedProgram_;
    std::unique_ptr<ShaderProgram> shadowProgram_;
    std::unique_ptr<ShaderProgram> skyProgram_;
    std::unique_ptr<ShaderProgram> billboardProgram_;
    std::unique_ptr<ShaderProgram> ribbonProgram_;
    std::unique_ptr<ShaderProgram> blitProgram_;
    MeshLibrary meshes_;
    ItemBatcher batcher_;
    ShadowMap shadowMap_;
    // Items that moved since the last full draw of the map go on top of stillMap_, which holds
    // the rest, so while a few things move only they are drawn into the map each frame.
    ShadowMap stillMap_;
    bool stillMapDrawn_ = false;
    int stillCasterCount_ = 0;
    std::vector<char> moved_;  // per main-view item: moved since the last full draw
    int movedCount_ = 0;
    std::vector<DrawItem> casterItems_;
    // While shadowMap_ is stillMap_ with the moved casters drawn over moverTexels_, the next
    // frame only has to copy that patch and the new one back from stillMap_.
    bool moversOverStill_ = false;
    PixelRect moverTexels_;
    ItemBatcher casters_;
    CasterMesh casterMesh_;
    unsigned int casterVertexArray_ = 0;
    unsigned int casterBuffer_ = 0;
    unsigned int casterIndexBuffer_ = 0;
    bool shadowMapDrawn_ = false;
    std::vector<DrawItem> drawnItems_;  // the main view's items when the map was drawn
    float drawnLightViewProjection_[16] = {};
    int casterCount_ = 0;
    float shadowMatrix_[16] = {};
    float shadowFade_[2] = {0.0f, 0.0f};  // view depth to fade share: scale, offset
    float shadowTexel_ = 0.0f;            // one texel in map coordinates; 0 while shadows are off
    float shadowNormalOffset_ = 0.0f;     // world units

    RibbonBuilder ribbons_;
    MotionBlurPass motionBlur_;
    std::vector<float> billboardData_;
    unsigned int emptyVertexArray_ = 0;
    unsigned int noiseTexture_ = 0;
    unsigned int billboardVertexArray_ = 0;
    unsigned int billboardBuffer_ = 0;
    unsigned int ribbonVertexArray_ = 0;
    unsigned int ribbonBuffer_ = 0;
    unsigned int ribbonIndexBuffer_ = 0;
    long long frameNumber_ = 0;
    RenderStats stats_;
};

}  // namespace app
