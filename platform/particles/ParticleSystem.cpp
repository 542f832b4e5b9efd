/*
 * Emits, ages and moves the particles of one system. Each frame simulate scales the time step and
 * ages what is alive; emitOver then cuts the step into spans within single cycles, emitSpan turns
 * each span into whole particles and bursts, and spawn adds them up to maxParticles. Positions are
 * kept in the simulation space, so readers go through worldPosition. All draws share one random
 * sequence, so their number and order decide what a given seed looks like.
 */
#include "platform/particles/ParticleSystem.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentList.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSimulator.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;  // world units per second squared, down
// Cycles walked per frame at most, so a tiny looping duration cannot stall a frame.
constexpr int kMaxCyclesPerFrame = 64;

// FNV-1a over the bytes of the text; the cast makes the result independent of whether char is
// signed.
uint32_t seedFrom(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return hash;
}

ParticleSimulator& simulator() { return Engine::current().system<ParticleSimulator>(); }
}  // namespace

// The casts pick the overloads without arguments, which also reach the systems below.
void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    d.field("main", &ParticleSystem::main)
        .field("emission", &ParticleSystem::emission)
        .field("shape", &ParticleSystem::shape)
        .field("collision", &ParticleSystem::collision)
        .field("look", &ParticleSystem::look)
        .field("randomSeed", &ParticleSystem::randomSeed)
        .method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .method("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear))
        .method("Emit", &ParticleSystem::Emit);
}

// ---------------------------------------------------------------- lifecycle

void ParticleSystem::Awake() { order_ = ComponentList<ParticleSystem>::nextOrder(); }

// With playOnAwake off this only registers: OnDisable leaves the play, its clock and its particles
// alone, so they carry on from where they were.
void ParticleSystem::OnEnable() {
    simulator().add(*this);
    if (!main.playOnAwake) return;
    // Shown again, an effect starts afresh rather than showing particles frozen when it was hidden.
    particles_.clear();
    // Play skips a system already playing, so the flag is dropped first to make it reset the clock
    // and the carry.
    playing_ = false;
    Play(false);
}

void ParticleSystem::OnDisable() {
    simulator().remove(*this);
    collisionEvents_.clear();
}
void ParticleSystem::OnDestroy() { simulator().remove(*this); }

// ---------------------------------------------------------------- control

