/*
 * Drives the particle systems each frame and turns their particles into billboards. Systems
 * register here when enabled and leave when disabled. afterLateUpdate moves them, then lets those
 * with strikes announce them; billboards reads the resulting positions and ages.
 */
#include "platform/particles/ParticleSimulator.h"

#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"

namespace engine {

void ParticleSimulator::add(ParticleSystem& s) { systems_.add(s, s.registrationOrder()); }
void ParticleSimulator::remove(const ParticleSystem& s) { systems_.remove(s); }

void ParticleSimulator::afterLateUpdate() {
    const float dt = Clock::toSeconds(engine_.clock().deltaNs());
    // Held as Refs and tested again before use, because an earlier handler may have removed a
    // system.
    std::vector<Ref<ParticleSystem>> struck;
    systems_.forEach([&](ParticleSystem& s) {
        if (!s.isActiveAndEnabled()) return;
        s.simulate(dt);
        if (s.hasCollisionMessages()) struck.emplace_back(&s);
    });
    // Handlers may switch systems on and off, so they run once every system has moved.
    for (const Ref<ParticleSystem>& s : struck)
        if (s) s->deliverCollisionMessages();
}

std::vector<ParticleBillboard> ParticleSimulator::billboards() const {
    std::vector<ParticleBillboard> out;
    systems_.forEach([&](const ParticleSystem& s) {
        if (!s.isActiveAndEnabled()) return;
        for (const Particle& p : s.particles()) {
            // A lifetime of 0 or less is not divided by; it counts as the end of life.
            const float share = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
            out.push_back({s.worldPosition(p), s.look.sizeAt(p.size, share), s.look.colorAt(p.color, share),
                           s.look.glow});
        }
    });
    return out;
}

}  // namespace engine
