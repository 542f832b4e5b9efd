/*
 * Tells OpenGL ES from desktop OpenGL by the start of the version string.
 */
#include "app/render/GlApi.h"

#include <GL/glew.h>

#include <cstring>

namespace app {

GlApi glApiFromVersion(const char* versionString) {
    constexpr char kEsPrefix[] = "OpenGL ES";
    // The size counts the closing zero, so one is taken off to match the prefix alone.
    const bool es =
        versionString != nullptr && std::strncmp(versionString, kEsPrefix, sizeof kEsPrefix - 1) == 0;
    return es ? GlApi::Es : GlApi::Desktop;
}

GlApi currentGlApi() { return glApiFromVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION))); }

}  // namespace app