template <class F>
void ParticleSystem::forHierarchy(bool withChildren, F&& call) {
    if (!withChildren) return call(*this);
    // The list is complete before the first call and its Refs are tested, so a call may change the
    // hierarchy without upsetting the walk.
    std::vector<Ref<ParticleSystem>> systems;
    std::vector<Transform*> stack{&transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (ParticleSystem* s : t->GetComponents<ParticleSystem>()) systems.emplace_back(s);
        // Pushed in reverse because the stack hands back the last one first; children are then
        // visited in their own order.
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    for (const Ref<ParticleSystem>& s : systems)
        if (s) call(*s);
}

void ParticleSystem::Play(bool withChildren) {
    forHierarchy(withChildren, [](ParticleSystem& s) {
        if (s.playing_) return;
        s.playing_ = true;
        s.time_ = 0.0;
        s.rateCarry_ = 0.0;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopMode mode) {
    forHierarchy(withChildren, [mode](ParticleSystem& s) {
        s.playing_ = false;
        if (mode == ParticleStopMode::ClearParticles) s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    forHierarchy(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) { spawn(count); }

bool ParticleSystem::isEmitting() const { return playing_ && (main.loop || time_ < main.duration); }

// Without loop the clock runs on past duration while the last particles live out, so it is capped
// here.
float ParticleSystem::time() const {
    return static_cast<float>(main.loop ? time_ : std::min<double>(time_, main.duration));
}

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return p.position;
    return transform().position() + transform().rotation() * p.position;
}

// ---------------------------------------------------------------- simulation

void ParticleSystem::simulate(float dt) {
    // Cleared before the early return, so a frame in which no time passes reports no strikes.
    collisionEvents_.clear();
    dt *= std::max(0.0f, main.simulationSpeed);
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Ageing comes before emission, so particles emitted below stay at their start point with age
    // 0 until the next frame.
    age(dt);
    if (!playing_) return;
    emitOver(dt);
    if (!main.loop && time_ >= main.duration && particles_.empty()) playing_ = false;
}

void ParticleSystem::age(float dt) {
    Vector3 gravity = Vector3::down() * (kGravity * main.gravityModifier);
    // Local positions turn with the object, so world down is turned back into its frame to keep
    // the fall vertical.
    if (main.simulationSpace == ParticleSimulationSpace::Local)
        gravity = Quaternion::Inverse(transform().rotation()) * gravity;
    PhysicsSystem* physics = collision.enabled ? Engine::current().findSystem<PhysicsSystem>() : nullptr;
    const Placement space = placement();
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        // Velocity changes first and the move uses the new one: from rest, 0.1 seconds at full
        // gravity gives a speed of 0.981 and a move of 0.0981.
        p.velocity += gravity * dt;
        const Vector3 from = p.position;
        p.position += p.velocity * dt;
        return physics && strike(*physics, space, p, from);
    });
}

ParticleSystem::Placement ParticleSystem::placement() const {
    Placement space;
    space.local = main.simulationSpace == ParticleSimulationSpace::Local;
    if (!space.local) return space;
    space.position = transform().position();
    space.rotation = transform().rotation();
    space.inverse = Quaternion::Inverse(space.rotation);
    return space;
}

void ParticleSystem::emitOver(float dt) {
    // A cycle too short to measure would emit without end.
    const double cycle = std::max(static_cast<double>(main.duration), 1e-3);
    const double from = time_;
    const double to = time_ + dt;
    time_ = to;
    if (!main.loop) {
        if (from < cycle) emitSpan(from, std::min(to, cycle));
        return;
    }
    // Bursts come again every cycle: emit cycle by cycle, each span in its cycle's own time.
    double start = 0.0;
    // With a cycle of 2, a clock at 1.5 and a dt of 1, the spans are 1.5 to 2, then 0 to 0.5.
    for (int i = 0; i < kMaxCyclesPerFrame && start < to; ++i, start += cycle)
        emitSpan(std::max(from, start) - start, std::min(to, start + cycle) - start);
    // Time beyond the cycle limit emits nothing and is not owed, but the clock still moves past
    // it.
    time_ = std::fmod(to, cycle);
}

void ParticleSystem::emitSpan(double from, double to) {
    if (!emission.enabled || !(to > from)) return;
    // At 10 per second a span of 0.25 owes 2.5: two are made and 0.5 is carried, so the next such
    // span makes three.
    rateCarry_ += std::max(0.0, static_cast<double>(emission.rateOverTime)) * (to - from);
    // The small allowance keeps sums such as 50 x 0.2 from landing just below a whole particle.
    const double whole = std::floor(rateCarry_ + 1e-6);
    // The allowance can lift the whole number just above the sum, which would leave a negative
    // carry.
    rateCarry_ = std::max(0.0, rateCarry_ - whole);
    // Bounded before the cast, since converting a double too large for int is undefined.
    spawn(static_cast<int>(std::min(whole, static_cast<double>(std::max(main.maxParticles, 0)))));
    // A span includes its start but not its end, so a burst on the border of two spans goes off
    // once.
    for (const ParticleBurst& b : emission.bursts)
        if (b.time >= from && b.time < to) spawn(b.count);
}

void ParticleSystem::spawn(int count) {
    // Negative when maxParticles was lowered below the live count; the loop then makes none.
    // Particles beyond the room are dropped, not made later.
    const int room = std::max(main.maxParticles, 0) - static_cast<int>(particles_.size());
    for (int i = 0; i < std::min(count, room); ++i) {
        Particle p = makeParticle();
        if (p.lifetime > 0.0f) particles_.push_back(p);
    }
}

float ParticleSystem::random01() {
    // Seeded on first use, so a seed set in code right after the component is added still counts.
    if (!seeded_) {
        seeded_ = true;
        random_.seed(randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : seedFrom(objectPath()));
    }
    // The top 24 bits fit a float exactly, and the scale spreads them over 0..1 with both ends
    // included.
    return static_cast<float>(random_() >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::shapeStart(Vector3& position, Vector3& direction) {
    position = Vector3::zero();
    direction = Vector3::forward();
    if (!shape.enabled) return;
    const float turn = 2.0f * Mathf::PI * random01();
    if (shape.shape == ParticleShapeType::Sphere) {
        // An even z with an even turn spreads directions evenly over the sphere.
        const float z = 2.0f * random01() - 1.0f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vector3{ring * std::cos(turn), ring * std::sin(turn), z};
        // Volume grows with the cube of the distance, so the cube root fills the ball evenly
        // instead of crowding its centre.
        position = direction * (std::max(shape.radius, 0.0f) * std::cbrt(random01()));
        return;
    }
    // Cone: a point on the base disc; the farther out, the more its path leans out, up to the angle.
    const float out = std::sqrt(random01());
    // The square root likewise evens out the disc. A draw of 0.25 gives 0.5: with radius 1 and
    // angle 25 the particle starts 0.5 from the centre and leans 12.5 degrees.
    const Vector3 radial{std::cos(turn), std::sin(turn), 0.0f};
    position = radial * (std::max(shape.radius, 0.0f) * out);
    const float lean = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * out;
    direction = Vector3::forward() * std::cos(lean) + radial * std::sin(lean);
}

Particle ParticleSystem::makeParticle() {
    Particle p;
    Vector3 direction;
    shapeStart(p.position, direction);
    // A constant range takes its draw too, so turning it into a real range does not shift later
    // draws.
    p.lifetime = main.startLifetime.at(random01());
    p.velocity = direction * main.startSpeed.at(random01());
    p.size = main.startSize.at(random01());
    p.color = main.startColor;
    // World particles take the object's pose once, here; local ones stay relative to it.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().position() + transform().rotation() * p.position;
        p.velocity = transform().rotation() * p.velocity;
    }
    return p;
}

}  // namespace engine
