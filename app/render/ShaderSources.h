#pragma once

#include <string>

#include "app/render/GlApi.h"

namespace app {

// GLSL sources of the renderer's programs, written in the common ground of GLSL 3.30 and GLSL ES
// 3.00; each starts with the header of the current context's API.
class ShaderSources {
  public:
    // "#version 330 core" or "#version 300 es", without a line end (ImGui takes it as is).
    static std::string versionLine(GlApi api);
    // The version line, and on ES the default precisions.
    static std::string header(GlApi api);
    static std::string meshVertex();
    static std::string meshFragment();
    static std::string patternedMeshVertex();
    static std::string patternedMeshFragment();
    static std::string shadowVertex();
    static std::string shadowFragment();
    static std::string skyVertex();
    static std::string skyFragment();
    static std::string billboardVertex();
    static std::string billboardFragment();
    static std::string ribbonVertex();
    static std::string ribbonFragment();
    static std::string blitVertex();
    static std::string blitFragment();
};

}  // namespace app
