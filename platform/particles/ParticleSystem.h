#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleCollisionEvent.h"
#include "platform/particles/ParticleCollisionModule.h"
#include "platform/particles/ParticleEmissionModule.h"
#include "platform/particles/ParticleLookModule.h"
#include "platform/particles/ParticleMainModule.h"
#include "platform/particles/ParticleShapeModule.h"

namespace engine {

class PhysicsSystem;

// What Stop does with the particles already made.
enum class ParticleStopMode { KeepParticles, ClearParticles };

// Makes and moves simple particles on scaled time, once a frame after the game's late update. A
// play runs emission cycles of main.duration; without loop, emission ends after one and the system
// stops playing once its last particle is gone. Stopped, it makes no more particles and those alive
// live out their time. Each system draws from its own random sequence (seeded from randomSeed or its
// object's path), so effects never change the game's random numbers.
//
// With the collision module on, particles strike colliders (see ParticleCollisionModule). With its
// messages on, once every system has moved, each object struck in the frame (the object of the
// collider itself) and the system's object hear OnParticleCollision once for that frame: the struck
// object's behaviours first (other: the system's object), then the system object's (other: the struck
// object), struck objects in the order first struck. A call is made only while both objects are active.
class ParticleSystem : public Behaviour {
  public:
    ParticleMainModule main;            // duration, loop, start values, default see the module
    ParticleEmissionModule emission;    // rate over time and bursts, default 10 per second
    ParticleShapeModule shape;          // where particles start, default a 25-degree cone
    ParticleCollisionModule collision;  // strikes against colliders, default off
    ParticleLookModule look;            // colour and size over life, glow, default unchanging
    int randomSeed = 0;  // seed of the particle randomness, taken at the first particle; 0: from the object's
                         // path, default 0

    static void describe(Describe<ParticleSystem>& d);

    // Starts a play from the first cycle, unless one is under way; also the systems below it.
    void Play() { Play(true); }
    void Play(bool withChildren);
    // Ends emission (and, with ClearParticles, removes the particles); also the systems below.
    void Stop() { Stop(true); }
    void Stop(bool withChildren, ParticleStopMode mode = ParticleStopMode::KeepParticles);
    // Removes every live particle, playing or not.
    void Clear() { Clear(true); }
    void Clear(bool withChildren);
    // Makes this many particles now, playing or not (up to maxParticles).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    // Playing and within its emission time (always, when it loops).
    bool isEmitting() const;
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const;
    const std::vector<Particle>& particles() const { return particles_; }
    Vector3 worldPosition(const Particle& particle) const;
    // The strikes of the last frame it was simulated, in particle order.
    const std::vector<ParticleCollisionEvent>& collisionEvents() const { return collisionEvents_; }
    // Those of them on colliders of the given object.
    std::vector<ParticleCollisionEvent> collisionEventsWith(const GameObject& struck) const;

    // One frame of simulation by dt seconds of scaled time (the particle simulator calls this).
    void simulate(float dt);
    // Whether the last simulation left strikes to announce, and announcing them (the simulator calls
    // these once every system has moved).
    bool hasCollisionMessages() const;
    void deliverCollisionMessages();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    // The simulation space as seen from the world, taken once a frame.
    struct Placement {
        bool local = false;
        Vector3 position;
        Quaternion rotation;
        Quaternion inverse;
        Vector3 toWorld(Vector3 p) const { return local ? position + rotation * p : p; }
    };

    template <class F>
    void forHierarchy(bool withChildren, F&& call);
    void age(float dt);
    Placement placement() const;
    // Sweeps the particle's travel from `from` to where it now is; true when a strike ends its life.
    bool strike(PhysicsSystem& physics, const Placement& space, Particle& particle, Vector3 from);
    void emitOver(float dt);
    void emitSpan(double from, double to);
    void spawn(int count);
    Particle makeParticle();
    void shapeStart(Vector3& position, Vector3& direction);
    float random01();

    std::vector<Particle> particles_;
    std::vector<ParticleCollisionEvent> collisionEvents_;
    std::mt19937 random_;
    bool seeded_ = false;
    double time_ = 0.0;
    double rateCarry_ = 0.0;  // part of a particle owed by the rate over time
    bool playing_ = false;
    uint64_t order_ = 0;
};

}  // namespace engine
