#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace engine {

// A thrown or launched charge: flies from its velocity (falling when useGravity), and detonates where
// it strikes something or when its fuse runs out. Everything within radius is reached; the explosive
// counts at most one target, through a once-only flag set when it is created.
class Explosive : public Behaviour {
  public:
    float radius = 4.0f;            // reach of the blast, metres, default 4
    Vector3 velocity;               // flight, m/s, default at rest
    bool useGravity = true;         // falls under the physics gravity, default true
    float fuse = 3.0f;              // seconds until it goes off by itself; 0: only on impact, default 3
    float explosionForce = 0.0f;    // push given to bodies in reach, newtons, default 0
    Ref<Template> explosionEffect;  // copied where it goes off, default none
    float effectLifetime = 2.0f;    // seconds the effect copy lives, default 2
    std::vector<std::string> countedTags;  // tags of targets it ends and counts, default none
    std::string progressKey;               // preference raised by a counted hit, default none
    Ref<Transform> owner;                  // whose colliders it flies through, default none

    static void describe(Describe<Explosive>& d);

    void Awake() override;
    void Update() override;
    // Goes off now: reaches what is within radius, counts at most one target and removes itself.
    // Later calls do nothing.
    void Detonate();
    bool detonated() const { return detonated_; }
    bool countPending() const { return countPending_; }

  private:
    void fly(float dt);
    bool ignores(const Transform& hit) const;
    void countFirstTarget(const std::vector<class Collider*>& reached);
    void pushBodies(const std::vector<class Collider*>& reached);

    bool countPending_ = true;
    bool detonated_ = false;
    float age_ = 0.0f;
};

}  // namespace engine
