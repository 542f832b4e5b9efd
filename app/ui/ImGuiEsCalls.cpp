#include "app/ui/ImGuiEsCalls.h"

// The backend's loader table, not GLEW: this file reaches only what the backend calls.
#include <backends/imgui_impl_opengl3_loader.h>

namespace app {
namespace {

constexpr GLenum kPrimitiveRestart = 0x8F9D;  // desktop only; ES restarts at the fixed index
constexpr GLenum kPolygonMode = 0x0B40;
constexpr GLint kFill = 0x1B02;  // the only mode ES draws

PFNGLENABLEPROC driverEnable = nullptr;
PFNGLDISABLEPROC driverDisable = nullptr;
PFNGLISENABLEDPROC driverIsEnabled = nullptr;
PFNGLGETINTEGERVPROC driverGetIntegerv = nullptr;

void APIENTRY enable(GLenum cap) {
    if (cap != kPrimitiveRestart) driverEnable(cap);
}

void APIENTRY disable(GLenum cap) {
    if (cap != kPrimitiveRestart) driverDisable(cap);
}

GLboolean APIENTRY isEnabled(GLenum cap) { return cap == kPrimitiveRestart ? 0 : driverIsEnabled(cap); }

void APIENTRY getIntegerv(GLenum name, GLint* values) {
    if (name == kPolygonMode) {
        values[0] = kFill;
        values[1] = kFill;
        return;
    }
    driverGetIntegerv(name, values);
}

void APIENTRY polygonMode(GLenum, GLenum) {}

}  // namespace

void keepImGuiBackendToEs() {
    auto& gl = imgl3wProcs.gl;
    if (gl.Disable == &disable) return;
    driverEnable = gl.Enable;
    driverDisable = gl.Disable;
    driverIsEnabled = gl.IsEnabled;
    driverGetIntegerv = gl.GetIntegerv;
    gl.Enable = &enable;
    gl.Disable = &disable;
    gl.IsEnabled = &isEnabled;
    gl.GetIntegerv = &getIntegerv;
    gl.PolygonMode = &polygonMode;
}

}  // namespace app
