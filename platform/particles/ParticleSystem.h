#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleEmissionModule.h"
#include "platform/particles/ParticleMainModule.h"
#include "platform/particles/ParticleShapeModule.h"

namespace engine {

// What Stop does with the particles already made.
enum class ParticleStopMode { KeepParticles, ClearParticles };

// Makes and moves simple particles on scaled time, once a frame after the game's late update. A
// play runs emission cycles of main.duration; without loop, emission ends after one and the system
// stops playing once its last particle is gone. Stopped, it makes no more particles and those alive
// live out their time. Each system draws from its own random sequence (seeded from randomSeed or its
// object's path), so effects never change the game's random numbers.
class ParticleSystem : public Behaviour {
  public:
    ParticleMainModule main;          // duration, loop, start values, default see the module
    ParticleEmissionModule emission;  // rate over time and bursts, default 10 per second
    ParticleShapeModule shape;        // where particles start, default a 25-degree cone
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

    // One frame of simulation by dt seconds of scaled time (the particle simulator calls this).
    void simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    uint64_t registrationOrder() const { return order_; }

  private:
    template <class F>
    void forHierarchy(bool withChildren, F&& call);
    void age(float dt);
    void emitOver(float dt);
    void emitSpan(double from, double to);
    void spawn(int count);
    Particle makeParticle();
    void shapeStart(Vector3& position, Vector3& direction);
    float random01();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool seeded_ = false;
    double time_ = 0.0;
    double rateCarry_ = 0.0;  // part of a particle owed by the rate over time
    bool playing_ = false;
    uint64_t order_ = 0;
};

}  // namespace engine
