#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace engine {

// A ribbon along the path its object took in the last `time` seconds of scaled time. The path is
// sampled once a frame, after every update, so a paused game keeps its trails still.
class TrailRenderer : public Behaviour {
  public:
    float time = 5.0f;                       // how long a point of the path stays, seconds, default 5
    float startWidth = 1.0f;                 // width at the object, world units, default 1
    float endWidth = 0.0f;                   // width at the oldest point, world units, default 0
    Color startColor = Color::white();       // colour at the object, default white
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the oldest point, default transparent white
    float minVertexDistance = 0.1f;          // smallest move that adds a point, world units, default 0.1
    bool emitting = true;                    // adds new points; false lets the trail run out, default true

    static void describe(Describe<TrailRenderer>& d);

    // The path from the object's place now back to the oldest point still alive.
    std::vector<Vector3> positions() const;
    int positionCount() const { return static_cast<int>(positions().size()); }
    void Clear();

    // Records where the object is at this moment of scaled time (the render system calls this).
    void sample(Vector3 position, int64_t timeNs);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    struct Point {
        Vector3 position;
        int64_t timeNs;
    };
    std::deque<Point> points_;  // oldest first
    Vector3 head_;
    bool hasHead_ = false;
    uint64_t order_ = 0;
};

}  // namespace engine
