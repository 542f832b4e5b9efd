/*
 * Runs one ImGui context on the game window. Construction creates the context, puts the fonts in
 * its atlas, then starts the SDL2 and OpenGL backends; destruction takes the same things down in
 * reverse. Events enter through processEvent, and each frame is a beginFrame and endFrame pair
 * with the caller's ImGui drawing between them. frameOpen_ enforces that pairing, and endFrame
 * adds the overlay before it turns the draw lists into GL calls.
 */
#include "app/ui/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <stdexcept>
#include <string>

#include "app/render/GlApi.h"
#include "app/render/ShaderSources.h"
#include "app/ui/ImGuiEsCalls.h"
#include "app/window/Window.h"
#include "platform/core/Debug.h"

namespace app {
namespace {

// Sums the command buffers of the draw lists: lists with 3 and 2 commands give 5. Null draw data
// counts as 0.
int countDrawCalls(const ImDrawData* data) {
    int calls = 0;
    for (int i = 0; data != nullptr && i < data->CmdListsCount; ++i) {
        calls += data->CmdLists[i]->CmdBuffer.Size;
    }
    return calls;
}

}  // namespace

// A throw here skips the destructor, so each failing branch undoes by hand exactly what was
// started before it. A new step needs its own undo in the branches after it.
ImGuiLayer::ImGuiLayer(Window& window, const FontFiles& fonts) {
    if (ImGui::GetCurrentContext() != nullptr) {
        throw std::logic_error("ImGui layer: another layer is already active");
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // Needs the context made above, because the faces go into its atlas. A font problem is only
    // logged and kept, so the layer still starts.
    fontProblem_ = UiFonts::load(fonts);
    if (!fontProblem_.empty()) engine::Debug::LogError(fontProblem_);
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext())) {
        UiFonts::clear();
        ImGui::DestroyContext();
        throw std::runtime_error("ImGui layer: SDL2 backend failed to start");
    }
    // The backend picks its own shaders (with their precisions) from the version number alone.
    const std::string glslVersion = ShaderSources::versionLine(currentGlApi());
    if (!ImGui_ImplOpenGL3_Init(glslVersion.c_str())) {
        ImGui_ImplSDL2_Shutdown();
        UiFonts::clear();
        ImGui::DestroyContext();
        throw std::runtime_error("ImGui layer: OpenGL 3 backend failed to start");
    }
    if (currentGlApi() == GlApi::Es) keepImGuiBackendToEs();
}

ImGuiLayer::~ImGuiLayer() {
    // A frame left open, for example by an exception between beginFrame and endFrame, is closed
    // before the context goes.
    if (frameOpen_) {
        ImGui::EndFrame();
    }
    // Both backends keep their state with the ImGui context, so they stop before it is destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    UiFonts::clear();
    ImGui::DestroyContext();
}

bool ImGuiLayer::processEvent(const SDL_Event& event) {
    // The repeat check keeps a held F3 from flickering the overlay on and off.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) {
        overlayVisible_ = !overlayVisible_;
        return true;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool pointer = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                         event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
    const bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    // ImGui sees the event either way; the result only says whether its kind matches what ImGui
    // wants to capture. Window events, for one, give false. The capture flags were worked out at
    // the last NewFrame.
    return (pointer && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void ImGuiLayer::beginFrame() {
    if (frameOpen_) {
        throw std::logic_error("ImGui layer: beginFrame called twice without endFrame");
    }
    // The backends go first: they supply the display size, time step and input that
    // ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    frameOpen_ = true;
}

void ImGuiLayer::endFrame() {
    if (!frameOpen_) {
        throw std::logic_error("ImGui layer: endFrame called without beginFrame");
    }
    // Must come before Render, which closes the frame to new windows.
    if (overlayVisible_) {
        drawOverlay();
    }
    ImGui::Render();
    frameOpen_ = false;
    ImDrawData* data = ImGui::GetDrawData();
    lastDrawCalls_ = countDrawCalls(data);
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

void ImGuiLayer::drawOverlay() {
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    // A framebuffer scale of 0, as a minimised window can report, becomes 1 so that the divisions
    // below stay finite.
    const float sx = scale.x > 0.0f ? scale.x : 1.0f, sy = scale.y > 0.0f ? scale.y : 1.0f;
    // The stored position is in framebuffer pixels and ImGui places windows in points: 10 pixels
    // at scale 2 is 5 points. The size goes back the other way below, so 140 points are stored as
    // 280 pixels.
    ImGui::SetNextWindowPos(ImVec2(overlayX_ / sx, overlayY_ / sy), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    if (ImGui::Begin("Frame time", nullptr, flags)) {
        const float ms = stats_.frameTimeMs;
        // 20 ms shows as 50 fps; a time of 0, before the first measured frame, shows 0 fps instead
        // of dividing by it.
        ImGui::Text("Frame time: %.2f ms (%.0f fps)", static_cast<double>(ms),
                    ms > 0.0f ? 1000.0 / static_cast<double>(ms) : 0.0);
        ImGui::Text("Draw calls: %d", stats_.drawCalls);
        ImGui::Text("Objects: %d", stats_.objectCount);
        const ImVec2 size = ImGui::GetWindowSize();
        overlayWidth_ = size.x * sx;
        overlayHeight_ = size.y * sy;
    }
    // ImGui wants End after every Begin, even one that returned false.
    ImGui::End();
}

}  // namespace app
