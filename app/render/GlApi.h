#pragma once

namespace app {

// The two flavours of OpenGL the renderer speaks: desktop 3.3 core, or ES 3.0 as phones have it.
enum class GlApi { Desktop, Es };

// From a GL_VERSION string: ES contexts report "OpenGL ES <major>.<minor> ...". Null reads as desktop.
GlApi glApiFromVersion(const char* versionString);
// The API of the context current on this thread.
GlApi currentGlApi();

}  // namespace app
