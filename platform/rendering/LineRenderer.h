#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

// A ribbon through a list of points (beams, bullet trails), facing the camera.
class LineRenderer : public Behaviour {
  public:
    std::vector<Vector3> positions;  // the points, in order, default none
    bool useWorldSpace = true;       // points are world positions; false: in the object's space, default true
    float startWidth = 0.1f;         // width at the first point, world units, default 0.1
    float endWidth = 0.1f;           // width at the last point, world units, default 0.1
    Color startColor = Color::white();  // colour at the first point, default white
    Color endColor = Color::white();    // colour at the last point, default white

    static void describe(Describe<LineRenderer>& d);

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows (new points at the origin) or shrinks the list; a negative count is an error.
    void SetPositionCount(int count);
    // Index outside 0..positionCount-1 is an error naming the object.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }
    // The points in world space, as drawn.
    std::vector<Vector3> worldPositions() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    void checkIndex(int index, const char* what) const;
    uint64_t order_ = 0;
};

}  // namespace engine
