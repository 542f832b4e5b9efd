/*
 * Draws a whole frame with OpenGL: one shared shadow map first, then the camera passes in order.
 * Within a pass the items are batched, the targets cleared, and opaque items, sky, blended items,
 * ribbons and billboards drawn, with motion blur last. The shadow step leaves its matrix, fade
 * values and texture binding for the passes to read, so it must run before them. Texture unit 0
 * serves the blur, 1 the shadow map and 2 the noise. The drawing steps set the GL state they need
 * and turn depth writes back on, since later clears depend on them.
 */
#include "app/render/Renderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numeric>

#include "app/render/ShaderSources.h"

namespace app {
namespace {

std::unique_ptr<ShaderProgram> makeProgram(const char* name, const std::string& vertex,
                                           const std::string& fragment) {
    return std::make_unique<ShaderProgram>(name, vertex.c_str(), fragment.c_str());
}

// Takes the 16 floats as they lie, without transposing, so the engine matrix must be column-major
// like glm's.
glm::mat4 toGlm(const engine::Matrix4x4& m) { return glm::make_mat4(m.data()); }

void store(const glm::mat4& m, float* out) { std::memcpy(out, glm::value_ptr(m), 16 * sizeof(float)); }

void rgb(const engine::Color& c, float* out) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
}

int roundedPixels(float fraction, int size) {
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(size)));
}

// Random values, blurred so each feature spans a few texels and filtered lookups look smooth.
std::vector<std::uint8_t> cloudNoise(int side) {
    std::vector<float> raw(static_cast<std::size_t>(side * side));
    // A fixed non-zero seed gives the same clouds on every run; this xorshift generator would stay
    // at zero forever if started there.
    std::uint32_t state = 0x2545F491u;
    for (float& v : raw) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        v = static_cast<float>(state & 0xFFFFu) / 65535.0f;
    }
    std::vector<std::uint8_t> out(raw.size());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Neighbours wrap round at the borders (adding side keeps the remainder non-negative),
            // so the texture tiles without a seam under GL_REPEAT.
            float sum = 0.0f;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    sum += raw[static_cast<std::size_t>(((y + dy + side) % side) * side +
                                                        (x + dx + side) % side)];
            // A 3x3 mean narrows the spread around 0.5; stretch it back out.
            const float v = std::clamp((sum / 9.0f - 0.5f) * 2.2f + 0.5f, 0.0f, 1.0f);
            // For example, a mean of 0.6 is stretched to 0.1 * 2.2 + 0.5 = 0.72 and stored as 184.
            out[static_cast<std::size_t>(y * side + x)] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
        }
    return out;
}

