#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Vector2.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumTable<CanvasScaleMode> {
    static constexpr const char* name = "canvas scale mode";
    static constexpr std::pair<const char*, CanvasScaleMode> entries[] = {
        {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
};

// A layer of UI drawn over the screen. Disabling it hides its elements and stops their pointer
// events. Higher sorting orders draw on top; a canvas inside another canvas draws with its parent
// (only a root canvas's sorting order counts).
class Canvas final : public Behaviour {
  public:
    int sortingOrder = 0;  // draw order among root canvases, higher on top, default 0
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;  // default ScaleWithScreenSize
    Vector2 referenceResolution{1280.0f, 720.0f};  // pixels the content is laid out for, default 1280x720
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height, between blends, default 0.5
    float pixelScale = 1.0f;          // pixels per canvas unit in ConstantPixelSize mode, default 1
    bool modal =
        false;  // while shown it needs the free pointer: the mouse is not captured for play, default false

    static void describe(Describe<Canvas>& d);

    // Pixels per canvas unit for the current screen size (the root canvas's for a nested one).
    float scaleFactor() const;
    // No canvas above it in the hierarchy.
    bool isRootCanvas() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
