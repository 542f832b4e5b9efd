#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/minimap/MinimapView.h"

namespace engine {

class MinimapItem;

// A small top-down map centred on a followed target (the player's current body), showing the
// map items around it. Shown while enabled and its object active; the window draws contents().
class Minimap : public Behaviour {
  public:
    Ref<Transform> target;         // the object at the centre, default none
    float size = 200.0f;           // side of the map on screen, pixels, default 200
    float range = 50.0f;           // world distance from the centre to the map's edge, default 50
    bool circular = true;          // round map; false: square, default true
    bool rotateWithTarget = true;  // the target's facing points up the map; false: world +z up, default true
    Vector2 anchor{1.0f, 1.0f};    // where on screen, fractions from the bottom-left, default top-right
    float margin = 10.0f;          // gap kept to the screen's edges, pixels, default 10
    // Among the UI canvases' sorting orders: drawn over canvases up to this order and under the rest
    // (modal panels, the loading cover), default 5.
    int sortingOrder = 5;
    // size, margin and icons are pixels at 1280x720 and grow with the screen as a canvas laid out
    // for that size does; false: plain pixels, default true.
    bool scaleWithScreen = true;

    static void describe(Describe<Minimap>& d);

    // Switches the followed target (the form switch moves the map between robot, car and jet).
    void SetTarget(Transform* newTarget) { target = Ref<Transform>(newTarget); }
    // The map's icons around the target now, pinned to the edge at the off-screen size when outside.
    MinimapView contents() const;
    // Screen pixels per map pixel now.
    float screenScale() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    Vector2 screenCentre() const;
    bool placeIcon(const MinimapItem& item, const Transform& centre, float mapHeading,
                   MinimapIcon& out) const;
    uint64_t order_ = 0;
};

}  // namespace engine
