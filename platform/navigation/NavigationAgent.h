#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace engine {

// Walks its object toward a destination on flat ground: a straight line on the xz plane (its
// height stays), on scaled time, turning to face the way it walks. It stops at stoppingDistance
// from the destination and keeps the destination until a new one or ResetPath.
class NavigationAgent : public Behaviour {
  public:
    float speed = 3.5f;             // walking speed, world units per second, default 3.5
    float angularSpeed = 120.0f;    // turning speed, degrees per second, default 120
    float stoppingDistance = 0.0f;  // stops this far from the destination, world units, default 0
    bool isStopped = false;         // holds where it is, keeping the destination, default false
    bool updateRotation = true;     // turns to face the way it walks, default true

    static void describe(Describe<NavigationAgent>& d);

    // Sets where to walk; always reachable on flat ground, so it returns true.
    bool SetDestination(Vector3 target);
    void ResetPath();
    // Moves the agent at once, keeping its destination.
    void Warp(Vector3 position);

    Vector3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // Distance left on the xz plane to the destination; 0 without one.
    float remainingDistance() const;
    // Arrived: within the stopping distance of its destination.
    bool arrived() const { return hasPath_ && remainingDistance() <= stoppingDistance; }
    // Movement in the last frame, world units per second.
    Vector3 velocity() const { return velocity_; }

    // One frame of walking by dt seconds (the navigation system calls this).
    void walk(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    void turnToward(Vector3 direction, float dt);

    Vector3 destination_;
    Vector3 velocity_;
    bool hasPath_ = false;
    uint64_t order_ = 0;
};

}  // namespace engine
