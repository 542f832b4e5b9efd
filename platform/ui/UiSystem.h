#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventTriggerType.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiElement.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Engine;
class GameObject;
class Graphic;
class InputSystem;
class RectTransform;
class Transform;
struct Touch;

// Finds the UI elements of enabled canvases and sends them pointer events from the input of each
// frame: touches, and the left mouse button as one more pointer. The topmost raycast target under a
// pointer (higher canvas sorting order first, then later in the hierarchy) takes the press. A key
// pressed this frame clicks the topmost shown button that has it as its shortcut (see Button).
class UiSystem final : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine);

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    // The graphics of active, enabled canvases, back to front.
    std::vector<UiElement> elements();
    // The topmost graphic under a screen point that takes the pointer, or null.
    Graphic* raycast(Vector2 screen);
    // Kept from the last call while nothing it depends on changed.
    const std::vector<UiDrawItem>& drawList();
    // A pointer went down on this object (as the element taking the press) and is over it now.
    bool isHeldOver(const GameObject& object) const;
    // The free mouse rests over this object (the topmost element that takes clicks there) with no
    // button held; never while the mouse is captured for play.
    bool isHovered(const GameObject& object) const { return hover_ && hover_.get() == &object; }
    // The pointer (a finger id, or the mouse's) went down on a graphic that takes the pointer and is
    // still down: the press belongs to the UI, not to the view behind it.
    bool isPointerOverUi(int pointerId) const;
    // A canvas marked modal is shown (enabled, its object active).
    bool modalCanvasShown() const;

    void beginFrame() override;
    void sceneUnloading() override {
        pointers_.clear();
        hover_ = {};
    }

  private:
    struct Pointer {
        int id = 0;
        Vector2 pressPosition;
        Vector2 position;
        Ref<GameObject> press;  // takes down, up and click
        Ref<GameObject> drag;   // takes drags
        bool over = true;       // the pointer is over press now
        bool onUi = false;      // went down on a graphic that takes the pointer
    };

    // Root canvases that are shown, back to front.
    std::vector<Canvas*> rootsInDrawOrder() const;
    void clickShortcuts(const InputSystem& input);
    void handleTouch(const Touch& touch);
    void handleMouse(const InputSystem& input);
    void updateHover(const InputSystem& input);
    void pointerDown(int id, Vector2 position);
    void pointerMove(int id, Vector2 position, Vector2 delta);
    void pointerUp(int id, Vector2 position, bool click);
    Pointer* find(int id);
    GameObject* handlerAt(Vector2 position, EventTriggerType type);
    static GameObject* handlerFrom(GameObject* object, EventTriggerType type);
    void send(GameObject& target, EventTriggerType type, const PointerEventData& data);
    PointerEventData eventData(const Pointer& p, Vector2 delta) const;

    // What the last draw list was made from, each as it was then. Structure (objects, components,
    // activity, parents) is the engine's stamp; the rest are plain fields, compared each call.
    struct DrawInputs {
        bool valid = false;
        uint64_t structure = 0;
        int screenWidth = 0, screenHeight = 0;
        float safeBottom = 0, safeHeight = 0;
        struct Root {
            const Canvas* canvas;
            int sortingOrder;
            float scale;
        };
        struct Group {
            const CanvasGroup* group;
            float alpha;
            bool interactable, blocksRaycasts, ignoreParentGroups;
        };
        struct Layout {
            const RectTransform* rect;
            Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        };
        struct Pose {
            const Transform* transform;
            uint64_t stamp;
        };
        struct Tint {
            const Button* button;
            const Graphic* target;
            Color color;
        };
        std::vector<Root> roots;
        std::vector<Group> groups;
        std::vector<Layout> layouts;
        std::vector<Pose> poses;
        std::vector<Tint> tints;
        std::vector<Color> colors;  // of each item's graphic
        std::vector<UiDrawItem> items;
    };
    bool drawInputsUnchanged();
    void rebuildDrawList();

    Engine& engine_;
    DrawInputs drawn_;
    std::vector<Ref<Canvas>> canvases_;  // in the order they woke
    std::vector<Pointer> pointers_;
    Ref<GameObject> hover_;
};

}  // namespace engine
