#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace engine {

// Marks its object on the minimap with a coloured icon. An object beyond the map's edge is drawn on
// the edge, in the direction of the object, at the off-screen size; a size of 0 leaves it out there.
class MinimapItem : public Behaviour {
  public:
    Color color = Color::white();  // icon colour, default white
    float size = 10.0f;            // icon size on the map, pixels, default 10 (0: not drawn)
    float offScreenSize = 6.0f;    // icon size when pinned to the edge, pixels, default 6 (0: not drawn)
    bool visible = true;           // drawn at all, default true

    static void describe(Describe<MinimapItem>& d);

    void Hide() { visible = false; }
    void Show() { visible = true; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    uint64_t order_ = 0;
};

}  // namespace engine