// Shared state for see-through geometry: tested against the opaque depths but writing none, so
// blended surfaces do not hide one another. Callers must turn the depth mask back on afterwards.
void blendedState() {
    glEnable(GL_BLEND);
    // Keeps the framebuffer's alpha opaque, so read-backs and screenshots stay solid.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

Renderer::Renderer()
    : meshProgram_(makeProgram("mesh", ShaderSources::meshVertex(), ShaderSources::meshFragment())),
      patternedProgram_(makeProgram("patterned mesh", ShaderSources::patternedMeshVertex(),
                                    ShaderSources::patternedMeshFragment())),
      shadowProgram_(makeProgram("shadow", ShaderSources::shadowVertex(), ShaderSources::shadowFragment())),
      skyProgram_(makeProgram("sky", ShaderSources::skyVertex(), ShaderSources::skyFragment())),
      billboardProgram_(
          makeProgram("billboard", ShaderSources::billboardVertex(), ShaderSources::billboardFragment())),
      ribbonProgram_(makeProgram("ribbon", ShaderSources::ribbonVertex(), ShaderSources::ribbonFragment())),
      blitProgram_(makeProgram("blit", ShaderSources::blitVertex(), ShaderSources::blitFragment())) {
    createStreams();
}

Renderer::~Renderer() {
    glDeleteVertexArrays(1, &emptyVertexArray_);
    glDeleteVertexArrays(1, &billboardVertexArray_);
    glDeleteVertexArrays(1, &ribbonVertexArray_);
    glDeleteBuffers(1, &billboardBuffer_);
    glDeleteBuffers(1, &ribbonBuffer_);
    glDeleteBuffers(1, &ribbonIndexBuffer_);
    glDeleteTextures(1, &noiseTexture_);
    glDeleteVertexArrays(1, &casterVertexArray_);
    glDeleteBuffers(1, &casterBuffer_);
    glDeleteBuffers(1, &casterIndexBuffer_);
}

// Creates the noise texture and the vertex arrays for streamed geometry. The layouts are fixed
// here; the buffers get their contents at draw time, which leaves the recorded attribute pointers
// valid.
void Renderer::createStreams() {
    glGenVertexArrays(1, &emptyVertexArray_);

    constexpr int kNoiseSide = 64;
    const std::vector<std::uint8_t> noise = cloudNoise(kNoiseSide);
    glGenTextures(1, &noiseTexture_);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    // Rows are tightly packed bytes, and alignment 1 fits any width. The default of 4 is put back
    // afterwards for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNoiseSide, kNoiseSide, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &billboardVertexArray_);
    glBindVertexArray(billboardVertexArray_);
    glGenBuffers(1, &billboardBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    // Eight floats per particle, in the order drawBillboards packs them: position and size at
    // location 0, colour at location 1.
    for (GLuint location = 0; location < 2; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<void*>(location * 4 * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    }

    glGenVertexArrays(1, &ribbonVertexArray_);
    glBindVertexArray(ribbonVertexArray_);
    glGenBuffers(1, &ribbonBuffer_);
    glGenBuffers(1, &ribbonIndexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
    // The element buffer binding belongs to the vertex array, so drawRibbons can upload indices
    // after binding just the array. The caster array below works the same way.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ribbonIndexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<void*>(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                          reinterpret_cast<void*>(offsetof(RibbonVertex, color)));

    glGenVertexArrays(1, &casterVertexArray_);
    glBindVertexArray(casterVertexArray_);
    glGenBuffers(1, &casterBuffer_);
    glGenBuffers(1, &casterIndexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, casterBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, casterIndexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

// Turns the 0..1 viewport into pixels. Parts beyond the drawable are clamped away, and a viewport
// wholly outside comes back empty.
PixelRect Renderer::viewportPixels(const CameraView& camera, int drawableWidth, int drawableHeight) {
    const float* v = camera.viewport;
    PixelRect rect;
    rect.x = roundedPixels(v[0], drawableWidth);
    rect.y = roundedPixels(v[1], drawableHeight);
    // Rounds the far edge and subtracts, so that neighbouring viewports meet exactly. On 101
    // pixels two halves get 51 and 50; rounding each width by itself would give 51 twice and
    // overlap.
    rect.width = roundedPixels(v[0] + v[2], drawableWidth) - rect.x;
    rect.height = roundedPixels(v[1] + v[3], drawableHeight) - rect.y;
    return rect;
}

// Finds the part of the screen that looks above the horizon and writes it as a convex polygon in
// NDC. Returns the number of corners: 0 when no sky shows, otherwise 3 to 5, so the caller's array
// needs room for five x, y pairs.
int Renderer::skyPolygon(const float* m, float* corners) {
    // The far point's height and w are linear in NDC x and y (column-major: m[col * 4 + row]).
    const auto height = [m](float x, float y) { return m[1] * x + m[5] * y + m[9] + m[13]; };
    const auto w = [m](float x, float y) { return m[3] * x + m[7] * y + m[11] + m[15]; };
    const float quad[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    int positive = 0;
    // Dividing by a negative w flips the sign of the height. The clip below therefore needs w to
    // have one sign at all four corners.
    for (const auto& q : quad) positive += w(q[0], q[1]) > 0.0f ? 1 : 0;
    if (positive != 0 && positive != 4) {
        // No single horizon line across the screen: shade it all, the shader still gets it right.
        for (int i = 0; i < 4; ++i) {
            corners[i * 2] = quad[i][0];
            corners[i * 2 + 1] = quad[i][1];
        }
        return 4;
    }
    // Multiplying by the sign of w gives the height its true sign without a division.
    const float sign = positive == 4 ? 1.0f : -1.0f;
    // The screen's square clipped to the half where rays climb: one edge of it is the horizon.
    int count = 0;
    // Walks the edges a to b, keeping corners at or above the horizon and adding a point wherever
    // an edge crosses it. Cutting a square with one line adds at most one corner, hence five.
    for (int i = 0; i < 4; ++i) {
        const float* a = quad[i];
        const float* b = quad[(i + 1) % 4];
        const float ha = sign * height(a[0], a[1]);
        const float hb = sign * height(b[0], b[1]);
        if (ha >= 0.0f) {
            corners[count * 2] = a[0];
            corners[count * 2 + 1] = a[1];
            ++count;
        }
        if ((ha >= 0.0f) != (hb >= 0.0f)) {
            // The two heights lie on different sides of zero, so the divisor cannot be 0. With ha
            // = 1 and hb = -3, t is 0.25, a quarter of the way from a to b.
            const float t = ha / (ha - hb);
            corners[count * 2] = a[0] + (b[0] - a[0]) * t;
            corners[count * 2 + 1] = a[1] + (b[1] - a[1]) * t;
            ++count;
        }
    }
    // Fewer than three corners means the horizon merely touches the square, leaving no area to
    // fill.
    return count >= 3 ? count : 0;
}

void Renderer::render(const RenderFrame& frame, int drawableWidth, int drawableHeight) {
    stats_ = RenderStats{};
    // Advanced before the passes run: the motion blur compares this number with the one it stored
    // to see whether a pass was drawn in the frame just before.
    ++frameNumber_;
    renderShadows(frame);
    for (std::size_t i = 0; i < frame.passes.size(); ++i) {
        renderPass(static_cast<int>(i), frame.passes[i], frame.lighting, frame.seconds, drawableWidth,
                   drawableHeight);
    }
    // Passes may leave the scissor test and blending on and a partial viewport set; this hands
    // back plain state covering the whole drawable.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, drawableWidth, drawableHeight);
}

// Brings the shadow map up to date with as little drawing as possible, then sets the values the
// passes need to read it. An unchanged scene draws nothing, steady movers are redrawn over a
// stored map of the still items, and other changes redraw the full map.
void Renderer::renderShadows(const RenderFrame& frame) {
    // Stays 0 when the early return below is taken, and is a positive texel size otherwise, so the
    // mesh programs can tell the two cases apart.
    shadowTexel_ = 0.0f;
    const Lighting& lighting = frame.lighting;
    const bool lightShines = lighting.color.r + lighting.color.g + lighting.color.b > 0.0f;
    if (frame.passes.empty() || lighting.shadowDistance <= 0.0f || !lightShines) {
        return;
    }
    // The largest view is the player's: its ground gets the map, the other passes share it.
    const CameraPass* main = &frame.passes.front();
    // The comparison is strict, so of several equally large views the first one wins.
    for (const CameraPass& pass : frame.passes) {
        if (pass.camera.viewport[2] * pass.camera.viewport[3] >
            main->camera.viewport[2] * main->camera.viewport[3]) {
            main = &pass;
        }
    }
    const ShadowMap::Fit fit = ShadowMap::fit(main->camera, lighting.direction, lighting.shadowDistance);
    // Most of a city stands still: when the main view's items and the light's square are as
    // they were when the map was drawn, the map is still right and the light's pass is skipped.
    // Comparing the items as they are costs far less than sorting out the casters again.
    const std::vector<DrawItem>& items = main->items;
    // The size check also protects the loop below, which uses the same index for items,
    // drawnItems_ and moved_.
    const bool sameSquare = shadowMapDrawn_ && items.size() == drawnItems_.size() &&
                            std::memcmp(fit.lightViewProjection, drawnLightViewProjection_,
                                        sizeof(drawnLightViewProjection_)) == 0;
    bool changed = !sameSquare;
    bool newlyMoved = false;
    if (sameSquare) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Any differing byte counts, so a recoloured item is treated like a moved one. Items
            // are matched by index: reordering the list makes the displaced ones look moved.
            if (std::memcmp(&items[i], &drawnItems_[i], sizeof(DrawItem)) == 0) continue;
            changed = true;
            // The mark stays after the item comes to rest; marks are cleared when the item count
            // or the light's matrix changes.
            if (moved_[i] == 0) {
                moved_[i] = 1;
                ++movedCount_;
                newlyMoved = true;
            }
        }
    }
    // Something that moves once (a door) costs one full draw; what keeps moving gets drawn on
    // its own from its second move on. Once half of them move, one full draw costs no more.
    const bool layered =
        changed && sameSquare && !newlyMoved && movedCount_ * 2 <= static_cast<int>(items.size());
    // Take 10 items of which one starts moving. The first change marks it and redraws everything.
    // On the second, 1 * 2 <= 10 holds, so the other 9 go into stillMap_ and the mover is drawn
    // over them. From then on just the mover's area is refreshed, until another item starts to
    // move.
    if (changed && !layered) {
        if (!sameSquare) {
            moved_.assign(items.size(), 0);
            movedCount_ = 0;
        }
        // The still map may contain an item that has just been marked, and shadowMap_ is no longer
        // still map plus movers, so both flags must drop.
        stillMapDrawn_ = false;
        moversOverStill_ = false;
        casterCount_ = buildCasterMesh(items, main->camera, fit, lighting.direction);
        drawShadowMap(shadowMap_, nullptr, fit);
    } else if (layered) {
        if (!stillMapDrawn_) {
            // Collects the unmarked items. Their map can be reused as long as the set of marks and
            // the light's matrix stay the same.
            casterItems_.clear();
            for (std::size_t i = 0; i < items.size(); ++i)
                if (moved_[i] == 0) casterItems_.push_back(items[i]);
            stillCasterCount_ = buildCasterMesh(casterItems_, main->camera, fit, lighting.direction);
            drawShadowMap(stillMap_, nullptr, fit);
            stillMapDrawn_ = true;
            moversOverStill_ = false;
        }
        casterItems_.clear();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (moved_[i] != 0) casterItems_.push_back(items[i]);
        // The stored still count is added so that the total covers both layers, though just the
        // movers are rebuilt here.
        casterCount_ =
            stillCasterCount_ + buildCasterMesh(casterItems_, main->camera, fit, lighting.direction);
        const PixelRect footprint = casterFootprint(fit);
        // The whole map is the starting choice: unless shadowMap_ already holds this still map
        // with movers on top, none of its texels can be kept.
        PixelRect region{0, 0, ShadowMap::kSize, ShadowMap::kSize};
        if (moversOverStill_) {
            // Texels can differ just where the movers are now or were at the last draw, so the
            // region is the box around both places. Leaving out the old place would leave a ghost
            // shadow behind.
            region = footprint;
            if (!moverTexels_.empty()) {
                const PixelRect& a = moverTexels_;
                if (region.empty()) {
                    region = a;
                } else {
                    // Boxes {100, 100, 50, 50} and {120, 90, 50, 50} join to x 100..170 and y
                    // 90..150, which is {100, 90, 70, 60}.
                    const int x0 = std::min(a.x, region.x);
                    const int y0 = std::min(a.y, region.y);
                    region = {x0, y0, std::max(a.x + a.width, region.x + region.width) - x0,
                              std::max(a.y + a.height, region.y + region.height) - y0};
                }
            }
        }
        drawShadowMap(shadowMap_, &stillMap_, fit, &region);
        moverTexels_ = footprint;
        moversOverStill_ = true;
    }
    if (changed) {
        // Recorded after any redraw, so the next frame is compared with what the map really shows.
        drawnItems_ = items;
        std::memcpy(drawnLightViewProjection_, fit.lightViewProjection, sizeof(drawnLightViewProjection_));
    }
    // When nothing was redrawn this is the count kept from the last draw, not 0.
    stats_.shadowCasters = casterCount_;

    // Clip space to map coordinates: 0..1 in x, y and depth.
    const glm::mat4 bias(0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, 0.5f,
                         0.5f, 1.0f);
    store(bias * glm::make_mat4(fit.lightViewProjection), shadowMatrix_);
    shadowTexel_ = 1.0f / static_cast<float>(ShadowMap::kSize);
    // Shadows fade out over the last fifth of their distance in view depth; beyond it no pixel
    // looks the map up.
    shadowFade_[0] = 5.0f / lighting.shadowDistance;
    // With the default distance of 60 the pair is 1/12 and -4: depth / 12 - 4 runs from 0 at depth
    // 48 to 1 at depth 60.
    shadowFade_[1] = -4.0f;
    // One and a half shadow texels measured in world units, so the offset grows with the area the
    // map covers.
    shadowNormalOffset_ = fit.texelWorld * 1.5f;
    // The map stays bound to unit 1 for all passes. Unit 0 is made active again because the motion
    // blur binds its texture on the active unit and would otherwise replace the map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    glActiveTexture(GL_TEXTURE0);
}

// Fills casterMesh_ with the items that cast shadows and returns their number. It overwrites the
// previous contents, so a mesh must be drawn before the next one is built.
int Renderer::buildCasterMesh(const std::vector<DrawItem>& items, const CameraView& camera,
                              const ShadowMap::Fit& fit, engine::Vector3 lightDirection) {
    // Culls against the light's view, not the camera's, as something off screen can still throw a
    // shadow into the picture. Blended items land in the batcher's transparent list, which is not
    // read here, so they cast none.
    casters_.build(items, camera.position, fit.lightViewProjection);
    casterMesh_.clear();
    int count = 0;
    const engine::Vector3 travel = lightDirection.normalized();
    const float travelArray[3] = {travel.x, travel.y, travel.z};
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        const auto mesh = static_cast<PrimitiveMesh>(i);
        casterMesh_.add(mesh, casters_.opaque(mesh), travelArray);
        casterMesh_.add(mesh, casters_.patterned(mesh), travelArray);
        count += static_cast<int>(casters_.opaque(mesh).size() + casters_.patterned(mesh).size());
    }
    return count;
}

// Projects the caster vertices into the light's clip space and returns the box of shadow texels
// around them, clamped to the map. With no triangles to draw the box is empty.
PixelRect Renderer::casterFootprint(const ShadowMap::Fit& fit) const {
    // The light's projection is orthographic: clip x and y need no divide.
    const float* m = fit.lightViewProjection;
    const std::vector<float>& p = casterMesh_.positions();
    if (casterMesh_.indices().empty()) return {};
    // The limits start inside out, so the first vertex replaces both.
    float lo[2] = {1e30f, 1e30f};
    float hi[2] = {-1e30f, -1e30f};
    for (std::size_t i = 0; i + 2 < p.size(); i += 3) {
        for (int axis = 0; axis < 2; ++axis) {
            const float v = m[axis] * p[i] + m[4 + axis] * p[i + 1] + m[8 + axis] * p[i + 2] + m[12 + axis];
            lo[axis] = std::min(lo[axis], v);
            hi[axis] = std::max(hi[axis], v);
        }
    }
    // Two texels spare for rounding and the rasteriser's coverage at the edges.
    const auto texel = [](float clip, float spare) {
        const float t = (clip * 0.5f + 0.5f) * static_cast<float>(ShadowMap::kSize) + spare;
        return std::clamp(static_cast<int>(std::floor(t)), 0, ShadowMap::kSize);
    };
    // The upper edge is exclusive, hence 3 where the lower has 2: a point at 100.4 gives 98 and
    // 103, which is texels 98 to 102, two to either side of texel 100.
    const int x0 = texel(lo[0], -2.0f);
    const int y0 = texel(lo[1], -2.0f);
    return {x0, y0, texel(hi[0], 3.0f) - x0, texel(hi[1], 3.0f) - y0};
}

// Draws casterMesh_ as it stands into the target, so buildCasterMesh has to run first. startFrom
// and region are passed on to ShadowMap::begin; the full draws give neither.
void Renderer::drawShadowMap(ShadowMap& target, const ShadowMap* startFrom, const ShadowMap::Fit& fit,
                             const PixelRect* region) {
    target.begin(startFrom, region);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // The caster mesh holds only faces turned from the light (see CasterMesh::add), so a closed
    // shape cannot shadow its own lit side; open planes and quads cast when their back faces it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the light, with more push on steep faces, to keep
    // surfaces from shadowing themselves through rounding.
    glPolygonOffset(1.5f, 2.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // With no casters the target is still begun and ended, but no draw is issued or counted.
    if (!casterMesh_.indices().empty()) {
        shadowProgram_->use();
        shadowProgram_->setMat4("uLightViewProj", fit.lightViewProjection);
        glBindVertexArray(casterVertexArray_);
        const auto& positions = casterMesh_.positions();
        const auto& indices = casterMesh_.indices();
        glBindBuffer(GL_ARRAY_BUFFER, casterBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(float)),
                     positions.data(), GL_STREAM_DRAW);
        // Goes to casterIndexBuffer_, which the bound vertex array carries; the vertex buffer
        // above needs an explicit bind.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        ++stats_.drawCalls;
    }
    // The mask also governs glClear, so leaving it off would stop the passes from clearing or
    // drawing colour.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    target.end();
    shadowMapDrawn_ = true;
}

void Renderer::setShadowUniforms(const ShaderProgram& program) const {
    program.setMat4("uShadowMatrix", shadowMatrix_);
    program.setFloat("uShadowTexel", shadowTexel_);
    program.setVec2("uShadowFade", shadowFade_[0], shadowFade_[1]);
    program.setFloat("uShadowNormalOffset", shadowNormalOffset_);
    // Unit 1 is where renderShadows leaves the map bound.
    program.setInt("uShadowMap", 1);
}

// Draws one camera's view into its part of the screen. The index identifies the pass from frame to
// frame for the motion blur, so passes should keep their position in the list.
void Renderer::renderPass(int index, const CameraPass& pass, const Lighting& lighting, float seconds,
                          int width, int height) {
    const PixelRect rect = viewportPixels(pass.camera, width, height);
    // A pass without pixels is not counted, and its blur history goes stale, so it starts clean
    // when it shows again.
    if (rect.empty()) {
        return;
    }
    const PassMatrices m = passMatrices(pass.camera);
    batcher_.build(pass.items, pass.camera.position, m.viewProjection);
    glViewport(rect.x, rect.y, rect.width, rect.height);
    clearTargets(pass.camera, lighting, rect, width, height);
    // With a fresh depth buffer the sky goes behind the opaque items, shading only what shows;
    // over an old depth buffer it must come first or old depths would cut holes in it.
    const bool skyLast = pass.camera.clearColour && pass.camera.clearDepth;
    if (pass.camera.clearColour && !skyLast) {
        drawSky(m, lighting, false);
    }
    for (const ShaderProgram* program :
         {meshProgram_.get(), patternedProgram_.get(), billboardProgram_.get(), ribbonProgram_.get()}) {
        setSceneUniforms(*program, m, lighting);
    }
    // The loop above leaves the ribbon program current, so each mesh program is made current again
    // before its extra uniforms are set.
    meshProgram_->use();
    setShadowUniforms(*meshProgram_);
    patternedProgram_->use();
    setShadowUniforms(*patternedProgram_);
    const float eye[3] = {pass.camera.position.x, pass.camera.position.y, pass.camera.position.z};
    patternedProgram_->setVec3("uEye", eye);
    // Wrapped so float precision holds over a long session; the ripples' period is far shorter.
    patternedProgram_->setFloat("uTime", std::fmod(seconds, 1000.0f));
    patternedProgram_->setInt("uNoise", 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    glActiveTexture(GL_TEXTURE0);
    // Our meshes wind clockwise as seen from outside; a mirroring camera flips that.
    glFrontFace(m.mirrored ? GL_CCW : GL_CW);
    drawOpaque();
    if (skyLast) {
        drawSky(m, lighting, true);
    }
    // Blended layers come after the opaque items and the sky, because blending needs the finished
    // background. Being drawn in this order, billboards cover ribbons, and ribbons cover blended
    // items, whatever their distances.
    drawTransparent();
    drawRibbons(pass);
    drawBillboards(pass);
    if (pass.camera.motionBlur > 0.0f) {
        stats_.drawCalls += motionBlur_.apply(index, rect, pass.camera.motionBlur, frameNumber_,
                                              *blitProgram_, emptyVertexArray_);
    }
    ++stats_.passes;
}

// Derives the matrices a pass needs. The shake is part of the projection, so meshes, sky, ribbons
// and billboards move together.
Renderer::PassMatrices Renderer::passMatrices(const CameraView& camera) {
    const glm::mat4 view = toGlm(camera.view);
    // Shake moves the finished picture: a clip-space translation, scaled by w so it is uniform.
    glm::mat4 shake(1.0f);
    // Clip space is 2 units wide, so a shake of 0.01 becomes 0.02, one hundredth of the viewport.
    shake[3][0] = camera.shake[0] * 2.0f;
    shake[3][1] = camera.shake[1] * 2.0f;
    const glm::mat4 projection = shake * toGlm(camera.projection);
    glm::mat4 viewRotation = view;
    // Dropping the translation keeps the sky fixed around the camera: the inverse then yields
    // directions from the eye, not world positions, which skyPolygon needs in order to read a
    // height as up or down.
    viewRotation[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    PassMatrices m;
    store(view, m.view);
    store(projection, m.projection);
    store(projection * view, m.viewProjection);
    store(glm::inverse(projection * viewRotation), m.inverseSkyViewProjection);
    // A negative determinant means the transform turns handedness over and reverses the winding
    // seen on screen.
    m.mirrored = glm::determinant(projection * view) < 0.0f;
    return m;
}

void Renderer::setSceneUniforms(const ShaderProgram& program, const PassMatrices& m,
                                const Lighting& lighting) {
    program.use();
    program.setMat4("uViewProj", m.viewProjection);
    program.setMat4("uView", m.view);
    program.setMat4("uProjection", m.projection);
    // The light's direction is the way it travels, so it is negated to point towards the light.
    const engine::Vector3 toLight = (-lighting.direction).normalized();
    const float toLightArray[3] = {toLight.x, toLight.y, toLight.z};
    float colour[3];
    program.setVec3("uToLight", toLightArray);
    rgb(lighting.color, colour);
    program.setVec3("uLightColor", colour);
    rgb(lighting.ambient, colour);
    program.setVec3("uAmbient", colour);
    rgb(lighting.fogColor, colour);
    program.setVec3("uFogColor", colour);
    program.setVec2("uFog", lighting.fogStart, lighting.fogEnd);
}

// Clears what the camera asks for, inside its own rectangle. The scissor is needed because glClear
// ignores the viewport, and without it a minimap would wipe the main view. It stays on for the
// rest of the pass.
void Renderer::clearTargets(const CameraView& camera, const Lighting& lighting, const PixelRect& rect,
                            int width, int height) {
    // A scissored clear is slow on software GL, so scissor only for a part of the screen.
    const bool partial = rect.x != 0 || rect.y != 0 || rect.width != width || rect.height != height;
    if (partial) {
        glScissor(rect.x, rect.y, rect.width, rect.height);
        glEnable(GL_SCISSOR_TEST);
    } else {
        // Undoes the scissor an earlier partial pass may have left on.
        glDisable(GL_SCISSOR_TEST);
    }
    GLbitfield buffers = 0;
    if (camera.clearColour) {
        const engine::Color& horizon = lighting.skyHorizon;
        // drawSky covers just the part above the horizon, so this colour is what shows below it.
        glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth) {
        // glClear obeys the depth mask and would leave the old depths in place if writes were off.
        glDepthMask(GL_TRUE);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if (buffers != 0) {
        glClear(buffers);
    }
}

// Fills the polygon from skyPolygon rather than the whole screen, which saves shading below the
// horizon. behindGeometry tells whether the opaque items are already in the depth buffer.
void Renderer::drawSky(const PassMatrices& m, const Lighting& lighting, bool behindGeometry) {
    float corners[kSkyCorners * 2];
    const int cornerCount = skyPolygon(m.inverseSkyViewProjection, corners);
    if (cornerCount == 0) {
        return;  // the clear's horizon colour is all the sky there is
    }
    if (behindGeometry) {
        glEnable(GL_DEPTH_TEST);
        // Less-or-equal lets a fragment at the cleared depth of 1 pass where no item was drawn.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // The sky must leave no depths behind, or it could hide what is drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram_->use();
    skyProgram_->setMat4("uInverseViewProj", m.inverseSkyViewProjection);
    glUniform2fv(skyProgram_->uniform("uCorners"), cornerCount, corners);
    float colour[3];
    rgb(lighting.skyTop, colour);
    skyProgram_->setVec3("uSkyTop", colour);
    rgb(lighting.skyHorizon, colour);
    skyProgram_->setVec3("uSkyHorizon", colour);
    const engine::Vector3 toLight = (-lighting.direction).normalized();
    const float toLightArray[3] = {toLight.x, toLight.y, toLight.z};
    skyProgram_->setVec3("uToLight", toLightArray);
    rgb(lighting.color, colour);
    skyProgram_->setVec3("uLightColor", colour);
    const bool lightShines = lighting.color.r + lighting.color.g + lighting.color.b > 0.0f;
    // A light without colour shows no sun, the same test that makes renderShadows skip the map.
    skyProgram_->setFloat("uSun", lighting.sunInSky && lightShines ? 1.0f : 0.0f);
    skyProgram_->setFloat("uCloudCover", std::clamp(lighting.cloudCover, 0.0f, 1.0f));
    skyProgram_->setInt("uNoise", 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVertexArray_);
    // The polygon is convex, so a fan from its first corner fills it. The corners come from the
    // uniform array; the vertex array has no attributes but must be bound for a core profile draw.
    glDrawArrays(GL_TRIANGLE_FAN, 0, cornerCount);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// Draws the opaque batches, with all plain meshes before the patterned ones so that the program
// changes just once. Depth testing sorts out visibility, so the batches need no distance order.
void Renderer::drawOpaque() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    for (const bool patterned : {false, true}) {
        (patterned ? patternedProgram_ : meshProgram_)->use();
        for (int i = 0; i < kPrimitiveMeshCount; ++i) {
            const auto mesh = static_cast<PrimitiveMesh>(i);
            const std::vector<InstanceData>& batch =
                patterned ? batcher_.patterned(mesh) : batcher_.opaque(mesh);
            if (batch.empty()) {
                continue;
            }
            meshes_.drawInstanced(mesh, batch.data(), static_cast<int>(batch.size()));
            ++stats_.drawCalls;
            stats_.items += static_cast<int>(batch.size());
        }
    }
}

// Draws blended items in the batcher's far-to-near order. Runs cannot be merged by mesh as opaque
// batches are: cube, cube, sphere, cube takes three draws, since joining the cubes would break the
// order.
void Renderer::drawTransparent() {
    if (batcher_.transparentRuns().empty()) {
        return;
    }
    blendedState();
    glEnable(GL_CULL_FACE);
    meshProgram_->use();
    const std::vector<InstanceData>& instances = batcher_.transparent();
    for (const TransparentRun& run : batcher_.transparentRuns()) {
        meshes_.drawInstanced(run.mesh, instances.data() + run.first, run.count);
        ++stats_.drawCalls;
        stats_.items += run.count;
    }
    // Depth writes go back on here because the next pass may clear or draw depth.
    glDepthMask(GL_TRUE);
}

void Renderer::drawRibbons(const CameraPass& pass) {
    // Built per pass, as the ribbons are turned towards this camera's position.
    ribbons_.build(pass.lines, pass.camera.position);
    if (ribbons_.indices().empty()) {
        return;
    }
    blendedState();
    // A ribbon is a flat strip that may show either side, so neither may be culled.
    glDisable(GL_CULL_FACE);
    ribbonProgram_->use();
    glBindVertexArray(ribbonVertexArray_);
    const auto& vertices = ribbons_.vertices();
    const auto& indices = ribbons_.indices();
    glBindBuffer(GL_ARRAY_BUFFER, ribbonBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RibbonVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
    stats_.lines += ribbons_.stripCount();
}

// Draws particles as instanced four-vertex strips in at most two calls, one per blend mode.
void Renderer::drawBillboards(const CameraPass& pass) {
    const auto& particles = pass.billboards;
    if (particles.empty()) {
        return;
    }
    // Sorts indices instead of the particles, since the pass is const and an index is cheaper to
    // move.
    std::vector<std::size_t> order(particles.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const engine::Vector3 eye = pass.camera.position;
    // Squared distances order the same as real ones and need no square root. The stable sort keeps
    // equally distant particles in list order, so they do not swap places between frames.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return (particles[a].position - eye).sqrMagnitude() > (particles[b].position - eye).sqrMagnitude();
    });
    blendedState();
    glDisable(GL_CULL_FACE);
    billboardProgram_->use();
    glBindVertexArray(billboardVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    // Covering particles far to near first; glowing ones add up in any order, over them.
    for (const bool glow : {false, true}) {
        // Clearing keeps the capacity, so the buffer is reused by the second round and by later
        // frames.
        billboardData_.clear();
        for (std::size_t i : order) {
            const Billboard& p = particles[i];
            if (p.glow != glow) continue;
            billboardData_.insert(billboardData_.end(), {p.position.x, p.position.y, p.position.z, p.size,
                                                         p.color.r, p.color.g, p.color.b, p.color.a});
        }
        const auto count = static_cast<GLsizei>(billboardData_.size() / 8);
        if (count == 0) continue;
        // Adds light to what is there instead of covering it. Nothing needs resetting, as glow is
        // the last round and blendedState sets the blend function anew for the next user.
        if (glow) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardData_.size() * sizeof(float)),
                     billboardData_.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
        ++stats_.drawCalls;
        stats_.billboards += count;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace app
