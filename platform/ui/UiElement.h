#pragma once

namespace engine {

class Canvas;
class Graphic;

// A graphic as the UI system finds it this frame, with what its canvas groups allow.
struct UiElement {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;    // the root canvas that draws it
    float alpha = 1.0f;          // product of the canvas groups' alphas above it, default 1
    bool interactable = true;    // every group above is interactable, default true
    bool blocksRaycasts = true;  // every group above blocks raycasts, default true
};

}  // namespace engine
