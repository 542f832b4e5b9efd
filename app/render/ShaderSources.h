#pragma once

#include <string>

namespace app {

// GLSL 3.30 sources of the renderer's programs.
class ShaderSources {
  public:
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
